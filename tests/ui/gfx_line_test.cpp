// Integer lines (pixel choice, colours, depths), stippled lines and the sub-pixel lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/gfx_test_util.h"
#include "ui/gfx/lines.h"

namespace {

constexpr unsigned kWhite = 0x00FFFFFF;

// The midpoint walk written out step by step as a reference, ends ordered by x.
std::vector<Pix> ReferenceWalk(long x1, long y1, long x2, long y2) {
  // With x in rising order only y can run either way, and s carries its sign. A vertical line
  // keeps its order.
  if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
  long dx = x2 - x1, dy = y2 - y1, ady = std::abs(dy), s = dy < 0 ? -1 : 1;
  std::vector<Pix> out;
  // An exact diagonal takes the other branch, as does a single point, whose loop runs once.
  if (ady < dx) {
    // The error starts half a length below zero and the line steps when it reaches zero. For (0,0)
    // to (4,2) it starts at -2, becomes 0 after the first pixel, steps y and drops to -4, which
    // gives rows 0, 1, 1, 2, 2.
    long e = -(dx / 2), y = y1;
    for (long x = x1; x <= x2; ++x) {
      out.push_back({x, y});
      e += ady;
      if (e >= 0) y += s, e -= dx;
    }
  } else {
    // The same rule with the axes exchanged: (0,0) to (2,5) starts at -2 and gives columns 0, 1,
    // 1, 1, 2, 2.
    long e = -(ady / 2), x = x1;
    for (long i = 0, y = y1; i <= ady; ++i, y += s) {
      out.push_back({x, y});
      e += dx;
      if (e >= 0) ++x, e -= ady;
    }
  }
  return out;
}

// Orders by row, then column, to match the list Marked returns; the drawing order is not compared.
std::vector<Pix> Sorted(std::vector<Pix> v) {
  std::sort(v.begin(), v.end(), [](Pix a, Pix b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  return v;
}

TEST(GfxLine, PixelChoiceInBothDirections) {
  struct Case {
    long x1, y1, x2, y2;
    std::vector<Pix> expect;
  } const cases[] = {
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      {0, 0, 2, 5, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      {3, 3, 3, 3, {{3, 3}}},
      {1, 2, 4, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {2, 5, 2, 1, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {0, 1, 1, 0, {{1, 0}, {0, 1}}},
  };
  // Exchanging the two ends must not change the chosen pixels, even where the error term ties.
  for (Case const& c : cases)
    for (bool backwards : {false, true}) {
      Cbitmap b(nullptr, 0, 0, 8, 8);
      if (backwards)
        b.Line(c.x2, c.y2, 0, c.x1, c.y1, 0, 0, 0, nullptr);
      else
        b.Line(c.x1, c.y1, 0, c.x2, c.y2, 0, 0, 0, nullptr);
      EXPECT_EQ(Marked(b, kWhite), Sorted(c.expect))
          << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << (backwards ? " backwards" : "");
    }
}

// Lines of every slope, clipped by random covering windows, draw exactly the reference walk's
// pixels where they are visible.
TEST(GfxLine, ClippedLinesMatchTheReferenceWalk) {
  // The fixed seed repeats the same lines in each run, so a reported round can be replayed.
  Lcg rng{777};
  for (int round = 0; round < 400; ++round) {
    Cbitmap root(nullptr, 0, 0, 48, 40);
    Cbitmap win(&root, rng.Next(-4, 4), rng.Next(-4, 4), 44, 36);
    std::vector<std::unique_ptr<Cbitmap>> covers;
    for (int i = 0, n = static_cast<int>(rng.Next(0, 4)); i < n; ++i) {
      covers.push_back(
          std::make_unique<Cbitmap>(&root, rng.Next(0, 40), rng.Next(0, 34), rng.Next(1, 15), rng.Next(1, 15)));
      root.SetChildPos(covers.back().get(), 0);
    }
    // The ends may lie far outside the 44 x 36 window. A line that enters midway must still have
    // the error term of the full walk, or its pixels shift.
    long x1 = rng.Next(-30, 70), y1 = rng.Next(-30, 70), x2 = rng.Next(-30, 70), y2 = rng.Next(-30, 70);
    win.Line(x1, y1, 0, x2, y2, 0, 0, 0, nullptr);
    std::vector<Pix> expect;
    for (Pix p : ReferenceWalk(x1, y1, x2, y2)) {
      long px = p.x, py = p.y;
      // The bounds are tested first; ClipIntercept then turns px and py into root coordinates, and
      // those are what is stored. A result other than the root means a cover hides the pixel.
      if (p.x >= 0 && p.y >= 0 && p.x < win.width && p.y < win.height && win.ClipIntercept(&px, &py) == &root)
        expect.push_back({px, py});
    }
    ASSERT_EQ(Marked(root, kWhite), Sorted(expect)) << "round " << round;
    covers.clear();
  }
}

TEST(GfxLine, TransparentColoursAndTranslucentLines) {
  Cbitmap b(nullptr, 0, 0, 8, 3);
  b.Line(0, 0, 0, 7, 0, 0, 0xFF000000, 0xFF000000, nullptr);
  EXPECT_TRUE(Marked(b, kWhite).empty());
  b.Line(0, 1, 0, 7, 1, 0, 0x80000000, 0x80000000, nullptr);
  for (long x = 0; x < 8; ++x) EXPECT_EQ(At(b, x, 1), 0x007F7F7Fu);  // fill blend
  // Fading to no colour: the pixels whose transparency reaches 255 are left alone.
  b.Line(0, 2, 0, 7, 2, 0, 0x00000000, 0xFF000000, nullptr);
  for (long k = 0; k < 8; ++k) {
    unsigned c = ColorBlendAlpha(0, 0xFF000000, k, 8, 65536 / 8);
    unsigned t = c >> 24;
    // Black at transparency t over white leaves (255 * t) >> 8 in a channel; the multiplication
    // below copies it to all three. White is left out because it is already a whole pixel.
    unsigned expect = t == 0xFF ? kWhite : (255 * t) >> 8;
    if (t != 0xFF) expect = expect * 0x010101u;
    EXPECT_EQ(At(b, k, 2), expect) << k;
  }
}

TEST(GfxLine, GradientFallsShortOfTheSecondColour) {
  for (long n : {2L, 5L, 7L, 20L}) {
    Cbitmap b(nullptr, 0, 0, 24, 1);
    b.Line(0, 0, 0, n - 1, 0, 0, 0x00000000, 0x00FFFFFF, nullptr);
    for (long k = 0; k < n; ++k) {
      // The divisor is the pixel count n, not n - 1, so the last pixel stops early: with n = 5 it
      // is 255 * 4 * 13107 / 65536, cut to 203.
      unsigned v = static_cast<unsigned>(255 * k * (65536 / n) / 65536);
      EXPECT_EQ(At(b, k, 0), v * 0x010101u) << n << " " << k;
    }
    EXPECT_LT(At(b, n - 1, 0) & 0xFF, 255u);
  }
  // Drawn upward, a steep line takes its first end's colour at that end.
  Cbitmap up(nullptr, 0, 0, 3, 10);
  Cbitmap down(nullptr, 0, 0, 3, 10);
  up.Line(0, 9, 0, 2, 0, 0, 0x00000000, 0x00FFFFFF, nullptr);
  // The same line with its ends and colours exchanged.
  down.Line(2, 0, 0, 0, 9, 0, 0x00FFFFFF, 0x00000000, nullptr);
  EXPECT_EQ(Snapshot(up), Snapshot(down));
  EXPECT_EQ(At(up, 0, 9), 0u);
}

TEST(GfxLine, DepthBuffer) {
  Cbitmap b(nullptr, 0, 0, 5, 2);
  unsigned char depth[10];
  std::fill(depth, depth + 10, 100);
  // Depth at step k is ((n - k) * z1 + k * z2) * scale / 65536 with n = 5, scale 13107.
  b.Line(0, 0, 0, 4, 0, 200, 0x00000000, 0x00000000, depth);
  for (long k = 0; k < 5; ++k) {
    // The depths come to 0, 39, 79, 119 and 159, so against the stored 100 only the first three
    // pixels are drawn.
    long z = ((5 - k) * 0 + k * 200) * 13107 / 65536;
    EXPECT_EQ(At(b, k, 0), z < 100 ? 0u : kWhite) << k;
    EXPECT_EQ(depth[k], z < 100 ? z : 100) << k;
  }
  // Equal depth is not drawn; a fully transparent colour still lowers the depth.
  std::fill(depth + 5, depth + 10, 0);
  // The second row uses depth entries 5 to 9. Both the stored and the new depth are 0 here.
  b.Line(0, 1, 0, 4, 1, 0, 0x00000000, 0x00000000, depth);
  EXPECT_EQ(At(b, 0, 1), kWhite);
  std::fill(depth + 5, depth + 10, 50);
  // At step 1 the transparency has fallen to 255 * 4 * 13107 / 65536, cut to 203, so that pixel is
  // blended while the first is not drawn.
  b.Line(0, 1, 9, 4, 1, 9, 0xFF000000, 0x00000000, depth);
  EXPECT_EQ(At(b, 0, 1), kWhite);       // the first end's colour is no colour
  EXPECT_EQ(depth[5], 8);               // yet its depth 45 * 13107 / 65536 is stored
  EXPECT_EQ(At(b, 1, 1), 0x00CACACAu);  // transparency 203: (255 * 203) >> 8
  EXPECT_EQ(depth[6], 8);
}

TEST(GfxLine, StipplePatternFollowsTheScreen) {
  Cbitmap root(nullptr, 0, 0, 6, 3);
  Cbitmap win(&root, 1, 1, 5, 2);
  unsigned const pattern[4] = {0xA, 0xB, 0xFF000000, 0xD};
  win.StippleLine(0, 0, 3, 0, pattern, 0, 0);
  win.StippleLine(0, 1, 3, 1, pattern, 0, 0);
  // The entry is chosen by root coordinates, not window ones: x odd adds 1 and y odd adds 2, so
  // root (1, 1) takes entry 3 although it is the window's first pixel.
  EXPECT_EQ(At(root, 1, 1), 0xDu);
  EXPECT_EQ(At(root, 2, 1), kWhite);  // pattern entry without colour
  EXPECT_EQ(At(root, 1, 2), 0xBu);
  EXPECT_EQ(At(root, 2, 2), 0xAu);
  // Still inside the window, but past the line's last column, root column 4.
  EXPECT_EQ(At(root, 5, 1), kWhite);
}

TEST(GfxPlotLine, SubPixelPixelChoice) {
  // bits is the number of fraction bits in the coordinates: with 7, 256 is two pixels and 64 half
  // a pixel; with 4, 8 to 56 runs from the middle of row 0 to the middle of row 3.
  struct Case {
    long bits, x1, y1, x2, y2;
    std::vector<Pix> expect;
  } const cases[] = {
      {7, 0, 0, 256, 128, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
      {7, 256, 128, 0, 0, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
      {7, 64, 64, 64, 64, {{0, 0}}},
      // Through grid corners a steep line takes the vertical step first.
      {0, 0, 3, 3, 0, {{2, 0}, {3, 0}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3}}},
      {4, 8, 8, 8, 56, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
  };
  for (Case const& c : cases) {
    Cbitmap b(nullptr, 0, 0, 6, 6);
    b.PlotLine(c.bits, c.x1, c.y1, c.x2, c.y2, 0);
    EXPECT_EQ(Marked(b, kWhite), Sorted(c.expect)) << c.x1 << "," << c.y1;
  }
}

TEST(GfxPlotLine, ChainIsFourConnectedAndCoveredWindowsChangeNothingElse) {
  Lcg rng{4242};
  for (int round = 0; round < 300; ++round) {
    long x1 = rng.Next(-500, 6000), y1 = rng.Next(-500, 5000);
    // With 7 fraction bits these ends reach about 4 pixels before the bitmap and 7 past its far
    // edges.
    long x2 = rng.Next(-500, 6000), y2 = rng.Next(-500, 5000);
    Cbitmap plain(nullptr, 0, 0, 40, 32);
    plain.PlotLine(7, x1, y1, x2, y2, 0);
    std::vector<Pix> drawn = Marked(plain, kWhite);
    // Every drawn pixel inside the bitmap has a 4-neighbour in the chain unless it is alone.
    for (Pix p : drawn) {
      bool linked = drawn.size() == 1;
      for (Pix q : drawn) linked |= std::abs(p.x - q.x) + std::abs(p.y - q.y) == 1;
      // Pixels on the border are excused because their neighbour in the chain may lie outside the
      // bitmap.
      EXPECT_TRUE(linked || p.x == 0 || p.y == 0 || p.x == 39 || p.y == 31) << round;
    }
    Cbitmap covered(nullptr, 0, 0, 40, 32);
    Cbitmap lid(&covered, rng.Next(0, 35), rng.Next(0, 28), rng.Next(1, 12), rng.Next(1, 12));
    covered.PlotLine(7, x1, y1, x2, y2, 0);
    for (long y = 0; y < 32; ++y)
      for (long x = 0; x < 40; ++x) {
        long px = x, py = y;
        // A null result means the lid covers the pixel, which must then stay white; elsewhere the
        // uncovered drawing must be matched exactly.
        unsigned expect = covered.ClipIntercept(&px, &py) ? At(plain, x, y) : kWhite;
        ASSERT_EQ(At(covered, x, y), expect) << round << " at " << x << "," << y;
      }
  }
}

TEST(GfxPlotLine, TranslucentColourGoesBeneath) {
  Cbitmap b(nullptr, 0, 0, 3, 1);
  At(b, 0, 0) = 0x00102030;
  At(b, 1, 0) = 0xFF000000;
  At(b, 2, 0) = 0x80FFFFFF;
  // The line fills in behind what is there: an opaque pixel hides it, a pixel without colour takes
  // its value unchanged, and a half transparent one is mixed with it.
  b.PlotLine(0, 0, 0, 2, 0, 0x40000000);
  EXPECT_EQ(At(b, 0, 0), 0x00102030u);
  EXPECT_EQ(At(b, 1, 0), 0x40000000u);
  EXPECT_EQ(At(b, 2, 0), 0x007E7E7Eu);  // (0 * 128 + 255 * 127) >> 8
}

TEST(GfxPlotLine, PlaidXorTwiceRestores) {
  Lcg rng{99};
  Cbitmap b(nullptr, 0, 0, 30, 30);
  for (long i = 0; i < 900; ++i) b.pixels[i] = static_cast<unsigned>(rng.Next(0, 0x7FFFFFFF));
  auto before = Snapshot(b);
  for (int i = 0; i < 20; ++i) {
    long x1 = rng.Next(-200, 4000), y1 = rng.Next(-200, 4000);
    // At most 3800 / 128 = 29 in whole pixels, within the 30 x 30 bitmap.
    long x2 = rng.Next(0, 3800), y2 = rng.Next(0, 3800);  // this end inside: something is drawn
    long px = rng.Next(-30, 30), py = rng.Next(-30, 30);
    b.PlaidXorPlotLine(7, x1, y1, x2, y2, 0x00FF00FF, 0x0000FF00, px, py, 0x0F3F0A5Au);
    EXPECT_NE(Snapshot(b), before);
    // XOR undoes itself only if ends, colours, phase and pattern are the same as in the first
    // call.
    b.PlaidXorPlotLine(7, x1, y1, x2, y2, 0x00FF00FF, 0x0000FF00, px, py, 0x0F3F0A5Au);
    EXPECT_EQ(Snapshot(b), before);
  }
}

TEST(GfxPlotLine, PlaidPatternPhase) {
  // Column pattern: only bit 0; row pattern empty. Phase 3 puts bit 0 on columns 3, 15, ...
  Cbitmap b(nullptr, 0, 0, 16, 1);
  // Over zero the XOR leaves the line colour itself, so the two colours can be read directly.
  Fill(b, 0);
  b.PlaidXorPlotLine(0, 0, 0, 15, 0, 0x1, 0x2, 3, 0, 0x1);
  // The pattern repeats every 12 pixels, so bit 0 falls on columns 3 and 15.
  for (long x = 0; x < 16; ++x) EXPECT_EQ(At(b, x, 0), (x % 12 == 3) ? 0x2u : 0x1u) << x;
}

TEST(GfxPlotLine, ClipLineToRect) {
  struct Case {
    long x1, y1, x2, y2;
    bool inside;
    long ex1, ey1, ex2, ey2;
  } const cases[] = {
      {-20, 5, -11, 9, false, 0, 0, 0, 0},  // wholly left
      {-10, 0, 30, 40, true, 0, 10, 20, 30},
      {5, 5, 15, 15, true, 10, 10, 15, 15},
      {0, 30, 30, 0, true, 0, 30, 20, 10},
      {12, 12, 12, 12, true, 12, 12, 12, 12},
      {12, 40, 12, 40, false, 12, 40, 12, 40},
      {0, 50, 30, 50, false, 0, 0, 0, 0},  // horizontal, below: nothing to move toward
  };
  for (Case const& c : cases) {
    long x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
    // The bounds are left 0, top 10, right 20 and bottom 30, edges included, and the ends are
    // moved in place. From (-10,0) to (30,40), y is x + 10, so the ends become (0,10) and (20,30).
    EXPECT_EQ(ClipLineToRect(0, 10, 20, 30, x1, y1, x2, y2), c.inside) << c.x1 << "," << c.y1;
    // Rejected lines with zeros as expected ends are not checked further. The rejected point
    // (12,40) is, and it must come back unchanged.
    if (c.inside || c.ex1 || c.ey1) {
      EXPECT_EQ(x1, c.ex1);
      EXPECT_EQ(y1, c.ey1);
      EXPECT_EQ(x2, c.ex2);
      EXPECT_EQ(y2, c.ey2);
    }
  }
}

}  // namespace
