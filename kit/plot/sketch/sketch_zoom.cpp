// Zooming a sketch: the window that the zoom flags make of the one shown, centred on the strike
// point or the cursor, and applying a window to the sketch with the cursor and the trace after it.
#include <climits>

#include "kit/plot/sketch/sketch.h"
#include "decimal/zq.h"

using namespace zq;

namespace {

constexpr zqreal kHuge = ZQLit("9.999999999995E499");

// A computed coordinate: rounded to 12 digits, or an infinity of its sign beyond the reals.
zqreal Coordinate(const zqreal &v) {
  if (zqIsNaN(&v)) return v;
  zqreal mag;
  fiabs2(&v, &mag);
  if (LT(mag, kHuge)) return Round12(v);
  return zqIsNeg(&v) ? ZQ_NInf_L : ZQ_PInf_L;
}

// The centre of a zoom on the strike point: the value of the pixel it lies in, or, for a point so
// far away that its pixel is no longer counted (a saturated position), the point itself.
zqreal Snapped(const ToQuant &axis, long pixel, const zqreal &v) {
  return pixel == LONG_MIN || pixel == LONG_MAX ? Round12(v) : axis.ValueAt(pixel);
}

}  // namespace

TDRect CPlotSketch::CalcZoomRect(unsigned flags) const {
  const TGrapherData &g = view.GrapherData();
  const long w = width, h = height;
  const long e = view.IsSplit() ? 0 : view.ExtraColumns();
  unsigned c = flags;
  if (g.flags & GraphRecenter) c |= ZoomCentre;
  TDRect r = Chart();
  const TDRect now = r;
  if (c & (ZoomX | ZoomCentre)) {
    zqreal xc;
    if ((c & ZoomCentre) && !zqIsNaN(&view.StrikeX()))
      xc = Snapped(mapper.horiz, ColumnOf(view.StrikeX()), view.StrikeX());
    else
      xc = ColumnValue((c & ZoomCentre) ? cursor.x : w / 2);
    zqreal dx = Sub(now.xX.upper, now.xX.lower);
    if (flags & ZoomX) {
      if (flags & ZoomIn)
        dx = Div(dx, g.zoom[0]);
      else if (flags & ZoomOut)
        dx = Mul(dx, g.zoom[0]);
    }
    const zqreal span = FromLong(w - 1 - e);
    r.xX.lower = Coordinate(Sub(xc, Div(Mul(dx, FromLong(w / 2 - e)), span)));
    r.xX.upper = Coordinate(Add(xc, Div(Mul(dx, FromLong(w - 1 - w / 2)), span)));
  }
  if (c & (ZoomY | ZoomCentre)) {
    zqreal yc;
    if ((c & ZoomCentre) && !zqIsNaN(&view.StrikeY()))
      yc = Snapped(mapper.vert, RowOf(view.StrikeY()), view.StrikeY());
    else
      yc = mapper.vert.ValueAt((c & ZoomCentre) ? cursor.y : h / 2);
    zqreal dy;
    if (flags & ZoomSquare) {
      dy = Div(Mul(Sub(r.xX.upper, r.xX.lower), FromLong(h - 1)), FromLong(w - 1 - e));
      if (view.IsSplit()) dy = Div(dy, ZQ_2);
    } else {
      dy = Sub(now.yY.upper, now.yY.lower);
    }
    if (flags & ZoomY) {
      if (flags & ZoomIn)
        dy = Div(dy, g.zoom[1]);
      else if (flags & ZoomOut)
        dy = Mul(dy, g.zoom[1]);
    }
    const zqreal span = FromLong(h - 1);
    r.yY.lower = Coordinate(Sub(yc, Div(Mul(dy, FromLong(h / 2)), span)));
    r.yY.upper = Coordinate(Add(yc, Div(Mul(dy, FromLong(h - 1 - h / 2)), span)));
  }
  return r;
}

void CPlotSketch::ZoomTo(const TDRect &window, unsigned zoomFlags) {
  const bool main = IsMainSketch();
  const bool keep = view.IsTracing() && (zqIsNaN(&view.StrikeX()) || zqIsNaN(&view.StrikeY()));
  if (main && !(zoomFlags & ZoomToKeepMemory)) {
    if (zoomFlags & ZoomToForget)
      view.State().beforeZoom.xX.lower = ZQ_NaN;
    else
      view.State().beforeZoom = Chart();
  }
  const TPix_ZQ_Real remembered = keep ? mapper.MapFromPix(cursor) : TPix_ZQ_Real{ZQ_NaN, ZQ_NaN};
  SetChart(window);
  flags |= kRepaint;
  // The window is the one asked for: the cursor goes where its point lies on it, at the edge when
  // it lies beyond, and the chart does not scroll to show it.
  const bool wasUnclamped = (flags & SF_Unclamped) != 0;
  flags |= SF_Unclamped;
  PlaceCursorAfterZoom(zoomFlags, keep, remembered);
  if (!wasUnclamped) flags &= ~SF_Unclamped;
}

void CPlotSketch::PlaceCursorAfterZoom(unsigned zoomFlags, bool keep, const TPix_ZQ_Real &remembered) {
  const bool main = IsMainSketch();
  if (keep) SetCursorPosAndType({ColumnOf(remembered.x), RowOf(remembered.y)}, true);
  const TPixL centre{width / 2, height / 2};
  if ((zoomFlags & ZoomToStrike) || !main) {
    SetCursorPosAndType({ColumnOf(view.StrikeX()), RowOf(view.StrikeY())}, true);
    return;
  }
  ZoomTo_UpdateDomain(zoomFlags);
  if (view.IsTracing()) {
    JumpToTrace();
    return;
  }
  TPixL p = centre;
  if (!(zoomFlags & ZoomToRecentre) && !zqIsNaN(&view.StrikeX()) && !zqIsNaN(&view.StrikeY())) {
    const TPixL s{ColumnOf(view.StrikeX()), RowOf(view.StrikeY())};
    if (s.x >= 0 && s.x < width && s.y >= 0 && s.y < height) p = s;
  }
  SetCursorAndUpdateStrike(p, true);
}
