// Reading unit symbols: the longest run of symbol characters must name a row that can be typed.
#include <gtest/gtest.h>

#include <cwchar>

#include "objects/units/unit.h"

namespace {

long RowOf(const wchar_t *name) {
  for (long i = 0; i < UnitDefsCount; ++i) {
    if (std::wcscmp(UnitDefs[i].name, name) == 0) return i;
  }
  return -1;
}

TEST(UnitFind, ReadsTheWholeRunOrNothing) {
  struct Case {
    const wchar_t *text;
    const wchar_t *row;  // null: no match
    long consumed;
  } const cases[] = {
      {L"m", L"m", 1},
      {L"m*s", L"m", 1},  // the run stops at a character that is not part of a symbol
      {L"min)", L"min", 3},
      {L"inH2O", L"inH2O", 5},  // the digit 2 belongs to the run
      {L"inHg^2", L"inHg", 4},
      {L"m2", nullptr, 0},  // "m2" is read whole and names nothing
      {L"km", nullptr, 0},  // compound row: read as a prefix and a unit
      {L"kg", nullptr, 0},
      {L"(m/s)", nullptr, 0},  // compound names never match; the run is empty
      {L"\u00B0C", L"\u00B0C", 2},
      {L"\u00B0F ", L"\u00B0F", 2},
      {L"\u00C5", L"\u00C5", 1},
      {L"M", nullptr, 0},  // letter case matters
      {L"Pa", L"Pa", 2},
      {L"pa", nullptr, 0},
      {L"h", L"h", 1},  // the hour, not the prefix
      {L"mol_", L"mol", 3},
      {L"", nullptr, 0},
      {L" m", nullptr, 0},
  };
  for (const Case &c : cases) {
    const wchar_t *p = c.text;
    const long expected = c.row ? RowOf(c.row) : -1;
    ASSERT_TRUE(c.row == nullptr || expected >= 0);
    EXPECT_EQ(FindUnit(&p), expected) << "case " << (&c - cases);
    EXPECT_EQ(p, c.text + c.consumed) << "case " << (&c - cases);
  }
}

TEST(UnitFind, KmReadsAsThePrefixKAndTheUnitM) {
  const wchar_t *p = L"km";
  const wchar_t *start = p;
  EXPECT_EQ(FindUnit(&p), -1);
  EXPECT_EQ(p, start);
  EXPECT_EQ(FindUnitModifier(&p), 7);
  EXPECT_EQ(FindUnit(&p), RowOf(L"m"));
  EXPECT_EQ(*p, 0);
}

TEST(UnitFind, NullTextIsRefused) {
  const wchar_t *p = nullptr;
  EXPECT_EQ(FindUnit(&p), -1);
  EXPECT_EQ(FindUnit(nullptr), -1);
  EXPECT_EQ(FindUnitModifier(&p), -1);
  EXPECT_EQ(FindUnitModifier(nullptr), -1);
}

TEST(UnitFind, StringsStartsBy) {
  EXPECT_EQ(stringsStartsBy(L"meter", L"met", 3), 3);
  EXPECT_EQ(stringsStartsBy(L"met", L"met", 3), 3);
  EXPECT_EQ(stringsStartsBy(L"meter", L"mete", 3), 0);  // the word is longer than n
  EXPECT_EQ(stringsStartsBy(L"meter", L"me", 3), 0);    // the word is shorter than n
  EXPECT_EQ(stringsStartsBy(L"me", L"met", 3), 0);
  EXPECT_EQ(stringsStartsBy(L"mat", L"met", 3), 0);
  EXPECT_EQ(stringsStartsBy(nullptr, L"met", 3), 0);
  EXPECT_EQ(stringsStartsBy(L"met", nullptr, 3), 0);
  EXPECT_EQ(stringsStartsBy(L"met", L"met", -1), 0);
}

}  // namespace
