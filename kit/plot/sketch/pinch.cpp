/*
 * Turns the distance and midpoint of two fingers into plot windows. Each pinch event reaches
 * PerformStretch, which creates the CSketchStretch on the first one, asks Xform for a window, sets
 * it through PerformStretchTo and shows a dilated copy of the old picture. The first other event
 * or key goes through UserEvent to FinishStretch, which sets a window with rounded steps and
 * leaves it to be plotted. The axes saved at the start are the base of every computation, so
 * rounding does not build up from move to move.
 */
#include "kit/plot/sketch/pinch.h"

#include <cstdlib>

#include "kit/plot/plot_state.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/window.h"
#include "decimal/zq.h"
#include "ui/events/event_records.h"
#include "ui/events/gesture_access.h"

using namespace zq;

namespace {

constexpr zqreal kSmallestFactor = ZQLit("0.1");
constexpr zqreal kLargestFactor = ZQLit("10");
// From here on, rounding to 12 digits would carry to 1E500.
constexpr zqreal kHuge = ZQLit("9.999999999995E499");
// A pinch window is laid out over this many more columns than the sketch has.
constexpr long kPinchExtraColumns = 5;

zqreal Sqrt(const zqreal &v) {
  zqreal r;
  fisqrt(&v, &r);
  fNorm(ERNone, &r);
  return r;
}

zqreal Squared(long d) { return Mul(FromLong(d), FromLong(d)); }

// Rounded to 12 digits, or an infinity of its sign beyond the largest window coordinate.
zqreal End(const zqreal &v) {
  // NaN and the infinities are passed on as they are; PerformStretchTo refuses a window that is
  // not finite.
  if (zqIsNaN(&v)) return v;
  zqreal mag;
  fiabs2(&v, &mag);
  if (LT(mag, kHuge)) return Round12(v);
  return zqIsNeg(&v) ? ZQ_NInf_L : ZQ_PInf_L;
}

// The range of width laid out so that value lies on pixel of count pixels (pixel counted from
// the low end).
TRange<zqreal> Around(const zqreal &value, const zqreal &width, long pixel, long count) {
  // There are count - 1 intervals between count pixels. Value 0 on pixel 25 of 101 with width 10
  // gives -2.5 to 7.5.
  const zqreal n = FromLong(count - 1);
  return {End(Sub(value, Div(Mul(width, FromLong(pixel)), n))),
          End(Add(value, Div(Mul(width, FromLong(count - 1 - pixel)), n)))};
}

// v rounded to as many decimals as step carries.
zqreal ToStepDecimals(const zqreal &v, const zqreal &step) {
  // A step of 0.25 has 2 digits and exponent -1, giving 2 + 1 - 1 = 2 decimals; a step of 20 gives
  // 1 - 1 - 1 = -1, which rounds to tens.
  long decimals = long(NumSigDigits(step)) - long(step.exp) - 1;
  decimals = decimals < -50001 ? -50001 : decimals > 50013 ? 50013 : decimals;
  zqreal r;
  firnd(&v, decimals, &r);
  return r;
}

// Here digits counts significant digits, not decimals as in ToStepDecimals.
zqreal RoundedTo(const zqreal &v, int digits) {
  zqreal r;
  firnd(&v, digits, &r, true);
  return r;
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

TPixL Midpoint(TPixL a, TPixL b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

// Members are initialised in the order the class declares them, so pivot must stay declared before
// pivotPoint, which is mapped from it.
CSketchStretch::CSketchStretch(CPlotSketch &sketch, TPixL a, TPixL b)
    : pivot(Midpoint(a, b)),
      saved(sketch.mapper),
      startDistance2(Add(Squared(b.x - a.x), Squared(b.y - a.y))),
      pivotPoint(sketch.mapper.MapFromPix(pivot)),
      lock(LockFor(b.x - a.x, b.y - a.y)),
      before(nullptr, 0, 0, sketch.width, sketch.height),
      preview(nullptr, 0, 0, sketch.width, sketch.height) {
  // Copied from the picture and not from the screen, so the cursor and the crosshair marks are not
  // dilated along with the plot.
  before.Blit(0, 0, sketch.width, sketch.height, &sketch.picture, 0, 0, sketch.width, sketch.height, 0, 0, 0);
}

uint8_t CSketchStretch::LockFor(long dx, long dy) {
  dx = std::labs(dx);
  dy = std::labs(dy);
  uint8_t l = 0;
  // Fingers 200 across and 20 down give 3 * 1 + 10 = 13 < 200 but 3 * 12 + 10 = 46 > 20, so only x
  // is set. At 100 by 100 both bits are set, and at 5 by 5 neither is.
  if (3 * (dy / 16) + 10 < dx) l |= 1;
  if (3 * (dx / 16) + 10 < dy) l |= 2;
  return l;
}

CSketchStretch::CXform CSketchStretch::Xform(const CPlotSketch &sketch, TPixL a, TPixL b) {
  CXform t;
  t.centre = Midpoint(a, b);
  lock |= LockFor(b.x - a.x, b.y - a.y);
  // With no lock taken yet both axes are scaled.
  t.kind = lock ? lock : 3;
  const zqreal distance2 = Add(Squared(b.x - a.x), Squared(b.y - a.y));
  // The window shrinks as the fingers part: from 100 to 200 pixels apart the factor is 0.5. The
  // squares are divided first, so one root is enough.
  zqreal f = Sqrt(Div(startDistance2, distance2));
  // NaN is tested first and counts as the largest factor, so it never reaches the window.
  if (zqIsNaN(&f) || !LT(f, kLargestFactor)) f = kLargestFactor;
  if (LT(f, kSmallestFactor)) f = kSmallestFactor;
  t.factor = Round12(f);
  t.window = {saved.horiz.ScrolledRange(), saved.vert.ScrolledRange()};
  if (t.kind & 1) {
    const TRange<zqreal> r = saved.horiz.VisibleRange();
    const zqreal width = Mul(Sub(r.upper, r.lower), t.factor);
    t.window.xX = PlotWindow::P2D_X(Around(pivotPoint.x, width, pivot.x, sketch.width + kPinchExtraColumns),
                                    sketch.View().IsSplit());
  }
  if (t.kind & 2) {
    const TRange<zqreal> r = saved.vert.VisibleRange();
    const zqreal height = Mul(Sub(r.upper, r.lower), t.factor);
    // Around counts pixels from the low end while rows count down from the top, hence height - 1 -
    // pivot.y.
    t.window.yY =
        PlotWindow::P2D_Y(Around(pivotPoint.y, height, sketch.height - 1 - pivot.y, sketch.height + kPinchExtraColumns),
                          sketch.View().IsSplit());
  }
  t.dilation.Set(t.kind, t.factor, pivot, t.centre);
  return t;
}

TPixelSteps CSketchStretch::NiceSteps(const Mapper &now) const {
  const zqreal oldX = saved.horiz.PixelStep(), oldY = saved.vert.PixelStep();
  const int nx = NumSigDigits(oldX), ny = NumSigDigits(oldY);
  // The old step's digit count, held between 2 and 4, sets the precision: an old step of 0.1
  // allows 2 digits, one of 0.125 allows 3.
  const zqreal roundedX = RoundedTo(now.horiz.PixelStep(), Clamp(nx, 2, 4));
  const zqreal roundedY = RoundedTo(now.vert.PixelStep(), Clamp(ny, 2, 4));
  if (lock == 1) return {roundedX, oldY};
  if (lock == 2) return {oldX, roundedY};
  // With both axes scaled, one step is rounded and the other follows by the same ratio, which
  // keeps the aspect. Old steps 0.1 and 0.2 with x rounded to 0.05 give y 0.1.
  if (ny >= nx) return {roundedX, Round12(Mul(oldY, Div(roundedX, oldX)))};
  return {Round12(Mul(oldX, Div(roundedY, oldY))), roundedY};
}

// Needs a pinch that has moved, since lastCentre holds LONG_MAX until then. An axis outside the
// lock keeps its saved range.
TDRect CSketchStretch::EndWindow(const CPlotSketch &sketch, const TPixelSteps &steps) const {
  TDRect w{saved.horiz.ScrolledRange(), saved.vert.ScrolledRange()};
  const uint8_t axes = lock ? lock : 3;
  if (axes & 1) {
    const zqreal p = ToStepDecimals(pivotPoint.x, steps.x);
    const long c = lastCentre.x;
    // The pivot value lands on column c: with p 2, step 0.1, c 100 and width 201 the range is -8
    // to 12.
    w.xX = PlotWindow::P2D_X(
        {End(Sub(p, Mul(steps.x, FromLong(c)))), End(Add(p, Mul(steps.x, FromLong(sketch.width - c - 1))))},
        sketch.View().IsSplit());
  }
  if (axes & 2) {
    const zqreal p = ToStepDecimals(pivotPoint.y, steps.y);
    const long r = lastCentre.y;
    w.yY = PlotWindow::P2D_Y(
        {End(Sub(p, Mul(steps.y, FromLong(sketch.height - r - 1)))), End(Add(p, Mul(steps.y, FromLong(r))))},
        sketch.View().IsSplit());
  }
  return w;
}

void CSketchStretch::QuickdrawPlot(CPlotSketch &sketch, const CXform &xform) {
  xform.dilation.PaintDilatedImage(preview, &before, xform.kind);
  sketch.Blit(0, 0, sketch.width, sketch.height, &preview, 0, 0, sketch.width, sketch.height, 0, 0, 0);
  // The blit covered the cursor and the marks, so they must count as gone; otherwise hiding them
  // later would stamp pieces of the old picture into the preview.
  sketch.PictureShown();
  // PerformStretchTo has just asked for a repaint, which the preview replaces.
  sketch.flags &= ~Cwindow::kRepaint;
}

// ---- The sketch's side --------------------------------------------------------------------------

bool CPlotSketch::PerformStretch(const TMouseEvent &) {
  TFingerPair fingers;
  SnapshotFingers(fingers);
  if (fingers.target[0] != this || fingers.target[1] != this) return false;
  // Built from where the fingers went down, not from where they are now, so movement before the
  // first pinch event counts too.
  if (!stretch)
    stretch = new CSketchStretch(*this, {fingers.downX[0], fingers.downY[0]}, {fingers.downX[1], fingers.downY[1]});
  const CSketchStretch::CXform t =
      stretch->Xform(*this, {fingers.curX[0], fingers.curY[0]}, {fingers.curX[1], fingers.curY[1]});
  // A refused window leaves the last accepted preview, chart and centre in step with one another.
  if (!PerformStretchTo(t.window, 0x18)) return false;
  stretch->QuickdrawPlot(*this, t);
  stretch->lastCentre = t.centre;
  return true;
}

bool CPlotSketch::PerformStretchTo(const TDRect &window, unsigned zoomFlags) {
  if (!PlotWindow::IsFinite(window) || PlotWindow::PlotSetupErrMessage(window, true, true, false) != PlotRangeOK)
    return false;
  SetChart(window);
  ChartChanged();
  flags |= kRepaint;
  // During the pinch the preview stands for the chart; the cursor comes back at its end.
  if (zoomFlags & 0x10) return true;
  if (view.IsTracing()) {
    JumpToTrace();
  } else {
    // The strike point keeps its value and the cursor goes to where that value now lies; an
    // undefined coordinate leaves the cursor's row or column alone.
    const zqreal &x = view.StrikeX(), &y = view.StrikeY();
    SetCursorPosAndType({zqIsNaN(&x) ? cursor.x : ColumnOf(x), zqIsNaN(&y) ? cursor.y : RowOf(y)}, true);
  }
  return true;
}

bool CPlotSketch::FinishStretch() {
  if (!stretch) return false;
  CSketchStretch *s = stretch;
  if (s->Moved()) {
    const Mapper &m = s->SavedAxes();
    // The window from before the whole pinch is saved, not the last one set on the way.
    view.State().beforeZoom = {m.horiz.ScrolledRange(), m.vert.ScrolledRange()};
    const TDRect window = s->EndWindow(*this, s->NiceSteps(mapper));
    // Cleared before the window is set, because Draw, Animate and the marks all stand still while
    // stretch is set; s keeps the object alive for the delete below.
    stretch = nullptr;
    // If the rounded window is refused, the chart stays on the last pinched window and is plotted
    // there.
    if (!PerformStretchTo(window, view.IsTracing() ? 0 : 8)) flags |= kRepaint;
  }
  stretch = nullptr;
  delete s;
  return true;
}

void CPlotSketch::UserEvent(const TMouseEvent *event) {
  // The user's first key or touch ends the caption's credit notice.
  if (ABCCaption *caption = view.Caption(); caption && !caption->CreditNoticeEnded())
    caption->DismissVdrCopyrightNotice();
  if (event && event->type == msgPinch) return;
  if (FinishStretch()) ResumePinchingFingers();
}
