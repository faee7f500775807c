// The table of the Geometry Plot view's functions and the immediate actions among them: the
// zooms, the zoom undo, the axes switch and the erasing of traces.
#include "apps/geometry/geometry_functions.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "apps/geometry/geometry_plots.h"
#include "apps/geometry/geometry_tools.h"
#include "runtime/clock.h"

namespace {

using TTool = CGeoPlot2::CActionSequence;

template <class T>
TTool *make(CGeoPlot2 *plot) {
  return new T(plot);
}

// A staged tool of that class on its stage kinds and command (the plain protocol, or a test or
// measure).
template <class T, uint32_t Stages, const char *Function>
TTool *staged(CGeoPlot2 *plot) {
  return new T(plot, Stages, Function);
}
template <long N>
using Plain = CMultiStageActionSequence<N>;
template <long N>
using Measure = CGeoMeasure<CMultiStageActionSequence<N>>;
// A staged tool with the prompts of its typed values after one and two inputs.
template <long N, uint32_t Stages, const char *Function, uint32_t First, uint32_t Second = 0>
TTool *prompted(CGeoPlot2 *plot) {
  return new CGeoPromptedSequence<N>(plot, Stages, Function, First, Second);
}

constexpr char kCenter[] = "center", kSingleInter[] = "single_inter", kInter[] = "inter", kSegment[] = "segment",
               kHalfLine[] = "half_line", kLine[] = "line", kBisector[] = "bisector", kSquare[] = "square",
               kExcircle[] = "excircle", kParabola[] = "parabola", kReflection[] = "reflection",
               kRotation[] = "rotation", kHomothety[] = "homothety", kSimilarity[] = "similarity",
               kProjection[] = "projection", kInversion[] = "inversion", kReciprocation[] = "reciprocation",
               kConcyclic[] = "is_concyclic", kIsElement[] = "is_element", kIsParallel[] = "is_parallel",
               kParallelogram[] = "is_parallelogram", kIsPerpendicular[] = "is_perpendicular", kAngle[] = "angle",
               kDistance[] = "distance", kRadius[] = "radius", kSlope[] = "slope", kAbscissa[] = "abscissa",
               kAffix[] = "affix", kCoordinates[] = "coordinates", kEquation[] = "equation", kOrdinate[] = "ordinate",
               kParameq[] = "parameq", kPolar[] = "polar_coordinates";

constexpr uint32_t FourPoints = 0x01010101, Any = GeoP | GeoSCL;

// A command typed from its start on the command line.
template <const wchar_t *Text, uint32_t Prompt>
TTool *typed(CGeoPlot2 *plot) {
  return new CFunctionPlotActionSequence(plot, Text, Prompt);
}
constexpr wchar_t kConic[] = L"conic(", kPlotfunc[] = L"plotfunc(", kPlotparam[] = L"plotparam(",
                  kPlotpolar[] = L"plotpolar(", kPlotseq[] = L"plotseq(", kPlotimplicit[] = L"plotimplicit(",
                  kPlotinequation[] = L"plotinequation(", kPlotlist[] = L"plotlist(", kPlotode[] = L"plotode(";
constexpr uint32_t PromptExpression = 0x241D, PromptInX = 0x241E, PromptParameter = 0x241F;

TTool *MakeCollinear(CGeoPlot2 *plot) {
  return new CGeoMeasure<CGeoRepeatFinish>(plot, GeoStages(GeoP, GeoP), "is_collinear", true);
}
TTool *MakePerimeter(CGeoPlot2 *plot) { return new CareaActionSequence(plot, "perimeter"); }
TTool *MakeIsosceles(CGeoPlot2 *plot) { return new Cis_equilateralActionSequence(plot, "is_isosceles"); }

// ---- Immediate actions ---------------------------------------------------------------------------

constexpr double NarrowestWindow = 0.001, WidestWindow = 10000;

// Before a zoom: the window kept as the undo step unless the last change was within a second.
void KeepUndo(CGeoPlot2 *plot) { plot->HandleWindowModification(); }

// The window of that many units per pixel centred on (x, y).
void CentreOn(CGeoPlot2 *plot, double upp, double x, double y) {
  TGeometry::TDims &d = plot->geometry->dims[0];
  d.CartToPix[1] = upp;
  d.CartToPix[0] = 1 / upp;
  d.window_xmin[0] = x - double(plot->width / 2) * upp;
  d.window_xmin[1] = y - double(plot->height / 2) * upp;
  plot->UpdateScreenAfterWindowChange();
}

TTool *ZoomIn(CGeoPlot2 *plot) {
  KeepUndo(plot);
  const TGeometry::TDims &d = plot->geometry->dims[0];
  CentreOn(plot, d.CartToPix[1] / d.zoom, plot->geometry->Mouserx[0], plot->geometry->Mouserx[1]);
  return nullptr;
}

TTool *ZoomOut(CGeoPlot2 *plot) {
  KeepUndo(plot);
  const TGeometry::TDims &d = plot->geometry->dims[0];
  CentreOn(plot, d.CartToPix[1] * d.zoom, plot->geometry->Mouserx[0], plot->geometry->Mouserx[1]);
  return nullptr;
}

TTool *ZoomAuto(CGeoPlot2 *plot) {
  TGeometry &app = *plot->geometry;
  bool drawn = false;
  for (long i = 0; i < app.Count() && !drawn; ++i)
    drawn = (app.GeoData[i]->BitField1 & GeoVisible) && app.GeoData[i]->displayUsed > 0;
  const double *e = plot->Screen().extents;
  if (!drawn || !(e[0] <= e[1]) || !(e[2] <= e[3])) return nullptr;
  KeepUndo(plot);
  const double W = double(plot->width), H = double(plot->height);
  const double ux = (e[1] - e[0]) / W, uy = (e[3] - e[2]) / H;
  double upp = 0;
  if (ux > 10 * uy)
    upp = 5 * ux;
  else if (ux < 0.1 * uy)
    upp = 5 * uy;
  else
    upp = 1.1 * std::max(ux, uy);
  upp = std::clamp(upp, NarrowestWindow / W, WidestWindow / W);
  const double cx = e[0] / 2 + e[1] / 2, cy = e[2] / 2 + e[3] / 2;
  if (!std::isfinite(upp) || !std::isfinite(cx) || !std::isfinite(cy)) return nullptr;
  CentreOn(plot, upp, cx, cy);
  return nullptr;
}

TTool *ZoomInteger(CGeoPlot2 *plot) {
  KeepUndo(plot);
  CentreOn(plot, 1, plot->geometry->Mouserx[0], plot->geometry->Mouserx[1]);
  return nullptr;
}

TTool *ZoomDecimal(CGeoPlot2 *plot) {
  KeepUndo(plot);
  TGeometry::TDims &d = plot->geometry->dims[0];
  d.CartToPix[1] = 0.1;
  d.CartToPix[0] = 10;
  d.window_xmin[0] = plot->geometry->Mouserx[0] - double(plot->width / 20);
  d.window_xmin[1] = plot->geometry->Mouserx[1] - double(plot->height / 20);
  plot->UpdateScreenAfterWindowChange();
  return nullptr;
}

TTool *ZoomUndo(CGeoPlot2 *plot) {
  plot->geometry->dims[0] = plot->geometry->dims[1];
  plot->UpdateScreenAfterWindowChange();
  return nullptr;
}

TTool *ToggleAxes(CGeoPlot2 *plot) {
  plot->geometry->flagsForPersistence ^= GeoAxes;
  plot->flags |= Cwindow::kRepaint;
  return nullptr;
}

TTool *EraseTraces(CGeoPlot2 *plot) {
  for (long i = 0; i < plot->geometry->Count(); ++i) plot->geometry->GeoData[i]->Trace.clear();
  plot->flags |= Cwindow::kRepaint;
  return nullptr;
}

}  // namespace

// The functions in the table's order.
const TGeoFunction GeoFunctionTable[] = {
    {L"point", make<CPointActionSequence>, 31, L'P', L'p'},
    {L"element", make<CPointOnActionSequence>, -1, 0, 0},
    {L"midpoint", make<CmidpointActionSequence>, -1, 0, 0},
    {L"center", staged<Plain<1>, GeoStages(GeoC), kCenter>, -1, 0, 0},
    {L"single_inter", staged<Plain<3>, GeoStages(GeoSCL, GeoSCL, GeoP), kSingleInter>, -1, 0, 0},
    {L"inter", staged<Plain<2>, GeoStages(GeoSCL, GeoSCL), kInter>, 23, L'I', L'i'},
    {L"random", make<CrandomActionSequence>, -1, 0, 0},
    {L"segment", staged<Plain<2>, GeoStages(GeoP, GeoP), kSegment>, 34, L'S', L's'},
    {L"half_line", staged<Plain<2>, GeoStages(GeoP, GeoP), kHalfLine>, -1, 0, 0},
    {L"line", staged<Plain<2>, GeoStages(GeoP, GeoP), kLine>, 26, L'L', L'l'},
    {L"parallel", make<CParallelActionSequence>, -1, 0, 0},
    {L"perpendicular", make<CperpendicularActionSequence>, -1, 0, 0},
    {L"tangent", make<CtangentActionSequence>, -1, 0, 0},
    {L"median_line", make<Cmedian_lineActionSequence>, -1, 0, 0},
    {L"altitude", make<CaltitudeActionSequence>, -1, 0, 0},
    {L"bisector", staged<Plain<3>, GeoStages(GeoP, GeoP, GeoP), kBisector>, -1, 0, 0},
    {L"perpen_bisector", make<Cperpen_bisectorSequence>, -1, 0, 0},
    {L"triangle", make<CtriangleActionSequence>, 35, L'T', L't'},
    {L"isosceles_triangle", make<Cisosceles_triangleActionSequence>, -1, 0, 0},
    {L"right_triangle", make<Cright_triangleActionSequence>, -1, 0, 0},
    {L"quadrilateral", make<CquadrilateralActionSequence>, -1, 0, 0},
    {L"square", staged<Plain<2>, GeoStages(GeoP, GeoP), kSquare>, -1, 0, 0},
    {L"parallelogram", make<CparallelogramActionSequence>, -1, 0, 0},
    {L"rhombus", make<CrhombusActionSequence>, -1, 0, 0},
    {L"rectangle", make<CrectangleActionSequence>, -1, 0, 0},
    {L"polygon", make<CpolygonActionSequence>, -1, 0, 0},
    {L"isopolygon", make<CisopolygonActionSequence>, -1, 0, 0},
    {L"circle", make<CCircleActionSequence>, 16, L'C', L'c'},
    {L"circumcircle", make<CCircumCircleActionSequence>, -1, 0, 0},
    {L"excircle", staged<Plain<3>, GeoStages(GeoP, GeoP, GeoP), kExcircle>, -1, 0, 0},
    {L"incircle", make<CincircleActionSequence>, -1, 0, 0},
    {L"ellipse", make<CellipseActionSequence>, -1, 0, 0},
    {L"hyperbola", make<ChyperbolaActionSequence>, -1, 0, 0},
    {L"parabola", staged<Plain<2>, GeoStages(GeoP, GeoS | GeoV), kParabola>, -1, 0, 0},
    {L"conic", typed<kConic, PromptExpression>, -1, 0, 0},
    {L"locus", make<ClocusActionSequence>, -1, 0, 0},
    {L"plotfunc", typed<kPlotfunc, PromptInX>, -1, 0, 0},
    {L"plotparam", typed<kPlotparam, PromptParameter>, -1, 0, 0},
    {L"plotpolar", typed<kPlotpolar, PromptInX>, -1, 0, 0},
    {L"plotseq", typed<kPlotseq, PromptExpression>, -1, 0, 0},
    {L"plotimplicit", typed<kPlotimplicit, PromptExpression>, -1, 0, 0},
    {L"plotinequation", typed<kPlotinequation, PromptExpression>, -1, 0, 0},
    {L"plotfield", OpenPlotField, -1, 0, 0},
    {L"plotlist", typed<kPlotlist, PromptExpression>, -1, 0, 0},
    {L"plotode", typed<kPlotode, PromptExpression>, -1, 0, 0},
    {L"Slider", CreateSlider, -1, 0, 0},
    {L"translation", make<CtranslationActionSequence>, -1, 0, 0},
    {L"reflection", staged<Plain<2>, GeoStages(GeoP | GeoS, Any), kReflection>, -1, 0, 0},
    {L"rotation", prompted<3, GeoStages(GeoP, GeoV, Any), kRotation, GeoPromptAngle>, -1, 0, 0},
    {L"homothety", prompted<3, GeoStages(GeoP, GeoV, Any), kHomothety, GeoPromptScale>, -1, 0, 0},
    {L"similarity", prompted<4, 0x0F101001, kSimilarity, GeoPromptScale, GeoPromptAngle>, -1, 0, 0},
    {L"projection", staged<Plain<2>, GeoStages(GeoSCL, GeoP), kProjection>, -1, 0, 0},
    {L"inversion", prompted<3, GeoStages(GeoP, GeoV, GeoP), kInversion, GeoPromptScale>, -1, 0, 0},
    {L"reciprocation", staged<Plain<2>, GeoStages(GeoC, GeoP | GeoS), kReciprocation>, -1, 0, 0},
    {L"zoomin", ZoomIn, 50, 0, 0},
    {L"zoomout", ZoomOut, 45, 0, 0},
    {L"zoombox", make<CZoomBoxActionSequence>, -1, 0, 0},
    {L"zoomauto", ZoomAuto, -1, 0, 0},
    {L"zoominteger", ZoomInteger, -1, 0, 0},
    {L"zoomdecimal", ZoomDecimal, -1, 0, 0},
    {L"zoomundo", ZoomUndo, -1, 0, 0},
    {L"is_collinear", MakeCollinear, -1, 0, 0},
    {L"is_concyclic", staged<Measure<4>, FourPoints, kConcyclic>, -1, 0, 0},
    {L"is_conjugate", make<Cis_conjugateActionSequence>, -1, 0, 0},
    {L"is_element", staged<Measure<2>, GeoStages(GeoP, Any), kIsElement>, -1, 0, 0},
    {L"is_equilateral", make<Cis_equilateralActionSequence>, -1, 0, 0},
    {L"is_isosceles", MakeIsosceles, -1, 0, 0},
    {L"is_parallel", staged<Measure<2>, GeoStages(GeoS, GeoS), kIsParallel>, -1, 0, 0},
    {L"is_parallelogram", staged<Measure<4>, FourPoints, kParallelogram>, -1, 0, 0},
    {L"is_perpendicular", staged<Measure<2>, GeoStages(GeoS, GeoS), kIsPerpendicular>, -1, 0, 0},
    {L"angle", staged<Measure<3>, GeoStages(GeoP, GeoP, GeoP), kAngle>, -1, 0, 0},
    {L"arcLen", make<CarcLenActionSequence>, -1, 0, 0},
    {L"area", make<CareaActionSequence>, -1, 0, 0},
    {L"distance", staged<Measure<2>, GeoStages(GeoP, Any), kDistance>, -1, 0, 0},
    {L"perimeter", MakePerimeter, -1, 0, 0},
    {L"radius", staged<Measure<1>, GeoStages(GeoC), kRadius>, -1, 0, 0},
    {L"slope", staged<Measure<2>, GeoStages(GeoP | GeoS, GeoP), kSlope>, -1, 0, 0},
    {L"abscissa", staged<Measure<1>, GeoStages(GeoP), kAbscissa>, -1, 0, 0},
    {L"affix", staged<Measure<1>, GeoStages(GeoP), kAffix>, -1, 0, 0},
    {L"coordinates", staged<Measure<1>, GeoStages(GeoP), kCoordinates>, -1, 0, 0},
    {L"equation", staged<Measure<1>, GeoStages(GeoSCL), kEquation>, -1, 0, 0},
    {L"ordinate", staged<Measure<1>, GeoStages(GeoP), kOrdinate>, -1, 0, 0},
    {L"parameq", staged<Measure<1>, GeoStages(GeoSCL), kParameq>, -1, 0, 0},
    {L"polar_coordinates", staged<Measure<1>, GeoStages(GeoP), kPolar>, -1, 0, 0},
    {L"____", ToggleAxes, 14, L'A', L'a'},
    {L"____", EraseTraces, 18, L'E', L'e'},
};
const long GeoFunctionCount = long(std::size(GeoFunctionTable));
static_assert(std::size(GeoFunctionTable) == 86, "the view offers 86 functions");

long GeoFunctionByName(const wchar_t *name) {
  for (long i = 0; name != nullptr && i < GeoFunctionCount; ++i)
    if (std::wcscmp(GeoFunctionTable[i].name, name) == 0) return i;
  return -1;
}

long GeoFunctionByKey(long key) {
  for (long i = 0; i < GeoFunctionCount; ++i)
    if (GeoFunctionTable[i].key != -1 && GeoFunctionTable[i].key == key) return i;
  return -1;
}

long GeoFunctionByLetter(wchar_t letter) {
  for (long i = 0; letter != 0 && i < GeoFunctionCount; ++i)
    if (GeoFunctionTable[i].upperLetter == letter || GeoFunctionTable[i].lowerLetter == letter) return i;
  return -1;
}

bool CGeoPlot2::ExecuteFunctionInternal(long row) {
  if (row < 0 || row >= GeoFunctionCount) return false;
  // An immediate action ends the tool in progress; a new tool replaces it in its constructor.
  CActionSequence *made = GeoFunctionTable[row].factory(this);
  if (made == nullptr) DeleteTool();
  SetActionSequence(made);
  return true;
}

bool CGeoPlot2::ExecuteFunction(const wchar_t *name) { return ExecuteFunctionInternal(GeoFunctionByName(name)); }
bool CGeoPlot2::ExecuteFunction(long key) { return ExecuteFunctionInternal(GeoFunctionByKey(key)); }
bool CGeoPlot2::ExecuteFunction(wchar_t letter) { return ExecuteFunctionInternal(GeoFunctionByLetter(letter)); }
