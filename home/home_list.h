// The Home history window: earlier entries and their results above the command line, newest at
// the bottom, laid out in groups (an entry with its results) and drawn as two-dimensional math
// from the shared tree cache, or as plain text.
//
// The window holds no history of its own: each view reads and changes its storage through the
// virtual item operations. Item indexes count from the newest item (0) to the oldest.
#pragma once

#include <algorithm>
#include <cstdint>

#include "home/home_hooks.h"
#include "objects/eval/calc_state.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"

class CEqw5Tree;
struct TCasValue;

namespace HomeScreen {

// The layout of one item, cached until the item changes.
struct TItemLayout {
  wchar_t *text;   // the display text (plain-text display), malloc'ed; null until laid out
  unsigned eqwId;  // key of the item's tree in the shared tree cache, 0 when unknown
  long width, x, height;
  long y;  // from the top of the item's group
  uint8_t flags;
  long groupCount, groupHeight;
  long drawnTop;  // top in the list area at the last draw (items bottomItem to topItem)
};

// Bits of TItemLayout::flags.
enum : uint8_t {
  ItemLastOfGroup = 1,   // the oldest item of its group
  ItemFirstOfGroup = 2,  // the newest item of its group
  ItemLaidOut = 4,
};

inline constexpr long TitleHeight = 20;
// Columns kept free right of a right-aligned item at every font size, so that glyphs drawn past
// their advance (the imaginary i, the last digit of a long decimal) stay whole on the screen.
inline constexpr long RightMargin = 4;
inline constexpr long SeparatorHeight = 3;
// Blank rows kept below the newest item: what an item draws on its bottom row (the foot of a
// square root's stroke) then never meets the rule at the top of the command line under the list.
inline constexpr long BottomGap = 2;
inline constexpr long LevelNumberWidth = 24;

// The bit of a key's physical key in the key-down mask, which keeps a key repeat going.
inline constexpr unsigned long long KeyDownBit(long code) {
  return PhysicalKey(code) >= 0 ? 1ull << PhysicalKey(code) : 0;
}

// Whether the history shows two-dimensional math (else plain text), and its font size.
bool TwoDimensionalDisplay();
long HistoryFont();

class CHomeList : public Cwindow {
 public:
  CHomeList(Cwindow *parent, long x, long y, long width, long height);
  // The history picker (home/history_picker.cpp): a framed pop-up over the screen showing this
  // history, with the newest item selected, that types the picked item into the window that had
  // the keys.
  CHomeList(Cwindow *parent, bool cas);
  ~CHomeList() override;

  bool Draw() override;
  // The indicators and the clock of the title bar, when they change.
  void DrawIndicClockTitle() override;
  // Typed text goes to the command line, which takes the keys.
  bool TextEvent(TTextEvent *event) override;
  // Selecting, panning, deleting and copying items; Enter copies the selected item into the
  // command line, or without a selection evaluates the command line's entry.
  bool KeyEvent(TKeyEvent *event) override;
  // Escape clears the selection; false without one.
  bool EscCancel(Cwindow *window) override;
  // Taps select and copy items, drags scroll the list or pan an item (home/home_touch.cpp).
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  // The text the host's Copy takes: the selected item in copy form; nothing without a selection.
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  virtual bool HasLevelNumbers() { return false; }
  // The text of item n (form 0 display, 1 copy, 2 edit), malloc'ed; null when out of range.
  virtual wchar_t *DoGetItem(long n, long form) { return nullptr; }
  virtual TStackProperty *DoGetItemProperty(long n) { return nullptr; }
  virtual bool DoDelItem(long n) { return false; }
  // A key of the view on item n; true when taken.
  virtual bool DoKeyEvent(long key, long n) { return false; }
  virtual long DoGetStackSize() { return 0; }
  // The number of items shown: the history's size, at most the layout cache's.
  long ShownCount() { return std::min(DoGetStackSize(), CalcHistorySize); }
  // The width of the level numbers on the left (0 without them).
  long LevelsWidth() { return HasLevelNumbers() ? LevelNumberWidth : 0; }
  // The horizontal pan of item n (0 without its properties).
  long PanOf(long n) {
    const TStackProperty *property = DoGetItemProperty(n);
    return property != nullptr ? long(int32_t(property->pan)) : 0;
  }
  // A new tree of item n owned by the caller, or null.
  virtual CEqw5Tree *DoGetEqw(long n) { return nullptr; }
  // Evaluates an entry; false on a syntax error, with *errorAt its position.
  virtual bool DoEnter(const wchar_t *text, long *errorAt, bool repeat, bool approx) { return false; }
  // The CAS value of item n, or null (the views that hold no CAS values).
  virtual const TCasValue *DoGetGen(long n) { return nullptr; }
  // The title: the current app's name, or the view's own.
  virtual const wchar_t *Title();
  // Which last command an entry of this view repeats and updates.
  virtual THomeEntryKind EntryKind() { return HomeEntryAlgebraic; }
  virtual const TMenuStructure *GetMenu() { return nullptr; }
  virtual const TMenuStructure *GetMenuSel() { return nullptr; }
  virtual void BringUpCommandLine(TTextEvent *first) {}

  // Lays out the group that starts at item first.
  void CalculateGroup(long first);
  // Forgets the layout of item n (-1: of every item).
  void ForceItemRecalculate(long n);
  // Makes room for count new items at the newest end of the layout cache.
  void push(long count);
  // The tree of item n from the shared tree cache, built and measured on a miss; null when none.
  CEqw5Tree *GetObjEqw(long n, unsigned *key);
  // Selects item n (-1: none) and scrolls it into view: direction 1 from a newer item, -1 from an
  // older one, 0 a jump. False, changing nothing, when n is out of range.
  bool SetCursor(long n, long direction);
  // Deletes item n from the history; false when out of range.
  bool delItem(long n);
  // Sets the horizontal pan of item n, within the item.
  void Pan(long n, long to);
  // Repeat steps of held keys: Up and Down move the selection, Left and Right pan the shown item
  // a pixel at a time.
  static unsigned RepeatMove(Cwindow *window, void *data, long key);
  static unsigned RepeatPan(Cwindow *window, void *data, long key);
  // Types the copy form of item n into the command line.
  void CopyToCommandLine(long n);
  // Clears the selection and scrolls to the newest group.
  void ClearSelection();
  // The command line gets the keys, with the menu of this window.
  void SetFocusCommandLine();
  void SetMenu(bool push);
  // The item drawn at (x, y) in window coordinates, -1 when none.
  long GetItemAt(long x, long y);

  bool picker = false, pickerCAS = false;
  bool closing = false;  // the destructor runs
  long gesture = 0;      // of the touch under way: 0 undecided, 1 vertical, 2 horizontal, 3 handled
  long bottomItem = 0, topItem = 0, bottomCut = 0;
  long scroll = 0, scrollMax = 0;
  long drawnSelected = -1, selected = -1;
  TItemLayout items[CalcHistorySize];

 private:
  // The picker's part of the destructor: the keys and the soft-key menu go back.
  void ClosePicker();
  bool SameGroup(long a, long b);
  long ListHeight() const { return height - TitleHeight; }
  // The rows of the list area the items lie in: all but the gap at its bottom.
  long ItemsHeight() const { return ListHeight() - BottomGap; }
  // Forgets the cached layout of one item, its text included.
  static void Forget(TItemLayout &item);
  // Draws item n with its group's content top at contentTop in the list area.
  void DrawItem(long n, long contentTop, long pan);
  // The stack level number of item n at the left edge (RPN).
  void DrawLevelNumber(long n, long contentTop);
};

// The open Home window, null while the Home view is closed.
CHomeList *HomeWindow();
// Enter in the history window without a selection: the command line's entry is evaluated (approx:
// approximately), the last commands and the command line left as they are.
bool EnterFromList(bool approx = false);

}  // namespace HomeScreen
