// The 3D view's labels: the halo of the atlas around a dot, the ink of a rendered letter in either
// theme's colours, the placing beside an anchor and the painting from the farthest label.
#include <gtest/gtest.h>

#include "apps/threed/billboard.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/text.h"

namespace {

using CBillboard = CScanConvert::CBillboard;

void Fill(Cbitmap &b, unsigned colour) {
  for (long i = 0; i < b.width * b.height; ++i) b.pixels[i] = colour;
}

TEST(Billboards, ADotGetsAHaloThatFadesOverOnePixel) {
  Cbitmap scratch(nullptr, 0, 0, 5, 5);
  Fill(scratch, 0);
  scratch.pixels[2 * 5 + 2] = 0x00FFFFFF;
  CBillboard::CSource source;
  ASSERT_TRUE(source.Resize(3, 3));
  CBillboard::TRect rect{0, 0, 3, 3};
  source.HaloedCopyFrom(scratch, rect);
  // The scratch's (2, 2) is the atlas's (1, 1).
  EXPECT_EQ(source.Transparency(1, 1), 0);
  EXPECT_EQ(source.Ink(1, 1), 255);
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {2, 1}, {1, 2}}) {
    EXPECT_EQ(source.Transparency(x, y), 0) << x << y;
    EXPECT_EQ(source.Ink(x, y), 0) << x << y;
  }
  for (auto [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}, {2, 2}}) EXPECT_EQ(source.Transparency(x, y), 128) << x << y;
  // Painted over white: the dot white, its direct ring black, its corners halved.
  Cbitmap target(nullptr, 0, 0, 3, 3);
  Fill(target, 0x00FFFFFF);
  CZedBuf zed;
  CScanConvert sc(target, zed);
  CScanConvert::CPlacedBillboards labels;
  ASSERT_TRUE(labels.AppendPlaced(int64_t(1) << 19, int64_t(1) << 19, 0, CBillboard(&source, rect), 0, 0));
  labels.Paint2BackToFront(sc);
  EXPECT_EQ(target.pixels[4], 0xFFFFFFu);
  EXPECT_EQ(target.pixels[1], 0u);
  EXPECT_EQ(target.pixels[0], 0x7F7F7Fu);
}

TEST(Billboards, ALetterHasInkInTheLightAndTheDarkTheme) {
  // {text colour, background}: the light theme's black on white and the dark theme's opposite.
  for (auto [fg, bg] : {std::pair{0x000000u, 0xFFFFFFu}, {0xFFFFFFu, 0x000000u}}) {
    Cbitmap scratch(nullptr, 0, 0, 40, 30);
    CBillboard::CSource source;
    ASSERT_TRUE(source.Resize(40, 26));
    const CTextOutFlags flags{LONG_MAX, LONG_MAX, 0x800 | 3, fg, bg};
    CBillboard::CLayout layout;
    const long width = layout.Measure(scratch, flags, L"X");
    EXPECT_GT(width, 4);
    long x = 0;
    layout.PrepSource(source, scratch, x, flags, L"X");
    EXPECT_EQ(x, width);
    long inked = 0;
    for (long k = 0; k < source.Height(); ++k)
      for (long i = 0; i < source.Width(); ++i) inked += source.Ink(i, k) > 128;
    EXPECT_GT(inked, 4) << std::hex << fg;
    EXPECT_LT(layout.rect.left, layout.rect.right) << "the slice shrinks to the letter";
  }
}

TEST(Billboards, PlacingAndTheOrderOfPainting) {
  CBillboard::CSource source;
  ASSERT_TRUE(source.Resize(10, 4));
  const CBillboard board(&source, {0, 0, 10, 4});  // 10 x 4
  // {direction, the top-left corner for an anchor at (50, 50)}
  const struct {
    int dx, dy;
    long x, y;
  } cases[] = {{0, 0, 45, 48}, {1, 0, 48, 48}, {-1, 0, 42, 48}, {0, 1, 45, 45}, {0, -1, 45, 51}};
  for (const auto &c : cases) {
    const CScanConvert::CPlacedBillboard p(50, 50, 0, board, c.dx, c.dy);
    EXPECT_EQ(p.x, c.x) << c.dx << c.dy;
    EXPECT_EQ(p.y, c.y) << c.dx << c.dy;
  }
  CScanConvert::CPlacedBillboards labels;
  for (long i = 0; i < CScanConvert::CPlacedBillboards::kRoom; ++i)
    EXPECT_TRUE(labels.AppendPlaced(-(int64_t(1) << 18), 0, i, board, 0, 0));
  EXPECT_FALSE(labels.AppendPlaced(0, 0, 0, board, 0, 0)) << "nine at most";
  EXPECT_EQ(labels.placed[0].x, -1 - 5) << "half a pixel left of the window rounds down";
}

// Two labels over one pixel: the nearer is painted last and shows.
TEST(Billboards, TheNearerLabelShows) {
  CBillboard::CSource near, far;
  ASSERT_TRUE(near.Resize(1, 1));
  ASSERT_TRUE(far.Resize(1, 1));
  Cbitmap one(nullptr, 0, 0, 3, 3), other(nullptr, 0, 0, 3, 3);
  Fill(one, 0);
  Fill(other, 0);
  one.pixels[4] = 0x202020;
  other.pixels[4] = 0xC0C0C0;
  CBillboard::TRect a{0, 0, 1, 1}, b{0, 0, 1, 1};
  near.HaloedCopyFrom(one, a);
  far.HaloedCopyFrom(other, b);
  Cbitmap target(nullptr, 0, 0, 2, 2);
  Fill(target, 0x00FFFFFF);
  CZedBuf zed;
  CScanConvert sc(target, zed);
  CScanConvert::CPlacedBillboards labels;
  labels.AppendPlaced(0, 0, 5, CBillboard(&near, a), 1, 1);
  labels.AppendPlaced(0, 0, 9, CBillboard(&far, b), 1, 1);
  labels.Paint2BackToFront(sc);
  EXPECT_EQ(target.pixels[0], 0x202020u);
}

}  // namespace
