// Case-mapping tables and the routines that use them, checked against the Unicode data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/casefold.h"

namespace {

// Checks the case range tables, and the four routines that change case, against two kinds of
// expectation. One is computed at run time from Unicode data files in this directory: ReadFields
// splits a file into fields, AssignedBy61 marks the code points old enough to count, and
// SimpleFolding61 uses both to build the map that the exhaustive lower-case test walks through.
// The other is written out here as single rows and characters, so those tests need no data files.
// No test changes anything that another one reads, so they can run in any order.
const char *const UnicodeDir = "/usr/share/unicode/";

// Copy of one table row with value equality, which std::find and the comparison of whole vectors
// rely on.
struct Row {
  unsigned first, last;
  int delta;
  bool operator==(const Row &o) const { return first == o.first && last == o.last && delta == o.delta; }
};

// The pointer carries no length, so both tables must hold exactly CaseRangeCount rows.
std::vector<Row> Rows(const TCaseRange *table) {
  std::vector<Row> rows;
  for (int i = 0; i < CaseRangeCount; ++i) rows.push_back({table[i].first, table[i].last, table[i].delta});
  return rows;
}

// All three fields must match. A row with the right range but another delta gives -1, like a
// missing one.
int IndexOf(const TCaseRange *table, Row row) {
  auto rows = Rows(table);
  auto it = std::find(rows.begin(), rows.end(), row);
  return it == rows.end() ? -1 : int(it - rows.begin());
}

// Lines of a Unicode data file without comments, split at ';' and trimmed.
std::vector<std::vector<std::string>> ReadFields(const std::string &name) {
  std::ifstream in(UnicodeDir + name);
  // A missing file fails here without stopping the test. The caller then gets no lines, which the
  // size check on the folding map catches.
  EXPECT_TRUE(in.good()) << name;
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    // Skipping blank and comment-only lines guarantees that each returned line has a field 0,
    // which callers index unchecked.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::vector<std::string> fields;
    std::stringstream ss(line);
    std::string f;
    while (std::getline(ss, f, ';')) {
      size_t a = f.find_first_not_of(' '), b = f.find_last_not_of(' ');
      // A blank field is kept as an empty string, so the fields after it keep their positions.
      fields.push_back(a == std::string::npos ? "" : f.substr(a, b - a + 1));
    }
    lines.push_back(fields);
  }
  return lines;
}

// Which code points of the BMP Unicode 6.1 had assigned.
std::vector<bool> AssignedBy61() {
  std::vector<bool> assigned(0x10000, false);
  for (auto &f : ReadFields("DerivedAge.txt")) {
    unsigned lo = 0, hi = 0;
    size_t dots = f[0].find("..");
    // For "0041..005A" dots is 4, so lo is 0x41 and hi is read from position 6. Without dots,
    // substr takes the whole field and hi equals lo.
    lo = std::stoul(f[0].substr(0, dots), nullptr, 16);
    hi = dots == std::string::npos ? lo : std::stoul(f[0].substr(dots + 2), nullptr, 16);
    // stoi stops at the dot, so "6.1" gives 6 and 1. Comparing them as a pair puts 10.0 after 6.1,
    // which comparing text would not.
    int major = std::stoi(f[1]), minor = std::stoi(f[1].substr(f[1].find('.') + 1));
    if (std::make_tuple(major, minor) > std::make_tuple(6, 1)) continue;
    for (unsigned c = lo; c <= hi && c < 0x10000; ++c) assigned[c] = true;
  }
  return assigned;
}

// The simple case folding of Unicode 6.1 below U+10000, straight from the data files.
std::map<unsigned, unsigned> SimpleFolding61() {
  auto assigned = AssignedBy61();
  std::map<unsigned, unsigned> fold;
  for (auto &f : ReadFields("CaseFolding.txt")) {
    // C and S entries map one character to one. F entries expand to several and T entries are for
    // Turkic languages, so neither fits a routine that returns a single character.
    if (f[1] != "C" && f[1] != "S") continue;
    unsigned src = std::stoul(f[0], nullptr, 16), dst = std::stoul(f[2], nullptr, 16);
    // Both ends must have been assigned by 6.1, since an older character may have gained its
    // folding partner later.
    if (src < 0x10000 && dst < 0x10000 && assigned[src] && assigned[dst]) fold[src] = dst;
  }
  return fold;
}

TEST(CaseTables, LowerFoldsEveryCharacterAsUnicode61) {
  auto fold = SimpleFolding61();
  // Without data the map would be empty and each character would be expected to fold to itself, so
  // stop before a flood of misleading failures.
  ASSERT_GT(fold.size(), 1000u);
  int wrong = 0;
  for (unsigned c = 0; c < 0x10000; ++c) {
    auto it = fold.find(c);
    unsigned expected = it == fold.end() ? c : it->second;
    // The count rises only on a mismatch. It goes on past ten while the messages stop there.
    if (unsigned(wtolower(wchar_t(c))) != expected && ++wrong <= 10)
      ADD_FAILURE() << std::hex << "U+" << c << " folds to U+" << unsigned(wtolower(wchar_t(c))) << ", expected U+"
                    << expected;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(CaseTables, LaterAdditionsStayOut) {
  EXPECT_EQ(wtolower(0x1C90), 0x1C90);    // Georgian Mtavruli (Unicode 11)
  EXPECT_EQ(wtolower(0x13F8), 0x13F8);    // Cherokee small letter (Unicode 8)
  EXPECT_EQ(wtolower(0xA7AB), 0xA7AB);    // Latin capital reversed open e (Unicode 7)
  EXPECT_EQ(wtolower(0x10C7), 0x2D27);    // Georgian capital yn came with 6.1 itself
  EXPECT_EQ(wtolower(0x10400), 0x10400);  // beyond 16 bits
}

TEST(CaseTables, RowOrder) {
  for (const TCaseRange *table : {LowerCaseRanges, UpperCaseRanges})
    for (int i = 0; i < CaseRangeCount; ++i) {
      EXPECT_LE(table[i].first, table[i].last) << i;
      if (i > 0) {
        // Equal starts are allowed, because the upper table has rows that begin at the same
        // character.
        EXPECT_LE(table[i - 1].first, table[i].first) << i;
      }
    }
}

TEST(CaseTables, TellingRowsOfLower) {
  EXPECT_EQ(IndexOf(LowerCaseRanges, {0x0041, 0x005A, 32}), 0);
  EXPECT_EQ(IndexOf(LowerCaseRanges, {0xFF21, 0xFF3A, 32}), CaseRangeCount - 1);
  for (Row r :
       {Row{0x00B5, 0x00B5, 775}, Row{0x00C0, 0x00D6, 32}, Row{0x0100, 0x012E, 1}, Row{0x0178, 0x0178, -121},
        Row{0x017F, 0x017F, -268}, Row{0x03C2, 0x03C2, 1}, Row{0x10A0, 0x10C5, 7264}, Row{0x1E9E, 0x1E9E, -7615}})
    EXPECT_GE(IndexOf(LowerCaseRanges, r), 0) << std::hex << r.first;
  // Both rows lead to the same small letter: 0x01C4 + 2 and 0x01C5 + 1 are 0x01C6.
  int dz = IndexOf(LowerCaseRanges, {0x01C4, 0x01C4, 2});
  ASSERT_GE(dz, 0);
  EXPECT_EQ(IndexOf(LowerCaseRanges, {0x01C5, 0x01C5, 1}), dz + 1);
  // U+0130 must lie in no row at all, which is why the row from 0x0100 ends at 0x012E.
  for (int i = 0; i < CaseRangeCount; ++i)
    EXPECT_FALSE(LowerCaseRanges[i].first <= 0x0130 && 0x0130 <= LowerCaseRanges[i].last) << i;
}

TEST(CaseTables, UpperIsTheInverseOfLower) {
  EXPECT_EQ(IndexOf(UpperCaseRanges, {0x0061, 0x007A, -32}), 0);
  EXPECT_EQ(IndexOf(UpperCaseRanges, {0xFF41, 0xFF5A, -32}), CaseRangeCount - 1);
  std::vector<Row> inverse;
  // Moves each range to where its letters land and negates the delta: 0x41 to 0x5A with 32 becomes
  // 0x61 to 0x7A with -32. The sum is formed in int because deltas can be negative, as in 0x1E9E -
  // 7615 = 0xDF.
  for (Row r : Rows(LowerCaseRanges))
    inverse.push_back(r.delta == 1 ? Row{r.first + 1, r.last + 1, -1}
                                   : Row{unsigned(int(r.first) + r.delta), unsigned(int(r.last) + r.delta), -r.delta});
  auto upper = Rows(UpperCaseRanges);
  auto key = [](const Row &a, const Row &b) {
    return std::tie(a.first, a.last, a.delta) < std::tie(b.first, b.last, b.delta);
  };
  // Inverting keeps the order of the lower table, which differs from that of the upper one.
  // Sorting both by all three fields compares content alone; the order has its own tests.
  std::sort(inverse.begin(), inverse.end(), key);
  std::sort(upper.begin(), upper.end(), key);
  EXPECT_EQ(upper, inverse);
}

// The order decides the result where two rows cover a character. U+01CC must become 0x01CB through
// the row with -1, as the mapping test expects, while the row with -2 would give 0x01CA.
TEST(CaseTables, UpperRowsThatBeginTogetherKeepTheirOrder) {
  const std::vector<std::pair<Row, Row>> ties = {
      {{0x01C6, 0x01C6, -2}, {0x01C6, 0x01C6, -1}},  {{0x01C9, 0x01C9, -2}, {0x01C9, 0x01C9, -1}},
      {{0x01CC, 0x01DC, -1}, {0x01CC, 0x01CC, -2}},  {{0x01F3, 0x01F5, -1}, {0x01F3, 0x01F3, -2}},
      {{0x03B8, 0x03B8, 60}, {0x03B8, 0x03B8, 25}},  {{0x03B9, 0x03B9, -116}, {0x03B9, 0x03B9, 7173}},
      {{0x03C3, 0x03CB, -32}, {0x03C3, 0x03C3, -1}},
  };
  for (auto &[before, after] : ties) {
    int a = IndexOf(UpperCaseRanges, before), b = IndexOf(UpperCaseRanges, after);
    EXPECT_GE(a, 0) << std::hex << before.first;
    EXPECT_EQ(b, a + 1) << std::hex << before.first;
  }
}

struct Mapping {
  wchar_t in, lower, upper;
};

TEST(CaseMapping, TellingCharacters) {
  // A character that shares its lower case with another may have no way up: 0x01C5 lowers to
  // 0x01C6, but 0x01C6 goes up to 0x01C4. The entry -5 needs a signed wchar_t and checks that
  // values below the tables pass through.
  const Mapping cases[] = {
      {L'A', L'a', L'A'},       {L'z', L'z', L'Z'},       {L'@', L'@', L'@'},
      {0x00B5, 0x03BC, 0x00B5},  // micro sign folds to mu and has no upper case of its own
      {0x0130, 0x0130, 0x0130},  // capital I with dot stays
      {0x0131, 0x0131, 0x0131}, {0x017F, 0x0073, 0x017F}, {0x03C2, 0x03C3, 0x03C2},
      {0x00DF, 0x00DF, 0x1E9E}, {0x1E9E, 0x00DF, 0x1E9E}, {0x01C4, 0x01C6, 0x01C4},
      {0x01C5, 0x01C6, 0x01C5}, {0x01C6, 0x01C6, 0x01C4}, {0x01C9, 0x01C9, 0x01C7},
      {0x01CC, 0x01CC, 0x01CB}, {0x01CE, 0x01CE, 0x01CD}, {0x01CD, 0x01CE, 0x01CD},
      {0x01F3, 0x01F3, 0x01F2}, {0x01F5, 0x01F5, 0x01F4}, {0x03B8, 0x03B8, 0x0398},
      {0x03B9, 0x03B9, 0x0399}, {0x03C3, 0x03C3, 0x03A3}, {0x03D1, 0x03B8, 0x03D1},
      {0x0101, 0x0101, 0x0100}, {0x0100, 0x0101, 0x0100}, {0x012F, 0x012F, 0x012E},
      {0x0178, 0x00FF, 0x0178}, {0x00FF, 0x00FF, 0x0178}, {0x10A0, 0x2D00, 0x10A0},
      {0x2D00, 0x2D00, 0x10A0}, {0xFF21, 0xFF41, 0xFF21}, {0xFF5A, 0xFF5A, 0xFF3A},
      {0x212A, 0x006B, 0x212A}, {0xFFFF, 0xFFFF, 0xFFFF}, {-5, -5, -5},
  };
  for (const Mapping &m : cases) {
    EXPECT_EQ(wtolower(m.in), m.lower) << std::hex << unsigned(m.in);
    EXPECT_EQ(wtoupper(m.in), m.upper) << std::hex << unsigned(m.in);
  }
}

// The reverse does not hold, as 0x01C5 lowers to 0x01C6 and comes back as 0x01C4. The loop ends
// only because wchar_t is wider than 16 bits here.
TEST(CaseMapping, UpperCaseFoldsBack) {
  for (wchar_t c = 0; c < 0x10000; ++c) {
    wchar_t u = wtoupper(c);
    if (u != c) {
      EXPECT_EQ(wtolower(u), c) << std::hex << unsigned(c);
    }
  }
}

TEST(CaseMapping, WholeStringsInPlace) {
  wchar_t text[] = {L'M', 0x00C9, L't', 0x0394, L'9', 0x01C4, 0};
  const wchar_t lower[] = {L'm', 0x00E9, L't', 0x03B4, L'9', 0x01C6, 0};
  const wchar_t upper[] = {L'M', 0x00C9, L'T', 0x0394, L'9', 0x01C4, 0};
  EXPECT_EQ(wcstolower(text), text);
  EXPECT_EQ(std::wstring(text), std::wstring(lower));
  // Works on the lowered text left by the call above, so the first letter goes from M to m and
  // back.
  EXPECT_EQ(wcstoupper(text), text);
  EXPECT_EQ(std::wstring(text), std::wstring(upper));
  EXPECT_EQ(wcstolower(nullptr), nullptr);
  EXPECT_EQ(wcstoupper(nullptr), nullptr);
}

}  // namespace
