// The trigonometric explorer on a running calculator: a user's copy written to the work folder
// before the start, its quarter-wave table and wave, its window's header, keys and touches, its
// seeded test and its record as app files carry it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/trig/trig_app.h"
#include "apps/explorers/trig/trig_window.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_record.h"
#include "builtins/random.h"
#include "calc/core/calc.h"
#include "objects/persist/persist.h"
#include "tests/support/explorer_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace {

using trigex::CTrigExp;
using trigex::TTrigExplorer;

// Checks the trigonometric explorer at two levels: the wave table, the wave and the target
// functions are called directly, while the fixture's tests press keys, soft keys and touches on a
// running calculator and read the record back. In the record's a, A, B and D are held in tenths
// and the phase in whole degrees, so 10 is 1.0 and 30 is 30 degrees. Tests often write the record
// through With to reach a state and then press a key, so they check the step from that state. The
// last test sends the record through storage, where values out of range are corrected.
constexpr const wchar_t *AppName = L"Waves";

// With no line break find gives npos, and substr then returns the whole text.
std::wstring FirstLine(const std::wstring &text) { return text.substr(0, text.find(L'\n')); }

// The table covers a quarter of a 256-step period, scaled so that 1.0 is 256. The rule gives
// 176.52 at 31 and 236.51 at 48, which round to 177 and 237; the table holds one less at both
// places.
TEST(TrigWave, TheQuarterWaveFollowsItsRuleWithTwoExceptions) {
  for (long i = 0; i <= 64; ++i) {
    const long rule = std::lround(256.0 * std::sin(2.0 * M_PI * double(i) / 256.0));
    if (i == 31)
      EXPECT_EQ(trigex::QuarterWave[31], 176) << "rule " << rule;
    else if (i == 48)
      EXPECT_EQ(trigex::QuarterWave[48], 236) << "rule " << rule;
    else
      EXPECT_EQ(trigex::QuarterWave[size_t(i)], rule) << i;
  }
  EXPECT_EQ(trigex::QuarterWave[0], 0);
  EXPECT_EQ(trigex::QuarterWave[64], 256);
}

TEST(TrigWave, OffsetsOfTheWave) {
  // At B 1.0 a period is 128 pixels wide and one unit is 16 pixels high, so x 32 is the crest and
  // x 96 the trough.
  EXPECT_EQ(trigex::WaveOffset(32, 10, 10, 0, 0, true), 16) << "a quarter period up at one unit";
  EXPECT_EQ(trigex::WaveOffset(96, 10, 10, 0, 0, true), -16);
  EXPECT_EQ(trigex::WaveOffset(0, 10, 10, 0, 10, true), 16) << "D 1 lifts by 16 pixels";
  EXPECT_EQ(trigex::WaveOffset(32, 20, 10, 0, 0, true), 32);
  for (long x = 0; x < 320; ++x) {
    // The last argument false selects the cosine, which equals the sine a quarter period, 32
    // pixels, further on.
    EXPECT_EQ(trigex::WaveOffset(x, 10, 10, 0, 0, false), trigex::WaveOffset(x + 32, 10, 10, 0, 0, true)) << x;
    // Every phase within the limits gives an index within the table.
    for (int32_t c : {-720, -45, 0, 30, 720}) {
      // A and D of -3 give a centre of -48 and a swing of 48 either way, hence -96 to 0.
      const int64_t y = trigex::WaveOffset(x, -30, 50, c, -30, true);
      EXPECT_GE(y, -96);
      EXPECT_LE(y, 0);
    }
  }
}

TEST(TrigWave, TargetsOfTheirDraws) {
  const long low[4] = {0, 0, 0, 0}, mid[4] = {10, 10, 10, 10}, high[4] = {19, 19, 19, 19};
  int32_t t[4];
  // The values checked fit -30 + 3 * draw for A and D, and the size of -50 + 5 * draw for B. The
  // second argument is the phase step: draw 0 is ten steps down, -10 * 20 = -200.
  trigex::TargetsOf(low, 20, t);
  EXPECT_EQ(t[0], -30);
  EXPECT_EQ(t[1], 50);
  EXPECT_EQ(t[2], -200);
  EXPECT_EQ(t[3], -30);
  // Draw 10 would land on zero for A, B and the phase, so 10, 10 and one phase step of 45 take its
  // place; D may be 0. From there the phase runs one step ahead, so draw 19 gives 10 * 45 = 450
  // and not 405.
  trigex::TargetsOf(mid, 45, t);
  EXPECT_EQ(t[0], 10) << "A is never 0";
  EXPECT_EQ(t[1], 10) << "B is never 0";
  EXPECT_EQ(t[2], 45) << "the phase is never 0";
  EXPECT_EQ(t[3], 0);
  trigex::TargetsOf(high, 45, t);
  EXPECT_EQ(t[0], 27);
  EXPECT_EQ(t[1], 45);
  EXPECT_EQ(t[2], 450);
}

class TrigExplorer : public explorersession::ExplorerSession<TTrigExplorer, CTrigExp, trigex::Current> {
 protected:
  TrigExplorer() : ExplorerSession(trigex::TrigType, AppName) {}
  // With fills text by reference, so this relies on the call having finished when With returns.
  std::wstring Header() {
    std::wstring text;
    With([&](TTrigExplorer &r, CTrigExp &w) { text = classroom::Joined(w.EquationLine(r)); });
    return text;
  }
};

TEST_F(TrigExplorer, DefaultHeaderAndThePhaseInBothAngleModes) {
  EXPECT_EQ(FirstLine(h.KeyTargetText()), L"Y=1*SIN(1*X)");
  h.RunOnCalc([](CCalc &) { EXPECT_FALSE(trigex::Degrees()) << "the app's own setting: radians"; });
  With([](TTrigExplorer &r, CTrigExp &) { r.a[2] = 30; });
  // 30 / 180 is 0.167, the phase as a part of π. The record keeps degrees in both modes; only the
  // header changes.
  EXPECT_EQ(Header(), L"Y=1*SIN(1*X+0.167π)");
  Press(2);  // degrees
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(trigex::Degrees()); });
  EXPECT_EQ(Header(), L"Y=1*SIN(1*X+30)");
  With([](TTrigExplorer &r, CTrigExp &) {
    r.a[2] = -45;
    r.a[3] = -15;
    r.a[0] = -20;
  });
  EXPECT_EQ(Header(), L"Y=-2*SIN(1*X\u221245)-1.5") << "the phase is a real";
  Press(1);  // cosine
  EXPECT_EQ(Header().substr(0, 7), L"Y=-2*CO");
}

TEST_F(TrigExplorer, EquationModeWalksTheParametersOfTheLevel) {
  With([](TTrigExplorer &r, CTrigExp &) {
    r.level = 3;
    r.sincos[trigex::EquationFlag] = 1;
  });
  // At level 3 the walk skips the phase. Each pass reads and then presses right, so the four
  // presses go through B, D and A and end on B.
  long seen[4];
  for (long &p : seen) {
    With([&](TTrigExplorer &, CTrigExp &w) { p = long(w.selected); });
    Key(K_Right);
  }
  EXPECT_EQ(seen[0], trigex::ParamA);
  EXPECT_EQ(seen[1], trigex::ParamB);
  EXPECT_EQ(seen[2], trigex::ParamD);
  EXPECT_EQ(seen[3], trigex::ParamA);
  Key(K_Up);  // the fourth right selected B again
  EXPECT_EQ(Record().a[1], 11) << h.KeyTargetText();
  With([](TTrigExplorer &r, CTrigExp &w) {
    w.selected = trigex::ParamB;
    r.a[1] = 50;
  });
  Key(K_Up);
  EXPECT_EQ(Record().a[1], 50) << "B stays at 5";
}

TEST_F(TrigExplorer, StretchModeRefusesAStepButMovesTheSelection) {
  Press(3);  // stretch
  EXPECT_EQ(Record().sincos[trigex::ShiftFlag], 0);
  With([](TTrigExplorer &r, CTrigExp &) { r.a[1] = 50; });
  // Left would raise B past its limit of 50 and is refused, while right lowers it to 49 further
  // down.
  Key(K_Left);
  EXPECT_EQ(Record().a[1], 50);
  With([](TTrigExplorer &, CTrigExp &w) { EXPECT_EQ(w.selected, trigex::ParamD); });
  Key(K_Plus);
  EXPECT_EQ(Record().a[0], 11);
  Key(K_Right);
  EXPECT_EQ(Record().a[1], 49);
}

TEST_F(TrigExplorer, ShiftModeAndTouchesMoveTheCurve) {
  Key(K_Left);
  EXPECT_EQ(Record().a[2], 20);
  Key(K_Up);
  EXPECT_EQ(Record().a[3], 1);
  With([](TTrigExplorer &r, CTrigExp &w) {
    auto touch = [&](TMessageType type, long dx, long dy) {
      TMouseEvent e{type, 0, 0, dx, dy, 0, nullptr};
      return w.MouseEvent(&e, false);
    };
    r.a[2] = 0;
    r.a[3] = 0;
    EXPECT_TRUE(touch(msgTouchDown, 0, 0));
    // At 128 pixels to 360 degrees, 900 degrees is a drag of 320 pixels; the record stops at 720.
    EXPECT_TRUE(touch(msgDrag, -w.width, 0));
    EXPECT_EQ(r.a[2], 720) << "900 degrees before the limit";
    // Drags count from the touch down, not from the last drag: 10 pixels are 28 degrees back from
    // 0, held as one step of 20, and 32 pixels are 2.0 units of D. Counting on from 720 could not
    // give -20.
    EXPECT_TRUE(touch(msgDrag, 10, 32));
    EXPECT_EQ(r.a[2], -20);
    EXPECT_EQ(r.a[3], -20);
    EXPECT_TRUE(touch(msgPinch, 16, -256));
    EXPECT_EQ(r.a[1], 8);
    EXPECT_EQ(r.a[0], 30);
    EXPECT_FALSE(touch(msgLongPress, 0, 0));
  });
}

TEST_F(TrigExplorer, SeededTestsCountChecksOnceAndSucceedOnce) {
  h.RunOnCalc([](CCalc &) { CurrentRandomState().RandomSeed = 0x31415926; });
  for (int i = 0; i < 30; ++i) {
    // Increment 2 makes the phase step 45, which the remainder and the limit of ten steps below
    // rely on.
    With([](TTrigExplorer &r, CTrigExp &) { r.increment = 2; });
    Press(4);  // a new test
    const TTrigExplorer r = Record();
    EXPECT_GT(r.testa[1], 0);
    EXPECT_NE(r.testa[0], 0);
    EXPECT_NE(r.testa[2], 0);
    EXPECT_EQ(r.testa[2] % 45, 0);
    EXPECT_LE(std::abs(r.testa[2]), 450);
    EXPECT_EQ(r.sincos[trigex::EquationFlag], 1);
    Press(5);  // leave
  }
  Press(4);
  With([](TTrigExplorer &r, CTrigExp &) {
    r.testa[0] = 20;
    r.testa[1] = 10;
    r.testa[2] = 40;
    r.testa[3] = 0;
  });
  Press(3);  // wrong
  EXPECT_TRUE(MessageShown());
  Key(K_Enter);
  Press(3);  // again without a change: shown again, not counted
  EXPECT_TRUE(MessageShown());
  Key(K_Enter);
  // The bits from 8 up count the checks, and the low two hold the state of the test.
  EXPECT_EQ(Record().test >> 8, 1);
  With([](TTrigExplorer &r, CTrigExp &) {
    r.a[0] = 20;
    r.a[2] = 40;
  });
  // Two sign changes cancel out but are a change made by key, after which the next check counts
  // again.
  Key(K_Neg);
  Key(K_Neg);
  Press(3);
  EXPECT_EQ(Record().test & 3, trigex::TestSolved);
  EXPECT_EQ(Record().test >> 8, 2);
  EXPECT_TRUE(MessageShown());
  Key(K_Enter);
  EXPECT_FALSE(MessageShown());
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(softkeys::Label(4), L"");
    EXPECT_EQ(softkeys::Label(5), L"");
  });
}

TEST_F(TrigExplorer, LevelZeroTargetsArePlainSines) {
  Press(4);
  Press(2);  // next level: 0
  const TTrigExplorer r = Record();
  EXPECT_EQ(r.level, 0);
  EXPECT_EQ(r.testa[1], 10);
  EXPECT_EQ(r.testa[2], 0);
  EXPECT_EQ(r.testa[3], 0);
}

TEST(TrigRecord, RoundTripsAndIsBroughtIntoRange) {
  // This test does not use the fixture, so it installs the app itself.
  trigex::TrigExplorerInstall();
  EXPECT_EQ(trigex::TrigRecordType()->typeId, 0x1205u);
  EXPECT_STREQ(trigex::TrigRecordType()->name, L"TTrigExplorer");
  auto roundTrip = [](const TTrigExplorer &block) {
    return explorersession::RoundTrip(trigex::AppTrigExplorer, block);
  };
  const TTrigExplorer sound = {{-20, 35, -90, 15}, 2, 2 * 256 + 1, {5, 40, 45, -30}, 2, {0, 1, 1, 0}, 1};
  const TTrigExplorer back = roundTrip(sound);
  // checkAllowed is not stored, so the byte comparison can hold only because sound already has its
  // default, 1.
  EXPECT_EQ(memcmp(&back, &sound, sizeof sound), 0);
  const TTrigExplorer wild = {{-99, 0, 5000, 31}, 7, 2, {31, 51, -5000, -31}, 7, {3, 9, 1, 0}, 0};
  // The parameters go to their nearest limit, as B from 0 to 3, and level goes from 7 to 4, but an
  // increment of 7 falls back to 0.
  const TTrigExplorer fixed = roundTrip(wild);
  EXPECT_EQ(fixed.a[0], -30);
  EXPECT_EQ(fixed.a[1], 3);
  EXPECT_EQ(fixed.a[2], 720);
  EXPECT_EQ(fixed.a[3], 30);
  EXPECT_EQ(fixed.testa[1], 50);
  EXPECT_EQ(fixed.testa[2], -720);
  EXPECT_EQ(fixed.level, 4);
  EXPECT_EQ(fixed.increment, 0);
  EXPECT_EQ(fixed.test, 1);
  EXPECT_EQ(fixed.sincos[0], 1);
  EXPECT_EQ(fixed.checkAllowed, 1) << "not stored: the default";
}

}  // namespace
