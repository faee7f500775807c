// Pixels, colour arithmetic and the rectangle operations.
#include <gtest/gtest.h>

#include "tests/ui/gfx_test_util.h"

namespace {

// A new bitmap without a parent starts out white, so the tests count a pixel as drawn when it
// differs from this value.
constexpr unsigned kWhite = 0x00FFFFFF;

TEST(GfxPixel, SetPixelBlendsByTransparencyByte) {
  struct Case {
    unsigned old, colour, expect;
  } const cases[] = {
      {kWhite, 0xFF000000, kWhite},          // no colour
      {kWhite, 0xFFFFFFFF, kWhite},          // no colour
      {kWhite, 0x00123456, 0x00123456},      // opaque: stored unchanged
      {kWhite, 0x80FFFFFF, 0x00FEFEFE},      // weights 128 and 127: 254 per channel
      {kWhite, 0x80000000, 0x007F7F7F},      // (255 * 128) >> 8
      {0x40FFFFFF, 0x80000000, 0x007F7F7F},  // the old transparency is not consulted
      {0x00000000, 0x01FFFFFF, 0x00FDFDFD},  // (255 * 254) >> 8
  };
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 3, 3);
    // Written straight into the pixel store, so that the old value can carry a transparency byte
    // of its own.
    At(b, 1, 2) = c.old;
    b.SetPixel(1, 2, c.colour);
    EXPECT_EQ(At(b, 1, 2), c.expect) << std::hex << c.colour;
    EXPECT_EQ(b.GetPixel(1, 2), c.expect);
  }
}

TEST(GfxPixel, PointsOutsideOrCoveredAreDropped) {
  Cbitmap root(nullptr, 0, 0, 10, 10);
  Cbitmap win(&root, 2, 2, 5, 5);
  Cbitmap child(&win, 0, 0, 2, 2);
  win.SetPixel(-1, 0, 0);
  // Column 5 is the first one past the window's width, yet it maps to root pixel (7, 2), which
  // exists. Without clipping to the window it would turn black there.
  win.SetPixel(5, 0, 0);
  win.SetPixel(1, 1, 0);  // under the child
  EXPECT_EQ(Marked(root, kWhite).size(), 0u);
  // A covered point reads as transparent, like one outside, and does not return the child's pixel.
  EXPECT_EQ(win.GetPixel(1, 1), kTransparent);
  EXPECT_EQ(win.GetPixel(7, 0), kTransparent);
  win.SetPixel(3, 4, 0x00ABCDEF);
  // Window offset (2, 2) plus point (3, 4) gives root pixel (5, 6).
  EXPECT_EQ(At(root, 5, 6), 0x00ABCDEFu);
  EXPECT_EQ(win.GetPixel(3, 4), 0x00ABCDEFu);
  child.SetPixel(1, 1, 0x00111111);
  EXPECT_EQ(At(root, 3, 3), 0x00111111u);
}

TEST(GfxPixel, SixteenBitPixelsWiden) {
  unsigned short data[4] = {0x4210, 0x7FFF, 0x8000, 0x7C00};
  TBitmap img{0, 0, 2, 2, reinterpret_cast<unsigned*>(data), nullptr, nullptr, nullptr, 0, 1};
  // Each 5-bit channel is widened by repeating its high bits: 16 becomes 16 << 3 | 16 >> 2 = 132,
  // or 0x84, and 31 becomes 255. The top bit of the 16 marks a transparent pixel, whatever the
  // rest holds.
  EXPECT_EQ(img.LowLevelGetPixel(0, 0), 0x00848484u);
  EXPECT_EQ(img.LowLevelGetPixel(1, 0), 0x00FFFFFFu);
  EXPECT_EQ(img.LowLevelGetPixel(0, 1), 0xFF000000u);
  EXPECT_EQ(img.LowLevelGetPixel(1, 1), 0x00FF0000u);
  TBitmap none{0, 0, 2, 2, nullptr, nullptr, nullptr, nullptr, 0, 0};
  EXPECT_EQ(none.LowLevelGetPixel(0, 0), kTransparent);
  EXPECT_FALSE(img.IsFullyOpaque());

  // The grey copy keeps transparent pixels transparent and makes the others opaque grey.
  Cbitmap* grey = img.GrayScale(nullptr, 0xFF000000);
  ASSERT_NE(grey, nullptr);
  EXPECT_EQ(grey->width, 2);
  // Rounding down costs a step: grey 0x84 turns into 0x83 and white into 0xFE. The caller owns the
  // returned bitmap and deletes it.
  EXPECT_EQ(Snapshot(*grey), (std::vector<unsigned>{0x00838383, 0x00FEFEFE, 0xFF000000, 0x004B4B4B}));
  delete grey;
}

TEST(GfxPixel, SolidRectUsesFillBlend) {
  struct Case {
    // White is the case that tells this blend from SetPixel's: 0x80FFFFFF over white stays white
    // here but gives 0x00FEFEFE there, while black gives 0x7F per channel in both.
    unsigned colour, expect;
  } const cases[] = {{0x80FFFFFF, kWhite}, {0x80000000, 0x007F7F7F}, {0x00102030, 0x00102030}, {0xFF000000, kWhite}};
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 6, 6);
    b.Rect(1, 1, 3, 2, c.colour, c.colour);
    EXPECT_EQ(At(b, 1, 1), c.expect);
    EXPECT_EQ(At(b, 3, 2), c.expect);
    EXPECT_EQ(At(b, 4, 1), kWhite);
    EXPECT_EQ(At(b, 1, 3), kWhite);
  }
}

TEST(GfxPixel, FramedRectCountsBorderAndFill) {
  constexpr unsigned kBorder = 0x00000001, kFill = 0x00000002;
  struct Case {
    // With both sides at least 2 the border has 2w + 2h - 4 pixels, so 4x3 gives 10. A side of 1
    // is all border (5, not 8), and a zero or negative side draws nothing.
    long w, h, border, fill;
  } const cases[] = {{3, 3, 8, 1},  {2, 2, 4, 0}, {1, 5, 5, 0}, {5, 1, 5, 0},
                     {4, 3, 10, 2}, {0, 3, 0, 0}, {3, -1, 0, 0}};
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 8, 8);
    b.Rect(1, 1, c.w, c.h, kBorder, kFill);
    long border = 0, fill = 0;
    for (unsigned p : Snapshot(b)) border += p == kBorder, fill += p == kFill;
    EXPECT_EQ(border, c.border) << c.w << "x" << c.h;
    EXPECT_EQ(fill, c.fill) << c.w << "x" << c.h;
  }
  Cbitmap b(nullptr, 0, 0, 5, 5);
  b.Rect(0, 0, 3, 3, kBorder, kFill);
  EXPECT_EQ(At(b, 1, 1), kFill);
  EXPECT_EQ(At(b, 2, 1), kBorder);
  EXPECT_EQ(At(b, 3, 1), kWhite);
  b.Rect(0, 0, 5, 5, kBorder, 0xFF000000);  // frame only
  // This is the fill left by the 3x3 rectangle above; a fill of 0xFF000000 does not touch the
  // interior.
  EXPECT_EQ(At(b, 1, 1), kFill);
  EXPECT_EQ(At(b, 4, 4), kBorder);
}

TEST(GfxPixel, LowLevelRectAndRuns) {
  Cbitmap b(nullptr, 0, 0, 8, 4);
  b.LowLevelRect(0, 0, 0, 3, 0);
  b.LowLevelRect(0, 0, 3, 0, 0);
  EXPECT_TRUE(Marked(b, kWhite).empty());
  b.LowLevelRect(0, 0, 2, 1, 0);
  EXPECT_EQ(Marked(b, kWhite), (std::vector<Pix>{{0, 0}, {1, 0}}));
  Fill(b, kWhite);
  // With x 5 and width -2 the far end is 5 - 2 - 1 = 2, so four pixels are filled, not two. Rect,
  // by contrast, draws nothing for a negative size.
  b.LowLevelRect(5, 3, -2, 1, 0);  // fills back from x + width - 1 to x
  EXPECT_EQ(Marked(b, kWhite), (std::vector<Pix>{{2, 3}, {3, 3}, {4, 3}, {5, 3}}));

  struct Run {
    long a, c, at;
    // The ends may come in either order and are clipped to the bitmap; the last three runs miss it
    // below, to the left and to the right.
    std::vector<Pix> expect;
  } const runs[] = {{5, 2, 1, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
                    {-10, 3, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
                    {0, 7, 4, {}},
                    {-9, -1, 2, {}},
                    {8, 20, 2, {}}};
  for (Run const& r : runs) {
    Fill(b, kWhite);
    b.LowLevelHLine(r.a, r.c, r.at, 0);
    EXPECT_EQ(Marked(b, kWhite), r.expect);
  }
  Fill(b, kWhite);
  b.LowLevelVLine(6, 9, 2, 0x80000000);
  EXPECT_EQ(Marked(b, kWhite), (std::vector<Pix>{{6, 2}, {6, 3}}));
  EXPECT_EQ(At(b, 6, 2), 0x007F7F7Fu);
  b.LowLevelVLine(8, 0, 3, 0);
  EXPECT_EQ(Marked(b, kWhite).size(), 2u);
}

TEST(GfxPixel, RectangleOperations) {
  Cbitmap root(nullptr, 0, 0, 6, 6);
  At(root, 0, 0) = 0x00FF0000;
  At(root, 1, 0) = 0x40FF0000;
  At(root, 2, 0) = 0xFF123456;
  root.ToGrayScale(0, 0, 3, 1);
  EXPECT_EQ(At(root, 0, 0), 0x004B4B4Bu);
  // The transparency byte survives greying, but a pixel with 0xFF there also loses its colour
  // bits.
  EXPECT_EQ(At(root, 1, 0), 0x404B4B4Bu);
  EXPECT_EQ(At(root, 2, 0), 0xFF000000u);

  At(root, 0, 1) = 0x77123456;
  root.Invert(0, 1, 1, 1);
  EXPECT_EQ(At(root, 0, 1), 0x77EDCBA9u);

  At(root, 0, 2) = 0x00000000;
  At(root, 1, 2) = 0x00FF00FF;
  root.SetOthers(0, 2, 2, 1, 0x00000000, 0x00112233);
  EXPECT_EQ(At(root, 0, 2), 0u);
  EXPECT_EQ(At(root, 1, 2), 0x00112233u);

  // SetPixels stores the value as it is, so 0xFF000000 overwrites white, whereas Rect would leave
  // the pixel alone.
  root.SetPixels(0, 3, 2, 1, 0xFF000000);
  EXPECT_EQ(At(root, 0, 3), 0xFF000000u);
  EXPECT_EQ(At(root, 1, 3), 0xFF000000u);
  EXPECT_EQ(At(root, 2, 3), kWhite);
}

TEST(GfxPixel, CheckerboardFollowsTheScreen) {
  Cbitmap root(nullptr, 0, 0, 8, 8);
  Cbitmap win(&root, 1, 2, 4, 4);  // top-left corner has an odd sum
  // The colour follows the parity of the root coordinates: (1, 2) sums to 3, odd, and takes the
  // second colour. Window coordinates would give (0, 0) the first.
  win.Checkerboard(0, 0, 2, 2, 0xA, 0xB);
  EXPECT_EQ(At(root, 1, 2), 0xBu);
  EXPECT_EQ(At(root, 2, 2), 0xAu);
  EXPECT_EQ(At(root, 1, 3), 0xAu);
  EXPECT_EQ(At(root, 2, 3), 0xBu);
}

TEST(GfxColor, ThreeArgumentBlend) {
  EXPECT_EQ(ColorBlend(0x12345678, 0x9ABCDEF0, 0), 0x9ABCDEF0u);
  EXPECT_EQ(ColorBlend(0x12345678, 0x9ABCDEF0, 255), 0x12345678u);
  // The third argument weighs the first colour and 255 minus it the second: 255 * 127 >> 8 = 126 =
  // 0x7E. The products are added before the shift, so white on white gives 254, not 253. At 0 and
  // 255 one colour is returned whole, top byte included.
  EXPECT_EQ(ColorBlend(0x00000000, 0x00FFFFFF, 128), 0x007E7E7Eu);
  EXPECT_EQ(ColorBlend(0x00FFFFFF, 0x00FFFFFF, 128), 0x00FEFEFEu);
  EXPECT_EQ(ColorBlend(0x00FF0000, 0x000000FF, 88), (0x57u << 16) | 0xA6u);
}

TEST(GfxColor, GradientsAndInterpolation) {
  EXPECT_EQ(ColorBlend(0x00000000, 0x00C8C8C8, 1, 2), 0x00646464u);
  // A step count of 0 gives the midpoint instead of dividing by zero.
  EXPECT_EQ(ColorBlend(0x00000000, 0x00C8C8C8, 1, 0), 0x00646464u);
  EXPECT_EQ(ColorBlend(0x00102030, 0x00506070, 0, 4), 0x00102030u);
  EXPECT_EQ(ColorBlend(0x00102030, 0x80506070, 4, 4), 0x80506070u);
  // A channel equal in both colours is taken over even with an inexact reciprocal.
  EXPECT_EQ(ColorBlend(0x00FF0000, 0x00FF00FF, 1, 3, 21845), 0x00FF0054u);
  // The last argument is 65536 divided by the step count, rounded down: 255 * 2 * 21845 >> 16 =
  // 169 = 0xA9, one less than the exact 170.
  EXPECT_EQ(ColorBlend(0x00000000, 0x00FFFFFF, 2, 3, 65536 / 3), 0x00A9A9A9u);
  EXPECT_EQ(ColorBlendAlpha(0x00000000, 0xFF000000, 2, 3, 65536 / 3), 0xA9000000u);
  // Between the ends, a result with top byte 0xFF has its colour bits cleared; at an end, as in
  // the next check, the colour comes back unchanged.
  EXPECT_EQ(ColorBlendAlpha(0xFF000000, 0xFFFFFFFF, 1, 2, 32768), 0xFF000000u);
  EXPECT_EQ(ColorBlendAlpha(0x00FFFFFF, 0xFF112233, 2, 2, 32768), 0xFF112233u);
  EXPECT_EQ(Interpolate(10, 20, 1, 4), 12);
  EXPECT_EQ(Interpolate(10, 20, 3, 0), 15);
  EXPECT_EQ(Interpolate(-10, 10, 1, 4), -5);
  EXPECT_EQ(Interpolate(0, 255, 3, 4, 16384), 191);
  EXPECT_EQ(Interpolate(7, 9, 0, 4, 16384), 7);
  // At the last step the end value is returned even with a reciprocal of 0.
  EXPECT_EQ(Interpolate(7, 9, 4, 4, 0), 9);
  // The top bytes differ too but do not count: 3 * 255 * 255 = 195075.
  EXPECT_EQ(TColorSqDist(0x00000000, 0xFFFFFFFF), 195075);
  EXPECT_EQ(TColorSqDist(0x00010203, 0x00030201), 8);
}

TEST(GfxImage, FindPixelOpacityAndClamping) {
  Cbitmap b(nullptr, 0, 0, 3, 2);
  Fill(b, kTransparent);
  // Odd starting values show that a bitmap with nothing but transparent pixels leaves both outputs
  // untouched.
  long fx = -7, fy = -8;
  b.FindPixel(0x00FF0000, fx, fy);
  EXPECT_EQ(fx, -7);
  EXPECT_EQ(fy, -8);
  At(b, 2, 0) = 0x00FE0000;  // distance 1
  At(b, 0, 1) = 0x00FF0001;  // distance 1, later in row order
  // Of two equally near pixels the first in row order wins, so row 0 beats row 1 despite its
  // larger column.
  b.FindPixel(0x00FF0000, fx, fy);
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(fy, 0);
  At(b, 1, 1) = 0x00FF0000;
  b.FindPixel(0x00FF0000, fx, fy);
  EXPECT_EQ(fx, 1);
  EXPECT_EQ(fy, 1);

  EXPECT_FALSE(b.IsFullyOpaque());  // opaque pixels among transparent ones
  Fill(b, 0x00123456);
  EXPECT_TRUE(b.IsFullyOpaque());
  At(b, 1, 1) = 0x01123456;
  EXPECT_FALSE(b.IsFullyOpaque());
  TBitmap none{0, 0, 4, 4, nullptr, nullptr, nullptr, nullptr, 0, 0};
  // Without pixel data the answer is true, although LowLevelGetPixel reads such a bitmap as
  // transparent.
  EXPECT_TRUE(none.IsFullyOpaque());

  TBitmap screen{0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr, 0, 0};
  Pix p = screen.Clamped({-5, 500});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 239);
  p = screen.Clamped({320, -1});
  EXPECT_EQ(p.x, 319);
  EXPECT_EQ(p.y, 0);
}

}  // namespace
