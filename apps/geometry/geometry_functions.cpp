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
  // Gives every tool class the plain function signature the table's factory column needs. The new
  // tool is handed to the caller, and ExecuteFunctionInternal passes it on to SetActionSequence.
  return new T(plot);
}

// ---- Immediate actions ---------------------------------------------------------------------------

constexpr double NarrowestWindow = 0.001, WidestWindow = 10000;

// Before a zoom: the window kept as the undo step unless the last change was within a second.
void KeepUndo(CGeoPlot2 *plot) { plot->HandleWindowModification(); }

// The window of that many units per pixel centred on (x, y).
void CentreOn(CGeoPlot2 *plot, double upp, double x, double y) {
  // dims[0] is the window in use and dims[1] the one ZoomUndo brings back, so only dims[0] is
  // written here.
  TGeometry::TDims &d = plot->geometry->dims[0];
  d.CartToPix[1] = upp;
  // The two scales are reciprocals and must change together, since either may be read on its own.
  d.CartToPix[0] = 1 / upp;
  // The lower corner lies half the view away from the centre: 320 pixels at 0.1 units per pixel,
  // centred on x = 0, start at -16.
  d.window_xmin[0] = x - double(plot->width / 2) * upp;
  d.window_xmin[1] = y - double(plot->height / 2) * upp;
  plot->UpdateScreenAfterWindowChange();
}

// KeepUndo has to run before CentreOn overwrites dims[0], or the window to return to would be
// lost. The new scale is computed before the call, so d referring to the same dims does no harm:
// 0.1 units per pixel with zoom 2 becomes 0.05, centred on the pointer. The null result marks an
// action that leaves no tool behind.
TTool *ZoomIn(CGeoPlot2 *plot) {
  KeepUndo(plot);
  const TGeometry::TDims &d = plot->geometry->dims[0];
  CentreOn(plot, d.CartToPix[1] / d.zoom, plot->geometry->Mouserx[0], plot->geometry->Mouserx[1]);
  return nullptr;
}

// The inverse of ZoomIn in scale, 0.1 becoming 0.2 with zoom 2, but the centre moves to the
// pointer and is not restored by zooming back in.
TTool *ZoomOut(CGeoPlot2 *plot) {
  KeepUndo(plot);
  const TGeometry::TDims &d = plot->geometry->dims[0];
  CentreOn(plot, d.CartToPix[1] * d.zoom, plot->geometry->Mouserx[0], plot->geometry->Mouserx[1]);
  return nullptr;
}

// Fits the window to the extents of what is drawn. It needs at least one visible instruction with
// display items, and otherwise leaves both the window and the undo step as they were.
TTool *ZoomAuto(CGeoPlot2 *plot) {
  TGeometry &app = *plot->geometry;
  bool drawn = false;
  for (long i = 0; i < app.Count() && !drawn; ++i)
    drawn = (app.GeoData[i]->BitField1 & GeoVisible) && app.GeoData[i]->displayUsed > 0;
  // The extents are ordered lowest x, highest x, lowest y, highest y.
  const double *e = plot->Screen().extents;
  // The comparisons are negated so that a NaN extent is refused along with a reversed, empty
  // range.
  if (!drawn || !(e[0] <= e[1]) || !(e[2] <= e[3])) return nullptr;
  KeepUndo(plot);
  const double W = double(plot->width), H = double(plot->height);
  // Units per pixel that would make the extents exactly fill the width and the height; one scale
  // must then serve both axes.
  const double ux = (e[1] - e[0]) / W, uy = (e[3] - e[2]) / H;
  double upp = 0;
  // When one direction needs over ten times the scale of the other, as for a horizontal segment
  // with uy = 0, the drawing gets a fifth of the view in its long direction. Otherwise the larger
  // scale wins with a tenth added: ux = 0.1 and uy = 0.05 give 0.11.
  if (ux > 10 * uy)
    upp = 5 * ux;
  else if (ux < 0.1 * uy)
    upp = 5 * uy;
  else
    upp = 1.1 * std::max(ux, uy);
  // Limits the window's width to between 0.001 and 10000 units. A single point has ux = uy = 0 and
  // so upp = 0, which this raises to the narrowest window instead of letting CentreOn divide by
  // zero.
  upp = std::clamp(upp, NarrowestWindow / W, WidestWindow / W);
  // Each end is halved before adding, so the sum of two huge extents cannot overflow.
  const double cx = e[0] / 2 + e[1] / 2, cy = e[2] / 2 + e[3] / 2;
  // A NaN passes through the clamp and infinite extents give no usable centre, so neither may
  // reach the window.
  if (!std::isfinite(upp) || !std::isfinite(cx) || !std::isfinite(cy)) return nullptr;
  CentreOn(plot, upp, cx, cy);
  return nullptr;
}

// One unit per pixel, so a view 320 pixels wide shows 320 units around the pointer.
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
  // At 0.1 units per pixel, half the width in units is width / 20: 320 pixels put the left edge 16
  // units from the pointer.
  d.window_xmin[0] = plot->geometry->Mouserx[0] - double(plot->width / 20);
  d.window_xmin[1] = plot->geometry->Mouserx[1] - double(plot->height / 20);
  plot->UpdateScreenAfterWindowChange();
  return nullptr;
}

// Copies the whole saved record, zoom factor and ticks included. KeepUndo is not called, as it
// could replace the very step being restored.
TTool *ZoomUndo(CGeoPlot2 *plot) {
  plot->geometry->dims[0] = plot->geometry->dims[1];
  plot->UpdateScreenAfterWindowChange();
  return nullptr;
}

// Only a repaint is requested: the window and the display items do not depend on the axes switch.
TTool *ToggleAxes(CGeoPlot2 *plot) {
  plot->geometry->flagsForPersistence ^= GeoAxes;
  plot->flags |= Cwindow::kRepaint;
  return nullptr;
}

// Drops the recorded points of every instruction, hidden ones included, but leaves the GeoTraced
// bits alone, so the choice of what is traced survives.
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
    {L"center", make<CCenterActionSequence>, -1, 0, 0},
    {L"single_inter", make<Csingle_interActionSequence>, -1, 0, 0},
    {L"inter", make<CinterActionSequence>, 23, L'I', L'i'},
    {L"random", make<CrandomActionSequence>, -1, 0, 0},
    {L"segment", make<CSegmentActionSequence>, 34, L'S', L's'},
    {L"half_line", make<CRayActionSequence>, -1, 0, 0},
    {L"line", make<CLineActionSequence>, 26, L'L', L'l'},
    {L"parallel", make<CParallelActionSequence>, -1, 0, 0},
    {L"perpendicular", make<CperpendicularActionSequence>, -1, 0, 0},
    {L"tangent", make<CtangentActionSequence>, -1, 0, 0},
    {L"median_line", make<Cmedian_lineActionSequence>, -1, 0, 0},
    {L"altitude", make<CaltitudeActionSequence>, -1, 0, 0},
    {L"bisector", make<CbisectorActionSequence>, -1, 0, 0},
    {L"perpen_bisector", make<Cperpen_bisectorSequence>, -1, 0, 0},
    {L"triangle", make<CtriangleActionSequence>, 35, L'T', L't'},
    {L"isosceles_triangle", make<Cisosceles_triangleActionSequence>, -1, 0, 0},
    {L"right_triangle", make<Cright_triangleActionSequence>, -1, 0, 0},
    {L"quadrilateral", make<CquadrilateralActionSequence>, -1, 0, 0},
    {L"square", make<CsquareActionSequence>, -1, 0, 0},
    {L"parallelogram", make<CparallelogramActionSequence>, -1, 0, 0},
    {L"rhombus", make<CrhombusActionSequence>, -1, 0, 0},
    {L"rectangle", make<CrectangleActionSequence>, -1, 0, 0},
    {L"polygon", make<CpolygonActionSequence>, -1, 0, 0},
    {L"isopolygon", make<CisopolygonActionSequence>, -1, 0, 0},
    {L"circle", make<CCircleActionSequence>, 16, L'C', L'c'},
    {L"circumcircle", make<CCircumCircleActionSequence>, -1, 0, 0},
    {L"excircle", make<CexcircleActionSequence>, -1, 0, 0},
    {L"incircle", make<CincircleActionSequence>, -1, 0, 0},
    {L"ellipse", make<CellipseActionSequence>, -1, 0, 0},
    {L"hyperbola", make<ChyperbolaActionSequence>, -1, 0, 0},
    {L"parabola", make<CparabolaActionSequence>, -1, 0, 0},
    {L"conic", make<CconicActionSequence>, -1, 0, 0},
    {L"locus", make<ClocusActionSequence>, -1, 0, 0},
    {L"plotfunc", make<CplotfuncActionSequence>, -1, 0, 0},
    {L"plotparam", make<CplotparamActionSequence>, -1, 0, 0},
    {L"plotpolar", make<CplotpolarActionSequence>, -1, 0, 0},
    {L"plotseq", make<CplotseqActionSequence>, -1, 0, 0},
    {L"plotimplicit", make<CplotimplicitActionSequence>, -1, 0, 0},
    {L"plotinequation", make<CplotinequationActionSequence>, -1, 0, 0},
    {L"plotfield", OpenPlotField, -1, 0, 0},
    {L"plotlist", make<CplotlistActionSequence>, -1, 0, 0},
    {L"plotode", make<CplotodeActionSequence>, -1, 0, 0},
    {L"Slider", CreateSlider, -1, 0, 0},
    {L"translation", make<CtranslationActionSequence>, -1, 0, 0},
    {L"reflection", make<CreflectionActionSequence>, -1, 0, 0},
    {L"rotation", make<CrotationActionSequence>, -1, 0, 0},
    {L"homothety", make<ChomothetyActionSequence>, -1, 0, 0},
    {L"similarity", make<CsimilarityActionSequence>, -1, 0, 0},
    {L"projection", make<CprojectionActionSequence>, -1, 0, 0},
    {L"inversion", make<CinversionActionSequence>, -1, 0, 0},
    {L"reciprocation", make<CreciprocationActionSequence>, -1, 0, 0},
    {L"zoomin", ZoomIn, 50, 0, 0},
    {L"zoomout", ZoomOut, 45, 0, 0},
    {L"zoombox", make<CZoomBoxActionSequence>, -1, 0, 0},
    {L"zoomauto", ZoomAuto, -1, 0, 0},
    {L"zoominteger", ZoomInteger, -1, 0, 0},
    {L"zoomdecimal", ZoomDecimal, -1, 0, 0},
    {L"zoomundo", ZoomUndo, -1, 0, 0},
    {L"is_collinear", make<Cis_collinearActionSequence>, -1, 0, 0},
    {L"is_concyclic", make<Cis_concyclicActionSequence>, -1, 0, 0},
    {L"is_conjugate", make<Cis_conjugateActionSequence>, -1, 0, 0},
    {L"is_element", make<Cis_elementActionSequence>, -1, 0, 0},
    {L"is_equilateral", make<Cis_equilateralActionSequence>, -1, 0, 0},
    {L"is_isosceles", make<Cis_isoscelesActionSequence>, -1, 0, 0},
    {L"is_parallel", make<Cis_parallelActionSequence>, -1, 0, 0},
    {L"is_parallelogram", make<Cis_parallelogramActionSequence>, -1, 0, 0},
    {L"is_perpendicular", make<Cis_perpendicularActionSequence>, -1, 0, 0},
    {L"angle", make<CangleActionSequence>, -1, 0, 0},
    {L"arcLen", make<CarcLenActionSequence>, -1, 0, 0},
    {L"area", make<CareaActionSequence>, -1, 0, 0},
    {L"distance", make<CdistanceActionSequence>, -1, 0, 0},
    {L"perimeter", make<CperimeterActionSequence>, -1, 0, 0},
    {L"radius", make<CradiusActionSequence>, -1, 0, 0},
    {L"slope", make<CslopeActionSequence>, -1, 0, 0},
    {L"abscissa", make<CabscissaActionSequence>, -1, 0, 0},
    {L"affix", make<CaffixActionSequence>, -1, 0, 0},
    {L"coordinates", make<CcoordinatesActionSequence>, -1, 0, 0},
    {L"equation", make<CequationActionSequence>, -1, 0, 0},
    {L"ordinate", make<CordinateActionSequence>, -1, 0, 0},
    {L"parameq", make<CparameqActionSequence>, -1, 0, 0},
    {L"polar_coordinates", make<Cpolar_coordinatesActionSequence>, -1, 0, 0},
    {L"____", ToggleAxes, 14, L'A', L'a'},
    {L"____", EraseTraces, 18, L'E', L'e'},
};
const long GeoFunctionCount = long(std::size(GeoFunctionTable));
// Adding or removing a row stops the build until this number is changed to match.
static_assert(std::size(GeoFunctionTable) == 86, "the view offers 86 functions");

// The match is exact, including case: "Slider" is found and "slider" is not. A null name skips the
// loop and gives -1, which ExecuteFunctionInternal refuses.
long GeoFunctionByName(const wchar_t *name) {
  for (long i = 0; name != nullptr && i < GeoFunctionCount; ++i)
    if (std::wcscmp(GeoFunctionTable[i].name, name) == 0) return i;
  return -1;
}

// Rows without a key hold -1, so they are passed over explicitly; otherwise a search for -1 would
// find "element". Key 31 gives row 0, "point".
long GeoFunctionByKey(long key) {
  for (long i = 0; i < GeoFunctionCount; ++i)
    if (GeoFunctionTable[i].key != -1 && GeoFunctionTable[i].key == key) return i;
  return -1;
}

// Zero stands for no letter in the table, so a search for it must not start. Either case of a
// letter finds the same row.
long GeoFunctionByLetter(wchar_t letter) {
  for (long i = 0; letter != 0 && i < GeoFunctionCount; ++i)
    if (GeoFunctionTable[i].upperLetter == letter || GeoFunctionTable[i].lowerLetter == letter) return i;
  return -1;
}

bool CGeoPlot2::ExecuteFunctionInternal(long row) {
  // Takes the lookups' -1 as well, so an unknown name, key or letter returns false and changes
  // nothing.
  if (row < 0 || row >= GeoFunctionCount) return false;
  // An immediate action ends the tool in progress; a new tool replaces it in its constructor.
  CActionSequence *made = GeoFunctionTable[row].factory(this);
  // The tool is deleted only after the factory has run, and SetActionSequence then receives null.
  // The result is true even if the action had nothing to do, such as ZoomAuto on an empty
  // construction.
  if (made == nullptr) DeleteTool();
  SetActionSequence(made);
  return true;
}

// The argument's type picks among these three: 31L is looked up as a key, L'P' as a letter, and
// both reach "point".
bool CGeoPlot2::ExecuteFunction(const wchar_t *name) { return ExecuteFunctionInternal(GeoFunctionByName(name)); }
bool CGeoPlot2::ExecuteFunction(long key) { return ExecuteFunctionInternal(GeoFunctionByKey(key)); }
bool CGeoPlot2::ExecuteFunction(wchar_t letter) { return ExecuteFunctionInternal(GeoFunctionByLetter(letter)); }
