// Held keys in the Home history through the calculator's own loop: Up from the command line and
// in the list walks to older items while held, Right pans a wide item a pixel every 15 ms up to its
// edge, and releasing the key ends the repeat. The repeat's ticks are given by hand, so that no
// test waits on the timer thread.
#include <gtest/gtest.h>

#include "calc/core/calc.h"
#include "home/home_list.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

constexpr unsigned long long UpBit = 0x4, RightBit = 0x100;

class HeldKeys : public ::testing::Test {
 protected:
  void Enter(const wchar_t *text) {
    ASSERT_TRUE(harness.PostText(text));
    ASSERT_TRUE(harness.PostKey(K_Enter));
    harness.WaitIdle();
  }
  HomeScreen::CHomeList *List(CCalc &calc) { return dynamic_cast<HomeScreen::CHomeList *>(calc.homeList); }
  long Selected() {
    long selected = -2;
    harness.RunOnCalc([&](CCalc &calc) { selected = List(calc)->selected; });
    return selected;
  }
  // One tick of the key repeat, as its timer gives it; false when no repeat runs.
  bool Repeat() {
    bool running = false;
    harness.RunOnCalc([&](CCalc &) {
      running = Desktop->repeatTimer != 0;
      if (running) CDesktop::DoKeyRepeat(Desktop->repeatTimer, Desktop);
    });
    return running;
  }
  unsigned long long RepeatMask() {
    unsigned long long mask = 0;
    harness.RunOnCalc([&](CCalc &) { mask = Desktop->repeatTimer != 0 ? Desktop->repeatMask : 0; });
    return mask;
  }
  long Pan(long n) {
    long pan = -1;
    harness.RunOnCalc([&](CCalc &calc) { pan = long(int32_t(calc.calcData.stackProperty[n].pan)); });
    return pan;
  }

  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(HeldKeys, UpWalksToOlderItemsWhileHeld) {
  Enter(L"1");
  Enter(L"2");
  Enter(L"3");
  harness.SetKeysDown(UpBit);
  ASSERT_TRUE(harness.PostKey(K_Up));
  harness.WaitIdle();
  EXPECT_EQ(Selected(), 0) << "the first step from the command line selects the newest item";
  ASSERT_TRUE(harness.PostKey(K_Up));
  harness.WaitIdle();
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(RepeatMask(), UpBit) << "the repeat runs while Up is down";
  ASSERT_TRUE(Repeat());
  EXPECT_EQ(Selected(), 2);
  ASSERT_TRUE(Repeat());
  EXPECT_EQ(Selected(), 3);
  harness.SetKeysDown(0);
  Repeat();
  EXPECT_FALSE(Repeat()) << "released: the repeat ends";
  EXPECT_EQ(Selected(), 3);
}

TEST_F(HeldKeys, RightPansAWideItemEvery15msUpToItsEdge) {
  Enter(L"123456789012+123456789012+123456789012+123456789012+123456789012");
  long most = 0;
  harness.RunOnCalc([&](CCalc &calc) {
    HomeScreen::CHomeList *list = List(calc);
    list->Draw();
    most = list->items[1].width - list->width;
  });
  ASSERT_GT(most, 0) << "the entry is wider than the history";
  ASSERT_TRUE(harness.PostKey(K_Up));
  ASSERT_TRUE(harness.PostKey(K_Up));
  harness.WaitIdle();
  ASSERT_EQ(Selected(), 1);
  harness.RunOnCalc([&](CCalc &calc) { List(calc)->Draw(); });
  harness.SetKeysDown(RightBit);
  ASSERT_TRUE(harness.PostKey(K_Right));
  harness.WaitIdle();
  EXPECT_EQ(Pan(1), 1);
  EXPECT_EQ(RepeatMask(), RightBit);
  unsigned period = 0;
  harness.RunOnCalc([&](CCalc &) { period = CDesktop::DoKeyRepeat(Desktop->repeatTimer, Desktop); });
  EXPECT_EQ(period, 15u) << "a pixel every 15 ms";
  EXPECT_EQ(Pan(1), 2);
  long ticks = 0;
  while (Repeat() && ticks < most + 10) ++ticks;
  EXPECT_EQ(Pan(1), most) << "the pan stops where the item's right edge shows";
  EXPECT_EQ(ticks, most - 2);
  harness.SetKeysDown(0);
}

}  // namespace
