// The grid's context menu (the Menu key), on the grid and on the command line during an entry:
// after the calculator's fixed entries, the names of the app's functions; choosing one types its
// name into the key target, which opens an entry on the grid.
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_view.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_obj.h"

namespace spreadsheet {

namespace {

long FixedEntries() {
  return WindowHooks.calc.contextMenuFixedSize != nullptr ? WindowHooks.calc.contextMenuFixedSize() : 0;
}

// The current app's type record (the Spreadsheet's while the grid is shown).
const TBaseApp *Type() {
  const CApp *app = CurrentApp();
  return app != nullptr ? app->record.base : nullptr;
}

// Function n of the app type's function groups, or null.
const TZQVarFuncDef *FunctionRow(long n) {
  const TBaseApp *type = Type();
  if (n < 0 || type == nullptr) return nullptr;
  for (int32_t g = 0; g < type->funcGroupCount; ++g) {
    const TAppRowGroup &rows = type->funcGroups[g].rows;
    if (n < rows.count) return &rows.rows[n];
    n -= rows.count;
  }
  return nullptr;
}

}  // namespace

// The app's functions: every row of its function groups.
long GetFunctionMenuCount(CChoose2 *, const TChoose2Obj *) {
  const TBaseApp *type = Type();
  long n = 0;
  for (int32_t g = 0; type != nullptr && g < type->funcGroupCount; ++g) n += type->funcGroups[g].rows.count;
  return n;
}

// The name of the function at the full menu index.
const wchar_t *FunctionMenuItemText(CChoose2 *, long index) {
  const TZQVarFuncDef *row = FunctionRow(index - FixedEntries());
  return row != nullptr && row->name != nullptr ? row->name : L"";
}

// The entry of the full menu index: the function row after the fixed entries, with its help.
const TChoose2Obj *GetFunctionMenuItem(CChoose2 *, long index) {
  TGridMenus *menus = GridMenus();
  if (menus == nullptr) return nullptr;
  TChoose2Item &item = menus->functionItems[menus->nextFunctionItem++ % 4];
  item = {};
  const TZQVarFuncDef *row = FunctionRow(index - FixedEntries());
  item.header = Choose2Header(kChooseItem, 0, row != nullptr ? THelpID(row->helpId & 0xFFFF) : kChooseNoHelp);
  item.text = FunctionMenuItemText;
  return &item;
}

const TChoose2Container ContextChooser = {{Choose2Header(kChooseContainer), nullptr},
                                          nullptr,
                                          0,
                                          GetFunctionMenuItem,
                                          GetFunctionMenuCount,
                                          nullptr,
                                          0,
                                          nullptr};

long ContextMenuEvent(Cwindow *, CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  const TZQVarFuncDef *row = FunctionRow(chooser->Selected() - FixedEntries());
  chooser->CloseAll();
  if (row == nullptr || row->name == nullptr || Desktop == nullptr || Desktop->keyTarget == nullptr) return 0;
  std::wstring name = row->name;
  TTextEvent text{msgText, name.data(), 0, 0, 0, 0, 0};
  Desktop->keyTarget->TextEvent(&text);
  return 0;
}

void InstallContextMenu(Cwindow *window) {
  if (window == nullptr) return;
  window->contextChooser = &ContextChooser;
  window->contextEvent = ContextMenuEvent;
}

void RemoveContextMenu(Cwindow *window) {
  if (window == nullptr || window->contextChooser != &ContextChooser) return;
  window->contextChooser = nullptr;
  window->contextEvent = nullptr;
}

}  // namespace spreadsheet
