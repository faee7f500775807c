// Fitting a real into a width: the text always reads as the same number, with fewer digits and an
// exponent when it must, the rounding reported, and the overflow mark when nothing fits.
#include <gtest/gtest.h>

#include <string>

#include "decimal/realtext.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::Z;

constexpr long Room = 64;

std::wstring Fitted(const zqreal &x, CZQPrintData *settings) {
  wchar_t buffer[Room];
  wchar_t *end = RealToFittedText(&x, buffer, Room, settings);
  EXPECT_EQ(*end, 0);
  return std::wstring(buffer, static_cast<size_t>(end - buffer));
}

TEST(RealToFittedText, TextsWithinTheWidthReadAsTheSameNumber) {
  struct {
    const char *value;
    uint32_t notation, digits;
    int set;
    long limit;
    const wchar_t *text;
    uint32_t status;
  } const cases[] = {
      // fits as it is
      {"123456789", 0, 11, 3, 9, L"123456789", 0},
      {"-35487", 0, 11, 3, 6, L"\u221235487", 0},
      {"2.5", 0, 11, 3, 3, L"2.5", 0},
      // the formatter's own shortening: fewer decimals, ungrouped digits
      {"3.14159265359", 0, 11, 3, 6, L"3.1416", PrintStatusRounded},
      {"1234567", 0, 11, 0, 7, L"1234567", 0},
      // too wide for every digit: scientific with the digits that fit, marked rounded
      {"123456789", 0, 11, 3, 7, L"1.235\u1D078", PrintStatusRounded},
      {"98765432", 0, 11, 3, 7, L"9.877\u1D077", PrintStatusRounded},
      {"50015000", 0, 11, 3, 8, L"50015000", 0},
      {"50015000", 0, 11, 3, 7, L"5.002\u1D077", PrintStatusRounded},
      {"-35487", 0, 11, 3, 5, L"\u22124\u1D074", PrintStatusRounded},
      {"21602349", 0, 11, 3, 6, L"2.16\u1D077", PrintStatusRounded},
      {"-5.83741434E-7", 0, 11, 3, 10, L"\u22125.8374\u1D07\u22127", PrintStatusRounded},
      {"-0.00261", 0, 11, 3, 5, L"\u22123\u1D07\u22123", PrintStatusRounded},
      // a fixed notation drops its decimals, then falls back to scientific
      {"123456.789", 1, 4, 3, 7, L"123457", PrintStatusRounded},
      {"123456.789", 1, 4, 3, 5, L"1.2\u1D075", PrintStatusRounded},
      // nothing fits: the overflow mark over the width, at least once
      {"123456789", 0, 11, 3, 2, L"##", PrintStatusDidNotFit},
      {"123456789", 0, 11, 3, 0, L"#", PrintStatusDidNotFit},
      {"1E-100", 0, 11, 3, 5, L"#####", PrintStatusDidNotFit},
      {"inf", 0, 11, 3, 3, L"###", PrintStatusDidNotFit},
      {"inf", 0, 11, 3, 4, L"+Inf", 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.value) + " limit " + std::to_string(c.limit));
    CZQPrintData s;
    s.decimalMark = modes::DecSeparators[c.set][0];
    s.thousands = modes::ThousandsSeparators[c.set];
    s.format = c.notation << PrintNotationShift | c.digits << PrintDigitsShift | PrintLeadingZero;
    s.lengthLimit = c.limit;
    EXPECT_EQ(Fitted(Z(c.value), &s), c.text);
    EXPECT_EQ(s.format & PrintStatusMask, c.status);
    EXPECT_EQ(s.lengthLimit, c.limit);
  }
}

TEST(RealToFittedText, WithoutALimitItIsTheDisplayText) {
  CZQPrintData s;
  EXPECT_EQ(Fitted(Z("123456789012"), &s), L"123456789012");
  EXPECT_EQ(s.format & PrintStatusMask, 0u);
}

// A width in which digits count two and everything else one, as pixels would.
class CWideDigits : public CZQPrintData {
 public:
  long CharWidth(wchar_t c, bool) const override { return c >= L'0' && c <= L'9' ? 2 : 1; }
};

TEST(RealToFittedText, MeasuresWithTheSettingsCharWidth) {
  CWideDigits wide;
  wide.lengthLimit = 10;  // "1.23ᴇ8": four digits and two marks
  EXPECT_EQ(Fitted(Z("123456789"), &wide), L"1.23\u1D078");
  EXPECT_EQ(wide.format & PrintStatusMask, PrintStatusRounded);
}

}  // namespace
