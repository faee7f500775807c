// The unit table: its shape, its lookup by name, its prefixes and the values of its compound rows.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <map>
#include <set>
#include <string>

#include "objects/units/unit.h"
#include "runtime/stringnames.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/unit_test_util.h"
#include "tests/support/source_path.h"

using unittest::U;
using zqtest::S;
using zqtest::Z;

namespace {

// Checks the static unit data by walking UnitDefs and comparing its rows with what the lookup,
// string-table and multiplier functions report for them. RowSignature packs a row's dimension
// exponents into one integer, the form in which UnitBaseMultiplier returns its result, so both can
// be compared in one step. NameKey turns a name id back into a string key for two tests, one of
// which looks that key up in the map EnglishTexts reads from disk. The tests share no changing
// state and can run in any order. Several expectations are literal counts or id ranges, so adding
// or removing a row means updating them here.
unsigned long long RowSignature(const TUnitDef &row) {
  unsigned long long signature = 0;
  for (int k = 0; k < UnitDimCount; ++k) {
    // The uint8_t cast keeps a negative exponent inside its own byte: -1 becomes 0xFF instead of
    // spreading sign bits over the higher bytes. Length 1 in byte 0 and time -1 in byte 1 give
    // 0xFF01.
    signature |= (unsigned long long)uint8_t(row.dims[k]) << (8 * k);
  }
  return signature;
}

// The argument is a copy, so fNorm_L can work in place and the table row passed in stays as it is.
zqreal Rounded(zqreal x) {
  fNorm_L(ERNone, &x);
  return x;
}

TEST(UnitTable, HasItsRowsGroupedByCategoryAndEndsWithTheTerminator) {
  // The counts add up to 168, so a passing run also fixes UnitDefsCount at that number.
  const int perCategory[18] = {21, 12, 23, 6, 11, 13, 5, 7, 20, 5, 9, 4, 12, 2, 7, 3, 7, 1};
  int counted[18] = {};
  for (long i = 0; i < UnitDefsCount; ++i) {
    const TUnitDef &row = UnitDefs[i];
    ASSERT_NE(row.name[0], 0) << "row " << i;
    // This has to stop the test, because the category is used as an index into counted below.
    ASSERT_LT(row.category, 18) << "row " << i;
    // Non-decreasing categories mean that the rows of one category form a single unbroken run.
    if (i > 0) {
      EXPECT_LE(UnitDefs[i - 1].category, row.category) << "row " << i;
    }
    ++counted[row.category];
  }
  for (int c = 0; c < 18; ++c) EXPECT_EQ(counted[c], perCategory[c]) << "category " << c;
  // UnitDefsCount leaves out the terminator, so the element at that index still belongs to the
  // array.
  const TUnitDef &end = UnitDefs[UnitDefsCount];
  EXPECT_EQ(end.name[0], 0);
  EXPECT_EQ(end.category, 0xFF);
  EXPECT_EQ(end.categoryId, 0x5C4u);
}

// Every row that can be typed is found at its own index, so no two such rows share a name, and
// every compound row stays out of reach of the lookup.
TEST(UnitTable, EveryTypableRowIsFoundAtItsOwnIndexAndNoCompoundRowIs) {
  for (long i = 0; i < UnitDefsCount; ++i) {
    const wchar_t *name = UnitDefs[i].name;
    // FindUnit advances the pointer it is given, so it gets a copy and name keeps the start for
    // the comparisons.
    const wchar_t *p = name;
    const long found = FindUnit(&p);
    if (UnitDefs[i].unitFlags & UnitFlagCompound) {
      EXPECT_EQ(found, -1) << "row " << i;
      // A failed lookup must leave the cursor in place; TUnitReader relies on this when it goes on
      // to try a prefix at the same position.
      EXPECT_EQ(p, name) << "row " << i;
    } else {
      EXPECT_EQ(found, i) << "row " << i;
      // The whole name has to be consumed. This rules out a match on a shorter row, such as "min"
      // being read as "m" with "in" left over.
      EXPECT_EQ(p, name + std::wcslen(name)) << "row " << i;
    }
  }
}

TEST(UnitTable, CoherentRowsAreTheSiUnitsInTableOrder) {
  const wchar_t *expected[] = {L"m",   L"s", L"kg",  L"N", L"J", L"W",  L"Pa",  L"K", L"A",  L"V",  L"C", L"Ohm", L"F",
                               L"Fdy", L"H", L"mho", L"S", L"T", L"cd", L"rad", L"P", L"St", L"Gy", L"R", L"mol"};
  size_t n = 0;
  for (long i = 0; i < UnitDefsCount; ++i) {
    if ((UnitDefs[i].unitFlags & UnitFlagCoherent) == 0) continue;
    // Stops before expected is read past its end when the table has a coherent row too many; the
    // check after the loop finds one too few.
    ASSERT_LT(n, std::size(expected));
    EXPECT_STREQ(UnitDefs[i].name, expected[n++]);
  }
  EXPECT_EQ(n, std::size(expected));
}

// The base unit of a quantity is the first row whose signature is that quantity alone and whose
// multiplier is exactly 1.
TEST(UnitTable, BaseUnitOfEachQuantity) {
  const wchar_t *expected[UnitDimCount] = {L"m", L"s", L"kg", L"K", L"A", L"cd", L"rad", L"mol"};
  for (int j = 0; j < UnitDimCount; ++j) {
    long base = -1;
    for (long i = 0; i < UnitDefsCount && base < 0; ++i) {
      // The shifted 1 is exponent 1 in byte j and 0 in the others, for example 0x10000 for the
      // kilogram at j = 2. The multiplier test passes over scaled units of the same quantity, such
      // as km for length.
      if (RowSignature(UnitDefs[i]) == 1ULL << (8 * j) && fEQ(&UnitDefs[i].multiplier, &ZQ_1)) {
        base = i;
      }
    }
    ASSERT_GE(base, 0) << "quantity " << j;
    EXPECT_STREQ(UnitDefs[base].name, expected[j]);
  }
}

TEST(UnitTable, NameIdsCoverTheirRangeAndOnlySynonymsShareOne) {
  // Each pair has the earlier row first, because the lookup below builds it from j < i; a pair
  // written the other way round would not be found. The three therm rows share one id and so need
  // all three pairs.
  const std::set<std::pair<std::wstring, std::wstring>> synonyms = {{L"inch", L"in"},
                                                                    {L"kph", L"(km/h)"},
                                                                    {L"thermEC", L"thermUS"},
                                                                    {L"thermEC", L"thermUK"},
                                                                    {L"thermUS", L"thermUK"}};
  std::set<TStringID> ids;
  for (long i = 0; i < UnitDefsCount; ++i) {
    const TStringID id = UnitDefs[i].nameId;
    EXPECT_GE(id, 0x4000u);
    EXPECT_LE(id, 0x40A3u);
    for (long j = 0; j < i; ++j) {
      if (UnitDefs[j].nameId == id) {
        EXPECT_TRUE(synonyms.count({UnitDefs[j].name, UnitDefs[i].name}))
            << "rows " << j << " and " << i << " share a name id";
      }
    }
    ids.insert(id);
  }
  // The range 0x4000 to 0x40A3 holds exactly 164 ids, so 164 distinct ones leave no gap. The 168
  // rows exceed that by four: one each for in and (km/h), two for the therm rows.
  EXPECT_EQ(ids.size(), 164u);
}

// The key of a row's long name in the Units section, "Unit_" and a spelling.
std::wstring NameKey(const TUnitDef &row) {
  const TStringSection *section = StringSectionFromId(row.nameId);
  const wchar_t *key = StringKeyFromId(row.nameId);
  // An unknown id gives an empty key, which fails the comparisons in both calling tests instead of
  // building a string from a null pointer.
  if (section == nullptr || key == nullptr) return L"";
  return std::wstring(section->name) + L"_" + key;
}

// A row whose symbol is a plain spelling names its long name by that spelling; the others follow
// the string table's own spelling of the unit.
TEST(UnitTable, NameIdsAreTheIdsOfTheUnitsLongNameKeys) {
  // Maps a row name to the key spelling after "Unit_" where the two differ. Two rows may lead to
  // one key: "in" maps to inch, which is also the key of the row inch, and this is why those rows
  // share an id.
  const std::map<std::wstring, std::wstring> spelled = {{L"km", L"Km"},
                                                        {L"\u00C5", L"Angstrom"},
                                                        {L"in", L"inch"},
                                                        {L"min", L"mn"},
                                                        {L"kg", L"Kg"},
                                                        {L"kWh", L"KWh"},
                                                        {L"kcal", L"Kcal"},
                                                        {L"\u00B0C", L"0C"},
                                                        {L"\u00B0F", L"0F"},
                                                        {L"(km/h)", L"kph"},
                                                        {L"(mile/h)", L"mileph"},
                                                        {L"thermEC", L"therm"},
                                                        {L"thermUS", L"therm"},
                                                        {L"thermUK", L"therm"},
                                                        {L"(ft*lbf)", L"ftlbf"},
                                                        {L"(ft*lbf/s)", L"ftlbfps"},
                                                        {L"(ft/s\u00B2)", L"ftps2"},
                                                        {L"(m\u00B2)", L"m2"},
                                                        {L"(km\u00B2)", L"Km2"},
                                                        {L"(cm\u00B2)", L"cm2"},
                                                        {L"(yd\u00B2)", L"yd2"},
                                                        {L"(ft\u00B2)", L"ft2"},
                                                        {L"(inch\u00B2)", L"inch2"},
                                                        {L"(mile\u00B2)", L"mile2"},
                                                        {L"(miUS\u00B2)", L"miUS2"},
                                                        {L"(m^3)", L"m3"},
                                                        {L"(cm^3)", L"cm3"},
                                                        {L"(yd^3)", L"yd3"},
                                                        {L"(ft^3)", L"ft3"},
                                                        {L"(inch^3)", L"inch3"},
                                                        {L"(m/s)", L"mps"},
                                                        {L"(cm/s)", L"cmps"},
                                                        {L"(ft/s)", L"ftps"},
                                                        {L"(rad/s)", L"radps"},
                                                        {L"(tr/min)", L"trpmn"},
                                                        {L"(tr/s)", L"trps"},
                                                        {L"(m/s\u00B2)", L"mps2"},
                                                        {L"(rad/s\u00B2)", L"radps2"},
                                                        {L"(kg*m/s\u00B2)", L"Kgmps2"},
                                                        {L"(kg*m\u00B2/s\u00B2)", L"Kgm2ps2"},
                                                        {L"(kg*m\u00B2/s^3)", L"Kgm2ps3"},
                                                        {L"(kg/(m*s\u00B2))", L"Kgpmps2"},
                                                        {L"(A*h)", L"Ah"},
                                                        {L"(m\u00B2/s)", L"m2ps"}};
  long used = 0;
  for (long i = 0; i < UnitDefsCount; ++i) {
    const TUnitDef &row = UnitDefs[i];
    const auto special = spelled.find(row.name);
    used += special != spelled.end();
    const std::wstring expected =
        L"Units_Unit_" + (special != spelled.end() ? special->second : std::wstring(row.name));
    EXPECT_EQ(NameKey(row), expected) << "row " << i;
    TStringID id = 0;
    // Follows the link in the other direction: NameKey goes from id to key, this goes from key to
    // id and must arrive at the row's own id.
    EXPECT_TRUE(StringIdFromName(expected.c_str(), &id)) << "row " << i;
    EXPECT_EQ(row.nameId, id) << "row " << i;
  }
  EXPECT_EQ(used, long(spelled.size())) << "a spelling above names no row";
}

// The texts of the English language source by full name ("Units.Unit_m" read as Units_Unit_m).
std::map<std::wstring, std::wstring> EnglishTexts() {
  const std::string path = SourcePath("resources/lang/en.txt");
  std::map<std::wstring, std::wstring> texts;
  FILE *file = fopen(path.c_str(), "rb");
  // An ASSERT macro returns without a value and cannot be used in a function that returns a map,
  // hence the expectation followed by an explicit return.
  EXPECT_NE(file, nullptr) << path;
  if (file == nullptr) return texts;
  std::string bytes;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  fclose(file);
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    // A last line without a newline runs to the end of the data; start then lies past the size and
    // the loop ends.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    // The split is at the first separator, so a text that contains " = " itself does not disturb
    // the key.
    const size_t equals = line.find(" = ");
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    const size_t dot = key.find('.');
    // Only the first dot, the one between section and key, is replaced, which gives the form
    // NameKey builds.
    if (dot != std::string::npos) key[dot] = '_';
    // Keys are ASCII; the text only has to be present.
    texts[std::wstring(key.begin(), key.end())] = std::wstring(line.size() > equals + 3, L'x');
  }
  return texts;
}

TEST(UnitTable, EveryLongNameIdHasAnEnglishText) {
  const std::map<std::wstring, std::wstring> english = EnglishTexts();
  // An unreadable file yields an empty map; stopping here avoids one failure for each row.
  ASSERT_FALSE(english.empty());
  for (long i = 0; i < UnitDefsCount; ++i) {
    const std::wstring key = NameKey(UnitDefs[i]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(key.rfind(L"Units_Unit_", 0), 0u) << "row " << i;
    const auto found = english.find(key);
    ASSERT_NE(found, english.end()) << "row " << i << " has no English text";
    // The map holds a single placeholder character for a text that is present and an empty string
    // otherwise, so this checks presence and not wording.
    EXPECT_FALSE(found->second.empty()) << "row " << i << " has an empty English text";
  }
}

// The category ids lie beyond the named strings: they are the fixed ids of the categories'
// entries, not keys of the string table.
TEST(UnitTable, CategoryIdsFollowTheCategoryAndTheMoleSitsWithTheMasses) {
  for (long i = 0; i < UnitDefsCount; ++i) {
    const TUnitDef &row = UnitDefs[i];
    // Category 3 gives 0x519, for example, while category 17 reuses the id of category 5, 0x51B.
    const TStringID expected = row.category == 17 ? 0x516 + 5 : 0x516 + row.category;
    EXPECT_EQ(row.categoryId, expected) << "row " << i;
    EXPECT_EQ(StringKeyFromId(row.categoryId), nullptr) << "row " << i;
  }
}

// A compound row holds the value its name spells and, apart from four angular rows listed under
// speed and acceleration, the signature its name spells.
TEST(UnitTable, CompoundRowsHoldTheValueTheirNameSpells) {
  // Byte 6 is the angle exponent and byte 1 the time exponent: 0xFF there is -1, and 0xFE below is
  // -2.
  const unsigned long long perSecond = (1ULL << 48) | 0xFF00;
  const unsigned long long perSecondSquared = (1ULL << 48) | 0xFE00;
  const std::map<std::wstring, unsigned long long> angular = {
      {L"(rad/s)", perSecond}, {L"(tr/min)", perSecond}, {L"(tr/s)", perSecond}, {L"(rad/s²)", perSecondSquared}};
  int compound = 0;
  for (long i = 0; i < UnitDefsCount; ++i) {
    const TUnitDef &row = UnitDefs[i];
    if ((row.unitFlags & UnitFlagCompound) == 0) continue;
    ++compound;
    // FindUnit refuses compound names, so U takes the name apart: "(km/h)" becomes km to the power
    // 1 and h to the power -1.
    const unittest::Factors f = U(row.name);
    ASSERT_FALSE(f.empty()) << "row " << i;
    zqreal value;
    const unsigned long long signature = UnitBaseMultiplier(f.data(), long(f.size()), &value);
    // Both sides get the same rounding first, since multiplying factors can leave trailing digits
    // that the stored constant lacks.
    EXPECT_EQ(S(Rounded(value)), S(Rounded(row.multiplier))) << "row " << i;
    // These rows store length 1 and angle 0 where their names spell angle 1, so the general
    // signature comparison would fail for them.
    if (angular.count(row.name)) {
      EXPECT_EQ(signature, angular.at(row.name)) << "row " << i;
      EXPECT_EQ(row.dims[UnitDimLength], 1) << "row " << i;
      EXPECT_EQ(row.dims[UnitDimAngle], 0) << "row " << i;
    } else {
      EXPECT_EQ(signature, RowSignature(row)) << "row " << i;
    }
  }
  // Without this count, a row that lost its compound flag would be skipped by the loop unnoticed.
  EXPECT_EQ(compound, 41);
}

TEST(UnitPrefixes, TablesAndReading) {
  EXPECT_STREQ(UnitModifiers, L"YZEPTGMkhDdcmµnpfazy");
  const int exponents[UnitModifiersCount] = {24, 21, 18, 15, 12, 9,   6,   3,   2,   1,
                                             -1, -2, -3, -6, -9, -12, -15, -18, -21, -24};
  for (long code = 0; code < UnitModifiersCount; ++code) {
    EXPECT_EQ(UnitModifierToMultiplier[code], exponents[code]) << "code " << code;
    // The prefix ids start directly after 0x40A3, the last id used for unit names.
    EXPECT_EQ(UnitModifiersSID[code], TStringID(0x40A4 + code)) << "code " << code;
    // The trailing m shows that just one character is consumed: for code 7 the text is "km" and
    // the cursor must stop at the m.
    const wchar_t text[] = {UnitModifiers[code], L'm', 0};
    const wchar_t *p = text;
    EXPECT_EQ(FindUnitModifier(&p), code);
    EXPECT_EQ(p, text + 1);
  }
  // The micro sign and the Greek letter mu are different code points that look alike; both must
  // give code 13.
  for (const wchar_t *micro : {L"\u00B5", L"\u03BC"}) {
    const wchar_t *p = micro;
    EXPECT_EQ(FindUnitModifier(&p), 13);
    EXPECT_EQ(p, micro + 1);
  }
  // Prefixes are case-sensitive, so K is not k. The empty string must not match the terminator of
  // UnitModifiers.
  for (const wchar_t *other : {L"x", L"K", L"2", L"", L"\u00B0"}) {
    const wchar_t *p = other;
    EXPECT_EQ(FindUnitModifier(&p), -1);
    EXPECT_EQ(p, other);
  }
}

}  // namespace
