// The point, line, triangle and quadrilateral tools: where each departs from the staged protocol
// (points made at once, a parameter on the picked object, a segment standing for its two ends,
// arguments put in the command's order, previews completed with default vertices and values).
#include "apps/geometry/geometry_tools.h"

#include <climits>

#include "cas/app_cas.h"

using CGeoData = TGeometry::CGeoData;

namespace {

// The object draws as one straight item that does not extend beyond its ends (a segment or a
// vector).
bool IsBoundedStraight(const TGeoDisplayData *d) {
  return d != nullptr && d->Kind() == GeoDisplayStraight && !(d->flags & GeoDisplayBeyondEnds);
}
bool IsSinglePoint(const CGeoData *object) {
  const TGeoDisplayData *d = CGeoStagedSequence::SingleItem(object);
  return d != nullptr && d->Kind() == GeoDisplayPoint;
}

// The instruction named by an identifier, searched from the last; null when none.
CGeoData *Named(TGeometry &app, const TCasValue *identifier) {
  wchar_t name[GeoNameLength + 2];
  if (!CasIdentifierName(identifier, name, GeoNameLength + 2)) return nullptr;
  const long i = app.GetVarInstruction(name);
  return i >= 0 ? app.GeoData[i] : nullptr;
}

void Argument(const TCasValue *call, long i, TGeoValue &out) { CasCallArgumentAt(call, i, out.reset()); }

// The arguments of a call of the function, at most room; -1 for another value.
long CallArguments(const TCasValue *value, const char *function, TGeoValue *out, long room) {
  if (!CasIsCallOf(value, function)) return -1;
  const long n = CasCallArgumentCount(value);
  for (long i = 0; i < n && i < room; ++i) Argument(value, i, out[i]);
  return n < room ? n : room;
}

// The call of the function on the arguments drawn as the preview of a new object.
void DrawCall(CGeoPlot2::CActionSequence &tool, const char *function, const TGeoValue *args, long n) {
  TCasValue raw[8];
  for (long i = 0; i < n; ++i) raw[i] = *args[i].get();
  TGeoValue call;
  if (CasMakeCall(function, raw, n, call.reset()) != ERNone) return;
  const TGeoValue kept = tool.preview;
  tool.preview = call;
  tool.CActionSequence::Draw();
  tool.preview = kept;
}

// The preview with its last argument repeated up to `vertices` arguments.
void DrawRepeatingLast(CGeoStagedSequence &tool, long vertices) {
  TGeoValue args[8];
  long n = CallArguments(tool.preview.get(), tool.function, args, vertices);
  if (n < 1) return;
  for (; n < vertices; ++n) args[n] = args[n - 1];
  DrawCall(tool, tool.function, args, n);
}

}  // namespace

// ---- Points -------------------------------------------------------------------------------------

bool CPointActionSequence::AddInput(CGeoData *, const TCasValue *, double x, double y) {
  TGeoValue xy[2], point;
  CasMakeReal(x, xy[0].reset());
  CasMakeReal(y, xy[1].reset());
  const TCasValue raw[2] = {*xy[0].get(), *xy[1].get()};
  CasMakeCall("point", raw, 2, point.reset());
  TGeometry &app = *plot->geometry;
  const long index = AddSymbolicInstruction(app, point.get(), false, LONG_MAX);
  count = 0;
  firstPointStage = -1;
  if (index >= 0) app.instructionChanged(index, false, true);
  return true;
}

void CPointActionSequence::BuildCommand(TGeoValue &out) { out = inputs[0].value; }

bool CrandomActionSequence::AddInput(CGeoData *object, const TCasValue *value, double, double) {
  long px = 0, py = 0;
  RandomPixel(*plot->geometry, plot->width, plot->height, px, py);
  const TGeometry::TDims &d = plot->geometry->dims[0];
  const double upp = d.CartToPix[1];
  return CPointActionSequence::AddInput(object, value, double(px) * upp + d.window_xmin[0],
                                        double(plot->height - py) * upp + d.window_xmin[1]);
}

void CPointOnActionSequence::AdjustArguments(TGeoValue *arguments, long &n) {
  const CGeoData *object = inputs[0].object;
  if (n < 1 || object == nullptr) return;
  const double *m = plot->geometry->Mouserx;
  CasProjectionParameter(object->value.get(), m[0], m[1], arguments[1].reset());
  n = 2;
}

// ---- Midpoint and perpendicular bisector --------------------------------------------------------

bool CmidpointActionSequence::CanSelect(CGeoData *object) {
  const TGeoDisplayData *d = SingleItem(object);
  if (d == nullptr) return false;
  return d->Kind() == GeoDisplayPoint || (count == 0 && IsBoundedStraight(d));
}

uint32_t CmidpointActionSequence::PromptID() { return count == 0 ? GeoPromptPointOrSegment : GeoPromptAnotherPoint; }

long CmidpointActionSequence::StageCount() {
  return count == 1 && IsBoundedStraight(SingleItem(inputs[0].object)) ? 1 : 2;
}

// ---- Parallel and perpendicular -----------------------------------------------------------------

namespace {
// Input 0 is an existing object that does not draw as a single point: the straight object.
bool FirstIsStraight(const TStageInput &in) { return in.existing && in.object != nullptr && !IsSinglePoint(in.object); }
}  // namespace

uint8_t CParallelActionSequence::StageKinds() {
  if (count == 0) return GeoP | GeoS;
  return FirstIsStraight(inputs[0]) ? GeoP : GeoS;
}

void CParallelActionSequence::AdjustArguments(TGeoValue *arguments, long &n) {
  if (n >= 2 && FirstIsStraight(inputs[0])) {
    const TGeoValue first = arguments[0];
    arguments[0] = arguments[1];
    arguments[1] = first;
  }
}

// ---- Tangent ------------------------------------------------------------------------------------

namespace {
bool PlacedOnObject(const CGeoData *object) { return object != nullptr && CasIsCallOf(object->def.get(), "element"); }
}  // namespace

bool CtangentActionSequence::CanSelect(CGeoData *object) {
  if (count != 1 && PlacedOnObject(object)) return true;
  return CMultiStageActionSequence<2>::CanSelect(object);
}

long CtangentActionSequence::StageCount() { return count == 1 && PlacedOnObject(inputs[0].object) ? 1 : 2; }

void CtangentActionSequence::AdjustArguments(TGeoValue *arguments, long &n) {
  if (n == 1) return;
  const CGeoData *point = Named(*plot->geometry, arguments[1].get());
  if (point == nullptr || !CasIsCallOf(point->def.get(), "element")) return;
  TGeoValue on;
  Argument(point->def.get(), 0, on);
  wchar_t a[GeoNameLength + 2], b[GeoNameLength + 2];
  // The point lies on the chosen curve: the tangent at the point alone.
  if (CasIdentifierName(on.get(), a, GeoNameLength + 2) &&
      CasIdentifierName(arguments[0].get(), b, GeoNameLength + 2) && std::wcscmp(a, b) == 0) {
    arguments[0] = arguments[1];
    n = 1;
  }
}

// ---- Median and altitude ------------------------------------------------------------------------

bool Cmedian_lineActionSequence::CanSelect(CGeoData *object) {
  const TGeoDisplayData *d = SingleItem(object);
  if (d == nullptr) return false;
  return d->Kind() == GeoDisplayPoint || (count == 1 && IsBoundedStraight(d));
}

long Cmedian_lineActionSequence::StageCount() {
  return count == 2 && IsBoundedStraight(SingleItem(inputs[1].object)) ? 2 : 3;
}

void Cmedian_lineActionSequence::AdjustArguments(TGeoValue *arguments, long &n) {
  if (n != 2 || inputs[1].object == nullptr) return;
  const TCasValue *side = inputs[1].object->def.get();
  if (!CasIsCallOf(side, "segment") || CasCallArgumentCount(side) != 2) return;
  Argument(side, 0, arguments[1]);
  Argument(side, 1, arguments[2]);
  n = 3;
}

// ---- Triangles and quadrilaterals ---------------------------------------------------------------

void CtriangleActionSequence::Draw() { DrawRepeatingLast(*this, 3); }

void CquadrilateralActionSequence::Draw() { DrawRepeatingLast(*this, 4); }

void Cisosceles_triangleActionSequence::Draw() {
  TGeoValue args[4];
  long n = CallArguments(preview.get(), function, args, 3);
  if (n < 1) return;
  // The pointer standing in for the value still to be typed: the value 1.
  if (n == 3 && CasCallArgumentCount(args[2].get()) >= 0) CasMakeReal(1, args[2].reset());
  if (n == 2) CasMakeReal(1, args[n++].reset());
  DrawCall(*this, function, args, n);
}

uint32_t Cisosceles_triangleActionSequence::PromptID() {
  return count == 2 ? GeoPromptAngle : CMultiStageActionSequence<3>::PromptID();
}

uint32_t Cright_triangleActionSequence::PromptID() {
  return count == 2 ? GeoPromptScale : CMultiStageActionSequence<3>::PromptID();
}

void CrectangleActionSequence::Draw() {
  TGeoValue args[4];
  long n = CallArguments(preview.get(), function, args, 3);
  if (n < 1) return;
  if (n == 2) CasMakeReal(0.5, args[n++].reset());
  DrawCall(*this, function, args, n);
}
