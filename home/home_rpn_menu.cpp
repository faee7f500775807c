// The soft keys of the RPN view (Stack, Roll, Rolld, Pick and Show while an item is selected) and
// the stack chooser that Stack opens: drop, duplicate, echo and make a list of the levels up to
// the selected one.
#include <iterator>

#include "home/home_menu.h"
#include "home/home_rpn.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"

namespace HomeScreen {

namespace {

constexpr TStringID StackLabel = 0x645, RollLabel = 0x64B, RolldLabel = 0x64A, PickLabel = 0x648, ShowLabel = 0xF;
constexpr TStringID DropText = 0x647, DuplicateText = 0x646, EchoText = 0x600, ListText = 0x649;

// The RPN view the items act on: the key target, or the window it gives the keys back to.
CHomeRPN *RpnOfKeys() {
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  if (target == nullptr) return nullptr;
  if (auto *view = dynamic_cast<CHomeRPN *>(target)) return view->picker ? nullptr : view;
  if (dynamic_cast<CHomeList *>(target) != nullptr) return nullptr;
  auto *view = dynamic_cast<CHomeRPN *>(target->returnFocus);
  return view != nullptr && !view->picker ? view : nullptr;
}

bool ShowRpnClick(const TMenuItem *, long) {
  if (CHomeRPN *view = RpnOfKeys()) ShowItem(view);
  return true;
}

// The chooser's entries, in the order of the view's operations.
enum TStackItem : long { StackDrop, StackDuplicate, StackEcho, StackList };

long StackEvent(CChoose2 *chooser, long event, void *param) {
  if (event != kChooseEvChoose) return event;
  chooser->CloseAll();
  auto *view = Desktop != nullptr ? dynamic_cast<CHomeRPN *>(Desktop->keyTarget) : nullptr;
  if (view == nullptr || view->selected < 0) return 0;
  const long s = view->selected;
  switch (reinterpret_cast<long>(param)) {
    case StackDrop:
      view->DropLevels(s);
      break;
    case StackDuplicate:
      view->DuplicateLevels(s);
      break;
    case StackEcho:
      CopyItem(view);
      break;
    case StackList:
      view->ListLevels(s);
      break;
    default:
      break;
  }
  return 0;
}

const TChoose2Item DropItem = {{Choose2Header(kChooseItem, DropText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item DuplicateItem = {{Choose2Header(kChooseItem, DuplicateText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item EchoItem = {{Choose2Header(kChooseItem, EchoText), nullptr}, nullptr, 0, nullptr};
const TChoose2Item ListItem = {{Choose2Header(kChooseItem, ListText), nullptr}, nullptr, 0, nullptr};
const TChoose2Obj *const StackEntries[] = {&DropItem, &DuplicateItem, &EchoItem, &ListItem};
static_assert(std::size(StackEntries) == StackList + 1, "one entry per stack operation");
const TChoose2Container StackTree = {{Choose2Header(kChooseContainer), nullptr},
                                     StackEntries,
                                     long(std::size(StackEntries)),
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     0,
                                     nullptr};

const TMenuItem StackItem = {nullptr, StackLabel, StackClick, nullptr};
const TMenuItem RollItem = {nullptr, RollLabel, RollClick, nullptr};
const TMenuItem RolldItem = {nullptr, RolldLabel, RolldClick, nullptr};
const TMenuItem PickItem = {nullptr, PickLabel, PickClick, nullptr};
const TMenuItem ShowRpnItem = {nullptr, ShowLabel, ShowRpnClick, nullptr};

const TMenuStructure RpnMenu = {{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};
const TMenuStructure RpnMenuSel = {{&StackItem, &RollItem, &RolldItem, &PickItem, nullptr, &ShowRpnItem}, 0, nullptr};

// A stack operation on the selected level; the message of too few items without a selection or
// when the operation finds no such level.
bool OnSelected(bool (CHomeRPN::*operation)(long)) {
  CHomeRPN *view = RpnOfKeys();
  if (view == nullptr) return true;
  if (view->selected < 0 || !(view->*operation)(view->selected)) ShowTooFewArguments();
  return true;
}

}  // namespace

bool RollClick(const TMenuItem *, long) { return OnSelected(&CHomeRPN::Roll); }
bool RolldClick(const TMenuItem *, long) { return OnSelected(&CHomeRPN::Rolld); }
bool PickClick(const TMenuItem *, long) { return OnSelected(&CHomeRPN::Pick); }

bool StackClick(const TMenuItem *, long) {
  if (Desktop != nullptr) new CChoose2MenuSelection(Desktop, &StackTree, StackEvent, 0, StackList, nullptr, 0);
  return true;
}

const TMenuStructure *CHomeRPN::GetMenu() { return &RpnMenu; }
const TMenuStructure *CHomeRPN::GetMenuSel() { return &RpnMenuSel; }

}  // namespace HomeScreen
