/*
 * Drives a chooser as a tree whose rows are made on request: the chooser calls static callbacks,
 * these find the menu through the chooser's userData, and the menu asks its virtual getters for
 * counts, tables and names. A node record behind each container says which app and group it stands
 * for, and the container's spare holds that record's index. Picks end in AppEventHandler, which
 * turns the row into text and pastes it. The two getter classes differ in the requests they send
 * to the app type and in the program entries they list. Closing the depth 0 chooser deletes the
 * menu.
 */
#include "kit/menus/var_func_menu.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "kit/core/app.h"
#include "kit/core/app_types.h"
#include "kit/core/program.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/menu_paste.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "runtime/calc_services.h"
#include "ui/windows/window_hooks.h"

namespace {

void ClearValueToggle() {
  if (CalcState != nullptr) CalcState->chooserValueToggle = false;
}

constexpr long kDataStreamerType = 14;
constexpr TStringID kStrProgram = 26;
// Longest row text or qualified name, in characters; the "()" of a function and a printed value
// are put in after the cut and do not count.
constexpr long kMaxText = 64;

// The userData must be the CVarFuncMenu pointer that Open passed, since the cast is unchecked. It
// is null once the root has closed, so callers test the result.
CVarFuncMenu *MenuOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<CVarFuncMenu *>(chooser->userData) : nullptr;
}

std::wstring AppName(CApp *app) {
  const wchar_t *name = app != nullptr ? app->GetDisplayName(0) : nullptr;
  return name != nullptr ? name : L"";
}

long RootCount(CChoose2 *chooser, const TChoose2Obj *) {
  return MenuOf(chooser) != nullptr && CalcServices != nullptr ? CalcServices->appCount : 0;
}

// AppName returns a temporary string, so its characters go through MenuKeepText instead of being
// returned directly.
const wchar_t *AppText(CChoose2 *, long n) { return MenuKeepText(AppName(CVarFuncMenu::AppAt(n))); }

long RootEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
  // Only the depth 0 chooser tears the menu down, because the menu holds the containers that the
  // deeper choosers show.
  if (event == kChooseEvClosing && chooser->depth == 0) {
    CVarFuncMenu *menu = MenuOf(chooser);
    // Cleared before the menu goes, so that a callback arriving during the teardown gets null from
    // MenuOf and not a dying object.
    chooser->userData = nullptr;
    if (menu != nullptr) {
      // Every app in the list is told to release, whether or not its groups were opened. This has
      // to come before the delete, as FreeApp is a virtual call on the menu.
      for (long i = 0; CalcServices != nullptr && i < CalcServices->appCount; ++i)
        menu->FreeApp(CVarFuncMenu::AppAt(i));
      delete menu;
    }
    return 0;
  }
  return event;
}

}  // namespace

// The callbacks need the private node builders.
struct CVarFuncMenuAccess {
  static const TChoose2Obj *RootChild(CChoose2 *chooser, long n);
  static long ChildCount(CChoose2 *chooser, const TChoose2Obj *container);
  static const TChoose2Obj *Child(CChoose2 *chooser, long n);
  static const wchar_t *ChildText(CChoose2 *chooser, long n);
  static const wchar_t *ContainerText(CChoose2 *chooser, long n);
};

// An index outside the list gives null, which every caller has to handle: a node keeps an index,
// not a pointer, and the index is looked up again at each use.
CApp *CVarFuncMenu::AppAt(long index) {
  if (CalcServices == nullptr || index < 0 || index >= CalcServices->appCount) return nullptr;
  return CalcServices->apps[index];
}

CVarFuncMenu::CVarFuncMenu(TStringID title, THelpID help, bool functions) : functions(functions) {
  // The root points into this same object and NodeOf compares against its address, so a menu must
  // not be copied or moved after construction. One that is opened must come from new, since
  // RootEvent deletes it.
  rootCallbacks.event = RootEvent;
  root.header = Choose2Header(kChooseContainer, title, help, kChooseTitle);
  root.callbacks = &rootCallbacks;
  root.getter = CVarFuncMenuAccess::RootChild;
  root.counter = RootCount;
  root.spare = functions ? 1 : 0;
}

CVarFuncMenu::~CVarFuncMenu() = default;

CChoose2 *CVarFuncMenu::Open(long position, long selection, unsigned chooserFlags) {
  // The ownership flag is masked out because RootEvent already deletes the menu when the root
  // closes; the chooser must not be asked to free it as well.
  chooser = root.NewOnDesktop(position, AppEventHandler, selection, this, chooserFlags & ~kChooseOwnsUserData);
  return chooser;
}

// Maps the chooser's current container back to its record through spare. The root is excluded
// first because its own spare is the functions flag (0 or 1), which would otherwise be taken for a
// node index.
const CVarFuncMenu::TNode *CVarFuncMenu::NodeOf(CChoose2 *ch) const {
  if (ch == nullptr || ch->root == &root) return nullptr;
  const auto *c = AsContainer(ch->root);
  return c != nullptr && c->spare < nodes.size() ? &nodes[c->spare] : nullptr;
}

// Finds or creates the container of an app and group. containers and nodes grow in step, so one
// index serves both: opening app 2 first makes nodes[0] = {2, -1}, and its group 0 then becomes
// nodes[1] = {2, 0} with spare 1. Both are deques because choosers keep pointers to the elements,
// and push_back on a deque leaves those valid.
const TChoose2Obj *CVarFuncMenu::Container(long app, long group) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].app == app && nodes[i].group == group) return &containers[i];
  CApp *a = AppAt(app);
  nodes.push_back({app, group});
  TChoose2GridContainer c = {};
  c.callbacks = nullptr;
  c.getter = CVarFuncMenuAccess::Child;
  c.counter = CVarFuncMenuAccess::ChildCount;
  // The node was pushed just above, so its index is the size less one; the container must be
  // pushed before this method is entered again.
  c.spare = nodes.size() - 1;
  if (group == -1) {
    c.header = Choose2Header(kChooseContainer, 0, a != nullptr ? THelpID(a->record.base->helpId) : kChooseNoHelp);
    c.text = CVarFuncMenuAccess::ContainerText;
    c.icon = a != nullptr ? a->GetIcon() : nullptr;
  } else if (group == -2) {
    c.header = Choose2Header(kChooseContainer, kStrProgram);
  } else {
    const TVarGroup *groups = GetVarGroup(a);
    c.header = Choose2Header(kChooseContainer, groups != nullptr ? groups[group].titleId : 0);
  }
  containers.push_back(c);
  return &containers.back();
}

// Hands out the scratch records in turn, so a returned item is overwritten after eight more
// requests; RootChild draws on the same ring. The item carries no row number: ChildText receives
// it and looks the name up then.
const TChoose2Obj *CVarFuncMenu::Item(THelpID help, uintptr_t userValue) {
  TChoose2Item &item = scratch[nextScratch++ % 8];
  item = {};
  item.header = Choose2Header(kChooseItem, 0, help);
  item.text = CVarFuncMenuAccess::ChildText;
  item.spare = userValue;
  return &item;
}

// Resolves row n to a name with the same layout rules as ChildCount and Child; a change to one
// needs the same change in the others. With choosing set, the result is the name to paste,
// otherwise the one to display.
std::wstring CVarFuncMenu::ItemText(const TNode &node, long n, bool choosing) {
  CApp *app = AppAt(node.app);
  if (app == nullptr) return L"";
  const long groups = GetNbVarGroup(app);
  const TVarGroup *table = GetVarGroup(app);
  long g = node.group;
  if (g == -1 && groups == 0) return GetUsersName(app, n);
  if (g == -1) g = 0;  // a single group listed directly
  if (g == -2 || g >= groups || table == nullptr) return GetUsersName(app, n);
  const TVarGroup &group = table[g];
  // Past the table, rows listed directly under an app continue with the user names: with 5 table
  // rows, n = 6 asks for user name 1. Inside a real group such a row is blank.
  if (n < 0 || n >= group.rows.count) return node.group == -1 ? GetUsersName(app, n - group.rows.count) : L"";
  const TZQVarFuncDef &row = group.rows.rows[n];
  const wchar_t *name = row.name;
  if (choosing) {
    // The app may substitute another name here; when it declines, name still points at the row's
    // own.
    GetRecallName(app, &row, &name);
    return name != nullptr ? name : L"";
  }
  // Descriptive captions appear only inside a group opened as such, never for rows listed directly
  // under the app, and an empty caption falls back to the name.
  if (node.group != -1 && row.menuCaption != 0 && MenuDescriptive()) {
    const wchar_t *text = MenuString(row.menuCaption);
    if (text[0] != 0) return text;
  }
  return name != nullptr ? name : L"";
}

const TChoose2Obj *CVarFuncMenuAccess::RootChild(CChoose2 *chooser, long n) {
  CVarFuncMenu *menu = MenuOf(chooser);
  CApp *app = CVarFuncMenu::AppAt(n);
  if (menu == nullptr || app == nullptr) return &TChoose2Obj::blank;
  // An app with nothing to list, or one that the host blocks, stays visible as a disabled row, so
  // the row number still equals the app index that AppAt expects.
  const bool empty = menu->GetNbVarGroup(app) == 0 && menu->GetNbUsers(app) == 0;
  const bool blocked = app->record.base != nullptr && long(app->record.base->id) == kDataStreamerType &&
                       MenuHost.blockDataStreamer != nullptr && MenuHost.blockDataStreamer();
  if (empty || blocked) {
    TChoose2Item &item = menu->scratch[menu->nextScratch++ % 8];
    item = {};
    item.header = Choose2Header(kChooseItem, 0, kChooseNoHelp, kChooseDisabled);
    item.text = AppText;
    item.icon = app->GetIcon();
    return &item;
  }
  return menu->Container(n, -1);
}

// Counts the rows of a user node (-2), of a group (0 and up) or of an app (-1). An app with 3
// groups and 2 user names has 4 rows: the groups and the "Program" entry. One group without user
// names skips a level and counts its rows directly.
long CVarFuncMenuAccess::ChildCount(CChoose2 *chooser, const TChoose2Obj *container) {
  CVarFuncMenu *menu = MenuOf(chooser);
  const auto *c = AsContainer(container);
  if (menu == nullptr || c == nullptr || c->spare >= menu->nodes.size()) return 0;
  const CVarFuncMenu::TNode &node = menu->nodes[c->spare];
  CApp *app = CVarFuncMenu::AppAt(node.app);
  if (app == nullptr) return 0;
  const long groups = menu->GetNbVarGroup(app), users = menu->GetNbUsers(app);
  const TVarGroup *table = menu->GetVarGroup(app);
  if (node.group == -2) return users;
  if (node.group >= 0) return table != nullptr && node.group < groups ? table[node.group].rows.count : 0;
  if (groups == 1 && users == 0) return table != nullptr ? table[0].rows.count : 0;
  if (groups == 0) return users;
  return groups + (users > 0 ? 1 : 0);
}

const TChoose2Obj *CVarFuncMenuAccess::Child(CChoose2 *chooser, long n) {
  CVarFuncMenu *menu = MenuOf(chooser);
  const CVarFuncMenu::TNode *node = menu != nullptr ? menu->NodeOf(chooser) : nullptr;
  CApp *app = node != nullptr ? CVarFuncMenu::AppAt(node->app) : nullptr;
  if (app == nullptr) return &TChoose2Obj::blank;
  // A copy of the node, so that nothing below depends on the deque that Container may extend.
  const CVarFuncMenu::TNode here = *node;
  const long groups = menu->GetNbVarGroup(app), users = menu->GetNbUsers(app);
  const TVarGroup *table = menu->GetVarGroup(app);
  // Makes the item for row n of group g. The row's maxArgs travels in spare, where AppEventHandler
  // reads it to decide on parentheses; a row outside the table gets no help and 0.
  auto rowItem = [&](long g) -> const TChoose2Obj * {
    const bool inRange = table != nullptr && g < groups && n < table[g].rows.count;
    const TZQVarFuncDef *row = inRange ? &table[g].rows.rows[n] : nullptr;
    return menu->Item(row != nullptr ? THelpID(row->helpId) : kChooseNoHelp, row != nullptr ? row->maxArgs : 0);
  };
  if (here.group == -1) {
    if (groups == 1 && users == 0) return rowItem(0);
    if (groups == 0) return menu->Item(kChooseNoHelp, 1);
    if (n < groups) return menu->Container(here.app, n);
    // The groups take rows 0 to groups - 1, so the one row after them is the user node.
    return menu->Container(here.app, -2);
  }
  if (here.group == -2) return menu->Item(kChooseNoHelp, 0);
  return rowItem(here.group);
}

const wchar_t *CVarFuncMenuAccess::ChildText(CChoose2 *chooser, long n) {
  CVarFuncMenu *menu = MenuOf(chooser);
  const CVarFuncMenu::TNode *node = menu != nullptr ? menu->NodeOf(chooser) : nullptr;
  if (node == nullptr) return L"";
  // The chooser asks for text both to draw a row and to paste it; the event in progress tells the
  // two apart, so pasting gets the recall name and drawing the caption.
  const bool choosing = chooser->currentEvent == kChooseEvChoose || chooser->currentEvent == kChooseEvRight;
  std::wstring text = menu->ItemText(*node, n, choosing);
  if (text.size() > size_t(kMaxText)) text.resize(size_t(kMaxText));
  return MenuKeepText(text);
}

// An app's name: as entry n of the list of apps, or as the title of the app's own chooser.
const wchar_t *CVarFuncMenuAccess::ContainerText(CChoose2 *chooser, long n) {
  CVarFuncMenu *menu = MenuOf(chooser);
  if (menu != nullptr && chooser->root == &menu->root) return AppText(chooser, n);
  const CVarFuncMenu::TNode *node = menu != nullptr ? menu->NodeOf(chooser) : nullptr;
  return node != nullptr ? MenuKeepText(AppName(CVarFuncMenu::AppAt(node->app))) : L"";
}

// Returning the event leaves it to the chooser, which is how containers get opened; returning 0
// marks it as dealt with.
long CVarFuncMenu::AppEventHandler(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  CVarFuncMenu *menu = MenuOf(chooser);
  if (menu == nullptr) return event;
  const long n = chooser->Selected();
  const TChoose2Obj *obj = chooser->GetNthItem(n);
  if (obj->Has(kChooseDisabled)) {
    CalcWarning();
    return 0;
  }
  if (event == kChooseEvRight && obj->Kind() == kChooseGridItem) return event;
  if (obj->Kind() != kChooseItem && obj->Kind() != kChooseGridItem) return event;
  const TNode *node = menu->NodeOf(chooser);
  CApp *app = node != nullptr ? AppAt(node->app) : nullptr;
  if (app == nullptr) return event;
  // Read before any further item is requested, because obj may be one of the reused scratch
  // records.
  const long userValue = obj->Kind() == kChooseItem ? long(static_cast<const TChoose2Item *>(obj)->spare) : 0;

  // The row behind the item, for the global-context test.
  const TZQVarFuncDef *row = nullptr;
  const long groups = menu->GetNbVarGroup(app), users = menu->GetNbUsers(app);
  const TVarGroup *table = menu->GetVarGroup(app);
  // Mirrors the collapsed level of ChildCount: the rows of a lone group belong to table 0 though
  // the node says -1. For user names g stays negative and row stays null.
  long g = node->group == -1 && groups == 1 && users == 0 ? 0 : node->group;
  if (g >= 0 && table != nullptr && g < groups && n < table[g].rows.count) row = &table[g].rows.rows[n];

  std::wstring text;
  // The prefix is dropped for a row that the app reports as global, and when the app's display
  // name equals that of the current app. User names have no row, so only the second test can spare
  // them the prefix.
  if (!(row != nullptr && menu->IsGlobalContext(app, row))) {
    const std::wstring name = AppName(app);
    if (name != AppName(CalcServices != nullptr ? CalcServices->currentApp : nullptr))
      text = MenuUnderscored(name) + MenuSeparator();
  }
  text += TChoose2Obj::Text(chooser, obj, n);
  if (text.size() > size_t(kMaxText)) text.resize(size_t(kMaxText));
  // A function with arguments is pasted as NAME() with the cursor moved back by one, between the
  // parentheses. It returns before the value toggle is looked at, as there are no arguments to
  // evaluate it with.
  if (userValue != 0) {
    MenuPasteBelow(chooser, text + L"()", -1, 0);
    return 0;
  }
  // With the toggle on, the qualified name is parsed and evaluated, and its printed result
  // replaces the text. If parsing, evaluation or printing fails, text is unchanged and the name
  // itself is pasted.
  if (CalcState != nullptr && CalcState->chooserValueToggle) {
    TZQObj *parsed = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
    if (parsed != nullptr && !parsed->IsError()) {
      parsed->IncRef();
      TZQObj *value = EvalObject(parsed);
      TZQObj::Release(parsed);
      if (value != nullptr) {
        value->IncRef();
        wchar_t *printed = value->IsError() ? nullptr : value->print();
        if (printed != nullptr) text = printed;
        // The printed string belongs to the caller and is copied into text first; free accepts the
        // null of an error value.
        free(printed);
        TZQObj::Release(value);
      }
    } else {
      TZQObj::Release(parsed);
    }
  }
  MenuPasteBelow(chooser, text, 0, 0);
  return 0;
}

namespace {
// The app type's data callback for a request; -1 without one.
long Ask(CApp *app, TBaseApp::TCallBackType request, void **out, void **inOut) {
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  if (base == nullptr || base->GetAppDataCB == nullptr) return -1;
  return base->GetAppDataCB(app, request, out, 0, inOut);
}
}  // namespace

namespace varsMenu {

// The callback gets the static count to start from, and its return value is the answer. With a
// static count of 3, a return of 5 gives 5 and a return of -1, also what Ask gives without a
// callback, keeps 3.
long CVarFuncMenuVars::GetNbVarGroup(CApp *app) {
  if (app == nullptr || app->record.base == nullptr) return 0;
  void *count = reinterpret_cast<void *>(intptr_t(app->record.base->varGroupCount));
  const long answer = Ask(app, TBaseApp::VarGroupCount, nullptr, &count);
  return answer >= 0 ? answer : app->record.base->varGroupCount;
}

const TVarGroup *CVarFuncMenuVars::GetVarGroup(CApp *app) {
  if (app == nullptr || app->record.base == nullptr) return nullptr;
  void *groups = nullptr;
  // A table from the callback needs both an answer of 0 or more and a non-null pointer; otherwise
  // the static table of the app type is used.
  if (Ask(app, TBaseApp::VarGroupTable, &groups, nullptr) >= 0 && groups != nullptr)
    return static_cast<const TVarGroup *>(groups);
  return app->record.base->varGroups;
}

namespace {
long ExportedVarCount(CApp *app) {
  CProgram *p = app != nullptr ? app->program : nullptr;
  long n = 0;
  for (long i = 0; p != nullptr && i < p->record.varCount; ++i)
    n += (p->record.vars[i].flags & ProgramVarExported) != 0;
  return n;
}
}  // namespace

// The program's exported variables come first and the app's own after them; GetUsersName relies on
// this order.
long CVarFuncMenuVars::GetNbUsers(CApp *app) { return app != nullptr ? ExportedVarCount(app) + app->VarPairs() : 0; }

// Counts n down over exported entries only, since the flag test short-circuits the decrement. What
// is left of n then indexes the app's own variables: with 2 exported ones, n = 3 leaves 1.
std::wstring CVarFuncMenuVars::GetUsersName(CApp *app, long n) {
  if (app == nullptr || n < 0) return L"";
  CProgram *p = app->program;
  for (long i = 0; p != nullptr && i < p->record.varCount; ++i)
    if ((p->record.vars[i].flags & ProgramVarExported) != 0 && n-- == 0) return p->record.vars[i].name;
  if (n >= app->VarPairs()) return L"";
  // The list alternates names and values, so the name of pair n is at 2 * n: pair 1 is at item 2.
  const TZQObj *name = app->variables->List()->Item(2 * n);
  return name != nullptr && name->Kind() == ZQObjString ? name->String()->Text() : L"";
}

// The app sees the present name and the row, and *name changes only for a positive answer with a
// non-null text.
long CVarFuncMenuVars::GetRecallName(CApp *app, const TZQVarFuncDef *row, const wchar_t **name) {
  void *text = const_cast<wchar_t *>(*name);
  void *asked = const_cast<TZQVarFuncDef *>(row);
  const long answer = Ask(app, TBaseApp::VarRecallName, &text, &asked);
  if (answer <= 0 || text == nullptr) return 0;
  *name = static_cast<const wchar_t *>(text);
  return answer;
}

long CVarFuncMenuVars::FreeApp(CApp *app) {
  // The -1 of an app type without a callback is reported as 0, nothing released.
  return std::max(Ask(app, TBaseApp::VarGroupRelease, nullptr, nullptr), 0L);
}

}  // namespace varsMenu

namespace mathMenu {

namespace {
long ExportedFuncCount(CApp *app) {
  CProgram *p = app != nullptr ? app->program : nullptr;
  long n = 0;
  for (long i = 0; p != nullptr && i < p->record.funcCount; ++i)
    n += (p->record.funcs[i].flags & ProgramEntryExported) != 0;
  return n;
}
}  // namespace

CVarFuncMenuProgram::CVarFuncMenuProgram() : CVarFuncMenu(true) { ClearValueToggle(); }

CVarFuncMenuProgram::CVarFuncMenuProgram(TStringID title, THelpID help, long position, long selection,
                                         unsigned chooserFlags)
    : CVarFuncMenu(title, help, true) {
  ClearValueToggle();
  // Opening from this constructor's body works because the object already has this class's
  // overrides; from the base constructor the getters would still be pure virtual.
  Open(position, selection, chooserFlags);
}

// Resolved like the variable groups, but with the function requests and the function fields of the
// app type.
long CVarFuncMenuProgram::GetNbVarGroup(CApp *app) {
  if (app == nullptr || app->record.base == nullptr) return 0;
  void *count = reinterpret_cast<void *>(intptr_t(app->record.base->funcGroupCount));
  const long answer = Ask(app, TBaseApp::FuncGroupCount, nullptr, &count);
  return answer >= 0 ? answer : app->record.base->funcGroupCount;
}

const TVarGroup *CVarFuncMenuProgram::GetVarGroup(CApp *app) {
  if (app == nullptr || app->record.base == nullptr) return nullptr;
  void *groups = nullptr;
  if (Ask(app, TBaseApp::FuncGroupTable, &groups, nullptr) >= 0 && groups != nullptr)
    return static_cast<const TVarGroup *>(groups);
  return app->record.base->funcGroups;
}

long CVarFuncMenuProgram::GetNbUsers(CApp *app) { return ExportedFuncCount(app); }

std::wstring CVarFuncMenuProgram::GetUsersName(CApp *app, long n) {
  CProgram *p = app != nullptr ? app->program : nullptr;
  // n drops only on exported functions, so private ones leave no gaps: if entries 0 and 2 are
  // exported, n = 1 gives entry 2.
  for (long i = 0; p != nullptr && n >= 0 && i < p->record.funcCount; ++i)
    if ((p->record.funcs[i].flags & ProgramEntryExported) != 0 && n-- == 0) return p->record.funcs[i].name;
  return L"";
}

long CVarFuncMenuProgram::GetRecallName(CApp *app, const TZQVarFuncDef *row, const wchar_t **name) {
  void *text = const_cast<wchar_t *>(*name);
  void *asked = const_cast<TZQVarFuncDef *>(row);
  const long answer = Ask(app, TBaseApp::FuncRecallName, &text, &asked);
  if (answer <= 0 || text == nullptr) return 0;
  *name = static_cast<const wchar_t *>(text);
  return answer;
}

long CVarFuncMenuProgram::FreeApp(CApp *app) {
  return std::max(Ask(app, TBaseApp::FuncGroupRelease, nullptr, nullptr), 0L);
}

// Only a positive answer counts, so an app type without a callback has its names qualified.
bool CVarFuncMenuProgram::IsGlobalContext(CApp *app, const TZQVarFuncDef *row) {
  void *asked = const_cast<TZQVarFuncDef *>(row);
  return Ask(app, TBaseApp::NamesInGlobalContext, nullptr, &asked) > 0;
}

}  // namespace mathMenu
