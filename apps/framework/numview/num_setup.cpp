/*
 * Holds the fields shared by the Numeric Setup pages and takes a start and step from two value
 * functions in two calls. GetFromPlotClick shows both values in a message box, and
 * GetFromPlotDone, given the answer, writes them to the settings and the open dialog.
 */
#include "apps/framework/numview/num_setup.h"

#include "decimal/strscaff.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

constexpr TStringID kStrStart = 7179, kStrStep = 7181, kStrZoom = 7184, kStrType = 7189;
constexpr TStringID kStrAutomatic = 7187, kStrBuildYourOwn = 7188;
constexpr long kProposalCapacity = 99;

const wchar_t *NumTypeText(CChoose2 *, long index) {
  return CResourceFile::StringFromID(index == 0 ? kStrAutomatic : kStrBuildYourOwn, 0);
}
long NumTypeCount(CChoose2 *, const TChoose2Obj *) { return 2; }
const TChoose2Item kNumTypeItem = {{Choose2Header(kChooseItem), nullptr}, NumTypeText, 0, nullptr};

constexpr TDialogEdit RealField(long y, TStringID label, TStringID cue) {
  TDialogEdit e{};
  e.x = 94;
  e.y = y;
  e.width = 219;
  e.flags = kEditReal;
  e.status = cue;
  e.label.id = label;
  return e;
}

}  // namespace

namespace BaseNumSetup {

const TChoose2Container num_type = {{Choose2Header(kChooseContainer), nullptr},
                                    nullptr,
                                    0,
                                    TChoose2Item::ClonesCB<kNumTypeItem>,
                                    NumTypeCount,
                                    nullptr,
                                    0,
                                    nullptr};

// The order is relied on below: GetFromPlotDone addresses start as field 0 and step as field 1.
const TDialogEdit edits[3] = {RealField(24, kStrStart, 7180), RealField(50, kStrStep, 7182),
                              RealField(102, kStrZoom, 7185)};

const TDialogChoose chooses[1] = {{94, 154, 219, 0, &num_type, 0, 7190, {nullptr, kStrType, nullptr}, nullptr, 0}};

void GetFromPlotClick(TValueFn start, TValueFn step, CMessageBox::TCompletion completion) {
  // One element beyond the capacity leaves room for the terminating zero.
  wchar_t buffer[kProposalCapacity + 1];
  const CStrScaff_NC text{kProposalCapacity, buffer, buffer};
  buffer[0] = 0;
  text.Paste(CResourceFile::StringFromID(kStrStart, 0));
  text.Paste(L": ");
  text.Paste(start());
  if (text.remaining > 0) text.Append(L'\n');
  text.Paste(CResourceFile::StringFromID(kStrStep, 0));
  text.Paste(L": ");
  text.Paste(step());
  // The box goes over the window holding the keys, or over the desktop itself when no window holds
  // them.
  Cwindow *over = Desktop != nullptr && Desktop->keyTarget != nullptr ? Desktop->keyTarget : Desktop;
  new CMessageBox(over, buffer, nullptr, nullptr, completion, true, false, 0, 0, nullptr);
}

// Both functions are called again here, so what is stored is their value at the time of the
// answer, not a copy of the text shown.
void GetFromPlotDone(bool ok, TNumView &settings, TValueFn start, TValueFn step) {
  Cdialog *dialog = Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
  if (!ok || dialog == nullptr) return;
  settings.grating.start = start();
  // The field is given the address of the stored setting, so the assignment has to come first.
  dialog->InternalChangeEditFieldValue(0, &settings.grating.start);
  settings.grating.step = step();
  dialog->InternalChangeEditFieldValue(1, &settings.grating.step);
  dialog->flags |= Cwindow::kRepaint;
}

}  // namespace BaseNumSetup
