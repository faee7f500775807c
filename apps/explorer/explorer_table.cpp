// The variation table of the Explorer's definition: the CAS's table shown read-only over the view
// area with the engine's account of the function below it; the view-change keys beep while it is
// up and Esc closes it.
#include <string>
#include <vector>

#include "apps/explorer/explorer_plot.h"
#include "cas/explorer_cas.h"
#include "decimal/realtext.h"
#include "eqw/edit/editor_window.h"
#include "eqw/tree.h"
#include "objects/eval/zqobj.h"
#include "ui/events/event_records.h"
#include "ui/windows/window_hooks.h"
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

// Lines of the engine's account that say nothing the viewer does not: its rules of '=' and its
// own print of the table, which the viewer shows as a table.
bool Repeats(const std::wstring &line) {
  return line.empty() || line.front() == L'[' || line.find_first_not_of(L'=') == std::wstring::npos;
}

// The table followed by the engine's account of the function (its parity, its symmetry...), one
// string a line, as one list; the table alone when the engine wrote nothing more.
TZQObj *WithNarrative(TZQObj *table, const std::vector<std::wstring> &narrative) {
  std::vector<TZQObj *> items;
  items.push_back(table);
  for (const std::wstring &line : narrative)
    if (TZQObj *text = Repeats(line) ? nullptr : TZQObj::NewString(line.c_str(), long(line.size())))
      items.push_back(text);
  if (items.size() == 1) return table;
  TZQObj *list = TZQObj::NewList(items.data(), long(items.size()), long(items.size()));
  if (list != nullptr && !list->IsError()) return list;
  for (size_t i = 1; i < items.size(); ++i)
    if (items[i] != nullptr && items[i]->refCount == 0) items[i]->Delete();
  return table;
}

}  // namespace

void ShowVariationTable() {
  TExplorerData *d = TExplorerData::Current();
  TZQObj *f = d != nullptr ? d->symb.group[0].formula.Obj() : nullptr;
  if (f == nullptr || Desktop == nullptr) return CalcWarning();
  std::vector<std::wstring> narrative;
  TZQObj *computed = CasVariationTableInX(f, &narrative);
  const zqObj table(WithNarrative(computed, narrative));
  CCalcPrintData print(false);
  auto *tree = new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, table.Get(), print);
  const long bottom = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->y : Desktop->height - Cmenu::kKeyHeight;
  auto *viewer = new CEqw5(Desktop, 0, 0, Desktop->width, bottom, true, tree, true);
  viewer->escHook = CloseTable;
  viewer->keyHook = TableKey;
}

}  // namespace Explorer
