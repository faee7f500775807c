// The axes drawing: grid spacing threshold, line positions, ticks, clipping, label layout and
// the number text of the labels.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/gfx_test_util.h"
#include "ui/gfx/axes_labels.h"
#include "decfloat/decfloat.h"
#include "ui/gfx/theme.h"

namespace {

constexpr unsigned kWhite = 0x00FFFFFF;
// Four different colours, so the value of a pixel alone tells which part of the drawing set it.
constexpr unsigned kGrid = 0x00000011, kPoint = 0x00000022, kFg = 0x00000033, kBg = 0x00000044;

// The theme colours are shared by the whole program. The destructor sets fixed colours again even
// when an assertion leaves the test early, so later tests don't draw with these.
struct ThemeForTest {
  ThemeForTest() { SetThemeColors(kFg, kBg, kGrid, kPoint); }
  ~ThemeForTest() { SetThemeColors(0x00000000, 0x00FFFFFF, 0x00D8D8D8, 0x00909090); }
};

std::vector<long> ColumnsOf(Cbitmap& b, long row, unsigned colour) {
  std::vector<long> out;
  for (long x = 0; x < b.width; ++x)
    if (At(b, x, row) == colour) out.push_back(x);
  return out;
}

// At scale 1.0 a step is as many pixels as its value. The limit itself still draws: 3.0 gives a
// grid and 2.99 gives none, and points and ticks follow the same limit.
TEST(GfxAxes, GridNeedsMoreThanThreePixels) {
  ThemeForTest theme;
  struct Case {
    double step;
    bool grid;
  } const cases[] = {{3.0, true}, {2.99, false}, {0.5, false}, {10.0, true}};
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 40, 30);
    b.drax(0, 1.0, 0, 1.0, c.step, c.step, 0x04 | 0x08 | 0x10, 20, 15, 1, 1, 10000);
    bool anyGrid = false, anyPoint = false, anyTick = false;
    for (unsigned p : Snapshot(b)) anyGrid |= p == kGrid, anyPoint |= p == kPoint;
    // The first tick stands at column 1 and spans rows 13 to 17 around the axis at row 15. Its
    // tips are probed because row 15 has the axis colour anyway.
    anyTick = At(b, 1, 13) == kFg || At(b, 1, 17) == kFg;
    EXPECT_EQ(anyGrid, c.grid) << c.step;
    EXPECT_EQ(anyPoint, c.grid) << c.step;
    EXPECT_EQ(anyTick, c.grid) << c.step;
    EXPECT_EQ(At(b, 20, 0), kFg);  // the axes are drawn whatever the spacing
    EXPECT_EQ(At(b, 0, 15), kFg);
  }
}

TEST(GfxAxes, GridLinePositions) {
  ThemeForTest theme;
  // Spacing 2.5 units of 4 pixels = 10 pixels through column 5; 7.5 pixels of rows through row 2.
  Cbitmap b(nullptr, 0, 0, 40, 30);
  // The negative y scale changes only the direction; the spacing is still 2.5 * 3 = 7.5 pixels.
  b.drax(0, 4.0, 0, -3.0, 2.5, 2.5, 0x04, 0, 0, 5, 2, 10000);
  // Row 1 is read because it lies between horizontal grid lines, the first of which is at row 2.
  EXPECT_EQ(ColumnsOf(b, 1, kGrid), (std::vector<long>{5, 15, 25, 35}));
  // In 1/1024 pixel the rows are 2048, 9728, 17408 and 25088, cut down to 2, 9, 17 and 24; the
  // next, 32, is past the height of 30.
  std::vector<long> rows;
  for (long y = 0; y < 30; ++y)
    if (At(b, 0, y) == kGrid) rows.push_back(y);
  EXPECT_EQ(rows, (std::vector<long>{2, 9, 17, 24}));  // (2 * 1024 + k * 7680) / 1024

  // Points at the crossings; a translucent point colour blends by its transparency byte.
  SetThemeColors(kFg, kBg, kGrid, 0x80000000);
  Cbitmap p(nullptr, 0, 0, 40, 30);
  p.drax(0, 4.0, 0, 3.0, 2.5, 2.5, 0x08, 0, 0, 5, 2, 10000);
  std::vector<Pix> marked = Marked(p, kWhite);
  // Four columns times four rows of crossings.
  EXPECT_EQ(marked.size(), 16u);
  EXPECT_EQ(At(p, 15, 9), ColorBlend(kWhite, 0x80000000, 0x80));
}

TEST(GfxAxes, ClearTicksAndAxes) {
  ThemeForTest theme;
  Cbitmap b(nullptr, 0, 0, 30, 20);
  // 0x02 clears to the background colour and 0x10 draws the ticks. The axes cross at column 12,
  // row 8; ticks repeat every 5 pixels from column 2 and row 3, so column 7 and row 13 each hold
  // one.
  b.drax(0, 1.0, 0, 1.0, 5.0, 5.0, 0x02 | 0x10, 12, 8, 2, 3, 10000);
  // Ticks: 5 pixels long, centred on their axis.
  for (long y = 0; y < 20; ++y) {
    bool tickRow = y >= 6 && y <= 10;
    EXPECT_EQ(At(b, 7, y), tickRow ? kFg : kBg) << y;
  }
  for (long x = 0; x < 30; ++x) {
    bool tickColumn = x >= 10 && x <= 14;
    EXPECT_EQ(At(b, x, 13), tickColumn ? kFg : kBg) << x;
  }
  EXPECT_EQ(ColumnsOf(b, 8, kFg).size(), 30u);
}

TEST(GfxAxes, GridStaysOutOfCoveringWindows) {
  ThemeForTest theme;
  Cbitmap root(nullptr, 0, 0, 40, 30);
  Cbitmap win(&root, 0, 0, 40, 30);
  Cbitmap cover(&root, 10, 0, 12, 30);
  // Position 0 is the front. The cover then hides columns 10 to 21, and with them the grid lines
  // at 12, 16 and 20.
  root.SetChildPos(&cover, 0);
  win.drax(0, 1.0, 0, 1.0, 4.0, 4.0, 0x04, 0, 0, 0, 0, 10000);
  EXPECT_EQ(ColumnsOf(root, 1, kGrid), (std::vector<long>{0, 4, 8, 24, 28, 32, 36}));
  // Row 4 is a horizontal grid line, so it would run through these columns if the clipping failed.
  for (long x = 10; x < 22; ++x) EXPECT_EQ(At(root, x, 4), kWhite) << x;
  EXPECT_EQ(At(root, 9, 4), kGrid);
}

TEST(GfxAxes, LabelLayout) {
  TAxesLabel labels[kAxesLabelCount];
  // The far values come from size over scale: -10 + 320 / 16 = 10 at the right and -5 + 200 / -20
  // = -15 at the top. With the axes at 160 and 100, labels keep two pixels away from them.
  AxesLabels(320, 200, 16, -10.0, 16.0, -5.0, -20.0, true, 160, 100, labels);
  // Builds a string so that the characters are compared, not the pointers. It reads labels by
  // reference and so sees the second layout too.
  auto text = [&](int i) { return std::wstring(labels[i].text); };
  EXPECT_EQ(text(0), L"-10");
  EXPECT_EQ(text(1), L"10");
  EXPECT_EQ(text(2), L"X");
  EXPECT_EQ(text(3), L"-15");
  EXPECT_EQ(text(4), L"Y");
  EXPECT_EQ(text(5), L"-5");
  // The right-edge value ends at column 319 just below the x axis; "X" stands above it.
  EXPECT_EQ(labels[1].x, 319);
  EXPECT_EQ(labels[1].y, 102);
  EXPECT_EQ(labels[1].flags, 0x6003u);
  EXPECT_EQ(labels[1].maxChars, 127);
  EXPECT_EQ(labels[2].x, 319);
  EXPECT_EQ(labels[2].y, 100 - 16 - 2);
  EXPECT_EQ(labels[0].y, 102);
  EXPECT_EQ(labels[0].flags, 0x803u);
  EXPECT_EQ(labels[3].x, 162);
  EXPECT_EQ(labels[3].y, 0);
  EXPECT_EQ(labels[4].x, 158);
  EXPECT_EQ(labels[5].y, 200 - 1 - 16);

  AxesLabels(320, 200, 16, 0.0, 0.0, 1.0, 2.0, false, 160, 100, labels);
  EXPECT_EQ(text(1), L"0");  // a zero scale has no range
  EXPECT_EQ(text(3), L"101");
  // With the axis flag false the row is centred in the height instead: (200 - 16) / 2 = 92.
  EXPECT_EQ(labels[0].y, 92);
  EXPECT_EQ(labels[2].y, 92 - 16);
  EXPECT_EQ(labels[3].flags, 0x1003u);
  EXPECT_EQ(labels[3].maxWidth, 320);
  EXPECT_EQ(labels[5].y, 183);
}

TEST(GfxAxes, LabelsAloneDrawNoLines) {
  ThemeForTest theme;
  Cbitmap b(nullptr, 0, 0, 120, 80);
  b.drax(-3, 10, -2, 10, 1, 1, 0x20, 60, 40, 60, 40, 10000);
  // The labels use the axis colour and may touch this row and column, so the count is bounded
  // instead of zero; a drawn axis would fill 120 and 80 pixels.
  EXPECT_LT(ColumnsOf(b, 40, kFg).size(), 60u);
  long column = 0;
  for (long y = 0; y < 80; ++y) column += At(b, 60, y) == kFg;
  EXPECT_LT(column, 40);
  for (unsigned p : Snapshot(b)) EXPECT_NE(p, kGrid);
}

TEST(GfxAxes, NumberText) {
  // Numbers carry five significant digits, so 123456 rounds to 1.2346e+05. The wide literals are
  // split after the \x escapes because a following digit would be read as part of the escape.
  struct Case {
    double v;
    std::wstring expect;
  } const cases[] = {
      {1.5, L"1.5"},
      {-2, L"-2"},
      {0, L"0"},
      {123456, L"1.2346e+05"},
      {0.0001, L"0.0001"},
      {1.23456e-5, L"0.000012346"},
      {-5e-7,
       L"\x2212"
       L"0.0000005"},
      {3.0e-100,
       L"3\x1D07\x2212"
       L"100"},
  };
  for (Case const& c : cases) {
    wchar_t buffer[40];
    EXPECT_EQ(std::wstring(zqcas::DoubleToText(c.v, buffer, 40)), c.expect) << c.v;
  }
  // Four characters leave room for three and the terminator: the text is cut, exponent and all,
  // not rounded to fit.
  wchar_t small[4];
  EXPECT_EQ(std::wstring(zqcas::DoubleToText(123456, small, 4)), L"1.2");
}

}  // namespace
