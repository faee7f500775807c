// The variation table of the Explorer's definition: the CAS's table shown read-only over the view
// area; the view-change keys beep while it is up and Esc closes it.
#include "apps/explorer/explorer_plot.h"
#include "cas/explorer_cas.h"
#include "decimal/realtext.h"
#include "eqw/edit/editor_window.h"
#include "eqw/tree.h"
#include "objects/core/object_hold.h"
#include "ui/events/event_records.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace Explorer {

namespace {

bool CloseTable(Cwindow *) {
  if (Desktop == nullptr) return false;
  delete dynamic_cast<CEqw5 *>(Desktop->keyTarget);
  // The keys go back to the popup the table was opened from.
  if (ABCPopupDefn *popup = ABCPopupDefn::This()) Desktop->SetTarget(popup, nullptr, nullptr, 0, 0);
  Cwindow::RepaintClanOf(Desktop);
  return true;
}

bool TableKey(Cwindow *, TKeyEvent *event, bool before) {
  if (!before || !event->IsViewChange()) return false;
  CalcWarning();
  return true;
}

}  // namespace

void ShowVariationTable() {
  TExplorerData *d = TExplorerData::Current();
  TZQObj *f = d != nullptr ? d->symb.group[0].formula.Obj() : nullptr;
  if (f == nullptr || Desktop == nullptr) return CalcWarning();
  const TZQObjHolder table(CasVariationTableInX(f));
  CCalcPrintData print(false);
  auto *tree = new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, table.get(), print);
  const long bottom = MenuBar != nullptr ? MenuBar->y : Desktop->height - Cmenu::kKeyHeight;
  auto *viewer = new CEqw5(Desktop, 0, 0, Desktop->width, bottom, true, tree, true);
  viewer->escHook = CloseTable;
  viewer->keyHook = TableKey;
}

}  // namespace Explorer
