// The chooser window: shows one container of a chooser tree as a list or a grid, keeps the
// selection, handles keys, taps and typed text, opens nested containers as submenus and reports
// what happens through the caller's callback.
//
// Every event passes three stages, each of which can end it: the root container's Event slot, the
// caller's callback, then the slot once more and the default handler of the container kind. An
// Event slot must therefore return the code it was given to let the default run. Callbacks return
// 0 to consume. A chooser deletes itself when it closes; the caller learns the outcome only
// through its callback (code 1 with the chosen index, code 2 when it closes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/window.h"
#include "widgets/chooser/choose2_obj.h"

// Event codes.
enum TChoose2Event : long {
  kChooseEvChoose = 1,
  kChooseEvClosing = 2,
  kChooseEvKey = 3,
  kChooseEvLeft = 4,
  kChooseEvRight = 5,
  kChooseEvUp = 6,
  kChooseEvDown = 7,
  kChooseEvPageUp = 8,
  kChooseEvPageDown = 9,
  kChooseEvTop = 10,
  kChooseEvBottom = 11,
  kChooseEvShowSelection = 12,
  kChooseEvOpening = 14,
  kChooseEvOpened = 15,
  kChooseEvDrawing = 17,
  kChooseEvToggleMark = 18,
};

// Chooser options.
inline constexpr unsigned kChooseOwnsUserData = 0x200;
inline constexpr unsigned kChooseGrid = 0x1000;
inline constexpr unsigned kChooseNoExtraWidth = 0x2000;
inline constexpr unsigned kChooseValueMark = 0x4000;
inline constexpr unsigned kChooseHasTitle = 0x8000;
inline constexpr unsigned kChooseFullScreen = 0x10000;
inline constexpr unsigned kChooseSubmenu = 0x20000;
inline constexpr unsigned kChooseScrollBar = 0x40000;
inline constexpr unsigned kChooseOwnMenu = 0x80000;
inline constexpr unsigned kChoosePersistent = 0x100000;
inline constexpr unsigned kChooseCentred = 0x200000;
inline constexpr unsigned kChooseMenuSelection = 0x400000;
inline constexpr unsigned kChooseNoHotkeys = 0x800000;
inline constexpr unsigned kChooseAltBackground = 0x1000000;
inline constexpr unsigned kChooseMultiMarks = 0x4000000;
inline constexpr unsigned kChooseDotMark = 0x8000000;
inline constexpr unsigned kChooseSearch = 0x10000000;
inline constexpr unsigned kChooseTwoTap = 0x20000000;
inline constexpr unsigned kChooseBaseOnParentBitmap = 0x40000000;

// Draw flags.
inline constexpr long kChooseDrawSelected = 0x200;
inline constexpr long kChooseDrawValue = 0x400;
inline constexpr long kChooseDrawCheckColumn = 0x800;
inline constexpr long kChooseDrawWhole = 0x1000;
inline constexpr long kChooseDrawFocused = 0x2000;
inline constexpr long kChooseDrawPlainBg = 0x4000;
inline constexpr long kChooseDrawMarks = 0x8000;
inline constexpr long kChooseDrawNoHotkeys = 0x10000;

// Most entries and cells that still get hot keys.
inline constexpr long kChooseMaxListHotkeys = 24;
inline constexpr long kChooseMaxGridHotkeys = 16;
// Entry height of lists, title height, search reset.
inline constexpr long kChooseEntryHeight = 21;
inline constexpr long kChooseTitleHeight = 20;
inline constexpr uint32_t kChooseSearchResetMs = 5000;

// Type-to-search state.
struct CChoose2Search {
  long timer = 0;
  bool enabled = false;
  bool active = false;
  std::wstring text;
  uint32_t lastTime = 0;

  // The clock the search reads (milliseconds); tests put a fake one here.
  static uint32_t (*clock)();

  // Ends the search, re-arms the reset timer for window when one is given, and empties the text
  // when asked.
  void Clear(Cwindow* window, bool clearText);
  // Appends text (after emptying the text when the last text is more than 5 s old).
  void Append(const wchar_t* typed);
  // The reset timer: ends the search of the focused chooser.
  static unsigned RefreshChoose(long id, Cwindow* window);
};

class CChoose2 : public Cwindow {
 public:
  using TCallback = long (*)(CChoose2* chooser, long event, void* param);

  // The layout of the shown container.
  struct ContainerSize {
    bool moreAbove = false;
    bool moreBelow = false;
    long windowHeight = 0;
    long windowWidth = 0;
    long scroll = 0;
    long selected = 0;
    long previous = 0;
    long count = 0;
    long titleHeight = 0;
    long contentWidth = 0;
    long contentHeight = 0;
    long visibleHeight = 0;
    long visibleWidth = 0;
    // Bottom of each entry in content coordinates (rows for grids). 32-bit, so content of any
    // height keeps its hit tests right.
    std::vector<uint32_t> bottoms;
    std::vector<uint64_t> marks;  // multiple-marks lists only

    long Top(long i) const { return i > 0 ? long(bottoms[i - 1]) : 0; }
    long Bottom(long i) const { return long(bottoms[i]); }
  };

  // Placements call this base constructor, then Open.
  CChoose2(Cbitmap* parent, const TChoose2Obj* root, TCallback callback, long x, long y, long width, long height,
           unsigned options, void* userData, long depth);
  ~CChoose2() override;

  // Events.
  long DispatchEvent(long code, void* param);
  // The three stages without the checks of DispatchEvent.
  long RunEvent(long code, void* param);

  // Selection.
  void SetSelected(long n);
  void SetSelectedAndPrev(long n);
  void SetPrevious(long n);
  void ReplaceSelection(long n) { layout.selected = n; }
  long Selected() const { return layout.selected; }
  const TChoose2Obj* GetSelectedObj(long = 0) { return GetNthItem(layout.selected); }
  const TChoose2Obj* GetNthItem(long n) { return TChoose2Container::GetNthItem(root, n, this); }
  long GetNbObjs() const { return layout.count; }
  const wchar_t* GetNthItemText(long n) { return TChoose2Obj::Text(this, GetNthItem(n), n); }
  bool IsMarked(long n) const;

  // Rebuilds the layout after the entries changed and refits the window.
  void Resize();
  // Destroys this chooser and its parents; the window that had the focus before the outermost.
  Cwindow* CloseAll();
  // Destroys every chooser of the chain above this one.
  void CloseAboveMe();
  CChoose2* GetTopChooseParent();
  // The innermost submenu of the chain from this chooser up.
  CChoose2* GetTopOfChain();
  // Kept in returnFocus, which the window system points on when that window dies.
  Cwindow* GetPreviousWindow() const { return returnFocus; }
  // The chooser opened as a submenu of this one, or null.
  CChoose2* Child() const { return child; }

  // Scrolling.
  void MakeSelectionVis();
  // Hit tests in window coordinates; -1 when none.
  long GetItemAt(long x, long y) const;
  long GetItemAtGrid(long x, long y) const;

  // Movement operations (one event each).
  long moveLeft() { return RunEvent(kChooseEvLeft, reinterpret_cast<void*>(layout.selected)); }
  long moveRight() { return RunEvent(kChooseEvRight, reinterpret_cast<void*>(layout.selected)); }
  long moveUp() { return RunEvent(kChooseEvUp, reinterpret_cast<void*>(layout.selected)); }
  long moveDown() { return RunEvent(kChooseEvDown, reinterpret_cast<void*>(layout.selected)); }
  long moveUpScreen() { return RunEvent(kChooseEvPageUp, nullptr); }
  long moveDownScreen() { return RunEvent(kChooseEvPageDown, nullptr); }
  long moveTop() { return RunEvent(kChooseEvTop, nullptr); }
  long moveBottom() { return RunEvent(kChooseEvBottom, nullptr); }

  // Search.
  void SearchItem(const wchar_t* text);
  static long SearchItem(const TChoose2Obj* container, long start, CChoose2Search* search, const wchar_t* text);
  static bool StartsWith(const wchar_t* text, const wchar_t* prefix);

  // Hot keys.
  bool DoHotkeys(const TKeyEvent* e);
  // True when the key was consumed.
  bool HotkeyExec(long index);
  // The label of entry index into buffer (at least 2 characters); false without one.
  bool HotkeyText(wchar_t* buffer, long index) const;
  bool HotkeysOn() const { return (options & kChooseNoHotkeys) == 0; }

  // The colour a plain entry's background takes for these draw flags.
  unsigned StandardBgColor(long drawFlags) const;
  // Draws the hot-key label of entry index.
  void DrawHotkey(Cbitmap* b, long x, long y, long width, long height, long index) const;

  // Default event handlers of the two container kinds.
  long DefaultListEvent(long code, void* param);
  long DefaultGridEvent(long code, void* param);
  // The default drawing of the whole root.
  void DefaultDrawList(Cbitmap* b, long width, long height, long drawFlags);
  void DefaultDrawGrid(Cbitmap* b, long width, long height, long drawFlags);

  // Placement.
  static long UsableHeight();
  long GetBaseWindowWidth() const;
  void PlaceContainer(long anchor, long* x, long* y, long* width, long* height);
  void MakeWidths(long available);

  // Cwindow.
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;
  THelpID GetHelpID() override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  bool EscCancel(Cwindow* window) override;
  bool CleanSlate() override;
  void DrawIndicClockTitle() override;

  // Fields.
  TCallback callback;
  long marginTop = 1, marginRight = 2, marginLeft = 1, marginBottom = 2;
  long gridX = 0, gridY = 0;
  long menuKey = -1;  // the soft key it was opened from, -1 when none
  long colWidth = 0, rowHeight = 0, visibleRows = 0, columns = 0;
  std::vector<long> widths;
  bool hasSubmenus = false;
  long firstDrawn = -1, lastDrawn = -1;
  long currentEvent = kChooseEvOpening;
  std::wstring info;
  const TChoose2Obj* root;
  unsigned savedKeyModes = 0;
  CChoose2Search search;
  ContainerSize layout;
  long depth;
  unsigned options;
  void* userData;

 protected:
  // Applies search mode, reads the margins, builds the layout and selects initialSelection.
  void OpenContainer(long initialSelection);
  // Centres a placed chooser on the screen, at y 30 at the highest.
  void Centre(long* x, long* y, long* width, long* height);
  // The rest of every placement: size, scroll, event 15.
  void FinishPlacement(long x, long y, long width, long height);
  // Whether the previous window already uses the list colour.
  bool PreviousUsesListColour() const;

 protected:
  // Measures every entry into the layout record.
  void BuildLayout();

 private:
  friend struct TChoose2Obj;
  void Init();
  bool TapOnEntry(long x, long y);
  bool GlobalTap(TMouseEvent* event);
  void OpenSubmenu(long index);
  void SendText(long index);

  CChoose2* parentChooser = nullptr;
  CChoose2* child = nullptr;
  bool savedMenu = false;
  bool closing = false;
  bool settled = false;  // set once the placement sent the opened event
};

// The theme colours the widgets read from the calculator (defaults of the light theme without one):
// any by the calculator's colour index, and the chooser's own.
unsigned ChooseListColour();
unsigned ChooseSelectionColour(bool focused);
unsigned ChooseDisabledColour();
unsigned ChooseSeparatorColour();
