// Go To of a 2D Plot view: while tracing, one field for the value of the independent variable,
// which moves the trace; otherwise two fields for a point, which moves the strike point (and Home's
// X and Y). Both are small modal dialogs whose exit callbacks act on the current view.
#include "kit/plot/view/goto.h"

#include <climits>
#include <cwchar>
#include <iterator>

#include "decimal/zqreal.h"
#include "decimal/constants.h"
#include "kit/plot/view/plot_ui.h"
#include "ui/windows/window_hooks.h"
#include "kit/plot/view/sketch_2d.h"
#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "widgets/dialog/dialog.h"

namespace {

constexpr TStringID kGotoTitle = 0x616;
constexpr THelpID kGotoHelp = 0x5C4;
constexpr TStringID kLabelX = 0x1C6B, kLabelY = 0x1C6D;
constexpr long kLabelFont = 3;

// Null when there is no current view or it is not a CPlotUI, so the callbacks test it before use.
CPlotUI *View() { return dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis()); }

const wchar_t *Title(Cwindow *, TStringID, CStrScaff_NC &out) {
  const wchar_t *title = CResourceFile::StringFromID(kGotoTitle, 0);
  out.Paste(title ? title : L"");
  return out.start;
}

// The variable's name, cut with "…" to the label width.
const wchar_t *VariableLabel(const TLabelStringDef *, Cdialog *d, long) {
  CPlotUI *view = View();
  if (!view) return L"";
  // The text is built in the view's own gotoLabel because the returned pointer has to stay valid
  // after this call.
  PlotGoto::FitLabel(view->GetVariableName(), d, view->gotoLabel, long(std::size(view->gotoLabel)));
  return view->gotoLabel;
}

// Also serves the first filling of the field: Open calls it with kDlgEvReset before the dialog is
// used.
bool HandleGotoEvent(Cdialog *d, long event, TDialogEventCallBack *, long) {
  CPlotUI *view = View();
  if (!view) return false;
  if (event == kDlgEvReset || event == kDlgEvUserReset) {
    const zqreal v = view->GetInitialGotoValue();
    d->InternalChangeEditFieldValue(0, &v);
    return true;
  }
  return false;
}

// The value is read while the dialog still exists, and the view moves only after the dialog is
// deleted. The caller's pointer is nulled through the reference so that it does not dangle. On
// cancel, or when the field cannot be read, nothing moves.
bool GotoExit(Cdialog *&d, bool ok) {
  zqreal value = ZQ_NaN;
  const bool read = ok && d->GetRealValue(0, &value);
  delete d;
  d = nullptr;
  if (CPlotUI *view = View(); view && read) view->Goto(value);
  return false;
}

// A full reset puts the strike point back into both fields. A field reset restores one of them,
// picked by the low byte of field: 0 is x, anything else is y.
bool HandleGotoxyEvent(Cdialog *d, long event, TDialogEventCallBack *, long field) {
  CPlotUI *view = View();
  if (!view) return false;
  switch (event) {
    case kDlgEvReset:
    case kDlgEvUserReset:
      d->InternalChangeEditFieldValue(0, &view->StrikeX());
      d->InternalChangeEditFieldValue(1, &view->StrikeY());
      return true;
    case kDlgEvFieldReset:
      d->InternalChangeEditFieldValue(field & 0xFF, (field & 0xFF) == 0 ? &view->StrikeX() : &view->StrikeY());
      return true;
    default:
      return false;
  }
}

bool GotoxyExit(Cdialog *&d, bool ok) {
  zqreal x = ZQ_NaN, y = ZQ_NaN;
  // Both fields must be readable: a good x with an unreadable y leaves the point where it was.
  const bool read = ok && d->GetRealValue(0, &x) && d->GetRealValue(1, &y);
  delete d;
  d = nullptr;
  if (CPlotUI *view = View(); view && read) view->Gotoxy(x, y);
  return false;
}

const TDialogEdit kGotoField[1] = {TDialogEdit{
    94, 50, 219, nullptr, 0, nullptr, {}, kEditReal, 0, TLabelStringDef{VariableLabel, 0, nullptr}, nullptr}};
const TDialogEdit kGotoxyFields[2] = {
    TDialogEdit{
        94, 50, 219, nullptr, 0, nullptr, {}, kEditReal, 0x1C6C, TLabelStringDef{nullptr, kLabelX, nullptr}, nullptr},
    TDialogEdit{
        94, 76, 219, nullptr, 0, nullptr, {}, kEditReal, 0x1C6E, TLabelStringDef{nullptr, kLabelY, nullptr}, nullptr}};

// The two pages share the modal flag, title and help, and differ in their fields, exit and
// handler. What is not set here keeps the value that TDialogDef{} gives it.
constexpr TDialogDef Page(const TDialogEdit *fields, long count, bool (*exit)(Cdialog *&, bool), TDialogHandler h) {
  TDialogDef page{};
  page.flags = kDialogModal;
  page.editCount = count;
  page.edits = fields;
  page.exit = exit;
  page.handler = h;
  page.titleBuilder = Title;
  page.help = kGotoHelp;
  return page;
}

const TDialogDef kGotoPage = Page(kGotoField, 1, GotoExit, HandleGotoEvent);
const TDialogDef kGotoxyPage = Page(kGotoxyFields, 2, GotoxyExit, HandleGotoxyEvent);

// The dialog with its fields filled and the first one current.
Cdialog *Open(CPlotUI &view, const TDialogDef &page) {
  Cdialog *d = view.OpenDialog(page);
  if (!d) return nullptr;
  // The handler is called directly so that the fields hold their values before the first one
  // becomes current.
  page.handler(d, kDlgEvReset, nullptr, 0);
  d->SetCurrentField(kFieldEdit, 0);
  d->flags |= Cwindow::kRepaint;
  return d;
}

}  // namespace

namespace PlotGoto {

// The room includes the terminator and must be at least 1. wcsncpy writes no terminator when the
// name fills the space, hence the explicit zero. Without a bitmap to measure with, the name is cut
// by room alone.
const wchar_t *FitLabel(const wchar_t *name, Cbitmap *measure, wchar_t *out, long room) {
  wcsncpy(out, name, size_t(room - 1));
  out[room - 1] = 0;
  if (!measure) return out;
  auto width = [measure](const wchar_t *t) {
    long w = 0;
    measure->TextAdvance(t, &w, kLabelFont, 0, 0, 0, LONG_MAX, LONG_MAX);
    return w;
  };
  if (width(out) <= kMaxLabelWidth) return out;
  // Keep the longest start of the name that fits with the ellipsis after it.
  for (long k = long(wcslen(out)) - 1; k >= 0; --k) {
    // Each pass puts the ellipsis one character further left and ends the text after it: "Height"
    // becomes "Heigh…", then "Heig…". The first pass writes its zero where the old terminator
    // stood, so the text never grows past its room. If nothing fits, the ellipsis alone remains.
    out[k] = L'\u2026';
    out[k + 1] = 0;
    if (width(out) <= kMaxLabelWidth) break;
  }
  return out;
}

Cdialog *OpenGoto() {
  CPlotUI *view = View();
  if (!view) return nullptr;
  return Open(*view, view->IsTracing() ? kGotoPage : kGotoxyPage);
}

Cdialog *OpenTraceGoto() {
  CPlotUI *view = View();
  if (!view) return nullptr;
  return Open(*view, kGotoPage);
}

}  // namespace PlotGoto

void CPlotUI::ShowGoto() { PlotGoto::OpenGoto(); }

void CPlotUI::Goto(const zqreal &value) {
  if (zqIsNaN(&value) || !sketch) return;
  Sketch2D()->JumpToTrace(value, true);
}

void CPlotUI::Gotoxy(const zqreal &x, const zqreal &y) {
  if (zqIsNaN(&x) || zqIsNaN(&y) || !sketch) return;
  // While tracing, the point is first turned into a value of the independent variable and the
  // trace jumps there. A point that yields no such value beeps and leaves the trace alone.
  if (IsTracing()) {
    const zqreal v = Sketch2D()->TableValueFor({x, y});
    if (zqIsNaN(&v)) return CalcWarning();
    Sketch2D()->JumpToTrace(v, true);
  } else
    Sketch2D()->SetStrikeAndMoveCursors(x, y);
}
