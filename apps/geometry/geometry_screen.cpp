// Display items from instructions' values: points, straight pieces (lines and half-lines extended
// to the view's edge), polylines and circles or arcs, in pixels clamped as doubles so that huge
// or undefined coordinates become the off-screen mark instead of overflowing.
#include "apps/geometry/geometry_screen.h"

#include <cmath>

#include "cas/app_cas.h"

namespace {

constexpr double TwoPi = 6.28318530718;

// A pixel coordinate from its exact value: clamped while still a double, not-a-number off the
// screen.
long Clamped(double p) {
  // Not-a-number compares false with everything, so it needs its own test. The limits are applied
  // before the cast because converting a double that does not fit in a long is undefined.
  if (std::isnan(p) || p >= GeoOffScreen) return GeoOffScreen;
  if (p <= -GeoOffScreen) return -GeoOffScreen;
  return long(p);
}

TGeoValue Element(const TCasValue *list, long i) {
  TGeoValue e;
  CasElementAt(list, i, e.reset());
  return e;
}

}  // namespace

// Copies the window's origin and both scales from dims[0]; W and H keep their values, so a view of
// another size has to set them itself.
void TGeoScreen::Follow(const TGeometry &app) {
  const TGeometry::TDims &d = app.dims[0];
  xmin = d.window_xmin[0];
  ymin = d.window_xmin[1];
  ppu = d.CartToPix[0];
  upp = d.CartToPix[1];
}

// The 0.2 keeps a product that lands just below a whole number from being truncated to the pixel
// before. With the default window x = 0 gives 160.2, so column 160; y = 0 gives 220 - 109.8 =
// 110.2, so row 110, rows growing downwards.
long TGeoScreen::PixelX(double x) const { return Clamped((x - xmin) * ppu + 0.2); }
long TGeoScreen::PixelY(double y) const { return Clamped(double(H) - ((y - ymin) * ppu - 0.2)); }

// The four tests are independent, without else, because the extents start inverted and the first
// position has to set both the smallest and the largest.
void TGeoScreen::Widen(double x, double y) {
  if (x < extents[0]) extents[0] = x;
  if (x > extents[1]) extents[1] = x;
  if (y < extents[2]) extents[2] = y;
  if (y > extents[3]) extents[3] = y;
}

// When the value is no number, none of the outputs is written. x and y may be null for callers
// that need the pixel alone.
bool TGeoScreen::CartComplexToScreen(const TCasValue *value, long &px, long &py, double *x, double *y) const {
  double re = 0, im = 0;
  if (!CasComplexParts(value, &re, &im)) return false;
  if (x != nullptr) *x = re;
  if (y != nullptr) *y = im;
  px = PixelX(re);
  py = PixelY(im);
  return true;
}

void TGeoScreen::ExtendLine(double x1, double y1, double x2, double y2, long &px1, long &py1, long &px2,
                            long &py2) const {
  px1 = PixelX(x1);
  py1 = PixelY(y1);
  const double dx = x2 - x1, dy = y2 - y1;
  // Two points this close give no usable direction, and the divisions below could be by zero, so
  // the second point's own pixel is used.
  if (std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6) {
    px2 = PixelX(x2);
    py2 = PixelY(y2);
  } else if (std::fabs(dx) > std::fabs(dy)) {
    // The larger difference is the divisor, so the slope stays within 1. With the default window,
    // (0, 0) through (2, 1) leaves at column 320, where y is 8, so at row 30.
    px2 = dx < 0 ? 0 : W;
    py2 = PixelY(y1 + dy * ((dx < 0 ? xmin : xmin + double(W) * upp) - x1) / dx);
  } else {
    // A falling ray ends at row H, the bottom, and a rising one at row 0. Equal differences also
    // come here.
    py2 = dy < 0 ? H : 0;
    px2 = PixelX(x1 + dx * ((dy < 0 ? ymin : ymin + double(H) * upp) - y1) / dy);
  }
}

void TGeoScreen::PrepPoint(TGeometry::CGeoData &g, const TCasValue *o) {
  long px = 0, py = 0;
  double x = 0, y = 0;
  if (CartComplexToScreen(o, px, py, &x, &y)) {
    TGeoDisplayData *d = g.AddDisplayData(GeoDisplayPoint, 0);
    d->w[0] = px;
    d->w[1] = py;
    d->plot[0] = x;
    d->plot[1] = y;
    Widen(x, y);
    if (g.BitField1 & GeoTraced) {
      bool seen = false;
      // A position within 1e-6 of a stored one is not added again, so evaluating an unmoved point
      // does not lengthen its trace.
      for (const auto &t : g.Trace) seen = seen || (std::fabs(t.rx - x) < 1e-6 && std::fabs(t.ry - y) < 1e-6);
      if (!seen) g.Trace.push_back({x, y, {0, 0}});
    }
  }
  // The trace is kept in plot units and its pixels are recomputed on each pass, even when the
  // value is no number now, because the window may have changed.
  for (auto &t : g.Trace) {
    t.pixel[0] = PixelX(t.rx);
    t.pixel[1] = PixelY(t.ry);
  }
}

void TGeoScreen::PrepStraight(TGeometry::CGeoData &g, const TCasValue *o, long subtype) {
  long p[4];
  double c[4];
  const TGeoValue a = Element(o, 0), b = Element(o, 1);
  if (!CartComplexToScreen(a.get(), p[0], p[1], &c[0], &c[1]) ||
      !CartComplexToScreen(b.get(), p[2], p[3], &c[2], &c[3]))
    return;
  // The extents take the two defining points, not the ends at the view's edge; otherwise a line
  // would make them follow the window.
  Widen(c[0], c[1]);
  Widen(c[2], c[3]);
  TGeoDisplayData *d = g.AddDisplayData(GeoDisplayStraight, 0);
  d->flags = uint16_t(d->flags & ~(GeoDisplayBeyondEnds | GeoDisplayUpperByte));
  long ignored0 = 0, ignored1 = 0;
  if (subtype == CasListHalfLine) {
    ExtendLine(c[0], c[1], c[2], c[3], ignored0, ignored1, p[2], p[3]);
    d->flags |= GeoDisplayBeyondEnds;
  } else if (subtype == CasListLine) {
    ExtendLine(c[0], c[1], c[2], c[3], ignored0, ignored1, p[2], p[3]);
    // The second call swaps the points to find the exit on the other side. A half-line keeps its
    // first end and replaces the second alone.
    ExtendLine(c[2], c[3], c[0], c[1], ignored0, ignored1, p[0], p[1]);
    d->flags |= GeoDisplayBeyondEnds;
  }
  if (subtype == CasListVector) d->flags |= GeoDisplayVector;
  for (int i = 0; i < 4; ++i) d->w[i] = p[i];
}

void TGeoScreen::PrepPolyline(TGeometry::CGeoData &g, const TCasValue *o, long n) {
  TGeoDisplayData *d = g.AddDisplayData(GeoDisplayPolyline, n);
  for (long i = 0; i < n; ++i) {
    const TGeoValue e = Element(o, i);
    long px = 0, py = 0;
    double x = 0, y = 0;
    // A vertex that is no number withdraws the whole item by taking back the used count.
    if (!CartComplexToScreen(e.get(), px, py, &x, &y)) {
      --g.displayUsed;
      return;
    }
    d->points[size_t(i)] = {px, py};
    Widen(x, y);
  }
}

void TGeoScreen::PrepCircle(TGeometry::CGeoData &g, const TCasValue *o) {
  double e[4], a1 = 0, a2 = 0;
  bool angles = false;
  if (!CasCircleParts(o, e, &angles, &a1, &a2)) return;
  // The parts are the two ends of a diameter. Ends (0, 0) and (6, 8) give the centre (3, 4) and
  // radius 5, which is 50 pixels at 10 pixels per unit.
  const double cx = (e[0] + e[2]) * 0.5, cy = (e[1] + e[3]) * 0.5;
  const double r = 0.5 * std::sqrt((e[3] - e[1]) * (e[3] - e[1]) + (e[2] - e[0]) * (e[2] - e[0]));
  const double pixels = ppu * r;
  if (std::isnan(pixels)) return;
  TGeoDisplayData *d = g.AddDisplayData(GeoDisplayCircle, 0);
  d->flags = uint16_t(d->flags & ~GeoDisplayArc);
  d->w[0] = PixelX(cx);
  d->w[1] = PixelY(cy);
  d->w[2] = int64_t(pixels > GeoRadiusLimit ? GeoRadiusLimit : pixels);
  d->w[3] = 0;
  // A sweep of 6.2 radians or more is drawn as a full circle.
  if (angles && std::fabs(a2 - a1) < 6.2) {
    // Rows grow downwards, so the angles are mirrored and the two ends change places: an arc from
    // 0 to a quarter turn is stored as about three quarters to a full turn.
    d->SetArc(GeoTurn - long(a2 * GeoTurn / TwoPi), GeoTurn - long(a1 * GeoTurn / TwoPi));
    d->flags |= GeoDisplayArc;
  }
  Widen(cx - r, cy - r);
  Widen(cx + r, cy + r);
}

void TGeoScreen::PrepDisplay(TGeometry::CGeoData &g, const TCasValue *value) {
  if ((g.BitField1 & GeoVisible) == 0) return;
  const long n = CasElementCount(value);
  if (n >= 0) {
    // A list is taken apart recursively and its items all go to the same instruction; an empty
    // list adds nothing.
    for (long i = 0; i < n; ++i) PrepDisplay(g, Element(value, i).get());
    return;
  }
  TGeoValue o;
  if (!CasGraphicObject(value, o.reset())) return;
  const long subtype = CasListSubtype(o.get());
  if (subtype == CasListPolyhedron || CasIsUndefined(o.get())) return;
  const long count = CasElementCount(o.get());
  // The element count picks the shape: one is a point, two a straight piece, more a polyline
  // unless the first element is itself a list.
  if (count >= 0) {
    if (count == 1)
      PrepPoint(g, Element(o.get(), 0).get());
    else if (count == 2)
      PrepStraight(g, o.get(), subtype);
    else if (count > 2 && CasElementCount(Element(o.get(), 0).get()) < 0)
      PrepPolyline(g, o.get(), count);
    return;
  }
  if (CasCallArgumentCount(o.get()) >= 0) {
    // Of the calls only circles and arcs draw.
    PrepCircle(g, o.get());
    return;
  }
  PrepPoint(g, o.get());
}

void TGeoScreen::UpdateDisplayItemsFromPlotInstructions(TGeometry &app, long from) {
  if (from <= 0) {
    extents[0] = extents[2] = 10000;
    extents[1] = extents[3] = -10000;
  }
  for (long i = from < 0 ? 0 : from; i < app.Count(); ++i) {
    TGeometry::CGeoData &g = *app.GeoData[i];
    // Resetting the used count comes first, since the Prep methods append.
    g.displayUsed = 0;
    PrepDisplay(g, g.value.get());
  }
}
