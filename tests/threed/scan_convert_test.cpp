// The 3D view's rasteriser: the fill rule of the lower-right sample corner, the depth test, the
// colour paths and the visible parts of the target, read back from the pixels and depths.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "apps/threed/scan_convert.h"
#include "apps/threed/zed_buf.h"
#include "ui/gfx/bitmap.h"

namespace {

using CVert = CScanConvert::CVert;
constexpr int64_t P = 256;  // one pixel in 24.8

void Fill(Cbitmap &root, unsigned colour) {
  for (long i = 0; i < root.width * root.height; ++i) root.pixels[i] = colour;
}

unsigned Pixel(const Cbitmap &root, long x, long y) { return root.pixels[y * root.width + x]; }

CVert V(int64_t x, int64_t y, uint32_t colour, int64_t depth = 0) { return {x, y, depth, colour}; }

// The two halves of the square of 4 x 4 pixels, each once in a half-transparent white over
// black: a pixel drawn twice would come out lighter.
TEST(ScanConvert, TwoTrianglesOfASquareDrawEachPixelOnce) {
  Cbitmap root(nullptr, 0, 0, 8, 8);
  Fill(root, 0);
  CZedBuf zed;
  CScanConvert sc(root, zed);
  ASSERT_EQ(sc.WindowCount(), 1u);
  const uint32_t first = 0x80FF0000, second = 0x8000FF00;
  sc.Tri(V(0, 0, first), V(4 * P, 0, first), V(4 * P, 4 * P, first), nullptr);
  sc.Tri(V(0, 0, second), V(4 * P, 4 * P, second), V(0, 4 * P, second), nullptr);
  for (long y = 0; y < 8; ++y)
    for (long x = 0; x < 8; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const unsigned expected = x >= 4 || y >= 4 ? 0u : x > y ? 0x7F0000u : 0x007F00u;
      EXPECT_EQ(Pixel(root, x, y), expected) << "the diagonal belongs to the second";
    }
}

TEST(ScanConvert, DegenerateTrianglesDrawNothing) {
  Cbitmap root(nullptr, 0, 0, 8, 8);
  Fill(root, 0);
  CZedBuf zed;
  CScanConvert sc(root, zed);
  const uint32_t red = 0xFF0000;
  sc.Tri(V(0, 2 * P, red), V(4 * P, 2 * P, red), V(6 * P, 2 * P, red), nullptr);  // one height
  sc.Tri(V(3 * P, 0, red), V(3 * P, 4 * P, red), V(3 * P, 7 * P, red), nullptr);  // one column
  sc.Tri(V(0, 0, red), V(2 * P, 2 * P, red), V(4 * P, 4 * P, red), nullptr);      // one line
  for (long i = 0; i < 64; ++i) EXPECT_EQ(root.pixels[i], 0u) << i;
}

// A vertex above and left of the target: the pixels are those of the same triangle in a target
// two pixels larger on each side, moved back.
TEST(ScanConvert, ATriangleOverTheEdgeDrawsItsVisiblePart) {
  Cbitmap small(nullptr, 0, 0, 8, 8), large(nullptr, 0, 0, 12, 12);
  Fill(small, 0);
  Fill(large, 0);
  CZedBuf z1, z2;
  CScanConvert a(small, z1), b(large, z2);
  const uint32_t c = 0x123456;
  a.Tri(V(-2 * P - 77, -2 * P + 31, c), V(7 * P + 13, 1 * P, c), V(1 * P, 9 * P + 100, c), nullptr);
  b.Tri(V(-77, 31, c), V(9 * P + 13, 3 * P, c), V(3 * P, 11 * P + 100, c), nullptr);
  long drawn = 0;
  for (long y = 0; y < 8; ++y)
    for (long x = 0; x < 8; ++x) {
      EXPECT_EQ(Pixel(small, x, y), Pixel(large, x + 2, y + 2)) << x << "," << y;
      drawn += Pixel(small, x, y) == c;
    }
  EXPECT_GT(drawn, 10);
}

TEST(ScanConvert, TheDepthTestKeepsTheNearerAndTheLaterOfEqualDepths) {
  Cbitmap root(nullptr, 0, 0, 4, 4);
  Fill(root, 0);
  CZedBuf zed;
  ASSERT_TRUE(zed.EnableFor(root));
  zed.SetToFarthest();
  CScanConvert sc(root, zed);
  const auto square = [&](uint32_t colour, int64_t depth) {
    sc.Tri(V(0, 0, colour, depth), V(4 * P, 0, colour, depth), V(4 * P, 4 * P, colour, depth), nullptr);
    sc.Tri(V(0, 0, colour, depth), V(4 * P, 4 * P, colour, depth), V(0, 4 * P, colour, depth), nullptr);
  };
  // {colour, depth, the colour of pixel (1, 1) after it}
  const struct {
    uint32_t colour;
    int64_t depth;
    unsigned after;
  } steps[] = {
      {0x000011, -1, 0},                                  // in front of the nearest: never drawn
      {0x000022, int64_t(1) << 32, 0},                    // behind the farthest
      {0x000033, int64_t(CZedBuf::kFarthest), 0x000033},  // the farthest over a cleared buffer
      {0x000044, 1000, 0x000044},
      {0x000055, 1000, 0x000055},  // a tie: the later wins
      {0x000066, 1001, 0x000055},  // behind
      {0x000077, 999, 0x000077},
  };
  for (const auto &s : steps) {
    square(s.colour, s.depth);
    EXPECT_EQ(Pixel(root, 1, 1), s.after) << s.depth;
  }
  EXPECT_EQ(zed.At(1, 1), 999u);
}

TEST(ScanConvert, ADepthAcrossTheTriangleIsInterpolated) {
  Cbitmap root(nullptr, 0, 0, 8, 8);
  Fill(root, 0);
  CZedBuf zed;
  ASSERT_TRUE(zed.EnableFor(root));
  zed.SetToFarthest();
  CScanConvert sc(root, zed);
  const uint32_t c = 0xFF;
  // Depth 0 on the left edge, 8000 at x = 8 pixels.
  sc.Tri(V(0, 0, c, 0), V(8 * P, 0, c, 8000), V(8 * P, 8 * P, c, 8000), nullptr);
  sc.Tri(V(0, 0, c, 0), V(8 * P, 8 * P, c, 8000), V(0, 8 * P, c, 0), nullptr);
  for (long x = 0; x < 8; ++x) EXPECT_EQ(zed.At(x, 3), uint32_t(1000 * (x + 1))) << x;
}

TEST(ScanConvert, WithoutDepthNoEntryChanges) {
  Cbitmap root(nullptr, 0, 0, 4, 4);
  Fill(root, 0);
  CZedBuf zed;
  ASSERT_TRUE(zed.EnableFor(root));
  zed.SetToFarthest();
  zed.Disable();
  CScanConvert sc(root, zed);
  sc.Tri(V(0, 0, 0xFF, 5), V(4 * P, 0, 0xFF, 5), V(4 * P, 4 * P, 0xFF, 5), nullptr);
  EXPECT_EQ(Pixel(root, 3, 0), 0xFFu);
  ASSERT_TRUE(zed.EnableFor(root));
  for (long i = 0; i < 16; ++i) EXPECT_EQ(zed.Entries()[i], CZedBuf::kFarthest) << i;
}

TEST(ScanConvert, ColourPaths) {
  Cbitmap root(nullptr, 0, 0, 4, 4);
  CZedBuf zed;
  CScanConvert sc(root, zed);
  const auto triangle = [&](uint32_t a, uint32_t b, uint32_t c, const uint32_t *texture) {
    Fill(root, 0x00FFFFFF);
    sc.Tri(V(0, 0, a), V(4 * P, 0, b), V(4 * P, 4 * P, c), texture);
    return Pixel(root, 3, 0);
  };
  EXPECT_EQ(triangle(0x80FF0000, 0x80FF0000, 0x80FF0000, nullptr), 0xFF7F7Fu) << "red half over white";
  EXPECT_EQ(triangle(0x00FF0000, 0x00FF0000, 0x00FF0000, nullptr), 0xFF0000u);
  EXPECT_EQ(triangle(0x01FF0000, 0x00FF0000, 0x0000FF00, nullptr), 0xFFFF00u) << "smooth with transparency";
  // Smooth and opaque: a colour between the corners'.
  const unsigned smooth = triangle(0x000000FF, 0x000000FF, 0x00FF00FF, nullptr);
  EXPECT_EQ(smooth & 0xFF, 0xFFu);
  EXPECT_GT(smooth >> 16, 0u);
  EXPECT_LT(smooth >> 16, 0xFFu);
  std::vector<uint32_t> texture(256);
  for (uint32_t i = 0; i < 256; ++i) texture[i] = i == 0 ? 0x00FF00 : i == 255 ? 0x0000FF : 0xFF0000;
  const auto index = [](int32_t i) { return (uint32_t(uint16_t(int16_t(i))) << 16) | 0xFFFF; };
  EXPECT_EQ(triangle(index(-5), index(-5), index(-5), texture.data()), 0x00FE00u) << "-5 reads texel 0";
  EXPECT_EQ(triangle(index(300), index(300), index(300), texture.data()), 0x0000FEu) << "300 reads texel 255";
  EXPECT_EQ(triangle(index(7) & ~0xFFFFu, index(7) & ~0xFFFFu, index(7) & ~0xFFFFu, texture.data()), 0u) << "shade 0";
}

TEST(ScanConvert, AttributesSaturate) {
  const struct {
    int64_t v;
    uint32_t byte;
  } cases[] = {{0, 0}, {100 << 15, 100}, {255 << 15, 255}, {300 << 15, 255}, {383 << 15, 255}, {-(1 << 15), 0}};
  for (const auto &c : cases) EXPECT_EQ(CScanConvert::AttrByte(c.v), c.byte) << c.v;
  EXPECT_EQ(CScanConvert::ShadeFactor(int64_t(65535) << 15), 0xFFFFu);
  EXPECT_EQ(CScanConvert::ShadeFactor(int64_t(70000) << 15), 0xFFFFu);
  EXPECT_EQ(CScanConvert::ShadeFactor(-(int64_t(1) << 15)), 0u);
}

// A sibling window over the right half of the target: the triangle changes only the left half.
TEST(ScanConvert, OnlyTheVisiblePartsOfTheTargetChange) {
  Cbitmap root(nullptr, 0, 0, 16, 8);
  Cbitmap cover(&root, 10, 0, 6, 8);  // built first: on top
  Cbitmap target(&root, 2, 0, 12, 8);
  Fill(root, 0);
  CZedBuf zed;
  ASSERT_TRUE(zed.EnableFor(target));
  zed.SetToFarthest();
  CScanConvert sc(target, zed);
  ASSERT_EQ(sc.WindowCount(), 1u);
  const uint32_t c = 0xABCDEF;
  sc.Tri(V(0, 0, c), V(12 * P, 0, c), V(12 * P, 8 * P, c), nullptr);
  sc.Tri(V(0, 0, c), V(12 * P, 8 * P, c), V(0, 8 * P, c), nullptr);
  for (long y = 0; y < 8; ++y)
    for (long x = 0; x < 16; ++x) EXPECT_EQ(Pixel(root, x, y), x >= 2 && x < 10 ? c : 0u) << x << "," << y;
  EXPECT_EQ(zed.At(7, 3), 0u) << "a visible pixel's depth";
  EXPECT_EQ(zed.At(9, 3), CZedBuf::kFarthest) << "a covered pixel's depth";
}

// A window across the middle of the target cuts it in two pieces; the second one's coordinates
// follow from the first's.
TEST(ScanConvert, ATargetInTwoPiecesIsDrawnInBoth) {
  Cbitmap root(nullptr, 0, 0, 8, 8);
  Cbitmap bar(&root, 0, 3, 8, 2);
  Cbitmap target(&root, 0, 0, 8, 8);
  Fill(root, 0);
  CZedBuf zed;
  CScanConvert sc(target, zed);
  ASSERT_EQ(sc.WindowCount(), 2u);
  const uint32_t c = 0x010203;
  sc.Tri(V(0, 0, c), V(8 * P, 0, c), V(8 * P, 8 * P, c), nullptr);
  sc.Tri(V(0, 0, c), V(8 * P, 8 * P, c), V(0, 8 * P, c), nullptr);
  for (long y = 0; y < 8; ++y)
    for (long x = 0; x < 8; ++x) EXPECT_EQ(Pixel(root, x, y), y == 3 || y == 4 ? 0u : c) << x << "," << y;
}

}  // namespace
