// The two percent worksheets: markup and margin (cost, price, markup on the cost, margin on the
// price) and percent change (old value, new value, the new as a percent of the old, the change).
// The compute key solves the focused field and then the percentage that depends on it; which
// percentage drives a solve of an amount is the one entered last.
#include <iterator>

#include "apps/finance/finance_sheets.h"
#include "numlib/finance_business.h"

namespace Finance {

namespace {

using TNumb = TFinanceData::TNumb;

constexpr TDialogEdit Edit(long y, TStringID label, TStringID cue) {
  TDialogEdit e = RealEditField(156, y, 156, TLabelStringDef{nullptr, label, nullptr}, cue);
  e.initialValue = ZQ_0;
  return e;
}

const TDialogEdit kMarkupEdits[] = {Edit(50, 0x187F, 0x187E), Edit(76, 0x187D, 0x187C), Edit(128, 0x1881, 0x1880),
                                    Edit(154, 0x1883, 0x1882)};
const TDialogEdit kChangeEdits[] = {Edit(50, 0x188B, 0x188A), Edit(76, 0x188D, 0x188C), Edit(128, 0x1889, 0x1888),
                                    Edit(154, 0x188F, 0x188E)};
constexpr TNumbField kMarkupFields[] = {&TNumb::Cost, &TNumb::Price, &TNumb::Markup, &TNumb::Margin};
constexpr TNumbField kChangeFields[] = {&TNumb::OldValue, &TNumb::NewValue, &TNumb::Total, &TNumb::Change};

// One step of a solve: the routine's unknown solved on copies, stored and shown when it succeeds.
struct TStep {
  Cdialog *dialog;
  TNumb &n;
  const TNumbField *fields;
  // Runs solve, which computes into the copies of the four fields; then field k is taken.
  template <class Fn>
  bool Run(long k, bool only, Fn solve) {
    zqreal v[4] = {n.*fields[0], n.*fields[1], n.*fields[2], n.*fields[3]};
    if (!Succeeded(solve(v))) return false;
    n.*fields[k] = v[k];
    ShowComputed(dialog, k, v[k], only);
    return true;
  }
};

// v: cost, price, markup, margin.
Errors OnCost(zqreal *v, int unknown) { return MarkupAsPercentOfCost(&v[2], &v[0], &v[1], unknown); }
Errors OnSale(zqreal *v, int unknown) { return MarkupAsPercentOfSale(&v[3], &v[0], &v[1], unknown); }
// v: old, new, total, change.
Errors Part(zqreal *v, int unknown) { return PartAsPercentOfTotal(&v[0], &v[1], &v[2], unknown); }
Errors Change(zqreal *v, int unknown) { return PercentChange(&v[0], &v[1], &v[3], &ZQ_1, unknown); }

bool MarkupClick(const TMenuItem *, long) {
  const long k = FocusedEdit(PChange::markupDialog);
  TFinanceData *d = FinanceChanging();
  if (k < 0 || d == nullptr) return true;
  TNumb &n = d->numb;
  TStep step{FocusedSheet(PChange::markupDialog), n, kMarkupFields};
  const bool margin = n.Has(MarginEntered);
  if (k <= 1) {
    // The amount from the percentage entered last, then the other percentage.
    const int unknown = k == 0 ? 1 : 2;
    if (margin) {
      if (step.Run(k, true, [&](zqreal *v) { return OnSale(v, unknown); }))
        step.Run(2, false, [](zqreal *v) { return OnCost(v, 0); });
    } else if (step.Run(k, true, [&](zqreal *v) { return OnCost(v, unknown); })) {
      step.Run(3, false, [](zqreal *v) { return OnSale(v, 0); });
    }
    return true;
  }
  step.dialog->highlight = 0;
  if (!step.Run(2, false, [](zqreal *v) { return OnCost(v, 0); })) return true;
  step.Run(3, false, [](zqreal *v) { return OnSale(v, 0); });
  n.Set(MarginEntered, k == 3);
  return true;
}

bool ChangeClick(const TMenuItem *, long) {
  const long k = FocusedEdit(PChange::changeDialog);
  TFinanceData *d = FinanceChanging();
  if (k < 0 || d == nullptr) return true;
  TNumb &n = d->numb;
  TStep step{FocusedSheet(PChange::changeDialog), n, kChangeFields};
  const bool change = n.Has(ChangeEntered);
  if (k <= 1) {
    if (change) {
      if (step.Run(k, true, [&](zqreal *v) { return Change(v, int(k)); }))
        step.Run(2, false, [](zqreal *v) { return Part(v, 2); });
    } else if (step.Run(k, true, [&](zqreal *v) { return Part(v, int(k)); })) {
      step.Run(3, false, [](zqreal *v) { return Change(v, 2); });
    }
    return true;
  }
  step.dialog->highlight = 0;
  if (!step.Run(2, false, [](zqreal *v) { return Part(v, 2); })) return true;
  step.Run(3, false, [](zqreal *v) { return Change(v, 2); });
  n.Set(ChangeEntered, k == 3);
  return true;
}

const TMenuItem kMarkupKey = {nullptr, CalcLabel, MarkupClick, nullptr};
const TMenuItem kChangeKey = {nullptr, CalcLabel, ChangeClick, nullptr};

void MarkupRefill(Cdialog *, TNumb &) { PlaceKey(5, &kMarkupKey); }
void ChangeRefill(Cdialog *, TNumb &) { PlaceKey(5, &kChangeKey); }
// Entering a percentage makes it the one that drives the next solve of an amount.
void MarkupStored(Cdialog *, TNumb &n, long k) {
  if (k >= 2) n.Set(MarginEntered, k == 3);
}
void ChangeStored(Cdialog *, TNumb &n, long k) {
  if (k >= 2) n.Set(ChangeEntered, k == 3);
}
const TSheet kMarkupSheet = {kMarkupFields, long(std::size(kMarkupFields)), MarkupRefill, MarkupStored};
const TSheet kChangeSheet = {kChangeFields, long(std::size(kChangeFields)), ChangeRefill, ChangeStored};

bool HandleMarkupEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleSheetEvent(kMarkupSheet, dialog, event, cb, field);
}
bool HandleChangeEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  return HandleSheetEvent(kChangeSheet, dialog, event, cb, field);
}

TDialogDef Page(const TDialogEdit *edits, TDialogHandler handler) {
  TDialogDef d{};
  d.editCount = 4;
  d.edits = edits;
  d.focusKind = kFieldEdit;
  d.handler = handler;
  d.title = TitleNumeric;
  d.titleBuilder = Cdialog::GetAppDialogTitle;
  d.help = 0x654;
  d.altTitle = 0x1890;
  return d;
}

}  // namespace

namespace PChange {
const TDialogDef markupDialog = Page(kMarkupEdits, HandleMarkupEvent);
const TDialogDef changeDialog = Page(kChangeEdits, HandleChangeEvent);
}  // namespace PChange

}  // namespace Finance
