// The layout of a history group: results beside their entry while they fit, right- and
// bottom-aligned, else one under the other; a result wider than the window starts at the left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eqw/tree.h"
#include "home/home_list.h"

namespace {

// A view over a fixed history of texts, newest first: one entry and its results.
class CFixedHistory : public HomeScreen::CHomeList {
 public:
  // The window is 320 wide, the number the expected positions below are worked out from.
  CFixedHistory(std::vector<std::wstring> texts, std::vector<TStackProperty> tags)
      : CHomeList(nullptr, 0, 0, 320, 200), texts(std::move(texts)), tags(std::move(tags)) {}
  long DoGetStackSize() override { return long(texts.size()); }
  // A position past either end gives null instead of reading outside tags.
  TStackProperty *DoGetItemProperty(long n) override { return n >= 0 && n < DoGetStackSize() ? &tags[n] : nullptr; }
  CEqw5Tree *DoGetEqw(long n) override {
    return new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, texts[n].c_str());
  }
  std::vector<std::wstring> texts;
  std::vector<TStackProperty> tags;
};

// The two tags differ only in bit 0, set for a result; the equal higher bits put them in one
// group. 16 and 17 below form another pair in the same way.
constexpr TStackProperty Entry{8, 0}, Result{9, 0};

TEST(HistoryLayout, ANarrowResultSitsBesideItsEntry) {
  CFixedHistory list({L"5", L"2+3"}, {Result, Entry});
  list.CalculateGroup(0);
  const HomeScreen::TItemLayout &result = list.items[0], &entry = list.items[1];
  ASSERT_GT(result.width, 0);
  // The limit for sitting side by side: 320 * 230 / 256 is 287 in whole numbers, less the entry's
  // width.
  ASSERT_LE(result.width, 320 * 230 / 256 - entry.width);
  EXPECT_EQ(entry.x, 0);
  EXPECT_EQ(entry.y, 0);
  EXPECT_EQ(result.x, 320 - result.width - HomeScreen::RightMargin);
  EXPECT_EQ(result.y + result.height, std::max(entry.height, result.height)) << "bottom-aligned";
  EXPECT_EQ(result.groupCount, 2);
  EXPECT_EQ(entry.groupHeight, std::max(entry.height, result.height));
  EXPECT_TRUE(entry.flags & HomeScreen::ItemLastOfGroup);
  EXPECT_TRUE(result.flags & HomeScreen::ItemFirstOfGroup);
}

TEST(HistoryLayout, AWideResultGoesUnderItsEntryAndATooWideOneToTheLeftEdge) {
  const std::wstring wide(30, L'7');
  const std::wstring tooWide(90, L'8');
  // Newest first, so the list reads upwards: index 2 is the entry, index 1 its first result and
  // index 0 its last.
  CFixedHistory list({tooWide, wide, wide}, {Result, Result, Entry});
  list.CalculateGroup(0);
  const HomeScreen::TItemLayout &last = list.items[0], &first = list.items[1], &entry = list.items[2];
  // These two checks guard the test's premise: the digits must really be too wide for the place
  // beside the entry, and for the window, or the positions below would prove nothing.
  ASSERT_GT(first.width, 320 * 230 / 256 - entry.width);
  ASSERT_GT(last.width, 320);
  EXPECT_EQ(first.x, 320 - first.width - HomeScreen::RightMargin);
  EXPECT_EQ(first.y, entry.height);
  // Right alignment would give a negative x here and hide the start of the result.
  EXPECT_EQ(last.x, 0);
  EXPECT_EQ(last.y, entry.height + first.height);
  EXPECT_EQ(entry.groupHeight, entry.height + first.height + last.height);
}

TEST(HistoryLayout, GroupsEndWhereTheEntryNumberChanges) {
  CFixedHistory list({L"1", L"1", L"5", L"2+3"}, {{17, 0}, {16, 0}, Result, Entry});
  list.CalculateGroup(0);
  EXPECT_EQ(list.items[0].groupCount, 2);
  // Index 2 is the newest item of the older group, 5 with its entry 2+3.
  list.CalculateGroup(2);
  EXPECT_EQ(list.items[2].groupCount, 2);
  // Item 1 was laid out by the first call and keeps its flag through the second.
  EXPECT_TRUE(list.items[1].flags & HomeScreen::ItemLastOfGroup);
}

}  // namespace
