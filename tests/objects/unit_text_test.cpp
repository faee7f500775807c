// The text of a unit factor list.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "objects/units/unit.h"
#include "tests/objects/unit_test_util.h"

using unittest::Factors;
using unittest::Text;
using unittest::operator+;
using unittest::U;

namespace {

// Checks UnitText and UnitTextSize on factor lists in which each factor is three signed chars:
// prefix code, row index and power. F builds one factor through RowOf, the + from the test helpers
// joins several, and Text sizes a buffer with UnitTextSize before it calls UnitText. One test goes
// the other way and starts from text read by U. The remaining ones call UnitText directly to pin
// down its capacity, its return value and its refusals.
long RowOf(const wchar_t *name) {
  for (long i = 0; i < UnitDefsCount; ++i) {
    if (std::wcscmp(UnitDefs[i].name, name) == 0) return i;
  }
  return -1;
}

// One factor without prefix.
Factors F(const wchar_t *row, int power) {
  // A row index above 127 turns negative in a signed char, 150 becoming -106, but its byte is
  // unchanged and still identifies the row.
  return {UnitNoPrefix, static_cast<signed char>(RowOf(row)), static_cast<signed char>(power)};
}

TEST(UnitText, FactorListsRead) {
  // Powers 127 and -128 are the limits of a signed char; 128 itself does not fit, so the sign has
  // to be dropped in a wider type.
  struct Case {
    Factors factors;
    const wchar_t *text;
  } const cases[] = {
      {F(L"m", 1), L"m"},
      {F(L"m", 3), L"(m^3)"},
      {F(L"m", 2), L"(m²)"},
      {F(L"m", -12), L"(1/m^12)"},
      {F(L"s", -1), L"(1/s)"},
      {F(L"m", 1) + F(L"s", -2), L"(m/s²)"},
      {F(L"kg", 1) + F(L"m", 2) + F(L"s", -2), L"((kg*m²)/s²)"},
      {F(L"m", 1) + F(L"s", 1), L"(m*s)"},
      {F(L"s", -1) + F(L"m", 1), L"(m/s)"},  // the positive powers come first
      {F(L"kg", 1) + F(L"s", -3) + F(L"A", -1) + F(L"m", 2), L"((kg*m²)/(s^3*A))"},
      {F(L"m", -1) + F(L"s", -2), L"(1/(m*s²))"},
      {F(L"m", 127), L"(m^127)"},
      {F(L"m", -128), L"(1/m^128)"},
      {F(L"m", 10), L"(m^10)"},
      {{7, static_cast<signed char>(RowOf(L"m")), 1}, L"km"},
      {{13, static_cast<signed char>(RowOf(L"m")), 2}, L"(µm²)"},
      {F(L"inH2O", 1), L"inH2O"},
      {F(L"\u00B0C", 1), L"\u00B0C"},
      {F(L"m", 1) + F(L"s", 0), L"m"},  // a zero power takes no part
      {F(L"s", 0), L""},
      {{}, L""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(Text(c.factors), c.text) << "case " << (&c - cases);
    // The size includes the terminator, so an empty text has size 1, distinct from the 0 of a
    // refused list.
    EXPECT_EQ(UnitTextSize(c.factors.data(), long(c.factors.size())), long(std::wcslen(c.text)) + 1)
        << "case " << (&c - cases);
  }
}

// The text of a unit reads back into the same factors.
TEST(UnitText, ReadsBackIntoTheSameFactors) {
  // The texts must be in the form UnitText writes: "(kg*m²/s²)" would read into the same factors
  // but come back with inner parentheses.
  for (const wchar_t *text : {L"(m/s²)", L"((kg*m²)/s²)", L"(1/s)", L"(kPa*µs^3)", L"(J/(mol*K))"}) {
    const Factors factors = U(text);
    EXPECT_EQ(Text(factors), text);
  }
}

TEST(UnitText, CapacityCountsTheTerminator) {
  const Factors f = F(L"m", 1) + F(L"s", -2);  // "(m/s²)": 6 characters
  wchar_t out[8];
  std::wmemset(out, L'#', 8);
  EXPECT_EQ(UnitText(f.data(), long(f.size()), out, 6), nullptr);
  EXPECT_EQ(out[0], L'#');  // nothing is written when the text does not fit
  EXPECT_EQ(UnitText(f.data(), long(f.size()), out, 0), nullptr);
  EXPECT_EQ(UnitText(f.data(), long(f.size()), nullptr, 8), nullptr);
  // Seven is the smallest capacity that fits, six characters and the terminator; the result points
  // at that terminator.
  wchar_t *end = UnitText(f.data(), long(f.size()), out, 7);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end, out + 6);
  EXPECT_EQ(*end, 0);
  EXPECT_EQ(out[7], L'#');
  EXPECT_STREQ(out, L"(m/s²)");
}

// A factor that names no prefix or row of the tables gives no text, and its size is 0.
TEST(UnitText, FactorsOutsideTheTablesGiveNoText) {
  const signed char m = static_cast<signed char>(RowOf(L"m"));
  // Prefix 20 is one past the last code, and the final case shows that one bad factor after a good
  // one refuses the whole text.
  const Factors bad[] = {
      {UnitNoPrefix, static_cast<signed char>(UnitDefsCount), 1},  // the terminator
      {UnitNoPrefix, static_cast<signed char>(200), 1},
      {20, m, 1},
      {-2, m, 1},
      F(L"m", 1) + Factors{UnitNoPrefix, static_cast<signed char>(255), -1},
  };
  for (const Factors &f : bad) {
    wchar_t out[64];
    EXPECT_EQ(UnitText(f.data(), long(f.size()), out, 64), nullptr) << "case " << (&f - bad);
    EXPECT_EQ(UnitTextSize(f.data(), long(f.size())), 0) << "case " << (&f - bad);
  }
}

TEST(UnitText, OnlyWholeFactorsCount) {
  // Five bytes make one whole factor; the two left over are ignored.
  const Factors f = F(L"m", 1) + Factors{UnitNoPrefix, static_cast<signed char>(RowOf(L"s"))};
  EXPECT_EQ(Text(f), L"m");
  wchar_t out[4];
  // A negative count or a null list acts as an empty list: the text is empty and the returned end
  // is out itself.
  EXPECT_EQ(UnitText(f.data(), -3, out, 4), out);
  EXPECT_EQ(UnitText(nullptr, 3, out, 4), out);
  EXPECT_EQ(out[0], 0);
}

}  // namespace
