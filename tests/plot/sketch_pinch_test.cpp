// Scrolling, drag panning and pinching of a 2D sketch over the bare desktop: a Plot view of its
// own whose plots record the pixel columns and values they are asked to sample.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <mutex>
#include <vector>

#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/sketch/pinch.h"
#include "kit/plot/sketch/scroll.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "decimal/zq.h"
#include "tests/support/plot_support.h"
#include "tests/support/harness.h"
#include "ui/events/event_records.h"
#include "ui/events/gestures.h"
#include "ui/windows/desktop.h"

namespace {

using namespace zq;

// y = x, sampled by the plotter; remembers the columns asked for.
class CLineEvaluator : public ABCEvaluator {
 public:
  // Gives the parameter back as both coordinates, so the row of the line in a column follows from
  // the window alone.
  TPix_ZQ_Real Evaluate(const zqreal &t) override { return {t, t}; }
};

// Each DrawPlots call adds one entry to columns. The tests read the number of entries as the
// number of draws and an entry as the band of columns that draw was limited to.
class CRecordingPlotUI : public CFXPlotUI {
 public:
  CRecordingPlotUI(const TDRect &window, bool joins) : joins(joins) {
    data = {window, {ZQ_2, ZQ_2}, {ZQ_1, ZQ_1}, 1, 0, {}};
  }
  const TGrapherData &GrapherData() const override { return data; }
  TGrapherData *WritableGrapherData() override { return &data; }
  THelpID HelpID() const override { return 0; }
  void DrawPlots(CSketchPlotter &plotter) override {
    columns.push_back(plotter.VPixRange());
    CLineEvaluator line;
    DrawFunction(plotter, line, PlotFixedJoined);
  }

  std::vector<CRange<long>> columns;
  TGrapherData data;

 protected:
  // Only declared here: the body creates a CPlainSketch, which is defined further down and must be
  // complete by then.
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;

 private:
  bool joins;
};

// Lets a test choose the answer of JoinsAcrossScroll. With true a scroll asks for one column more
// than it uncovers, so that the new piece of the line meets the old one.
class CPlainSketch : public CFXSketch {
 public:
  CPlainSketch(CPlotUI &view, const Cbitmap::TDesktopPlan &plan, bool joins) : CFXSketch(view, plan), joins(joins) {}
  bool JoinsAcrossScroll() const override { return joins; }

 private:
  bool joins;
};

CPlotSketch *CRecordingPlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) {
  return new CPlainSketch(*this, plan, joins);
}

// Steps of 0.1 over 320 columns: the leftmost column lies one step before the lower bound, at -16,
// which puts x = 0 in column 160 and 15.9 in column 319. The expected values below build on this.
const TDRect kDecimal{{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}};

struct CSketchFixture {
  // The view is created and started on the firmware side, then the harness is left to go idle, so
  // the first full draw is over before a test begins.
  explicit CSketchFixture(const TDRect &window = kDecimal, bool joins = true) {
    h.RunOnFirmware([&] {
      view = new CRecordingPlotUI(window, joins);
      view->Start(ABCPlotUI::StartSkipNote);
      view->SetTracing(false, false);
    });
    h.WaitIdle();
    // Drops the ranges recorded while starting; otherwise columns[0] would be the first full draw
    // and not the one a test causes.
    h.RunOnFirmware([&] { view->columns.clear(); });
  }
  ~CSketchFixture() {
    // Runs while h still exists, since members are destroyed only after the destructor's body. The
    // view is deleted where it was created, on the firmware side.
    h.RunOnFirmware([&] { delete view; });
  }
  CPlotSketch &Sketch() { return *view->Sketch(); }

  CFirmwareHarness h;
  CRecordingPlotUI *view = nullptr;
};

// Two fingers pinching on the sketch, placed as the recogniser would under its lock.
void PlaceFingers(CPlotSketch &sketch, const TPixL (&down)[2], const TPixL (&now)[2]) {
  // Held until the function returns, so that both fingers change under one lock.
  const auto hold = GestureRecognizer().Hold();
  for (int i = 0; i < 2; ++i) {
    TFinger &finger = GestureRecognizer().Finger(i);
    finger.target = &sketch;
    finger.downX = down[i].x;
    finger.downY = down[i].y;
    finger.curX = now[i].x;
    finger.curY = now[i].y;
  }
  // Finger 0 leads the pinch: the events in the tests point to it, and its state is the one that
  // changes when the pinch is broken off.
  GestureRecognizer().Finger(0).state = kFingerPinching;
  GestureRecognizer().Finger(1).state = kFingerCancelled;
}

// The recogniser outlives the fixture, and its fingers point at a sketch that the fixture deletes.
// Tests that place fingers call this before they end, outside any hold of their own.
void LiftFingers() {
  const auto hold = GestureRecognizer().Hold();
  for (TFinger &finger : GestureRecognizer().Fingers()) {
    finger.state = kFingerIdle;
    finger.target = nullptr;
  }
}

}  // namespace

TEST(SketchScroll, TheBandSampledAfterAScroll) {
  struct Case {
    // For a width of 320, dx -20 uncovers columns 300 to 319 on the right and dx 20 uncovers 0 to
    // 19 on the left. Join adds the neighbouring old column, 299 or 20. Any vertical movement, or
    // XJump, asks for the full width.
    long dx, dy;
    uint8_t flags;
    long first, last;
  } cases[] = {
      {-20, 0, 0, 300, 319}, {-20, 0, CSketchScroll::Join, 299, 319},
      {20, 0, 0, 0, 19},     {20, 0, CSketchScroll::Join, 0, 20},
      {-20, 3, 0, 0, 319},   {-400, 0, CSketchScroll::XJump, 0, 319},
  };
  for (const Case &c : cases) {
    const CRange<long> r = CSketchScroll::PlotColumns(c.dx, c.dy, 320, c.flags);
    EXPECT_EQ(r.lower, c.first) << c.dx << "," << c.dy << " flags " << int(c.flags);
    EXPECT_EQ(r.upper, c.last) << c.dx << "," << c.dy << " flags " << int(c.flags);
  }
}

TEST(SketchScroll, MinusTwentyColumnsSamplesOnlyTheUncoveredBand) {
  for (bool joins : {false, true}) {
    CSketchFixture f(kDecimal, joins);
    bool done = false;
    std::vector<unsigned> before(320 * 219), after(320 * 219);
    f.h.RunOnFirmware([&] {
      // The picture is copied before and after the scroll within one firmware call, so the two
      // copies differ by this scroll alone.
      CPlotSketch &s = f.Sketch();
      for (long y = 0; y < 219; ++y)
        for (long x = 0; x < 320; ++x) before[y * 320 + x] = s.Picture().pixels[y * 320 + x];
      done = s.PerformScroll({-20, 0}, {140, 100});
      for (long y = 0; y < 219; ++y)
        for (long x = 0; x < 320; ++x) after[y * 320 + x] = s.Picture().pixels[y * 320 + x];
    });
    ASSERT_TRUE(done);
    // One entry means the scroll drew the plots once, for the band, and did not follow it with a
    // full redraw.
    ASSERT_EQ(f.view->columns.size(), 1u);
    EXPECT_EQ(f.view->columns[0].lower, joins ? 299 : 300);
    EXPECT_EQ(f.view->columns[0].upper, 319);
    // The old pixels moved 20 columns left, away from the labels in the corners.
    for (long y = 20; y < 200; y += 7)
      for (long x = 30; x < 280; x += 13) EXPECT_EQ(after[y * 320 + x], before[y * 320 + x + 20]) << x << "," << y;
    // The window moved by 20 columns of 0.1.
    EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.lower, ZQLit("-13.9")));
    // Worked: 20 columns of 0.1 are 2, so -15.9 becomes -13.9 and 15.9 becomes 17.9.
    EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.upper, ZQLit("17.9")));
    // The line y = x moved with the old pixels: in column 249 (x = 10.9) it meets the top rows.
    long hits = 0;
    // Column 249 lies left of the sampled band, which starts at 299 or 300, so its pixels were
    // carried over from column 269. The mask drops the top byte before the comparison with black.
    for (long y = 0; y < 219; ++y)
      if ((after[y * 320 + 249] & 0xFFFFFF) == 0) ++hits;
    EXPECT_GT(hits, 0);
  }
}

// With dx equal to the width no old column stays visible, so nothing can be reused: the scroll
// turns into a jump that places the strike x under the given column and samples all 320 columns.
TEST(SketchScroll, AScrollByTheWidthIsAJump) {
  CSketchFixture f;
  uint8_t flags = 0;
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    s.SetCursorAndUpdateStrike({160, 110}, false);  // strike x 0
    CSketchScroll scroll(s, {-320, 0}, {100, 110});
    // Read before Perform and copied out, because the scroll object lives only inside this call.
    flags = scroll.Flags();
    if (scroll.Accepted()) scroll.Perform();
  });
  // Only these three bits are compared; other flags may be set as well.
  EXPECT_EQ(flags & (CSketchScroll::XJump | CSketchScroll::FullRedraw | CSketchScroll::Go),
            CSketchScroll::XJump | CSketchScroll::FullRedraw | CSketchScroll::Go);
  ASSERT_EQ(f.view->columns.size(), 1u);
  EXPECT_EQ(f.view->columns[0].lower, 0);
  EXPECT_EQ(f.view->columns[0].upper, 319);
  // The strike x, 0, now lies under column 100.
  zqreal at100{};
  f.h.RunOnFirmware([&] { at100 = f.Sketch().ColumnValue(100); });
  EXPECT_TRUE(plottest::SameReal(at100, ZQLit("0")));
  // Worked: x = 0 in column 100 puts the left column at -10, and the lower bound lies one step of
  // 0.1 to its right. Shifting the old window by 320 columns would have given 16.1 instead.
  EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.lower, ZQLit("-9.9")));
}

TEST(SketchPan, SnappingOfADrag) {
  CSketchFixture f;
  // dx and dy count from the touch and not from the previous step: the second step repeats dx 30
  // and the horizontal offset stays at 30.
  struct Step {
    long dx, dy;
    long panX, panY;
  };
  // Worked: (30, 2) snaps to x; (30, 50) no longer snaps and catches up the 50 rows at once.
  const Step steps[] = {{30, 2, 30, 0}, {30, 50, 30, 50}};
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    // The touch has to come first, as it begins the gesture that the drags below continue.
    TMouseEvent down{msgTouchDown, 100, 100, 0, 0, 0, nullptr};
    s.MouseEvent(&down, false);
  });
  for (const Step &st : steps) {
    long ox = 0, oy = 0;
    f.h.RunOnFirmware([&] {
      CPlotSketch &s = f.Sketch();
      TMouseEvent drag{msgDrag, 0, 0, st.dx, st.dy, 0, nullptr};
      s.MouseEvent(&drag, false);
      ox = s.Mapping().horiz.offset;
      oy = s.Mapping().vert.offset;
    });
    EXPECT_EQ(ox, st.panX) << st.dx << "," << st.dy;
    EXPECT_EQ(oy, st.panY) << st.dx << "," << st.dy;
  }
}

TEST(SketchPan, AnXYSketchSnapsHorizontallyWhileDxIsAtLeastEightDyLess160) {
  CSketchFixture f;
  // Worked for the x-y rule: dy 32 gives 8 * 32 - 160 = 96, which dx 100 reaches, while dy 33
  // gives 104, which it does not. The base rule is narrower: at dx 60 it stops between dy 17 and
  // 18, where the x-y rule still holds, and (0, 20) snaps only under the x-y rule.
  struct Case {
    long dx, dy;
    bool xy, base;
  } cases[] = {{100, 30, true, false}, {100, 32, true, false}, {100, 33, false, false}, {0, 20, true, false},
               {60, 17, true, true},   {60, 18, true, false},  {60, 28, false, false}};
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    for (const Case &c : cases) {
      const CPlotSketch::TDragDocket d{c.dx, c.dy, c.dx, c.dy, true, true};
      EXPECT_EQ(s.PanHSnapsFor(d), c.xy) << c.dx << "," << c.dy;
      // The qualified name calls the base class's version directly, past the override, so both
      // rules are compared on the same drag.
      EXPECT_EQ(s.CPlotSketch::PanHSnapsFor(d), c.base) << c.dx << "," << c.dy;
    }
    // A drag that snaps both ways but runs more down than across does not pan an x-y sketch.
    const CPlotSketch::TDragDocket both{10, 20, 10, 20, true, true};
    EXPECT_EQ(s.CalcPan(both).x, 0);
    EXPECT_EQ(s.CalcPan(both).y, 0);
    // The base version pans this drag by its 20 rows; the zero above comes from the x-y sketch's
    // override.
    EXPECT_EQ(s.CPlotSketch::CalcPan(both).y, 20);
  });
}

TEST(SketchPinch, TheAxisLockAndTheFactor) {
  // The result is a set of bits: 1 locks x, 2 locks y, 3 both, and 0 means the fingers are not yet
  // far enough apart to decide. A clearly smaller distance is left out, as 10 beside 100, but 50
  // beside 60 counts.
  EXPECT_EQ(CSketchStretch::LockFor(100, 10), 1);
  EXPECT_EQ(CSketchStretch::LockFor(10, 100), 2);
  EXPECT_EQ(CSketchStretch::LockFor(60, 50), 3);
  EXPECT_EQ(CSketchStretch::LockFor(10, 8), 0);
  EXPECT_EQ(CSketchStretch::LockFor(10, 0), 0);
  // The sign of a distance does not matter, and 11 pixels decide where 10 do not.
  EXPECT_EQ(CSketchStretch::LockFor(-11, 0), 1);

  CSketchFixture f;
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    CSketchStretch stretch(s, {110, 105}, {210, 115});
    EXPECT_EQ(stretch.Lock(), 1) << "100 across, 10 down";
    // The stretch keeps the starting positions from its constructor; Xform gets the present ones
    // and may widen the lock.
    CSketchStretch::CXform t = stretch.Xform(s, {100, 110}, {220, 110});
    EXPECT_EQ(t.kind, 1);
    // Later 100 apart down: the y lock is added, the x lock stays.
    t = stretch.Xform(s, {160, 60}, {165, 160});
    // The present distances, 5 across and 100 down, would give 2 by themselves. Added to the 1
    // kept from the start they make 3, so an axis once locked is not released.
    EXPECT_EQ(stretch.Lock(), 3);
    EXPECT_EQ(t.kind, 3);

    // Spreading to 20 times the distance stops at a factor of 0.1; closing in at 10.
    CSketchStretch spread(s, {150, 110}, {170, 110});
    // The factor is the starting distance divided by the present one, held between 0.1 and 10. The
    // fingers start 20 apart: at 400 the quotient 0.05 is raised to 0.1, at 1 the quotient 20 is
    // cut to 10, and at 40 it is 0.5 unchanged.
    EXPECT_TRUE(plottest::SameReal(spread.Xform(s, {-40, 110}, {360, 110}).factor, ZQLit("0.1")));
    EXPECT_TRUE(plottest::SameReal(spread.Xform(s, {159, 110}, {160, 110}).factor, ZQLit("10")));
    EXPECT_TRUE(plottest::SameReal(spread.Xform(s, {140, 110}, {180, 110}).factor, ZQLit("0.5")));
    const CSketchStretch::CXform half = spread.Xform(s, {140, 110}, {180, 110});
    EXPECT_EQ(half.dilation.sx, 0x20000000u);
    // The fingers moved level, so only x is locked and the picture keeps its height.
    EXPECT_EQ(half.dilation.sy, TDilation::kOne);
  });
}

TEST(SketchPinch, ReleasedWithoutAMoveChangesNothing) {
  // Closing the fingers in would zoom out beyond the largest coordinate: the move is refused.
  const TDRect huge{{ZQLit("-9E499"), ZQLit("9E499")}, {ZQLit("-10.9"), ZQLit("10.9")}};
  CSketchFixture f(huge);
  bool moved = true, stretching = false, finished = false, after = true;
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    // Worked: from 120 apart to 20 apart is a factor of 6, which would carry the bound 9E499 to
    // 5.4E500, past the largest number.
    PlaceFingers(s, {{100, 110}, {220, 110}}, {{150, 110}, {170, 110}});
    TMouseEvent pinch{msgPinch, 170, 110, 0, 0, 0, &GestureRecognizer().Finger(0)};
    moved = s.PerformStretch(pinch);
    // A refused move still begins the pinch, so FinishStretch has something to end and returns
    // true although the window never changed.
    stretching = s.IsStretching();
    finished = s.FinishStretch();
    after = s.IsStretching();
    LiftFingers();
  });
  EXPECT_FALSE(moved);
  EXPECT_TRUE(stretching);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(after);
  EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.lower, ZQLit("-9E499")));
  EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.upper, ZQLit("9E499")));
  EXPECT_TRUE(plottest::SameReal(f.view->data.r.yY.lower, ZQLit("-10.9")));
  TDRect before{};
  f.h.RunOnFirmware([&] { before = f.view->State().beforeZoom; });
  // NaN in the lower x bound marks the stored window as empty.
  EXPECT_TRUE(zqIsNaN(&before.xX.lower)) << "nothing to undo";
}

TEST(SketchPinch, ATwoAxisPinchKeepsTheStepRatio) {
  // Steps 0.1 across and 0.25 down.
  const TDRect window{{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-27.25"), ZQLit("27.25")}};
  CSketchFixture f(window);
  zqreal xStep{}, yStep{}, oldX{}, oldY{};
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    oldX = s.Mapping().horiz.PixelStep();
    oldY = s.Mapping().vert.PixelStep();
    // Worked: the fingers go from 60 to 135 apart both across and down. Both axes are locked and
    // share the factor 60 / 135, about 0.444, so the steps shrink together.
    PlaceFingers(s, {{130, 80}, {190, 140}}, {{100, 50}, {235, 185}});
    TMouseEvent pinch{msgPinch, 235, 185, 0, 0, 0, &GestureRecognizer().Finger(0)};
    EXPECT_TRUE(s.PerformStretch(pinch));
    EXPECT_TRUE(s.FinishStretch());
    LiftFingers();
    // Read after FinishStretch, so these are the steps of the window the pinch settled on.
    xStep = s.Mapping().horiz.PixelStep();
    yStep = s.Mapping().vert.PixelStep();
  });
  EXPECT_TRUE(plottest::SameReal(oldX, ZQLit("0.1")));
  EXPECT_TRUE(plottest::SameReal(oldY, ZQLit("0.25")));
  // 0.1 / 0.25 = 0.4 has to survive whatever rounding the new steps get. Round12 removes the last
  // digits of the division before the comparison.
  EXPECT_TRUE(plottest::SameReal(Round12(Div(xStep, yStep)), ZQLit("0.4")));
  EXPECT_TRUE(LT(xStep, oldX)) << plottest::Text(xStep);
  // The window stored before the pinch can be undone to.
  TDRect before{};
  f.h.RunOnFirmware([&] { before = f.view->State().beforeZoom; });
  EXPECT_TRUE(plottest::SameReal(before.yY.upper, ZQLit("27.25")));
}

TEST(SketchPinch, AnotherEventEndsThePinchAndTheFingerCountsAsDownAgain) {
  CSketchFixture f;
  TFingerState state = kFingerIdle;
  bool stretching = true;
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    PlaceFingers(s, {{100, 110}, {220, 110}}, {{40, 110}, {280, 110}});
    TMouseEvent pinch{msgPinch, 280, 110, 0, 0, 0, &GestureRecognizer().Finger(0)};
    EXPECT_TRUE(s.PerformStretch(pinch));
    s.UserEvent(pinch.type == msgPinch ? &pinch : nullptr);
    EXPECT_TRUE(s.IsStretching()) << "a pinch move does not end the pinch";
    // A null event also counts as another event: it ends the pinch and keeps the zoom reached so
    // far, as the window checked below shows.
    s.UserEvent(nullptr);
    stretching = s.IsStretching();
    const auto hold = GestureRecognizer().Hold();
    state = GestureRecognizer().Finger(0).state;
  });
  // A separate call, made after the hold taken above has been released, because LiftFingers takes
  // the lock itself.
  f.h.RunOnFirmware([] { LiftFingers(); });
  EXPECT_FALSE(stretching);
  EXPECT_EQ(state, kFingerPressed);
  // The pinch zoomed x in about column 160 (x 0) by 240 / 120 = 2 with steps of 0.05.
  EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.lower, ZQLit("-7.95")));
  // Worked: column 160 stays at 0, so the left column is 160 * 0.05 = 8 below it and the lower
  // bound one step in, at -7.95. Column 319 is 159 steps to the right, at 7.95.
  EXPECT_TRUE(plottest::SameReal(f.view->data.r.xX.upper, ZQLit("7.95")));
}

TEST(SketchZoomBox, DrawingTwiceErasesAndMovingLeavesOnlyTheNewBox) {
  CSketchFixture f;
  std::vector<unsigned> before, drawn, erased, moved, direct;
  // Reads through GetPixel and not from Picture(), because the box is looked for on the screen.
  // The top byte is dropped so that only colours are compared.
  auto screen = [&](std::vector<unsigned> &into) {
    into.assign(320 * 219, 0);
    for (long y = 0; y < 219; ++y)
      for (long x = 0; x < 320; ++x) into[y * 320 + x] = f.Sketch().GetPixel(x, y) & 0xFFFFFF;
  };
  f.h.RunOnFirmware([&] {
    CPlotSketch &s = f.Sketch();
    s.flags &= ~Cwindow::kRepaint;
    screen(before);
    s.ZoomBox_Refresh({50, 40}, {120, 90});
    screen(drawn);
    s.ZoomBox_Refresh({50, 40}, {120, 90});
    screen(erased);
    // Puts the box back, since ZoomBox_MoveTo takes the old corner and expects a box drawn there
    // to remove.
    s.ZoomBox_Refresh({50, 40}, {120, 90});
    s.ZoomBox_MoveTo({50, 40}, {120, 90}, {150, 60});
    screen(moved);
    s.ZoomBox_Refresh({50, 40}, {150, 60});
  });
  EXPECT_EQ(erased, before);
  // Pixel (80, 60) lies inside the box. Its colour is combined by exclusive or with a fixed mask,
  // so drawing the same box a second time restores it without a saved copy.
  EXPECT_EQ(drawn[60 * 320 + 80], before[60 * 320 + 80] ^ 0x1F1F40);
  // Row 100 is below the box, which ends at row 90.
  EXPECT_EQ(drawn[100 * 320 + 80], before[100 * 320 + 80]);
  // After the move the box spans (50, 40) to (150, 60) only.
  EXPECT_EQ(moved[50 * 320 + 140], before[50 * 320 + 140] ^ 0x1F1F40);
  // Pixel (80, 80) was inside the old box only, so it must have its first colour back, while (140,
  // 50) above is inside the new box only.
  EXPECT_EQ(moved[80 * 320 + 80], before[80 * 320 + 80]);
}
