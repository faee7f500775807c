// Held keys in the Home history through the calculator's own loop: Up from the command line and
// in the list walks to older items while held, Right pans a wide item a pixel every 15 ms up to its
// edge, and releasing the key ends the repeat.
#include <gtest/gtest.h>

#include "calc/calc.h"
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
  harness.Advance(500);
  EXPECT_EQ(Selected(), 2) << "the first repeat after the standard delay";
  harness.Advance(200);
  EXPECT_EQ(Selected(), 3);
  harness.SetKeysDown(0);
  harness.Advance(1000);
  EXPECT_EQ(Selected(), 3) << "released: no more steps";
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
  harness.Advance(15);
  EXPECT_EQ(Pan(1), 2);
  for (long i = 0; i < most + 10; ++i) harness.Advance(15);
  EXPECT_EQ(Pan(1), most) << "the pan stops where the item's right edge shows";
  harness.SetKeysDown(0);
}

}  // namespace
