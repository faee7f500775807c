// Selection and dragging in the Plot view: the objects near the pointer, the selected marks and
// their operations, and the drag, which never moves pixels but rewrites the free points the
// selected objects are built from (point(x, y) with new coordinates, element(object, t) with the
// parameter of the projection onto the object) and evaluates the construction again. The walk
// through the definitions keeps its own list of what is left, so no definition is too deep.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "apps/geometry/geometry_choose.h"
#include "apps/geometry/geometry_plot.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_tool.h"
#include "cas/app_cas.h"

namespace {

using CGeoData = TGeometry::CGeoData;

// In pixels, like the pointer position it is compared with.
constexpr long CloseTolerance = 10;

// The constructions a drag follows to the points they are built from, each costing one level.
constexpr const char *Constructions[] = {
    "altitude",      "bisector",      "center",    "circle",        "circumcircle", "curve",    "element",
    "ellipse",       "excircle",      "half_line", "homothety",     "hyperbola",    "incircle", "inter",
    "inversion",     "isopolygon",    "line",      "locus",         "median_line",  "midpoint", "parabola",
    "parallel",      "parallelogram", "parameter", "perpendicular", "point",        "polygon",  "projection",
    "quadrilateral", "reciprocation", "rectangle", "reflection",    "rhombus",      "rotation", "segment",
    "similarity",    "single_inter",  "square",    "tangent",       "translation",  "triangle", "isosceles_triangle",
    "right_triangle"};

// The depth a call costs: 1 for a construction, 0 for a sum or a negation, -1 when a drag does
// not follow it.
long Cost(const TCasValue *value) {
  // Sums and negations cost nothing, so a point written as an offset from another is followed as
  // far as a plain name would be.
  if (CasIsSumOrNegation(value)) return 0;
  for (const char *c : Constructions)
    if (CasIsCallOf(value, c)) return 1;
  return -1;
}

bool Visible(const CGeoData &g) { return (g.BitField1 & GeoVisible) != 0; }

bool HitBy(const CGeoData &g, long px, long py) {
  for (long k = g.displayUsed - 1; k >= 0; --k)
    if (g.displayData[size_t(k)]->IsCloseTo(px, py, CloseTolerance)) return true;
  return false;
}

// Whether the instruction draws as one point.
bool OnePoint(const CGeoData &g) { return g.displayUsed == 1 && g.displayData[0]->Kind() == GeoDisplayPoint; }

double Number(const TGeoValue &v) {
  double d = 0;
  // A value without a numeric approximation counts as 0.
  return EngineCasParser.approximate(v.get(), &d) ? d : 0;
}

TGeoValue Argument(const TCasValue *call, long i) {
  TGeoValue a;
  CasCallArgumentAt(call, i, a.reset());
  return a;
}

// Whether the segment from (x1, y1) to (x2, y2) meets the rectangle (clipped against each side).
bool MeetsRect(double x1, double y1, double x2, double y2, double left, double top, double right, double bottom) {
  // Clips the segment's parameter range, 0 to 1, against the four sides; the segment meets the
  // rectangle if something is left. From (0, 5) to (10, 5) with a rectangle from 4 to 6 both ways,
  // the left side raises t0 to 0.4 and the right side lowers t1 to 0.6, so it meets.
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly outside it or not limited by it,
    // and dividing would be by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return true;
}

bool ItemInRect(const TGeoDisplayData &d, long l, long t, long r, long b) {
  switch (d.Kind()) {
    case GeoDisplayPoint:
      return d.w[0] >= l && d.w[0] <= r && d.w[1] >= t && d.w[1] <= b;
    case GeoDisplayStraight:
      return MeetsRect(double(d.w[0]), double(d.w[1]), double(d.w[2]), double(d.w[3]), l, t, r, b);
    case GeoDisplayCircle:
      // A circle is tested by its bounding box, so a rectangle lying inside it, or near a corner
      // of the box, also counts. An arc is tested as its full circle.
      return d.w[0] - d.w[2] <= r && d.w[0] + d.w[2] >= l && d.w[1] - d.w[2] <= b && d.w[1] + d.w[2] >= t;
    case GeoDisplayPolyline:
      for (long k = d.count - 1; k >= 1; --k) {
        const TGeoDisplayData::Tpoint &p = d.points[size_t(k)], &q = d.points[size_t(k - 1)];
        if (MeetsRect(double(p.x), double(p.y), double(q.x), double(q.y), l, t, r, b)) return true;
      }
      return false;
    default:
      return false;
  }
}

// The selection chooser's filter and action of SelectObjectUnder.
bool NearOrSelected(long index, TGeometry *g, CGeoPlot2 *) {
  return (g->GeoData[index]->selectionFlags & (GeoNearPointer | GeoSelected)) != 0;
}
long ApplySelection(CChoose2 *, TGeometry *g, CGeoPlot2 *view, long index, long, long operation, void *) {
  // The query has to return before SelectObject is reached, which would change the mark. The
  // remaining operations map to its modes: 1 selects, 0 clears and 2 toggles.
  if (operation == GeoSelectionQuery) return (g->GeoData[index]->selectionFlags & GeoSelected) != 0;
  const long mode = operation == GeoSelectionSet ? 1 : operation == GeoSelectionClear ? 0 : 2;
  return view != nullptr ? view->SelectObject(index, mode) : 0;
}

}  // namespace

long CGeoPlot2::FindCloseObjects() {
  const long px = geometry->pointerPixel[0], py = geometry->pointerPixel[1];
  long near = 0;
  // The tool's candidate: the lowest-indexed single point near the pointer, else the highest near.
  CGeoData *point = nullptr, *first = nullptr;
  for (long i = geometry->Count() - 1; i >= 0; --i) {
    CGeoData &g = *geometry->GeoData[i];
    // With a tool active, objects it cannot take are not marked near, so they do not reach the
    // choice in SelectObjectUnder either.
    const bool hit = Visible(g) && HitBy(g, px, py) && (tool == nullptr || tool->CanSelect(&g));
    // The mark is written for hits and misses alike, which removes the marks left from an earlier
    // pointer position.
    g.selectionFlags = uint8_t(hit ? g.selectionFlags | GeoNearPointer : g.selectionFlags & ~GeoNearPointer);
    near += hit ? 1 : 0;
    if (!hit) continue;
    if (first == nullptr) first = &g;
    if (OnePoint(g)) point = &g;
  }
  if (tool != nullptr) {
    CGeoData *candidate = point != nullptr ? point : first;
    TGeoValue preview;
    if (candidate != nullptr && candidate->displayUsed > 0)
      tool->Preview(candidate, candidate->displayData[0]->plot[0], candidate->displayData[0]->plot[1], preview);
    else
      tool->Preview(nullptr, geometry->Mouserx[0], geometry->Mouserx[1], preview);
    tool->preview = preview;
  }
  if (menu != nullptr) menu->UpdateSelectedObject();
  flags |= kRepaint;
  return near;
}

// Mode 1 selects, 0 deselects and any other value toggles. Returns the new state, or 0 for an
// index out of range.
long CGeoPlot2::SelectObject(long index, long mode) {
  if (index < 0 || index >= geometry->Count()) return 0;
  uint8_t &f = geometry->GeoData[index]->selectionFlags;
  const bool on = mode == 1 || (mode != 0 && !(f & GeoSelected));
  f = uint8_t(on ? f | GeoSelected : f & ~GeoSelected);
  // Ends the current drag, so that the next move runs Init again and takes its starting
  // coordinates from the new selection.
  moving.valid = false;
  flags |= kRepaint;
  return on ? 1 : 0;
}

void CGeoPlot2::CancelSelection() {
  // Clears the selected mark alone; the near marks stay for the pointer.
  for (long i = 0; i < geometry->Count(); ++i) geometry->GeoData[i]->selectionFlags &= uint8_t(~GeoSelected);
  moving.valid = false;
  flags |= kRepaint;
}

bool CGeoPlot2::HasSelection(long *highest) const {
  for (long i = geometry->Count() - 1; i >= 0; --i)
    if (geometry->GeoData[i]->selectionFlags & GeoSelected) {
      if (highest != nullptr) *highest = i;
      return true;
    }
  return false;
}

// Succeeds when exactly one object is selected and it draws as one point; on failure x and y are
// left as they were.
bool CGeoPlot2::HasSelectionOnePoint(double &x, double &y) const {
  long found = -1;
  for (long i = 0; i < geometry->Count(); ++i)
    if (geometry->GeoData[i]->selectionFlags & GeoSelected) {
      if (found >= 0 || !OnePoint(*geometry->GeoData[i])) return false;
      found = i;
    }
  if (found < 0) return false;
  x = geometry->GeoData[found]->displayData[0]->plot[0];
  y = geometry->GeoData[found]->displayData[0]->plot[1];
  return true;
}

// Tests the given pixel itself instead of the near marks. A single point wins over whatever else
// lies there, so a point on two lines is chosen, while two lines crossing with no point there are
// ambiguous and return false.
bool CGeoPlot2::FindAndSelectSingleCloseObject(long px, long py) {
  long points = 0, others = 0, point = -1, other = -1;
  for (long i = geometry->Count() - 1; i >= 0; --i) {
    const CGeoData &g = *geometry->GeoData[i];
    if (!Visible(g) || !HitBy(g, px, py)) continue;
    if (OnePoint(g)) {
      // Two points already make the choice ambiguous, so the remaining objects need no test.
      if (++points == 2) return false;
      point = i;
    } else if (++others == 1) {
      other = i;
    }
  }
  const long chosen = points == 1 ? point : others == 1 ? other : -1;
  if (chosen < 0) return false;
  SelectObject(chosen, 1);
  return true;
}

void CGeoPlot2::SelectObjectsIn(long x1, long y1, long x2, long y2) {
  // The corners are sorted, so the rectangle may be drawn in any direction.
  const long l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
  for (long i = geometry->Count() - 1; i >= 0; --i) {
    const CGeoData &g = *geometry->GeoData[i];
    // Objects already selected are skipped: this adds to the selection and never toggles.
    if (!Visible(g) || (g.selectionFlags & GeoSelected)) continue;
    for (long k = g.displayUsed - 1; k >= 0; --k)
      if (ItemInRect(*g.displayData[size_t(k)], l, t, r, b)) {
        SelectObject(i, 1);
        break;
      }
  }
}

// Works from the near marks, so FindCloseObjects has to have run for the current pointer position.
void CGeoPlot2::SelectObjectUnder() {
  long points = 0, point = -1, near = 0, only = -1;
  for (long i = 0; i < geometry->Count(); ++i) {
    const CGeoData &g = *geometry->GeoData[i];
    if (!(g.selectionFlags & GeoNearPointer)) continue;
    ++near;
    only = i;
    if (OnePoint(g)) {
      ++points;
      point = i;
    }
  }
  // One point among the near objects is toggled without asking; several objects without such a
  // single point go to the chooser, which also lists those already selected.
  if (points == 1)
    SelectObject(point, 2);
  else if (near == 0)
    CancelSelection();
  else if (near == 1)
    SelectObject(only, 2);
  else
    CreateSelectionChoose(ApplySelection, nullptr, NearOrSelected, true, nullptr);
  moving.valid = false;
}

// ---- The drag -----------------------------------------------------------------------------------

void CGeoPlot2::CMovingSelection::Init(TGeometry *geometry, CGeoPlot2 *view) {
  // Later moves of the same drag return here, which keeps the totals and the starting coordinates.
  // SelectObject and CancelSelection reset valid to start afresh.
  if (valid) return;
  dx = dy = 0;
  ux = uy = 0;
  for (long i = 0; i < geometry->Count(); ++i) {
    uint8_t &f = geometry->GeoData[i]->selectionFlags;
    // The user's selection moves to the drag-start mark and GeoSelected is cleared, because Take
    // uses GeoSelected to tell what it has visited. Left set, it would make Take skip the very
    // objects to be dragged.
    f = uint8_t((f & ~(GeoSelected | GeoSelectedAtDragStart)) | ((f & GeoSelected) ? GeoSelectedAtDragStart : 0));
  }
  // Depth 1 lets the drag pass through one construction: a selected segment brings in its two end
  // points.
  for (long i = geometry->Count() - 1; i >= 0; --i)
    if (geometry->GeoData[i]->selectionFlags & GeoSelectedAtDragStart) AddObject(geometry, i, 1);
  valid = true;
  if (view != nullptr) view->flags |= kRepaint;
}

namespace {

// What is left of the walk: an instruction to take, or a value to look into, at a depth.
struct TPending {
  long index;  // -1 for a value
  TGeoValue value;
  // Levels still allowed; a value below 0 is not looked into.
  long depth;
};

// Takes the instruction into the drag: a free point keeps its coordinates, a point on an object
// its position; anything else leaves its definition to look into.
void Take(TGeometry *geometry, long index, long depth, std::vector<TPending> &pending) {
  CGeoData &g = *geometry->GeoData[index];
  // An object reached by several paths is taken once, which also ends the walk if definitions
  // refer to each other in a circle.
  if (g.selectionFlags & GeoSelected) return;
  g.selectionFlags |= GeoSelected;
  const TCasValue *def = g.def.get();
  if (CasIsCallOf(def, "point") && CasCallArgumentCount(def) == 2) {
    // The coordinates are kept as the expressions they are; MoveSelection turns them into numbers
    // when it adds the offset.
    g.moveX0 = Argument(def, 0);
    g.moveY0 = Argument(def, 1);
    return;
  }
  if (CasIsCallOf(def, "element") && OnePoint(g)) {
    // The definition holds a parameter, not coordinates, so the starting position comes from the
    // displayed point.
    CasMakeReal(g.displayData[0]->plot[0], g.moveX0.reset());
    CasMakeReal(g.displayData[0]->plot[1], g.moveY0.reset());
    return;
  }
  // The depth is passed on unchanged, as the level is charged when Walk looks into the call
  // itself.
  TPending next{-1, {}, depth};
  next.value = g.def;
  pending.push_back(std::move(next));
}

void Walk(TGeometry *geometry, std::vector<TPending> &pending) {
  wchar_t name[GeoNameLength + 2];
  while (!pending.empty()) {
    // The entry is moved out before the pop, since Take and the pushes below may reallocate the
    // vector and leave a reference dangling.
    TPending p = std::move(pending.back());
    pending.pop_back();
    if (p.index >= 0) {
      Take(geometry, p.index, p.depth, pending);
      continue;
    }
    // Instructions are handled above this test, so one reached at depth 0 is still taken, while
    // names at a negative depth are not resolved.
    if (p.depth < 0) continue;
    const TCasValue *v = p.value.get();
    if (CasIdentifierName(v, name, GeoNameLength + 2)) {
      const long k = geometry->GetVarInstruction(name);
      // A name that belongs to no instruction is dropped, so nothing moves for it.
      if (k >= 0) pending.push_back({k, {}, p.depth});
      continue;
    }
    // A list passes its depth to its elements at no cost.
    if (const long n = CasElementCount(v); n >= 0) {
      for (long i = 0; i < n; ++i) {
        TPending e{-1, {}, p.depth};
        CasElementAt(v, i, e.value.reset());
        pending.push_back(std::move(e));
      }
      continue;
    }
    const long cost = Cost(v);
    if (cost < 0) continue;
    // From segment(A, B) at depth 1, A and B are pushed at depth 0 and taken. If A is midpoint(C,
    // D), its arguments are pushed at -1 and dropped, so C and D stay in place.
    for (long i = 0, n = CasCallArgumentCount(v); i < n; ++i) pending.push_back({-1, Argument(v, i), p.depth - cost});
  }
}

}  // namespace

void CGeoPlot2::CMovingSelection::AddObject(TGeometry *geometry, long index, long depth) {
  if (index < 0 || index >= geometry->Count()) return;
  std::vector<TPending> pending;
  pending.push_back({index, {}, depth});
  Walk(geometry, pending);
}

// Starts the same walk from a bare value instead of an instruction; the value is copied into the
// list, which the walk consumes.
void CGeoPlot2::CMovingSelection::AddSubObject(TGeometry *geometry, const TCasValue *value, long depth) {
  std::vector<TPending> pending(1);
  CasValueCopy(value, pending[0].value.reset());
  pending[0].index = -1;
  pending[0].depth = depth;
  Walk(geometry, pending);
}

void CGeoPlot2::MoveSelection(double dx, double dy, bool accumulate) {
  moving.Init(geometry, this);
  double ex = dx, ey = dy;
  // An accumulated offset is added to the drag's running total and counts in later moves;
  // otherwise it applies to this call alone.
  if (accumulate) {
    moving.ux += dx;
    moving.uy += dy;
    ex = ey = 0;
  }
  const double upp = geometry->dims[0].CartToPix[1];
  // The total is measured from the start of the drag and added to the starting coordinates, so
  // rounding and projection do not build up from move to move. With 0.1 units per pixel, 15 pixels
  // take a point from x = 2 to 3.5. A positive dy moves up in plot units.
  const double X = double(moving.dx) * upp + ex + moving.ux, Y = double(moving.dy) * upp + ey + moving.uy;
  long lowest = -1;
  wchar_t name[GeoNameLength + 2];
  for (long i = geometry->Count() - 1; i >= 0; --i) {
    CGeoData &g = *geometry->GeoData[i];
    // After Init this mark covers the defining points as well as the objects chosen. Those that
    // are neither a point nor an element call are passed over below and follow through the
    // evaluation.
    if (!(g.selectionFlags & GeoSelected)) continue;
    const TCasValue *def = g.def.get();
    const double x = Number(g.moveX0) + X, y = Number(g.moveY0) + Y;
    TGeoValue args[2], call;
    if (CasIsCallOf(def, "point")) {
      CasMakeReal(x, args[0].reset());
      CasMakeReal(y, args[1].reset());
      const TCasValue raw[2] = {*args[0].get(), *args[1].get()};
      if (CasMakeCall("point", raw, 2, call.reset()) != ERNone) continue;
    } else if (CasIsCallOf(def, "element") && CasCallArgumentCount(def) >= 1) {
      args[0] = Argument(def, 0);
      const long k = CasIdentifierName(args[0].get(), name, GeoNameLength + 2) ? geometry->GetVarInstruction(name) : -1;
      // The object has to be a name that belongs to an instruction; a point on an object written
      // out inside the call stays where it is.
      if (k < 0) continue;
      CasProjectionParameter(geometry->GeoData[k]->value.get(), x, y, args[1].reset());
      const TCasValue raw[2] = {*args[0].get(), *args[1].get()};
      if (CasMakeCall("element", raw, 2, call.reset()) != ERNone) continue;
    } else {
      continue;
    }
    g.def = call;
    // The loop runs downwards, so this ends as the lowest index rewritten.
    lowest = i;
  }
  // One call after the loop, when the definitions are all in place, instead of one for each moved
  // point; if nothing was rewritten there is none.
  if (lowest >= 0) geometry->instructionChanged(lowest, false, true);
}

void CGeoPlot2::MoveSelection(long dx, long dy, bool pixels) {
  // Init comes before the additions because it zeroes the totals when a new drag begins.
  moving.Init(geometry, this);
  if (pixels) {
    moving.dx += dx;
    moving.dy += dy;
    // The pixels are already in the totals, so the extra offset is zero. The arguments are written
    // as doubles to select the other overload; whole numbers of type long would call this one
    // again.
    MoveSelection(0.0, 0.0, false);
    return;
  }
  const double upp = geometry->dims[0].CartToPix[1];
  // This offset is not added to the totals, so it counts from the start of the drag for this call
  // alone.
  MoveSelection(double(dx) * upp, double(dy) * upp, false);
}
