// The graphic object viewer: the initial window, the limits that zooming and panning keep, lines
// and half-lines across the window, and the window's keys, pinch and OK key. A fake collector
// stands in for the CAS bridge.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "cas/value/casvalue.h"
#include "eqw/hooks.h"
#include "eqw/viewer/graphic_gen.h"
#include "eqw/viewer/graphic_thumbnail.h"
#include "eqw/viewer/graphic_viewer.h"
#include "runtime/calc_services.h"
#include "tests/support/harness.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/desktop.h"

namespace {

// Checks how shapes become a view and then pixels, first on TIsAGraphicGen alone and then through
// the viewer window. Framed lets SetGraphicView compute the view, while Window sets a fixed one by
// hand so that pixel positions are known. ViewerTest installs FakeCollect in the global EqwHooks,
// and fakeShapes decides what it delivers. Keys and touches are posted from the test, so WaitIdle
// must come before the result is read; View then copies the graphic inside RunOnFirmware for
// comparison outside it.
constexpr unsigned kBlue = 0x0000FF;

TGraphicShapes Points(std::vector<TGraphicPoint> points) {
  TGraphicShapes s;
  s.points = std::move(points);
  return s;
}
TGraphicShapes Segment(double x0, double y0, double x1, double y1) {
  TGraphicShapes s;
  s.segments = {{x0, y0, x1, y1, TGraphicSegment::kSegment, false}};
  return s;
}

TIsAGraphicGen Framed(TGraphicShapes shapes, int width, int height) {
  TIsAGraphicGen t;
  t.shapes = std::move(shapes);
  // The shapes must be in place before Measure, and Measure comes before SetGraphicView, which
  // derives the view for the given pixel size.
  t.Measure();
  SetGraphicView(t, width, height);
  return t;
}

TEST(GraphicView, OnePointOpensAWindowTwoUnitsWideCentredOnIt) {
  TIsAGraphicGen t = Framed(Points({{3, -2}}), 320, 219);
  EXPECT_DOUBLE_EQ(t.viewLeft, 2);
  EXPECT_DOUBLE_EQ(t.viewRight, 4);
  EXPECT_DOUBLE_EQ(t.viewTop, -1);
  EXPECT_DOUBLE_EQ(t.viewBottom, -3);
  // 320 pixels over 2 units give 160, and 219 over 2 give 109.5. The vertical scale is negative
  // because y grows upwards while pixel rows grow downwards.
  EXPECT_DOUBLE_EQ(t.scaleX, 160);
  EXPECT_DOUBLE_EQ(t.scaleY, -109.5);
}

TEST(GraphicView, TwoPointsSpanTheMeanPlusAndMinusOneAndAHalfDeviations) {
  TIsAGraphicGen t = Framed(Segment(0, 0, 2, 4), 320, 219);
  // The deviation divides by n - 1: for x = 0 and 2 the mean is 1 and the deviation sqrt(2 / 1) =
  // 1.41421, and 1.5 times that is 2.12132. For y = 0 and 4 it is 1.5 * 2.82843 = 4.24264.
  EXPECT_NEAR(t.viewLeft, 1 - 2.1213203, 1e-6);
  EXPECT_NEAR(t.viewRight, 1 + 2.1213203, 1e-6);
  EXPECT_NEAR(t.viewTop, 2 + 4.2426407, 1e-6);
  EXPECT_NEAR(t.viewBottom, 2 - 4.2426407, 1e-6);
  EXPECT_NEAR(t.scaleX, 320 / 4.2426407, 1e-6);
  EXPECT_LT(t.scaleY, 0);
}

// Shapes without spread on an axis: a vertical segment, a horizontal one, one point collected
// many times, and samples so far out that their squares overflow.
TEST(GraphicView, NoSpreadOnAnAxisStillGivesAFiniteWindow) {
  const TGraphicShapes cases[] = {
      Segment(0, 0, 0, 2),
      Segment(-1, 5, 3, 5),
      Points({{7, 7}, {7, 7}, {7, 7}}),
      Points({{1e300, 1e300}, {-1e300, 2e300}}),
  };
  for (const TGraphicShapes& shapes : cases) {
    TIsAGraphicGen t = Framed(shapes, 320, 219);
    // isfinite rejects NaN as well as infinity; an infinite scale would still pass the sign check
    // on scaleX.
    for (double v : {t.viewLeft, t.viewRight, t.viewTop, t.viewBottom, t.scaleX, t.scaleY})
      EXPECT_TRUE(std::isfinite(v));
    EXPECT_GT(t.scaleX, 0);
    EXPECT_LT(t.scaleY, 0);
    Cbitmap b(nullptr, 0, 0, 320, 219);
    t.draw(&b);
  }
}

// A window of 100 by 100 pixels with the origin at pixel (50, 50), 10 pixels per unit.
TIsAGraphicGen Window(TGraphicSegment::TKind kind) {
  TIsAGraphicGen t;
  t.margin = 0;
  // The segment covers columns 50 to 60 of row 50: x = 1 falls at (1 + 5) * 10 = 60 and y = 0 at
  // (0 - 5) * -10 = 50.
  t.shapes.segments.push_back({0, 0, 1, 0, kind, false});
  t.viewLeft = -5;
  t.viewTop = 5;
  t.scaleX = 10;
  t.scaleY = -10;
  return t;
}

// Whether the shape's blue is found at columns 5 and 95, both well outside the two defining
// points, so ink there means the shape was extended that way.
struct TRowInk {
  bool left, right;
};
TRowInk InkOnRow50(TGraphicSegment::TKind kind) {
  Cbitmap b(nullptr, 0, 0, 100, 100);
  Window(kind).draw(&b);
  TRowInk ink{b.pixels[50 * 100 + 5] == kBlue, b.pixels[50 * 100 + 95] == kBlue};
  return ink;
}

TEST(GraphicDraw, ALineCrossesTheWholeWindowAndAHalfLineOnlyTheSideOfItsSecondPoint) {
  const TRowInk segment = InkOnRow50(TGraphicSegment::kSegment);
  EXPECT_FALSE(segment.left);
  EXPECT_FALSE(segment.right);
  const TRowInk half = InkOnRow50(TGraphicSegment::kHalfLine);
  EXPECT_FALSE(half.left);
  EXPECT_TRUE(half.right);
  const TRowInk line = InkOnRow50(TGraphicSegment::kLine);
  EXPECT_TRUE(line.left);
  EXPECT_TRUE(line.right);
}

TEST(GraphicDraw, ShapesFarBeyondTheWindowDrawOnlyWhatCrossesIt) {
  TIsAGraphicGen t = Window(TGraphicSegment::kSegment);
  // Scaled by 10, this end lies at 1e201 pixels, beyond any integer type, yet the part crossing
  // the window must appear. The circle and the point below never enter the window.
  t.shapes.segments = {{-1e200, 0, 1e200, 0, TGraphicSegment::kSegment, true}};
  t.shapes.circles = {{0, 0, 1e250, 0, TGraphicCircle::kFullTurn}};
  t.shapes.points = {{1e280, 0}};
  Cbitmap b(nullptr, 0, 0, 100, 100);
  t.draw(&b);
  EXPECT_NE(b.pixels[50 * 100 + 50], 0x00FFFFFFu);
}

// The fake CAS bridge: the value's word picks the shapes.
const TGraphicShapes* fakeShapes = nullptr;
// The value itself is ignored. A null fakeShapes stands for a value that is no graphic; otherwise
// the shapes are copied, so the pointer must be valid while the collector runs.
bool FakeCollect(const TCasValue*, TGraphicShapes& shapes) {
  if (fakeShapes == nullptr) return false;
  shapes = *fakeShapes;
  return true;
}

class ViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = EqwHooks.objects;
    EqwHooks.objects.collectGraphic = FakeCollect;
    h.RunOnFirmware([this] {
      // This window holds the keys before a viewer opens, which gives the closing tests a known
      // place for the keys to return to.
      under = new Cwindow(Desktop, 0, 0, 320, 240);
      under->FocusAndRaise();
    });
  }
  void TearDown() override {
    h.RunOnFirmware([this] {
      // A test may have closed its viewer already. If one still has the keys it goes before the
      // window beneath it.
      if (Viewer() != nullptr) delete Viewer();
      delete under;
    });
    EqwHooks.objects = saved;
    fakeShapes = nullptr;
  }
  // Finds the viewer through the focus, so it also gives null while a viewer exists but another
  // window has the keys.
  static CGraphicGenViewer* Viewer() { return dynamic_cast<CGraphicGenViewer*>(Desktop->keyTarget); }
  bool Open(const TGraphicShapes* shapes) {
    fakeShapes = shapes;
    bool opened = false;
    h.RunOnFirmware([&] { opened = ViewGraphicGen(&value); });
    return opened;
  }
  TIsAGraphicGen View() {
    TIsAGraphicGen copy;
    h.RunOnFirmware([&] {
      if (Viewer() != nullptr) copy = *Viewer()->graphic;
    });
    return copy;
  }

  CFirmwareHarness h;
  TEqwObjectHooks saved{};
  Cwindow* under = nullptr;
  TCasValue value{};
};

const TGraphicShapes kSegment = Segment(0, 0, 2, 4);

TEST_F(ViewerTest, ANonGraphicValueOpensNothing) {
  EXPECT_FALSE(Open(nullptr));
  bool focused = false;
  h.RunOnFirmware([&] { focused = Desktop->keyTarget == under; });
  EXPECT_TRUE(focused);
}

TEST_F(ViewerTest, ZoomingOutAtOnceLeavesTheViewAndZoomingInThenPanningMovesIt) {
  ASSERT_TRUE(Open(&kSegment));
  const TIsAGraphicGen opened = View();
  EXPECT_EQ(opened.margin, 0);
  h.PostKey(K_Minus);
  h.WaitIdle();
  TIsAGraphicGen now = View();
  // The opening view is also the widest one, so zooming out from it changes nothing.
  EXPECT_DOUBLE_EQ(now.viewLeft, opened.viewLeft);
  EXPECT_DOUBLE_EQ(now.viewTop, opened.viewTop);
  EXPECT_DOUBLE_EQ(now.scaleX, opened.scaleX);
  EXPECT_DOUBLE_EQ(now.scaleY, opened.scaleY);

  h.PostKey(K_Plus);
  h.WaitIdle();
  const TIsAGraphicGen zoomed = View();
  EXPECT_DOUBLE_EQ(zoomed.scaleX, 2 * opened.scaleX);
  // Doubling the scale about the centre halves the visible width, so the left edge moves in by a
  // quarter of the window: 80 of 320 pixels at the old scale.
  EXPECT_NEAR(zoomed.viewLeft, opened.viewLeft + 80 / opened.scaleX, 1e-9);
  h.PostKey(K_Right);
  h.WaitIdle();
  // A plain arrow pans by one pixel, which is 1 / scaleX units at the current zoom.
  EXPECT_NEAR(View().viewLeft, zoomed.viewLeft + 1 / zoomed.scaleX, 1e-9);
  // Shift pans by a whole window, here as far as the limits let it.
  h.PostKey(KS_Left);
  h.WaitIdle();
  EXPECT_DOUBLE_EQ(View().viewLeft, opened.viewLeft);
}

TEST_F(ViewerTest, HeldArrowsRepeatFasterAfterThe14thAnd24thSteps) {
  ASSERT_TRUE(Open(&kSegment));
  h.RunOnFirmware([] {
    CGraphicGenViewer* viewer = Viewer();
    long long counter = 0;
    unsigned delays[26];
    // The counter lives across the calls and tells MoveWindow how long the key has been held.
    // Index 13 is the 14th step, the last with a delay of 20.
    for (unsigned& delay : delays) delay = CGraphicGenViewer::MoveWindow(viewer, &counter, K_Right);
    EXPECT_EQ(delays[0], 1u);
    EXPECT_EQ(delays[13], 20u);
    EXPECT_EQ(delays[14], 10u);
    EXPECT_EQ(delays[23], 10u);
    EXPECT_EQ(delays[24], 5u);
  });
}

TEST_F(ViewerTest, APinchWithFingersDownAtTheSameXNeverMakesAnInfiniteScale) {
  ASSERT_TRUE(Open(&kSegment));
  const TIsAGraphicGen opened = View();
  h.Touch(100, 60, 0);
  h.Touch(100, 160, 1);
  // Finger 1 moves: the vertical gap grows from 100 to 120, a factor of 1.2, while the horizontal
  // one starts at 0 and would mean dividing by zero, so that scale stays.
  h.Touch(140, 180, 1);
  h.WaitIdle();
  const TIsAGraphicGen pinched = View();
  EXPECT_DOUBLE_EQ(pinched.scaleX, opened.scaleX);
  EXPECT_TRUE(std::isfinite(pinched.viewLeft));
  EXPECT_NEAR(pinched.scaleY, opened.scaleY * 120 / 100, 1e-9);
  h.Release(1);
  h.Release(0);
  h.WaitIdle();
}

TEST_F(ViewerTest, EscClosesTheViewerAndGivesTheKeysBack) {
  ASSERT_TRUE(Open(&kSegment));
  h.PostKey(K_Esc);
  h.WaitIdle();
  bool back = false;
  h.RunOnFirmware([&] { back = Desktop->keyTarget == under; });
  EXPECT_TRUE(back);
}

// A member of the calculator (not made with new), like the terminal: the OK key never deletes it.
TEST_F(ViewerTest, OkDeletesOnlyAViewThatClosesItselfNeverAWindowItDoesNotOwn) {
  h.RunOnFirmware([this] {
    Cwindow member(Desktop, 0, 0, 320, 219);
    member.FocusAndRaise();
    CloseFocusedView(nullptr, 5);
    EXPECT_EQ(Desktop->keyTarget, &member);
    Desktop->SetTarget(under, nullptr, nullptr, 0, 0);
  });
  ASSERT_TRUE(Open(&kSegment));
  // The viewer lent the keys to an entry line, which hands them back to it.
  h.RunOnFirmware([this] {
    CGraphicGenViewer* viewer = Viewer();
    Cwindow entry(Desktop, 0, 200, 320, 19);
    entry.FocusAndRaise();
    EXPECT_EQ(entry.returnFocus, viewer);
    // The viewer is deleted although the entry line has the keys. The entry stays, and its
    // returnFocus moves on to the window below, as it would otherwise point at the deleted viewer.
    CloseFocusedView(nullptr, 5);
    EXPECT_EQ(Desktop->keyTarget, &entry);
    EXPECT_EQ(entry.returnFocus, under);
    Desktop->SetTarget(under, nullptr, nullptr, 0, 0);
  });
  bool viewerGone = false;
  h.RunOnFirmware([&] { viewerGone = Viewer() == nullptr; });
  EXPECT_TRUE(viewerGone);
}

TEST(GraphicThumbnail, AGraphicIsAFramedPictureOf66By66WithItsShapesInBlue) {
  // Without the fixture the hooks are saved and put back by hand, and fakeShapes is reset because
  // it points at a local.
  TEqwObjectHooks saved = EqwHooks.objects;
  EqwHooks.objects.collectGraphic = FakeCollect;
  TGraphicShapes circle;
  circle.circles = {{0, 0, 1, 0, TGraphicCircle::kFullTurn}};
  fakeShapes = &circle;
  TCasValue value{};
  Cbitmap* picture = GraphicThumbnail(&value);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 66);
  EXPECT_EQ(picture->height, 66);
  long blue = 0;
  for (long i = 0; i < 66 * 66; ++i) blue += picture->pixels[i] == kBlue;
  EXPECT_GT(blue, 20);
  delete picture;
  fakeShapes = nullptr;
  EXPECT_EQ(GraphicThumbnail(&value), nullptr);
  EqwHooks.objects = saved;
}

}  // namespace
