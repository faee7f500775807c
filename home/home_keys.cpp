// The keys of the Home history window: selecting, panning, deleting and copying items, and the
// hand-over of keys and typed text to the command line.
#include <algorithm>
#include <cstdlib>

#include "home/home_list.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace HomeScreen {

// Selects n and then moves scroll just enough to show it, scroll being the distance from the
// bottom of the newest group up to the bottom of the list area. The picker refuses -1, so it keeps
// a selection. The two scroll rules below overlap on direction 0, a jump, where both apply.
bool CHomeList::SetCursor(long n, long direction) {
  const long size = ShownCount();
  if (n < -1 || n >= size || (picker && n == -1)) return false;
  selected = n;
  flags |= kRepaint;
  SetMenu(false);
  if (n == -1) {
    scroll = 0;
    return true;
  }
  // D: from the bottom of the newest group (separators included) up to the item's top.
  long group = 0, before = 0;
  for (;;) {
    // The walk needs each group's count and height, so a group not laid out yet is calculated
    // here. Stepping by groupCount keeps group on the first item of a group, as CalculateGroup
    // needs.
    if (!(items[group].flags & ItemLaidOut)) CalculateGroup(group);
    if (group + items[group].groupCount > n) break;
    before += items[group].groupHeight + SeparatorHeight;
    group += items[group].groupCount;
  }
  // Example: newest group 40 high, separator 3, then a group 50 high with the item at y 20, 30
  // high. D = 43 + 50 - 20 = 73, and the item's bottom lies at 73 - 30 = 43.
  const long D = before + items[group].groupHeight - items[n].y;
  const long itemHeight = items[n].height;
  if (direction >= 0) {
    if (scroll > D - itemHeight) scroll = D - itemHeight;
    // Comes second so that the top wins when the item is taller than the area.
    if (D > scroll + ItemsHeight()) scroll = D - ItemsHeight();
  }
  if (direction <= 0 && (n < bottomItem || (n == bottomItem && bottomCut))) scroll = D - itemHeight;
  return true;
}

bool CHomeList::delItem(long n) {
  const long size = ShownCount();
  if (n < 0 || n >= size) return false;
  // The group's start is looked up before the deletion, while the flags still match the items.
  long first = n;
  while (first > 0 && !(items[first].flags & ItemFirstOfGroup)) --first;
  if (!DoDelItem(n)) return false;
  std::free(items[n].text);
  std::move(items + n + 1, items + CalcHistorySize, items + n);
  // After the shift the last two slots hold the same text pointer; blanking the last one leaves a
  // single owner.
  items[CalcHistorySize - 1] = TItemLayout{};
  ForceItemRecalculate(std::min(n, CalcHistorySize - 1));
  // If the group's oldest item went, slot n now starts the next group and the recalculation above
  // stops there. Laying out from first corrects the count and height of the items that remain.
  if (first < DoGetStackSize()) CalculateGroup(first);
  flags |= kRepaint;
  CCommandLine *line = TheCommandLine();
  if (DoGetStackSize() == 0 && line != nullptr && !line->IsEmpty()) {
    ClearSelection();
    SetFocusCommandLine();
    return true;
  }
  // The oldest item went, so the selection steps to its newer neighbour, or to none when the
  // history is now empty. Otherwise index n already means the next older item.
  if (n >= DoGetStackSize()) SetCursor(n - 1, 0);
  return true;
}

void CHomeList::Pan(long n, long to) {
  TStackProperty *property = DoGetItemProperty(n);
  if (property == nullptr) return;
  const long levels = LevelsWidth();
  // Example with level numbers: an item 400 wide in a list 320 wide pans at most 400 - 320 + 24 =
  // 104; one that fits gives 0.
  const long most = std::max(0L, items[n].width - width + levels);
  property->pan = uint32_t(std::clamp(to, 0L, most));
  flags |= kRepaint;
}

bool CHomeList::KeyEvent(TKeyEvent *event) {
  if (picker) return Cwindow::KeyEvent(event);  // the picker's key hook
  const long size = ShownCount();
  const long n = selected >= 0 ? selected : 0;
  const long shown = drawnSelected >= 0 ? drawnSelected : 0;
  switch (event->key) {
    case K_Up:
    case K_Down:
      // When no repeat starts, the single step is made here.
      if (!event->AutoRepeat(this, RepeatMove, nullptr, KeyDownBit(event->key))) RepeatMove(this, nullptr, event->key);
      return true;
    case K_Left:
    case K_Right:
      if (!event->AutoRepeat(this, RepeatPan, nullptr, KeyDownBit(event->key))) RepeatPan(this, nullptr, event->key);
      return true;
    case KS_Up:
      if (size > 0) SetCursor(size - 1, 1);
      return true;
    case KS_Down:
      SetCursor(-1, 0);
      SetFocusCommandLine();
      return true;
    case KS_Left:
      Pan(shown, 0);
      return true;
    case KS_Right:
      if (size > 0) Pan(shown, items[shown].width - width + LevelsWidth());
      return true;
    case KA_Up:
      // The first press goes to the top visible item, the next a page further. With items 3 to 7
      // visible and 7 selected, the target is 2 * 7 - 3 = 11, or the oldest item if that is
      // nearer.
      if (size > 0) SetCursor(selected == topItem ? std::min(size - 1, 2 * topItem - bottomItem) : topItem, 1);
      return true;
    case KA_Down:
      if (size > 0) SetCursor(selected == bottomItem ? std::max(-1L, 2 * selected - topItem) : bottomItem, -1);
      return true;
    case KS_Esc: {
      ClearSelection();
      CCommandLine *line = TheCommandLine();
      if (DoKeyEvent(KS_Esc, -1)) {
        // The view took the key, so a push of the full cache size frees each cached text and
        // blanks each slot.
        push(CalcHistorySize);
        if (line != nullptr && !line->IsEmpty()) SetFocusCommandLine();
      }
      return true;
    }
    case K_Bksp:
    case KS_Bksp:
      // An empty history is the view's: the RPN view reports too few items.
      if (size == 0 && DoKeyEvent(event->key, n)) return true;
      delItem(n);
      return true;
    case KS_View: {
      if (selected < 0) return false;
      wchar_t *text = DoGetItem(selected, 1);
      // Text handed to the clipboard hook is not freed here; only the other branch frees it.
      if (text != nullptr && WindowHooks.calc.copyToClipboard != nullptr)
        WindowHooks.calc.copyToClipboard(text, true, false);
      else
        std::free(text);
      return true;
    }
    case K_Abc:
    case KS_Abc:
    case KS_Mul:
      // Display forms of the item: its layout is forgotten before the view changes it.
      if (size == 0) return true;
      ForceItemRecalculate(n);
      if (DoKeyEvent(event->key, n)) return true;
      break;
    default:
      break;
  }
  if (event->key != KS_Minus) {
    if (DoKeyEvent(event->key, n) || Cwindow::KeyEvent(event)) return true;
    if (event->key != K_Enter) return false;
    if (selected >= 0) {
      CopyToCommandLine(selected);
      return true;
    }
    // Enter without a selection: the command line gets the keys before its entry is evaluated.
    SetFocusCommandLine();
    return EnterFromList();
  }
  return size > 0 && DoKeyEvent(event->key, n);
}

void CHomeList::CopyToCommandLine(long n) {
  wchar_t *text = DoGetItem(n, 1);
  if (text == nullptr) return;
  // The event only lends the text, which is freed once TextEvent returns.
  TTextEvent e{msgText, text, 0, 0, 0, 0, 0};
  ClearSelection();
  TextEvent(&e);
  std::free(text);
}

bool CHomeList::TextEvent(TTextEvent *event) {
  CCommandLine *line = TheCommandLine();
  // Text is refused unless the command line returns its keys to this list.
  if (line == nullptr || line->returnFocus != this) return false;
  ClearSelection();
  SetFocusCommandLine();
  return line->TextEvent(event);
}

bool CHomeList::EscCancel(Cwindow *) {
  if (picker) {
    // No member may be touched after this, nor the list by the caller.
    delete this;
    return true;
  }
  if (selected < 0) return false;
  ClearSelection();
  CCommandLine *line = TheCommandLine();
  if (line != nullptr && !line->IsEmpty()) SetFocusCommandLine();
  return true;
}

}  // namespace HomeScreen
