/*
 * Moves the chart under the sketch for drags, keypad pans and cursor positions that lie elsewhere
 * than shown. Callers go through Scroll, which hands a pixel delta to a short-lived CSketchScroll:
 * its constructor decides and validates without changing the sketch, and Perform then updates
 * axes, picture and screen. A refused scroll sets the target back to the start, so callers can go
 * on with the returned position. The drag code keeps the pan applied so far in the sketch and
 * scrolls by the difference.
 */
#include "kit/plot/sketch/scroll.h"

#include <climits>
#include <cstdlib>

#include "kit/plot/sketch/sketch.h"
#include "kit/plot/window.h"
#include "decimal/zq.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/bitmap.h"

using namespace zq;

namespace {

// Two positions within this limit differ by at most 2^63 - 2, so with a 64-bit long their
// difference cannot overflow.
constexpr long kFarthest = (1L << 62) - 1;

long Limit(long v) { return v < -kFarthest ? -kFarthest : v > kFarthest ? kFarthest : v; }

}  // namespace

CSketchScroll::CSketchScroll(CPlotSketch &sketch, TPixL delta, TPixL target)
    : sketch(sketch), delta(delta), target(target) {
  // At width 300 a move of 299 still leaves one old column to reuse; a move of 300 leaves none.
  if (std::labs(delta.x) >= sketch.width) flags |= XJump;
  if (std::labs(delta.y) >= sketch.height) flags |= YJump;
  if (flags & (XJump | YJump)) flags |= FullRedraw;
  if (sketch.JoinsAcrossScroll()) flags |= Join;
  const CPlotUI &view = sketch.View();
  if (flags & XJump) {
    newX = PlotWindow::P2D_X(ScrollRangeFor(sketch.mapper.horiz, target.x, view.StrikeX()), view.IsSplit());
    // Returning without Go makes Accepted false; until then only this object has been changed.
    if (PlotWindow::PlotSetupErrMessage_xX(newX, view.IsSplit()) != PlotRangeOK) return;
  }
  if (flags & YJump) {
    newY = PlotWindow::P2D_Y(ScrollRangeFor(sketch.mapper.vert, target.y, view.StrikeY()), view.IsSplit());
    if (PlotWindow::PlotSetupErrMessage_yY(newY, view.IsSplit()) != PlotRangeOK) return;
  }
  flags |= Go;
}

TRange<zqreal> CSketchScroll::ScrollRangeFor(const ToQuant &axis, long pixel, const zqreal &anchor) {
  const TRange<zqreal> p = axis.PaddedRange(axis.LeadingBit());
  const long intervals = axis.LastPixel();
  const zqreal step = Div(Sub(p.upper, p.lower), FromLong(intervals));
  const long b = (axis.flags & ToQuant::Vertical) ? intervals - pixel : pixel;
  // The anchor's distance from the low end in whole steps, rounded, so the new range stays on the
  // old pixel grid.
  const long k = RoundToLong(Div(Sub(anchor, p.lower), step));
  // The limits of long mark a quotient that does not fit.
  if (k == LONG_MIN || k == LONG_MAX) return {ZQ_NaN, ZQ_NaN};
  // With lower end 0, step 1, anchor 50 and pixel 10, k - b is 40 and the range starts at 40,
  // which puts 50 on pixel 10.
  const zqreal shift = Mul(FromLong(k - b), step);
  return {Round12(Add(p.lower, shift)), Round12(Add(p.upper, shift))};
}

CRange<long> CSketchScroll::PlotColumns(long dx, long dy, long width, uint8_t flags) {
  // A vertical move uncovers rows that cross every column.
  if (dy != 0 || (flags & XJump)) return {0, width - 1};
  const long j = (flags & Join) ? 0 : 1;
  // At width 300 and dx -5 this is columns 295 to 299, or 294 to 299 with Join. UpdatePlot copies
  // the same columns, so the two must change together.
  if (dx < 0) return {width - 1 + j + dx, width - 1};
  return {0, dx - j};
}

void CSketchScroll::Perform() {
  sketch.RemoveOverlayMarks();
  // The labels come off while the mapping they were drawn with still holds, and before the pixels
  // move, or they would be carried along. The chart must then change before the band is sampled.
  if (!(flags & FullRedraw)) UnpaintOverlayAndRemoveLabels();
  UpdateChart(true);
  if (!(flags & FullRedraw)) MovePixels();
  UpdatePlot();
  sketch.RestoreOverlayMarks();
  flags |= Performed;
}

void CSketchScroll::UnpaintOverlayAndRemoveLabels() { sketch.renderer->RemoveOverlay(sketch, sketch.picture); }

void CSketchScroll::UpdateChart(bool notify) {
  Mapper &m = sketch.mapper;
  if (flags & XJump) {
    // The new range already includes the move, so the old offset must go.
    m.horiz.range = newX;
    m.horiz.offset = 0;
    m.horiz.SetPixExtent(0, sketch.width - 1);
  } else {
    // Only the offset changes, which keeps the step and so the old pixels valid.
    m.horiz.offset += delta.x;
  }
  if (flags & YJump) {
    m.vert.range = newY;
    m.vert.offset = 0;
    m.vert.SetPixExtent(0, sketch.height - 1);
  } else {
    m.vert.offset += delta.y;
  }
  if (notify) sketch.ChartChanged();
}

void CSketchScroll::MovePixels() { sketch.picture.NEEScroll(delta.x, delta.y); }

void CSketchScroll::UpdatePlot() {
  const long w = sketch.width, h = sketch.height;
  const CRange<long> columns = PlotColumns(delta.x, delta.y, w, flags);
  // The band is drawn whole on a scratch picture and only its pixels are copied over the moved
  // ones.
  Cbitmap band(nullptr, 0, 0, w, h);
  sketch.renderer->DrawBand(sketch, band, columns);
  auto copy = [&](long x, long y, long cw, long ch) {
    if (cw > 0 && ch > 0) sketch.picture.Blit(x, y, cw, ch, &band, x, y, cw, ch, 0, 0, 0);
  };
  if (flags & FullRedraw) {
    copy(0, 0, w, h);
  } else {
    const long s = (flags & Join) ? 1 : 0;
    if (delta.x < 0) copy(w + delta.x - s, 0, -delta.x + s, h);
    if (delta.x > 0) copy(0, 0, delta.x + s, h);
    if (delta.y < 0) copy(0, h + delta.y, w, -delta.y);
    if (delta.y > 0) copy(0, 0, w, delta.y);
  }
  // Labels go on after the copies, so that the pixels kept beneath them are those of the scrolled
  // picture.
  sketch.renderer->DrawOverlay(sketch, sketch.picture);
  sketch.Blit(0, 0, w, h, &sketch.picture, 0, 0, w, h, 0, 0, 0);
  sketch.PictureShown();
}

// ---- The sketch's side --------------------------------------------------------------------------

bool CPlotSketch::PerformScroll(TPixL delta, TPixL target) {
  CSketchScroll scroll(*this, delta, target);
  if (!scroll.Accepted()) return false;
  scroll.Perform();
  const TSketchMode &mode = Mode();
  if (mode.overlay && mode.overlay->postscroll) (this->*mode.overlay->postscroll)(delta);
  return true;
}

void CPlotSketch::Scroll(TPixL from, TPixL &to) {
  // Equal positions mean no scroll, which is how callers place the cursor without moving the
  // chart.
  if (to.x == from.x && to.y == from.y) return;
  if (!PerformScroll({to.x - from.x, to.y - from.y}, to)) to = from;
}

// Where the strike point really lies, even off the sketch, while cursor is held inside. An axis
// flagged as on the strike needs no mapping.
TPixL CPlotSketch::UnclampedCursorPos() const {
  TPixL p = cursor;
  if (!(flags & SF_OnStrikeX) && !zqIsNaN(&view.StrikeX())) p.x = ColumnOf(view.StrikeX());
  if (!(flags & SF_OnStrikeY) && !zqIsNaN(&view.StrikeY())) p.y = RowOf(view.StrikeY());
  return {Limit(p.x), Limit(p.y)};
}

// A drag 100 across keeps the snap up to 22 down, as 8 * 22 - 80 = 96; at 23 the bound is 104 and
// it breaks.
bool CPlotSketch::PanHSnapsFor(const TDragDocket &d) const { return d.adx >= 8 * d.ady - 80; }

bool CPlotSketch::PanVSnapsFor(const TDragDocket &d) const { return d.ady >= 8 * d.adx - 80; }

TPixL CPlotSketch::CalcPan(const TDragDocket &d) const {
  if (d.snapH && !d.snapV) return {d.dx, 0};
  if (!d.snapH && !d.snapV) return {d.dx, d.dy};
  // The longer direction wins, and a tie goes to the vertical.
  return d.adx <= d.ady ? TPixL{0, d.dy} : TPixL{d.dx, 0};
}

TPixL CPlotSketch::Panned(TPixL drag, bool update) {
  TDragDocket d{
      drag.x, drag.y, std::labs(drag.x), std::labs(drag.y), (flags & SF_PanSnapH) != 0, (flags & SF_PanSnapV) != 0};
  // A snap can only be lost here; the next touch sets both again.
  if (update) {
    if (d.snapH && !PanHSnapsFor(d)) flags &= ~SF_PanSnapH;
    if (d.snapV && !PanVSnapsFor(d)) flags &= ~SF_PanSnapV;
    d.snapH = (flags & SF_PanSnapH) != 0;
    d.snapV = (flags & SF_PanSnapV) != 0;
  }
  return CalcPan(d);
}

void CPlotSketch::DragEvent(const TMouseEvent &event) {
  // The chart follows the snapped drag: each event applies what the snapped total adds to the
  // pan already applied, so rows withheld while the drag snapped are caught up at once.
  const TPixL pan = Panned({event.extraX, event.extraY}, true);
  const TPixL step{pan.x - panned.x, pan.y - panned.y};
  if (step.x == 0 && step.y == 0) return;
  const TPixL from = UnclampedCursorPos();
  TPixL to{from.x + step.x, from.y + step.y};
  Scroll(from, to);
  // After a refusal panned stays as it was, so the next event tries the whole missing distance
  // again.
  if (to.x == from.x && to.y == from.y) return;
  panned = pan;
  SetCursorPosAndType(to, to, true);
}

// ---- Keypad panning -----------------------------------------------------------------------------

namespace {

// The sign of a key's pan on one axis: the keys of the first group pan by +step, of the second
// by -step.
long PanSign(long key, long a, long b, long c, long d, long e, long f) {
  if (key == a || key == b || key == c) return 1;
  if (key == d || key == e || key == f) return -1;
  return 0;
}

long PanPixels(const zqreal &zoomFactor, long size) {
  // A quarter of the zoom factor's excess over 1, as a share of the size: factor 4 on 100 pixels
  // gives 75, factor 1 gives none.
  const long p = RoundToLong(Mul(Div(Sub(zoomFactor, ZQ_1), ZQ_4), FromLong(size)));
  return p == LONG_MIN || p == LONG_MAX ? 0 : p;
}

// Staying below the full size means a keypad pan never becomes a jump, so old pixels are always
// reused.
long ClampPan(long v, long size) { return v < 1 - size ? 1 - size : v > size - 1 ? size - 1 : v; }

}  // namespace

TPixL CPlotSketch::PanForKeyScroll(long step, long key) const {
  const TGrapherData &g = view.GrapherData();
  // Corner keys appear in both lines and pan diagonally: 7 moves the picture right and down.
  const long x = PanPixels(g.zoom[0], width) * step * PanSign(key, K_7, K_4, K_1, K_9, K_6, K_3);
  const long y = PanPixels(g.zoom[1], height) * step * PanSign(key, K_7, K_8, K_9, K_1, K_2, K_3);
  return {ClampPan(x, width), ClampPan(y, height)};
}

bool CPlotSketch::Cursor_KeyScroll(long step) {
  const TPixL from = UnclampedCursorPos();
  const TPixL pan = PanForKeyScroll(step, scrollKey);
  TPixL to{from.x + pan.x, from.y + pan.y};
  Scroll(from, to);
  SetCursorPosAndType(to, to, true);
  // True even when the scroll was refused, so the repeat goes on.
  return true;
}

int CPlotSketch::KeyEvent_Gaze(const TKeyDocket &docket, unsigned modeFlags) {
  if (!(modeFlags & 8) || docket.key < 2 * kKeysPerPlane || docket.key >= 3 * kKeysPerPlane) return 0;
  switch (docket.base) {
    case K_7:
    case K_8:
    case K_9:
    case K_4:
    case K_6:
    case K_1:
    case K_2:
    case K_3:
      // Plot-Detail: the detail sketch shows this sketch's window moved by the pan.
      if (CPlotSketch *second = dynamic_cast<CPlotSketch *>(view.OtherSketch(this)); second && IsMainSketch())
        return ZoomSecondByPan(*second, docket.base) ? 3 : 1;
      accelerate = false;
      repeatAction = &CPlotSketch::Cursor_KeyScroll;
      // Kept because a repeat is passed only its step.
      scrollKey = docket.base;
      repeatStep = 1;
      // GazeUsed takes 4 as not used, so the key falls through to HandleModalKey, which starts the
      // repeat armed here.
      return 4;
    default:
      return 0;
  }
}
