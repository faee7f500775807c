// String lookup by id and by name through the generated resource files.
#include <QTemporaryDir>

#include "resfile_fixture.h"
#include "runtime/resfile_builtin.h"
#include "runtime/stringnames.h"

namespace resfile_test {
namespace {

using ResourceFileLookup = GeneratedResources;

// An unknown name fails the test but does not stop it: the id stays 0, which looks up the empty
// text.
TStringID IdOf(const wchar_t *name) {
  TStringID id = 0;
  EXPECT_TRUE(StringIdFromName(name, &id)) << name;
  return id;
}

TEST_F(ResourceFileLookup, AppNamesAreBuiltIn) {
  struct Case {
    TStringID id;
    long language;
    const wchar_t *text;
  } cases[] = {
      {1026, 3, L"Fonction"},
      {15876, 9, L"Graph 3D"},
      {1026, 4, L"Funktionen"},
      {8241, 4, L"Funktion"},
      {4111, 1, L"Zeduvirar Ovidodiv"},
      {9748, 2, L"数列"},
      {10752, 9, L"Программа для решения задач с треугольником"},
      {14857, 6, L"Polair"},
      {8708, 8, L"エクスプローラー"},
      {3651, 7, L"Inferência"},
  };
  for (const Case &c : cases) EXPECT_STREQ(CResourceFile::StringFromID(c.id, c.language), c.text) << c.id;
  // Language 0 stands for the current language, so this lookup is answered in language 5.
  SetCurrentLanguage(5);
  EXPECT_STREQ(CResourceFile::StringFromID(6674, 0), L"Solucionador");

  // Without any file the names are still there.
  QTemporaryDir empty;
  // The directory holds no resource files. The path is not put back here because the fixture's
  // TearDown restores it.
  QDir::setSearchPaths(QStringLiteral("resource"), {empty.path()});
  EXPECT_STREQ(CResourceFile::StringFromID(1026, 3), L"Fonction");
  EXPECT_STREQ(CResourceFile::StringFromID(15876, 9), L"Graph 3D");
}

// The names exist twice, in the built-in table and in each language's file; this fails as soon as
// one copy is changed without the other.
TEST_F(ResourceFileLookup, EveryLanguageFileCarriesTheAppNames) {
  const TStringID ids[] = {1026, 3651,  4111,  5652,  6163,  6674,  7788,  8241,  8704,  8708, 9305,
                           9748, 10240, 10752, 11264, 11846, 12304, 14361, 14857, 15370, 15876};
  for (long language = 1; language <= 9; ++language) {
    CResourceFile *file = CResourceFile::GetResourceFile(language, false);
    ASSERT_NE(file, nullptr) << language;
    // The first entry of the chain is the file's own language.
    EXPECT_EQ(HeaderWord(file->Header(), kHdrChain), uint32_t(language));
    for (TStringID id : ids) {
      // The upper bits of an id are the block and the low nine bits the index in it: 15876 is 31 *
      // 512 + 4, so text 4 of block 31.
      std::vector<std::wstring> texts = BlockTexts(*file, id >> 9);
      // Stops the test before the next line would index past the end of a block that is too short.
      ASSERT_GT(texts.size(), size_t(id & 511)) << language << " " << id;
      EXPECT_EQ(texts[id & 511], BuiltinString(id, language)) << language << " " << id;
    }
  }
  // Outside the table the result is null: first for an id that is no app name, then for a language
  // above 9.
  EXPECT_EQ(BuiltinString(1027, 3), nullptr);
  EXPECT_EQ(BuiltinString(1026, 10), nullptr);
}

TEST_F(ResourceFileLookup, IdZeroIsTheEmptyText) {
  // 0 is the current language and 42 has no file; id 0 must give an empty text, not null, even
  // then.
  for (long language : {0L, 1L, 3L, 9L, 42L}) {
    const wchar_t *text = CResourceFile::StringFromID(0, language);
    ASSERT_NE(text, nullptr) << language;
    EXPECT_STREQ(text, L"");
  }
}

TEST_F(ResourceFileLookup, TextsComeFromTheLanguagesFileThenFromEnglish) {
  EXPECT_STREQ(CResourceFile::StringFromID(IdOf(L"Main_CANCEL"), 3), L"Annuler");
  SetCurrentLanguage(3);
  EXPECT_STREQ(CResourceFile::StringFromID(IdOf(L"Main_CANCEL"), 0), L"Annuler");

  // A text that only the English file has is found for French once the French file has none.
  TStringID exit = IdOf(L"Tethra_CheckForUpdate");
  const wchar_t *english = CResourceFile::StringFromID(exit, 1);
  ASSERT_NE(english, nullptr);
  // The text belongs to a cached block that later lookups may push out, so it is copied before the
  // French lookup.
  std::wstring copy = english;
  const wchar_t *french = CResourceFile::StringFromID(exit, 3);
  ASSERT_NE(french, nullptr);
  EXPECT_EQ(std::wstring(french), copy);

  // An id that no file has, in a block and in an index that exist nowhere.
  EXPECT_EQ(CResourceFile::StringFromID(45u << 9, 3), nullptr);
  // 510 falls into block 0, which exists, but at index 510, past its last text.
  EXPECT_EQ(CResourceFile::StringFromID(510, 1), nullptr);
}

TEST_F(ResourceFileLookup, NamesResolveThroughTheNamedTable) {
  SetCurrentLanguage(3);
  EXPECT_STREQ(StringFromID(L"Main_CANCEL"), L"Annuler");
  EXPECT_STREQ(StringFromID(L"Program_Function"), L"Fonction");
  // In turn: an unknown key in a known table, an empty key, an unknown table, no underscore, and
  // nothing at all. Unlike the lookup by id, which gives null, the lookup by name answers these
  // with an empty text that callers can use directly.
  for (const wchar_t *unknown : {L"Main_NoSuchKey", L"Main_", L"Nowhere_CANCEL", L"Main", L""}) {
    const wchar_t *text = StringFromID(unknown);
    ASSERT_NE(text, nullptr) << unknown;
    EXPECT_STREQ(text, L"") << unknown;
  }
}

}  // namespace
}  // namespace resfile_test
