// Blits (modes, global transparency, stretching, cutting), raw copies, scrolls and rotations.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/gfx_test_util.h"
#include "ui/gfx/tile_blit.h"

namespace {

// The colour of a freshly built bitmap, so any other value marks a drawn pixel.
constexpr unsigned kWhite = 0x00FFFFFF;

// A 1 x 1 source image holding one pixel.
struct OnePixel {
  unsigned p;
  // Points at this object's own p, so a copy of the struct would still refer to the first one's
  // pixel.
  TBitmap img{0, 0, 1, 1, &p, nullptr, nullptr, nullptr, 0, 0};
  explicit OnePixel(unsigned v) : p(v) {}
};

// Runs one source pixel through the 1:1 painter and the stretching painter, which differ for
// pixels with a transparency byte. Mode 0 ignores the key, mode 1 skips pixels equal to it, and
// mode 2 paints it where the source has no colour. A t of 0 is opaque and 255 or more draws
// nothing; in between, black over white gives (255 * t) >> 8, so 128 gives 0x7F and 64 gives 0x3F.
TEST(GfxBlit, PixelRulesOfBothPainters) {
  struct Case {
    unsigned src, key;
    long mode, t;
    unsigned oneToOne, stretched;  // result over opaque white
  } const cases[] = {
      {0x00000000, kTransparent, 1, 255, kWhite, kWhite},  // invisible blit
      {0x00000000, kTransparent, 1, 300, kWhite, kWhite},
      {0xFF000000, kTransparent, 1, 0, kWhite, kWhite},            // skipped
      {0xFF000000, kTransparent, 0, 0, 0xFF000000, kWhite},        // copied as is / no colour
      {0x80FF0000, kTransparent, 1, 0, 0x80FF0000, 0x00FE7F7F},    // kept / blended beneath
      {0x00000000, kTransparent, 0, 128, 0x007F7F7F, 0x007F7F7F},  // global transparency
      {0x00000000, kTransparent, 0, 64, 0x003F3F3F, 0x003F3F3F},
      {0x00123456, 0x00123456, 1, 0, kWhite, kWhite},          // key colour skipped
      {0xFF000000, 0x00ABCDEF, 2, 0, 0x00ABCDEF, 0x00ABCDEF},  // key painted
      {0xFF000000, 0x00000000, 2, 128, 0x007F7F7F, 0x007F7F7F},
      {0x00102030, 0x00ABCDEF, 2, 0, 0x00102030, 0x00102030},
  };
  for (Case const& c : cases) {
    OnePixel src(c.src);
    Cbitmap one(nullptr, 0, 0, 3, 3), two(nullptr, 0, 0, 3, 3);
    one.Blit(1, 1, 1, 1, &src.img, 0, 0, 1, 1, c.key, c.mode, c.t);
    // Doubling the target size selects the stretching painter; the far corner of its 2 x 2 block
    // is checked below.
    two.Blit(1, 1, 2, 2, &src.img, 0, 0, 1, 1, c.key, c.mode, c.t);
    EXPECT_EQ(At(one, 1, 1), c.oneToOne) << std::hex << c.src << " mode " << c.mode;
    EXPECT_EQ(At(two, 2, 2), c.stretched) << std::hex << c.src << " mode " << c.mode;
    EXPECT_EQ(At(one, 0, 0), kWhite);
  }
}

TEST(GfxBlit, SourceRectangleIsCutAtTheSourceEdge) {
  Cbitmap src(nullptr, 0, 0, 8, 2);
  Fill(src, 0);
  Cbitmap dst(nullptr, 0, 0, 30, 4);
  // Only columns 5 to 7 of the 8 exist, so 3 of the 10 requested are painted. The target shrinks
  // with the source and is not stretched to fill 10.
  dst.Blit(0, 0, 10, 1, &src, 5, 0, 10, 1, kTransparent, 0, 0);
  EXPECT_EQ(Marked(dst, kWhite).size(), 3u);
  Fill(dst, kWhite);
  // At twice the size the same 3 source columns cover 6 target pixels.
  dst.Blit(0, 0, 20, 1, &src, 5, 0, 10, 1, kTransparent, 0, 0);
  EXPECT_EQ(Marked(dst, kWhite).size(), 6u);
  Fill(dst, kWhite);
  dst.Blit(0, 0, 4, 4, &src, 9, 0, 4, 4, kTransparent, 0, 0);  // starts past the edge
  dst.Blit(0, 0, 4, 4, &src, 0, 0, 0, 4, kTransparent, 0, 0);
  EXPECT_TRUE(Marked(dst, kWhite).empty());
}

TEST(GfxBlit, StretchSamplesPixelCentres) {
  Cbitmap src(nullptr, 0, 0, 2, 2);
  unsigned const colours[4] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) src.pixels[i] = colours[i];
  Cbitmap dst(nullptr, 0, 0, 4, 4);
  dst.Blit(0, 0, 4, 4, &src, 0, 0, 2, 2, kTransparent, 0, 0);
  // Each source pixel becomes a 2 x 2 block.
  EXPECT_EQ(Snapshot(dst), (std::vector<unsigned>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
  // Shrinking 4 -> 3 samples columns (x * 2730 + 1365) >> 11: 0, 1, 3.
  Cbitmap wide(nullptr, 0, 0, 4, 1);
  for (unsigned i = 0; i < 4; ++i) wide.pixels[i] = i;
  Cbitmap small(nullptr, 0, 0, 3, 1);
  small.Blit(0, 0, 3, 1, &wide, 0, 0, 4, 1, kTransparent, 0, 0);
  // 1365, 4095 and 6825 shifted right by 11 give 0, 1 and 3, so source column 2 is dropped.
  EXPECT_EQ(Snapshot(small), (std::vector<unsigned>{0, 1, 3}));
  // A 16-bit source always goes through the stretching painter, 1:1 or not.
  unsigned short half[2] = {0x7C00, 0x8000};
  // The final 1 marks 16-bit pixels, which is why the pointer is cast. 0x7C00 has the five red
  // bits set and widens to full red; 0x8000 has the top bit set and leaves the target as it was.
  TBitmap img{0, 0, 2, 1, reinterpret_cast<unsigned*>(half), nullptr, nullptr, nullptr, 0, 1};
  Cbitmap out(nullptr, 0, 0, 2, 1);
  out.Blit(0, 0, 2, 1, &img, 0, 0, 2, 1, kTransparent, 0, 0);
  EXPECT_EQ(Snapshot(out), (std::vector<unsigned>{0x00FF0000, kWhite}));
}

TEST(GfxBlit, ChildSourceAndDestinationUseTheirRoots) {
  Cbitmap screen(nullptr, 0, 0, 10, 10);
  Cbitmap win(&screen, 4, 5, 4, 4);
  Cbitmap cover(&win, 2, 0, 2, 4);  // the window's own child covers its right half
  Cbitmap pic(nullptr, 0, 0, 4, 4);
  for (unsigned i = 0; i < 16; ++i) pic.pixels[i] = i;
  win.Blit(0, 0, 4, 4, &pic, 0, 0, 4, 4, kTransparent, 0, 0);
  EXPECT_EQ(At(screen, 4, 5), 0u);
  // Window pixel (1, 3) lies at screen (5, 8) and takes picture pixel 3 * 4 + 1 = 13.
  EXPECT_EQ(At(screen, 5, 8), 13u);
  EXPECT_EQ(At(screen, 6, 5), kWhite);
  // Reading from a window reads its root at the window's offset.
  Cbitmap copy(nullptr, 0, 0, 2, 2);
  copy.Blit(0, 0, 2, 2, &win, 0, 1, 2, 2, kTransparent, 0, 0);
  // Row 1 of the window starts at screen (4, 6), where the first blit put 4 and 5; the row below
  // holds 8 and 9.
  EXPECT_EQ(Snapshot(copy), (std::vector<unsigned>{4, 5, 8, 9}));
}

// A tiled blit paints what a Blit of each tile would, also under a covering child, past the
// left edge, with a last tile cut short, in every mode, faded or not, and from a 16-bit source.
TEST(GfxBlit, ATiledBlitPaintsWhatABlitOfEachTileWould) {
  unsigned tilePixels[6] = {0x00102030, kTransparent, 0x00ABCDEF, 0x80FF0000, 0x00010203, 0x00445566};
  TBitmap tile{0, 0, 3, 2, tilePixels, nullptr, nullptr, nullptr, 0, 0};
  unsigned short half[6] = {0x7C00, 0x8000, 0x03E0, 0x001F, 0x7FFF, 0x0000};
  TBitmap tile16{0, 0, 3, 2, reinterpret_cast<unsigned*>(half), nullptr, nullptr, nullptr, 0, 1};
  const struct {
    TBitmap* source;
    unsigned key;
    long mode, t, x, width;
  } cases[] = {
      {&tile, kTransparent, 1, 0, 1, 14},    {&tile, kTransparent, 1, 64, 1, 14}, {&tile, kTransparent, 0, 0, -4, 20},
      {&tile, 0x00ABCDEF, 1, 0, 2, 9},       {&tile, 0x00000000, 2, 128, 0, 17},  {&tile16, kTransparent, 1, 0, 1, 11},
      {&tile16, kTransparent, 0, 64, -2, 8},
  };
  for (const auto& c : cases) {
    Cbitmap tiled(nullptr, 0, 0, 20, 6), each(nullptr, 0, 0, 20, 6);
    // Every pixel starts as a different grey, so a fade that reads the wrong target pixel changes
    // the result.
    for (long i = 0; i < 20 * 6; ++i) tiled.pixels[i] = each.pixels[i] = 0x00010101u * unsigned(i);
    Cbitmap tiledWin(&tiled, 1, 2, 18, 3), eachWin(&each, 1, 2, 18, 3);
    // The covers hide window columns 7 and 8, so the tiles are clipped in the middle of the strip,
    // not only at its ends.
    Cbitmap tiledCover(&tiledWin, 7, 0, 2, 3), eachCover(&eachWin, 7, 0, 2, 3);
    // The height of 3 is more than the tile's two rows, yet the reference paints only two: tiles
    // repeat across, not down.
    TileBlit(tiledWin, c.x, 0, c.width, 3, c.source, c.key, c.mode, c.t);
    for (long at = c.x; at < c.x + c.width; at += 3) {
      // Cuts the last tile: from x 1 with width 14 the tiles start at 1, 4, 7, 10 and 13, and the
      // last is 2 wide.
      const long w = std::min(3L, c.x + c.width - at);
      eachWin.Blit(at, 0, w, 2, c.source, 0, 0, w, 2, c.key, c.mode, c.t);
    }
    EXPECT_EQ(Snapshot(tiled), Snapshot(each)) << "mode " << c.mode << " t " << c.t << " x " << c.x;
  }
}

TEST(GfxBlit, BlitIn2FitsAndCentres) {
  Cbitmap img(nullptr, 0, 0, 100, 50);
  Fill(img, 0);
  Cbitmap dst(nullptr, 0, 0, 60, 60);
  long left = 10, right = 50, top = 5, bottom = 45;
  // The four bounds go in as the box and come back as the area painted, right and bottom
  // exclusive. 100 x 50 in a 40 x 40 box becomes 40 x 20, and the spare 20 rows are halved: top 5
  // + 10, bottom 45 - 10.
  dst.BlitIn2(left, right, top, bottom, &img);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(right, 50);
  EXPECT_EQ(top, 15);
  EXPECT_EQ(bottom, 35);
  EXPECT_EQ(Marked(dst, kWhite).size(), 800u);
  EXPECT_EQ(At(dst, 10, 15), 0u);
  EXPECT_EQ(At(dst, 10, 14), kWhite);
  // Small images are centred, never enlarged; tall ones shrink to the box height.
  Cbitmap tall(nullptr, 0, 0, 10, 40);
  left = 0, right = 20, top = 0, bottom = 20;
  dst.BlitIn2(left, right, top, bottom, &tall);
  EXPECT_EQ(right - left, 5);
  EXPECT_EQ(bottom - top, 20);
  // The spare width is 20 - 5 = 15, and its half is cut down to 7.
  EXPECT_EQ(left, 7);
  Cbitmap tiny(nullptr, 0, 0, 4, 2);
  left = 0, right = 20, top = 0, bottom = 20;
  dst.BlitIn2(left, right, top, bottom, &tiny);
  EXPECT_EQ(left, 8);
  EXPECT_EQ(top, 9);
  EXPECT_EQ(right, 12);
}

TEST(GfxBlit, LowLevelBlitIntoPlainBuffer) {
  unsigned short data[4] = {0x001F, 0x8000, 0x8000, 0x03E0};
  TBitmap img{0, 0, 2, 2, reinterpret_cast<unsigned*>(data), nullptr, nullptr, nullptr, 0, 1};
  unsigned buffer[9];
  std::fill(buffer, buffer + 9, 7u);
  // The 2 x 2 image lands on buffer indexes 4, 5, 7 and 8; the two 0x8000 pixels leave 5 and 7
  // alone.
  TBitmap::LowLevelBlit(buffer, 1, 1, 3, 3, &img, 0, 0, 2, 2);
  EXPECT_EQ(std::vector<unsigned>(buffer, buffer + 9),
            (std::vector<unsigned>{7, 7, 7, 7, 0x000000FF, 7, 7, 7, 0x0000FF00}));
  std::fill(buffer, buffer + 9, 7u);
  // Only source pixel (1, 1), the green one, is left inside the buffer, at index 0.
  TBitmap::LowLevelBlit(buffer, -1, -1, 3, 3, &img, 0, 0, 2, 2);  // skips a column and a row
  EXPECT_EQ(buffer[0], 0x0000FF00u);
  EXPECT_EQ(buffer[1], 7u);
  TBitmap::LowLevelBlit(buffer, 3, 0, 3, 3, &img, 0, 0, 2, 2);  // wholly outside
  EXPECT_EQ(buffer[2], 7u);
}

TEST(GfxBlit, RawCopyIgnoresCoveringWindows) {
  Cbitmap src(nullptr, 0, 0, 4, 4);
  for (unsigned i = 0; i < 16; ++i) src.pixels[i] = i;
  Cbitmap screen(nullptr, 0, 0, 6, 6);
  Cbitmap win(&screen, 1, 1, 3, 3);
  Cbitmap cover(&win, 0, 0, 3, 3);
  // One column is cut at the left, so reading starts at source (1, 2), which is 2 * 4 + 1 = 9. The
  // window is 3 wide, so 9 to 11 and 13 to 15 are copied, through the cover.
  win.UUBlit(-1, 0, 4, 2, &src, 0, 2);  // the cut at the left moves the source start
  EXPECT_EQ(At(screen, 1, 1), 9u);
  EXPECT_EQ(At(screen, 3, 1), 11u);
  EXPECT_EQ(At(screen, 1, 2), 13u);
  EXPECT_EQ(At(screen, 0, 1), kWhite);
  EXPECT_EQ(At(screen, 4, 1), kWhite);
  EXPECT_EQ(Marked(screen, kWhite).size(), 6u);
}

TEST(GfxBlit, RawScrolls) {
  Cbitmap b(nullptr, 0, 0, 2, 3);
  for (unsigned i = 0; i < 6; ++i) b.pixels[i] = i;
  // Rows move up by one, and the row uncovered at the bottom keeps its old pixels.
  b.UVScroll(-1);
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{2, 3, 4, 5, 4, 5}));
  // Shifts of the full height, the full width or zero change nothing.
  b.UVScroll(3);
  b.UHScroll(2);
  b.UHScroll(0);
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{2, 3, 4, 5, 4, 5}));
  b.UHScroll(1);
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{2, 2, 4, 4, 4, 4}));
  Cbitmap screen(nullptr, 0, 0, 4, 1);
  for (unsigned i = 0; i < 4; ++i) screen.pixels[i] = i;
  Cbitmap win(&screen, 1, 0, 3, 1);
  Cbitmap cover(&win, 0, 0, 3, 1);  // ignored
  win.UHScroll(-1);
  // Only columns 1 to 3 move; column 0 belongs to the screen outside the window.
  EXPECT_EQ(Snapshot(screen), (std::vector<unsigned>{0, 2, 3, 3}));
}

TEST(GfxBlit, RotationsTurnAndRestore) {
  Cbitmap b(nullptr, 0, 0, 3, 2);
  for (unsigned i = 0; i < 6; ++i) b.pixels[i] = i;  // rows: 0 1 2 / 3 4 5
  auto before = Snapshot(b);
  // The bottom left pixel becomes the top left one, and width and height change places.
  ASSERT_TRUE(b.RotateRight());
  EXPECT_EQ(b.width, 2);
  EXPECT_EQ(b.height, 3);
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{3, 0, 4, 1, 5, 2}));
  ASSERT_TRUE(b.RotateLeft());
  EXPECT_EQ(Snapshot(b), before);
  ASSERT_TRUE(b.RotateLeft());
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{2, 5, 1, 4, 0, 3}));
  ASSERT_TRUE(b.RotateRight());
  EXPECT_EQ(Snapshot(b), before);
  Cbitmap empty(nullptr, 0, 0, 0, 4);
  // Rotation is refused for a bitmap without pixels and, below, for a child, which draws into its
  // root's pixels.
  EXPECT_FALSE(empty.RotateRight());
  Cbitmap child(&b, 0, 0, 1, 1);
  EXPECT_FALSE(child.RotateLeft());
}

}  // namespace
