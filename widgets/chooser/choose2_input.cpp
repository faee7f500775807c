// What a chooser does with keys, taps and typed text, and the default handlers of the events.
#include <algorithm>
#include <cwctype>

#include "runtime/clock.h"
#include "ui/events/gestures.h"
#include "ui/events/timers.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "widgets/chooser/choose2.h"
#include "widgets/chooser/choose2_place.h"

// Append reads the time through this pointer, so another time source can be put in. It must count
// in milliseconds, as the difference is compared with kChooseSearchResetMs.
uint32_t (*CChoose2Search::clock)() = KeldaGetNow;

namespace {

// Physical-key bits that keep the arrow keys repeating.
constexpr unsigned long long kUpBit = 0x4, kLeftBit = 0x80, kRightBit = 0x100, kDownBit = 0x1000;

// The event an arrow key repeats, by key code.
long RepeatedEvent(long key) {
  // Zero means that the key is none of these six; KeyEvent and Repeat both test for it.
  switch (key) {
    case K_Up:
      return kChooseEvUp;
    case K_Left:
      return kChooseEvLeft;
    case K_Right:
      return kChooseEvRight;
    case K_Down:
      return kChooseEvDown;
    case KA_Up:
      return kChooseEvPageUp;
    case KA_Down:
      return kChooseEvPageDown;
    default:
      return 0;
  }
}

// Selected() is read at every call, so each repeat starts from where the last one ended. Codes up
// to kChooseEvDown carry the index and later ones null, which relies on the order of the event
// constants. Left can delete the chooser, so ch is not touched after RunEvent.
unsigned Repeat(Cwindow* target, void*, long key) {
  CChoose2* ch = dynamic_cast<CChoose2*>(target);
  long code = RepeatedEvent(key);
  if (!ch || !code) return 0;
  ch->RunEvent(code, code <= kChooseEvDown ? reinterpret_cast<void*>(ch->Selected()) : nullptr);
  return 1;
}

// Hot-key entry of a list key, -1 for none.
long ListHotkey(long key) {
  // The offsets continue the count of HotkeyText: K_7 gives 6, labelled 7, and K_Vars gives 9,
  // labelled A. The keys of each range must have consecutive codes.
  if (key >= K_1 && key <= K_3) return key - K_1;
  if (key >= K_4 && key <= K_6) return 3 + key - K_4;
  if (key >= K_7 && key <= K_9) return 6 + key - K_7;
  if (key >= K_Vars && key <= K_Abc) return 9 + key - K_Vars;
  if (key >= K_Power && key <= K_Comma) return 14 + key - K_Power;
  return -1;
}

// Row and column of a grid key, false for none.
bool GridHotkey(long key, long* row, long* column) {
  // Each row is four consecutive key codes from its start, so K_4 gives row 1, column 0.
  static constexpr long kRowStarts[4] = {K_7, K_4, K_1, K_0};
  for (long r = 0; r < 4; ++r)
    if (key >= kRowStarts[r] && key < kRowStarts[r] + 4) {
      *row = r;
      *column = key - kRowStarts[r];
      return true;
    }
  return false;
}

}  // namespace

// ---- Search -------------------------------------------------------------------------------------

void CChoose2Search::Clear(Cwindow* window, bool clearText) {
  active = false;
  // The old timer is deleted before its handle is overwritten, since it could not be stopped
  // afterwards. A null window leaves the running timer alone.
  if (window && Timerss) {
    Timerss->DeleteTimer(timer);
    timer = Timerss->GetTimer(kChooseSearchResetMs, RefreshChoose, window);
  }
  if (clearText) text.clear();
}

// A pause longer than kChooseSearchResetMs starts a new prefix; otherwise the typed text extends
// the old one.
void CChoose2Search::Append(const wchar_t* typed) {
  uint32_t now = clock();
  // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32.
  if (now - lastTime > kChooseSearchResetMs) text.clear();
  text += typed;
  lastTime = now;
}

// Both arguments are ignored: the chooser reset is the one that holds the keys when the timer
// fires. If another kind of window holds them, nothing is reset.
unsigned CChoose2Search::RefreshChoose(long, Cwindow*) {
  CChoose2* ch = Desktop ? dynamic_cast<CChoose2*>(Desktop->keyTarget) : nullptr;
  if (!ch) return 0;
  ch->search.active = false;
  ch->search.text.clear();
  ch->flags |= Cwindow::kRepaint;
  return kChooseSearchResetMs;
}

// Case is ignored and an empty prefix matches any text. A text shorter than the prefix fails at
// its closing zero, so the loop does not read past it.
bool CChoose2::StartsWith(const wchar_t* text, const wchar_t* prefix) {
  if (!text || !prefix) return false;
  for (; *prefix; ++text, ++prefix)
    if (std::towlower(*text) != std::towlower(*prefix)) return false;
  return true;
}

// The scan begins at start itself, so a longer prefix keeps the current entry while it still
// matches. With 5 entries and start 3 the order is 3, 4, 0, 1, 2. With no match, or no entries,
// start comes back, but the typed text stays in the prefix.
long CChoose2::SearchItem(const TChoose2Obj* container, long start, CChoose2Search* search, const wchar_t* text) {
  search->Append(text);
  long count = TChoose2Container::GetNbObjs(container);
  for (long k = 0; k < count; ++k) {
    long i = (std::max(start, 0L) + k) % count;
    if (StartsWith(TChoose2Container::GetNthItemText(container, i), search->text.c_str())) return i;
  }
  return start;
}

// Scans in the same way from the selection, and also shows the search and restarts its timer, so
// the text stays up until a full interval has passed without typing. With no match the selection
// stays where it is.
void CChoose2::SearchItem(const wchar_t* text) {
  search.active = true;
  if (Timerss) {
    Timerss->DeleteTimer(search.timer);
    search.timer = Timerss->GetTimer(kChooseSearchResetMs, CChoose2Search::RefreshChoose, this);
  }
  search.Append(text);
  for (long k = 0; k < layout.count; ++k) {
    long i = (std::max(layout.selected, 0L) + k) % layout.count;
    if (StartsWith(GetNthItemText(i), search.text.c_str())) {
      SetSelected(i);
      break;
    }
  }
  flags |= kRepaint;
}

bool CChoose2::TextEvent(TTextEvent* event) {
  if (event->text) SearchItem(event->text);
  return true;
}

// ---- Hot keys -----------------------------------------------------------------------------------

bool CChoose2::HotkeyExec(long index) {
  // False lets KeyEvent go on to the key's other meanings after the warning.
  if (index >= layout.count) {
    CalcWarning();
    return false;
  }
  SetSelected(index);
  // Choosing can close this chooser, so no member is read after the dispatch.
  return DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(index)) == 0;
}

bool CChoose2::DoHotkeys(const TKeyEvent* e) {
  long index = -1;
  if (AsGrid(root)) {
    long row, column;
    // Without the column test, the fourth key of the top row in a 3-column grid would give index
    // 3, the first cell of the next row.
    if (!GridHotkey(e->key, &row, &column) || column >= columns) return false;
    index = row * columns + column;
  } else {
    // A longer list takes no hot keys at all, not even for its first entries.
    if (layout.count > kChooseMaxListHotkeys) return false;
    index = ListHotkey(e->key);
    if (index < 0) return false;
  }
  return HotkeyExec(index);
}

// ---- Keys ---------------------------------------------------------------------------------------

bool CChoose2::KeyEvent(TKeyEvent* e) {
  // The order sets the priority: the key event, which takes the key by returning 0, then hot keys,
  // arrows and the special keys; the rest goes to Cwindow. Several branches can delete the
  // chooser, so they return without touching its members.
  if (RunEvent(kChooseEvKey, e) == 0) return true;
  if (HotkeysOn() && DoHotkeys(e)) return true;
  long key = e->key;
  if (long code = RepeatedEvent(key)) {
    // KA_Up and KA_Down share the bits of the plain arrows. The last arm can only be K_Right, as
    // RepeatedEvent has ruled out every other key.
    unsigned long long bit = key == K_Up || key == KA_Up       ? kUpBit
                             : key == K_Down || key == KA_Down ? kDownBit
                             : key == K_Left                   ? kLeftBit
                                                               : kRightBit;
    // The repeat's first call runs the event at once.
    if (!e->AutoRepeat(this, Repeat, nullptr, bit))
      RunEvent(code, code <= kChooseEvDown ? reinterpret_cast<void*>(layout.selected) : nullptr);
    return true;
  }
  switch (key) {
    case KS_Up:
      RunEvent(kChooseEvTop, nullptr);
      return true;
    case KS_Down:
      RunEvent(kChooseEvBottom, nullptr);
      return true;
    case K_Enter:
      DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(layout.selected));
      return true;
    default:
      break;
  }
  // Drops the whole search text, not one character. With no search active the key falls through to
  // the tests below.
  if (PhysicalKey(key) == K_Bksp && search.active) {
    search.Clear(nullptr, true);
    flags |= kRepaint;
    return true;
  }
  if (key == K_On && !(options & kChoosePersistent)) {
    delete this;
    return true;
  }
  if (e->IsViewChange() && !(options & kChoosePersistent)) {
    // Only a chain opened from a menu key gives way to the view change; otherwise the chooser
    // stays and warns. The key is a local copy, so it can still be handed on after CloseAll.
    if (GetTopChooseParent()->menuKey >= 0) {
      CloseAll();
      if (WindowHooks.calc.keyPressed) WindowHooks.calc.keyPressed(key);
    } else {
      CalcWarning();
    }
    return true;
  }
  return Cwindow::KeyEvent(e);
}

// A hook replaces all of this, the deletion included. Otherwise, if no window holds the keys after
// the deletion, the CAS or home hook is called; home also serves when CAS mode is on but has no
// hook.
bool CChoose2::EscCancel(Cwindow* window) {
  if (escHook) return escHook(window);
  delete window;
  if (Desktop && !Desktop->keyTarget) {
    if ((CalcEvalState.stateWord & kCalcCasMode) && WindowHooks.calc.setCas)
      WindowHooks.calc.setCas();
    else if (WindowHooks.calc.setHome)
      WindowHooks.calc.setHome();
  }
  return true;
}

// True means that the chooser has deleted itself; a full-screen one stays and returns false.
bool CChoose2::CleanSlate() {
  if (options & kChooseFullScreen) return false;
  delete this;
  return true;
}

// The selected entry's help comes first. A submenu then asks its parent, which tries its own
// selected entry before going further up; other choosers use the root. Both 0 and kChooseNoHelp
// count as no help.
THelpID CChoose2::GetHelpID() {
  auto useful = [](THelpID id) { return id != 0 && id != kChooseNoHelp; };
  if (layout.count > 0 && useful(GetSelectedObj()->HelpId())) return GetSelectedObj()->HelpId();
  THelpID id = parentChooser && (options & kChooseSubmenu) ? parentChooser->GetHelpID() : root->HelpId();
  if (useful(id)) return id;
  return kChooseNoHelp;
}

// An empty chooser leaves the buffer as it was and still returns true.
bool CChoose2::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) {
  if (layout.count > 0) AddToMallocedString(GetNthItemText(layout.selected), buffer, length, capacity);
  return true;
}

// ---- Taps ---------------------------------------------------------------------------------------

bool CChoose2::GlobalTap(TMouseEvent* e) {
  // The finger record knows the screen point and the window the tap falls on.
  long screenX = e->touch ? e->touch->rawX : e->x;
  // A tap on this chooser is left to the ordinary handling. Without a finger record hit is null,
  // which matches no chooser, so the loop at the end closes the whole chain.
  Cbitmap* hit = e->touch ? static_cast<Cbitmap*>(e->touch->target) : nullptr;
  if (hit == this) return false;
  if (hit && hit == WindowHooks.menuBar) {
    // From 318 on it is key 5 whatever the division gives; the clamp keeps other positions within
    // the six keys.
    long k = screenX >= 318 ? 5 : std::clamp(screenX / Cmenu::kKeyStride, 0L, 5L);
    CChoose2* top = GetTopChooseParent();
    // A second tap on the key that opened the chain only closes it.
    if (top->menuKey == k) {
      CloseAll();
      return true;
    }
    if (WindowHooks.menuBar->current.flags & (TMenuStructure::kPassThrough << k)) return false;
    // Read before CloseAll, while top still exists.
    bool fromKey = top->menuKey >= 0;
    // The key as shown: closing the choosers may put back the menu they covered.
    const TMenuItem* item = WindowHooks.menuBar->current.items[k];
    CloseAll();
    if (fromKey && Desktop) Desktop->flags |= kRepaint;
    if (item) item->Click(k);
    return true;
  }
  // Close choosers from the top of the chain down to the tapped one; the tap goes on.
  CChoose2* c = GetTopOfChain();
  while (c && c != hit) {
    // The parent must be read before the delete. A chooser that is no submenu ends the chain. This
    // chooser may be among those deleted, so nothing of it is used afterwards.
    CChoose2* below = (c->options & kChooseSubmenu) ? c->parentChooser : nullptr;
    delete c;
    c = below;
  }
  return false;
}

// False means that the tap was not used. A tap below the last entry of a list is used up without
// effect, while one on an empty grid cell is not.
bool CChoose2::TapOnEntry(long x, long y) {
  long top = marginTop + layout.titleHeight;
  if (x < 0 || x > layout.windowWidth || y < top || y > layout.windowHeight) return false;
  long index = AsGrid(root) ? GetItemAtGrid(x, y) : GetItemAt(x, y);
  if (index < 0 || index >= layout.count) return AsGrid(root) ? false : true;
  // SetSelected overwrites the selection, and the two-tap test needs the old one: the first tap on
  // an entry selects it, the next one chooses it.
  long before = layout.selected;
  SetSelected(index);
  if ((options & kChooseMultiMarks) && !(options & kChooseDotMark) && !AsGrid(root)) {
    // The mark is flipped here only when the event comes back nonzero, that is, unhandled. Index
    // 70 is bit 6 of word 1.
    if (RunEvent(kChooseEvToggleMark, reinterpret_cast<void*>(index)) != 0)
      layout.marks[index / 64] ^= 1ull << (index % 64);
    flags |= kRepaint;
    return true;
  }
  if ((options & kChooseTwoTap) && index != before) return true;
  DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(index));
  return true;
}

bool CChoose2::MouseEvent(TMouseEvent* e, bool captured) {
  if (!HasFocus()) return false;
  // A captured event counts only if it is a tap, and GlobalTap decides on it. The cases below use
  // coordinates inside the window.
  if (captured) return e->type == msgTap ? GlobalTap(e) : false;
  switch (e->type) {
    case msgTap: {
      if ((options & kChooseFullScreen) && (options & kChooseHasTitle) &&
          CTitle::MouseHandling(e, 0, 0, marginLeft, marginTop, layout.windowWidth))
        return true;
      // The marks are tested before the entries, since they have their own corners of the window.
      // The information area is placed in screen coordinates, hence the added x.
      if (!info.empty() && e->x >= layout.windowWidth - 20 && e->x <= layout.windowWidth && e->y <= 20) {
        CInfoArea::Start(this, x + layout.windowWidth, y, info.c_str());
        return true;
      }
      if (search.enabled && e->x >= 1 && e->x <= 20 && e->y <= 20) {
        // Starts the search with no text yet and locks alpha entry, so the next keys can be typed
        // as letters.
        search.active = true;
        CalcEvalState.stateWord |= kCalcAlpha | kCalcAlphaLock;
        if (Desktop) Desktop->flags |= kRepaint;
        return true;
      }
      return TapOnEntry(e->x, e->y);
    }
    // A long press selects the entry without choosing it.
    case msgLongPress: {
      long index = AsGrid(root) ? GetItemAtGrid(e->x, e->y) : GetItemAt(e->x, e->y);
      if (index < 0 || index >= layout.count) return false;
      SetSelected(index);
      return true;
    }
    case msgDrag: {
      if (!(options & kChooseScrollBar)) return false;
      // Here y is the distance moved: a downward drag is positive and lowers the scroll position.
      long d = e->y;
      long title = (options & kChooseHasTitle) ? kChooseTitleHeight : 0;
      if (d == 0) return true;
      if (d < 0 && layout.scroll >= layout.contentHeight - marginTop - marginBottom - title) return true;
      if (d > 0 && layout.scroll == 0) return true;
      // The content height less the visible height: with content 300, window 200, margins 2 and 3
      // and title 20, 175 pixels are visible and the limit is 125.
      long most = std::max(0L, layout.contentHeight - layout.windowHeight + marginTop + marginBottom + title);
      layout.scroll = std::clamp(layout.scroll - d, 0L, most);
      flags |= kRepaint;
      return true;
    }
    default:
      return false;
  }
}

// ---- Default events -----------------------------------------------------------------------------

void CChoose2::SendText(long index) {
  // The text is copied first, because CloseAll can take the chooser and its entries with it. After
  // that only locals are used, and the text goes to the window that CloseAll returns, if there is
  // one.
  std::wstring text = TChoose2Obj::Text(this, GetNthItem(index), index);
  Cwindow* previous = CloseAll();
  if (!previous) return;
  TTextEvent e{msgText, text.data(), 0, 0, 0, 0, 0};
  previous->TextEvent(&e);
}

void CChoose2::OpenSubmenu(long index) {
  const TChoose2Obj* entry = GetNthItem(index);
  // The entry's y inside the window: Top 60, scroll 20, margin 2 and title 20 give 62. Adding the
  // window's own y lines the submenu up with its entry.
  long top = layout.Top(index) - layout.scroll + marginTop + layout.titleHeight;
  unsigned inherit = kChooseOwnsUserData | (options & kChooseAltBackground);
  CChoose2* sub;
  if (entry->Kind() == kChooseGridContainer)
    sub = new CChoose2GridSubmenu(Desktop, entry, callback, depth + 1, x + width, y + top, userData, inherit);
  else
    sub = new CChoose2Submenu(Desktop, entry, callback, depth + 1, x + width, y + top, width, 0, userData, inherit);
  // The entries are counted on the finished submenu, so an empty one is made and then deleted with
  // a warning.
  if (sub->GetNbObjs() == 0) {
    delete sub;
    CalcWarning();
  }
}

// Returns 0 for an event it has dealt with and the code itself for one it leaves to others.
long CChoose2::DefaultListEvent(long code, void* param) {
  long count = layout.count;
  // Left and Right mean something only in a submenu or in a list that has submenus; elsewhere they
  // go back unhandled.
  bool nested = (options & kChooseSubmenu) || hasSubmenus;
  switch (code) {
    case kChooseEvChoose: {
      // The selected entry: a slot may have turned another event (whose parameter is no index)
      // into this one.
      long index = layout.selected;
      if (index < 0 || index >= count) return 0;
      if (GetNthItem(index)->IsContainer())
        OpenSubmenu(index);
      else
        SendText(index);
      return 0;
    }
    case kChooseEvLeft:
      if (!nested) return code;
      // A persistent chooser stays open, but the key still counts as handled.
      if (!(options & kChoosePersistent)) delete this;
      return 0;
    case kChooseEvRight:
      if (!nested) return code;
      DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(layout.selected));
      return 0;
    case kChooseEvUp:
    case kChooseEvDown: {
      if (count == 0) return 0;
      // Going up adds count - 1, which the modulo turns into one step back: with 5 entries, 0
      // becomes 4. At most count tries are made, so a list of nothing but skipped entries keeps
      // its selection.
      long step = code == kChooseEvUp ? count - 1 : 1;
      long i = layout.selected;
      for (long tries = 0; tries < count; ++tries) {
        i = (i + step) % count;
        if (!GetNthItem(i)->Has(kChooseSkip)) {
          SetSelected(i);
          break;
        }
      }
      return 0;
    }
    case kChooseEvPageUp: {
      if (count == 0) return 0;
      // The first press goes to the top of what is shown, and only the next one moves by a page.
      // With entries 20 high and 100 visible, entry 10 ends at 220, the target is 120 and entry 6
      // is selected.
      if (firstDrawn >= 0 && layout.selected != firstDrawn) {
        SetSelected(firstDrawn);
        return 0;
      }
      long target = std::max(layout.Bottom(layout.selected) - layout.visibleHeight, 0L);
      long i = layout.selected;
      while (i > 0 && layout.Top(i) > target) --i;
      SetSelected(i);
      return 0;
    }
    case kChooseEvPageDown: {
      if (count == 0) return 0;
      // From the last drawn entry, or the one just before it, the press moves by a page instead.
      // In the same list entry 4 begins at 80, the target is 180 and entry 8, which ends there, is
      // selected.
      if (lastDrawn >= 0 && layout.selected != lastDrawn - 1 && layout.selected < lastDrawn) {
        SetSelected(lastDrawn);
        return 0;
      }
      long target = std::min(layout.Top(layout.selected) + layout.visibleHeight, layout.contentHeight);
      long i = layout.selected;
      while (i < count - 1 && layout.Bottom(i) < target) ++i;
      SetSelected(i);
      return 0;
    }
    case kChooseEvTop:
      SetSelected(0);
      return 0;
    case kChooseEvBottom:
      SetSelected(count - 1);
      return 0;
    case kChooseEvShowSelection:
      MakeSelectionVis();
      return 0;
    default:
      return code;
  }
}

long CChoose2::DefaultGridEvent(long code, void* param) {
  long count = layout.count;
  if (count == 0) return code == kChooseEvChoose ? 0 : code;
  long cols = std::max(columns, 1L);
  long sel = layout.selected;
  // With 10 cells in 4 columns this is 9 - 1 = 8.
  long lastRowStart = (count - 1) - (count - 1) % cols;
  // Adding count keeps the dividend from going negative: from cell 0 of 10, a step of -1 gives 9.
  // If every cell is skipped, the selection stays.
  auto skipTo = [&](long step) {
    long i = sel;
    for (long tries = 0; tries < count; ++tries) {
      i = (i + step + count) % count;
      if (!GetNthItem(i)->Has(kChooseSkip)) return i;
    }
    return sel;
  };
  switch (code) {
    case kChooseEvChoose: {
      long index = layout.selected;
      // A container in a grid is not opened, yet the event counts as handled.
      if (index >= 0 && index < count && !GetNthItem(index)->IsContainer()) SendText(index);
      return 0;
    }
    case kChooseEvLeft:
      // In a submenu, Left on the first cell goes back by closing it instead of wrapping to the
      // last cell.
      if (sel == 0 && (options & kChooseSubmenu)) {
        delete this;
        return 0;
      }
      SetSelected(skipTo(-1));
      return 0;
    case kChooseEvRight:
      SetSelected(skipTo(1));
      return 0;
    case kChooseEvUp:
      // From the top row it wraps to the last row in the same column. If that row is too short,
      // the last cell is taken: with 6 cells in 4 columns, cell 3 gives 7, cut to 5.
      if (sel >= cols)
        SetSelected(sel - cols);
      else
        SetSelected(std::min(lastRowStart + sel % cols, count - 1));
      return 0;
    case kChooseEvDown:
      // Past the end it wraps to the top of the same column: with 10 cells in 4 columns, 7 gives
      // 11 and then 3.
      SetSelected(sel + cols < count ? sel + cols : (sel + cols) % cols);
      return 0;
    case kChooseEvPageUp:
    case kChooseEvPageDown:
    case kChooseEvShowSelection:
      MakeSelectionVis();
      return 0;
    case kChooseEvTop:
      // The column is kept: in 4 columns, cell 9 goes to cell 1, not to cell 0.
      SetSelected(sel % cols);
      return 0;
    case kChooseEvBottom:
      SetSelected(std::min(lastRowStart + sel % cols, count - 1));
      return 0;
    default:
      return code;
  }
}
