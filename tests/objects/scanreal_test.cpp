// The decimal real scanner: values, positions, error codes and the degree input.
#include <gtest/gtest.h>

#include <string>

#include "../decimal/zq_test_util.h"
#include "objects/language/scanreal.h"

using zqtest::S;
using zqtest::Z;

namespace {

// On failure consumed is the position where the scanner gave up, so it is checked for every row.
struct ScanCase {
  const wchar_t *text;
  bool wholeText;
  Errors code;
  const char *value;  // expected value when the code is 0
  long consumed;      // characters up to the end position
};

TEST(ScanRealLiteral, ValuesCodesAndEndPositions) {
  const ScanCase cases[] = {
      {L"12.5E-3", true, ERNone, "0.0125", 7},
      {L"12.5e3", true, ERNone, "12500", 6},
      {L"1.5\u1D073", true, ERNone, "1500", 5},
      {L"\u22122", true, ERNone, "-2", 2},
      {L"1E\u22122", true, ERNone, "0.01", 4},
      {L"0.05", true, ERNone, "0.05", 4},
      {L"007", true, ERNone, "7", 3},
      {L".5", true, ERNone, "0.5", 2},
      {L"5.", true, ERNone, "5", 2},
      {L"123456789012345678", true, ERNone, "123456789012345E3", 18},
      {L"0.000000000000000000001234567890123456", true, ERNone, "1.23456789012345E-21", 38},
      {L"12a", false, ERNone, "12", 2},
      {L"12a", true, ERSyntax, nullptr, 2},
      {L"1.2.3", false, ERTwoComma, nullptr, 4},
      {L"x", false, ERNoDigits, nullptr, 0},
      {L".", false, ERNoDigits, nullptr, 1},
      {L"\u2212", false, ERNoDigits, nullptr, 1},
      {L"1E+5", false, ERExponent, nullptr, 2},
      {L"1E", false, ERExponent, nullptr, 2},
      {L"1E50000", false, ERExponent, nullptr, 6},
      {L"1E49999", true, ERNone, "1E49999", 7},
      {L"1.5Inf", false, ERNone, "1.5", 3},
  };
  for (const ScanCase &c : cases) {
    SCOPED_TRACE(std::wstring(c.text).size());
    // No row expects 99, so a scanner that left the result untouched would fail both the value
    // check and the NaN check.
    zqreal r = Z("99");
    const wchar_t *end = nullptr;
    EXPECT_EQ(ScanRealLiteral(c.text, &r, &end, c.wholeText, nullptr), c.code);
    EXPECT_EQ(end - c.text, c.consumed);
    if (c.code == ERNone) {
      EXPECT_TRUE(zqtest::Same(r, Z(c.value))) << S(r) << " vs " << c.value;
      EXPECT_EQ(r.type & 0xF0, ZQTypeNormalised);
    } else {
      EXPECT_EQ(r.kind, ZQKindNaN) << S(r);
    }
  }
}

// Zero has a single form: the minus sign of −0 and the exponent of 0E7 are both dropped. A null
// end pointer is allowed.
TEST(ScanRealLiteral, ZeroIsAlwaysPositiveWithExponentZero) {
  for (const wchar_t *text : {L"0.000", L"\u22120", L"0E7", L"000"}) {
    zqreal r = Z("5");
    ASSERT_EQ(ScanRealLiteral(text, &r, nullptr, true, nullptr), ERNone);
    EXPECT_EQ(r.kind, ZQKindPos);
    EXPECT_EQ(r.exp, 0);
    EXPECT_EQ(r.mant, 0u);
  }
}

TEST(ScanRealLiteral, SpecialWords) {
  zqreal r;
  const wchar_t *end = nullptr;
  ASSERT_EQ(ScanRealLiteral(L"+Inf", &r, &end, true, nullptr), ERNone);
  EXPECT_EQ(r.kind, ZQKindPInf);
  // Without wholeText the word ends at the plus sign, and the rest is left for the caller. With
  // it, the extra letter in Info below is an error.
  ASSERT_EQ(ScanRealLiteral(L"Inf+1", &r, &end, false, nullptr), ERNone);
  EXPECT_EQ(r.kind, ZQKindPInf);
  EXPECT_EQ(*end, L'+');
  ASSERT_EQ(ScanRealLiteral(L"-Inf", &r, &end, true, nullptr), ERNone);
  EXPECT_EQ(r.kind, ZQKindNInf);
  // Not-a-number stays not-a-number (its empty mantissa must not turn it into zero).
  ASSERT_EQ(ScanRealLiteral(L"NaN", &r, &end, true, nullptr), ERNone);
  EXPECT_EQ(r.kind, ZQKindNaN);
  EXPECT_EQ(ScanRealLiteral(L"Info", &r, &end, true, nullptr), ERSyntax);
}

TEST(ScanRealLiteral, DegreesMinutesSeconds) {
  struct DmsCase {
    const wchar_t *text;
    Errors code;
    const char *value;
  };
  // Minutes count 1/60 and seconds 1/3600: 30°15′36″ is 30 + 0.25 + 0.01 = 30.26. The closing
  // seconds mark may be missing, and a minus sign covers the whole sum. Seconds may have a
  // fraction (0.36/3600 = 0.0001), degrees followed by minutes may not.
  const DmsCase cases[] = {
      {L"30°15′36″", ERNone, "30.26"}, {L"30°15′36", ERNone, "30.26"},    {L"\u221230°15′36″", ERNone, "-30.26"},
      {L"10°30", ERNone, "10.5"},      {L"1°0′0.36″", ERNone, "1.0001"},  {L"°30", ERNoDigits, nullptr},
      {L"1.5°30", ERSyntax, nullptr},  {L"1°1000001", ERSyntax, nullptr}, {L"1°0′1000001", ERSyntax, nullptr},
  };
  for (const DmsCase &c : cases) {
    SCOPED_TRACE(std::wstring(c.text).size());
    zqreal r;
    EXPECT_EQ(ScanRealLiteral(c.text, &r, nullptr, true, nullptr), c.code);
    if (c.code == ERNone) {
      EXPECT_TRUE(zqtest::Same(r, Z(c.value))) << S(r);
      // The whole type is compared here, so the degree flag must be set and no other bit beside
      // the normalised one.
      EXPECT_EQ(r.type, ZQTypeNormalised | ZQTypeDegree);
    } else {
      EXPECT_EQ(r.kind, ZQKindNaN);
    }
  }
}

TEST(ScanRealLiteral, SettingsChooseMarksAndSign) {
  CZQPrintData comma;
  comma.decimalMark = L',';
  comma.exponentMark = L'X';
  comma.minusSign = L'~';
  zqreal r;
  const wchar_t *end = nullptr;
  // This reads as -1.5 times 10 to the 2nd, or -150. The chosen minus sign serves the exponent
  // too: 1,5X~2 below is 0.015.
  ASSERT_EQ(ScanRealLiteral(L"~1,5X2", &r, &end, true, &comma), ERNone);
  EXPECT_TRUE(zqtest::Same(r, Z("-150")));
  ASSERT_EQ(ScanRealLiteral(L"1,5X~2", &r, &end, true, &comma), ERNone);
  EXPECT_TRUE(zqtest::Same(r, Z("0.015")));
  // The full stop is no decimal mark under these settings.
  ASSERT_EQ(ScanRealLiteral(L"1.5", &r, &end, false, &comma), ERNone);
  EXPECT_TRUE(zqtest::Same(r, Z("1")));
  EXPECT_EQ(*end, L'.');
}

}  // namespace
