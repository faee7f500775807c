// The character groups of the main face and the last character of a font.
#include "ui/gfx/font_groups.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/gfx/font.h"

namespace {

TEST(FontGroups, ListsExactlyTheBlocksFaceOneCovers) {
  TFontGroupList* list = FontGetGroups(0);
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->count, 0);
  EXPECT_EQ(list->groups[0], &FontCharRefGroups[0]);  // Basic Latin
  long listed = 0;
  // The table and the returned list are walked in step. A covered group must be the next list
  // entry and an uncovered one must not be, so the loop proves order as well as membership.
  for (TFontCharRefGroup const& group : FontCharRefGroups) {
    bool covered = false;
    for (unsigned c = group.first; c < group.last && !covered; ++c)
      covered = FontGlyphExistsFast(static_cast<wchar_t>(c));
    bool inList = listed < list->count && list->groups[listed] == &group;
    EXPECT_EQ(inList, covered) << std::hex << group.first;
    if (inList) ++listed;
  }
  // Equality here rules out list entries left over after the last table group.
  EXPECT_EQ(listed, list->count);
  // The caller owns the list and releases it with one free.
  std::free(list);
}

TEST(FontGroups, TableFollowsThePlaneInOrder) {
  EXPECT_EQ(FontCharRefGroups[0].first, 0x20u);
  EXPECT_EQ(FontCharRefGroups[kFontCharRefGroupCount - 1].last, 0xFFFFu);
  long shared815 = 0;
  for (long i = 0; i < kFontCharRefGroupCount; ++i) {
    EXPECT_LE(FontCharRefGroups[i].first, FontCharRefGroups[i].last);
    if (i > 0) {
      EXPECT_GT(FontCharRefGroups[i].first, FontCharRefGroups[i - 1].first);
    }
    // Several groups carry the same name id, so nameId cannot serve as a unique key for a group.
    if (FontCharRefGroups[i].nameId == 0x815) ++shared815;
  }
  EXPECT_EQ(shared815, 6);
}

TEST(FontLastChar, IsTheHighestMappedCodePoint) {
  unsigned last = FontGetLastChar(3);
  ASSERT_GE(last, 0xE004u);
  EXPECT_TRUE(FontGlyphExistsFast(static_cast<wchar_t>(last)));
  // The counter is unsigned because a 16-bit wchar_t would wrap from 0xFFFF to 0 and the loop
  // would never end.
  for (unsigned c = last + 1; c <= 0xFFFF; ++c)
    EXPECT_FALSE(FontGlyphExistsFast(static_cast<wchar_t>(c))) << std::hex << c;
}

}  // namespace
