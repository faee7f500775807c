// The sprites of the 3D view painted through the visible parts of the target: a texture's code-0
// pixels in white, inverted, or depth-aware, and a colour at a list of points.
#include <gtest/gtest.h>

#include "apps/threed/scan_convert.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/texture.h"

namespace {

// A plus of code 0 in a 3 x 3 texture, its corners code 1: rows 1 0 1, 0 0 0, 1 0 1.
constexpr unsigned char kPlusBits[] = {0x11, 0x00, 0x11};
const TTexture kPlus{3, 3, kPlusBits};
constexpr unsigned kGrey = 0x404040;

void Fill(Cbitmap &root, unsigned colour) {
  for (long i = 0; i < root.width * root.height; ++i) root.pixels[i] = colour;
}
unsigned Pixel(const Cbitmap &b, long x, long y) { return b.pixels[y * b.width + x]; }
bool OnPlus(long x, long y) { return x == 1 || y == 1; }

TEST(Sprites, TexturesPaintTheirCodeZeroPixelsOnly) {
  Cbitmap root(nullptr, 0, 0, 5, 5);
  CZedBuf zed;
  Fill(root, kGrey);
  CScanConvert sc(root, zed);
  CScanConvert::CTexture2{kPlus, 1, 1}.RenderTo(sc);
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 3; ++x) EXPECT_EQ(Pixel(root, x + 1, y + 1), OnPlus(x, y) ? 0xFFFFFFu : kGrey) << x << y;
  Fill(root, kGrey);
  CScanConvert::CInvTexture2{kPlus, 1, 1}.RenderTo(sc);
  EXPECT_EQ(Pixel(root, 2, 2), 0xBFBFBFu);
  EXPECT_EQ(Pixel(root, 1, 1), kGrey);
  // Clipped at the edges.
  Fill(root, kGrey);
  CScanConvert::CTexture2{kPlus, -1, 3}.RenderTo(sc);
  EXPECT_EQ(Pixel(root, 0, 4), 0xFFFFFFu);
  EXPECT_EQ(Pixel(root, 1, 3), kGrey) << "a corner of code 1";
  EXPECT_EQ(Pixel(root, 1, 4), 0xFFFFFFu);
}

TEST(Sprites, TheDepthAwareCursorTintsWhatLiesInFront) {
  Cbitmap root(nullptr, 0, 0, 3, 3);
  Fill(root, 0);
  CZedBuf zed;
  ASSERT_TRUE(zed.EnableFor(root));
  zed.SetToFarthest();
  zed.Entries()[1 * 3 + 2] = 10;  // (2, 1) holds something nearer than the cursor
  CScanConvert sc(root, zed);
  CScanConvert::CTexture{kPlus, 0, 0, 100}.RenderTo(sc);
  EXPECT_EQ(Pixel(root, 1, 1), 0xFFFFFFu);
  EXPECT_EQ(Pixel(root, 2, 1), 0xAFAFAFu) << "black tinted: 2813 / 16 = 175";
}

TEST(Sprites, BulkPixelsInEveryVisiblePiece) {
  Cbitmap root(nullptr, 0, 0, 6, 6);
  Cbitmap bar(&root, 0, 2, 6, 2);  // covers rows 2 and 3 of the target
  Cbitmap target(&root, 0, 0, 6, 6);
  Fill(root, 0);
  CZedBuf zed;
  CScanConvert sc(target, zed);
  ASSERT_EQ(sc.WindowCount(), 2u);
  CScanConvert::CBulkPixels dots{0x00FF00, 4, {{1, 1}, {2, 2}, {3, 5}, {9, 1}}};
  dots.RenderTo(sc);
  EXPECT_EQ(Pixel(root, 1, 1), 0x00FF00u);
  EXPECT_EQ(Pixel(root, 2, 2), 0u) << "under the bar";
  EXPECT_EQ(Pixel(root, 3, 5), 0x00FF00u) << "in the second piece";
  long painted = 0;
  for (long i = 0; i < 36; ++i) painted += root.pixels[i] != 0;
  EXPECT_EQ(painted, 2);
}

}  // namespace
