// The named string table: its shape, lookups by name and by id, and the English texts of its keys.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>
#include <cwchar>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/platform_language.h"
#include "runtime/resfile.h"
#include "runtime/stringnames.h"
#include "runtime/textconv.h"
#include "tests/support/build_paths.h"
#include "tests/support/source_path.h"

namespace {

// The ids of section 26, the error messages, start here: 26 * 512 = 0x3400. An error code is added
// to it to get the id of its message.
constexpr TStringID kErrorMessages = 0x3400;

// Section and key joined by "_": the name the lookups take.
std::wstring FullName(long section, const wchar_t *key) {
  return std::wstring(StringSections[section].name) + L"_" + key;
}

// StringKeys is one flat array that holds the keys of the sections one after another, so a section
// starts at the sum of the counts before it. Section 1 starts at 131, section 2 at 131 + 254 =
// 385.
long FirstKeyOf(long section) {
  long first = 0;
  for (long s = 0; s < section; ++s) first += StringSections[s].keyCount;
  return first;
}

// Every named string: its id and its full name.
std::vector<std::pair<TStringID, std::wstring>> AllNamedStrings() {
  std::vector<std::pair<TStringID, std::wstring>> all;
  for (long s = 0; s < StringSectionCount; ++s) {
    const long first = FirstKeyOf(s);
    for (long p = 0; p < StringSections[s].keyCount; ++p) {
      // A null entry is a position without a string. It is skipped but still takes up its
      // position, so the ids after it do not shift.
      if (const wchar_t *key = StringKeys[first + p]) {
        // An id is the block times 512 plus the position within the section: position 50 of
        // section 1 is 512 + 50 = 562.
        all.emplace_back(TStringID(StringSections[s].block) * 512 + TStringID(p), FullName(s, key));
      }
    }
  }
  return all;
}

TStringID IdOf(const wchar_t *name) {
  // A miss leaves the output alone, so a caller gets 0xFFFFFFFF, which is the id of no string.
  TStringID id = 0xFFFFFFFF;
  EXPECT_TRUE(StringIdFromName(name, &id)) << "no id for the name";
  return id;
}

TEST(StringNames, TableShape) {
  long total = 0;
  std::set<std::wstring> sectionNames;
  for (long s = 0; s < StringSectionCount; ++s) {
    const TStringSection &section = StringSections[s];
    // Block and index must agree: the ids are built from the block, while FirstKeyOf counts by
    // index.
    EXPECT_EQ(section.block, s) << "section " << s;
    EXPECT_GT(section.keyCount, 0) << "section " << s;
    // A position has to fit into the low nine bits of an id, or it would run into the next
    // section.
    EXPECT_LT(section.keyCount, 512) << "section " << s;
    EXPECT_LT(std::wcslen(section.name), sizeof section.name / sizeof section.name[0]);
    // The first underscore of a full name ends the section, so a section name must not contain
    // one. Keys may.
    EXPECT_EQ(std::wcschr(section.name, L'_'), nullptr) << "a section name holds the separator";
    EXPECT_TRUE(sectionNames.insert(section.name).second) << "duplicate section " << s;
    total += section.keyCount;
  }
  // The counts must add up to the whole array; otherwise the start of every section after a wrong
  // count would be off.
  EXPECT_EQ(total, StringKeyCount);
  // Counts the positions that have a key, without the null entries.
  EXPECT_EQ(AllNamedStrings().size(), 3265u);

  struct Row {
    long section;
    const wchar_t *name;
    uint16_t keys;
  };
  const Row rows[] = {{0, L"Main", 131},    {1, L"Tethra", 254}, {5, L"Memory", 498}, {26, L"Error", 71},
                      {27, L"Parser", 432}, {32, L"Units", 240}, {39, L"EmptyEnd", 1}};
  for (const Row &row : rows) {
    EXPECT_STREQ(StringSections[row.section].name, row.name);
    EXPECT_EQ(StringSections[row.section].keyCount, row.keys) << "section " << row.section;
  }
  // The first and the last entry pin both ends of the flat array.
  EXPECT_STREQ(StringKeys[0], L"None");
  EXPECT_STREQ(StringKeys[StringKeyCount - 1], L"Test");
}

TEST(StringNames, KeysAreUniqueWithinTheirSection) {
  for (long s = 0; s < StringSectionCount; ++s) {
    // The set is new for each section, because a key such as AppName may appear in several of
    // them.
    std::set<std::wstring> keys;
    const long first = FirstKeyOf(s);
    for (long p = 0; p < StringSections[s].keyCount; ++p) {
      if (const wchar_t *key = StringKeys[first + p]) {
        // An empty key would let a bare "Main_" resolve.
        EXPECT_NE(*key, 0) << "empty key in section " << s;
        EXPECT_TRUE(keys.insert(key).second) << "duplicate key at " << p << " of section " << s;
      }
    }
  }
}

TEST(StringNames, TellingNamesResolve) {
  struct Case {
    const wchar_t *name;
    TStringID id;
  };
  // Covers first and last positions, keys with an underscore of their own, and the pair Unitm_Y
  // and Unitm_y, which differ only in case. The numbers can be checked by hand: 3131 is 6 * 512 +
  // 59, and 0x40A3 is 32 * 512 + 163.
  const Case cases[] = {
      {L"Main_None", 0},
      {L"Main_CANCEL", 2},
      {L"Main_OK", 3},
      {L"Main_BaseAppHelp", 130},
      {L"Tethra_ZQKeldaWebSite", 562},
      {L"Tethra_BetaReport", 763},
      {L"Program_Function", 1026},
      {L"HomeSet_HELP", 1556},
      {L"Modes_LanguageLabel", 3131},
      {L"AppInfer_AppName", 3651},
      {L"AppData_AppName", 7788},
      {L"Error_ERNone", kErrorMessages},
      {L"Error_ERSyntax", kErrorMessages + 22},
      {L"Error_ERRecursionLimit", kErrorMessages + 68},
      {L"Error_ERNoPlotViewForThisSetting", kErrorMessages + 70},
      {L"AppStat1_1VarHistogram", 28 * 512},
      {L"AppPolar_PlotSetup_ThetaRange", 29 * 512},  // a key that holds the separator itself
      {L"Units_Unit_m", 0x4000},
      {L"Units_Unit_grav", 0x40A3},
      {L"Units_Unitm_Y", 0x40A4},
      {L"Units_Unitm_y", 0x40B7},
      {L"Units_UnitsLength", 0x40D6},
      {L"App3D_AppName", 15876},
      {L"EmptyEnd_Test", 39 * 512},
  };
  for (const Case &c : cases) {
    // Starts with a value that is no string's id, so a lookup that reports success without writing
    // fails the comparison.
    TStringID id = 0xFFFFFFFF;
    EXPECT_TRUE(StringIdFromName(c.name, &id)) << std::string(c.name, c.name + std::wcslen(c.name));
    EXPECT_EQ(id, c.id) << std::string(c.name, c.name + std::wcslen(c.name));
  }
}

TEST(StringNames, NamesThatMatchNothing) {
  const wchar_t *names[] = {
      L"Main_cancel",     // keys compare with case
      L"main_CANCEL",     // section names too
      L"Main_",           // a section and the separator only
      L"Main",            // no separator
      L"MainCANCEL",      //
      L"_CANCEL",         // no section
      L"",                //
      L"Main_CANCEL ",    // the whole rest must be the key
      L"Main_CANCEL_",    //
      L"Main__CANCEL",    //
      L"Nowhere_CANCEL",  // unknown section
      L"Error_CANCEL",    // a key of another section
      L"Units_Unit_",     // a prefix of keys, not a key
  };
  for (const wchar_t *name : names) {
    // An arbitrary value that must survive the failed lookup, so callers can preset a default.
    TStringID id = 12345;
    EXPECT_FALSE(StringIdFromName(name, &id)) << std::string(name, name + std::wcslen(name));
    EXPECT_EQ(id, 12345u) << "the output is left alone on a miss";
  }
  TStringID id = 12345;
  EXPECT_FALSE(StringIdFromName(nullptr, &id));
  EXPECT_EQ(id, 12345u);
}

TEST(StringNames, NamesAndIdsRoundTrip) {
  for (const auto &[id, name] : AllNamedStrings()) {
    // Stops at the first mismatch, since a shifted table would otherwise report thousands of
    // lines.
    ASSERT_EQ(IdOf(name.c_str()), id);
    wchar_t buffer[96];
    ASSERT_TRUE(StringNameFromId(id, buffer, 96)) << id;
    ASSERT_EQ(std::wstring(buffer), name);
    const TStringSection *section = StringSectionFromId(id);
    ASSERT_NE(section, nullptr);
    // Shifting right by nine divides by the 512 positions of a block.
    ASSERT_EQ(section->block, id >> 9);
    ASSERT_EQ(std::wstring(section->name) + L"_" + StringKeyFromId(id), name);
  }
}

TEST(StringNames, IdsWithoutAKey) {
  wchar_t buffer[64] = L"unchanged";
  // The ids miss for different reasons: a null entry between keys, a position past the section's
  // count, and a block beyond the last section.
  const TStringID ids[] = {
      5 * 512 + 11,   // a position without a key inside a section (Memory)
      26 * 512 + 69,  // the gap in the error messages
      131,            // one past the last key of Main
      2 * 512 + 278,  // far past the keys of Program
      40 * 512,       // beyond the table
      0xFFFFFFFF,     //
      0x01000002,     // Main_CANCEL with a language in bits 24 to 31
  };
  for (TStringID id : ids) {
    EXPECT_EQ(StringKeyFromId(id), nullptr) << id;
    EXPECT_FALSE(StringNameFromId(id, buffer, 64)) << id;
    EXPECT_EQ(buffer[0], 0) << "the output is emptied on a miss";
  }
  EXPECT_EQ(StringSectionFromId(40 * 512), nullptr);
  // The language bits are not masked off: 0x01000002 >> 9 is 32768, far beyond the 40 sections. A
  // caller has to remove them first.
  EXPECT_EQ(StringSectionFromId(0x01000002), nullptr);
  // The section is found from the block alone, so a position without a key still has one.
  ASSERT_NE(StringSectionFromId(5 * 512 + 11), nullptr);
  EXPECT_STREQ(StringSectionFromId(5 * 512 + 11)->name, L"Memory");
}

TEST(StringNames, NameFromIdRespectsTheCapacity) {
  const std::wstring name = L"Main_CANCEL";
  // Eleven characters and the terminator: 12 is the smallest capacity that works.
  std::vector<wchar_t> buffer(name.size() + 1, L'x');
  EXPECT_TRUE(StringNameFromId(2, buffer.data(), long(buffer.size())));
  EXPECT_EQ(std::wstring(buffer.data()), name);

  std::fill(buffer.begin(), buffer.end(), L'x');
  // With 11 the terminator no longer fits. The name is not cut short: the call fails and leaves an
  // empty string.
  EXPECT_FALSE(StringNameFromId(2, buffer.data(), long(buffer.size()) - 1));
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], L'x') << "nothing beyond the terminator is written";
  // With no capacity there is no room even for the terminator, and with no buffer there is nowhere
  // to put it; both simply fail.
  EXPECT_FALSE(StringNameFromId(2, buffer.data(), 0));
  EXPECT_FALSE(StringNameFromId(2, nullptr, 20));
}

// ---- The text sources -------------------------------------------------------------------------

struct TEntry {
  // Counted from 1, for the failure messages.
  int line;
  std::wstring key;
  std::wstring text;
};

std::wstring Wide(const std::string &utf8) {
  // UTF-8 needs at least as many bytes as the result has units, so the byte count is room enough.
  // The extra element keeps the buffer non-empty for an empty line.
  std::vector<wchar_t> wide(utf8.size() + 1);
  const long length = Utf8ToUnicode(utf8.c_str(), wide.data(), long(utf8.size()));
  return std::wstring(wide.data(), size_t(length));
}

// The entries of a text source: "<key> = <text>" lines, blank lines and "#" comments skipped; the
// key without surrounding blanks, the text after one blank with \n, \t and \\ replaced.
std::vector<TEntry> ReadEntries(const std::string &path) {
  std::vector<TEntry> entries;
  FILE *file = fopen(path.c_str(), "rb");
  EXPECT_NE(file, nullptr) << path;
  // The expectation above does not stop the test, so the function returns before it would read
  // from a null file.
  if (!file) return entries;
  std::string bytes;
  char chunk[4096];
  for (size_t n; (n = fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, n);
  fclose(file);

  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    // The last line may lack its newline. It then ends with the data, and start moves past the
    // end, which ends the loop.
    if (end == std::string::npos) end = bytes.size();
    std::wstring line = Wide(bytes.substr(start, end - start));
    start = end + 1;
    ++number;
    // Files with CR LF line ends read the same as those with LF.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    const size_t first = line.find_first_not_of(L" \t");
    if (first == std::wstring::npos || line[first] == L'#') continue;
    // The first "=" separates; any later one belongs to the text.
    const size_t equals = line.find(L'=');
    EXPECT_NE(equals, std::wstring::npos) << path << ":" << number;
    // Also drops a line whose "=" is its first character, as it has no key. From here on there is
    // a character before the "=", so equals - 1 cannot wrap around and a non-blank is sure to be
    // found.
    if (equals == std::wstring::npos || equals <= first) continue;
    const size_t last = line.find_last_not_of(L" \t", equals - 1);
    TEntry entry{number, line.substr(first, last - first + 1), L""};
    size_t from = equals + 1;
    // Drops one blank at most; further blanks belong to the text.
    if (from < line.size() && line[from] == L' ') ++from;
    for (size_t k = from; k < line.size(); ++k) {
      wchar_t c = line[k];
      // A backslash before any other character, or at the end of the line, stays in the text as it
      // is.
      if (c == L'\\' && k + 1 < line.size() && (line[k + 1] == L'n' || line[k + 1] == L't' || line[k + 1] == L'\\')) {
        c = line[k + 1] == L'n' ? L'\n' : line[k + 1] == L't' ? L'\t' : L'\\';
        // Skips the second character, so that the backslash of a replaced pair cannot start
        // another: two backslashes and an n give one backslash and an n, not a newline.
        ++k;
      }
      entry.text += c;
    }
    entries.push_back(entry);
  }
  return entries;
}

// The texts of a language's source by id; every key must resolve and appear once.
std::map<TStringID, std::wstring> ReadLanguage(const std::string &code) {
  const std::string path = SourcePath("resources/lang/" + code + ".txt");
  std::map<TStringID, std::wstring> texts;
  for (const TEntry &entry : ReadEntries(path)) {
    std::wstring name = entry.key;
    // The sources write "Main.CANCEL" where the lookup takes "Main_CANCEL". A key without a dot is
    // read as a numeric id.
    const size_t dot = name.find(L'.');
    TStringID id = 0;
    if (dot != std::wstring::npos) {
      name[dot] = L'_';
      EXPECT_TRUE(StringIdFromName(name.c_str(), &id)) << path << ":" << entry.line << " unknown key";
    } else {
      wchar_t *end = nullptr;
      // Base 0 accepts decimal and 0x numbers, and reads a leading 0 as octal.
      id = TStringID(std::wcstoul(entry.key.c_str(), &end, 0));
      // The number must take up the whole key: "12x" stops at the x and is reported.
      EXPECT_TRUE(end && *end == 0) << path << ":" << entry.line << " bad numeric key";
    }
    // Compared by id, so a string given once by name and once by number is a duplicate too. The
    // first text is kept.
    EXPECT_TRUE(texts.emplace(id, entry.text).second) << path << ":" << entry.line << " duplicate";
  }
  return texts;
}

TEST(StringNames, EveryKeyHasAnEnglishText) {
  const std::map<TStringID, std::wstring> english = ReadLanguage("en");
  for (const auto &[id, name] : AllNamedStrings()) {
    // Main_None has id 0.
    if (id == 0) continue;  // the empty string, never read from a file
    const auto found = english.find(id);
    ASSERT_NE(found, english.end()) << "no English text for id " << id;
    EXPECT_FALSE(found->second.empty()) << "empty English text for id " << id;
  }
  EXPECT_EQ(english.count(0), 0u) << "id 0 is always the empty string";
}

TEST(StringNames, EnglishMessagesOfTheErrorCodes) {
  const std::map<TStringID, std::wstring> english = ReadLanguage("en");
  // Codes 0 to 68 have messages without a gap; 69 has no key.
  for (TStringID code = 0; code <= 68; ++code) {
    EXPECT_EQ(english.count(kErrorMessages + code), 1u) << "code " << code;
  }
  // Parts of the firmware show what follows the first ":" of the root finder's messages.
  for (TStringID code = 39; code <= 44; ++code) {
    // The text after the colon is shown on its own, so a translation or rewording that loses the
    // colon would leave nothing to show.
    EXPECT_NE(english.at(kErrorMessages + code).find(L':'), std::wstring::npos) << "code " << code;
  }
}

// The app names that the program answers by itself, in the nine languages, stand in the sources.
TEST(StringNames, AppNamesInEveryLanguage) {
  // The order is that of the language numbers: "en" is 1 and "ru" is 9, hence the index language -
  // 1 below.
  const char *codes[] = {"en", "zh", "fr", "de", "es", "nl", "pt", "ja", "ru"};
  const wchar_t *appNames[] = {
      L"Program_Function", L"AppInfer_AppName", L"AppQuadE_AppName", L"AppSpread_Spreadsheet", L"AppFinan_AppName",
      L"AppSolve_AppName", L"AppData_AppName",  L"AppFunc_AppName",  L"AppLinE_AppName",       L"AppLinE_AppNameExp",
      L"AppGeom_Geometry", L"AppSeq_AppName",   L"AppLinS_AppName",  L"AppTriS_AppName",       L"AppStat2_AppName",
      L"AppAdvG_AppName",  L"AppTrigE_AppName", L"AppStat1_AppName", L"AppPolar_AppName",      L"AppParam_AppName",
      L"App3D_AppName"};
  for (long language = 1; language <= 9; ++language) {
    const std::map<TStringID, std::wstring> texts = ReadLanguage(codes[language - 1]);
    for (const wchar_t *name : appNames) {
      const TStringID id = IdOf(name);
      const auto found = texts.find(id);
      ASSERT_NE(found, texts.end()) << codes[language - 1] << " lacks id " << id;
      // Asks for the given language directly, so the test need not change the current one.
      const wchar_t *builtin = CResourceFile::StringFromID(id, language);
      ASSERT_NE(builtin, nullptr);
      EXPECT_EQ(found->second, std::wstring(builtin)) << codes[language - 1] << " id " << id;
    }
  }
}

// The generated English file answers every key with the text of its source.
TEST(StringNames, GeneratedEnglishFileHoldsEveryText) {
  const QStringList saved = QDir::searchPaths(QStringLiteral("resource"));
  // Sends the "resource" prefix to the folder with the generated files, so the lookups below read
  // the build's result.
  QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  const std::map<TStringID, std::wstring> english = ReadLanguage("en");
  for (const auto &[id, text] : english) {
    const wchar_t *found = CResourceFile::StringFromID(id, 1);
    ASSERT_NE(found, nullptr) << "id " << id;
    EXPECT_EQ(std::wstring(found), text) << "id " << id;
  }
  const TLanguageId language = GetCurrentLanguage();
  // The lookup by name takes no language and uses the current one, so it is set to English first.
  SetCurrentLanguage(1);
  EXPECT_EQ(std::wstring(StringFromID(L"Main_CANCEL")), english.at(2));
  // An unknown name gives an empty string and not null, so the result can be used without a check.
  EXPECT_EQ(std::wstring(StringFromID(L"Main_Nothing")), L"");
  // Both the language and the search paths are shared by the whole process and are put back for
  // the tests that follow.
  SetCurrentLanguage(language);
  QDir::setSearchPaths(QStringLiteral("resource"), saved);
}

}  // namespace
