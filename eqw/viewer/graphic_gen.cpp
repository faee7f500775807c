// Measuring, framing and drawing a CAS graphic value.
//
// Every world coordinate becomes a pixel through doubles that are checked before they turn into
// integers: a window with no spread on an axis, a zoom far into a shape or a line running off to
// infinity must never convert an infinite or not-a-number value. Segments are cut to a guard band
// around the window in doubles first, so that their visible part keeps its slope and, when
// graded, its colours.
#include "eqw/viewer/graphic_gen.h"

#include <algorithm>
#include <cmath>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"

namespace {

constexpr unsigned kBlue = 0x0000FF;
constexpr unsigned kSeeThrough = 0xFF000000u;
// Pixel coordinates are kept within this distance of the window.
constexpr double kFarthest = 1073741824.0;
// Segments are cut to the window plus this band, so that their ends lie off the window.
constexpr double kGuard = 8;
// Below this many pixels of direction on both axes, a line or half-line ends at its second point.
constexpr double kNoDirection = 0.1;
// Steps of the colour ramp of a graded segment cut to the window.
constexpr long kRampSteps = 4096;

struct TPixelPoint {
  double x, y;
};

// Cuts the segment a-b to the rectangle [left, right] x [top, bottom]; t0 and t1 receive the
// parameters of the new ends along a-b. False when nothing of it lies inside. A cut end lies
// exactly on the edge that cut it, its other coordinate taken along the segment from there, so
// that ends far beyond the window leave no rounding error of their own size in it.
bool ClipSegment(TPixelPoint& a, TPixelPoint& b, double left, double top, double right, double bottom, double& t0,
                 double& t1) {
  t0 = 0;
  t1 = 1;
  int edge0 = -1, edge1 = -1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0 && r > t0) {
      t0 = r;
      edge0 = i;
    } else if (p[i] > 0 && r < t1) {
      t1 = r;
      edge1 = i;
    }
    if (t0 > t1) return false;
  }
  const double edges[4] = {left, right, top, bottom};
  const TPixelPoint from = a;
  auto onEdge = [&](int edge, TPixelPoint& end) {
    if (edge < 0) return;
    if (edge < 2)
      end = {edges[edge], from.y + (edges[edge] - from.x) * (dy / dx)};
    else
      end = {from.x + (edges[edge] - from.y) * (dx / dy), edges[edge]};
  };
  onEdge(edge0, a);
  onEdge(edge1, b);
  return true;
}

class CPainter {
 public:
  CPainter(const TIsAGraphicGen& t, Cbitmap* b)
      : t(t), b(b), width(b->width - 2 * t.margin), height(b->height - 2 * t.margin) {}

  TPixelPoint Scaled(double x, double y) const { return {(x - t.viewLeft) * t.scaleX, (y - t.viewTop) * t.scaleY}; }

  void Point(const TGraphicPoint& p) const {
    const TPixelPoint s = Scaled(p.x, p.y);
    long x, y;
    if (!PixelOf(s.x, x) || !PixelOf(s.y, y)) return;
    b->Rect(t.margin + x - 1, t.margin + y - 1, 3, 3, kBlue, kSeeThrough);
  }

  void Segment(const TGraphicSegment& s) const {
    TPixelPoint a = Scaled(s.x0, s.y0), z = Scaled(s.x1, s.y1);
    if (s.kind == TGraphicSegment::kLine) a = FarEnd(z, a);
    if (s.kind != TGraphicSegment::kSegment) z = FarEnd(a, z);
    const unsigned end = s.graded ? ColorBlend(kBlue, GetColorBG(), 88) : kBlue;
    Line(a, z, kBlue, end);
  }

  void Polyline(const std::vector<TGraphicPoint>& line) const {
    for (size_t i = 1; i < line.size(); ++i)
      Line(Scaled(line[i - 1].x, line[i - 1].y), Scaled(line[i].x, line[i].y), kBlue, kBlue);
  }

  void Circle(const TGraphicCircle& c) const {
    const TPixelPoint centre = Scaled(c.cx, c.cy);
    long x, y, r;
    if (!PixelOf(centre.x, x) || !PixelOf(centre.y, y) ||
        !PixelOf((std::fabs(t.scaleX) + std::fabs(t.scaleY)) * c.radius * 0.5, r))
      return;
    b->Arc(t.margin + x, t.margin + y, false, r, kBlue, c.start, c.end);
  }

 private:
  // Where the ray from p through q leaves the window (the window's own edges: the lines are cut
  // to it anyway); q itself when the ray has almost no direction.
  TPixelPoint FarEnd(const TPixelPoint& p, const TPixelPoint& q) const {
    const double dx = q.x - p.x, dy = q.y - p.y;
    if (!(std::fabs(dx) >= kNoDirection || std::fabs(dy) >= kNoDirection)) return q;
    auto exit = [](double from, double d, double size) {
      if (d == 0) return HUGE_VAL;
      return ((d > 0 ? size + kGuard : -kGuard) - from) / d;
    };
    const double along = std::max(0.0, std::min(exit(p.x, dx, double(width)), exit(p.y, dy, double(height))));
    return {p.x + along * dx, p.y + along * dy};
  }

  void Line(TPixelPoint a, TPixelPoint z, unsigned first, unsigned last) const {
    double t0, t1;
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(z.x) || !std::isfinite(z.y)) return;
    if (!ClipSegment(a, z, -kGuard, -kGuard, width + kGuard, height + kGuard, t0, t1)) return;
    const unsigned c0 = first == last ? first : ColorBlend(first, last, long(t0 * kRampSteps), kRampSteps);
    const unsigned c1 = first == last ? last : ColorBlend(first, last, long(t1 * kRampSteps), kRampSteps);
    long x0, y0, x1, y1;
    if (!PixelOf(a.x, x0) || !PixelOf(a.y, y0) || !PixelOf(z.x, x1) || !PixelOf(z.y, y1)) return;
    b->Line(t.margin + x0, t.margin + y0, 0, t.margin + x1, t.margin + y1, 0, c0, c1, nullptr);
  }

  const TIsAGraphicGen& t;
  Cbitmap* b;
  long width, height;
};

}  // namespace

bool PixelOf(double scaled, long& pixel) {
  if (!(std::fabs(scaled) <= kFarthest)) return false;
  pixel = long(scaled);
  return true;
}

void TIsAGraphicGen::AddSample(double x, double y) {
  boundsMinX = std::min(boundsMinX, x);
  boundsMaxX = std::max(boundsMaxX, x);
  boundsMinY = std::min(boundsMinY, y);
  boundsMaxY = std::max(boundsMaxY, y);
  sumX += x;
  sumX2 += x * x;
  sumY += y;
  sumY2 += y * y;
  ++sampleCount;
}

void TIsAGraphicGen::Measure() {
  for (const TGraphicPoint& p : shapes.points) AddSample(p.x, p.y);
  for (const TGraphicSegment& s : shapes.segments) {
    AddSample(s.x0, s.y0);
    AddSample(s.x1, s.y1);
  }
  for (const std::vector<TGraphicPoint>& line : shapes.polylines)
    for (const TGraphicPoint& p : line) AddSample(p.x, p.y);
  for (const TGraphicCircle& c : shapes.circles) {
    AddSample(c.cx - c.radius, c.cy - c.radius);
    AddSample(c.cx + c.radius, c.cy + c.radius);
  }
}

void TIsAGraphicGen::draw(Cbitmap* b) const {
  if (b == nullptr) return;
  const CPainter painter(*this, b);
  for (size_t i = shapes.points.size(); i-- > 0;) painter.Point(shapes.points[i]);
  for (size_t i = shapes.segments.size(); i-- > 0;) painter.Segment(shapes.segments[i]);
  for (size_t i = shapes.polylines.size(); i-- > 0;) painter.Polyline(shapes.polylines[i]);
  for (size_t i = shapes.circles.size(); i-- > 0;) painter.Circle(shapes.circles[i]);
}

void TIsAGraphicGen::Pan(double dx, double dy, long width, long height) {
  viewLeft -= dx / scaleX;
  viewTop -= dy / scaleY;
  Clamp(width, height);
}

void TIsAGraphicGen::Zoom(double factor, long width, long height) {
  const double sign = factor >= 1 ? 1 : -1;
  viewLeft += sign * double(width) / 4 / scaleX;
  viewTop += sign * double(height) / 4 / scaleY;
  scaleX *= factor;
  scaleY *= factor;
  Clamp(width, height);
}

void TIsAGraphicGen::Clamp(long width, long height) {
  const double W = double(width), H = double(height);
  viewLeft = std::max(viewLeft, boundsMinX);
  if (viewLeft + W / scaleX > boundsMaxX) viewLeft = boundsMaxX - W / scaleX;
  if (viewLeft < boundsMinX) {
    viewLeft = boundsMinX;
    scaleX = W / (boundsMaxX - boundsMinX);
  }
  viewTop = std::min(viewTop, boundsMaxY);
  if (viewTop + H / scaleY < boundsMinY) viewTop = boundsMinY - H / scaleY;
  if (viewTop > boundsMaxY) {
    viewTop = boundsMaxY;
    scaleY = H / (boundsMinY - boundsMaxY);
  }
  viewRight = viewLeft + W / scaleX;
  viewBottom = viewTop + H / scaleY;
}

namespace {

struct TAxisView {
  double mean, spread;
};

// Mean and 1.5 sample standard deviations of one axis; a spread of 0 when the samples give none.
TAxisView AxisView(double sum, double sumOfSquares, double n, double low, double high) {
  double mean = sum / n;
  if (!std::isfinite(mean)) mean = low / 2 + high / 2;
  const double variance = (sumOfSquares - sum * sum / n) / (n - 1);
  const double spread = 1.5 * std::sqrt(std::max(variance, 0.0));
  return {mean, std::isfinite(spread) ? spread : 0};
}

// Whether a window of 2 * spread units gives a finite, non-zero scale over size pixels.
bool Usable(double spread, int size) {
  const double scale = double(size) / (2 * spread);
  return spread > 0 && std::isfinite(scale) && scale > 0;
}

}  // namespace

void SetGraphicView(TIsAGraphicGen& t, int width, int height) {
  if (t.sampleCount == 0) return;
  if (t.sampleCount == 1) {
    const double x = t.sumX, y = t.sumY;
    t.viewLeft = t.boundsMinX = x - 1;
    t.viewRight = x + 1;
    t.viewTop = t.boundsMinY = y + 1;
    t.viewBottom = y - 1;
    t.scaleX = width * 0.5;
    t.scaleY = -height * 0.5;
    return;
  }
  const double n = t.sampleCount;
  TAxisView x = AxisView(t.sumX, t.sumX2, n, t.boundsMinX, t.boundsMaxX);
  TAxisView y = AxisView(t.sumY, t.sumY2, n, t.boundsMinY, t.boundsMaxY);
  const bool xUsable = Usable(x.spread, width), yUsable = Usable(y.spread, height);
  if (!xUsable) x.spread = yUsable ? y.spread : 1;
  if (!yUsable) y.spread = xUsable ? x.spread : 1;
  // Far from the origin a spread must still separate the window's edges.
  x.spread = std::max(x.spread, std::fabs(x.mean) * 1e-12);
  y.spread = std::max(y.spread, std::fabs(y.mean) * 1e-12);
  t.viewLeft = x.mean - x.spread;
  t.viewRight = x.mean + x.spread;
  t.viewTop = y.mean + y.spread;
  t.viewBottom = y.mean - y.spread;
  t.scaleX = width / (t.viewRight - t.viewLeft);
  t.scaleY = height / (t.viewBottom - t.viewTop);
}
