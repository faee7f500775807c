// The polygon, regular polygon, circle, conic, locus and translation tools: polygons closed by
// confirming the last vertex again, the number of sides checked, circles from a centre and a
// point or a diameter, triangles standing for their vertices, and the vector of a translation.
#include <climits>
#include <cmath>

#include "apps/geometry/geometry_tools.h"
#include "cas/app_cas.h"

using CGeoData = TGeometry::CGeoData;

namespace {

// Goes by the command in the definition, not by the shape shown: a three-sided figure made by
// another command, such as a polygon call, is refused.
bool IsTriangle(const CGeoData *object) {
  if (object == nullptr) return false;
  const TCasValue *def = object->def.get();
  return CasIsCallOf(def, "triangle") || CasIsCallOf(def, "isosceles_triangle") || CasIsCallOf(def, "right_triangle");
}

bool IsSinglePoint(const CGeoData *object) {
  const TGeoDisplayData *d = CGeoStagedSequence::SingleItem(object);
  return d != nullptr && d->Kind() == GeoDisplayPoint;
}

constexpr uint32_t GeoPromptNextVertex = 0x2418, GeoPromptSides = 0x241B, GeoPromptFocus = 0x241C,
                   GeoPromptPointOnObject = 0x2420, GeoPromptPointOrTriangle = 0x2421;

}  // namespace

// ---- Finishing by repetition --------------------------------------------------------------------

bool CGeoRepeatFinish::AddInput(CGeoData *object, const TCasValue *value, double x, double y) {
  // Without a first input there is nothing to repeat, and inputs[count - 1] below would lie before
  // the array.
  if (count < 1) return CMultiStageActionSequence<15>::AddInput(object, value, x, y);
  const TStageInput &last = inputs[count - 1];
  // The coordinates are compared exactly, with no tolerance, and the object must match too; any
  // difference makes the input an ordinary next vertex.
  if (last.x != x || last.y != y || last.object != object)
    return CMultiStageActionSequence<15>::AddInput(object, value, x, y);
  // The last input confirmed again: the command of the inputs so far.
  CreatePendingPoints(false);
  const long i = AddInstruction();
  TGeometry &app = *plot->geometry;
  // A negative i counts as the largest index, so firstNewIndex decides; otherwise the lower of the
  // two wins. With i = 7 and firstNewIndex = 5 the update starts at 5, and the call below caps it
  // at Count().
  const int64_t from = std::min<int64_t>(i < 0 ? INT64_MAX : i, firstNewIndex);
  count = 0;
  firstPointStage = -1;
  // The view and the restart flag are copied first, so nothing after instructionChanged reads a
  // member of this tool.
  CGeoPlot2 *view = plot;
  const bool again = restart;
  app.instructionChanged(long(std::min<int64_t>(from, app.Count())), false, true);
  if (!again) view->DeleteTool();
  return true;
}

uint32_t CGeoRepeatFinish::PromptID() {
  return count > 1 ? GeoPromptNextVertex : CMultiStageActionSequence<15>::PromptID();
}

// ---- Regular polygon ----------------------------------------------------------------------------

void CisopolygonActionSequence::Draw() {
  TGeoValue args[3];
  if (!CasIsCallOf(preview.get(), function)) return CActionSequence::Draw();
  // args and raw hold three values, so a call with none or more than three goes to the base
  // drawing untouched.
  long n = CasCallArgumentCount(preview.get());
  if (n < 1 || n > 3) return CActionSequence::Draw();
  for (long i = 0; i < n; ++i) CasCallArgumentAt(preview.get(), i, args[i].reset());
  // The number of sides still to be typed: a pentagon meanwhile.
  if (n == 3 && !CasIsInteger(args[2].get())) n = 2;
  // One argument, or three with a whole number of sides, is drawn as it stands; only two vertices
  // without a usable count go on.
  if (n != 2) return CActionSequence::Draw();
  CasParseString(EngineCasParser, L"5", args[2].reset(), 2);
  const TCasValue raw[3] = {*args[0].get(), *args[1].get(), *args[2].get()};
  TGeoValue call;
  if (CasMakeCall(function, raw, 3, call.reset()) != ERNone) return;
  // The base Draw takes no argument and works from preview, so the pentagon stands in for that one
  // call. Putting the old value back keeps the 5 out of the command being built.
  const TGeoValue kept = preview;
  preview = call;
  CActionSequence::Draw();
  preview = kept;
}

long CisopolygonActionSequence::OnCommandLineText(const wchar_t *text, const wchar_t **errorPosition) {
  TGeoValue parsed;
  // A syntax error is reported where the parser stopped, a wrong number of sides at the start of
  // the text.
  if (const wchar_t *error = CasParseString(EngineCasParser, text, parsed.reset(), LONG_MAX)) {
    *errorPosition = error;
    return GeoLineError;
  }
  // For example, 6 passes and is left to the caller as not taken, while 2.5 fails the trunc test
  // and 1 the lower bound.
  double sides = 0;
  // A whole number of sides from 2 on; more than GeoMostSides would make an endless polygon.
  if (CasEvaluateToDouble(parsed.get(), &sides) && sides == std::trunc(sides) && sides > 1 && sides <= GeoMostSides)
    return GeoLineNotTaken;
  *errorPosition = text;
  return GeoLineError;
}

uint32_t CisopolygonActionSequence::PromptID() {
  return count == 2 ? GeoPromptSides : CMultiStageActionSequence<3>::PromptID();
}

// ---- Circles ------------------------------------------------------------------------------------

void CCircleActionSequence::AdjustArguments(TGeoValue *arguments, long &n) {
  if (n == 2) {
    // The centre and the vector to the point on the circle.
    TGeoValue difference;
    // Point minus centre, in that order: centre 1+2i and point 4+6i give 3+4i, of length 5.
    CasMakeDifference(arguments[1].get(), arguments[0].get(), difference.reset());
    arguments[1] = difference;
    return;
  }
  const CGeoData *object = inputs[0].object;
  if (n != 1 || object == nullptr) return;
  const TCasValue *def = object->def.get();
  if (!CasIsCallOf(def, "segment") || CasCallArgumentCount(def) != 2) return;
  // The segment's two ends replace it as the arguments. They stay points, because the n == 2
  // branch that takes a difference has already been passed.
  CasCallArgumentAt(def, 0, arguments[0].reset());
  CasCallArgumentAt(def, 1, arguments[1].reset());
  n = 2;
}

bool CCircumCircleActionSequence::CanSelect(CGeoData *object) { return IsSinglePoint(object) || IsTriangle(object); }

uint32_t CCircumCircleActionSequence::PromptID() {
  return count == 0 ? GeoPromptPointOrTriangle : CMultiStageActionSequence<3>::PromptID();
}

// A triangle as the first input completes the command alone; points need all three stages.
long CCircumCircleActionSequence::StageCount() { return count == 1 && IsTriangle(inputs[0].object) ? 1 : 3; }

uint32_t CellipseActionSequence::PromptID() {
  return count < 2 ? GeoPromptFocus : CMultiStageActionSequence<3>::PromptID();
}

// The base rule governs the first stage; the second takes only a point defined by an element call,
// one bound to an object.
bool ClocusActionSequence::CanSelect(CGeoData *object) {
  if (count == 0) return CMultiStageActionSequence<2>::CanSelect(object);
  return IsSinglePoint(object) && CasIsCallOf(object->def.get(), "element");
}

uint32_t ClocusActionSequence::PromptID() {
  return count == 1 ? GeoPromptPointOnObject : CMultiStageActionSequence<2>::PromptID();
}

// ---- Translation --------------------------------------------------------------------------------

long CtranslationActionSequence::StageCount() {
  // Three stages stand until an existing second object shows that two are enough: a segment or
  // vector already holds both ends of the translation.
  if (count != 2 || !inputs[1].existing) return 3;
  const CGeoData *second = inputs[1].object;
  if (second == nullptr) return 2;
  const TCasValue *def = second->def.get();
  return CasIsCallOf(def, "segment") || CasIsCallOf(def, "vector") ? 2 : 3;
}

void CtranslationActionSequence::AdjustArguments(TGeoValue *arguments, long &n) {
  // Object P with points 1 and 3+2i becomes P and 2+2i. Setting n to 2 then lets the swap below
  // run, so the vector comes first in both forms.
  if (n == 3) {
    TGeoValue difference;
    CasMakeDifference(arguments[2].get(), arguments[1].get(), difference.reset());
    arguments[1] = difference;
    n = 2;
  }
  if (n == 2) {
    const TGeoValue first = arguments[0];
    arguments[0] = arguments[1];
    arguments[1] = first;
  }
}
