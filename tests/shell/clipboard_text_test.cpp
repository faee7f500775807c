// The text that Copy gives other programs and that Paste gives the calculator.
#include <gtest/gtest.h>

#include "shell/clipboard_text.h"

namespace {

TEST(ClipboardText, CopiedTextHasNoCharactersOfTheCalculatorsOwnFont) {
  const struct {
    const char16_t* calculator;
    const char* host;
  } cases[] = {
      {u"5+\uE003", "5+i"},
      {u"5\uFE50000", "5000"},
      {u"1\uFE50234\uFE50567.5", "1234567.5"},
      {u"\u22123.5\u1D07\u221212", "-3.5E-12"},
      {u"2\uE004", "2^-1"},
      {u"SIN(\u03C0)", "SIN(\u03C0)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HostTextFromCalculator(QString::fromUtf16(c.calculator)), QString::fromUtf8(c.host)) << c.host;
}

TEST(ClipboardText, PastedMultiplicationAndDivisionSignsBecomeOperators) {
  EXPECT_EQ(CalculatorTextFromHost(QString::fromUtf8("2×3÷4")), QStringLiteral("2*3/4"));
  // The middle dot counts as multiplication too.
  EXPECT_EQ(CalculatorTextFromHost(QString::fromUtf8("a·b")), QStringLiteral("a*b"));
  // Text without such signs comes back unaltered.
  EXPECT_EQ(CalculatorTextFromHost(QStringLiteral("1+2")), QStringLiteral("1+2"));
}

}  // namespace
