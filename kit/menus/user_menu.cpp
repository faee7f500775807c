/*
 * Shows the user's own names as a two-level menu: one group for each program that exports
 * something, then one for the home variables. The lists are recomputed from CalcServices at each
 * callback, so a deletion shows at once, and an item's position has meaning only against the list
 * as it stands. OpenUserMenu allocates the shared view, the chooser carries it as userData, and
 * closing the outermost chooser frees it. PickEvent pastes a name, while the backspace key in the
 * home group leads to DeleteSelected.
 */
#include "kit/menus/user_menu.h"

#include <deque>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/menu_paste.h"
#include "objects/core/object.h"
#include "runtime/calc_services.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_place.h"

namespace {

constexpr TStringID kStrAreYouSure = 71;
constexpr long kMaxQualified = 64;

// Counts only entries flagged as exported, so the result bounds the n that ExportedName accepts.
long ExportCount(const CProgram *p, bool functions) {
  long n = 0;
  if (functions)
    for (long i = 0; i < p->record.funcCount; ++i) n += (p->record.funcs[i].flags & ProgramEntryExported) != 0;
  else
    for (long i = 0; i < p->record.varCount; ++i) n += (p->record.vars[i].flags & ProgramVarExported) != 0;
  return n;
}

// Here n counts exported entries only. If entries 0 and 2 are exported and 1 is not, n = 1 drops
// to 0 at entry 0, skips entry 1 and returns the name of entry 2.
const wchar_t *ExportedName(const CProgram *p, bool functions, long n) {
  if (functions) {
    for (long i = 0; i < p->record.funcCount; ++i)
      if ((p->record.funcs[i].flags & ProgramEntryExported) != 0 && n-- == 0) return p->record.funcs[i].name;
  } else {
    for (long i = 0; i < p->record.varCount; ++i)
      if ((p->record.vars[i].flags & ProgramVarExported) != 0 && n-- == 0) return p->record.vars[i].name;
  }
  return L"";
}

// The home variables of the kind (user functions or the others), newest first.
std::vector<long> HomeNames(bool functions) {
  std::vector<long> out;
  for (long i = CalcServices != nullptr ? CalcServices->homeVarCount - 1 : -1; i >= 0; --i) {
    const TZQObj *v = CalcServices->homeVars[i].value;
    // A variable without a value counts as a non-function. With a function at 0, a number at 1 and
    // a function at 2, the functions are {2, 0} and the others {1}.
    if ((v != nullptr && v->Kind() == ZQObjUserFunction) == functions) out.push_back(i);
  }
  return out;
}

// The programs of the calculator's list that export a name of the kind, in menu order.
std::vector<long> ExportingPrograms(bool functions, bool newestFirst) {
  std::vector<long> out;
  const long count = CalcServices != nullptr ? CalcServices->programCount : 0;
  for (long i = 0; i < count; ++i) {
    // With three programs, newestFirst visits 2, 1, 0; the result holds indices into the
    // calculator's list, not menu positions.
    const long p = newestFirst ? count - 1 - i : i;
    if (ExportCount(CalcServices->programs[p], functions) > 0) out.push_back(p);
  }
  return out;
}

// The state behind one open menu. Its containers point to the callback records beside them, so it
// must stay at one address while the menu is open.
struct TUserView {
  TUserMenuKind kind = {};
  TChoose2Callbacks rootCallbacks = {};
  TChoose2Callbacks homeCallbacks = {};
  TChoose2Callbacks programCallbacks = {};
  TChoose2Container root = {};
  TChoose2Container home = {};
  // A deque, because adding a program at the end must not move the containers that choosers
  // already point to.
  std::deque<TChoose2Container> programs;
  TChoose2Item scratch[8] = {};
  long next = 0;
};

TUserView *ViewOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TUserView *>(chooser->userData) : nullptr;
}

// Null for the root and the home group, which is how PickEvent tells a program's name from a home
// name. The index is checked again because the program list can change while the menu is open.
CProgram *ProgramOf(CChoose2 *chooser) {
  TUserView *u = ViewOf(chooser);
  if (u == nullptr || chooser->root == &u->root || chooser->root == &u->home) return nullptr;
  const long p = long(AsContainer(chooser->root)->spare);
  return CalcServices != nullptr && p < CalcServices->programCount ? CalcServices->programs[p] : nullptr;
}

const wchar_t *ItemText(CChoose2 *chooser, long n) {
  TUserView *u = ViewOf(chooser);
  if (u == nullptr) return L"";
  if (chooser->root == &u->home) {
    const std::vector<long> vars = HomeNames(u->kind.functions);
    return n >= 0 && n < long(vars.size()) ? MenuKeepText(CalcServices->homeVars[vars[n]].name) : L"";
  }
  const CProgram *p = ProgramOf(chooser);
  return p != nullptr ? MenuKeepText(ExportedName(p, u->kind.functions, n)) : L"";
}

// All rows get the same kind of record, since ItemText finds the name from the row number when it
// is asked. The eight records are reused in turn.
const TChoose2Obj *Item(CChoose2 *chooser, long) {
  TUserView *u = ViewOf(chooser);
  if (u == nullptr) return &TChoose2Obj::blank;
  TChoose2Item &item = u->scratch[u->next++ % 8];
  item = {};
  item.header = Choose2Header(kChooseItem);
  item.text = ItemText;
  return &item;
}

long ProgramItemCount(CChoose2 *chooser, const TChoose2Obj *container) {
  TUserView *u = ViewOf(chooser);
  const long p = long(AsContainer(container)->spare);
  if (u == nullptr || CalcServices == nullptr || p >= CalcServices->programCount) return 0;
  return ExportCount(CalcServices->programs[p], u->kind.functions);
}

// A program's display name, as an entry of the root or as the title of its group.
const wchar_t *ProgramText(CChoose2 *chooser, long n) {
  TUserView *u = ViewOf(chooser);
  if (u == nullptr) return L"";
  long p = -1;
  // At the root n is a menu position and has to be mapped to a program; inside a group the open
  // container already names its program and n is ignored.
  if (chooser->root == &u->root) {
    const std::vector<long> progs = ExportingPrograms(u->kind.functions, u->kind.newestProgramFirst);
    p = n >= 0 && n < long(progs.size()) ? progs[n] : -1;
  } else if (chooser->root != &u->home) {
    p = long(AsContainer(chooser->root)->spare);
  }
  if (CalcServices == nullptr || p < 0 || p >= CalcServices->programCount) return L"";
  const wchar_t *name = CalcServices->programs[p]->GetDisplayName();
  return MenuKeepText(name != nullptr ? name : L"");
}

long RootCount(CChoose2 *chooser, const TChoose2Obj *) {
  TUserView *u = ViewOf(chooser);
  if (u == nullptr) return 0;
  // The home group takes one more place when it has names: two programs and some home variables
  // give 3 items, with home at position 2.
  return long(ExportingPrograms(u->kind.functions, u->kind.newestProgramFirst).size()) +
         (HomeNames(u->kind.functions).empty() ? 0 : 1);
}

const TChoose2Obj *RootChild(CChoose2 *chooser, long n) {
  TUserView *u = ViewOf(chooser);
  if (u == nullptr) return &TChoose2Obj::blank;
  const std::vector<long> progs = ExportingPrograms(u->kind.functions, u->kind.newestProgramFirst);
  if (n < 0 || n >= long(progs.size())) return &u->home;
  // Reuses the container made earlier for this program, so repeated requests return the same
  // pointer and the deque does not grow at each redraw.
  for (const TChoose2Container &c : u->programs)
    if (long(c.spare) == progs[n]) return &c;
  TChoose2Container c = {};
  c.header = Choose2Header(kChooseContainer);
  c.callbacks = &u->programCallbacks;
  c.getter = Item;
  c.counter = ProgramItemCount;
  c.text = ProgramText;
  c.spare = uintptr_t(progs[n]);
  u->programs.push_back(c);
  return &u->programs.back();
}

long HomeCount(CChoose2 *chooser, const TChoose2Obj *) {
  TUserView *u = ViewOf(chooser);
  return u != nullptr ? long(HomeNames(u->kind.functions).size()) : 0;
}

// Deletes the home name selected in the chooser of the home group; closes that group when it is
// left empty, and the whole menu when nothing at all is left.
void DeleteSelected(Cwindow *previous, bool ok, void *) {
  if (!ok) return;
  auto *chooser = dynamic_cast<CChoose2 *>(previous);
  TUserView *u = ViewOf(chooser);
  // The window is checked again because this also runs as the message box's answer, when the
  // window handed back might not be the home group.
  if (chooser == nullptr || u == nullptr || chooser->root != &u->home) {
    CalcWarning();
    return;
  }
  // Copied, because closing the whole chain frees the view while kind.emptied is still needed.
  const TUserMenuKind kind = u->kind;
  const std::vector<long> vars = HomeNames(kind.functions);
  const long n = chooser->Selected();
  if (n >= 0 && n < long(vars.size()) && MenuHost.deleteHomeVar != nullptr) MenuHost.deleteHomeVar(vars[n]);
  CChoose2 *open = chooser;
  // Lists the names afresh, as the indices in vars are out of date after the deletion. The parent
  // must be fetched before the empty group is deleted.
  if (HomeNames(kind.functions).empty()) {
    open = chooser->GetTopChooseParent();
    delete chooser;
  }
  if (AnyUserNames(kind.functions)) {
    // Lays out the remaining menu for its new item count, then applies the selection again.
    open->Resize();
    open->SetSelected(open->Selected());
  } else {
    // Neither home nor any program has a name of this kind left, so the menu closes before the
    // caller is told.
    open->GetTopOfChain()->CloseAll();
    if (kind.emptied != nullptr) kind.emptied();
  }
}

long HomeGroupEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *param) {
  if (event != kChooseEvKey) return event;
  const auto *key = static_cast<const TKeyEvent *>(param);
  if (key == nullptr || (key->key != K_Bksp && key->key != KS_Bksp)) return event;
  TUserView *u = ViewOf(chooser);
  // With confirmation the box only opens here and the deletion waits for its answer; either way
  // the key counts as handled.
  if (u != nullptr && u->kind.confirmDelete)
    new CMessageBox(Desktop, MenuString(kStrAreYouSure), nullptr, &QuestionBitmap, DeleteSelected, true, false, 0, 0,
                    nullptr);
  else
    DeleteSelected(chooser, true, nullptr);
  return 0;
}

// Del in a program's group: exported names are not deleted from the menu.
long ProgramGroupEvent(CChoose2 *, const TChoose2Obj *, long event, void *param) {
  if (event != kChooseEvKey) return event;
  const auto *key = static_cast<const TKeyEvent *>(param);
  if (key == nullptr || (key->key != K_Bksp && key->key != KS_Bksp)) return event;
  CalcWarning();
  return 0;
}

long RootEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
  // Only the outermost chooser frees the view, which its open groups share.
  if (event == kChooseEvClosing && chooser->depth == 0) {
    delete ViewOf(chooser);
    chooser->userData = nullptr;
    return 0;
  }
  return event;
}

// Looks at functions and variables alike, so a variable in one program makes a function of the
// same name in another ambiguous.
bool Exports(const CProgram *q, const std::wstring &name) {
  for (long i = 0; i < q->record.funcCount; ++i)
    if ((q->record.funcs[i].flags & ProgramEntryExported) && name == q->record.funcs[i].name) return true;
  for (long i = 0; i < q->record.varCount; ++i)
    if ((q->record.vars[i].flags & ProgramVarExported) && name == q->record.vars[i].name) return true;
  return false;
}

long PickEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose && event != kChooseEvRight) return event;
  TUserView *u = ViewOf(chooser);
  // At the root the selection is a group, so the event goes back for the chooser to open it.
  if (u == nullptr || chooser->root == &u->root) return event;
  const long n = chooser->Selected();
  std::wstring text = ItemText(chooser, n);
  const TZQObj *function = nullptr;
  if (CProgram *p = ProgramOf(chooser)) {
    // Without a findFunction callback the function stays unknown and its name is pasted without
    // parentheses.
    if (u->kind.functions && u->kind.findFunction != nullptr) function = u->kind.findFunction(p, text.c_str());
    // Qualified when another program, or the current app's program, exports the same name.
    bool ambiguous = false;
    for (long i = CalcServices->programCount - 1; i >= 0 && !ambiguous; --i)
      ambiguous = CalcServices->programs[i] != p && Exports(CalcServices->programs[i], text);
    const CApp *app = CalcServices->currentApp;
    if (!ambiguous && app != nullptr && app->program != nullptr) ambiguous = Exports(app->program, text);
    if (ambiguous) {
      const wchar_t *name = p->GetDisplayName();
      // For a program Tools that exports AREA, with a dot as separator, this gives "Tools.AREA".
      // The cut at 64 characters comes before the parentheses are added.
      text = std::wstring(name != nullptr ? name : L"") + MenuSeparator() + text;
      if (text.size() > size_t(kMaxQualified)) text.resize(size_t(kMaxQualified));
    }
  } else if (u->kind.functions) {
    // Must be the same list that ItemText used, so that n picks the function whose name is pasted.
    const std::vector<long> vars = HomeNames(true);
    if (n >= 0 && n < long(vars.size())) function = CalcServices->homeVars[vars[n]].value;
  }
  // A function with a nonzero count gets "()" and the cursor moves back one, between the
  // parentheses; everything else is pasted as the bare name.
  const bool arguments = function != nullptr && function->count != 0;
  MenuPasteBelow(chooser, arguments ? text + L"()" : text, arguments ? -1 : 0, 0);
  return 0;
}

}  // namespace

// Program order does not matter here, so either value of newestFirst would give the same answer.
bool AnyUserNames(bool functions) {
  return !HomeNames(functions).empty() || !ExportingPrograms(functions, false).empty();
}

CChoose2 *OpenUserMenu(const TUserMenuKind &kind, long position, long selection, unsigned chooserFlags) {
  // Handed to the chooser as userData below and deleted by RootEvent, so the caller neither keeps
  // nor frees it.
  auto *u = new TUserView;
  u->kind = kind;
  u->rootCallbacks.event = RootEvent;
  u->homeCallbacks.event = HomeGroupEvent;
  u->programCallbacks.event = ProgramGroupEvent;
  u->root.header = Choose2Header(kChooseContainer, kind.title, kind.help, kChooseTitle);
  u->root.callbacks = &u->rootCallbacks;
  u->root.getter = RootChild;
  u->root.counter = RootCount;
  u->home.header = Choose2Header(kChooseContainer, kind.homeTitle, kind.homeHelp);
  u->home.callbacks = &u->homeCallbacks;
  u->home.getter = Item;
  u->home.counter = HomeCount;
  u->home.spare = uintptr_t(-1);
  return new CChoose2MenuSelection(Desktop, &u->root, PickEvent, position, selection, u, chooserFlags);
}
