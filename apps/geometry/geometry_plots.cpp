// The typed plots, the slope-field dialog and the animation dialog of the Geometry Plot view, and
// the Slider row that adds a slider and opens its dialog.
#include "apps/geometry/geometry_plots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "cas/app_cas.h"
#include "decimal/convert.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_fields.h"
#include "ui/windows/window_hooks.h"

using CGeoData = TGeometry::CGeoData;

// ---- Typed plots --------------------------------------------------------------------------------

CFunctionPlotActionSequence::CFunctionPlotActionSequence(CGeoPlot2 *plot, const wchar_t *commandText, uint32_t prompt)
    : CActionSequence(plot), commandText(commandText) {
  // A stage that accepts typed values gets an empty text event at once, so the command line is
  // opened without waiting for a first key. The event carries a writable one-character buffer that
  // lives only for this call.
  promptID = prompt;
  kinds = GeoKindTyped;
  if (StageTakesTypedValue(*this, true)) {
    wchar_t empty[1] = {0};
    TTextEvent event{msgText, empty, 0, 0, 0, 0, 0};
    TextEvent(&event);
    commandLineOpened = true;
  }
}

// Ends the tool with its first input: the value becomes an instruction of its own, whatever object
// or coordinates came with it. The view is copied to a local first because DeleteTool destroys the
// active tool, which is this object, so no member may be read after that call.
bool CFunctionPlotActionSequence::AddInput(CGeoData *, const TCasValue *value, double, double) {
  CGeoPlot2 *view = plot;
  view->geometry->add_instruction_In_New_Var(value, true, LONG_MAX);
  view->DeleteTool();
  return true;
}

namespace {

// Looked up anew on each call instead of being kept, and the dialog callbacks test it for null
// before use.
TGeometry *App() { return GeometryDataOf(CurrentApp()); }

void ShowReal(Cdialog *d, long field, double v) {
  zqreal r{};
  d->InternalChangeEditFieldValue(field, fDoubleToZQ(v, &r));
}

// False when the field yields no real number or when its value as a double is infinite or NaN. In
// the second case out has already been written, so callers must go by the result, not by out.
bool ReadReal(Cdialog *d, long field, double &out) {
  zqreal r{};
  if (!d->GetRealValue(field, &r)) return false;
  out = ZQRealToDouble(&r);
  return std::isfinite(out);
}

TDialogEdit TextEdit(long x, long y, long width, uint64_t flags, const wchar_t *initial, TStringID label,
                     TStringID cue) {
  TDialogEdit e{};
  e.x = x;
  e.y = y;
  e.width = width;
  e.flags = flags;
  e.initialLiteral = initial;
  e.status = cue;
  e.label = {nullptr, label, nullptr};
  return e;
}

TDialogEdit RealEdit(long x, long y, long width, TStringID label, TStringID cue = 0) {
  return RealEditField(x, y, width, TLabelStringDef{nullptr, label, nullptr}, cue);
}

}  // namespace

// ---- The slope field ----------------------------------------------------------------------------

namespace GeoPlotField {
namespace {

constexpr THelpID Help = 0xAE;
// Distance between neighbouring grid points on the screen. Multiplied by the units per pixel it
// gives the proposed step: at 0.1 units per pixel, 2.5 units.
constexpr double GridPixels = 25;

}  // namespace
}  // namespace GeoPlotField

const wchar_t *PlotFieldDialogTitle(Cwindow *, TStringID, CStrScaff_NC &) { return L"plotfield"; }

// Fills the six range fields from the live window so that the proposed field covers just what the
// view shows. Resetting a single field takes the same path and refills all six; the expression and
// the two variable names are left alone.
bool PlotFieldDialogEvent(Cdialog *d, long event, TDialogEventCallBack *, long) {
  using namespace GeoPlotField;
  if (event != kDlgEvReset && event != kDlgEvUserReset && event != kDlgEvFieldReset) return false;
  const TGeometry *app = App();
  if (app == nullptr) return false;
  const TGeometry::TDims &w = app->dims[0];
  // Units per pixel, since pixel counts are multiplied by it below, and the same scale serves both
  // axes. At 0.05 units per pixel a view 320 pixels wide puts XMax 16 units right of XMin and
  // proposes steps of 1.25.
  const double upp = w.CartToPix[1];
  // The dialog can be open without a Plot view; the default screen size then stands in for the
  // view's.
  const long W = app->plotView != nullptr ? app->plotView->width : TGeoScreen::DefaultWidth;
  const long H = app->plotView != nullptr ? app->plotView->height : TGeoScreen::DefaultHeight;
  ShowReal(d, XMin, w.window_xmin[0]);
  ShowReal(d, XMax, w.window_xmin[0] + double(W) * upp);
  ShowReal(d, XStep, GridPixels * upp);
  ShowReal(d, YMin, w.window_xmin[1]);
  ShowReal(d, YMax, w.window_xmin[1] + double(H) * upp);
  ShowReal(d, YStep, GridPixels * upp);
  return true;
}

namespace GeoPlotField {
namespace {

// The order here is that of the field indices, not of the rows on the screen: XStep is the sixth
// entry but is drawn at y 156, below the YMin and YMax entries that follow it.
// PlotFieldDialogClose relies on the three text fields coming first and the six numbers running in
// sequence, so a moved entry must move its index too.
const TDialogEdit Edits[] = {
    TextEdit(94, 50, 219, kEditCas, nullptr, 0x244F, 0x2454),
    TextEdit(94, 76, 94, 0, L"x", 0x2450, 0x2458),
    TextEdit(197, 76, 116, 0, L"y", 0x2451, 0),
    RealEdit(94, 112, 78, 0x2007, 0x1C06),
    RealEdit(181, 112, 78, 0x2008),
    RealEdit(94, 156, 78, 0x2453, 0x2452),
    RealEdit(94, 134, 78, 0x2009, 0x1C07),
    RealEdit(181, 134, 78, 0x200A),
    RealEdit(181, 156, 78, 0x2455),
};

}  // namespace
}  // namespace GeoPlotField

// On cancel, or without a construction, the dialog closes and nothing is added. Otherwise every
// field must be usable; a failure sets the dialog's error and returns false, and the construction
// is unchanged.
bool PlotFieldDialogClose(Cdialog *&d, bool ok) {
  using namespace GeoPlotField;
  if (!ok) return true;
  TGeometry *app = App();
  if (app == nullptr) return true;
  TGeoValue parsed[3];
  bool good = true;
  // The field index is also the index into parsed, so Expression must be 0 and YVariable 2. The
  // parser answers null on success, and once one field fails the later ones are no longer parsed.
  for (long f = Expression; f <= YVariable; ++f) {
    const wchar_t *text = d->GetEditFieldText(f);
    good = good && text != nullptr && text[0] != 0 &&
           CasParseString(EngineCasParser, text, parsed[f].reset(), LONG_MAX) == nullptr;
  }
  double v[6] = {};
  // Stores the ranges as x minimum, maximum, step, then y minimum, maximum, step: XMin lands in
  // v[0] and YStep in v[5].
  for (long f = XMin; f <= YStep; ++f) good = good && ReadReal(d, f, v[f - XMin]);
  // The grid runs from its minimum to a larger maximum in positive steps: anything else would
  // ask the engine for an empty or endless field.
  good = good && v[0] < v[1] && v[2] > 0 && v[3] < v[4] && v[5] > 0;
  TGeoValue field;
  // The test of good comes first, so the engine is never called with unparsed values or with the
  // zeros v started from. A refusal by the engine is reported in the same way as a bad field.
  if (!good || CasMakePlotField(parsed[0].get(), parsed[1].get(), v[0], v[1], v[2], parsed[2].get(), v[3], v[4], v[5],
                                field.reset()) != ERNone) {
    d->error = BadArgument;
    return false;
  }
  app->add_instruction_In_New_Var(field.get(), true, LONG_MAX);
  return true;
}

namespace GeoPlotField {

const TDialogDef Dialog = {.flags = kDialogModal,
                           .editCount = long(std::size(Edits)),
                           .edits = Edits,
                           .focusKind = kFieldEdit,
                           .focusIndex = Expression,
                           .exit = PlotFieldDialogClose,
                           .handler = PlotFieldDialogEvent,
                           .titleBuilder = PlotFieldDialogTitle,
                           .help = Help};

}  // namespace GeoPlotField

// ---- The animation settings ---------------------------------------------------------------------

namespace SliderEditor {
namespace {

constexpr TStringID UnpinLabel = 0x242B;
// The menu bar keeps the address of this item, so it has to outlive the dialog that shows it.
const TMenuItem UnpinItem = {nullptr, UnpinLabel, SliderEditorUnpin, nullptr};

constexpr THelpID Help = 117;
constexpr TStringID TitleId = 0x2441, StepRefused = 0x3418;
constexpr long DefaultSpeed = 4, DefaultPause = 4;

// The dialog's data holds the instruction index plus one, so null data comes out as -1 and not as
// instruction 0.
long IndexOf(Cdialog *d) { return long(reinterpret_cast<intptr_t>(d->data)) - 1; }
// The instruction is found again by index at each event, so no pointer is held while the dialog is
// open. Null when the index no longer lies within the construction.
CGeoData *InstructionOf(Cdialog *d) {
  TGeometry *app = App();
  const long i = IndexOf(d);
  return app != nullptr && i >= 0 && i < app->Count() ? app->GeoData[i] : nullptr;
}

const wchar_t *ModeText(CChoose2 *, long n) {
  return CResourceFile::StringFromID(TStringID(0x2430 + std::clamp<long>(n, 0, 2)), 0);
}
long ModeCount(CChoose2 *, const TChoose2Obj *) { return 3; }
// Choices count from 0 but read from 1, so a stored speed of 4 is shown as 5. The buffer holds
// three digits and the terminator and is shared by all calls: the text lasts only until the next
// one.
const wchar_t *NumberText(CChoose2 *, long n) {
  static wchar_t text[4];
  std::swprintf(text, 4, L"%ld", n + 1);
  return text;
}
// Sixteen choices, 0 to 15, are just what the four bits kept by SetSpeed and SetPause can hold.
long NumberCount(CChoose2 *, const TChoose2Obj *) { return 16; }

constexpr TChoose2Item ModeItem = {{Choose2Header(kChooseItem, 0, 0), nullptr}, ModeText, 0, nullptr};
const TChoose2Container ModeOptions =
    TChoose2Container::Clones<ModeItem>(Choose2Header(kChooseContainer, 0, 0), nullptr, ModeCount);
constexpr TChoose2Item NumberItem = {{Choose2Header(kChooseItem, 0, 0), nullptr}, NumberText, 0, nullptr};
const TChoose2Container NumberOptions =
    TChoose2Container::Clones<NumberItem>(Choose2Header(kChooseContainer, 0, 0), nullptr, NumberCount);

const TDialogEdit Edits[] = {RealEdit(94, 24, 62, 0x2439, 0x243A), RealEdit(250, 24, 62, 0x243B, 0x243C),
                             RealEdit(94, 50, 62, 0x243D, 0x243E), RealEdit(250, 50, 62, 0x243F, 0x2440)};
const TDialogChoose Chooses[] = {ChooseField(94, 102, 219, &ModeOptions, 0x2433, 0x2434),
                                 ChooseField(62, 128, 94, &NumberOptions, 0x2435, 0x2436),
                                 ChooseField(219, 128, 94, &NumberOptions, 0x2437, 0x2438)};

unsigned Speed(const CGeoData &g) { return (g.BitField2 & GeoAnimSpeedMask) >> GeoAnimSpeedShift; }
unsigned Pause(const CGeoData &g) { return (g.BitField2 & GeoAnimPauseMask) >> GeoAnimPauseShift; }
// Clears only the speed bits before setting them, so the pause and the other flags sharing
// BitField2 survive. The value is cut to four bits: 20 would be stored as 4.
void SetSpeed(CGeoData &g, long s) {
  g.BitField2 = uint16_t((g.BitField2 & ~GeoAnimSpeedMask) | ((unsigned(s) & 0xF) << GeoAnimSpeedShift));
}
void SetPause(CGeoData &g, long p) {
  g.BitField2 = uint16_t((g.BitField2 & ~GeoAnimPauseMask) | ((unsigned(p) & 0xF) << GeoAnimPauseShift));
}

// The speed and pause choosers take part only while the mode animates (modes 2 and 3): their
// two bits of the page's chooser state are set then and cleared in mode 1.
constexpr uint32_t TimingChoosers = (1u << FieldSpeed) | (1u << FieldPause);
// Does nothing while the dialog has no live state. Otherwise only the two timing bits change, and
// the repaint makes the change visible.
void ShowTiming(Cdialog *d, bool animates) {
  if (d->live == nullptr) return;
  d->live->chooseEnable = animates ? d->live->chooseEnable | TimingChoosers : d->live->chooseEnable & ~TimingChoosers;
  d->flags |= Cwindow::kRepaint;
}

// Copies the instruction into the fields; nothing flows the other way here. AnimationStart holds
// start, end and step in that order. The mode chooser counts from 0 while the modes it offers
// count from 1, so mode 2 selects choice 1, and modes 0 and 1 both select choice 0.
void Refresh(Cdialog *d, CGeoData &g) {
  ShowReal(d, FieldStart, g.AnimationStart[0]);
  ShowReal(d, FieldEnd, g.AnimationStart[1]);
  ShowReal(d, FieldValue, g.AnimationPos());
  ShowReal(d, FieldStep, g.AnimationStart[2]);
  d->ChangeChooseFieldValue(FieldMode, std::max(0L, g.AnimationMode() - 1));
  d->ChangeChooseFieldValue(FieldSpeed, long(Speed(g)));
  d->ChangeChooseFieldValue(FieldPause, long(Pause(g)));
  ShowTiming(d, g.AnimationMode() >= GeoAnimBackAndForth);
}

// Writes the default to the instruction only, so callers must run Refresh afterwards for the
// dialog to show it. The defaults are a range of 0 to 1, a value of 0.5 and a step of 0.1.
void ResetField(CGeoData &g, long kind, long index) {
  if (kind == kFieldChoose) {
    if (index == FieldMode) g.SetAnimationMode(GeoAnimReady);
    if (index == FieldSpeed) SetSpeed(g, DefaultSpeed);
    if (index == FieldPause) SetPause(g, DefaultPause);
    return;
  }
  if (index == FieldStart || index == FieldEnd) {
    g.AnimationStart[index == FieldStart ? 0 : 1] = index == FieldStart ? 0 : 1;
    // Each change of the start or end is followed by this call, here and in Event; a change of the
    // step is not.
    g.AnimationStartStopUpdate();
  }
  if (index == FieldValue) g.AnimationPos(0.5);
  if (index == FieldStep) g.AnimationStart[2] = 0.1;
}

// Changes go straight into the instruction as they are made, with no copy to restore, which is why
// Close treats accepting and cancelling alike.
bool Event(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  CGeoData *g = InstructionOf(d);
  if (g == nullptr) return false;
  // The field number packs the kind above the low byte and the index in it: 0x0203 is kind 2,
  // index 3.
  const long kind = field >> 8, index = field & 0xFF;
  switch (event) {
    case kDlgEvReset:
      Refresh(d, *g);
      return true;
    case kDlgEvValueChanged:
      if (kind == kFieldEdit) {
        const double v = ZQRealToDouble(&cb->real);
        if (index == FieldStart || index == FieldEnd) {
          g->AnimationStart[index == FieldStart ? 0 : 1] = v;
          g->AnimationStartStopUpdate();
        }
        if (index == FieldValue) g->AnimationPos(v);
        if (index == FieldStep) g->AnimationStart[2] = v;
        return true;
      }
      if (kind == kFieldChoose) {
        if (index == FieldMode) {
          // Choices 0 to 2 become modes 1 to 3, and the remainder keeps any other choice from
          // going past 3. Choice 1 is thus mode 2, the first that animates, hence the test for at
          // least 1 on the next line.
          g->SetAnimationMode((cb->chooseValue + 1) % 4);
          ShowTiming(d, cb->chooseValue >= 1);
        }
        if (index == FieldSpeed) SetSpeed(*g, cb->chooseValue % 16);
        if (index == FieldPause) SetPause(*g, cb->chooseValue % 16);
        return true;
      }
      return false;
    case kDlgEvAcceptEdit:
      // A step of 0 or below would never move the slider from its place.
      if (kind == kFieldEdit && index == FieldStep && !(ZQRealToDouble(&cb->real) > 0)) d->error = StepRefused;
      return kind == kFieldEdit && index == FieldStep;
    case kDlgEvUserReset:
      // Both loops need the chooser indices from FieldMode to FieldPause, and the edit indices
      // from FieldStart to FieldStep, to be contiguous.
      for (long c = FieldMode; c <= FieldPause; ++c) ResetField(*g, kFieldChoose, c);
      for (long e = FieldStart; e <= FieldStep; ++e) ResetField(*g, kFieldEdit, e);
      Refresh(d, *g);
      return true;
    case kDlgEvFieldReset:
      ResetField(*g, kind, index);
      // All fields are rewritten although one was reset, so the timing choosers also follow a
      // reset of the mode.
      Refresh(d, *g);
      return true;
    default:
      return false;
  }
}

// Ignores how the dialog was ended, as the edits are already in the instruction, and reports the
// change to the construction. An index that is no longer valid just lets the dialog close.
bool Close(Cdialog *&d, bool) {
  TGeometry *app = App();
  const long i = IndexOf(d);
  if (app == nullptr || i < 0 || i >= app->Count()) return true;
  // A tool in progress previews the edited construction.
  if (app->plotView != nullptr && app->plotView->tool != nullptr) app->plotView->FindCloseObjects();
  app->instructionChanged(i, false, true);
  return true;
}

}  // namespace

const TDialogDef Dialog = {.flags = kDialogModal,
                           .chooseCount = long(std::size(Chooses)),
                           .chooses = Chooses,
                           .editCount = long(std::size(Edits)),
                           .edits = Edits,
                           .focusKind = kFieldEdit,
                           .focusIndex = FieldStart,
                           .exit = Close,
                           .handler = Event,
                           .title = TitleId,
                           .help = Help};

Cdialog *Start(CGeoData *instruction, long index) {
  if (instruction == nullptr) return nullptr;
  // Each opening sets the stored pause to 1, shown as 2, whatever it was before. This precedes the
  // creation of the dialog so that its fields are filled from the new value.
  instruction->BitField2 = uint16_t((instruction->BitField2 & ~GeoAnimPauseMask) | (1u << GeoAnimPauseShift));
  instruction->animState = uint8_t(1u << 1);
  Cdialog *d = Dialog.NewOnDesktop(reinterpret_cast<void *>(intptr_t(index + 1)));
  if (WindowHooks.menuBar != nullptr) {
    // The fifth soft key stays empty while the dialog is up; a label with a place of its own can
    // be released from the third.
    WindowHooks.menuBar->current.items[4] = nullptr;
    if (instruction->BitField1 & GeoTextPinned) WindowHooks.menuBar->current.items[2] = &UnpinItem;
    WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  return d;
}

}  // namespace SliderEditor

// A menu callback is not told which dialog it belongs to, so the focused one is taken, and only if
// its definition is the slider editor's: the data of another dialog would not be an index plus
// one.
bool SliderEditorUnpin(const TMenuItem *, long) {
  TGeometry *app = App();
  Cdialog *d = Cdialog::GetFocusedDialog();
  const long i = d != nullptr && d->def == &SliderEditor::Dialog ? long(reinterpret_cast<intptr_t>(d->data)) - 1 : -1;
  if (app == nullptr || i < 0 || i >= app->Count()) return true;
  app->GeoData[i]->BitField1 &= uint8_t(~GeoTextPinned);
  if (WindowHooks.menuBar != nullptr) {
    // The key has done its work once the label is unpinned, so its item is removed; the view is
    // repainted below because the label goes back to the stack.
    WindowHooks.menuBar->current.items[2] = nullptr;
    WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  }
  if (app->plotView != nullptr) app->plotView->flags |= Cwindow::kRepaint;
  return true;
}

// Returns null on success as well, because no tool is left running: the slider is added first and
// the dialog then edits it in place. Its 0, 1 and 0.5 agree with the defaults in ResetField. If
// the text does not parse nothing is added, and a negative index opens no dialog.
CGeoPlot2::CActionSequence *CreateSlider(CGeoPlot2 *plot) {
  TGeoValue slider;
  if (CasParseString(EngineCasParser, L"element(0,1,0.5)", slider.reset(), LONG_MAX) != nullptr) return nullptr;
  TGeometry &app = *plot->geometry;
  const long index = AddSymbolicInstruction(app, slider.get(), true, LONG_MAX);
  if (index >= 0) SliderEditor::Start(app.GeoData[index], index);
  return nullptr;
}

// Needs no data in the dialog, whose callbacks find the construction through the current app. Null
// is returned because PlotFieldDialogClose, not a tool, adds the instruction.
CGeoPlot2::CActionSequence *OpenPlotField(CGeoPlot2 *) {
  GeoPlotField::Dialog.NewOnDesktop(nullptr);
  return nullptr;
}
