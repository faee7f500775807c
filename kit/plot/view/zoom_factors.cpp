// The zoom factors dialog of a 2D Plot view: Recenter and the X and Y zoom factors of the app,
// shown from its data, stored back when accepted; a factor not above 1 is refused.
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_base.h"
#include "kit/plot/view/zoom.h"
#include "widgets/dialog/dialog.h"

namespace {

// Both the check box's index and its bit number in the live checks.
enum : long { kRecenter = 0 };
// These number the edit fields and also index the app's zoom array, so edits must list x before y.
enum : long { kXFactor = 0, kYFactor = 1 };

constexpr TDialogCheck RecenterField() {
  TDialogCheck c{};
  c.x = 94;
  c.y = 24;
  c.width = 62;
  c.status = 0x1C36;
  c.label.id = 0x1C37;
  return c;
}

const TDialogCheck checks[] = {RecenterField()};
const TDialogEdit edits[] = {RealEditField(50, 0x1C30, 0x1C34), RealEditField(76, 0x1C32, 0x1C35)};

// Null when there is no current app; callers then leave the dialog as it is.
const TGrapherData *DefaultGrapherData() {
  const CApp *app = CurrentApp();
  return app ? static_cast<const TGrapherData *>(app->GetDefaultData()) : nullptr;
}

// Writes to the dialog only. The app's data changes in ZoomFactorsExit, so a cancelled dialog
// leaves no trace there.
void ShowFrom(Cdialog *dialog, const TGrapherData &g) {
  TDialogLiveData *live = dialog->Page(0);
  if (!live) return;
  if (g.flags & GraphRecenter)
    live->checks |= 1u << kRecenter;
  else
    live->checks &= ~(1u << kRecenter);
  dialog->InternalChangeEditFieldValue(kXFactor, &g.zoom[0]);
  dialog->InternalChangeEditFieldValue(kYFactor, &g.zoom[1]);
}

}  // namespace

bool CPlotUI::HandleZoomFactorsEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  // The handler is static and finds its view through the current one; without a 2D Plot view no
  // event is handled.
  auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
  if (!view) return false;
  switch (event) {
    case kDlgEvReset:
      ShowFrom(dialog, view->GrapherData());
      return true;
    case kDlgEvUserReset:
      if (const TGrapherData *d = DefaultGrapherData()) ShowFrom(dialog, *d);
      return true;
    case kDlgEvFieldReset: {
      const TGrapherData *d = DefaultGrapherData();
      TDialogLiveData *live = dialog->Page(0);
      if (!d || !live) return false;
      // The field number packs the kind above the low byte and the index in it: 0x201 is kind 2,
      // index 1.
      const long kind = field >> 8, index = field & 0xFF;
      if (kind == kFieldCheck) {
        const bool on = (d->flags & GraphRecenter) != 0;
        // The bit is flipped only when it differs from the default, which makes it equal to the
        // default.
        if (dialog->GetCheck(kRecenter) != on) live->checks ^= 1u << kRecenter;
        return true;
      }
      if (kind == kFieldEdit && (index == kXFactor || index == kYFactor)) {
        dialog->InternalChangeEditFieldValue(index, &d->zoom[index]);
        return true;
      }
      return false;
    }
    case kDlgEvAcceptEdit:
      if ((field >> 8) == kFieldEdit && cb) {
        // A refusal goes into the dialog's error field. The event still counts as handled, so true
        // does not mean that the value was accepted.
        const TStringID refusal = ValidateZoomFactorsReal(field & 0xFF, cb->real);
        if (refusal) dialog->error = refusal;
        return true;
      }
      return false;
    default:
      return false;
  }
}

TStringID CPlotUI::ValidateZoomFactorsReal(long field, const zqreal &value) {
  // Returns 0 for a good factor, otherwise the message for its field. The comparison is strict:
  // 1.5 passes, while 1 and infinity are refused.
  if (zqIsFinite(&value) && fLT(&ZQ_1, &value)) return 0;
  return field == kXFactor ? 0x1C31 : 0x1C33;
}

bool CPlotUI::ZoomFactorsExit(Cdialog *&dialog, bool accepted) {
  auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
  TGrapherData *g = view ? view->WritableGrapherData() : nullptr;
  if (accepted && g) {
    // Starting from the stored factors means that a field which delivers no value leaves its
    // factor unchanged.
    zqreal x = g->zoom[0], y = g->zoom[1];
    dialog->GetRealValue(kXFactor, &x);
    dialog->GetRealValue(kYFactor, &y);
    g->zoom[0] = x;
    g->zoom[1] = y;
    if (dialog->GetCheck(kRecenter))
      g->flags |= GraphRecenter;
    else
      g->flags &= ~GraphRecenter;
    // The app is marked for saving only after an accepted change; cancelling skips the whole
    // block.
    if (CApp *app = CurrentApp()) app->state |= AppStateSave;
  }
  return true;
}

// The counts must match the arrays, and focusing on an edit field relies on there being one.
const TDialogDef CPlotUI::zoom_factors_dialog_proto = [] {
  TDialogDef d{};
  d.flags = kDialogModal;
  d.checkCount = 1;
  d.checks = checks;
  d.editCount = 2;
  d.edits = edits;
  d.focusKind = kFieldEdit;
  d.exit = CPlotUI::ZoomFactorsExit;
  d.handler = CPlotUI::HandleZoomFactorsEvent;
  d.title = 0x1C2F;
  return d;
}();

Cdialog *CPlotUI::ShowZoomFactors() {
  // The sketch is marked for repainting before the dialog opens over it.
  if (sketch) sketch->flags |= Cwindow::kRepaint;
  return OpenDialog(zoom_factors_dialog_proto);
}
