// The command line: the calculator's one entry line, just above the soft-key bar.
//
// Home views, dialogs, editors and the debugger borrow it for their entries. Whoever brings it up
// (its owner, kept in returnFocus) gives a menu for the soft keys, a key hook that sees the keys
// first and last, optionally a size function, and the first text; the owner takes the result with
// GetText(true, ...), which also empties the line. The entry lives in an equation-writer tree; a
// plain text buffer stands in for the tree in the moments when none exists.
#pragma once

#include "runtime/resfile_types.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"
#include "widgets/cmdline/calc_elements.h"

class CEqw5Tree;
class CCommandLine;

// One SaveState record.
struct CmdLineSavedState {
  bool visible;
  Cwindow::TKeyHook keyHook;
  Cwindow::TTestTextHook testTextHook;
  void (*contentSizeCB)(Cwindow*, long, long);
  THelpID help;
  Cwindow::TEscHook escHook;
  long cursor;
  long peephole;
  // The entry as it was; owned by the record.
  CEqw5Tree* tree;
  wchar_t* plainText;
  Cwindow* owner;
  long stackingPosition;
  long reservedHeight;
  long ownerHeight;
  unsigned flags;
};

class CCommandLine : public Cwindow {
 public:
  using TContentChange = void (*)(CCommandLine* line);
  using TContentSize = void (*)(Cwindow* line, long width, long height);

  // Window flags of the command line.
  // Takes the spacing bit of a key text in place of its trailing blank (a window flag of its own).
  static constexpr unsigned kTakesKeySpacing = 0x800;
  static constexpr unsigned kFramed = 0x2000;
  static constexpr unsigned kCursorShown = 0x4000;
  static constexpr unsigned kFont3 = 0x8000;
  static constexpr unsigned kFont4 = 0x10000;
  static constexpr unsigned kTopLine = 0x20000;
  static constexpr unsigned kKeepVisible = 0x80000;

  // Text event flags the line reads.
  static constexpr uint32_t kTextNoAns = 0x4;
  static constexpr uint32_t kTextActNow = 0x8;
  static constexpr uint32_t kTextFromKey = 0x20;
  static constexpr uint32_t kTextPasted = 0x200;

  static constexpr long kPlainStart = 32;

  struct Shadow {
    Cwindow::Shadow window;
    wchar_t* textCache;
    long peephole;
    long cursor;
    long capacity;
    TContentChange contentChangeCB;
    CEqw5Tree* eq;
    TContentSize contentSizeCB;
    long reservedHeight;
    long ownerHeight;
  };

  static const TDesktopPlan default_plan;

  CCommandLine();
  ~CCommandLine() override;

  // Entry content.
  void SetText(const wchar_t* text);
  void SetEq(const wchar_t* text);
  void Force1D(bool oneD, bool alt);
  void Clear();
  wchar_t* GetText(bool take, bool flag);
  wchar_t* GetEq(bool flag);
  // The entry's tree in its serialised form (malloc'ed, one character per 16-bit unit), null when
  // the line is empty; and the entry restored from that form (emptied when it is null or damaged).
  wchar_t* GetEqSerialization();
  void SetEqSerialization(const wchar_t* text);
  bool IsEmpty();
  long GetCursor();
  void SetCursor(long position);
  wchar_t GetCharacterBeforeCursor();
  bool AddText(bool ans, const wchar_t* s, long move);
  bool DelAtCursor(long n);
  long GetFont() const;
  long SetFont(long font);
  void ResizeCommandLine();
  void CallOnContentSizeChange();

  // Nested uses.
  void SaveState(Cwindow* owner, THelpID help, TKeyHook keyHook, TTestTextHook testTextHook, TContentSize sizeFn);
  // False, with nothing changed, when no SaveState is pending.
  bool RestoreState();
  void SaveStatus();
  // False, with nothing changed, when no status is parked.
  bool RestoreStatus();
  void Cast(Shadow& s) const;
  void Unveil(const Shadow& s, bool withFlags);

  // Window slots.
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  bool EscCancel(Cwindow* window) override;
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;

  bool EditorKeyEvent(TKeyEvent* event);
  bool HandleKeyFromOnKeyEvent(long key);
  static unsigned RepeatEqwKey(Cwindow* window, void* data, long key);

  // Plain buffer.
  void AdjustPeephole(long width, long font);
  long GetSelectedTextWidth();
  void ResetSelection();
  static unsigned DelCursor(Cwindow* window, void* data, long key);
  static unsigned MoveCursor(Cwindow* window, void* data, long key);

  Shadow status{};
  wchar_t* textCache = nullptr;
  CEqw5Tree* eq = nullptr;
  long reservedHeight = 0;
  long ownerHeight = 0;
  long peephole = 0;
  long cursor = 0;
  long capacity = 0;
  long selStart = -1, selEnd = -1;
  long selStartX = 0, selEndX = 0;
  long selTextLength = 0;
  bool selActive = false, selBeginPressed = false, selEndPressed = false, selAll = false, selMarking = false;
  TContentChange contentChangeCB = nullptr;
  TContentSize contentSizeCB = nullptr;
  CmdLineSavedState* savedStates = nullptr;
  long savedStateCount = 0;
  bool statusParked = false;
  // Whether the tree took the last step of a repeating key.
  bool repeatTaken = false;
  // The window that brought the line up. The window base hands returnFocus on when that window
  // dies, so the owner is alive exactly while returnFocus still names it.
  Cwindow* upOwner = nullptr;
  bool OwnerAlive() const { return upOwner && returnFocus == upOwner; }
  // The owner in whose entries an operator typed first into the empty line works on the last
  // answer (Home's entry line); in any other owner's entry (a formula, a field, a cell) a leading
  // minus negates. Named before it brings the line up, forgotten when the line goes down.
  Cwindow* ansFor = nullptr;
  // Whether the line's entry is that owner's, where a lone operator takes Ans.
  bool TakesAns() const { return upOwner != nullptr && upOwner == ansFor; }

 private:
  // Replaces the tree (deleting the old one) and reports the change.
  void ReplaceTree(CEqw5Tree* tree);
  // Lays the tree out and tells contentSizeCB the content size.
  void LayoutAndReport();
  void RefreshTextCache();
  bool PlainKeyEvent(TKeyEvent* event);
  bool PlainTextEvent(TTextEvent* event);
  void DrawPlain(long x, long y, long w, long h);
  long Length() const;
};

// Bringing the calculator's command line up for owner and down again.
void BringUpCommandLine(Cwindow* owner, const TMenuStructure& menu, Cwindow::TKeyHook keyHook, TTextEvent* first,
                        bool oneD, long reserve, CCommandLine::TContentSize sizeFn, bool keepVisible, bool alt);
void BringDownCommandLine(Cwindow* owner);
// The default size function: the line grows upwards from a fixed bottom, leaving the owner at
// least the reserved height.
void up_command_line_callback(Cwindow* line, long width, long height);

// The calculator's command line (CalcElements.commandLine); null until it builds one.
CCommandLine* TheCommandLine();
// The cursor context of the command line's tree; -1 without one.
long CommandLineCursorContext();

// The selection menu.
extern const TMenuStructure CmdLineSelectMenu;
bool CmdLineOnClickBEGIN(const TMenuItem* item, long key);
bool CmdLineOnClickEND(const TMenuItem* item, long key);
bool CmdLineOnClickALL(const TMenuItem* item, long key);
bool CmdLineOnClickCUT(const TMenuItem* item, long key);
bool CmdLineOnClickCOPY(const TMenuItem* item, long key);
bool CmdLineOnClickLINE(const TMenuItem* item, long key);
void CmdLinePerformCut(bool copy);
void copyFunction(wchar_t* text, long to, long from, long count);
// Ends the selection menu: the selection is reset and the menu before it restored.
bool CmdLineSelectionMenuShown();
void CmdLineEndSelectionMenu();
// When the command line has no selection both ends become its cursor and it marks; an All
// selection becomes a marking one.
void resetCursorPosition();
