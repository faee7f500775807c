// The number formatter: every notation, grouping, the length limit, fractions, degrees and the
// room of the output buffer.
#include "decimal/realtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::Z;

// Large enough for every text these tests make. Text must never get a cut result, since the
// capacity test takes its return value as the full text to compare against.
constexpr long BigRoom = 512;

// The string is built from the returned end pointer, and the expectation checks that the
// terminator sits there. The settings go in by pointer because the formatter writes its status
// bits, result flags and positions back, and callers read them afterwards. The end is
// dereferenced, so a call that yields null has to bypass this helper.
std::wstring Text(const zqreal &x, CZQPrintData *settings) {
  wchar_t buffer[BigRoom];
  wchar_t *end = RealToDisplayText(&x, buffer, BigRoom, settings);
  EXPECT_EQ(*end, 0);
  return std::wstring(buffer, static_cast<size_t>(end - buffer));
}

// For checks on the text alone: the settings are a temporary, so the status of the call is lost
// with them.
std::wstring Text(const zqreal &x) {
  CZQPrintData settings;
  return Text(x, &settings);
}

// Settings of a notation, digit count and separator set, with extra format bits.
CZQPrintData Settings(uint32_t notation, uint32_t digits, int set = modes::ThousandsNormalValue,
                      uint32_t extra = PrintLeadingZero) {
  CZQPrintData s;
  // Each table entry is a string, of which the settings take just the first character as the mark.
  s.decimalMark = modes::DecSeparators[set][0];
  s.thousands = modes::ThousandsSeparators[set];
  // Notation and digit count are shifted into their fields of one word and the flags are or'ed in.
  // An explicit extra replaces the default instead of adding to it, so a caller that still wants
  // 0.5 and not .5 has to repeat PrintLeadingZero.
  s.format = notation << PrintNotationShift | digits << PrintDigitsShift | extra;
  return s;
}

// The notation numbers used in the tables: 0 standard, 1 fixed, 2 scientific, 3 engineering, 4
// significant digits, 5 trimmed fixed; 6 and 7 give the standard text. In the scientific form the
// digit count excludes the leading digit, so 2 turns 123.456 into 1.23 with exponent 2.
struct TCase {
  const char *value;
  uint32_t notation;
  uint32_t digits;
  const wchar_t *text;
};

void Check(const TCase *cases, size_t count, int set = modes::ThousandsNormalValue, uint32_t extra = PrintLeadingZero) {
  for (size_t i = 0; i < count; ++i) {
    const TCase &c = cases[i];
    SCOPED_TRACE(std::string(c.value) + " notation " + std::to_string(c.notation) + " digits " +
                 std::to_string(c.digits));
    // Fresh settings for each row, because the formatter changes the format word it is given and a
    // shared one would carry status from row to row.
    CZQPrintData s = Settings(c.notation, c.digits, set, extra);
    EXPECT_EQ(Text(Z(c.value), &s), c.text);
  }
}

// A value is written plainly while it needs at most twelve integer digits and twelve decimals,
// judged after rounding. 1.2345678901E-2 needs 2 + 10 = 12 decimals and stays plain,
// 1.23456789012E-3 needs 3 + 11 = 14 and takes an exponent. 999999999999.5 rounds up to a
// thirteenth integer digit, so it takes one too.
TEST(RealToDisplayText, StandardNotation) {
  const TCase cases[] = {
      {"0", 0, 11, L"0"},
      {"123.456", 0, 11, L"123.456"},
      {"-123.456", 0, 11, L"\u2212123.456"},
      {"3.14159265358979", 0, 11, L"3.14159265359"},
      {"123456789012", 0, 11, L"123456789012"},
      {"1234567890120", 0, 11, L"1.23456789012\u1D0712"},
      {"100000000000000", 0, 11, L"1\u1D0714"},
      {"1E-12", 0, 11, L"0.000000000001"},
      {"1.2E-12", 0, 11, L"1.2\u1D07\u221212"},
      {"0.00001", 0, 11, L"0.00001"},
      {"-1.5E-7", 0, 11, L"\u22120.00000015"},
      {"1.23456789012E-3", 0, 11, L"1.23456789012\u1D07\u22123"},  // 14 decimals needed
      {"1.2345678901E-2", 0, 11, L"0.012345678901"},               // exactly 12 decimals
      {"2.500000000005", 0, 11, L"2.50000000001"},                 // half away from zero
      {"-2.500000000005", 0, 11, L"\u22122.50000000001"},
      {"2.5000000000049", 0, 11, L"2.50000000000"},  // lost digits: every decimal shows
      {"9.9999999999999", 0, 11, L"10.0000000000"},
      {"1.234567890126", 0, 11, L"1.23456789013"},  // the twelfth digit is rounded, not cut
      {"999999999999.5", 0, 11, L"1\u1D0712"},
      {"9.99999999999E499", 0, 11, L"9.99999999999\u1D07499"},
      {"1E-499", 0, 11, L"1\u1D07\u2212499"},
      {"123.456", 6, 11, L"123.456"},
      {"1E13", 7, 11, L"1\u1D0713"},
      // The largest digit count (the editor's "all digits") writes no more than 12 decimals
      // either: a small value takes an exponent instead of showing as zeros.
      {"2.5E-15", 0, 15, L"2.5\u1D07\u221215"},
      {"1.23456789012E-3", 0, 15, L"1.23456789012\u1D07\u22123"},
      {"1.2345678901E-2", 0, 15, L"0.012345678901"},
      {"1E-12", 0, 15, L"0.000000000001"},
  };
  Check(cases, std::size(cases));
  EXPECT_EQ(Text(ZQRaw(ZQKindNeg, 0, 0)), L"0");  // a negative zero has no sign
}

// Fixed forms take an exponent when the first nonzero digit lies beyond the decimals asked for:
// with four, 0.000123 still shows as 0.0001, but 0.00005 does not round up to it. Engineering
// shows one digit more than the count and keeps the exponent a multiple of three, so 1E100 becomes
// 10.0 with exponent 99. For significant digits, count 2 leaves room for 123 but not for 1234, and
// with count 0 the 9.6 rounds to 10, one digit too many.
TEST(RealToDisplayText, FixedScientificEngineeringSignificantTrimmed) {
  const TCase cases[] = {
      // fixed
      {"123.456", 1, 2, L"123.46"},
      {"0.000123", 1, 4, L"0.0001"},
      {"0.00005", 1, 4, L"5.0000\u1D07\u22125"},
      {"999999999999.5", 1, 0, L"1\u1D0712"},
      {"999999999999.5", 1, 4, L"999999999999"},
      {"0", 1, 3, L"0.000"},
      {"-0.005", 1, 2, L"\u22125.00\u1D07\u22123"},
      {"0.015", 1, 2, L"0.02"},
      {"2.5", 1, 0, L"3"},
      {"-2.5", 1, 0, L"\u22123"},
      {"1.5", 1, 5, L"1.50000"},
      {"1E15", 1, 2, L"1.00\u1D0715"},
      // scientific
      {"123.456", 2, 2, L"1.23\u1D072"},
      {"0.25", 2, 0, L"3\u1D07\u22121"},
      {"0", 2, 3, L"0.000\u1D070"},
      {"9.9999999999999", 2, 2, L"1.00\u1D071"},
      {"-123456", 2, 5, L"\u22121.23456\u1D075"},
      {"3.14159265358979", 2, 11, L"3.14159265359\u1D070"},
      {"1E-499", 2, 3, L"1.000\u1D07\u2212499"},
      {"5", 2, 1, L"5.0\u1D070"},
      // engineering
      {"123.456", 3, 2, L"123\u1D070"},
      {"0.1", 3, 3, L"100.0\u1D07\u22123"},
      {"1E100", 3, 2, L"10.0\u1D0799"},
      {"999.999999999", 3, 3, L"1.000\u1D073"},
      {"0", 3, 3, L"0.000\u1D070"},
      {"9.9999999999999", 3, 2, L"10.0\u1D070"},
      {"123.456", 3, 0, L"100\u1D070"},
      {"0.0012345", 3, 4, L"1.2345\u1D07\u22123"},
      {"-45678", 3, 1, L"\u221246\u1D073"},
      // significant digits
      {"123.456", 4, 2, L"123"},
      {"1234.5", 4, 2, L"1.23\u1D073"},
      {"0.00123", 4, 2, L"0.001"},
      {"0.5", 4, 5, L"0.5"},
      {"7.5", 4, 0, L"8"},
      {"9.6", 4, 0, L"1\u1D071"},
      {"0.0001", 4, 2, L"1\u1D07\u22124"},
      {"0", 4, 3, L"0"},
      // trimmed fixed
      {"123.456", 5, 4, L"123.456"},
      {"0.001", 5, 2, L"1.00\u1D07\u22123"},
      {"2.999", 5, 2, L"3"},
      {"1.5", 5, 3, L"1.5"},
      {"0", 5, 3, L"0"},
  };
  Check(cases, std::size(cases));
}

TEST(RealToDisplayText, LeadingZeroAndForcedMark) {
  const TCase noLeadingZero[] = {{"0.5", 0, 11, L".5"}, {"-0.25", 1, 2, L"\u2212.25"}, {"7", 0, 11, L"7"}};
  // The extra bits are 0 here, which takes away the leading zero that the default would add. The 7
  // shows that an integer part other than zero is unaffected.
  Check(noLeadingZero, std::size(noLeadingZero), modes::ThousandsNormalValue, 0);
  const TCase forcedMark[] = {{"1000", 0, 11, L"1000."}, {"3", 1, 0, L"3."}, {"2", 2, 0, L"2.\u1D070"}};
  // The forced mark follows the last integer digit even when no decimals come after it, and in
  // scientific notation it stands before the exponent mark.
  Check(forcedMark, std::size(forcedMark), modes::ThousandsNormalValue, PrintLeadingZero | PrintAlwaysMark);
}

// Groups are counted leftwards from the decimal mark and decimals are never grouped. Sets 3 and 8
// do not group at all, set 9 groups by four, and set 10 takes three digits first and then pairs,
// so twelve digits become 1,23,45,67,89,012.
TEST(RealToDisplayText, GroupingFollowsEachSeparatorSet) {
  struct {
    int set;
    const char *value;
    const wchar_t *text;
  } const cases[] = {
      {0, "1234567.891", L"1\uFE50234\uFE50567.891"},
      {0, "999", L"999"},
      {0, "0.123456", L"0.123456"},
      {0, "1.5E20", L"1.5\u1D0720"},
      {1, "-1234567", L"\u22121'234'567"},
      {2, "1000", L"1\u2009000"},
      {3, "1234567.891", L"1234567.891"},
      {4, "1234.5", L"1\uFE52234,5"},
      {5, "1234.5", L"1'234,5"},
      {6, "12345.6", L"12\u2009345,6"},
      {7, "123456789012", L"123\u02D9456\u02D9789\u02D9012"},
      {8, "1234.5", L"1234,5"},
      {9, "12345", L"1,2345"},
      {9, "123456789012", L"1234,5678,9012"},
      {10, "1234567.891", L"12,34,567.891"},
      {10, "123456789012", L"1,23,45,67,89,012"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.value) + " set " + std::to_string(c.set));
    CZQPrintData s = Settings(0, 11, c.set);
    EXPECT_EQ(Text(Z(c.value), &s), c.text);
  }
}

// Decimals go first, then the grouping, then the plain form. 1234567.891 rounded to an integer
// takes nine characters with its two separators, which fits a limit of 10; a limit of 8 forces the
// seven bare digits. 0.000123 needs eight characters, so at 6 it becomes 1.2 with exponent -4.
// When no form fits, the text comes back longer than the limit and the status says so.
TEST(RealToDisplayText, LengthLimitDropsDigitsUntilTheTextFits) {
  struct {
    const char *value;
    uint32_t notation, digits;
    int set;
    long limit;
    const wchar_t *text;
    uint32_t status;
  } const cases[] = {
      {"3.14159265359", 0, 11, 3, 8, L"3.141593", PrintStatusRounded},
      {"1234567.891", 0, 11, 0, 10, L"1\uFE50234\uFE50568", PrintStatusRounded},
      {"1234567.891", 0, 11, 0, 8, L"1234568", PrintStatusRounded},
      {"0.000123", 0, 11, 3, 6, L"1.2\u1D07\u22124", PrintStatusRounded},
      {"-1.5E-7", 0, 11, 3, 6, L"\u22122\u1D07\u22127", PrintStatusRounded},
      {"123.5", 0, 11, 3, 5, L"123.5", 0},
      {"2", 0, 11, 3, 1, L"2", 0},
      {"123456", 0, 11, 3, 3, L"123456", PrintStatusDidNotFit},
      {"3.14159", 1, 4, 3, 4, L"3.14", PrintStatusRounded},
      {"123456", 2, 5, 3, 6, L"1.23\u1D075", PrintStatusRounded},
      {"1.5E-100", 2, 3, 3, 3, L"1.500\u1D07\u2212100", PrintStatusDidNotFit},
      {"123.456", 3, 5, 3, 5, L"123\u1D070", PrintStatusRounded},
      // only a rounded scientific text fits: given up for fixed with the digit count it reached
      {"123456.789", 1, 4, 3, 5, L"123456.8", PrintStatusRounded | PrintStatusDidNotFit},
      {"0.000123456", 4, 5, 3, 7, L"0.00012", PrintStatusRounded},
      {"2.125", 5, 3, 3, 3, L"2.1", PrintStatusRounded},
      {"1234567.5", 1, 2, 0, 9, L"1\uFE50234\uFE50568", PrintStatusRounded},
      {"1234567.5", 1, 2, 0, 8, L"1234568", PrintStatusRounded},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.value) + " limit " + std::to_string(c.limit));
    CZQPrintData s = Settings(c.notation, c.digits, c.set);
    s.lengthLimit = c.limit;
    EXPECT_EQ(Text(Z(c.value), &s), c.text);
    // Only the status bits are compared, since the rest of the word still holds the notation,
    // digit count and flags of the row.
    EXPECT_EQ(s.format & PrintStatusMask, c.status);
  }
}

// A width in which digits count two and everything else one.
class CWideDigits : public CZQPrintData {
 public:
  // Reached through the settings pointer. Copying such an object into a plain CZQPrintData would
  // slice the override off and measure with the base widths again.
  long CharWidth(wchar_t c, bool) const override { return c >= L'0' && c <= L'9' ? 2 : 1; }
};

TEST(RealToDisplayText, LengthLimitMeasuresWithCharWidth) {
  CWideDigits wide;
  // 3.142 measures 4 * 2 + 1 = 9, while 3.1416 would need 11. At one unit per character the same
  // limit would let 3.1415927 through, so the expected text proves that the override is used.
  wide.lengthLimit = 9;  // four digits and the mark
  EXPECT_EQ(Text(Z("3.14159265359"), &wide), L"3.142");
}

TEST(RealToDisplayText, StatusBitsAreClearedOnEachCall) {
  // One settings object serves both calls on purpose: the first leaves the rounded bit set, and
  // the second must clear it although nothing was rounded.
  CZQPrintData s;
  EXPECT_EQ(Text(Z("3.14159265358979"), &s), L"3.14159265359");
  EXPECT_EQ(s.format & PrintStatusMask, PrintStatusRounded);
  EXPECT_EQ(Text(Z("2.5"), &s), L"2.5");
  EXPECT_EQ(s.format & PrintStatusMask, 0u);
  // Compares the whole word, so a call that disturbed the notation, digits or flags would show up
  // as well.
  EXPECT_EQ(s.format, PrintStandardWord);
}

// In a mixed fraction the sign is repeated as the joining operator: -1.25 is written as minus 1
// minus 1/4, which still evaluates to the value, where a plus would give -0.75. Parentheses
// enclose the whole sum. A value without a fractional part is written as an integer, and a forced
// mark follows both numerator and denominator.
TEST(RealToDisplayText, Fractions) {
  struct {
    const char *value;
    uint32_t notation, digits, bits;
    const wchar_t *text;
  } const cases[] = {
      {"1.25", 0, 11, PrintFraction, L"5/4"},
      {"1.25", 0, 11, PrintFraction | PrintMixedFraction, L"1+1/4"},
      {"-1.25", 0, 11, PrintFraction | PrintMixedFraction, L"\u22121\u22121/4"},
      {"1.25", 0, 11, PrintFraction | PrintMixedFraction | PrintFractionParens, L"(1+1/4)"},
      {"0.333333333333", 0, 11, PrintFraction, L"1/3"},
      {"3.14159265359", 0, 11, PrintFraction, L"312689/99532"},
      {"-0.75", 0, 11, PrintFraction, L"\u22123/4"},
      {"2", 0, 11, PrintFraction, L"2"},
      {"1E-12", 0, 11, PrintFraction, L"0"},
      {"1.25", 6, 11, PrintFraction, L"1.25"},          // never a fraction
      {"0.5", 1, 0, PrintFraction, L"5\u1D07\u22121"},  // fixed without the decimals for it
      {"0.5", 2, 0, PrintFraction, L"5\u1D07\u22121"},  // scientific with no digits
      {"0.5", 2, 2, PrintFraction, L"1/2"},
      {"0.5", 1, 2, PrintFraction | PrintAlwaysMark, L"1./2."},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    CZQPrintData s = Settings(c.notation, c.digits, modes::ThousandsNormalValue, PrintLeadingZero | c.bits);
    EXPECT_EQ(Text(Z(c.value), &s), c.text);
  }
}

// Values of more than twelve digits (as the number scanner gives them) whose fraction search ends
// on partial quotients beyond twelve digits: the search stops where its midpoint can no longer
// move instead of running forever.
TEST(RealToDisplayText, FractionsOfValuesBeyondTwelveDigits) {
  struct {
    const char *value;
    uint32_t notation, digits;
    const wchar_t *text;  // null: anything but a hang
  } const cases[] = {
      {"0.9999999999989", 2, 11, L"399999999999/400000000000"},
      {"0.9999999999989", 3, 8, L"399999999999/400000000000"},
      {"0.99999999999899", 2, 11, L"399999999999/400000000000"},
      {"0.99999999999899", 3, 9, L"666666666666/666666666667"},
      {"0.99999999999898", 2, 11, nullptr},
      {"0.333333333333336", 2, 11, nullptr},
      {"1.00000000000012", 3, 10, nullptr},
      {"123.456789012345", 2, 8, nullptr},
  };
  // Each value runs through all eight pairs of notation and digit count, because the digit count
  // affects where the search ends: the same value can give different fractions.
  for (const auto &c : cases) {
    for (uint32_t notation : {2u, 3u}) {
      for (uint32_t digits = 8; digits <= 11; ++digits) {
        SCOPED_TRACE(std::string(c.value) + " notation " + std::to_string(notation) + " digits " +
                     std::to_string(digits));
        CZQPrintData s = Settings(notation, digits, modes::ThousandsNormalValue, PrintLeadingZero | PrintFraction);
        const std::wstring text = Text(Z(c.value), &s);
        EXPECT_FALSE(text.empty());
        // A row's text belongs to its own pair only; the other seven runs just have to return
        // something. A row whose notation or digits lie outside the loops would never have its
        // text compared.
        if (c.text != nullptr && notation == c.notation && digits == c.digits) {
          EXPECT_EQ(text, c.text);
        }
      }
    }
  }
}

TEST(RealToDisplayText, FractionResultFlagsAndPositions) {
  CZQPrintData s = Settings(0, 11, modes::ThousandsNormalValue,
                            PrintLeadingZero | PrintFraction | PrintMixedFraction | PrintFractionParens);
  // Set beforehand to show that this flag survives a call, while the other result flags are
  // written anew each time.
  s.resultFlags = FractionKeptFlag;
  ASSERT_EQ(Text(Z("12.75"), &s), L"(12+3/4)");
  EXPECT_EQ(s.resultFlags, FractionKeptFlag | FractionWritten | FractionMixedParen | FractionHasWhole |
                               FractionHasNumerator | FractionHasDenominator);
  // Start and end offsets into the text, each end one past its part. In (12+3/4) the whole part
  // spans 1 to 3, the numerator 4 to 5 and the denominator 6 to 7; the last two entries stay 0.
  const uint16_t expected[FractionPositionCount] = {1, 3, 4, 5, 6, 7, 0, 0};
  for (int i = 0; i < FractionPositionCount; ++i) EXPECT_EQ(s.positions[i], expected[i]) << i;
  // The same settings again with an integer: every flag of the previous fraction must be gone, or
  // a caller would take its old positions for parts of the new text.
  ASSERT_EQ(Text(Z("12"), &s), L"12");
  EXPECT_EQ(s.resultFlags, FractionKeptFlag);
}

// Minutes and the integer part of the seconds are padded to two digits, and seconds keep their
// decimals: 0.001 degrees is 3.6 seconds, shown as 03.6. The sign comes before the degrees even
// when these are 0, as for -0.5.
TEST(RealToDisplayText, DegreesMinutesSeconds) {
  struct {
    const char *value;
    const wchar_t *text;
  } const cases[] = {
      {"12.5", L"12\u00B030\u203200\u2033"},       {"-0.5", L"\u22120\u00B030\u203200\u2033"},
      {"0.001", L"0\u00B000\u203203.6\u2033"},     {"-12.5", L"\u221212\u00B030\u203200\u2033"},
      {"1.00001", L"1\u00B000\u203200.036\u2033"}, {"100000000000", L"100000000000"},  // beyond the range of the form
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    zqreal x = Z(c.value);
    // The degree form is selected by the number's own type, not by the settings. The bit is or'ed
    // in so that the rest of the type stays as it was.
    x.type |= ZQTypeDegree;
    EXPECT_EQ(Text(x), c.text);
  }
}

TEST(RealToDisplayText, SpecialValuesIgnoreEveryOption) {
  CZQPrintData forms[] = {Settings(0, 11), Settings(2, 3, 0, PrintFraction | PrintMixedFraction)};
  // Narrower than any of the expected texts, which must still come out whole and not shortened.
  forms[1].lengthLimit = 1;
  for (CZQPrintData &s : forms) {
    EXPECT_EQ(Text(Z("inf"), &s), L"+Inf");
    EXPECT_EQ(Text(Z("-inf"), &s), L"-Inf");
    EXPECT_EQ(Text(Z("nan"), &s), L"NaN");
    EXPECT_EQ(Text(ZQ_Taboo, &s), L"NaN");
  }
  const CZQPrintData *none = nullptr;
  EXPECT_EQ(Text(Z("1.5")), L"1.5");
  wchar_t buffer[8];
  // A null number reads as NaN, and null settings are accepted with it. The end pointer shows that
  // three characters were written.
  EXPECT_EQ(RealToDisplayText(nullptr, buffer, 8, none), buffer + 3);
  EXPECT_EQ(std::wstring(buffer), L"NaN");
}

// Rounding to twelve significant digits and the choice of notation, against the same text built
// with integer arithmetic from random fifteen-digit values.
TEST(RealToDisplayText, AgreesWithIntegerRoundingOnRandomValues) {
  // A fixed seed gives the same 2000 values on every run, so a failure can be repeated.
  std::mt19937_64 rng(7);
  for (int trial = 0; trial < 2000; ++trial) {
    // Always exactly fifteen digits, from 10^14 up to just below 10^15, so three digits have to be
    // rounded away.
    const unsigned long long mantissa = 100000000000000ULL + rng() % 900000000000000ULL;
    // Runs from -8 to 15, which covers the plain form, small decimals and the exponent form on
    // both sides.
    const int exponent = static_cast<int>(rng() % 24) - 8;
    const bool negative = rng() & 1;
    char spelled[64];
    // The mantissa is spelled as an integer, so 14 comes off the exponent: 123456789012345 with
    // exponent 2 is spelled with E-12 and means 123.456789012345.
    snprintf(spelled, sizeof spelled, "%s%lluE%d", negative ? "-" : "", mantissa, exponent - 14);
    // Adding half of 1000 before the division rounds halves up. The sign is kept apart, so this is
    // half away from zero for negative values too.
    unsigned long long rounded = (mantissa + 500) / 1000;
    const bool lost = mantissa % 1000 != 0;
    int e = exponent;
    // A carry through all digits, as from 999999999999500, gives thirteen digits. Dropping the
    // last zero and raising the exponent restores the twelve that the slicing below counts on.
    if (rounded == 1000000000000ULL) {
      rounded /= 10;
      ++e;
    }
    const std::string all = std::to_string(rounded);  // twelve digits
    std::string digits = all;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int significant = static_cast<int>(digits.size());
    std::wstring expected = negative ? L"\u2212" : L"";
    const auto wide = [](const std::string &s) { return std::wstring(s.begin(), s.end()); };
    if (e >= 0 && e <= 11) {
      expected += wide(all.substr(0, static_cast<size_t>(e + 1)));
      // When digits were lost, trailing zeros stay to show the full precision, as in
      // 2.50000000000; an exact value drops them. At exponent 11 nothing is left for decimals, and
      // then no mark is written either.
      const std::string decimals = lost ? all.substr(static_cast<size_t>(e + 1))
                                        : (significant > e + 1 ? digits.substr(static_cast<size_t>(e + 1)) : "");
      if (!decimals.empty()) expected += L"." + wide(decimals);
    } else if (e < 0 && significant - e - 1 <= 12) {
      // Twelve decimals in all: -e - 1 zeros and then 12 + e + 1 digits. For e = -3 that is two
      // zeros and ten digits; the condition above makes sure that whatever is cut off consists of
      // zeros.
      const std::string shown = lost ? all.substr(0, static_cast<size_t>(12 + e + 1)) : digits;
      expected += L"0." + std::wstring(static_cast<size_t>(-e - 1), L'0') + wide(shown);
    } else {
      // The exponent form drops trailing zeros even when digits were lost, so it uses the stripped
      // digits throughout.
      expected += wide(digits.substr(0, 1));
      if (significant > 1) expected += L"." + wide(digits.substr(1));
      expected += L"\u1D07" + std::wstring(e < 0 ? L"\u2212" : L"") + std::to_wstring(e < 0 ? -e : e);
    }
    ASSERT_EQ(Text(Z(spelled)), expected) << spelled;
  }
}

TEST(RealToDisplayText, FollowsTheSettingsMarks) {
  CZQPrintData settings;
  settings.decimalMark = L',';
  settings.exponentMark = L'E';
  settings.minusSign = L'-';
  // The minus sign of the settings serves both the number and its exponent, as the second text
  // shows.
  EXPECT_EQ(Text(Z("-1.5"), &settings), L"-1,5");
  EXPECT_EQ(Text(Z("-1.5E-20"), &settings), L"-1,5E-20");
}

// The longest texts the formatter makes, written into buffers of exactly the room given: the text
// is cut, terminated, and nothing past the room is touched (the sanitizer watches the heap block).
TEST(RealToDisplayText, NeverWritesPastTheCapacity) {
  const wchar_t *longRuns = L"1<=>2<=>3<=>4<=>5<=>6<=>7<=>8<=>9<=>0<=>1<=>2";
  struct {
    const char *value;
    CZQPrintData settings;
    bool degree;
  } cases[] = {
      {"-123456789012", Settings(0, 11, 10), false},
      {"-1.23456789012E-123", Settings(0, 11), false},
      {"-123456789.123456789",
       Settings(0, 11, 0,
                PrintLeadingZero | PrintFraction | PrintMixedFraction | PrintFractionParens | PrintAlwaysMark),
       false},
      {"-987654321.987654", Settings(0, 11, 10), true},
      {"-0.00000123456", Settings(1, 15, 0, PrintLeadingZero | PrintAlwaysMark), false},
      {"-999999999999", Settings(0, 11), false},
  };
  // Replaces the table's separators for the last row, whose text thereby grows past 32 characters.
  // The settings hold only the pointer, so the string has to outlive every call below.
  cases[5].settings.thousands = longRuns;
  for (auto &c : cases) {
    zqreal x = Z(c.value);
    if (c.degree) x.type |= ZQTypeDegree;
    CZQPrintData s = c.settings;
    // The uncut text is the reference: every shorter capacity must give a prefix of it.
    const std::wstring full = Text(x, &s);
    SCOPED_TRACE(std::string(c.value));
    // The final entry is the exact fit, text plus terminator, where nothing may be cut.
    for (long capacity : {0L, 1L, 2L, 29L, 30L, 31L, 32L, 33L, static_cast<long>(full.size()) + 1}) {
      SCOPED_TRACE(capacity);
      wchar_t *buffer =
          static_cast<wchar_t *>(malloc(sizeof(wchar_t) * static_cast<size_t>(capacity > 0 ? capacity : 1)));
      ASSERT_NE(buffer, nullptr);
      CZQPrintData t = c.settings;
      wchar_t *end = RealToDisplayText(&x, buffer, capacity, &t);
      // One place goes to the terminator, so capacity 1 yields an empty string. With capacity 0
      // not even the terminator is written and the end equals the start.
      const long written = capacity == 0 ? 0 : std::min<long>(capacity - 1, static_cast<long>(full.size()));
      EXPECT_EQ(end, buffer + written);
      // With capacity 0 the block is still uninitialised and must not be read as a string.
      if (capacity > 0) {
        EXPECT_EQ(std::wstring(buffer), full.substr(0, static_cast<size_t>(written)));
      }
      free(buffer);
    }
  }
  EXPECT_GT(Text(Z("-999999999999"), &cases[5].settings).size(), 32u);
  const CZQPrintData *none = nullptr;
  EXPECT_EQ(RealToDisplayText(&ZQ_0, nullptr, 10, none), nullptr);
}

TEST(CCalcPrintData, FixedAndCurrentSettings) {
  const TNumberModes current = CurrentNumberModes();
  const CCalcPrintData fixed(true), now(false);
  // Both forms take their marks and font from the current modes; they differ in the format word
  // and the grouping, checked after the loop.
  for (const CCalcPrintData *s : {&fixed, &now}) {
    EXPECT_EQ(s->decimalMark, current.decimalSeparator[0]);
    EXPECT_EQ(s->argumentSeparator, current.argumentSeparator[0]);
    EXPECT_EQ(s->exponentMark, 0x1D07);
    EXPECT_EQ(s->minusSign, 0x2212);
    EXPECT_EQ(s->lengthLimit, PrintNoLimit);
    EXPECT_EQ((s->format & PrintFontMask) >> PrintFontShift, current.font);
  }
  EXPECT_EQ(fixed.format & ~PrintFontMask, 0x2160u);
  EXPECT_EQ(fixed.thousands, nullptr);
  // Display mode 0 uses 11 whatever the stored precision is; the other modes use the precision
  // itself.
  const uint32_t digits = current.displayMode == 0 ? 11 : current.displayPrecision;
  EXPECT_EQ(now.format & ~PrintFontMask,
            current.displayMode << PrintNotationShift | digits << PrintDigitsShift | 0x2000u);
  EXPECT_EQ(now.thousands, current.thousandsSeparator);
  // A new object that is not const, because formatting writes into the settings. The expected text
  // has a decimal point, so it relies on the current modes using one.
  CCalcPrintData again(false);
  EXPECT_EQ(Text(Z("-0.5"), &again), L"\u22120.5");
}

TEST(SeparatorTables, ElevenSetsAndAnEnd) {
  // The sets with a decimal comma, 4 to 8, separate arguments with a semicolon, which keeps 1,5
  // distinct from two arguments.
  for (int set = 0; set < 11; ++set) {
    const bool comma = set >= 4 && set <= 8;
    EXPECT_EQ(std::wstring(modes::DecSeparators[set]), comma ? L"," : L".") << set;
    EXPECT_EQ(std::wstring(modes::ArgSeparators[set]), comma ? L";" : L",") << set;
    // Sets that do not group still have a string here, so a null pointer can only mean the end of
    // the table.
    ASSERT_NE(modes::ThousandsSeparators[set], nullptr);
  }
  EXPECT_EQ(modes::DecSeparators[11], nullptr);
  EXPECT_EQ(modes::ArgSeparators[11], nullptr);
  EXPECT_EQ(modes::ThousandsSeparators[11], nullptr);
}

}  // namespace
