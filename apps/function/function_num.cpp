/*
 * Shows the Function app's table of values and the setup dialog behind it, both working directly
 * on the numb part of the current TFunctionData. Start hands that part to BaseNum and gives the
 * resulting view the mask of checked formulas. In the setup dialog the three edit fields go
 * through the porter table, while the type chooser is stored and reset by hand in the event
 * handler. A menu entry can also derive start and step from the plot window. Without current app
 * data the entry points return early or fall back to plain defaults.
 */
#include "apps/function/function_num.h"

#include <cstddef>

#include "apps/framework/app_core.h"
#include "apps/framework/numview/base_num.h"
#include "apps/framework/numview/num_setup.h"
#include "apps/function/function_app.h"
#include "plot/window.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/dialog/dialog_porter.h"

namespace {

constexpr TStringID kNumTitle = 0x2005;
constexpr THelpID kNumHelp = 0x50;
constexpr TStringID kSetupTitle = 0x1C5E;
constexpr THelpID kSetupHelp = 0x51;
constexpr TStringID kStrGetFromPlot = 0x1C39;
constexpr long kGetFromPlotKey = 3;

// Porter offsets count 4-byte units, so byte offset 48 becomes 12. The member must lie on a
// multiple of 4, since the division drops a remainder, and the result must fit in 16 bits.
constexpr uint16_t At(size_t bytes) { return uint16_t(bytes / 4); }
constexpr size_t Numb = offsetof(TFunctionData, numb);

bool Positive(const zqreal *v) { return fLT(&ZQ_0, v); }
bool AboveOne(const zqreal *v) { return fLT(&ZQ_1, v); }

// The checks are strict: a step of 0 or a zoom of exactly 1 does not pass. The start may be any
// value. Field numbers follow the order of BaseNumSetup::edits.
const TRealPorter kPorters[3] = {
    {.field = 0, .offset = At(Numb + offsetof(TGrating, start))},
    {.field = 1, .offset = At(Numb + offsetof(TGrating, step)), .check = Positive, .error = 0x1C0F},
    {.field = 2, .offset = At(Numb + offsetof(TGrating, zoom)), .check = AboveOne, .error = 0x1C12},
};

zqreal PlotNumStart() {
  TFunctionData *data = TFunctionData::Current();
  return data != nullptr ? data->grdata.r.xX.lower : ZQ_0;
}

zqreal PlotNumStep() {
  TFunctionData *data = TFunctionData::Current();
  return data != nullptr ? PlotWindow::XStep(data->grdata.r) : ZQ_1;
}

// The outcome goes on to BaseNumSetup even when ok is false; only the marking of the app for
// saving and replotting depends on it.
void GetFromPlotDone(Cwindow *, bool ok, void *) {
  TFunctionData *data = TFunctionData::Current();
  if (data == nullptr) return;
  if (ok)
    if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
  BaseNumSetup::GetFromPlotDone(ok, data->numb, PlotNumStart, PlotNumStep);
}

bool GetFromPlotClickCB(const TMenuItem *, long) {
  BaseNumSetup::GetFromPlotClick(PlotNumStart, PlotNumStep, GetFromPlotDone);
  return true;
}

const TMenuItem mi_GetFromPlot = {nullptr, kStrGetFromPlot, GetFromPlotClickCB, nullptr};

// Stores at once rather than when the dialog closes, so each change marks the app for saving by
// itself.
void StoreType(uint32_t type) {
  TFunctionData *data = TFunctionData::Current();
  if (data == nullptr) return;
  data->numb.table.type = type;
  if (CApp *app = CurrentApp()) app->state |= AppStateSave;
}

bool HandleNumSetupDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field) {
  // A field code holds the kind above the low byte and the index in it; this one is chooser 0.
  constexpr long typeField = kFieldChoose << 8 | 0;
  switch (event) {
    case kDlgEvReset:
      // Any stored type other than 1 is shown as choice 0. The break lets the ported handler fill
      // the edit fields for the same event.
      if (TFunctionData *data = TFunctionData::Current())
        d->ChangeChooseFieldValue(0, data->numb.table.type == 1 ? 1 : 0);
      break;
    case kDlgEvMenuInstalled:
      if (MenuBar != nullptr) {
        TMenuStructure extra = NullMenuStructure;
        extra.items[kGetFromPlotKey] = &mi_GetFromPlot;
        MenuBar->OverlayMenu(extra, false);
      }
      return false;
    case kDlgEvValueChanged:
      if (field == typeField) {
        StoreType(cb->chooseValue == 1 ? 1 : 0);
        return true;
      }
      break;
    case kDlgEvUserReset:
      // The chooser has no porter, so it is reset here; the break then passes the event on so that
      // the edit fields get their turn too. A reset of the chooser alone, below, returns true
      // instead.
      StoreType(0);
      d->ChangeChooseFieldValue(0, 0);
      break;
    case kDlgEvFieldReset:
      if (field == typeField) {
        StoreType(0);
        d->ChangeChooseFieldValue(0, 0);
        return true;
      }
      break;
    default:
      break;
  }
  return d->HandlePorteredEvent(event, cb, field, 3, kPorters, false, 0);
}

const TDialogDef num_setup_dialog = {.flags = 0,
                                     .chooseCount = 1,
                                     .chooses = BaseNumSetup::chooses,
                                     .editCount = 3,
                                     .edits = BaseNumSetup::edits,
                                     .focusKind = kFieldEdit,
                                     .handler = HandleNumSetupDialogEvent,
                                     .title = kSetupTitle,
                                     .titleBuilder = Cdialog::GetAppDialogTitle,
                                     .help = kSetupHelp};

// The dialog the Numeric Setup view shows, deleted by its exit.
Cdialog *setupDialog = nullptr;

}  // namespace

namespace FunctionNum {

void Start(const TView *) {
  TFunctionData *data = TFunctionData::Current();
  if (data == nullptr) return;
  if (CApp *app = CurrentApp()) app->state |= AppStateSave;
  // The mask is taken once, as the view starts. GenericStart may yield no view, hence the test.
  if (CNumView *view = BaseNum::GenericStart(data->numb, L'X', kNumTitle, kNumHelp))
    view->Set(&TFunctionData::access, data->symb.CheckedMask());
}

void Exit(const TView *next) { BaseNum::Exit(next); }

void SetupStart(const TView *) {
  if (TFunctionData::Current() == nullptr) return;
  setupDialog = num_setup_dialog.NewOnDesktop(nullptr);
}

void SetupExit(const TView *) {
  // The pointer is cleared before the delete, so nothing that runs during destruction can reach
  // the dying dialog through it. With no dialog open the delete does nothing.
  Cdialog *d = setupDialog;
  setupDialog = nullptr;
  delete d;
}

}  // namespace FunctionNum
