/*
 * Opens two choosers on the desktop: the further views of the current app or its program, and the
 * context menu of the window that has the keys. The Views list shows the program's view functions
 * if there are some, otherwise the app's table past its standard entries; its count, text and
 * event callbacks each gather the list again, so they must apply the same test. The context menu
 * numbers its fixed rows and the owner window's rows in one run. ContextMenuKey opens it and lays
 * soft keys over the bar; ContextMenuEvent acts on the chosen row and removes those keys at
 * closing.
 */
#include "kit/menus/views_context.h"

#include <algorithm>

#include "kit/core/app.h"
#include "kit/core/app_types.h"
#include "kit/core/program.h"
#include "cas/home_state.h"
#include "home/history_picker.h"
#include "kit/menus/menu_host.h"
#include "kit/menus/menu_paste.h"
#include "objects/eval/calc_state.h"
#include "objects/eval/eval.h"
#include "objects/eval/names_host.h"
#include "objects/eval/zqobj.h"
#include "runtime/calc_services.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2_place.h"

namespace {

// kStrGetHome is the text of fixed row 0 and the next rows use the ids that follow it, so row 2
// reads 1604.
constexpr TStringID kStrViewsTitle = 1582, kStrGetHome = 1602, kStrCancel = 2, kStrOK = 3;
constexpr THelpID kHelpViews = 25;
// Entries 0 to 5 of an app's view table are left out of the Views list, so its row n is table
// entry 6 + n.
constexpr long kStandardViews = 6;
constexpr long kPollTitleMax = 64;

// ---- Views key ----------------------------------------------------------------------------------

CApp *CurrentApp() { return CalcServices != nullptr ? CalcServices->currentApp : nullptr; }

// The functions of the current app's program marked as views.
std::vector<const TZQObj *> ProgramViews() {
  std::vector<const TZQObj *> out;
  CApp *app = CurrentApp();
  CProgram *program = app != nullptr ? app->program : nullptr;
  if (program == nullptr || NameHost == nullptr || NameHost->programCode == nullptr) return out;
  // The load hook, when set, runs before the code is asked for. The code can still be null, which
  // the loop condition turns into an empty list.
  if (NameHost->programLoad != nullptr) NameHost->programLoad(program);
  const TProgramCode *code = NameHost->programCode(program);
  for (long i = 0; code != nullptr && i < code->funcCount; ++i) {
    const TZQObj *f = code->funcs[i].function;
    // Functions that are not views are skipped, so a position in the result is not an index into
    // funcs: with views at 1 and 4, row 1 is function 4.
    if (f != nullptr && f->Kind() == ZQObjUserFunction && (f->type & UserFunctionView) != 0) out.push_back(f);
  }
  return out;
}

// Program views replace the app's own rather than adding to them. For the app, a last entry with
// title 0 is not counted: a viewCount of 9 ending in one gives 9 - 1 - 6 = 2 rows.
long ViewsChooseCount(CChoose2 *, const TChoose2Obj *) {
  const long programViews = long(ProgramViews().size());
  if (programViews > 0) return programViews;
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  if (base == nullptr || base->views == nullptr) return 0;
  long n = base->viewCount;
  if (n > 0 && base->views[n - 1].title == 0) --n;
  return std::max(n - kStandardViews, 0L);
}

const wchar_t *ViewsChooseText(CChoose2 *, long n) {
  const std::vector<const TZQObj *> views = ProgramViews();
  if (!views.empty()) {
    if (n < 0 || n >= long(views.size())) return L"";
    const TZQObj::SUserFunction *f = views[n]->UserFunction();
    // The row text is the function's string number ParamCount() + 1, so string 3 for two
    // parameters; without the extra part the row is blank.
    return f->HasExtra() ? MenuKeepText(f->String(f->ParamCount() + 1)) : L"";
  }
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  if (base == nullptr || n < 0 || kStandardViews + n >= base->viewCount) return L"";
  return MenuString(base->views[kStandardViews + n].title);
}

const TChoose2Item kViewsItem = {{Choose2Header(kChooseItem), nullptr}, ViewsChooseText, 0, nullptr};

long ViewsChooseEvent(CChoose2 *chooser, long event, void *) {
  if (event != kChooseEvChoose) return event;
  // The row is read before CloseAll, after which the chooser is not touched again; the view then
  // starts with the menus closed.
  const long n = chooser->Selected();
  chooser->CloseAll();
  const std::vector<const TZQObj *> views = ProgramViews();
  if (!views.empty()) {
    if (n < 0 || n >= long(views.size())) return 0;
    CApp *app = CurrentApp();
    const zqObj result(EvalUserFnc(views[n], app != nullptr ? app->program : nullptr, nullptr, 0));
    return 0;
  }
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  if (base != nullptr && kStandardViews + n < base->viewCount && MenuHost.setView != nullptr)
    MenuHost.setView(&base->views[kStandardViews + n]);
  return 0;
}

const TChoose2Container kViewsChoose = TChoose2Container::Clones<kViewsItem>(
    Choose2Header(kChooseContainer, kStrViewsTitle, kHelpViews), nullptr, ViewsChooseCount);

// ---- Context menu -------------------------------------------------------------------------------

// The window the context menu belongs to.
Cwindow *Owner(CChoose2 *chooser) {
  // Going through the top chooser makes a submenu give the same window as the menu it was opened
  // from.
  return chooser != nullptr ? chooser->GetTopChooseParent()->GetPreviousWindow() : nullptr;
}

// Decides whether fixed row 3 exists. An unset inPollView hook counts as not being in the poll
// view, so a held title is then enough.
bool PollShown() {
  return MenuHost.heldPollTitle != nullptr && MenuHost.heldPollTitle() != nullptr &&
         !(MenuHost.inPollView != nullptr && MenuHost.inPollView());
}

// A window whose keys cannot take an entry typed into it.
bool ReadOnly(const Cwindow *w) { return w == nullptr || (w->flags & Cwindow::kTakesNoText) != 0; }

bool HomeHistoryEmpty() {
  if (CalcState == nullptr) return true;
  return (CalcIsRPN() ? CalcState->calcData.RPNstackSize : CalcState->calcData.stackSize) <= 0;
}

// The window's own entry n: its container's getter takes the full menu index.
const TChoose2Obj *OwnEntry(CChoose2 *chooser, long n) {
  Cwindow *owner = Owner(chooser);
  const TChoose2Container *own = owner != nullptr ? owner->contextChooser : nullptr;
  // Callers read the entry without a null test, so a missing container, getter or entry is
  // replaced by the blank object.
  if (own == nullptr || own->getter == nullptr) return &TChoose2Obj::blank;
  const TChoose2Obj *entry = own->getter(chooser, n);
  return entry != nullptr ? entry : &TChoose2Obj::blank;
}

// Rows 0 and 1 need an entry in their history and a window that takes text. Row 2 is off while
// chatExists reports true, and stays on if that hook is unset. The same test picks the row's look
// and refuses its choice, so both agree.
bool FixedDisabled(long n, const Cwindow *owner) {
  switch (n) {
    case 0:
      return HomeHistoryEmpty() || ReadOnly(owner);
    case 1:
      return CasHistoryCount() <= 0 || ReadOnly(owner);
    case 2:
      return MenuHost.chatExists != nullptr && MenuHost.chatExists();
    default:
      return false;
  }
}

const wchar_t *GetContextMenuString(CChoose2 *chooser, long n) {
  const long fixed = ContextMenuFixedSize();
  // This test must precede the one for fixed rows, which would give row 3 the string 1602 + 3 =
  // 1605 instead of the poll's title.
  if (n == 3 && PollShown()) {
    const uint16_t *title = MenuHost.heldPollTitle();
    std::wstring text;
    // The title has 16-bit units, so it is copied one by one into wchar_t, up to its terminating
    // zero or 64 units.
    for (long i = 0; i < kPollTitleMax && title[i] != 0; ++i) text += wchar_t(title[i]);
    return MenuKeepText(text);
  }
  if (n < fixed) return MenuString(kStrGetHome + TStringID(n));
  return TChoose2Obj::Text(chooser, OwnEntry(chooser, n), n);
}

// The owner's container is counted with this chooser, and its rows follow the fixed ones: 3 fixed
// and 5 own give 8.
long GetContextMenuSize(CChoose2 *chooser, const TChoose2Obj *) {
  Cwindow *owner = Owner(chooser);
  long n = ContextMenuFixedSize();
  if (owner != nullptr && owner->contextChooser != nullptr)
    n += TChoose2Container::GetNbObjs(owner->contextChooser, chooser);
  return n;
}

// The fixed rows, enabled and disabled: each reads its text by its index.
const TChoose2Item kFixedRow = {
    {Choose2Header(kChooseItem, 0, kChooseNoHelp), nullptr}, GetContextMenuString, 0, nullptr};
const TChoose2Item kFixedRowDisabled = {
    {Choose2Header(kChooseItem, 0, kChooseNoHelp, kChooseDisabled), nullptr}, GetContextMenuString, 0, nullptr};

const TChoose2Obj *GetContextMenuItem(CChoose2 *chooser, long n) {
  if (n >= ContextMenuFixedSize()) return OwnEntry(chooser, n);
  return FixedDisabled(n, Owner(chooser)) ? &kFixedRowDisabled : &kFixedRow;
}

// The item list is null with count 0: the rows come from the getter and the size function, since
// both depend on the owner and the poll.
const TChoose2Container kContextChooser = {{Choose2Header(kChooseContainer, 0, kChooseNoHelp), nullptr},
                                           nullptr,
                                           0,
                                           GetContextMenuItem,
                                           GetContextMenuSize,
                                           nullptr,
                                           0,
                                           nullptr};

bool ContextMenuCancel(const TMenuItem *, long) {
  auto *ch = Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr;
  if (ch != nullptr) ch->CloseAll();
  return true;
}

// Calls the menu's event handler directly with the selected row, so OK follows the same path as
// choosing the row, including the refusal of disabled rows.
bool ContextMenuOk(const TMenuItem *, long) {
  auto *ch = Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr;
  if (ch != nullptr) ContextMenuEvent(ch, kChooseEvChoose, reinterpret_cast<void *>(ch->Selected()));
  return true;
}

const TMenuItem kCancelKey = {nullptr, kStrCancel, ContextMenuCancel, nullptr};
const TMenuItem kOkKey = {nullptr, kStrOK, ContextMenuOk, nullptr};
// The keys act on the open menu: a tap on them reaches them with the menu still open.
const TMenuStructure kContextMenu = {{nullptr, nullptr, nullptr, nullptr, &kCancelKey, &kOkKey},
                                     TMenuStructure::kPassThrough << 4 | TMenuStructure::kPassThrough << 5,
                                     nullptr};

}  // namespace

bool OffersViews() {
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  return (base != nullptr && base->viewCount > kStandardViews) || !ProgramViews().empty();
}

// With six table entries and no program views the key only warns; a seventh entry or one view
// function is enough to open the list.
void ViewsKey() {
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  if ((base == nullptr || base->viewCount <= kStandardViews) && ProgramViews().empty()) {
    CalcWarning();
    return;
  }
  kViewsChoose.NewOnDesktop(6, ViewsChooseEvent, 0, nullptr, 0);
}

// The owner's first entry has menu index 3 without a poll and 4 with one, so an owner's getter has
// to take this size off the index to find its own entry.
long ContextMenuFixedSize() { return PollShown() ? 4 : 3; }

void ContextMenuKey() {
  if (Desktop == nullptr) return;
  Cwindow *target = Desktop->keyTarget;
  long x = 5, y = 5;
  // The window may move the menu by changing x and y; without the callback it opens at 5, 5.
  if (target != nullptr && target->contextPosition != nullptr) target->contextPosition(target, &x, &y);
  new CChoose2Auto(Desktop, &kContextChooser, ContextMenuEvent, x, y, nullptr, 0);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(kContextMenu, true);
}

long ContextMenuEvent(CChoose2 *chooser, long event, void *param) {
  switch (event) {
    case kChooseEvChoose:
    case kChooseEvRight: {
      const long n = chooser->Selected();
      Cwindow *owner = Owner(chooser);
      const long fixed = ContextMenuFixedSize();
      // Rows of a submenu have their own numbering, so at depth above 0 even row 0 belongs to the
      // owner. Without an owner callback the event goes back unchanged.
      if (chooser->depth > 0 || n >= fixed)
        return owner != nullptr && owner->contextEvent != nullptr ? owner->contextEvent(owner, chooser, event, param)
                                                                  : event;
      // Tested before CloseAll, because the owner is reached through the open chooser. A refused
      // row leaves the menu open.
      if (FixedDisabled(n, owner)) {
        CalcWarning();
        return 0;
      }
      chooser->CloseAll();
      switch (n) {
        case 0:
        case 1:
          HomeScreen::GetFromHome(n == 1);
          break;
        case 2:
          if (MenuHost.openChat != nullptr)
            MenuHost.openChat();
          else
            CalcWarning();
          break;
        default:
          // Row 3 ends here. PollShown is asked again because the menus have been closed since the
          // row was checked.
          if (PollShown() && MenuHost.startPoll != nullptr) MenuHost.startPoll();
          break;
      }
      return 0;
    }
    case kChooseEvKey: {
      const auto *key = static_cast<const TKeyEvent *>(param);
      // Answering 0 for the Menu key keeps it from being passed on while the menu is open; other
      // keys go back unchanged.
      return key != nullptr && key->key == K_Menu ? 0 : event;
    }
    case kChooseEvClosing:
      // Only the main menu removes the soft keys: a closing submenu leaves them for the menu still
      // open beneath it.
      if (chooser->depth == 0 && WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
      return 1;
    default:
      return event;
  }
}
