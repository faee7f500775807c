// The cache of laid-out viewer trees.
#include "eqw/edit/cache.h"

#include <string>

#include "tests/eqw/eqw_test_util.h"

using namespace eqwtest;

namespace {

// Exercises one tree cache through its two ways in: a text with optional print settings, which is
// looked up and laid out on a miss, and a ready tree that is added under a key of its own. Entries
// are found again by text, by tree or by id, and ids follow the order of insertion. The cache
// holds 64 entries and the 65th takes the oldest slot, so an entry pointer may later stand for
// another text.
class TreeCache : public ::testing::Test {
 protected:
  void SetUp() override { cache.reset(); }
  TEqwCache cache;
};

std::wstring Numbered(int i) { return L"x+" + std::to_wstring(i); }

TEST_F(TreeCache, TheSameTextGivesTheSameEntryAndOneTree) {
  TEqwCacheEntry* first = cache.GetCache(L"a+b", nullptr);
  ASSERT_NE(first, nullptr);
  CEqw5Tree* tree = first->tree;
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(TreeText(*tree), L"a+b");
  EXPECT_GT(tree->GetWidth(), 2);  // laid out
  EXPECT_EQ(cache.GetCache(L"a+b", nullptr), first);
  EXPECT_EQ(first->tree, tree);
  // The counter moves with insertions, so neither the second lookup nor the null text changes it.
  EXPECT_EQ(cache.counter, 1u);
  EXPECT_EQ(first->key, TEqwCache::Checksum(L"a+b"));
  EXPECT_EQ(cache.GetCache(static_cast<const wchar_t*>(nullptr), nullptr), nullptr);
  EXPECT_EQ(cache.counter, 1u);
}

TEST_F(TreeCache, TheSixtyFifthInsertionPushesOutTheFirst) {
  TEqwCacheEntry* first = cache.GetCache(L"first", nullptr);
  unsigned firstId = first->id;
  CEqw5Tree* firstTree = first->tree;
  EXPECT_EQ(cache.GetCache(firstTree), first);
  // These 63 fill the remaining places, and "x+0" gets the id after the first.
  for (int i = 0; i < 63; ++i) cache.GetCache(Numbered(i).c_str(), nullptr);
  EXPECT_EQ(cache.FindCache(firstId), first);  // 64 entries: still there
  TEqwCacheEntry* second = cache.FindCache(firstId + 1);
  cache.GetCache(L"one more", nullptr);
  EXPECT_EQ(cache.FindCache(firstId), nullptr);
  // As the 66th insertion this takes the slot of "x+0", so the old pointer second now shows the
  // new entry.
  TEqwCacheEntry* again = cache.GetCache(L"first", nullptr);
  EXPECT_NE(again->id, firstId);
  EXPECT_EQ(TreeText(*again->tree), L"first");
  EXPECT_EQ(cache.FindCache(firstId + 1), nullptr);  // the second was pushed out by that
  EXPECT_EQ(second, again);                          // its slot was reused
}

TEST_F(TreeCache, EntryPointersKeepTheirTreeAcrossInsertions) {
  TEqwCacheEntry* a = cache.GetCache(L"alpha", nullptr);
  CEqw5Tree* alphaTree = a->tree;
  for (int i = 0; i < 40; ++i) cache.GetCache(Numbered(i).c_str(), nullptr);
  EXPECT_EQ(a->tree, alphaTree);
  EXPECT_EQ(TreeText(*a->tree), L"alpha");
}

TEST_F(TreeCache, ResetEmptiesButKeepsCounting) {
  cache.GetCache(L"a", nullptr);
  CEqw5Tree* added = new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, L"b");
  TEqwCacheEntry* entry = cache.AddCache(added);
  EXPECT_EQ(entry->key, TEqwCache::kAddedKey);
  EXPECT_EQ(entry->id, 1u);
  EXPECT_EQ(cache.FindCache(1), entry);
  // Only the entries go; the counter stays at 2 and the next entry gets id 2, so an id from before
  // the reset does not find a later tree.
  cache.reset();
  EXPECT_EQ(cache.FindCache(1), nullptr);
  EXPECT_EQ(cache.GetCache(added), nullptr);
  EXPECT_EQ(cache.counter, 2u);
  EXPECT_EQ(cache.GetCache(L"a", nullptr)->id, 2u);
}

TEST_F(TreeCache, TextsWithOneChecksumGetTheirOwnTrees) {
  const wchar_t* first = L"4g-16vfn";
  const wchar_t* second = L"vbvzirr/";
  // Equal checksums are the precondition: the lookup has to compare more than the key, or the
  // second text would get the first tree.
  ASSERT_EQ(TEqwCache::Checksum(first), TEqwCache::Checksum(second));
  TEqwCacheEntry* a = cache.GetCache(first, nullptr);
  TEqwCacheEntry* b = cache.GetCache(second, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(TreeText(*a->tree), first);
  // The trailing "/" builds a fraction whose empty denominator is written as ().
  EXPECT_EQ(TreeText(*b->tree), std::wstring(second) + L"()");
}

TEST_F(TreeCache, PrintSettingsArePartOfTheKey) {
  CCalcPrintData dot(true), comma(true);
  comma.decimalMark = L',';
  // One text gives three entries: without settings, with a point and with a comma. If they shared
  // one, the comma print would show the point.
  TEqwCacheEntry* plain = cache.GetCache(L"1.5", nullptr);
  TEqwCacheEntry* printed = cache.GetCache(L"1.5", &dot);
  TEqwCacheEntry* printedComma = cache.GetCache(L"1.5", &comma);
  EXPECT_NE(plain, printed);
  EXPECT_NE(printed, printedComma);
  EXPECT_EQ(cache.GetCache(L"1.5", &dot), printed);
  EXPECT_EQ(TreeText(*printed->tree), L"1.5");
  EXPECT_EQ(TreeText(*printedComma->tree), L"1,5");
}

TEST_F(TreeCache, TextThatDoesNotParseGivesAnEmptyTree) {
  CCalcPrintData print(true);
  TEqwCacheEntry* entry = cache.GetCache(L"1+*)", &print);
  // Text that fails to parse still gets an entry with a tree, so a caller learns of it from
  // IsEmpty and not from a null.
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->tree, nullptr);
  EXPECT_TRUE(entry->tree->IsEmpty());
}

}  // namespace
