// The clipping engine: piece order, exact coverage against a per-pixel reference, visibility
// questions and scrolling.
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/gfx_test_util.h"

namespace {

TEST(GfxClip, SiblingInTheMiddleGivesFourPiecesInOrder) {
  Cbitmap root(nullptr, 0, 0, 30, 30);
  Cbitmap win(&root, 5, 5, 10, 10);
  Cbitmap small(&root, 9, 9, 2, 2);
  root.SetChildPos(&small, 0);
  std::vector<Piece> expect = {{5, 5, 14, 8, &root},     // top band
                               {5, 9, 8, 10, &root},     // left of the sibling
                               {11, 9, 14, 10, &root},   // right of it
                               {5, 11, 14, 14, &root}};  // bottom band
  EXPECT_EQ(Pieces(win, 0, 0, 9, 9), expect);
}

TEST(GfxClip, OccluderOverTheBottomEdgeTakesSidesFirst) {
  Cbitmap root(nullptr, 0, 0, 30, 30);
  Cbitmap win(&root, 0, 0, 10, 10);
  Cbitmap low(&root, 4, 8, 2, 5);
  root.SetChildPos(&low, 0);
  std::vector<Piece> expect = {{0, 8, 3, 9, &root}, {6, 8, 9, 9, &root}, {0, 0, 9, 7, &root}};
  EXPECT_EQ(Pieces(win, 0, 0, 9, 9), expect);
}

TEST(GfxClip, CoveredHiddenAndClampedRectangles) {
  Cbitmap root(nullptr, 0, 0, 30, 30);
  Cbitmap win(&root, 10, 10, 10, 10);
  Cbitmap lid(&root, 0, 0, 30, 30);
  root.SetChildPos(&lid, 0);
  EXPECT_TRUE(Pieces(win, 0, 0, 9, 9).empty());
  EXPECT_TRUE(win.IsCovered());
  EXPECT_FALSE(win.IsColVisible(3));
  EXPECT_EQ(win.GetVisibleHeight(), 0);
  lid.Hide();
  EXPECT_EQ(Pieces(win, 0, 0, 9, 9), (std::vector<Piece>{{10, 10, 19, 19, &root}}));
  EXPECT_FALSE(win.IsCovered());
  // Negative origin and a rectangle past the bitmap are clamped before any callback.
  EXPECT_EQ(Pieces(win, -5, -5, 50, 3), (std::vector<Piece>{{10, 10, 19, 13, &root}}));
  // A child reaching beyond its parent is cut at the parent's edge.
  Cbitmap overhang(&win, 6, 6, 10, 10);
  EXPECT_EQ(Pieces(overhang, 0, 0, 9, 9), (std::vector<Piece>{{16, 16, 19, 19, &root}}));
  // Empty rectangles call nothing.
  EXPECT_TRUE(Pieces(win, 5, 5, 4, 9).empty());
  // Null occluder: the bitmap's own children do not cover.
  EXPECT_EQ(Pieces(win, 0, 0, 9, 9, nullptr).size(), 1u);
  EXPECT_EQ(Pieces(win, 0, 0, 9, 9).size(), 2u);
}

TEST(GfxClip, VisibilityQuestions) {
  Cbitmap root(nullptr, 0, 0, 40, 40);
  Cbitmap win(&root, 0, 10, 20, 20);
  Cbitmap bottomCover(&root, 0, 25, 40, 15);
  root.SetChildPos(&bottomCover, 0);
  EXPECT_EQ(win.GetVisibleHeight(), 15);
  EXPECT_TRUE(win.IsVisibleIn(0, 14, 5, 1));
  EXPECT_FALSE(win.IsVisibleIn(0, 15, 5, 5));
  Cbitmap column(&win, 3, 0, 1, 20);
  EXPECT_FALSE(win.IsColVisible(3));
  EXPECT_TRUE(win.IsColVisible(4));
  EXPECT_TRUE(win.IsColVisible(-7));  // clamped to column 0
}

// Exact coverage: over random trees the pieces of a rectangle are disjoint, lie inside the clamped
// rectangle and cover exactly the pixels that no visible bitmap above covers.
TEST(GfxClip, PiecesMatchPerPixelVisibility) {
  Lcg rng{12345};
  for (int round = 0; round < 200; ++round) {
    Cbitmap root(nullptr, 0, 0, 40, 30);
    std::vector<std::unique_ptr<Cbitmap>> all;
    std::vector<Cbitmap*> nodes = {&root};
    for (int i = 0; i < 8; ++i) {
      Cbitmap* p = nodes[rng.Next(0, static_cast<long>(nodes.size()) - 1)];
      all.push_back(std::make_unique<Cbitmap>(p, rng.Next(-5, 30), rng.Next(-5, 25), rng.Next(0, 20), rng.Next(0, 20)));
      if (rng.Next(0, 4) == 0) all.back()->Hide();
      if (rng.Next(0, 1)) p->SetChildPos(all.back().get(), 0);
      nodes.push_back(all.back().get());
    }
    Cbitmap* target = nodes[rng.Next(1, static_cast<long>(nodes.size()) - 1)];
    long x0 = rng.Next(-3, 15), y0 = rng.Next(-3, 15);
    long x1 = x0 + rng.Next(-1, 20), y1 = y0 + rng.Next(-1, 20);
    std::vector<int> hits(40 * 30, 0);
    for (Piece const& p : Pieces(*target, x0, y0, x1, y1)) {
      ASSERT_EQ(p.root, &root);
      for (long y = p.y0; y <= p.y1; ++y)
        for (long x = p.x0; x <= p.x1; ++x) ++hits[y * 40 + x];
    }
    Pix d = target->FBDelta(nullptr);
    for (long y = 0; y < 30; ++y)
      for (long x = 0; x < 40; ++x) {
        long lx = x - d.x, ly = y - d.y;
        bool inRect = lx >= x0 && lx <= x1 && ly >= y0 && ly <= y1 && lx >= 0 && ly >= 0 && lx < target->width &&
                      ly < target->height;
        long px = lx, py = ly;
        bool visible = inRect && target->ClipIntercept(&px, &py) == &root;
        ASSERT_EQ(hits[y * 40 + x], visible ? 1 : 0) << "round " << round << " at " << x << "," << y;
      }
    // Children must go before their parents.
    while (!all.empty()) all.pop_back();
  }
}

TEST(GfxClip, ScrollMovesOnlyInsidePieces) {
  Cbitmap root(nullptr, 0, 0, 4, 4);
  for (unsigned i = 0; i < 16; ++i) root.pixels[i] = i;
  auto before = Snapshot(root);
  root.NEEScroll(0, 0);
  root.NEEScroll(4, 0);
  root.NEEScroll(0, -4);
  EXPECT_EQ(Snapshot(root), before);
  root.NEEScroll(0, 1);
  EXPECT_EQ(Snapshot(root), (std::vector<unsigned>{0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  for (unsigned i = 0; i < 16; ++i) root.pixels[i] = i;
  root.NEEScroll(1, 0);
  EXPECT_EQ(Snapshot(root), (std::vector<unsigned>{0, 0, 1, 2, 4, 4, 5, 6, 8, 8, 9, 10, 12, 12, 13, 14}));
  for (unsigned i = 0; i < 16; ++i) root.pixels[i] = i;
  root.NEEScroll(-1, -1);
  EXPECT_EQ(Snapshot(root), (std::vector<unsigned>{5, 6, 7, 3, 9, 10, 11, 7, 13, 14, 15, 11, 12, 13, 14, 15}));

  // A child covering the right half: each half scrolls on its own, nothing crosses.
  for (unsigned i = 0; i < 16; ++i) root.pixels[i] = i;
  Cbitmap half(&root, 2, 0, 2, 4);
  root.NEEScroll(1, 0);
  EXPECT_EQ(Snapshot(root), (std::vector<unsigned>{0, 0, 2, 3, 4, 4, 6, 7, 8, 8, 10, 11, 12, 12, 14, 15}));
}

TEST(GfxClip, LowLevelScrollAndClipX) {
  Cbitmap b(nullptr, 0, 0, 3, 3);
  for (unsigned i = 0; i < 9; ++i) b.pixels[i] = i;
  b.LowLevelUScroll(0, 0, 3, 3, 0, -1);
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{3, 4, 5, 6, 7, 8, 6, 7, 8}));
  b.LowLevelUScroll(-10, -10, 100, 100, 0, 1);  // rectangle kept inside the buffer
  EXPECT_EQ(Snapshot(b), (std::vector<unsigned>{3, 4, 5, 3, 4, 5, 6, 7, 8}));

  long a = 5, e = -3;
  EXPECT_TRUE(b.ClipX(a, e));
  EXPECT_EQ(a, 2);
  EXPECT_EQ(e, 0);
  a = -1, e = -9;
  EXPECT_FALSE(b.ClipX(a, e));
  a = 3, e = 7;
  EXPECT_FALSE(b.ClipX(a, e));
}

}  // namespace
