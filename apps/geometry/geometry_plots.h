// The typed plots of the Geometry Plot view (a command typed on the command line from its start)
// and the dialogs of the slope field and of a slider's animation.
#pragma once

#include "apps/geometry/geometry_tool.h"

class Cdialog;
struct TDialogDef;

// A typed command: the command line opens holding its start; OK adds what was typed.
class CFunctionPlotActionSequence : public CGeoPlot2::CActionSequence {
 public:
  CFunctionPlotActionSequence(CGeoPlot2 *plot, const wchar_t *commandText, uint32_t prompt);
  void Preview(TGeometry::CGeoData *, double, double, TGeoValue &out) override { out.reset(); }
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  const wchar_t *InitialText() override { return commandText; }

  const wchar_t *commandText;
};

// The slope-field dialog: an expression, its two variables and the grid's ranges and steps,
// proposed from the view's window.
namespace GeoPlotField {
extern const TDialogDef Dialog;
enum TField : long { Expression, XVariable, YVariable, XMin, XMax, XStep, YMin, YMax, YStep };
// The message of a refused dialog.
constexpr uint32_t BadArgument = 0x3418;
bool Close(Cdialog *&dialog, bool ok);
}  // namespace GeoPlotField

// The animation settings of a slider or of a point on an object.
namespace SliderEditor {
extern const TDialogDef Dialog;
enum TField : long { FieldStart, FieldEnd, FieldValue, FieldStep };
enum TChooser : long { FieldMode, FieldSpeed, FieldPause };
// Opens the dialog for the instruction of that index; its pause and countdown set to 1.
Cdialog *Start(TGeometry::CGeoData *instruction, long index);
}  // namespace SliderEditor

// The Slider row: a slider from 0 to 1 at 0.5 added and its dialog opened.
CGeoPlot2::CActionSequence *CreateSlider(CGeoPlot2 *plot);
// The plotfield row: the slope-field dialog opened.
CGeoPlot2::CActionSequence *OpenPlotField(CGeoPlot2 *plot);
