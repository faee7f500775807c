// The Explorer's Symbolic view: a dialog of one choose field, the family. A choice (or a reset)
// sets the reset mark, and leaving the view with the mark set puts the family's initial function
// and the default window in place, once. The Decimal zoom row's default window.
#include <iterator>

#include "apps/explorer/explorer_app.h"
#include "kit/form/form_view.h"
#include "kit/curve/formula_access.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "widgets/chooser/choose2.h"
#include "widgets/dialog/dialog.h"

namespace Explorer {

namespace {

using TData = TExplorerData;

constexpr TStringID MethodNames[] = {0x2C04, 0x2C08, 0x2C09, 0x2C06, 0x2C05, 0x2C0F};
static_assert(std::size(MethodNames) == ExplorerConstantsAndTypes::Plot::MethodCount, "one name per family");
constexpr long ChooseFieldId = DialogFieldId(kFieldChoose, 0);

const wchar_t *MethodText(CChoose2 *, long index) { return MethodName(index); }
long MethodCount(CChoose2 *, const TChoose2Obj *) { return long(std::size(MethodNames)); }
const TChoose2Item MethodItem = {{Choose2Header(kChooseItem), nullptr}, MethodText, 0, nullptr};
const TChoose2Container Methods =
    TChoose2Container::Clones<MethodItem>(Choose2Header(kChooseContainer), nullptr, MethodCount);

// The open view: its dialog, and whether the field is being shown the stored family (the dialog
// reports that as a change of value, which is no choice of the user's and must not mark the
// definition for a reset).
class CSymbView : public CFormView {
 public:
  bool showingMethod = false;
};

void ShowMethod(Cdialog *dialog, const TData &d) {
  CSymbView *view = OpenViewOf<CSymbView>();
  if (view != nullptr) view->showingMethod = true;
  dialog->ChangeChooseFieldValue(0, d.Method());
  if (view != nullptr) view->showingMethod = false;
}

bool ShowingMethod() {
  const CSymbView *view = OpenViewOf<CSymbView>();
  return view != nullptr && view->showingMethod;
}

bool HandleDialogEvent(Cdialog *dialog, long event, TDialogEventCallBack *cb, long field) {
  // The dialog goes (with the desktop, or closed by the view): the view goes with it.
  if (event == kDlgEvDestroy) {
    FormDialogGone(dialog);
    return false;
  }
  TData *d = TData::Current();
  if (d == nullptr || dialog == nullptr) return false;
  switch (event) {
    case kDlgEvReset:
      ShowMethod(dialog, *d);
      return true;
    case kDlgEvValueChanged:
      if (field != ChooseFieldId || cb == nullptr) return false;
      if (ShowingMethod()) return true;
      d->plot.method = int32_t(cb->chooseValue);
      d->plot.reset = 1;
      MarkCurrentAppChanged(AppStateSave | AppStatePlot);
      return true;
    case kDlgEvUserReset:
    case kDlgEvFieldReset:
      if (field == -1 || field == ChooseFieldId) d->plot.method = ExplorerConstantsAndTypes::Plot::Quadratic;
      d->plot.reset = 1;
      MarkCurrentAppChanged(AppStateSave | AppStatePlot);
      ShowMethod(dialog, *d);
      return true;
    default:
      return false;
  }
}

const TDialogChoose Chooses[] = {{94, 24, 219, 0, &Methods, 0, 0, {nullptr, 0x200E, nullptr}, nullptr, 0}};

TDialogDef Page() {
  TDialogDef p{};
  p.chooseCount = 1;
  p.chooses = Chooses;
  p.focusKind = kFieldChoose;
  p.handler = HandleDialogEvent;
  p.title = 0x30;
  p.titleBuilder = Cdialog::GetAppDialogTitle;
  p.help = TData::Help.symb;
  return p;
}
const TDialogDef SymbPage = Page();

}  // namespace

const wchar_t *MethodName(int32_t method) {
  return CResourceFile::StringFromID(MethodNames[ExplorerConstantsAndTypes::Plot::Sound(method)], 0);
}

namespace Symb {

void Start(const TView *) {
  if (TData::Current() == nullptr) return;
  if (CSymbView *view = OpenView<CSymbView>()) view->Show(SymbPage);
}

void Exit(const TView *) {
  // The reset is done once: a definition the user types afterwards survives later visits.
  if (TData *d = TData::Current(); d != nullptr && d->plot.reset) {
    d->ResetToMethodDefault();
    d->plot.reset = 0;
  }
  if (OpenViewOf<CSymbView>() != nullptr) CloseView();
}

}  // namespace Symb

namespace ZoomDecimal {

void Start(const TView *) {
  TData *d = TData::Current();
  if (d == nullptr) return;
  MarkCurrentAppChanged(AppStateSave | AppStatePlot);
  d->grdata.r.xX = TData::defaults.grdata.r.xX;
  d->grdata.r.yY = TData::defaults.grdata.r.yY;
  if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewPlot, L"Plot", false);
}

}  // namespace ZoomDecimal

}  // namespace Explorer
