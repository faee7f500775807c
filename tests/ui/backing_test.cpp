// The backing store (save and restore over the bitmap tree), the overlay and the double buffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "tests/ui/windows_test_util.h"
#include "ui/windows/backing_buffer.h"
#include "ui/gfx/backing_overlay.h"
#include "ui/gfx/backing_store.h"

namespace {

constexpr unsigned kRepaint = 0x80;

// A bitmap that only wants a repaint when its area is exposed again.
class TExposed : public Cbitmap {
 public:
  using Cbitmap::Cbitmap;
  void BackingStorePass(CBackingStore::CParcel const& p) override { BackingStoreRepaintOnExpose(*this, p); }
};

// A bitmap that keeps its own pixels, and records the pieces it was handed.
class TKeeper : public Cbitmap {
 public:
  using Cbitmap::Cbitmap;
  void BackingStorePass(CBackingStore::CParcel const& p) override {
    pieces.push_back({p.x0, p.y0, p.x1, p.y1});
    BackingStoreSavePixels(*this, p);
  }
  std::vector<std::vector<long>> pieces;
};

void FillRoot(Cbitmap& root, unsigned colour) {
  for (long i = 0; i < root.width * root.height; ++i) root.pixels[i] = colour;
}

}  // namespace

TEST(BackingStore, RestoreMarksExactlyTheCoveredWindows) {
  // A 100 x 100 root with windows at known places; the saved window is 30..59 x 30..59.
  // A new child goes to the bottom of the stack: built from the top down.
  Cbitmap root(nullptr, 0, 0, 100, 100);
  Cbitmap saved(&root, 30, 30, 30, 30);
  Cbitmap cover(&root, 35, 35, 20, 20);    // a plain bitmap above `hidden`
  TExposed nested(&cover, 0, 0, 5, 5);     // a child of `cover` under the saved window
  TExposed hidden(&root, 40, 40, 10, 10);  // under it, but wholly covered by `cover`
  TExposed beside(&root, 70, 0, 20, 20);   // outside the saved window
  TExposed under(&root, 20, 20, 20, 20);   // overlaps the saved window's top-left corner
  std::vector<Cbitmap*> all{&root, &under, &beside, &hidden, &cover, &nested, &saved};

  Cbitmap::CBackingStore store;
  store << saved;
  EXPECT_EQ(store.buffer, Cbitmap::CBackingStore::kMarker);
  for (Cbitmap* b : all) EXPECT_EQ(b->flags & kRepaint, 0u) << "saving marks nothing";
  EXPECT_FALSE(saved.IsHidden()) << "the saved bitmap is shown again";

  store >> saved;
  struct Case {
    Cbitmap* b;
    bool marked;
  };
  for (Case c : {Case{&under, true}, Case{&beside, false}, Case{&hidden, false}, Case{&nested, true}}) {
    SCOPED_TRACE(c.b->x);
    EXPECT_EQ((c.b->flags & kRepaint) != 0, c.marked);
  }
}

TEST(BackingStore, NothingToTellGivesNullAndRestoresNothing) {
  Cbitmap root(nullptr, 0, 0, 100, 100);
  Cbitmap plain(&root, 0, 0, 50, 50);
  TExposed far(&root, 80, 80, 10, 10);
  Cbitmap saved(&root, 10, 10, 20, 20);
  Cbitmap::CBackingStore store;
  store << saved;
  EXPECT_EQ(store.buffer, nullptr);
  store >> saved;
  EXPECT_EQ(far.flags & kRepaint, 0u);
}

TEST(BackingStore, PixelsComeBackAfterBeingDrawnOver) {
  Cbitmap root(nullptr, 0, 0, 40, 30);
  Cbitmap popup(&root, 5, 4, 10, 6);
  TKeeper sketch(&root, 0, 0, 40, 30);
  for (long y = 0; y < 30; ++y)
    for (long x = 0; x < 40; ++x) root.pixels[y * 40 + x] = static_cast<unsigned>(x << 16 | y << 8 | (x ^ y));
  std::vector<unsigned> before(root.pixels, root.pixels + 40 * 30);

  // Two extents: the second overlaps nothing new beyond the first one's rows.
  TExtent extents[2] = {{0, 0, 10, 3}, {0, 3, 10, 3}};
  Cbitmap::CBackingStore store;
  store.Save(popup, 2, extents);
  ASSERT_NE(store.buffer, nullptr);
  ASSERT_NE(store.buffer, Cbitmap::CBackingStore::kMarker);
  // 60 tuples: the count heads the buffer, the first tuple is the first pixel of the last extent.
  EXPECT_EQ(store.buffer[0] << 16 | store.buffer[1] << 8 | store.buffer[2], 60);
  unsigned first = before[7 * 40 + 5] & 0xFFFFFF;
  EXPECT_EQ(store.buffer[3], first >> 16);
  EXPECT_EQ(store.buffer[4], first >> 8 & 0xFF);
  EXPECT_EQ(store.buffer[5], first & 0xFF);
  EXPECT_EQ(sketch.pieces.front(), (std::vector<long>{5, 7, 14, 9}));

  popup.Rect(0, 0, 10, 6, 0x00123456, 0x00123456);
  ASSERT_NE(std::vector<unsigned>(root.pixels, root.pixels + 40 * 30), before);
  store.Restore(popup, 2, extents);
  EXPECT_EQ(std::vector<unsigned>(root.pixels, root.pixels + 40 * 30), before);
}

TEST(BackingStore, ShortBufferStopsTheRestore) {
  Cbitmap root(nullptr, 0, 0, 20, 20);
  FillRoot(root, 0x00000000);
  TKeeper sketch(&root, 0, 0, 20, 20);
  Cbitmap popup(&root, 0, 0, 4, 4);
  Cbitmap::CBackingStore store;
  store << popup;
  ASSERT_NE(store.buffer, nullptr);
  // Claim fewer tuples than the piece needs: nothing may be read past them.
  store.buffer[2] = 15;
  FillRoot(root, 0x00ABCDEF);
  store >> popup;
  EXPECT_EQ(root.pixels[0], 0x00ABCDEFu);
}

TEST(BackingStore, SavingAgainReplacesTheEarlierData) {
  Cbitmap root(nullptr, 0, 0, 20, 20);
  TKeeper sketch(&root, 0, 0, 20, 20);
  Cbitmap popup(&root, 2, 2, 4, 4);
  Cbitmap::CBackingStore store;
  store << popup;
  unsigned char* first = store.buffer;
  ASSERT_NE(first, nullptr);
  store << popup;  // the first block is freed (the leak checker would report it otherwise)
  ASSERT_NE(store.buffer, nullptr);
  store.Clear();
  EXPECT_EQ(store.buffer, nullptr);
}

namespace {

// A 3 x 2 texture: texel 1 paints red, texel 0 leaves the pixel.
const unsigned char kTexels[2] = {0x04, 0x01};  // row 0: 0 1 0, row 1: 1 0 0
const TTexture kTexture{3, 2, kTexels};
const CXTCMap kMap{{0xFF000000u, 0x00FF0000u, 0xFF000000u, 0xFF000000u}};
constexpr unsigned kGround = 0x00FFFFFF;
constexpr unsigned kMark = 0x000000FF;

}  // namespace

TEST(Overlay, ShowAtTwiceDrawsOnce) {
  Cbitmap target(nullptr, 0, 0, 20, 10);
  FillRoot(target, kGround);
  COverlay overlay(target, Pix{8, 8});
  overlay.BeHonest();
  overlay.ShowAt(Pix{2, 3}, kTexture, kMap);
  EXPECT_EQ(target.GetPixel(3, 3), 0x00FF0000u);
  EXPECT_EQ(target.GetPixel(2, 4), 0x00FF0000u);
  // A pixel under a leaving texel changes behind the overlay's back; a second draw would first
  // put the saved background back over it.
  target.SetPixel(2, 3, kMark);
  overlay.ShowAt(Pix{2, 3}, kTexture, kMap);
  EXPECT_EQ(target.GetPixel(2, 3), kMark);

  // A new position puts the old background back before saving the new one.
  overlay.ShowAt(Pix{10, 3}, kTexture, kMap);
  EXPECT_EQ(target.GetPixel(3, 3), kGround);
  EXPECT_EQ(target.GetPixel(2, 3), kGround);
  EXPECT_EQ(target.GetPixel(11, 3), 0x00FF0000u);
}

TEST(Overlay, UnshowAndHonesty) {
  Cbitmap target(nullptr, 0, 0, 20, 10);
  FillRoot(target, kGround);
  {
    COverlay overlay(target, Pix{8, 8});
    // Not honest yet: only remembered.
    overlay.ShowAt(Pix{0, 0}, kTexture, kMap);
    EXPECT_EQ(target.GetPixel(1, 0), kGround);
    overlay.BeHonest();
    EXPECT_EQ(target.GetPixel(1, 0), 0x00FF0000u);
    overlay.BeDishonest();
    EXPECT_EQ(target.GetPixel(1, 0), kGround);
    overlay.BeHonest();
    // Forgetting without restoring leaves the screen as it is.
    EXPECT_EQ(overlay.Unshow(false), &kTexture);
    EXPECT_EQ(target.GetPixel(1, 0), 0x00FF0000u);
    EXPECT_EQ(overlay.Unshow(true), nullptr);
    target.SetPixel(1, 0, kGround);
    overlay.ShowAt(Pix{0, 0}, kTexture, kMap);
    CXTCMap green{{0xFF000000u, 0x0000FF00u, 0xFF000000u, 0xFF000000u}};
    overlay.Restamp(green);
    EXPECT_EQ(target.GetPixel(1, 0), 0x0000FF00u);
  }
  // The destructor puts the background back.
  EXPECT_EQ(target.GetPixel(1, 0), kGround);
}

class DoubleBuffer : public WindowsFixture {};

TEST_F(DoubleBuffer, DrawingReachesTheScreenAtTheEndOnly) {
  Cwindow w(desktop, 10, 10, 20, 20);
  Cwindow other(desktop, 100, 100, 5, 5);
  for (long i = 0; i < desktop->width * desktop->height; ++i) desktop->pixels[i] = kGround;
  unsigned* front = desktop->pixels;
  {
    CDoubleBuffer outer(&w);
    ASSERT_EQ(outer.drawnWindow, &w);
    EXPECT_NE(desktop->pixels, front);
    {
      CDoubleBuffer inner(&other);
      EXPECT_EQ(inner.drawnWindow, nullptr);
    }
    CopyToBackBuffer(*desktop);
    w.Rect(0, 0, 20, 20, kMark, kMark);
    other.Rect(0, 0, 5, 5, kMark, kMark);
    EXPECT_EQ(front[15 * desktop->width + 15], kGround);
  }
  EXPECT_EQ(desktop->pixels, front);
  EXPECT_EQ(Pixel(15, 15), kMark);
  // Only the drawn window's rectangle is copied.
  EXPECT_EQ(Pixel(102, 102), kGround);
  EXPECT_EQ(desktop->backBuffer, nullptr);
  EXPECT_FALSE(desktop->backBufferInUse);
}

TEST_F(DoubleBuffer, BorrowingIsExclusive) {
  EXPECT_TRUE(BorrowBackBuffer(*desktop));
  EXPECT_FALSE(BorrowBackBuffer(*desktop));
  EXPECT_FALSE(CreateBackBuffer(*desktop));
  EXPECT_FALSE(KillBackBuffer(*desktop, nullptr, true));
  EXPECT_NE(desktop->backBuffer, nullptr) << "a lent buffer is not freed";
  ReturnBackBuffer(*desktop);
  EXPECT_TRUE(CreateBackBuffer(*desktop));
  EXPECT_TRUE(KillBackBuffer(*desktop, nullptr, true));
  EXPECT_EQ(desktop->backBuffer, nullptr);
}
