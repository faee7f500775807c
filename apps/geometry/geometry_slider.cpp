// Sliders and points on objects: their default animation range and their parameter, read and
// rewritten in the instruction's definition.
#include "apps/geometry/geometry_data.h"

#include <initializer_list>

#include "cas/app_cas.h"

namespace {

constexpr double TwoPi = 6.28318530718;
constexpr long ScreenWidth = 320;

TGeoValue Argument(const TCasValue *call, long i) {
  TGeoValue a;
  CasCallArgumentAt(call, i, a.reset());
  return a;
}

// The value as a double; false when it is no number.
bool Number(const TCasValue *value, double &out) {
  // The local keeps out untouched on failure. SliderDetection depends on this: a bound that gives
  // no number leaves the default already stored in AnimationStart.
  double d = 0;
  if (!EngineCasParser.approximate(value, &d)) return false;
  out = d;
  return true;
}

bool IsAnyOf(const TCasValue *def, std::initializer_list<const char *> commands) {
  for (const char *c : commands)
    if (CasIsCallOf(def, c)) return true;
  return false;
}

// The animation range of a point on the object instruction o.
void RangeOnObject(TGeometry::CGeoData &g, const TGeometry::CGeoData &o, const TGeometry &app) {
  // SliderDetection has already stored 0, 1 and 0.1 as start, end and step, so a branch writes
  // just the entries that differ.
  double *range = g.AnimationStart;
  const TCasValue *def = o.def.get();
  const bool one = o.displayUsed == 1;
  if (one && o.displayData[0]->Kind() == GeoDisplayCircle) {
    range[1] = TwoPi;
    range[2] = 0.2;
  } else if (one && (o.displayData[0]->flags & 0x17) == (GeoDisplayStraight | GeoDisplayBeyondEnds)) {
    range[1] = 2;
    range[2] = 0.2;
    // A half line keeps the start 0 and runs from 0 to 2; the other straight items that reach this
    // line run from -2 to 2.
    if (!CasIsCallOf(def, "half_line")) range[0] = -2;
  } else if (CasIsCallOf(def, "isopolygon")) {
    double sides = 0;
    if (CasCallArgumentCount(def) >= 3 && Number(Argument(def, 2).get(), sides)) range[1] = sides;
  } else if (CasIsCallOf(def, "polygon")) {
    range[1] = double(CasCallArgumentCount(def));
  } else if (IsAnyOf(def, {"triangle", "isosceles_triangle", "right_triangle"})) {
    range[1] = 3;
  } else if (IsAnyOf(def, {"quadrilateral", "square", "parallelogram", "rhombus", "rectangle"})) {
    range[1] = 4;
  } else if (o.displayUsed > 0) {
    for (long i = 0; i < o.displayUsed; ++i)
      if (o.displayData[size_t(i)]->Kind() != GeoDisplayPolyline) return;
    // The range is the stretch of x values across the screen, with a step of three pixels. At 0.05
    // units per pixel and a left edge of -8 it runs from -8 to 8 in steps of 0.15.
    const double upp = app.dims[0].CartToPix[1];
    range[0] = app.dims[0].window_xmin[0];
    range[1] = range[0] + ScreenWidth * upp;
    range[2] = 3 * upp;
  }
}

// Whether the value is a two-entry list.
bool IsPair(const TCasValue *v) { return CasElementCount(v) == 2; }

}  // namespace

bool TGeometry::CGeoData::SliderDetection(TGeometry *app) {
  const TCasValue *d = def.get();
  if (!CasIsCallOf(d, "element")) {
    SetAnimationMode(GeoAnimNone);
    return false;
  }
  // A mode that is already set means the range was chosen before, so it is kept instead of falling
  // back to the defaults.
  if (AnimationMode() != GeoAnimNone) return true;
  const long n = CasCallArgumentCount(d);
  if (n < 2) return false;
  SetAnimationMode(GeoAnimReady);
  AnimationStart[0] = 0;
  AnimationStart[1] = 1;
  AnimationStart[2] = 0.1;
  const TGeoValue first = Argument(d, 0);
  wchar_t object[GeoNameLength + 1];
  if (CasIdentifierName(first.get(), object, GeoNameLength + 1)) {
    // Without the app or an instruction of that name the point still counts as animated, with the
    // range 0 to 1.
    const long o = app == nullptr ? -1 : app->GetVarInstruction(object);
    if (o >= 0) RangeOnObject(*this, *app->GeoData[o], *app);
    return true;
  }
  if (n > 2) {
    Number(first.get(), AnimationStart[0]);
    Number(Argument(d, 1).get(), AnimationStart[1]);
    // Ten steps cover the slider: element(2, 7, 3) gives start 2, end 7 and step 0.5. A start
    // above the end gives a negative step.
    AnimationStart[2] = (AnimationStart[1] - AnimationStart[0]) / 10;
    return true;
  }
  SetAnimationMode(GeoAnimNone);
  return false;
}

double TGeometry::CGeoData::AnimationPos() const {
  const TCasValue *d = def.get();
  if (!CasIsCallOf(d, "element")) return 0;
  const long n = CasCallArgumentCount(d);
  double t = 0;
  if (n == 3) return Number(Argument(d, 2).get(), t) ? t : 0;
  if (n != 2) return 0;
  const TGeoValue p = Argument(d, 1);
  if (!IsPair(p.get())) return Number(p.get(), t) ? t : 0;
  TGeoValue a, b;
  CasElementAt(p.get(), 0, a.reset());
  CasElementAt(p.get(), 1, b.reset());
  double x = 0, y = 0;
  return Number(a.get(), x) && Number(b.get(), y) ? x + y : 0;
}

bool TGeometry::CGeoData::AnimationPos(double t) {
  const TCasValue *d = def.get();
  if (!CasIsCallOf(d, "element")) return false;
  const long n = CasCallArgumentCount(d);
  if (n != 2 && n != 3) return false;
  TGeoValue args[3];
  for (long i = 0; i < n; ++i) args[i] = Argument(d, i);
  TGeoValue &parameter = args[n - 1];
  if (n == 2 && IsPair(parameter.get())) {
    // The pair keeps its first entry (the piece of the object) and takes the rest of t in the
    // second, so that its sum is t.
    TGeoValue a;
    CasElementAt(parameter.get(), 0, a.reset());
    double first = 0;
    if (!Number(a.get(), first)) first = 0;
    TGeoValue entries[2];
    CasMakeReal(first, entries[0].reset());
    // With {2, 0.25} and t = 3.5 the list becomes {2, 1.5}: the first entry is not raised even
    // when the second passes 1. Reading it back adds the two to 3.5 again.
    CasMakeReal(t - first, entries[1].reset());
    TCasValue raw[2] = {*entries[0].get(), *entries[1].get()};
    if (CasMakeList(raw, 2, parameter.reset()) != ERNone) return false;
  } else {
    CasMakeReal(t, parameter.reset());
  }
  TCasValue raw[3] = {*args[0].get(), *args[1].get(), *args[2].get()};
  TGeoValue call;
  if (CasMakeCall("element", raw, n, call.reset()) != ERNone) return false;
  // def is replaced once the call is built, so a failure leaves the old definition in force.
  def = call;
  return true;
}

// Carries the start and end back into a three-argument slider and keeps its parameter, even one
// outside the new range. The two-argument form has no bounds in its definition and is left alone.
void TGeometry::CGeoData::AnimationStartStopUpdate() {
  const TCasValue *d = def.get();
  if (!CasIsCallOf(d, "element") || CasCallArgumentCount(d) != 3) return;
  TGeoValue args[3];
  CasMakeReal(AnimationStart[0], args[0].reset());
  CasMakeReal(AnimationStart[1], args[1].reset());
  args[2] = Argument(d, 2);
  TCasValue raw[3] = {*args[0].get(), *args[1].get(), *args[2].get()};
  TGeoValue call;
  if (CasMakeCall("element", raw, 3, call.reset()) == ERNone) def = call;
}
