// The standard display format of decimal reals and the print settings.
#include "decimal/realtext_standin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::Z;

std::wstring Text(const zqreal &x, const CZQPrintData &settings = CZQPrintData()) {
  wchar_t buffer[DisplayTextCapacity];
  wchar_t *end = RealToDisplayText(&x, buffer, DisplayTextCapacity, &settings);
  EXPECT_EQ(*end, 0);
  return std::wstring(buffer, static_cast<size_t>(end - buffer));
}

TEST(RealToDisplayText, StandardFormat) {
  struct {
    const char *value;
    const wchar_t *text;
  } const cases[] = {
      {"0", L"0"},
      {"123.456", L"123.456"},
      {"-123.456", L"\u2212123.456"},
      {"0.5", L"0.5"},
      {"3.14159265358979", L"3.14159265359"},
      {"123456789012", L"123456789012"},
      {"1234567890120", L"1.23456789012\u1D0712"},
      {"100000000000000", L"1\u1D0714"},
      {"0.0001", L"0.0001"},
      {"0.00001", L"1\u1D07\u22125"},
      {"-1.5E-7", L"\u22121.5\u1D07\u22127"},
      {"1.23456789012345E-3", L"0.00123456789012"},
      {"2.500000000005", L"2.50000000001"},  // half away from zero
      {"-2.500000000005", L"\u22122.50000000001"},
      {"2.5000000000049", L"2.5"},
      {"9.99999999999999", L"10"},
      {"999999999999.5", L"1\u1D0712"},
      {"9.99999999999E499", L"9.99999999999\u1D07499"},
      {"1E-499", L"1\u1D07\u2212499"},
      {"inf", L"+Inf"},
      {"-inf", L"-Inf"},
      {"nan", L"NaN"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Text(Z(c.value)), c.text);
  }
  EXPECT_EQ(Text(ZQ_Taboo), L"NaN");
  EXPECT_EQ(Text(ZQRaw(ZQKindNeg, 0, 0)), L"0");  // a negative zero has no sign
}

// Rounding to twelve significant digits and the choice of notation, against the same text built
// with integer arithmetic from random fifteen-digit values.
TEST(RealToDisplayText, AgreesWithIntegerRoundingOnRandomValues) {
  std::mt19937_64 rng(7);
  for (int trial = 0; trial < 2000; ++trial) {
    const unsigned long long mantissa = 100000000000000ULL + rng() % 900000000000000ULL;
    const int exponent = static_cast<int>(rng() % 24) - 8;
    const bool negative = rng() & 1;
    char spelled[64];
    snprintf(spelled, sizeof spelled, "%s%lluE%d", negative ? "-" : "", mantissa, exponent - 14);
    // Twelve digits, half away from zero.
    unsigned long long rounded = (mantissa + 500) / 1000;
    int e = exponent;
    if (rounded == 1000000000000ULL) {
      rounded /= 10;
      ++e;
    }
    std::string digits = std::to_string(rounded);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::wstring expected = negative ? L"\u2212" : L"";
    std::wstring d(digits.begin(), digits.end());
    if (e >= -4 && e <= 11) {
      if (e < 0) {
        expected += L"0." + std::wstring(static_cast<size_t>(-e - 1), L'0') + d;
      } else {
        if (d.size() < static_cast<size_t>(e + 1)) d.append(static_cast<size_t>(e + 1) - d.size(), L'0');
        expected += d.substr(0, static_cast<size_t>(e + 1));
        if (d.size() > static_cast<size_t>(e + 1)) expected += L"." + d.substr(static_cast<size_t>(e + 1));
      }
    } else {
      expected += d.substr(0, 1);
      if (d.size() > 1) expected += L"." + d.substr(1);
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
  EXPECT_EQ(Text(Z("-1.5"), settings), L"-1,5");
  EXPECT_EQ(Text(Z("-1.5E-20"), settings), L"-1,5E-20");
  settings.format = PrintStandardWord & ~PrintLeadingZero;
  EXPECT_EQ(Text(Z("0.25"), settings), L",25");
  settings.format = PrintStandardWord | PrintAlwaysMark;
  EXPECT_EQ(Text(Z("1000"), settings), L"1000,");
  settings.format = 5u << PrintDigitsShift | PrintLeadingZero;  // six significant digits
  EXPECT_EQ(Text(Z("3.14159265358979"), settings), L"3,14159");
}

TEST(RealToDisplayText, NeverWritesPastTheCapacity) {
  const zqreal x = Z("-1.23456789012E-123");
  const std::wstring full = Text(x);
  ASSERT_EQ(full, L"\u22121.23456789012\u1D07\u2212123");
  for (long capacity = 0; capacity <= static_cast<long>(full.size()) + 2; ++capacity) {
    SCOPED_TRACE(capacity);
    wchar_t buffer[40];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    const CZQPrintData settings;
    wchar_t *end = RealToDisplayText(&x, buffer, capacity, &settings);
    const long written = capacity == 0 ? 0 : std::min<long>(capacity - 1, static_cast<long>(full.size()));
    EXPECT_EQ(end, buffer + written);
    EXPECT_EQ(std::wstring(buffer, static_cast<size_t>(written)), full.substr(0, static_cast<size_t>(written)));
    if (capacity > 0) {
      EXPECT_EQ(buffer[written], 0);
    }
    for (long i = capacity; i < 40; ++i) ASSERT_EQ(buffer[i], L'#') << i;
  }
  EXPECT_EQ(RealToDisplayText(&x, nullptr, 10, nullptr), nullptr);
}

// A width in which digits count two and everything else one.
class CWideDigits : public CZQPrintData {
 public:
  long CharWidth(wchar_t c, bool) const override { return c >= L'0' && c <= L'9' ? 2 : 1; }
};

TEST(RealToDisplayText, ALengthLimitDropsDigitsUntilTheTextFits) {
  struct {
    const char *value;
    long limit;
    const wchar_t *text;
  } const cases[] = {
      {"3.14159265359", 8, L"3.141593"},
      {"1234567.891", 8, L"1234568"},
      {"-1.5E-7", 6, L"\u22122\u1D07\u22127"},
      {"0.000123", 6, L"0.0001"},
      {"123456", 3, L"123456"},  // nothing fits: the full text
      {"2", 1, L"2"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.value);
    CZQPrintData settings;
    settings.lengthLimit = c.limit;
    EXPECT_EQ(Text(Z(c.value), settings), c.text);
  }
  CWideDigits wide;
  wide.lengthLimit = 9;  // four digits and the mark
  EXPECT_EQ(Text(Z("3.14159265359"), wide), L"3.142");
}

TEST(CCalcPrintData, FixedAndCurrentSettings) {
  const TNumberModes modes = CurrentNumberModes();
  const CCalcPrintData fixed(true), current(false);
  for (const CCalcPrintData *s : {&fixed, &current}) {
    EXPECT_EQ(s->decimalMark, modes.decimalSeparator[0]);
    EXPECT_EQ(s->argumentSeparator, modes.argumentSeparator[0]);
    EXPECT_EQ(s->exponentMark, 0x1D07);
    EXPECT_EQ(s->minusSign, 0x2212);
    EXPECT_EQ(s->lengthLimit, PrintNoLimit);
    EXPECT_EQ((s->format & PrintFontMask) >> PrintFontShift, modes.font);
  }
  EXPECT_EQ(fixed.format & ~PrintFontMask, 0x2160u);
  EXPECT_EQ(fixed.thousands, nullptr);
  EXPECT_EQ(current.format & ~PrintFontMask,
            modes.displayMode << PrintNotationShift | modes.displayPrecision << PrintDigitsShift | 0x2000u);
  EXPECT_EQ(current.thousands, modes.thousandsSeparator);
  EXPECT_EQ(Text(Z("-0.5"), current), L"\u22120.5");
}

}  // namespace
