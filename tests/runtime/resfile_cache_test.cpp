// The cache of decoded string blocks keeps the ten most recently used blocks.
#include "runtime/resfile_cache.h"

#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "resfile_fixture.h"
#include "runtime/stringnames.h"

namespace resfile_test {
namespace {

TDecodedBlock OneText(const wchar_t *text) {
  TDecodedBlock block;
  block.buffer = wcsdup2(text, long(wcslen(text)));
  block.texts = static_cast<wchar_t **>(malloc(sizeof(wchar_t *)));
  block.texts[0] = block.buffer;
  block.count = 1;
  return block;
}

TEST(ResourceFileCache, TheLeastRecentlyUsedBlockMakesRoom) {
  CSIDCache cache;
  for (uint32_t key = 1; key <= 10; ++key) {
    TDecodedBlock block = OneText(std::to_wstring(key).c_str());
    cache.Add(key, block);
    EXPECT_EQ(block.buffer, nullptr);  // taken over by the cache
  }
  ASSERT_EQ(cache.Count(), 10);
  const TDecodedBlock *first = cache.Find(1);  // used again: now the most recent
  ASSERT_NE(first, nullptr);
  const wchar_t *held = first->texts[0];
  TDecodedBlock eleventh = OneText(L"11");
  cache.Add(11, eleventh);
  EXPECT_EQ(cache.Count(), 10);
  EXPECT_EQ(cache.KeyAt(0), 11u);
  EXPECT_EQ(cache.KeyAt(1), 1u);
  EXPECT_EQ(cache.Find(2), nullptr);  // the least recently used block went
  EXPECT_STREQ(held, L"1");           // a text of a recent block is still there
  for (uint32_t key : {3u, 10u, 11u}) {
    ASSERT_NE(cache.Find(key), nullptr) << key;
    EXPECT_EQ(cache.KeyAt(0), key);
    EXPECT_STREQ(cache.Find(key)->texts[0], std::to_wstring(key).c_str());
  }
  EXPECT_EQ(cache.KeyAt(10), 0u);
}

TEST(ResourceFileCache, KeysTellSourcesLanguagesAndBlocksApart) {
  EXPECT_EQ(SIDCacheKey(0, 3, 5), 0x03000005u);
  EXPECT_EQ(SIDCacheKey(1, 3, 5), 0x83000005u);
  EXPECT_NE(SIDCacheKey(0, 1, 5), SIDCacheKey(0, 2, 5));
  EXPECT_EQ(SIDCacheKey(1, 9, 0x7FFFFF), 0x897FFFFFu);
}

// Ids of English strings in fourteen different blocks of the generated files.
std::vector<TStringID> EnglishIds() {
  std::vector<TStringID> ids;
  for (const wchar_t *name :
       {L"Main_CANCEL", L"Tethra_EXIT", L"Program_RUN", L"HomeSet_Complex", L"Chars_Title", L"Memory_SaveAs",
        L"Modes_Radian", L"AppInfer_HypTest", L"AppQuadE_WellDone", L"ListMat_SortTitle", L"Toolbox_Calculus",
        L"AppSpread_Cell", L"AppFinan_Interest", L"Error_ERSyntax"}) {
    TStringID id = 0;
    EXPECT_TRUE(StringIdFromName(name, &id)) << name;
    ids.push_back(id);
  }
  return ids;
}

using ResourceFileCacheLookups = GeneratedResources;

TEST_F(ResourceFileCacheLookups, TextsOfRecentLookupsStayValid) {
  std::vector<TStringID> ids = EnglishIds();
  std::vector<const wchar_t *> held;
  std::vector<std::wstring> copies;
  for (TStringID id : ids) {
    const wchar_t *text = CResourceFile::StringFromID(id, 1);
    ASSERT_NE(text, nullptr) << id;
    ASSERT_NE(*text, 0) << id;
    held.push_back(text);
    copies.emplace_back(text);
  }
  // Every block was loaded in turn; the last ten are still cached, so their texts are where
  // they were and a new lookup hands out the same text.
  for (size_t k = ids.size() - 10; k < ids.size(); ++k) {
    EXPECT_EQ(std::wstring(held[k]), copies[k]) << ids[k];
    EXPECT_EQ(CResourceFile::StringFromID(ids[k], 1), held[k]) << ids[k];
  }
  // Two texts held while further blocks load: both stay readable.
  const wchar_t *a = CResourceFile::StringFromID(ids[0], 1);
  const wchar_t *b = CResourceFile::StringFromID(ids[1], 1);
  EXPECT_EQ(CResourceFile::StringFromID(ids[2], 1), std::wstring(copies[2]));
  EXPECT_EQ(std::wstring(a), copies[0]);
  EXPECT_EQ(std::wstring(b), copies[1]);
}

TEST_F(ResourceFileCacheLookups, TwoThreadsLookUpAtOnce) {
  std::vector<TStringID> ids = EnglishIds();
  ids.resize(10);  // no more blocks than the cache holds, so no text is freed while in use
  std::vector<std::wstring> expected;
  for (TStringID id : ids) {
    const wchar_t *text = CResourceFile::StringFromID(id, 1);
    ASSERT_NE(text, nullptr);
    expected.emplace_back(text);
  }
  auto work = [&](int offset, int *mismatches) {
    for (int round = 0; round < 3000; ++round) {
      size_t k = size_t(round + offset) % ids.size();
      const wchar_t *text = CResourceFile::StringFromID(ids[k], 1);
      if (!text || expected[k] != text) ++*mismatches;
      if (round % 500 == 0) CResourceFile::GetResourceFile(long(1 + round % 9), round % 2 == 0);
    }
  };
  int first = 0, second = 0;
  std::thread shell(work, 0, &first);
  work(5, &second);
  shell.join();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace resfile_test
