// The bitmap tree: stacking order, re-parenting, pushed sizes, coordinates and hit tests.
#include <gtest/gtest.h>

#include "tests/ui/gfx_test_util.h"

namespace {

// Builds small bitmap trees on the stack and checks their links, return values and converted
// coordinates. Children are linked from the bottom of the stack upwards: firstChild is the lowest,
// and a newly constructed child goes in below its siblings. A child has no pixels of its own,
// while a root has a buffer, so moving between the two roles drops or creates one. Hit tests and
// conversions rewrite the point passed in, which is why it is often set again between calls.
TEST(GfxTree, LaterChildLiesBelowEarlierOne) {
  Cbitmap root(nullptr, 0, 0, 40, 40);
  Cbitmap older(&root, 0, 0, 10, 10);
  Cbitmap newer(&root, 5, 5, 10, 10);
  EXPECT_EQ(root.firstChild, &newer);
  EXPECT_EQ(newer.nextSibling, &older);
  EXPECT_EQ(root.childCount, 2);
  EXPECT_EQ(newer.pixels, nullptr);
  // (7, 7) lies in both children and the upper one wins. (12, 12) lies only in the lower one and
  // becomes 12 - 5 = 7.
  long px = 7, py = 7;
  EXPECT_EQ(root.GetBitmapAt(&px, &py), &older);
  EXPECT_EQ(px, 7);
  px = 12, py = 12;
  EXPECT_EQ(root.GetBitmapAt(&px, &py), &newer);
  EXPECT_EQ(px, 7);
  EXPECT_EQ(py, 7);
}

TEST(GfxTree, AddChildAndPositionsFromTop) {
  Cbitmap root(nullptr, 0, 0, 40, 40);
  Cbitmap a(&root, 0, 0, 5, 5), b(&root, 0, 0, 5, 5), c(&root, 0, 0, 5, 5);
  // Stack from the bottom: c, b, a.
  EXPECT_EQ(root.GetChildPosFromTop(&a), 0);
  EXPECT_EQ(root.GetChildPosFromTop(&c), 2);
  // GetChildPos counts from the bottom, whereas GetChildPosFromTop, AddChild and SetChildPos count
  // from the top. Both lookups give -1 for a bitmap that is not a child.
  EXPECT_EQ(root.GetChildPos(&c), 0);
  Cbitmap stranger(nullptr, 0, 0, 1, 1);
  EXPECT_EQ(root.GetChildPosFromTop(&stranger), -1);
  EXPECT_EQ(root.GetChildPos(&stranger), -1);

  Cbitmap d(nullptr, 0, 0, 5, 5);
  EXPECT_TRUE(root.AddChild(&d, 0));
  EXPECT_EQ(root.GetChildPosFromTop(&d), 0);
  EXPECT_EQ(root.childCount, 4);
  EXPECT_TRUE(root.AddChild(&d, 99));  // re-adding moves it to the bottom
  EXPECT_EQ(root.GetChildPos(&d), 0);
  EXPECT_EQ(root.childCount, 4);
  EXPECT_TRUE(root.AddChild(&d, 1));
  EXPECT_EQ(root.GetChildPosFromTop(&d), 1);
  EXPECT_FALSE(root.AddChild(nullptr, 0));

  root.SetChildPos(&c, 0);
  EXPECT_EQ(root.GetChildPosFromTop(&c), 0);
  // A position past the end is taken as the bottom.
  root.SetChildPos(&c, 10);
  EXPECT_EQ(root.GetChildPos(&c), 0);
  root.SetChildPos(&stranger, 0);  // not a child: nothing happens
  EXPECT_EQ(root.childCount, 4);
  EXPECT_EQ(stranger.parent, nullptr);
}

TEST(GfxTree, DetachingGivesOwnBufferAndDestructionUnlinks) {
  Cbitmap root(nullptr, 0, 0, 40, 40);
  auto* child = new Cbitmap(&root, 3, 4, 6, 5);
  EXPECT_TRUE(child->SetParent(&root));  // same parent: nothing changes
  EXPECT_EQ(root.childCount, 1);
  EXPECT_TRUE(child->SetParent(nullptr));
  EXPECT_EQ(root.childCount, 0);
  // Leaving the tree gives the child a fresh buffer of 6 * 5 = 30 pixels. The assertion stops the
  // test before the loop could read through null.
  ASSERT_NE(child->pixels, nullptr);
  for (long i = 0; i < 30; ++i) EXPECT_EQ(child->pixels[i], kFreshPixel);
  EXPECT_TRUE(root.AddChild(child, 0));
  EXPECT_EQ(root.childCount, 1);
  Cbitmap sibling(&root, 0, 0, 2, 2);
  // Sibling was added later, so it is below child and points to it. The destructor must unlink
  // child, or nextSibling would dangle.
  delete child;
  EXPECT_EQ(root.childCount, 1);
  EXPECT_EQ(root.firstChild, &sibling);
  EXPECT_EQ(sibling.nextSibling, nullptr);

  Cbitmap keep(&root, 0, 0, 4, 4);
  // With true the removed bitmap stays without a buffer; with false, below, it gets one.
  EXPECT_TRUE(root.RemoveChild(&keep, true));
  EXPECT_EQ(keep.pixels, nullptr);
  EXPECT_EQ(keep.parent, nullptr);
  EXPECT_FALSE(root.RemoveChild(&keep, false));  // no longer a child
  EXPECT_TRUE(root.AddChild(&keep, 0));
  EXPECT_TRUE(root.RemoveChild(&keep, false));
  EXPECT_NE(keep.pixels, nullptr);
}

TEST(GfxTree, PushAndPopRestoreRectangle) {
  Cbitmap root(nullptr, 0, 0, 100, 100);
  Cbitmap mid(&root, 10, 20, 50, 50);
  Cbitmap leaf(&mid, 3, 4, 10, 10);
  // The arguments are width, height, x, y. The leaf now starts at 40 + 3 = 43, 50 + 4 = 54, while
  // its original place stays 10 + 3 = 13, 20 + 4 = 24.
  EXPECT_TRUE(mid.PushSize(30, 30, 40, 50));
  EXPECT_EQ(mid.x, 40);
  EXPECT_EQ(mid.width, 30);
  Pix now = leaf.FBDelta(nullptr);
  Cbitmap* rootSeen = nullptr;
  Pix original = leaf.FBOriginalDelta(&rootSeen);
  EXPECT_EQ(rootSeen, &root);
  EXPECT_EQ(now.x, 43);
  EXPECT_EQ(now.y, 54);
  EXPECT_EQ(original.x, 13);
  EXPECT_EQ(original.y, 24);
  long px = 0, py = 0;
  leaf.FromParentDomainToMineOriginal(&px, &py);
  EXPECT_EQ(px, -13);
  // A point in the pre-push rectangle hits through the original positions.
  px = 14, py = 25;
  // The pushed rectangle of mid starts at (40, 50) and does not contain (14, 25), so only the
  // original positions lead to leaf, at (14 - 13, 25 - 24).
  EXPECT_EQ(root.GetBitmapAtOriginal(&px, &py), &leaf);
  EXPECT_EQ(px, 1);
  EXPECT_EQ(py, 1);
  EXPECT_TRUE(mid.PopSize());
  EXPECT_EQ(mid.x, 10);
  EXPECT_EQ(mid.y, 20);
  EXPECT_EQ(mid.width, 50);
  EXPECT_EQ(mid.height, 50);
  EXPECT_FALSE(mid.PopSize());  // empty stack
  // The failed pop shows the stack is empty, so this loop fills it exactly. The next push is
  // refused and leaves the size as it was.
  for (int i = 0; i < Cbitmap::kSizeStackDepth; ++i) mid.PushSize(5, 5, 0, 0);
  EXPECT_FALSE(mid.PushSize(6, 6, 1, 1));
  EXPECT_EQ(mid.width, 5);
}

TEST(GfxTree, CoordinateConversions) {
  Cbitmap root(nullptr, 0, 0, 100, 100);
  Cbitmap mid(&root, 10, 20, 50, 50);
  Cbitmap leaf(&mid, 3, 4, 10, 10);
  long px = 1, py = 2;
  // Each level adds its position up to the root: 1 + 3 + 10 = 14 and 2 + 4 + 20 = 26.
  // FromParentDomainToMine is the inverse.
  EXPECT_EQ(leaf.ParentCoordinates(&px, &py), &root);
  EXPECT_EQ(px, 14);
  EXPECT_EQ(py, 26);
  leaf.FromParentDomainToMine(&px, &py);
  EXPECT_EQ(px, 1);
  EXPECT_EQ(py, 2);
  TBitmap& data = leaf;
  EXPECT_EQ(data.ParentCoordinates(&px, &py), static_cast<TBitmap*>(&root));
  EXPECT_EQ(px, 14);
  TBitmap raw{5, 5, 2, 2, nullptr, nullptr, nullptr, nullptr, 0, 0};
  // Without a parent the bitmap returns itself, and its own position (5, 5) is not added.
  EXPECT_EQ(raw.ParentCoordinates(&px, &py), &raw);
  EXPECT_EQ(px, 14);
  Cbitmap* r = nullptr;
  Pix d = root.FBDelta(&r);
  EXPECT_EQ(r, &root);
  EXPECT_EQ(d.x, 0);
}

TEST(GfxTree, HitTestsSkipHiddenAndCoveredPoints) {
  Cbitmap root(nullptr, 0, 0, 40, 40);
  Cbitmap win(&root, 5, 5, 20, 20);
  Cbitmap inner(&win, 2, 2, 4, 4);
  long px = 8, py = 8;
  EXPECT_EQ(root.GetBitmapAt(&px, &py), &inner);
  // A hidden child lets the point through to the window behind it, where 8 - 5 = 3. A hidden root
  // gives null.
  inner.Hide();
  px = 8, py = 8;
  EXPECT_EQ(root.GetBitmapAt(&px, &py), &win);
  EXPECT_EQ(px, 3);
  root.Hide();
  px = 8, py = 8;
  EXPECT_EQ(root.GetBitmapAt(&px, &py), nullptr);
  root.flags = 0;
  inner.flags = 0;
  px = 50, py = 1;
  EXPECT_EQ(root.GetBitmapAt(&px, &py), nullptr);

  // ClipIntercept: a point under a visible child or an upper sibling is dropped.
  px = 3, py = 3;
  // Unlike GetBitmapAt, this starts from the window's own coordinates. (3, 3) is under inner,
  // which covers 2 to 5, so the window does not own that point on screen.
  EXPECT_EQ(win.ClipIntercept(&px, &py), nullptr);
  px = 10, py = 10;
  EXPECT_EQ(win.ClipIntercept(&px, &py), &root);
  EXPECT_EQ(px, 15);
  EXPECT_EQ(py, 15);
  Cbitmap above(&root, 14, 14, 5, 5);
  // The constructor puts the new window at the bottom, so it must be raised before it can cover
  // win at (15, 15).
  root.SetChildPos(&above, 0);
  px = 10, py = 10;
  EXPECT_EQ(win.ClipIntercept(&px, &py), nullptr);
  above.Hide();
  px = 10, py = 10;
  EXPECT_EQ(win.ClipIntercept(&px, &py), &root);
  // A child reaching past its parent: the outside part is dropped.
  Cbitmap wide(&win, 15, 0, 20, 3);
  px = 10, py = 1;
  // The point is inside wide, but 15 + 10 = 25 is past win's width of 20.
  EXPECT_EQ(wide.ClipIntercept(&px, &py), nullptr);
}

TEST(GfxTree, PackedFlagsRoundTrip) {
  Cbitmap b(nullptr, 0, 0, 1, 1);
  // Entry n of the list stands for bit n of the packed value, and a zero entry ends the list.
  // 0x140 holds 0x40 and 0x100, so bits 1 and 2 give 6.
  unsigned const masks[] = {0x2, 0x40, 0x100, 0};
  b.flags = 0x140;
  EXPECT_EQ(b.PackedFlags(masks), 6u);
  unsigned const none[] = {0};
  EXPECT_EQ(b.PackedFlags(none), 0u);
  b.UnpackFlags(masks, 1);
  EXPECT_EQ(b.flags, 0x2u);
  // Listed flags whose bit is clear are switched off, so 0x2 goes when 0x100 comes.
  b.UnpackFlags(masks, 4);
  EXPECT_EQ(b.flags, 0x100u);
}

TEST(GfxBuffer, ResizeCases) {
  Cbitmap b(nullptr, 0, 0, 2, 2);
  for (unsigned i = 0; i < 4; ++i) b.pixels[i] = i;
  // This form keeps pixels at their coordinates: 2 and 3 move from index 2 and 3 to 3 and 4, and
  // the new edge is fresh.
  EXPECT_TRUE(b.ResizeFrameBuffer2(3, 3));
  std::vector<unsigned> expect = {0, 1, kFreshPixel, 2, 3, kFreshPixel, kFreshPixel, kFreshPixel, kFreshPixel};
  EXPECT_EQ(Snapshot(b), expect);

  Cbitmap r(nullptr, 0, 0, 4, 2);
  for (unsigned i = 0; i < 8; ++i) r.pixels[i] = i;
  // This form keeps the linear order instead, so 4 x 2 becomes 2 x 4 with the same sequence and
  // pixels change coordinates.
  EXPECT_TRUE(r.ResizeFrameBuffer(2, 4));
  EXPECT_EQ(Snapshot(r), (std::vector<unsigned>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(r.width, 2);
  EXPECT_TRUE(r.ResizeFrameBuffer(3, 3));  // grown part is fresh white
  EXPECT_EQ(r.pixels[8], kFreshPixel);
  // A negative width becomes 0 while the height is kept, and an empty area has no buffer.
  EXPECT_TRUE(r.ResizeFrameBuffer(-5, 10));
  EXPECT_EQ(r.pixels, nullptr);
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 10);
  EXPECT_TRUE(r.ResizeFrameBuffer(0, 0));
  EXPECT_EQ(r.pixels, nullptr);
  // The product would be 2 to the power 80, beyond a 64-bit count. The refused call keeps the old
  // size.
  EXPECT_FALSE(r.ResizeFrameBuffer(1L << 40, 1L << 40));  // too large to address
  EXPECT_EQ(r.width, 0);

  Cbitmap empty(nullptr, 0, 0, 0, 7);
  EXPECT_EQ(empty.pixels, nullptr);
}

TEST(GfxBuffer, SetSizeOfRootAndChild) {
  Cbitmap root(nullptr, 0, 0, 4, 4);
  // The result tells whether anything changed, so asking for the current size gives false.
  EXPECT_FALSE(root.SetSize(4, 4));
  EXPECT_TRUE(root.SetSize(6, 5));
  EXPECT_EQ(root.width, 6);
  EXPECT_EQ(root.pixels[29], kFreshPixel);
  Cbitmap child(&root, 1, 1, 2, 2);
  EXPECT_TRUE(child.SetSize(3, 3, 1, 1));
  EXPECT_EQ(child.pixels, nullptr);
  // A new position alone counts as a change, even at the same size.
  EXPECT_TRUE(child.SetSize(3, 3, 2, 2));
  EXPECT_FALSE(child.SetSize(3, 3, 2, 2));
  At(root, 0, 0) = 7;
  EXPECT_TRUE(root.SetSize2(8, 8));
  EXPECT_EQ(At(root, 0, 0), 7u);
  EXPECT_FALSE(root.SetSize2(8, 8));
}

}  // namespace
