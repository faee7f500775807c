// The swiper: a drag of the lock far enough confirms, a shorter one slides back, Cancel cancels,
// Esc closes without telling, view keys are swallowed, and only the test system's marked
// "SWIPED" confirms by text.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/harness.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/swiper.h"

namespace {

// The outcomes told, in order.
std::vector<bool> outcomes;
void Record(CSwiper*&, bool confirmed) { outcomes.push_back(confirmed); }
// Takes the window itself and says so by nulling the pointer.
void RecordAndDelete(CSwiper*& swiper, bool confirmed) {
  outcomes.push_back(confirmed);
  delete swiper;
  swiper = nullptr;
}

// The key target under the swiper, which gets the keys back.
class TUnder : public Cwindow {
 public:
  TUnder() : Cwindow(Desktop, 0, 0, 320, 240) {}
};

long unhandledKeys = 0;
bool CountUnhandled(TMessage* message, bool&) {
  if (message->event.type == msgKey) ++unhandledKeys;
  return false;
}

class SwiperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    outcomes.clear();
    unhandledKeys = 0;
    h.SetFallback(CountUnhandled);
    h.RunOnFirmware([this] {
      under = new TUnder;
      under->FocusAndRaise();
      swiper = new CSwiper(122, 123, 124, 0, L"Backup 1", 1470, Record);
    });
  }
  void TearDown() override {
    h.RunOnFirmware([this] {
      if (Desktop->keyTarget == swiper) delete swiper;
      delete under;
    });
  }
  bool Open() {
    bool open = false;
    h.RunOnFirmware([&] { open = Desktop->keyTarget == swiper; });
    return open;
  }
  long LockX() {
    long x = 0;
    h.RunOnFirmware([&] { x = swiper->lockX; });
    return x;
  }
  // Presses the finger on the lock at rest and drags it dx pixels to the right.
  void Drag(long dx) {
    h.Touch(50, 200, 0);
    h.Touch(50 + dx, 200, 0);
    h.WaitIdle();
  }

  CFirmwareHarness h;
  TUnder* under = nullptr;
  CSwiper* swiper = nullptr;
};

TEST_F(SwiperTest, ADragToLockX256ConfirmsAndAShorterOneSlidesBackEightPixelsPer25Ms) {
  Drag(209);
  EXPECT_EQ(LockX(), 255);
  EXPECT_TRUE(outcomes.empty());
  h.Release(0);
  h.WaitIdle();
  h.Advance(CSwiper::kTimerPeriod);
  EXPECT_EQ(LockX(), 247);
  h.Advance(CSwiper::kSlidePeriod);
  EXPECT_EQ(LockX(), 239);
  for (int i = 0; i < 30; ++i) h.Advance(CSwiper::kSlidePeriod);
  EXPECT_EQ(LockX(), CSwiper::kRestX);

  Drag(210);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_FALSE(Open());
  h.Release(0);
}

TEST_F(SwiperTest, ADragStartingAwayFromTheLockDoesNotMoveIt) {
  h.Touch(200, 60, 0);
  h.Touch(300, 60, 0);
  h.WaitIdle();
  EXPECT_EQ(LockX(), 32);
  h.Release(0);
}

TEST_F(SwiperTest, ViewKeysAreSwallowedAndEscClosesWithoutTellingTheOutcome) {
  for (long key : {K_Home, K_Apps, KS_Cas, KS_0}) h.PostKey(key);
  h.WaitIdle();
  EXPECT_TRUE(Open());
  EXPECT_EQ(unhandledKeys, 0);
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_FALSE(Open());
  EXPECT_TRUE(outcomes.empty());
  bool focusBack = false;
  h.RunOnFirmware([&] { focusBack = Desktop->keyTarget == under; });
  EXPECT_TRUE(focusBack);
}

TEST_F(SwiperTest, CancelTellsNotConfirmed) {
  h.RunOnFirmware([] { CSwiper::OnCancel(nullptr, 4); });
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(Open());
}

TEST_F(SwiperTest, OnlyTheTestSystemsMarkedSwipedConfirms) {
  h.PostText(L"SWIPED");
  h.WaitIdle();
  EXPECT_TRUE(Open()) << "pasted or typed text must not confirm";
  EXPECT_TRUE(outcomes.empty());
  h.PostTestSystemText(L"SWIPE");
  h.WaitIdle();
  EXPECT_TRUE(Open());
  h.PostTestSystemText(L"SWIPED");
  h.WaitIdle();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_FALSE(Open());
}

TEST_F(SwiperTest, AnOutcomeFunctionThatTakesTheWindowKeepsItFromBeingDeletedTwice) {
  h.RunOnFirmware([this] { swiper->onSwipe = RecordAndDelete; });
  h.PostTestSystemText(L"SWIPED");
  h.WaitIdle();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_FALSE(Open());
}

}  // namespace
