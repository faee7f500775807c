// A program whose source does not parse leaves a notice that tells the user, in a message box on
// the desktop, the line of the error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <string>

#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"

namespace {

TEST(ProgramNotice, ASyntaxErrorIsShownWithItsLine) {
  CCalcFolder folder;
  CCalcHarness harness;
  harness.RunOnCalc([](CCalc &calc) {
    constexpr wchar_t Source[] = L"EXPORT ab;\n@";
    wchar_t *text = static_cast<wchar_t *>(malloc(sizeof Source));
    wmemcpy(text, Source, sizeof Source / sizeof Source[0]);
    CProgram program(L"Bad", true);
    EXPECT_FALSE(program.SetSource(text, false, false));
    ASSERT_NE(calc.services.pendingNotice, nullptr);
    calc.services.pendingNotice();
  });
  const std::wstring shown = harness.KeyTargetText();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), L'2') << "the line of the error closes the text";
}

}  // namespace
