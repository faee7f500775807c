// The character chooser opened by shifted Vars at Home: OK types the chosen character into the
// command line.
#include <gtest/gtest.h>

#include <string>

#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/charmap/char_chooser.h"

namespace {

TEST(CharsChoose, ShiftVarsOpensTheChooserAndOKTypesTheCharacter) {
  CCalcFolder folder;
  CCalcHarness harness;
  ASSERT_TRUE(harness.PostKey(KS_Vars));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CCharChooser *>(Desktop->keyTarget), nullptr); });
  ASSERT_TRUE(harness.PostKey(K_Right));
  ASSERT_TRUE(harness.PostKey(K_Enter));
  harness.WaitIdle();
  harness.RunOnCalc([](CCalc &) {
    EXPECT_EQ(dynamic_cast<CCharChooser *>(Desktop->keyTarget), nullptr);
    const wchar_t *text = CalcElements.commandLine->GetText(false, false);
    EXPECT_EQ(std::wstring(text ? text : L""), L"!");
  });
}

}  // namespace
