// The scroll bar, labels and image windows.
#include <gtest/gtest.h>

#include "tests/ui/windows_test_util.h"
#include "ui/gfx/theme.h"
#include "ui/windows/menu.h"
#include "ui/windows/scroll_bar.h"

namespace {

constexpr unsigned kBG = 0x00FFFFFF;
// A colour that the scroll bar does not use, so pixels it left alone can be told from its
// background.
constexpr unsigned kPaper = 0x00123456;

class ScrollBar : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    desktop->SetPixels(0, 0, 320, 240, kPaper);
  }
  unsigned Thumb() const { return ThemeColour(kThemeDisabledText); }
  // The rows of column x + 2 (the thumb's middle) that carry the thumb colour.
  std::pair<long, long> ThumbRows(long x, long y, long h) {
    // Both stay -1 when no thumb is found, which no real row can be.
    long first = -1, last = -1;
    for (long r = y; r < y + h; ++r)
      if (Pixel(x + 2, r) == Thumb()) {
        if (first < 0) first = r;
        last = r;
      }
    return {first, last};
  }
};

TEST_F(ScrollBar, ThumbSizeAndPlaceFollowTheFigures) {
  EXPECT_EQ(CVScrollBar::ThumbLength(200, 1000, 100), 20);
  // In proportion the thumb would be 200 * 3 / 100000, less than one pixel, so the minimum of 15
  // applies. The line above gives 200 * 100 / 1000 = 20.
  EXPECT_EQ(CVScrollBar::ThumbLength(200, 100000, 3), 15);
  ASSERT_TRUE(CVScrollBar::draw(desktop, 10, 20, 200, 1000, 0, 100, kBG));
  auto top = ThumbRows(10, 20, 200);
  EXPECT_EQ(top.first, 20);
  EXPECT_EQ(top.second, 40);  // rounded ends: rows top to top + thumb
  EXPECT_EQ(Pixel(10, 100), kBG);
  EXPECT_EQ(Pixel(14, 30), kBG);

  ASSERT_TRUE(CVScrollBar::draw(desktop, 50, 20, 200, 1000, 900, 100, kBG));
  auto bottom = ThumbRows(50, 20, 200);
  EXPECT_EQ(bottom.second, 219);  // reaches the bottom row
  // The thumb starts at 20 + 200 * 900 / 1000 = 200. Its extra end row would be 220, past the
  // bar's last row 219, so it is cut there.
  EXPECT_EQ(bottom.first, 200);
  // The lower corners are rounded off.
  EXPECT_EQ(Pixel(51, 219), kBG);
  EXPECT_EQ(Pixel(53, 219), kBG);
  EXPECT_EQ(Pixel(51, 218), Thumb());
}

TEST_F(ScrollBar, TinyThumbIsDrawnFifteenHigh) {
  ASSERT_TRUE(CVScrollBar::draw(desktop, 10, 0, 100, 100000, 0, 3, kBG));
  auto rows = ThumbRows(10, 0, 100);
  // The difference is 15 and not 14 because the thumb covers both its first and its last row, 16
  // rows in all.
  EXPECT_EQ(rows.second - rows.first, 15);
}

TEST_F(ScrollBar, NothingToScrollDrawsNothing) {
  // Here the visible part equals the total. The next line has a total of 0, to which no thumb
  // length can be in proportion. Both return false and leave the paper as it was.
  EXPECT_FALSE(CVScrollBar::draw(desktop, 10, 0, 100, 50, 0, 50, kBG));
  EXPECT_FALSE(CVScrollBar::draw(desktop, 10, 0, 100, 0, 0, 0, kBG));
  EXPECT_EQ(Pixel(12, 10), kPaper);
}

TEST_F(ScrollBar, PositionOutsideTheTotalClearsTheBar) {
  // Position 1000 of 1000 is already outside, as positions count from 0. The call still returns
  // true, because it has painted the bar's background, only without a thumb.
  ASSERT_TRUE(CVScrollBar::draw(desktop, 10, 0, 100, 1000, 1000, 100, kBG));
  for (long r = 0; r < 100; r += 33) EXPECT_EQ(Pixel(12, r), kBG);
  ASSERT_TRUE(CVScrollBar::draw(desktop, 30, 0, 100, 1000, -1, 100, kBG));
  EXPECT_EQ(Pixel(32, 50), kBG);
}

TEST_F(ScrollBar, WindowDrawsItsOwnFigures) {
  CVScrollBar bar(desktop, 100, 0, 5, 100);
  bar.scrollTotal = 1000;
  bar.scrollVisible = 100;
  bar.scrollPos = 0;
  bar.Draw();
  // The proportional length of 10 is raised to 15, so row 5 lies in the thumb and row 90 well
  // below it.
  EXPECT_EQ(Pixel(102, 5), Thumb());
  EXPECT_EQ(Pixel(102, 90), GetColorBG());
}

using Label = WindowsFixture;

TEST_F(Label, LongTextKeepsThirtyNineCharacters) {
  CLabelString label(desktop, 0, 0, 100, 20);
  std::wstring text(45, L'x');
  // False reports that the text was shortened; the first 39 characters are stored all the same.
  // Null is accepted as empty text.
  EXPECT_FALSE(label.SetText(text.c_str()));
  EXPECT_EQ(std::wstring(label.labelText), std::wstring(39, L'x'));
  EXPECT_TRUE(label.SetText(L"short"));
  EXPECT_EQ(std::wstring(label.labelText), L"short");
  EXPECT_TRUE(label.SetText(static_cast<const wchar_t*>(nullptr)));
  EXPECT_EQ(label.labelText[0], 0);
}

TEST_F(Label, InvertedLabelFillsWithTheForeground) {
  desktop->SetPixels(0, 0, 320, 240, 0x00ABCDEF);
  CLabel::draw(desktop, 10, 10, 40, 20, L"", CLabel::kInverted, 0);
  EXPECT_EQ(Pixel(12, 12), GetColorFG());
  CLabel::draw(desktop, 60, 10, 40, 20, L"", 0, 0);
  EXPECT_EQ(Pixel(62, 12), GetColorBG());
  // Without a background the label leaves whatever was underneath, so it does not erase a text
  // drawn there earlier.
  CLabel::draw(desktop, 110, 10, 40, 20, L"", CLabel::kNoBackground, 0);
  EXPECT_EQ(Pixel(112, 12), 0x00ABCDEFu);
}

TEST_F(Label, InvertedTextIsWrittenInTheBackgroundColour) {
  CLabel::draw(desktop, 0, 0, 100, 20, L"WWW", CLabel::kInverted, 2);
  // The glyphs are light on the dark fill.
  bool written = false;
  // The fill is dark, so one pixel with a bright blue channel is enough to show that glyphs were
  // written.
  for (long y = 0; y < 20; ++y)
    for (long x = 0; x < 40; ++x) written |= (Pixel(x, y) & 0xFF) > 0x80;
  EXPECT_TRUE(written);
}

TEST_F(Label, ImageWindowTakesTheImageSize) {
  // The pixels run row by row, three to a row, so the transparent one is at column 1 of the top
  // row.
  unsigned pixels[6] = {0x00FF0000, kTransparent, 0x00FF0000, 0x0000FF00, 0x0000FF00, 0x0000FF00};
  TBitmap image{0, 0, 3, 2, pixels, nullptr, nullptr, nullptr, 0, 0};
  desktop->SetPixels(0, 0, 320, 240, kPaper);
  // Starts at 1 by 1, so the size checked below can only come from SetImage.
  Cimage window(desktop, 20, 30, 1, 1);
  window.SetImage(&image);
  EXPECT_EQ(window.width, 3);
  EXPECT_EQ(window.height, 2);
  window.Draw();
  EXPECT_EQ(Pixel(20, 30), 0x00FF0000u);
  EXPECT_EQ(Pixel(21, 30), kPaper);  // the colour key leaves the paper
  EXPECT_EQ(Pixel(21, 31), 0x0000FF00u);
}

}  // namespace
