// The typed plots of the Geometry Plot view (a command typed on the command line from its start)
// and the dialogs of the slope field and of a slider's animation.
#pragma once

#include "apps/geometry/geometry_tool.h"

#include "runtime/resfile_types.h"

class Cdialog;
struct TMenuItem;
struct TDialogDef;
struct TDialogEventCallBack;
struct CStrScaff_NC;

// A typed command: the command line opens holding its start; OK adds what was typed.
class CFunctionPlotActionSequence : public CGeoPlot2::CActionSequence {
 public:
  CFunctionPlotActionSequence(CGeoPlot2 *plot, const wchar_t *commandText, uint32_t prompt);
  void Preview(TGeometry::CGeoData *, double, double, TGeoValue &out) override { out.reset(); }
  bool AddInput(TGeometry::CGeoData *object, const TCasValue *value, double x, double y) override;
  const wchar_t *InitialText() override { return commandText; }

  const wchar_t *commandText;
};

// The typed commands of the table.
template <const wchar_t *Text, uint32_t Prompt>
class CGeoTypedSequence : public CFunctionPlotActionSequence {
 public:
  explicit CGeoTypedSequence(CGeoPlot2 *plot) : CFunctionPlotActionSequence(plot, Text, Prompt) {}
};
inline constexpr wchar_t GeoTextConic[] = L"conic(", GeoTextPlotfunc[] = L"plotfunc(",
                         GeoTextPlotparam[] = L"plotparam(", GeoTextPlotpolar[] = L"plotpolar(",
                         GeoTextPlotseq[] = L"plotseq(", GeoTextPlotimplicit[] = L"plotimplicit(",
                         GeoTextPlotinequation[] = L"plotinequation(", GeoTextPlotlist[] = L"plotlist(",
                         GeoTextPlotode[] = L"plotode(";
constexpr uint32_t GeoPromptExpression = 0x241D, GeoPromptInX = 0x241E, GeoPromptParameter = 0x241F;
using CconicActionSequence = CGeoTypedSequence<GeoTextConic, GeoPromptExpression>;
using CplotfuncActionSequence = CGeoTypedSequence<GeoTextPlotfunc, GeoPromptInX>;
using CplotparamActionSequence = CGeoTypedSequence<GeoTextPlotparam, GeoPromptParameter>;
using CplotpolarActionSequence = CGeoTypedSequence<GeoTextPlotpolar, GeoPromptInX>;
using CplotseqActionSequence = CGeoTypedSequence<GeoTextPlotseq, GeoPromptExpression>;
using CplotimplicitActionSequence = CGeoTypedSequence<GeoTextPlotimplicit, GeoPromptExpression>;
using CplotinequationActionSequence = CGeoTypedSequence<GeoTextPlotinequation, GeoPromptExpression>;
using CplotlistActionSequence = CGeoTypedSequence<GeoTextPlotlist, GeoPromptExpression>;
using CplotodeActionSequence = CGeoTypedSequence<GeoTextPlotode, GeoPromptExpression>;

// The slope-field dialog: an expression, its two variables and the grid's ranges and steps,
// proposed from the view's window.
namespace GeoPlotField {
extern const TDialogDef Dialog;
enum TField : long { Expression, XVariable, YVariable, XMin, XMax, XStep, YMin, YMax, YStep };
// The message of a refused dialog.
constexpr uint32_t BadArgument = 0x3418;
}  // namespace GeoPlotField
// OK (true closes the dialog; a refusal keeps it with the message), the window's values for the
// reset events, and the title.
bool PlotFieldDialogClose(Cdialog *&dialog, bool ok);
bool PlotFieldDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field);
const wchar_t *PlotFieldDialogTitle(Cwindow *window, TStringID title, CStrScaff_NC &out);

// The animation settings of a slider or of a point on an object.
namespace SliderEditor {
extern const TDialogDef Dialog;
enum TField : long { FieldStart, FieldEnd, FieldValue, FieldStep };
enum TChooser : long { FieldMode, FieldSpeed, FieldPause };
// Opens the dialog for the instruction of that index; its pause and countdown set to 1.
Cdialog *Start(TGeometry::CGeoData *instruction, long index);
}  // namespace SliderEditor

// The dialog's soft key that sends the slider's label back to the stack at the top left.
bool SliderEditorUnpin(const TMenuItem *item, long key);

// The Slider row: a slider from 0 to 1 at 0.5 added and its dialog opened.
CGeoPlot2::CActionSequence *CreateSlider(CGeoPlot2 *plot);
// The plotfield row: the slope-field dialog opened.
CGeoPlot2::CActionSequence *OpenPlotField(CGeoPlot2 *plot);
