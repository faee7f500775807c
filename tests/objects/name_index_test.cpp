// The indexed name lookups against a plain scan of their tables: every row's name in several
// spellings, from every segment start and over every segment count, must give the same row.
#include <gtest/gtest.h>

#include <cwchar>
#include <random>
#include <string>
#include <vector>

#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "objects/units/unit.h"
#include "runtime/casefold.h"
#include "runtime/wstring_compare.h"

namespace {

// The search as a scan of the rows: from the start row to the end of its segment, then over count
// further segments.
const TZQVarFuncDef *ScanBuildIns(const wchar_t *name, long first, long count) {
  // Rows with an empty name separate the segments. Each one met uses up one of count, so 0 stops
  // at the end of the starting segment and 1 goes on through the next. A start on a separator
  // spends one straight away.
  for (long i = first; i < BuildInsCount; ++i) {
    const TZQVarFuncDef &row = BuildIns[i];
    if (row.name[0] == 0) {
      if (count-- <= 0) return nullptr;
      continue;
    }
    // Case matters only for rows that carry the flag; the rest match in any mix of upper and lower
    // case.
    const bool same = (row.flags & VarFuncCaseSensitive) ? wcscmp2(row.name, name) == 0 : wcsicmp2(row.name, name) == 0;
    if (same) return &row;
  }
  return nullptr;
}

// Applies a one-character case mapping to a copy, so the length stays the same.
std::wstring Mapped(const wchar_t *name, wchar_t (*map)(wchar_t)) {
  std::wstring s(name);
  for (wchar_t &c : s) c = map(c);
  return s;
}

// Names to look up: every row's name as written, in lower and upper case, with every second
// character's case changed, cut short and lengthened, and a few names that are no row's.
std::vector<std::wstring> Probes(const std::vector<const wchar_t *> &names) {
  // The fixed probes include the empty name and letters outside ASCII, where the folding of an
  // index could differ from that of the comparison functions.
  std::vector<std::wstring> probes = {L"", L"x", L"NOSUCHNAME", L"\u00E9t\u00C9", L"ΣLIST", L"σlist"};
  for (const wchar_t *name : names) {
    // The callers pass whole tables, separators included. Skipping empty names also keeps the
    // length minus one further down from wrapping around.
    if (name == nullptr || name[0] == 0) continue;
    probes.emplace_back(name);
    probes.push_back(Mapped(name, wtolower));
    probes.push_back(Mapped(name, wtoupper));
    std::wstring mixed(name);
    // Flips characters 0, 2, 4 and so on: "SIN" becomes "sIn". A character without case maps to
    // itself and stays.
    for (size_t i = 0; i < mixed.size(); i += 2)
      mixed[i] = wtoupper(mixed[i]) == mixed[i] ? wtolower(mixed[i]) : wtoupper(mixed[i]);
    probes.push_back(mixed);
    probes.push_back(std::wstring(name).substr(0, std::wcslen(name) - 1));
    probes.push_back(std::wstring(name) + L"Z");
  }
  return probes;
}

TEST(NameIndex, BuiltInSearchAgreesWithAScanFromEverySegmentStart) {
  std::vector<const wchar_t *> names;
  for (long i = 0; i < BuildInsCount; ++i) names.push_back(BuildIns[i].name);
  // The starts lie at both ends of the table and around the segment borders, where an index that
  // has lost track of segments would return a row from the wrong one.
  const long starts[] = {0,
                         1,
                         BuildInsPartial,
                         BuildInsSegment1End,
                         BuildInsKeywords,
                         BuildInsSegment2End,
                         BuildInsAssignQuoted,
                         BuildInsCount - 1};
  for (const std::wstring &probe : Probes(names)) {
    for (long first : starts) {
      for (long count = 0; count <= 2; ++count) {
        // Row addresses are compared, not names, so when several rows share a name the index must
        // pick the first one the scan meets.
        ASSERT_EQ(FindBuildIn(probe.c_str(), BuildIns + first, count), ScanBuildIns(probe.c_str(), first, count))
            << "\"" << std::string(probe.begin(), probe.end()) << "\" from row " << first << " over " << count;
      }
    }
    // The search over everything must equal a scan from the first row across two further segments.
    ASSERT_EQ(FindBuildInAll(probe.c_str(), 5), ScanBuildIns(probe.c_str(), 0, 2));
  }
}

TEST(NameIndex, ExactSearchAgreesWithAScanOfARange) {
  std::vector<const wchar_t *> names;
  for (long i = 0; i < BuildInsCount; ++i) names.push_back(BuildIns[i].name);
  struct Range {
    long first, last;
    uint16_t exclude;
  } const ranges[] = {{0, BuildInsCount - 1, 0},
                      {BuildInsNthRoot, BuildInsWhere, VarFuncFunctionForm},
                      {BuildInsPartial, BuildInsSegment1End, VarFuncCaseSensitive}};
  for (const std::wstring &probe : Probes(names)) {
    for (const Range &r : ranges) {
      // The slow answer: the first row between both ends, inclusive, that isn't a separator, has
      // none of the excluded flags and has exactly the probe's spelling. Case counts here whatever
      // the row's own flags say.
      const TZQVarFuncDef *expected = nullptr;
      for (long i = r.first; i <= r.last && expected == nullptr; ++i)
        if (BuildIns[i].name[0] != 0 && (BuildIns[i].flags & r.exclude) == 0 && probe == BuildIns[i].name)
          expected = &BuildIns[i];
      ASSERT_EQ(FindBuildInExact(probe.c_str(), r.first, r.last, r.exclude), expected)
          << std::string(probe.begin(), probe.end()) << " in " << r.first << ".." << r.last;
    }
  }
}

TEST(NameIndex, HelpIdsOfCasFunctionsMatchTheirCaseExactly) {
  for (long i = 0; i < CasFunctionsCount; ++i) {
    const wchar_t *name = CasFunctions[i].name;
    // Separators are skipped, and so are names that the first built-in segment also has, since
    // their help id needn't come from the CAS table.
    if (name[0] == 0 || FindBuildIn(name, BuildIns, 0) != nullptr) continue;
    // Finds the earliest row with this name, which is the one whose id counts when a name occurs
    // twice. The loop needs no bound because row i itself matches at the latest.
    long first = 0;
    while (wcscmp2(CasFunctions[first].name, name) != 0) ++first;
    EXPECT_EQ(HIDFromString(name), CasFunctions[first].helpId) << i;
    const std::wstring upper = Mapped(name, wtoupper);
    // The upper-case spelling must not fall back to the original row: it gets the id of a row
    // spelled just so, or NoHelpId.
    if (upper != name && FindBuildIn(upper.c_str(), BuildIns, 0) == nullptr) {
      long same = 0;
      while (same < CasFunctionsCount && wcscmp2(CasFunctions[same].name, upper.c_str()) != 0) ++same;
      EXPECT_EQ(HIDFromString(upper.c_str()), same < CasFunctionsCount ? CasFunctions[same].helpId : NoHelpId) << i;
    }
  }
}

TEST(NameIndex, UnitSearchAgreesWithAScan) {
  std::vector<const wchar_t *> names;
  for (long i = 0; i < UnitDefsCount; ++i) names.push_back(UnitDefs[i].name);
  for (const std::wstring &probe : Probes(names)) {
    // The tail gives FindUnit something to stop at, so it has to find the end of the symbol by
    // itself.
    const std::wstring text = probe + L"*2";
    long n = 0;
    while (n < long(probe.size()) && text[size_t(n)] != L'*') ++n;
    // Expected is the first row of that name which isn't compound, or -1 when there is none.
    long expected = -1;
    for (long i = 0; i < UnitDefsCount && expected < 0; ++i)
      if ((UnitDefs[i].unitFlags & UnitFlagCompound) == 0 && std::wstring(UnitDefs[i].name) == probe) expected = i;
    const wchar_t *at = text.c_str();
    // FindUnit moves the pointer past the symbol on a hit and leaves it on a miss. For "m*2" it
    // must end on the asterisk, one character on.
    const long row = FindUnit(&at);
    // Probes with characters outside unit symbols end the run early and must not match as a whole.
    bool symbolChars = true;
    for (wchar_t c : probe)
      symbolChars = symbolChars && ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'2' ||
                                    c == L'\u00B0' || c == L'\u00C5');
    if (!symbolChars || probe.empty()) continue;
    ASSERT_EQ(row, expected) << std::string(probe.begin(), probe.end());
    ASSERT_EQ(at, expected < 0 ? text.c_str() : text.c_str() + probe.size());
  }
}

}  // namespace
