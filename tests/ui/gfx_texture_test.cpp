// Two-bit textures, patterns, XOR fills, hatching and the resampling operations.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/ui/gfx_test_util.h"
#include "ui/gfx/texture.h"

namespace {

// Draws small pictures with the texture, fill and resampling calls and compares pixels or whole
// snapshots with values worked out beforehand. A new root bitmap starts white, so a pixel that
// still equals kWhite counts as not drawn, and Marked collects the rest. The top byte of a colour
// is its transparency: 0 stores the colour and 0xFF leaves the pixel alone.
constexpr unsigned kWhite = 0x00FFFFFF;

// A 3 x 2 texture: row 0 holds 0, 1, 2 and row 1 holds 3, 0, 1.
unsigned char const kTex3x2[] = {0b100100, 0b010011};

TEST(GfxTexture, MapEntriesLeaveStoreOrXor) {
  TTexture tex{3, 2, kTex3x2};
  CXTCMap map{{0xFF000000, 0x00112233, 0x01FFFFFF, 0x80808080}};
  Cbitmap b(nullptr, 0, 0, 5, 4);
  // This pixel lies under texel value 2, whose colour XORs: 0x00102030 ^ 0x01FFFFFF = 0x01EFDFCF,
  // and clearing the top byte gives 0x00EFDFCF.
  At(b, 3, 1) = 0x00102030;
  b.XTCBlit(Pix{1, 1}, &tex, map);
  EXPECT_EQ(At(b, 1, 1), kWhite);       // value 0: left
  EXPECT_EQ(At(b, 2, 1), 0x00112233u);  // value 1: stored
  EXPECT_EQ(At(b, 3, 1), 0x00EFDFCFu);  // value 2: inverted, transparency cleared
  EXPECT_EQ(At(b, 1, 2), 0x007F7F7Fu);  // value 3: XOR, transparency cleared
  EXPECT_EQ(At(b, 3, 2), 0x00112233u);
  EXPECT_EQ(At(b, 4, 1), kWhite);

  // The cursor form draws with its hot spot at the point.
  TCursor cursor;
  static_cast<TTexture&>(cursor) = tex;
  cursor.hotX = 1;
  cursor.hotY = -1;
  Cbitmap c(nullptr, 0, 0, 5, 4);
  // The top left corner is the point minus the hot spot, (2 - 1, 0 + 1) = (1, 1), so texel (1, 0)
  // with value 1 lands on (2, 1).
  c.XTCBlit(Pix{2, 0}, &cursor, map);
  EXPECT_EQ(At(c, 2, 1), 0x00112233u);
}

TEST(GfxTexture, ScaledTexturesCoverBlocks) {
  TTexture tex{3, 2, kTex3x2};
  // Each colour equals its texel value, so pixels compare directly with Texel. None is white, so
  // Marked counts the whole block: 6 texels at scale 3 make 54 pixels.
  CXTCMap map{{0x00000000, 0x00000001, 0x00000002, 0x00000003}};
  for (long scale : {1L, 2L, 3L, 4L}) {
    Cbitmap b(nullptr, 0, 0, 16, 12);
    b.XTCBlit(scale, Pix{1, 1}, &tex, map);
    EXPECT_EQ(Marked(b, kWhite).size(), static_cast<size_t>(6 * scale * scale)) << scale;
    for (long y = 0; y < 2 * scale; ++y)
      for (long x = 0; x < 3 * scale; ++x) EXPECT_EQ(At(b, 1 + x, 1 + y), tex.Texel(x / scale, y / scale)) << scale;
  }
  Cbitmap b(nullptr, 0, 0, 4, 4);
  b.XTCBlit(0, Pix{0, 0}, &tex, map);
  EXPECT_TRUE(Marked(b, kWhite).empty());
}

TEST(GfxTexture, PatternsAreFixedToTheScreen) {
  // A 6 x 6 pattern whose texel value is its column mod 4 in every row.
  unsigned char rows[6 * 2];
  // The lowest two bits hold the leftmost texel: the first byte gives columns 0 to 3 the values 0
  // to 3, the second gives columns 4 and 5 the values 0 and 1.
  for (int r = 0; r < 6; ++r) rows[2 * r] = 0b11100100, rows[2 * r + 1] = 0b0100;
  TTexture pattern{6, 6, rows};
  CXTCMap map{{10, 11, 12, 13}};
  Cbitmap root(nullptr, 0, 0, 12, 2);
  Cbitmap win(&root, 1, 0, 11, 2);
  // The rectangle overruns the window on both sides and is clipped to screen columns 1 to 11. X =
  // 1 shows texel column 0, colour 10; X = 6 shows column 5, value 1, colour 11.
  win.PatRect(-1, 0, 20, 1, pattern, map, Pix{-1, 0});
  // Screen column X shows texel column (X + 5) mod 6.
  for (long x = 1; x < 12; ++x) EXPECT_EQ(At(root, x, 0), map.colors[((x + 5) % 6) % 4]) << x;
  EXPECT_EQ(At(root, 0, 0), kWhite);
  TTexture narrow{5, 6, rows};
  // A pattern 5 texels wide is not tiled. No map colour is white, so a white pixel proves nothing
  // was drawn there.
  win.PatRect(0, 1, 10, 1, narrow, map, Pix{0, 0});
  EXPECT_EQ(At(root, 3, 1), kWhite);
}

TEST(GfxTexture, XorFillsAndHatching) {
  Cbitmap b(nullptr, 0, 0, 6, 6);
  Lcg rng{5};
  for (long i = 0; i < 36; ++i) b.pixels[i] = static_cast<unsigned>(rng.Next(0, 0xFFFFFFF));
  auto before = Snapshot(b);
  b.FunRect(1, 1, 4, 3, 0x12345678ABCDEF01ul);
  EXPECT_EQ(At(b, 1, 1), before[7] ^ 0xABCDEF01u);
  // XOR is its own inverse, so a second identical fill restores the picture. This needs the top
  // byte to be kept, unlike in the texture XOR above.
  b.FunRect(1, 1, 4, 3, 0x12345678ABCDEF01ul);
  EXPECT_EQ(Snapshot(b), before);

  Cbitmap d(nullptr, 0, 0, 6, 6);
  // Bit n of the mask selects the pixels with (x + y) mod 6 = n. 21 has bits 0, 2 and 4 set, which
  // gives a checkerboard.
  d.PaintDiagonals(0, 0, 6, 6, 21, 0);
  for (long y = 0; y < 6; ++y)
    for (long x = 0; x < 6; ++x) EXPECT_EQ(At(d, x, y), (x + y) % 2 == 0 ? 0u : kWhite);
  d.PaintDiagonals(0, 0, 6, 6, 63, 0xFF000000);
  EXPECT_EQ(At(d, 1, 0), kWhite);
  d.PaintDiagonals(0, 0, 6, 6, 2, 0x80000000);  // only X + Y = 1 mod 6, blended
  EXPECT_EQ(At(d, 1, 0), 0x007F7F7Fu);
  At(d, 2, 3) = 0x00123456;
  // Bit 5 selects x + y = 5, which takes in (2, 3) and (0, 5) but not (0, 4), still black from the
  // first call.
  d.InvoDiagonals(0, 0, 6, 6, 1 << 5);
  EXPECT_EQ(At(d, 2, 3), 0x00123456u ^ 0x00FFFF80u);
  EXPECT_EQ(At(d, 0, 5), kWhite ^ 0x00FFFF80u);
  EXPECT_EQ(At(d, 0, 4), 0u);
}

TEST(GfxResample, StretchMixesFourNeighbours) {
  Cbitmap src(nullptr, 0, 0, 2, 2);
  unsigned const px[4] = {0x00000000, 0x00FF0000, 0x000000FF, 0x80FFFFFF};
  for (int i = 0; i < 4; ++i) src.pixels[i] = px[i];
  Cbitmap* big = src.stretch(4, 4);
  ASSERT_NE(big, nullptr);
  // Steps (2 * 256 - 256) / 4 = 64: fractions 0, 64, 128, 192 of the way.
  auto Channel = [](unsigned c, int shift) { return (c >> shift) & 0xFFu; };
  // The top byte is mixed like the colours. For j = 2, i = 0 the red channel is 255 * 128 * 256 /
  // 65536 = 127, rounded down.
  auto mix = [&](long h, long e, int shift) {
    unsigned long top = Channel(px[0], shift) * (256 - h) + Channel(px[1], shift) * h;
    unsigned long bot = Channel(px[2], shift) * (256 - h) + Channel(px[3], shift) * h;
    return static_cast<unsigned>((top * (256 - e) + bot * e) / 65536);
  };
  for (long i = 0; i < 4; ++i)
    for (long j = 0; j < 4; ++j) {
      unsigned expect = 0;
      for (int shift = 0; shift <= 24; shift += 8) expect |= mix(j * 64, i * 64, shift) << shift;
      EXPECT_EQ(At(*big, j, i), expect) << j << "," << i;
    }
  unsigned* raw = ImageStretch<unsigned int>(src.pixels, 2, 2, 4, 4);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(std::vector<unsigned>(raw, raw + 16), Snapshot(*big));
  // The raw result is a malloc block and is freed as such, while the bitmap from stretch is
  // deleted.
  std::free(raw);
  delete big;

  // The four weights add up to exactly 65536, so a flat colour must survive without rounding loss.
  Fill(src, 0x00204060);
  big = src.stretch(5, 3);
  for (unsigned p : Snapshot(*big)) EXPECT_EQ(p, 0x00204060u);
  delete big;
  EXPECT_EQ(src.stretch(0, 4), nullptr);
  // A source one pixel wide has no right-hand neighbour to mix with, so both forms return null.
  Cbitmap thin(nullptr, 0, 0, 1, 5);
  EXPECT_EQ(thin.stretch(3, 3), nullptr);
  EXPECT_EQ(ImageStretch<unsigned int>(thin.pixels, 1, 5, 3, 3), nullptr);
  Cbitmap dest(nullptr, 0, 0, 3, 3);
  EXPECT_EQ(src.stretchOn(&dest), &dest);
  EXPECT_EQ(At(dest, 2, 2), 0x00204060u);
}

TEST(GfxResample, BilinearStretchWeights) {
  Cbitmap src(nullptr, 0, 0, 8, 8);
  Fill(src, 0x00804020);
  struct Case {
    // The weight is the share of the tint out of 256, and 400 acts like 256. At 128 the red
    // channel is (0x80 + 0x10) / 2 = 0x48.
    long weight;
    unsigned expect;
  } const cases[] = {{0, 0x00804020}, {256, 0x001020F0}, {400, 0x001020F0}, {128, 0x00483088}};
  for (Case const& c : cases) {
    Cbitmap dst(nullptr, 0, 0, 10, 10);
    // Only columns 0 to 5 and rows 3 to 9 of this rectangle fall inside the bitmap.
    dst.bilinearStretch(-2, 3, 8, 20, &src, 0, 0, 8, 8, c.weight, 0x001020F0);
    EXPECT_EQ(At(dst, 0, 3), c.expect) << c.weight;
    EXPECT_EQ(At(dst, 5, 9), c.expect) << c.weight;
    EXPECT_EQ(At(dst, 6, 3), kWhite);
    EXPECT_EQ(At(dst, 0, 2), kWhite);
  }
  // A gradient resamples between its columns: 1/128-pixel steps of (2 * 128 - 128) / 4 = 32.
  Cbitmap ramp(nullptr, 0, 0, 2, 2);
  ramp.pixels[0] = ramp.pixels[2] = 0;
  ramp.pixels[1] = ramp.pixels[3] = 0x00000080;
  Cbitmap dst(nullptr, 0, 0, 4, 1);
  dst.bilinearStretch(0, 0, 4, 1, &ramp, 0, 0, 2, 1, 0, 0);
  EXPECT_EQ(Snapshot(dst), (std::vector<unsigned>{0, 32, 64, 96}));
}

TEST(GfxResample, MapQuadrilateral) {
  Cbitmap src(nullptr, 0, 0, 11, 11);
  for (long y = 0; y < 11; ++y)
    for (long x = 0; x < 11; ++x) At(src, x, y) = static_cast<unsigned>(y * 16 + x);
  Cbitmap dst(nullptr, 0, 0, 20, 20);
  dst.map(&src, 0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 10, 0, 10, 10, 0, 10);
  std::vector<Pix> drawn = Marked(dst, kWhite);
  EXPECT_EQ(drawn.size(), 10u * 11u);  // columns 0 to 9, rows 0 to 10
  for (Pix p : drawn) {
    EXPECT_LE(p.x, 9);
    EXPECT_EQ(At(dst, p.x, p.y), static_cast<unsigned>(p.y * 16 + p.x));
  }
  // A mirrored map reads the source from the other side; transparent pixels are left.
  At(src, 10, 0) = 0xFF000000;
  Cbitmap mirror(nullptr, 0, 0, 20, 20);
  // The second group of corners runs right to left, so column x shows source column 10 - x: (1, 5)
  // reads (9, 5), and (0, 0) reads the transparent pixel.
  mirror.map(&src, 0, 0, 10, 0, 10, 10, 0, 10, 10, 0, 0, 0, 0, 10, 10, 10);
  EXPECT_EQ(At(mirror, 0, 0), kWhite);
  EXPECT_EQ(At(mirror, 1, 5), static_cast<unsigned>(5 * 16 + 9));
  // Degenerate corners draw nothing.
  Cbitmap flat(nullptr, 0, 0, 20, 20);
  // One group of corners lies on row 0 and the other on a diagonal, so neither encloses an area.
  flat.map(&src, 0, 0, 5, 0, 9, 0, 3, 0, 0, 0, 1, 1, 2, 2, 3, 3);
  EXPECT_TRUE(Marked(flat, kWhite).empty());
}

}  // namespace
