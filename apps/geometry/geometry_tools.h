// The construction tools of the point, line, triangle and quadrilateral rows of the tool table:
// staged tools that differ from the plain protocol only where they override it.
#pragma once

#include "apps/geometry/geometry_tool.h"

// The stage kinds of up to four stages, one byte each.
constexpr uint32_t GeoStages(uint8_t s0, uint8_t s1 = 0, uint8_t s2 = 0, uint8_t s3 = 0) {
  return uint32_t(s0) | uint32_t(s1) << 8 | uint32_t(s2) << 16 | uint32_t(s3) << 24;
}
constexpr uint8_t GeoP = GeoKindPoints, GeoS = GeoKindStraight, GeoC = GeoKindCircles, GeoL = GeoKindPolylines,
                  GeoV = GeoKindTyped;
constexpr uint8_t GeoSCL = GeoS | GeoC | GeoL, GeoAny = GeoP | GeoSCL;
constexpr uint32_t GeoFourPoints = GeoStages(GeoP, GeoP, GeoP, GeoP);

// A staged tool that is the plain protocol on its stage kinds and command.
template <long N, uint32_t Stages, const char *Function>
class CGeoPlainSequence : public CMultiStageActionSequence<N> {
 public:
  explicit CGeoPlainSequence(CGeoPlot2 *plot) : CMultiStageActionSequence<N>(plot, Stages, Function) {}
};

// The engine commands the plain tools build.
inline constexpr char GeoCmdCenter[] = "center", GeoCmdSingleInter[] = "single_inter", GeoCmdInter[] = "inter",
                      GeoCmdSegment[] = "segment", GeoCmdHalfLine[] = "half_line", GeoCmdLine[] = "line",
                      GeoCmdBisector[] = "bisector", GeoCmdSquare[] = "square", GeoCmdExcircle[] = "excircle",
                      GeoCmdParabola[] = "parabola", GeoCmdReflection[] = "reflection",
                      GeoCmdProjection[] = "projection", GeoCmdReciprocation[] = "reciprocation";

using CCenterActionSequence = CGeoPlainSequence<1, GeoStages(GeoC), GeoCmdCenter>;
using Csingle_interActionSequence = CGeoPlainSequence<3, GeoStages(GeoSCL, GeoSCL, GeoP), GeoCmdSingleInter>;
using CinterActionSequence = CGeoPlainSequence<2, GeoStages(GeoSCL, GeoSCL), GeoCmdInter>;
using CSegmentActionSequence = CGeoPlainSequence<2, GeoStages(GeoP, GeoP), GeoCmdSegment>;
using CRayActionSequence = CGeoPlainSequence<2, GeoStages(GeoP, GeoP), GeoCmdHalfLine>;
using CLineActionSequence = CGeoPlainSequence<2, GeoStages(GeoP, GeoP), GeoCmdLine>;
using CbisectorActionSequence = CGeoPlainSequence<3, GeoStages(GeoP, GeoP, GeoP), GeoCmdBisector>;
using CsquareActionSequence = CGeoPlainSequence<2, GeoStages(GeoP, GeoP), GeoCmdSquare>;
using CexcircleActionSequence = CGeoPlainSequence<3, GeoStages(GeoP, GeoP, GeoP), GeoCmdExcircle>;
using CparabolaActionSequence = CGeoPlainSequence<2, GeoStages(GeoP, GeoS | GeoV), GeoCmdParabola>;
using CreflectionActionSequence = CGeoPlainSequence<2, GeoStages(GeoP | GeoS, GeoAny), GeoCmdReflection>;
using CprojectionActionSequence = CGeoPlainSequence<2, GeoStages(GeoSCL, GeoP), GeoCmdProjection>;
using CreciprocationActionSequence = CGeoPlainSequence<2, GeoStages(GeoC, GeoP | GeoS), GeoCmdReciprocation>;

// ---- Points and lines ---------------------------------------------------------------------------

class CPointActionSequence : public CMultiStageActionSequence<1> {
 public:
  explicit CPointActionSequence(CGeoPlot2 *plot) : CMultiStageActionSequence<1>(plot, 0, "point") {}
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  uint32_t PromptID() override { return GeoPromptLocation; }
  void BuildCommand(TGeoValue &out) override;
};

class CrandomActionSequence : public CPointActionSequence {
 public:
  using CPointActionSequence::CPointActionSequence;
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  uint32_t PromptID() override { return GeoPromptRandom; }
};

class CPointOnActionSequence : public CMultiStageActionSequence<1> {
 public:
  explicit CPointOnActionSequence(CGeoPlot2 *plot) : CMultiStageActionSequence<1>(plot, GeoStages(GeoSCL), "element") {}
  void AdjustArguments(TGeoValue *arguments, long &count) override;
};

// A point and another, or a segment alone.
class CmidpointActionSequence : public CMultiStageActionSequence<2> {
 public:
  explicit CmidpointActionSequence(CGeoPlot2 *plot, const char *function = "midpoint")
      : CMultiStageActionSequence<2>(plot, 0, function) {}
  bool CanSelect(TGeometry::CGeoData *object) override;
  uint32_t PromptID() override;
  long StageCount() override;
};

class Cperpen_bisectorSequence : public CmidpointActionSequence {
 public:
  explicit Cperpen_bisectorSequence(CGeoPlot2 *plot) : CmidpointActionSequence(plot, "perpen_bisector") {}
};

// A point and a straight object, picked in either order.
class CParallelActionSequence : public CMultiStageActionSequence<2> {
 public:
  explicit CParallelActionSequence(CGeoPlot2 *plot, const char *function = "parallel")
      : CMultiStageActionSequence<2>(plot, 0, function) {}
  uint8_t StageKinds() override;
  void AdjustArguments(TGeoValue *arguments, long &count) override;
};

class CperpendicularActionSequence : public CParallelActionSequence {
 public:
  explicit CperpendicularActionSequence(CGeoPlot2 *plot) : CParallelActionSequence(plot, "perpendicular") {}
};

// A curve and a point, or a point placed on a curve alone.
class CtangentActionSequence : public CMultiStageActionSequence<2> {
 public:
  explicit CtangentActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<2>(plot, GeoStages(GeoC | GeoL, GeoP), "tangent") {}
  bool CanSelect(TGeometry::CGeoData *object) override;
  long StageCount() override;
  void AdjustArguments(TGeoValue *arguments, long &count) override;
};

// A vertex and the two others, or the vertex and the opposite side.
class Cmedian_lineActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit Cmedian_lineActionSequence(CGeoPlot2 *plot, const char *function = "median_line")
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP | GeoS, GeoP), function) {}
  bool CanSelect(TGeometry::CGeoData *object) override;
  long StageCount() override;
  void AdjustArguments(TGeoValue *arguments, long &count) override;
};

class CaltitudeActionSequence : public Cmedian_lineActionSequence {
 public:
  explicit CaltitudeActionSequence(CGeoPlot2 *plot) : Cmedian_lineActionSequence(plot, "altitude") {}
};

// ---- Triangles and quadrilaterals ----------------------------------------------------------------

// The preview drawn with its last vertex repeated up to `vertices`.
class CtriangleActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit CtriangleActionSequence(CGeoPlot2 *plot, const char *function = "triangle")
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP, GeoP), function) {}
  void Draw() override;
};

class CparallelogramActionSequence : public CtriangleActionSequence {
 public:
  explicit CparallelogramActionSequence(CGeoPlot2 *plot) : CtriangleActionSequence(plot, "parallelogram") {}
};

class CquadrilateralActionSequence : public CMultiStageActionSequence<4> {
 public:
  explicit CquadrilateralActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<4>(plot, GeoStages(GeoP, GeoP, GeoP, GeoP), "quadrilateral") {}
  void Draw() override;
};

// Two vertices and a typed value, previewed with the value 1.
class Cisosceles_triangleActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit Cisosceles_triangleActionSequence(CGeoPlot2 *plot, const char *function = "isosceles_triangle")
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP, GeoV), function) {}
  void Draw() override;
  uint32_t PromptID() override;
};

class Cright_triangleActionSequence : public Cisosceles_triangleActionSequence {
 public:
  explicit Cright_triangleActionSequence(CGeoPlot2 *plot) : Cisosceles_triangleActionSequence(plot, "right_triangle") {}
  uint32_t PromptID() override;
};

class CrhombusActionSequence : public Cisosceles_triangleActionSequence {
 public:
  explicit CrhombusActionSequence(CGeoPlot2 *plot) : Cisosceles_triangleActionSequence(plot, "rhombus") {}
};

// Two vertices and a third or a ratio, previewed with the ratio 0.5.
class CrectangleActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit CrectangleActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP, GeoP | GeoV), "rectangle") {}
  void Draw() override;
};

// ---- Polygons, circles, conics and loci ----------------------------------------------------------

// A staged tool that finishes when its last input is confirmed a second time at the same place.
class CGeoRepeatFinish : public CMultiStageActionSequence<15> {
 public:
  CGeoRepeatFinish(CGeoPlot2 *plot, uint32_t stages, const char *function, bool restart)
      : CMultiStageActionSequence<15>(plot, stages, function), restart(restart) {}
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  uint8_t StageKinds() override { return GeoP; }
  uint32_t PromptID() override;
  // Starts over after finishing (else the tool ends).
  bool restart;
};

class CpolygonActionSequence : public CGeoRepeatFinish {
 public:
  explicit CpolygonActionSequence(CGeoPlot2 *plot) : CGeoRepeatFinish(plot, GeoStages(GeoP, GeoP), "polygon", true) {}
};

// Two points and a number of sides (a whole number from 2 to GeoMostSides).
class CisopolygonActionSequence : public CMultiStageActionSequence<3> {
 public:
  static constexpr long GeoMostSides = 1000;
  explicit CisopolygonActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP, GeoV), "isopolygon") {}
  void Draw() override;
  long OnCommandLineText(const wchar_t *text, const wchar_t **errorPosition) override;
  uint32_t PromptID() override;
};

// A centre and a point on the circle, or a segment as its diameter.
class CCircleActionSequence : public CmidpointActionSequence {
 public:
  explicit CCircleActionSequence(CGeoPlot2 *plot) : CmidpointActionSequence(plot, "circle") {}
  void AdjustArguments(TGeoValue *arguments, long &count) override;
};

// Three points or a triangle.
class CCircumCircleActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit CCircumCircleActionSequence(CGeoPlot2 *plot, const char *function = "circumcircle")
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP, GeoP), function) {}
  bool CanSelect(TGeometry::CGeoData *object) override;
  uint32_t PromptID() override;
  long StageCount() override;
};

class CincircleActionSequence : public CCircumCircleActionSequence {
 public:
  explicit CincircleActionSequence(CGeoPlot2 *plot) : CCircumCircleActionSequence(plot, "incircle") {}
};

// Two foci and a point or a typed value.
class CellipseActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit CellipseActionSequence(CGeoPlot2 *plot, const char *function = "ellipse")
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP, GeoP, GeoP | GeoV), function) {}
  uint32_t PromptID() override;
};

class ChyperbolaActionSequence : public CellipseActionSequence {
 public:
  explicit ChyperbolaActionSequence(CGeoPlot2 *plot) : CellipseActionSequence(plot, "hyperbola") {}
};

// A point and a point bound to an object.
class ClocusActionSequence : public CMultiStageActionSequence<2> {
 public:
  explicit ClocusActionSequence(CGeoPlot2 *plot) : CMultiStageActionSequence<2>(plot, GeoStages(GeoP, GeoP), "locus") {}
  bool CanSelect(TGeometry::CGeoData *object) override;
  uint32_t PromptID() override;
};

// ---- Transformations ----------------------------------------------------------------------------

// An object, then a vector: a typed one, a segment or vector object, or two points.
class CtranslationActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit CtranslationActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP | GeoSCL, GeoP | GeoS | GeoV, GeoP), "translation") {}
  long StageCount() override;
  void AdjustArguments(TGeoValue *arguments, long &count) override;
};

// A staged tool whose typed-value stages ask for their value: the prompt of each stage.
template <long N>
class CGeoPromptedSequence : public CMultiStageActionSequence<N> {
 public:
  CGeoPromptedSequence(CGeoPlot2 *plot, uint32_t stages, const char *function, uint32_t first, uint32_t second = 0)
      : CMultiStageActionSequence<N>(plot, stages, function), prompts{first, second} {}
  uint32_t PromptID() override {
    const int64_t c = this->count;
    if (c == 1 && prompts[0] != 0) return prompts[0];
    if (c == 2 && prompts[1] != 0) return prompts[1];
    return CMultiStageActionSequence<N>::PromptID();
  }

 private:
  uint32_t prompts[2];
};

// A centre, typed values and an object.
class CrotationActionSequence : public CGeoPromptedSequence<3> {
 public:
  explicit CrotationActionSequence(CGeoPlot2 *plot)
      : CGeoPromptedSequence<3>(plot, GeoStages(GeoP, GeoV, GeoAny), "rotation", GeoPromptAngle) {}
};
class ChomothetyActionSequence : public CGeoPromptedSequence<3> {
 public:
  explicit ChomothetyActionSequence(CGeoPlot2 *plot)
      : CGeoPromptedSequence<3>(plot, GeoStages(GeoP, GeoV, GeoAny), "homothety", GeoPromptScale) {}
};
class CsimilarityActionSequence : public CGeoPromptedSequence<4> {
 public:
  explicit CsimilarityActionSequence(CGeoPlot2 *plot)
      : CGeoPromptedSequence<4>(plot, 0x0F101001, "similarity", GeoPromptScale, GeoPromptAngle) {}
};
class CinversionActionSequence : public CGeoPromptedSequence<3> {
 public:
  explicit CinversionActionSequence(CGeoPlot2 *plot)
      : CGeoPromptedSequence<3>(plot, GeoStages(GeoP, GeoV, GeoP), "inversion", GeoPromptScale) {}
};

// ---- Tests and measures -------------------------------------------------------------------------

// A test or measure: the command goes to a new checked Num entry instead of the construction.
template <class Base>
class CGeoMeasure : public Base {
 public:
  using Base::Base;
  long AddInstruction() override;
};

// Points until the last is confirmed again, or one circle or polygon; the tool ends after.
class CareaActionSequence : public CGeoRepeatFinish {
 public:
  explicit CareaActionSequence(CGeoPlot2 *plot, const char *function = "area")
      : CGeoRepeatFinish(plot, GeoStages(GeoC | GeoL), function, false) {}
  uint8_t StageKinds() override;
  long StageCount() override;
  void BuildCommand(TGeoValue &out) override;
  long AddInstruction() override;
};

// A triangle, or three points.
class Cis_equilateralActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit Cis_equilateralActionSequence(CGeoPlot2 *plot, const char *function = "is_equilateral")
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoP | GeoL, GeoP, GeoP), function) {}
  bool CanSelect(TGeometry::CGeoData *object) override;
  long StageCount() override;
  long AddInstruction() override;
};

// A straight object or circle, then three points or straight objects (two after a circle).
class Cis_conjugateActionSequence : public CMultiStageActionSequence<4> {
 public:
  explicit Cis_conjugateActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<4>(plot, 0x03030306, "is_conjugate") {}
  long StageCount() override;
  long AddInstruction() override;
};

// A curve, then two typed parameter values.
class CarcLenActionSequence : public CMultiStageActionSequence<3> {
 public:
  explicit CarcLenActionSequence(CGeoPlot2 *plot)
      : CMultiStageActionSequence<3>(plot, GeoStages(GeoC | GeoL, GeoV, GeoV), "arcLen") {}
  uint32_t PromptID() override;
  uint8_t StageKinds() override;
  long AddInstruction() override;
};

// The tests and measures that are the plain protocol on their stage kinds and command.
inline constexpr char GeoCmdConcyclic[] = "is_concyclic", GeoCmdIsElement[] = "is_element",
                      GeoCmdIsParallel[] = "is_parallel", GeoCmdIsParallelogram[] = "is_parallelogram",
                      GeoCmdIsPerpendicular[] = "is_perpendicular", GeoCmdAngle[] = "angle",
                      GeoCmdDistance[] = "distance", GeoCmdRadius[] = "radius", GeoCmdSlope[] = "slope",
                      GeoCmdAbscissa[] = "abscissa", GeoCmdAffix[] = "affix", GeoCmdCoordinates[] = "coordinates",
                      GeoCmdEquation[] = "equation", GeoCmdOrdinate[] = "ordinate", GeoCmdParameq[] = "parameq",
                      GeoCmdPolar[] = "polar_coordinates";
template <long N, uint32_t Stages, const char *Function>
using CGeoPlainMeasure = CGeoMeasure<CGeoPlainSequence<N, Stages, Function>>;
using Cis_concyclicActionSequence = CGeoPlainMeasure<4, GeoFourPoints, GeoCmdConcyclic>;
using Cis_elementActionSequence = CGeoPlainMeasure<2, GeoStages(GeoP, GeoAny), GeoCmdIsElement>;
using Cis_parallelActionSequence = CGeoPlainMeasure<2, GeoStages(GeoS, GeoS), GeoCmdIsParallel>;
using Cis_parallelogramActionSequence = CGeoPlainMeasure<4, GeoFourPoints, GeoCmdIsParallelogram>;
using Cis_perpendicularActionSequence = CGeoPlainMeasure<2, GeoStages(GeoS, GeoS), GeoCmdIsPerpendicular>;
using CangleActionSequence = CGeoPlainMeasure<3, GeoStages(GeoP, GeoP, GeoP), GeoCmdAngle>;
using CdistanceActionSequence = CGeoPlainMeasure<2, GeoStages(GeoP, GeoAny), GeoCmdDistance>;
using CradiusActionSequence = CGeoPlainMeasure<1, GeoStages(GeoC), GeoCmdRadius>;
using CslopeActionSequence = CGeoPlainMeasure<2, GeoStages(GeoP | GeoS, GeoP), GeoCmdSlope>;
using CabscissaActionSequence = CGeoPlainMeasure<1, GeoStages(GeoP), GeoCmdAbscissa>;
using CaffixActionSequence = CGeoPlainMeasure<1, GeoStages(GeoP), GeoCmdAffix>;
using CcoordinatesActionSequence = CGeoPlainMeasure<1, GeoStages(GeoP), GeoCmdCoordinates>;
using CequationActionSequence = CGeoPlainMeasure<1, GeoStages(GeoSCL), GeoCmdEquation>;
using CordinateActionSequence = CGeoPlainMeasure<1, GeoStages(GeoP), GeoCmdOrdinate>;
using CparameqActionSequence = CGeoPlainMeasure<1, GeoStages(GeoSCL), GeoCmdParameq>;
using Cpolar_coordinatesActionSequence = CGeoPlainMeasure<1, GeoStages(GeoP), GeoCmdPolar>;

// The command added as a checked Num entry evaluated at once; the largest index (no instruction).
long AddMeasureEntry(CGeoStagedSequence &tool);

template <class Base>
long CGeoMeasure<Base>::AddInstruction() {
  return AddMeasureEntry(*this);
}

class Cis_collinearActionSequence : public CGeoMeasure<CGeoRepeatFinish> {
 public:
  explicit Cis_collinearActionSequence(CGeoPlot2 *plot)
      : CGeoMeasure<CGeoRepeatFinish>(plot, GeoStages(GeoP, GeoP), "is_collinear", true) {}
};
class CperimeterActionSequence : public CareaActionSequence {
 public:
  explicit CperimeterActionSequence(CGeoPlot2 *plot) : CareaActionSequence(plot, "perimeter") {}
};
class Cis_isoscelesActionSequence : public Cis_equilateralActionSequence {
 public:
  explicit Cis_isoscelesActionSequence(CGeoPlot2 *plot) : Cis_equilateralActionSequence(plot, "is_isosceles") {}
};

// ---- Editing a measure label ---------------------------------------------------------------------

// The name of a measure typed on the command line, which opens at once with the current name;
// its soft keys release the label's position, delete the measure or choose its colour.
class CMesureNameActionSequence : public CGeoPlot2::CActionSequence {
 public:
  CMesureNameActionSequence(CGeoPlot2 *plot, long mesure);
  ~CMesureNameActionSequence() override;
  void Preview(TGeometry::CGeoData *, double, double, TGeoValue &out) override { out.reset(); }
  const wchar_t *InitialText() override;
  long OnCommandLineText(const wchar_t *text, const wchar_t **errorPosition) override;
  long EditedMesure() override { return mesure; }

  static bool NoLocation(const TMenuItem *item, long key);
  static bool Delete(const TMenuItem *item, long key);
  static bool Color(const TMenuItem *item, long key);

  long mesure;
};

// ---- Editing a slider ----------------------------------------------------------------------------

// A slider's value set by tapping or dragging its track, by the arrow keys or by a typed value;
// Backspace deletes it with what depends on it.
class CSliderActionSequence : public CGeoPlot2::CActionSequence {
 public:
  CSliderActionSequence(CGeoPlot2 *plot, long slider);
  ~CSliderActionSequence() override;
  void Draw() override {}
  void Preview(TGeometry::CGeoData *, double, double, TGeoValue &out) override;
  long OnCommandLineText(const wchar_t *text, const wchar_t **errorPosition) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  const TMenuItem *MenuOverride(long position) override;
  long EditedSlider() override { return slider; }

  // The value of the track's pixel column x: the ends beyond the track, snapped to the step.
  double ValueAt(long x) const;
  // The slider set to the value (re-evaluated from it) and the preview following.
  void SetValue(double v);
  // One arrow step; false once an end is reached.
  bool StepValue(long key);
  // The repeat callback of a held arrow: a step of the slider while `tool` is still the view's
  // tool; 0 (the repeat ends) once an end is reached.
  static unsigned CursorMove(Cwindow *window, void *tool, long key);
  static bool NoLocation(const TMenuItem *item, long key);
  static bool OnEdit(const TMenuItem *item, long key);

  long slider;
  bool dragging = false;
  bool skipPress = true;
};

// ---- The zoom box -------------------------------------------------------------------------------

class CZoomBoxActionSequence : public CGeoPlot2::CActionSequence {
 public:
  explicit CZoomBoxActionSequence(CGeoPlot2 *plot) : CActionSequence(plot) {}
  void Draw() override;
  const wchar_t *GetPrompt() override;
  void Preview(TGeometry::CGeoData *, double, double, TGeoValue &out) override { out.reset(); }
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  bool Back() override;
  // The box's second corner for the pointer, in the view's proportions.
  void SecondCorner(double &x, double &y) const;

  double cornerX = 0, cornerY = 0;
  bool cornerSet = false;
};
