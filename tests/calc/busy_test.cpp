// The busy indicator as the calculator drives it: its clock, the cancel flag, its frames, and the
// main loop that starts it for each pass's work and stops it before waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "calc/core/busy_images.h"
#include "calc/core/calc.h"
#include "runtime/platform_busy.h"
#include "tests/support/harness_calc.h"
#include "ui/events/event_host.h"
#include "ui/gfx/busy_draw.h"
#include "ui/windows/calc_state_words.h"

namespace {

uint32_t TestNow = 0;
uint32_t TestClock() { return TestNow; }

CBusyIndicator &Indicator() { return PlatformBusyIndicator(); }

// A calculator on a clock the test sets, with the indicator off.
struct BusyFixture : ::testing::Test {
  CCalc calc;
  BusyFixture() {
    calc.clock = TestClock;
    TestNow = 40000;
    Indicator().Stop();
  }
  ~BusyFixture() override { Indicator().Stop(); }
};

TEST_F(BusyFixture, StartsOnTheCalculatorsClockWithFrameZeroForHalfASecond) {
  const uint32_t t = TestNow;
  uint8_t *state = calc.Busy(true, BusyFrames, BusyFrameCount);
  EXPECT_EQ(state, &calc.busyPassActive);
  EXPECT_EQ(Indicator().Frame(t), BusyFrames[0]);
  EXPECT_EQ(Indicator().Frame(t + 500), BusyFrames[0]);
  Indicator().Advance(t + 500);  // not yet past its deadline
  EXPECT_EQ(Indicator().Frame(t + 500), BusyFrames[0]);
  Indicator().Advance(t + 501);
  EXPECT_EQ(Indicator().Frame(t + 501), BusyFrames[1]);
  EXPECT_EQ(Indicator().Frame(t + 750), BusyFrames[1]) << "the deadline moved to t + 750";
  EXPECT_EQ(Indicator().Frame(t + 751), nullptr);
  // Started again later: frame 0 from the new time.
  TestNow = t + 5000;
  calc.Busy(true, BusyFrames, BusyFrameCount);
  EXPECT_EQ(Indicator().Frame(t + 5400), BusyFrames[0]);
}

TEST_F(BusyFixture, StopTurnsItOffForGood) {
  calc.Busy(true, BusyFrames, BusyFrameCount);
  EXPECT_EQ(calc.Busy(false, nullptr, 0), &calc.busyPassActive);
  EXPECT_EQ(Indicator().Frame(TestNow), nullptr);
  Indicator().Advance(TestNow + 1000);
  EXPECT_EQ(Indicator().Frame(TestNow + 1000), nullptr) << "the screen timer does not revive it";
}

TEST_F(BusyFixture, CancelFlagKeepsItOffAndOffClearsTheFlag) {
  CCalcFolder folder;  // OFF saves the state
  calc.cancelFlag = true;
  calc.Busy(true, BusyFrames, BusyFrameCount);
  EXPECT_EQ(Indicator().Frame(TestNow), nullptr);
  // A running indicator is left as it is: neither restarted nor stopped.
  calc.cancelFlag = false;
  calc.Busy(true, BusyFrames, BusyFrameCount);
  Indicator().Advance(TestNow + 501);
  calc.cancelFlag = true;
  TestNow += 600;
  calc.Busy(true, BusyFrames, BusyFrameCount);
  EXPECT_EQ(Indicator().Frame(TestNow), BusyFrames[1]);
  calc.OFF(true);
  EXPECT_FALSE(calc.cancelFlag.load());
  calc.Busy(true, BusyFrames, BusyFrameCount);
  EXPECT_EQ(Indicator().Frame(TestNow), BusyFrames[0]);
}

// The authored frames: a 16 by 16 picture each, on transparent, drawn where the screen copy puts
// them, each step visibly different from the one before.
TEST(BusyFrames, AreSixteenSquareOnTransparentAndEachStepDiffers) {
  std::vector<std::vector<unsigned>> drawn;
  for (long i = 0; i < BusyFrameCount; ++i) {
    const TBitmap *frame = BusyFrames[i];
    ASSERT_EQ(frame->width, 16);
    ASSERT_EQ(frame->height, 16);
    std::vector<unsigned> buffer(kBusyScreenWidth * kBusyScreenHeight, 0x00ABCDEFu);
    DrawBusyFrame(reinterpret_cast<unsigned char *>(buffer.data()), frame);
    // The corner stays the screen's own; some pixel of the frame shows.
    EXPECT_EQ(buffer[1 * kBusyScreenWidth + kBusyScreenWidth - 17], 0x00ABCDEFu) << i;
    long shown = 0;
    for (unsigned p : buffer) shown += p != 0x00ABCDEFu;
    EXPECT_GT(shown, 16) << i;
    drawn.push_back(std::move(buffer));
  }
  for (long i = 0; i < BusyFrameCount; ++i)
    EXPECT_NE(drawn[i], drawn[(i + 1) % BusyFrameCount]) << "frames " << i << " and the next";
}

// ---- The main loop ------------------------------------------------------------------------------

// Polls (bounded) until cond holds; false when it never did.
template <typename F>
bool Eventually(F cond) {
  for (int i = 0; i < 5000; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return cond();
}

// The firmware has finished its pass and waits. Jobs posted one after the other may otherwise be
// dispatched by the same pass.
bool FirmwareWaits() { return (CalcEvalState.idleByte.load() & kIdleWaiting) != 0; }

TEST(BusyMainLoop, OnWhileAPassWorksOffOnceIdle) {
  CCalcFolder folder;
  CCalcHarness firmware;
  const TBitmap *duringWork = nullptr;
  firmware.RunOnCalc([&](CCalc &calc) { duringWork = Indicator().Frame(calc.clock()); });
  EXPECT_EQ(duringWork, BusyFrames[0]);
  ASSERT_TRUE(Eventually(FirmwareWaits));
  EXPECT_EQ(Indicator().Frame(CFirmwareHarness::Now()), nullptr);
}

TEST(BusyMainLoop, CancelFlagKeepsOnePassDark) {
  CCalcFolder folder;
  CCalcHarness firmware;
  ASSERT_TRUE(Eventually(FirmwareWaits));
  firmware.calc->cancelFlag = true;  // as a link command sets it
  const TBitmap *cancelled = BusyFrames[0], *next = nullptr;
  bool flagAfter = true;
  firmware.RunOnCalc([&](CCalc &calc) {
    cancelled = Indicator().Frame(calc.clock());
    flagAfter = calc.cancelFlag;
  });
  ASSERT_TRUE(Eventually(FirmwareWaits));
  firmware.RunOnCalc([&](CCalc &calc) { next = Indicator().Frame(calc.clock()); });
  EXPECT_EQ(cancelled, nullptr);
  EXPECT_FALSE(flagAfter) << "the pass clears the flag once it has started its work";
  EXPECT_EQ(next, BusyFrames[0]);
}

TEST(BusyMainLoop, StateByteTellsWhetherTheLastPassWasActive) {
  CCalcFolder folder;
  CCalcHarness firmware;
  // Clock ticks that are never due (the fake clock stands still) make passes that do nothing.
  long passes = 0;
  firmware.RunOnCalc([&](CCalc &calc) { calc.nextClockTick = calc.clock() + 5; });
  passes = firmware.calc->passes;
  ASSERT_TRUE(Eventually([&] { return firmware.calc->passes >= passes + 3; }));
  int afterIdle = -1, afterWork = -1;
  firmware.RunOnCalc([&](CCalc &calc) {
    afterIdle = *calc.Busy(true, BusyFrames, BusyFrameCount);
    calc.nextClockTick = 0;
  });
  ASSERT_TRUE(Eventually(FirmwareWaits));
  firmware.RunOnCalc([&](CCalc &calc) { afterWork = calc.busyPassActive; });
  EXPECT_EQ(afterIdle, 0);
  EXPECT_EQ(afterWork, 1);
}

}  // namespace
