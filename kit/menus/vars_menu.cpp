/*
 * Opens the views of the Vars menu (home, CAS, app, user and catalog), each as a chooser under a
 * shared row of soft keys. Each opener closes the chooser that is up, records its view in menu
 * memory, opens its own chooser and then puts the Vars keys back; VarsChoose reads that record to
 * reopen the last view. The CAS view is built here, from a snapshot of the CAS names held in one
 * heap block that the chooser carries as userData until it closes.
 */
#include "kit/menus/vars_menu.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "cas/menu_names.h"
#include "cas/variables.h"
#include "kit/menus/catalog.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/menu_memory.h"
#include "kit/menus/menu_paste.h"
#include "kit/menus/user_menu.h"
#include "kit/menus/var_func_menu.h"
#include "objects/core/object.h"
#include "runtime/calc_services.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_place.h"

namespace varsMenu {

namespace {

constexpr TStringID kStrHome = 1545, kStrCas = 1550, kStrApp = 1546, kStrUser = 1541, kStrCatalog = 5198;
// The catalog's key shows the short form of its title, which fits the key.
constexpr TStringID kStrCatalogKey = 5199;
constexpr TStringID kStrHomeTitle = 1544, kStrAppTitle = 1552, kStrUserTitle = 1542, kStrCasTitle = 1549;
constexpr TStringID kStrAll = 29, kStrProgram = 26, kStrAreYouSure = 71;
constexpr THelpID kHelpVarsMenus = 1325, kHelpAppVars = 1352, kHelpUserVars = 1435;
constexpr long kMaxCasName = 63;

// Returns a reference into menu memory, so an assignment through it is what VarsChoose finds the
// next time.
uint8_t &View() { return MenuMemory()[kMemoryVarsView]; }
void SetView(uint8_t flag) { View() = flag; }

// The Vars soft keys replace the open chooser's own while keeping its saved menu.
const wchar_t *CasLabel(const TMenuItem *) { return HasCASContent() ? MenuString(kStrCas) : nullptr; }
const wchar_t *UserLabel(const TMenuItem *) { return AnyExportedVariables() ? MenuString(kStrUser) : nullptr; }

const TMenuItem kHomeKey = {nullptr, kStrHome, VarsHomeClick, ChooserMenuItem};
const TMenuItem kCasKey = {CasLabel, kStrCas, VarsCasClick, ChooserMenuItemIfTexted};
const TMenuItem kAppKey = {nullptr, kStrApp, VarsAppClick, ChooserMenuItem};
const TMenuItem kUserKey = {UserLabel, kStrUser, VarsUserClick, ChooserMenuItemIfTexted};
const TMenuItem kCatalogKey = {nullptr, kStrCatalogKey, VarsCatalogClick, ChooserMenuItem};
// The order is tied to the positions used when the views open: 0 home, 1 CAS, 2 app, 3 user, 4
// catalog. Moving a key means changing those numbers too.
const TMenuStructure kVarsMenu = {{&kHomeKey, &kCasKey, &kAppKey, &kUserKey, &kCatalogKey, nullptr}, 0, nullptr};

// Closes the Vars chooser that is open, before another view opens.
void CloseOpen() {
  // The cast gives null when the keys go to a window that is not a chooser, and then nothing is
  // closed. Call this before opening a view, or the new chooser would be the one found.
  auto *open = Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr;
  if (open != nullptr) open->GetTopOfChain()->CloseAll();
}

// ---- CAS view -----------------------------------------------------------------------------------

// A group of the view: its container and the names it lists.
struct TCasVarsGroup {
  TChoose2Container box = {};
  std::vector<std::wstring> names;
};

// Everything a CAS chooser points at, in one allocation. The containers point to the callbacks
// inside it and are recognised by address, so it must not be moved or copied. Group 0 lists all
// names, group 1 the programs.
struct TCasVarsContent {
  TChoose2Callbacks rootCallbacks = {};
  TChoose2Callbacks groupCallbacks = {};
  TChoose2Container root = {};
  TCasVarsGroup groups[2] = {};
  long groupCount = 0;
  TChoose2Item scratch[8] = {};
  long next = 0;
};

TCasVarsContent *CasContentOf(CChoose2 *chooser) {
  return chooser != nullptr ? static_cast<TCasVarsContent *>(chooser->userData) : nullptr;
}

// Tells which group is open by comparing the chooser's container with the address of each box; -1
// means the view's root or no content.
long CasGroupOf(CChoose2 *chooser) {
  TCasVarsContent *c = CasContentOf(chooser);
  if (c == nullptr) return -1;
  for (long g = 0; g < c->groupCount; ++g)
    if (chooser->root == &c->groups[g].box) return g;
  return -1;
}

long GetCASNbSubStructs(CChoose2 *chooser, const TChoose2Obj *) {
  TCasVarsContent *c = CasContentOf(chooser);
  return c != nullptr ? c->groupCount : 0;
}

const TChoose2Obj *GetCASSubStruct(CChoose2 *chooser, long n) {
  TCasVarsContent *c = CasContentOf(chooser);
  return c != nullptr && n >= 0 && n < c->groupCount ? &c->groups[n].box : &TChoose2Obj::blank;
}

// The name of a group: of the open group, or of row n of the view's root.
const wchar_t *Get1stCASName(CChoose2 *chooser, long n) {
  // An open group decides the title whatever n is; at the root, g is -1 and row n decides, so row
  // 0 is "All" and row 1 "Program".
  const long g = CasGroupOf(chooser);
  return MenuString((g >= 0 ? g : n) == 0 ? kStrAll : kStrProgram);
}

long CasGroupCount(CChoose2 *chooser, const TChoose2Obj *container) {
  TCasVarsContent *c = CasContentOf(chooser);
  if (c == nullptr) return 0;
  const long g = long(AsContainer(container)->spare);
  return g >= 0 && g < c->groupCount ? long(c->groups[g].names.size()) : 0;
}

const wchar_t *Get2ndCASName(CChoose2 *chooser, long n) {
  TCasVarsContent *c = CasContentOf(chooser);
  const long g = CasGroupOf(chooser);
  if (c == nullptr || g < 0 || n < 0 || n >= long(c->groups[g].names.size())) return L"";
  return MenuKeepText(c->groups[g].names[n].substr(0, kMaxCasName));
}

const TChoose2Obj *GetCASItemName(CChoose2 *chooser, long) {
  TCasVarsContent *c = CasContentOf(chooser);
  if (c == nullptr) return &TChoose2Obj::blank;
  // The records are reused after eight requests. The item holds no name; Get2ndCASName finds it
  // from the row number when the text is needed.
  TChoose2Item &item = c->scratch[c->next++ % 8];
  item = {};
  item.header = Choose2Header(kChooseItem);
  item.text = Get2ndCASName;
  return &item;
}

void FreeCasContent(TCasVarsContent *content) { delete content; }

long CasVarsEvent(CChoose2 *chooser, long event, void *param);

void DeleteCasVarConfirmed(Cwindow *previous, bool ok, void *) {
  if (!ok) return;
  auto *chooser = dynamic_cast<CChoose2 *>(previous);
  TCasVarsContent *c = CasContentOf(chooser);
  const long g = CasGroupOf(chooser);
  if (c == nullptr || g < 0) return;
  // Taken before anything closes: g and n are plain numbers that outlive the chooser, while c does
  // not.
  const long n = chooser->Selected();
  if (n < 0 || n >= long(c->groups[g].names.size())) return;
  // The purge must precede CloseAll, because closing the root frees the content that owns this
  // name string.
  PurgeCasVar(c->groups[g].names[n].c_str());
  chooser->GetTopOfChain()->CloseAll();
  if (!HasCASContent()) {
    ClearVarsSel();
    VarsHomeClick(nullptr, 0);
    return;
  }
  // The view is rebuilt from the remaining variables, then the group that was open is entered
  // again by simulating a choice on its row.
  VarsCasClick(nullptr, 1);
  auto *root = Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr;
  // Deleting the last program removes the Program group: g is 1 but the root now has 1 row, so the
  // new view stays at its root.
  if (root == nullptr || g >= root->GetNbObjs()) return;
  root->SetSelected(g);
  root->DispatchEvent(kChooseEvChoose, reinterpret_cast<void *>(g));
  auto *sub = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
  if (sub != nullptr && sub != root) sub->SetSelected(n - 1);
}

// Backspace, plain or shifted, only puts up the question; the deletion happens in
// DeleteCasVarConfirmed once it is confirmed.
long CasGroupEvent(CChoose2 *, const TChoose2Obj *, long event, void *param) {
  if (event != kChooseEvKey) return event;
  const auto *key = static_cast<const TKeyEvent *>(param);
  if (key == nullptr || (key->key != K_Bksp && key->key != KS_Bksp)) return event;
  new CMessageBox(Desktop, MenuString(kStrAreYouSure), nullptr, &QuestionBitmap, DeleteCasVarConfirmed, true, false, 0,
                  0, nullptr);
  return 0;
}

long CasRootEvent(CChoose2 *chooser, const TChoose2Obj *, long event, void *) {
  // Choosers deeper in the chain use the same content, so it is freed only when the one at depth 0
  // closes.
  if (event == kChooseEvClosing && chooser->depth == 0) {
    FreeCasContent(CasContentOf(chooser));
    chooser->userData = nullptr;
    return 0;
  }
  return event;
}

long CasVarsEvent(CChoose2 *, long event, void *) { return event; }

// Returns a new block that the caller must hand to a chooser, or null without variables. Programs
// go into both groups: a, b and a program f give All = a, b, f and Program = f, whatever order
// they come in.
TCasVarsContent *GetCASContent() {
  const std::vector<TCasMenuVariable> vars = CasMenuVariables();
  if (vars.empty()) return nullptr;
  auto *c = new TCasVarsContent;
  for (const TCasMenuVariable &v : vars) {
    c->groups[0].names.push_back(v.name);
    if (v.program) c->groups[1].names.push_back(v.name);
  }
  // Both boxes are set up below, but without programs the count of 1 keeps the second from being
  // listed.
  c->groupCount = c->groups[1].names.empty() ? 1 : 2;
  c->rootCallbacks.event = CasRootEvent;
  c->groupCallbacks.event = CasGroupEvent;
  c->root.header = Choose2Header(kChooseContainer, kStrCasTitle, kChooseNoHelp, kChooseTitle);
  c->root.callbacks = &c->rootCallbacks;
  c->root.getter = GetCASSubStruct;
  c->root.counter = GetCASNbSubStructs;
  const TStringID titles[2] = {kStrAll, kStrProgram};
  for (long g = 0; g < 2; ++g) {
    TChoose2Container &box = c->groups[g].box;
    box.header = Choose2Header(kChooseContainer, titles[g]);
    box.callbacks = &c->groupCallbacks;
    box.getter = GetCASItemName;
    box.counter = CasGroupCount;
    box.text = Get1stCASName;
    box.spare = uintptr_t(g);
  }
  return c;
}

void Emptied() { VarsHomeClick(nullptr, 0); }

const TUserMenuKind kUserVariables = {false,         false, kStrUserTitle, kHelpUserVars, kStrAll,
                                      kChooseNoHelp, true,  Emptied,       nullptr};

void OpenHome() {
  ClearVarsSel();
  // Only the low four bits of the remembered byte are the selected row, so 0x23 selects row 3. The
  // count of 8 must match the size of HomeDefs.
  DoChooseFromMenuIdRequirementsNew(kStrHomeTitle, kHelpVarsMenus, HomeDefs, 8, homeEvent, 0, -1, nullptr, 0, false, 0)
      ->SetSelected(MenuMemory()[kMemoryVarsHomeGroup] & 0xF);
}

void OpenCatalog() {
  SetView(kViewCatalog);
  DoChooseVarsFromBuildIns(kStrCatalog, kChooseNoHelp, nullptr, true, true, true, 4, true);
}

}  // namespace

const TParserChooseDefs HomeDefs[8] = {
    {1543, 1326, 72, 0, 5, 6, 30, 30, 1}, {1537, 1327, 68, 0, 3, 4, 30, 30, 1}, {1538, 1328, 69, 0, 3, 4, 30, 30, 1},
    {1539, 1329, 70, 0, 3, 4, 30, 30, 1}, {1573, 1330, 73, 0, 3, 4, 30, 30, 1}, {1540, 1331, 71, 0, 0, 0, 0, 0, 1},
    {1593, 1341, 76, 0, 0, 0, 0, 0, 1},   {1554, 1331, 74, 71, 0, 0, 0, 0, 1},
};

bool HasCASContent() { return CasHasVariables(); }

bool AnyExportedVariables() { return AnyUserNames(false); }

// Home has no flag of its own: it is the view when none is set, which is why clearing the
// selection amounts to choosing it.
bool IsHomeOn() { return View() == 0; }
void ClearVarsSel() { View() = 0; }

// Has to run after a chooser has opened, since it replaces the soft keys which that chooser put
// up.
void menu() {
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kVarsMenu, false);
}

bool VarsHomeClick(const TMenuItem *, long) {
  CloseOpen();
  OpenHome();
  menu();
  return true;
}

bool VarsAppClick(const TMenuItem *, long) {
  CloseOpen();
  SetView(kViewApp);
  // Not kept or deleted here: the menu deletes itself when its root chooser closes.
  auto *m = new CVarFuncMenuVars(kStrAppTitle, kHelpAppVars);
  m->Open(2, MenuMemory()[kMemoryVarsAppSelection], kChooseOwnMenu);
  menu();
  return true;
}

bool VarsUserClick(const TMenuItem *, long) {
  // Tested before CloseOpen, so that a refusal leaves the present chooser on the screen.
  if (!AnyExportedVariables()) {
    CalcWarning();
    return true;
  }
  CloseOpen();
  SetView(kViewUser);
  OpenUserMenu(kUserVariables, 3, MenuMemory()[kMemoryVarsUserSelection], kChooseOwnMenu);
  menu();
  return true;
}

bool VarsCasClick(const TMenuItem *, long) {
  // Built before the open chooser is closed, for a null result must only warn. From the
  // constructor call on, the chooser carries c, and CasRootEvent frees it.
  TCasVarsContent *c = GetCASContent();
  if (c == nullptr) {
    CalcWarning();
    return true;
  }
  CloseOpen();
  SetView(kViewCas);
  new CChoose2MenuSelection(Desktop, &c->root, CasVarsEvent, 1, MenuMemory()[varsCasSelection] & 0xF, c,
                            kChooseOwnMenu);
  menu();
  return true;
}

bool VarsCatalogClick(const TMenuItem *, long) {
  CloseOpen();
  OpenCatalog();
  menu();
  return true;
}

long homeEvent(CChoose2 *, long event, void *) { return event; }

}  // namespace varsMenu

// A remembered user or CAS view may have lost its last name since; the extra tests then send it to
// home instead of letting its opener just warn. Opening home also clears the outdated flag.
void VarsChoose() {
  using namespace varsMenu;
  const uint8_t view = View();
  if (view & kViewApp)
    VarsAppClick(nullptr, 2);
  else if (view & kViewCatalog)
    VarsCatalogClick(nullptr, 4);
  else if ((view & kViewUser) && AnyExportedVariables())
    VarsUserClick(nullptr, 3);
  else if ((view & kViewCas) && HasCASContent())
    VarsCasClick(nullptr, 1);
  else
    VarsHomeClick(nullptr, 0);
}
