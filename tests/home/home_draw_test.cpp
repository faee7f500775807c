// Drawing the history: plain-text items measured in the history font, stack level numbers at the
// left of an RPN-like list, and the pan arrows beside an item wider than the list.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "eqw/tree.h"
#include "home/home_images.h"
#include "home/home_list.h"
#include "objects/eval/calc_state.h"

namespace {

constexpr long W = 320, H = 200;

// A view over a fixed history of texts, newest first, each its own group of one result.
class CFixedStack : public HomeScreen::CHomeList {
 public:
  CFixedStack(std::vector<std::wstring> texts, bool levels)
      : CHomeList(nullptr, 0, 0, W, H), texts(std::move(texts)), levels(levels) {
    for (size_t i = 0; i < this->texts.size(); ++i) tags.push_back({uint32_t(8 * (this->texts.size() - i) + 1), 0});
  }
  bool HasLevelNumbers() override { return levels; }
  long DoGetStackSize() override { return long(texts.size()); }
  TStackProperty *DoGetItemProperty(long n) override { return n >= 0 && n < DoGetStackSize() ? &tags[n] : nullptr; }
  wchar_t *DoGetItem(long n, long) override {
    return n >= 0 && n < DoGetStackSize() ? wcsdup(texts[n].c_str()) : nullptr;
  }
  CEqw5Tree *DoGetEqw(long n) override {
    return new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, texts[n].c_str());
  }

  // Pixels different from the background in a rectangle of the window.
  long Ink(long x, long y, long w, long h) {
    const unsigned background = GetPixel(W - 1, HomeScreen::TitleHeight);
    long ink = 0;
    for (long j = y; j < y + h; ++j)
      for (long i = x; i < x + w; ++i) ink += GetPixel(i, j) != background;
    return ink;
  }
  // The window's top of item n, whose group stands on the blank rows at the bottom of the list.
  long Top(long n) {
    return HomeScreen::TitleHeight + (height - HomeScreen::TitleHeight) - HomeScreen::BottomGap - items[n].groupHeight +
           items[n].y;
  }

  std::vector<std::wstring> texts;
  std::vector<TStackProperty> tags;
  bool levels;
};

// The history shown as plain text while the test runs.
class PlainTextDisplay {
 public:
  PlainTextDisplay() : saved(CalcState) {
    CalcState = &state;
    state.calcData.VariousFlagsBitField &= ~uint32_t(4);
  }
  ~PlainTextDisplay() { CalcState = saved; }

 private:
  CCalcState *saved;
  CCalcState state;
};

TEST(HistoryDraw, PlainTextItemsAreMeasuredInTheHistoryFontAndDrawn) {
  PlainTextDisplay plain;
  CFixedStack list({L"2+3"}, false);
  list.CalculateGroup(0);
  const HomeScreen::TItemLayout &item = list.items[0];
  ASSERT_NE(item.text, nullptr);
  EXPECT_STREQ(item.text, L"2+3");
  long width = 0, height = 0;
  list.TextSize(L"2+3", &width, &height, HomeScreen::HistoryFont(), LONG_MAX, LONG_MAX, 0, 0, 0);
  EXPECT_EQ(item.width, width);
  EXPECT_EQ(item.height, height);
  EXPECT_EQ(item.x, W - width - HomeScreen::RightMargin);
  list.Draw();
  EXPECT_GT(list.Ink(item.x, list.Top(0), item.width, item.height), 0);
  list.ForceItemRecalculate(0);
  EXPECT_EQ(list.items[0].text, nullptr) << "a forgotten layout frees its text";
}

TEST(HistoryDraw, LevelNumbersStandAtTheLeftOfEachItem) {
  CFixedStack list({L"1", L"2", L"3"}, true);
  list.Draw();
  for (long n = 0; n < 3; ++n) {
    EXPECT_EQ(list.items[n].groupCount, 1) << "every item its own group";
    EXPECT_GT(list.Ink(0, list.Top(n), HomeScreen::LevelNumberWidth, list.items[n].height), 0) << n;
  }
  CFixedStack bare({L"1", L"2", L"3"}, false);
  bare.Draw();
  EXPECT_EQ(bare.Ink(0, bare.Top(0), HomeScreen::LevelNumberWidth, bare.items[0].height), 0);
}

// Whether every opaque pixel of the image is on the window at x, y.
bool Drawn(CFixedStack &list, const TBitmap &image, long x, long y) {
  for (long j = 0; j < image.height; ++j)
    for (long i = 0; i < image.width; ++i) {
      const unsigned pixel = image.LowLevelGetPixel(i, j);
      if ((pixel & 0xFF000000u) == 0 && list.GetPixel(x + i, y + j) != pixel) return false;
    }
  return true;
}

TEST(HistoryDraw, PanArrowsShowWhereMoreOfAWideItemLies) {
  CFixedStack list({std::wstring(90, L'8'), L"1"}, false);
  list.Draw();
  const HomeScreen::TItemLayout &wide = list.items[0], &narrow = list.items[1];
  ASSERT_GT(wide.width, W);
  const long top = list.Top(0) + (wide.height - LeftArrowLight.height) / 2;
  const long rightX = W - RightArrowLight.width;
  EXPECT_TRUE(Drawn(list, RightArrowLight, rightX, top));
  EXPECT_FALSE(Drawn(list, LeftArrowLight, 0, top));

  list.tags[0].pan = uint32_t((wide.width - W) / 2);
  list.Draw();
  EXPECT_TRUE(Drawn(list, LeftArrowLight, 0, top));
  EXPECT_TRUE(Drawn(list, RightArrowLight, rightX, top));

  list.tags[0].pan = uint32_t(wide.width - W);  // panned to the right end
  list.Draw();
  EXPECT_TRUE(Drawn(list, LeftArrowLight, 0, top));
  EXPECT_FALSE(Drawn(list, RightArrowLight, rightX, top));

  const long narrowTop = list.Top(1) + (narrow.height - LeftArrowLight.height) / 2;
  EXPECT_FALSE(Drawn(list, RightArrowLight, rightX, narrowTop)) << "an item that fits has no arrows";
}

}  // namespace
