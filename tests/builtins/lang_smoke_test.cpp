// Whole expressions through the parser, the evaluator and the built-in table.
#include <gtest/gtest.h>

#include "tests/builtins/lang_test_util.h"

namespace {

struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

TEST(LanguageText, ExpressionsComputeThroughTheTable) {
  const Case cases[] = {
      {L"2+3", L"5"},
      {L"20+30", L"50"},
      {L"2*3+4", L"10"},
      {L"SIN({0,0,0})", L"{0,0,0}"},
      {L"{1+1,2*3}", L"{2,6}"},
      {L"{1,2}+{1,2,3}", L"ERBadArguementCount"},
      {L"SIN(\"a\")", L"ERBadArguementType"},
      {L"\"AB\"+1", L"\"AB1\""},
      {L"1_m+50_cm", L"1.5_m"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

}  // namespace
