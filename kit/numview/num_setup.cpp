/*
 * Runs what the Numeric Setup pages share: it keeps the table-type choice in step with the stored
 * type and passes the number fields to the porters. HandleDialogEvent hands its settings' table
 * and three porters to HandleTableDialogEvent, which does the work. Taking values from the plot
 * has two steps: GetFromPlotClick shows them in a message box, and GetFromPlotDone takes the
 * answer and writes them to the settings and the dialog.
 */
#include "kit/numview/num_setup.h"

#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "decimal/constants.h"

#include "decimal/strscaff.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr TStringID kStrStart = 7179, kStrStep = 7181, kStrZoom = 7184, kStrType = 7189;
constexpr TStringID kStrAutomatic = 7187, kStrBuildYourOwn = 7188;
constexpr long kProposalCapacity = 99;
constexpr long kGetFromPlotKey = 3;

// Without a table nothing is stored and the app is not marked for saving.
void StoreType(TTable *table, uint32_t type) {
  if (table == nullptr) return;
  table->type = type;
  if (CApp *app = CurrentApp()) app->state |= AppStateSave;
}

const wchar_t *NumTypeText(CChoose2 *, long index) {
  return CResourceFile::StringFromID(index == 0 ? kStrAutomatic : kStrBuildYourOwn, 0);
}
long NumTypeCount(CChoose2 *, const TChoose2Obj *) { return 2; }
const TChoose2Item kNumTypeItem = {{Choose2Header(kChooseItem), nullptr}, NumTypeText, 0, nullptr};

}  // namespace

namespace BaseNumSetup {

const TChoose2Container num_type =
    TChoose2Container::Clones<kNumTypeItem>(Choose2Header(kChooseContainer), nullptr, NumTypeCount);

const TDialogEdit edits[3] = {RealEditField(24, kStrStart, 7180), RealEditField(50, kStrStep, 7182),
                              RealEditField(102, kStrZoom, 7185)};

const TDialogChoose chooses[1] = {{94, 154, 219, 0, &num_type, 0, 7190, {nullptr, kStrType, nullptr}, nullptr, 0}};

void GetFromPlotClick(TValueFn start, TValueFn step, CMessageBox::TCompletion completion) {
  wchar_t buffer[kProposalCapacity + 1];
  // The buffer has one unit more than the capacity, which leaves room for the terminating zero
  // after 99 characters.
  const CStrScaff_NC text{kProposalCapacity, buffer, buffer};
  buffer[0] = 0;
  text.Paste(CResourceFile::StringFromID(kStrStart, 0));
  text.Paste(L": ");
  text.Paste(start());
  if (text.remaining > 0) text.Append(L'\n');
  text.Paste(CResourceFile::StringFromID(kStrStep, 0));
  text.Paste(L": ");
  text.Paste(step());
  Cwindow *over = Desktop != nullptr && Desktop->keyTarget != nullptr ? Desktop->keyTarget : Desktop;
  new CMessageBox(over, buffer, nullptr, nullptr, completion, true, false, 0, 0, nullptr);
}

void GetFromPlotDone(bool ok, TNumView &settings, TValueFn start, TValueFn step) {
  Cdialog *dialog = Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
  if (!ok || dialog == nullptr) return;
  // The functions are called again instead of reading the box's text, so the setting gets the
  // number itself. Each setting is written before its field, which takes the new value from it;
  // fields 0 and 1 are start and step, in the order of edits.
  settings.grating.start = start();
  dialog->InternalChangeEditFieldValue(0, &settings.grating.start);
  settings.grating.step = step();
  dialog->InternalChangeEditFieldValue(1, &settings.grating.step);
  dialog->flags |= Cwindow::kRepaint;
}

bool StepAccepted(const zqreal *v) { return fLT(&ZQ_0, v); }
bool ZoomAccepted(const zqreal *v) { return fLT(&ZQ_1, v); }

bool HandleDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field, TNumView *settings,
                       const TMenuItem &getFromPlot, const TPorters &porters) {
  return HandleTableDialogEvent(d, event, cb, field, settings != nullptr ? &settings->table : nullptr, &getFromPlot,
                                long(std::size(porters.fields)), porters.fields);
}

bool HandleTableDialogEvent(Cdialog *d, long event, TDialogEventCallBack *cb, long field, TTable *settings,
                            const TMenuItem *getFromPlot, long porterCount, const TRealPorter *porters) {
  // A field code holds the kind above the low eight bits and the index within them; this one is
  // choice field 0.
  constexpr long typeField = kFieldChoose << 8 | 0;
  switch (event) {
    case kDlgEvReset:
      // A stored type other than 1 shows as automatic. The event then goes on to the porters,
      // which have the number fields to fill.
      if (settings != nullptr) d->ChangeChooseFieldValue(0, settings->type == 1 ? 1 : 0);
      break;
    case kDlgEvMenuInstalled:
      if (WindowHooks.menuBar != nullptr && getFromPlot != nullptr) {
        TMenuStructure extra = NullMenuStructure;
        // Only slot 3 is set; the null slots of an overlay keep the keys beneath them.
        extra.items[kGetFromPlotKey] = getFromPlot;
        WindowHooks.menuBar->OverlayMenu(extra, false);
      }
      return false;
    case kDlgEvValueChanged:
      if (field == typeField) {
        StoreType(settings, cb->chooseValue == 1 ? 1 : 0);
        // Returning here keeps the choice's change from the porters, which deal with the real
        // fields; changes of other fields break out and reach them.
        return true;
      }
      break;
    case kDlgEvUserReset:
      // A reset of the whole page stores type 0 and goes on to the porters for the number fields,
      // while a reset of the choice alone, below, ends here.
      StoreType(settings, 0);
      d->ChangeChooseFieldValue(0, 0);
      break;
    case kDlgEvFieldReset:
      if (field == typeField) {
        StoreType(settings, 0);
        d->ChangeChooseFieldValue(0, 0);
        return true;
      }
      break;
    default:
      break;
  }
  return d->HandlePorteredEvent(event, cb, field, porterCount, porters, false, 0);
}

}  // namespace BaseNumSetup
