// An entry typed at Home that holds characters above U+FFFF is kept whole: while another view is
// shown, and across a save and a new start of the calculator.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "calc/core/views.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

const wchar_t *const kEntries[] = {
    L"1+\U00020000",             // its low 16 bits are 0
    L"\U0001F600+2",             // its low 16 bits are another character
    L"\U0001D465\u00B2+\u03C0",  // one above U+FFFF among characters below it
};

void Typed(CCalcHarness &harness, const wchar_t *text) {
  ASSERT_TRUE(harness.PostText(text));
  harness.WaitIdle();
}

// A view other than Home, with nothing on screen of its own.
void NoWindows(const TView *) {}
const TView OtherView = {NoWindows, nullptr, SystemViewApp, 99, 0, 0, 0, 0, 0};

void Pressed(CCalcHarness &harness, long key) {
  ASSERT_TRUE(harness.PostKey(key));
  harness.WaitIdle();
}

TEST(WideEntry, KeptWhileAnotherViewIsShownAndAcrossASavedStart) {
  for (const wchar_t *entry : kEntries) {
    CCalcFolder folder;
    {
      CCalcHarness harness;
      Typed(harness, entry);
      ASSERT_EQ(harness.KeyTargetText(), entry);
      harness.RunOnCalc([](CCalc &calc) { calc.SetView(&OtherView, false); });
      Pressed(harness, K_Home);
      EXPECT_EQ(harness.KeyTargetText(), entry) << "back at Home";
      // As the quit path does, with the Home window still open.
      harness.RunOnCalc([](CCalc &calc) { SaveAllCalcData(calc); });
    }
    CCalcHarness harness;
    EXPECT_EQ(harness.KeyTargetText(), entry) << "after a new start";
  }
}

}  // namespace
