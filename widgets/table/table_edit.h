// The table editor: the grid every tabular view is built on.
//
// The base owns navigation, scrolling, layout, drawing, entry through the command line, the soft
// keys, the More and Delete choosers, copy and paste and a nested modal run; it owns no data. A
// subclass is a table of records: it answers GetCell for any cell on demand and takes every change
// back through the virtual operations below (VerifyTextInput and SetCell for entry, DelValue,
// InsertRows... for the menus). Only visible rows and columns are ever asked for, so a table of
// any size costs a screenful.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <vector>

#include "runtime/resfile_types.h"
#include "ui/windows/menu.h"
#include "ui/windows/window.h"
#include "widgets/table/easy_chooser.h"

class CEqw5Tree;
struct TZQObj;
struct TClipboard;

class CTableEdit : public Cwindow {
 public:
  // Window flags the table reads (bits of Cwindow::flags).
  static constexpr unsigned kOkCancel = 0x1000;
  static constexpr unsigned kKeepKey5 = 0x2000;
  static constexpr unsigned kOwnsTitles = 0x4000;
  static constexpr unsigned kNoBottomLine = 0x8000;
  static constexpr unsigned kEmbedded = 0x10000;
  static constexpr unsigned kKeepScrollInFixed = 0x20000;
  static constexpr unsigned kShiftBkspClears = 0x40000;
  static constexpr unsigned kBackBuffer = 0x80000;
  static constexpr unsigned kReadOnly = 0x100000;
  static constexpr unsigned kNoIndicClock = 0x200000;

  // Bits of the options byte.
  static constexpr uint8_t kOptMoveMask = 0x03;  // after entry: 0 stay, 1 right, 2 down
  static constexpr uint8_t kOptRowsByNumber = 0x04;
  static constexpr uint8_t kOptColsByNumber = 0x08;
  static constexpr uint8_t kOptRowMajorClipboard = 0x10;
  static constexpr uint8_t kOptCursorOnlyFocused = 0x20;
  static constexpr uint8_t kOptFitToCount = 0x40;
  static constexpr uint8_t kOptInactiveTitle = 0x80;
  static constexpr uint8_t kDefaultOptions = 13;

  // Bits of the state byte.
  static constexpr uint8_t kStateOK = 0x01;
  static constexpr uint8_t kStateSelecting = 0x02;
  static constexpr uint8_t kStateDragSelect = 0x04;
  static constexpr uint8_t kStateStretchV = 0x08;
  static constexpr uint8_t kStateStretchH = 0x10;
  static constexpr uint8_t kStateTapExtends = 0x20;
  static constexpr uint8_t kStateWidthsSet = 0x40;
  static constexpr uint8_t kStateLayoutValid = 0x80;

  // Flags of DoSetCursor.
  static constexpr unsigned kCollapse = 0x1;
  static constexpr unsigned kForce = 0x2;

  // Bits of BlockedShiftAlphaDirectionMove.
  enum : unsigned {
    kBlockShiftUp = 0x01,
    kBlockShiftDown = 0x02,
    kBlockShiftRight = 0x04,
    kBlockShiftLeft = 0x08,
    kBlockAlphaUp = 0x10,
    kBlockAlphaDown = 0x20,
    kBlockAlphaRight = 0x40,
    kBlockAlphaLeft = 0x80,
  };

  // Presentation flags of a cell record.
  enum : uint8_t {
    kIgnoreTree = 0x01,
    kCentreV = 0x02,
    kTop = 0x04,
    kCentreH = 0x08,
    kLeft = 0x10,
    kStringAsText = 0x20,
  };

  static constexpr long kTitleHeight = 20;
  static constexpr long kLast = LONG_MAX;

  // One cell as GetCell describes it; the receiver owns it.
  struct CItem {
    // An empty cell in the theme's text and background colours.
    CItem();
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;
    // Frees the text unless borrowed, deletes the tree and releases the object.
    ~CItem();
    // A cell showing a copy of text (or the borrowed text itself).
    static CItem* OfText(const wchar_t* text, bool borrow = false);
    // A cell showing obj; one reference is taken.
    static CItem* OfObject(const TZQObj* obj);

    wchar_t* text = nullptr;
    CEqw5Tree* tree = nullptr;
    const TZQObj* object = nullptr;
    bool borrowed = false;
    long width = 0, height = 0;
    long row = 0, col = 0;
    uint8_t flags = 0;
    unsigned textColor = 0;
    unsigned bgColor = 0;
  };

  // The cached cells of the current layout.
  struct CItems {
    ~CItems() { Clear(); }
    void add(CItem* item) { items.push_back(item); }
    CItem* get(long row, long col) const;
    // Drops the records of one row.
    void DropRow(long row);
    void Clear();
    long count() const { return long(items.size()); }
    std::vector<CItem*> items;
  };

  // What PresentationFor gives the drawing phases.
  struct CCellPresentation {
    unsigned background;
    bool top, right, bottom, left;
  };
  enum TDrawPhase { kPhaseBackground = 0, kPhaseContents = 1, kPhaseGrid = 2, kPhaseSelection = 3 };

  // A rectangle of cells to copy.
  struct CClipboardArea {
    CClipboardArea(const CTableEdit* table, long top, long bottom, long left, long right)
        : top(top), bottom(bottom), left(left), right(right), table(table) {}
    virtual ~CClipboardArea() = default;
    virtual bool Contains(long row, long col) const {
      return row >= top && row <= bottom && col >= left && col <= right;
    }
    // Area-relative indexes to table ones; false outside the area.
    virtual bool ToTable(long& row, long& col) const;
    virtual long RowCount() const { return bottom < top ? 0 : bottom - top + 1; }
    virtual long ColCount() const { return right < left ? 0 : right - left + 1; }
    virtual void MakeEmpty();
    // The cell text callback of a two-dimensional clipboard block (data is the area).
    static const wchar_t* GetClipboardItemCB(long i, long j, void* area, bool& owned);

    long top, bottom, left, right;
    const CTableEdit* table;
  };

  CTableEdit(const CPlan& plan, uint8_t style, long fixedRows, long fixedCols, long colWidthOrCount, long fontSize);
  ~CTableEdit() override;

  // Titles.
  void SetTitle(const wchar_t* text, bool owned);
  void SetTitleToCopyOf(const wchar_t* text);
  void SetTitle2(const wchar_t* text, bool owned);
  void SetTitle2ToCopyOf(const wchar_t* text);
  // The title of the current app's view: string title with the app's name in place of its mark.
  void SetTitleToViewDefault(TStringID title = 0);

  // The cursor: deferred until the first layout.
  void SetCursor(long row, long col, unsigned flags);
  // The cell the cursor is on. Asked before the first layout, it lays the table out, which places
  // a deferred cursor: the soft-key bar, drawn before the table, then labels the cell the table
  // shows the cursor on.
  void CursorCell(long& row, long& col);
  // Runs the editor in a nested main loop until OKClick; returns the result and deletes the editor.
  bool modal();
  // The expression entry of VerifyTextInput overrides: parse and evaluate, or the RPN evaluation.
  static TZQObj* ParseAndHandleErrorsNonCas(wchar_t* text, TStringID* error, long* errorPos);
  static unsigned UpDown(Cwindow* window, void* data, long key);
  static unsigned LeftRightRepeat(Cwindow* window, void* data, long key);
  void CopyCurrentAreaToClipboard();
  // Accepts the command line's text into the target cells (Enter or the entry's OK).
  void AcceptEntry();
  // Brings the command line up seeded with the event's text.
  void BringUpCommandLine(TTextEvent* first);
  // The first table editor from the key target back through the windows that held the keys.
  static CTableEdit* FromKeyTarget();

  // Layout and drawing (table_layout.cpp, table_draw.cpp).
  long Calcrow(long screenRow, long row, long cols, bool first);
  long Calcrow3(long row, long cols);
  long Calcrow2(long row, long cols, long* hiddenLeft, long* firstCol);
  bool GetTablePosition(long x, long y, long& row, long& col);
  void DrawCells(long row, long col, long rows, long cols, void* context);
  long GetUseableHeight() const;
  long CalcBottomY() const;
  long BottomLineHeight() const;
  long TitleHeight() const { return title ? kTitleHeight : 0; }
  void DrawBottom();
  void DrawTitleArea();
  void DrawAllColors(Cbitmap* b);
  void setTimer(bool stop);
  static unsigned HandleScrollTimer(long id, Cwindow* window);
  bool IsLaidOut() const { return lastVisibleRow >= 0; }

  // Cwindow.
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long level) override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent* event, bool captured) override;
  bool KeyEvent(TKeyEvent* event) override;
  bool TextEvent(TTextEvent* event) override;
  bool PasteEvent(TClipboard* clipboard) override;
  bool ToCommandLine(TTextEvent* event) override;
  void DrawIndicClockTitle() override;

  // ---- The subclass contract -------------------------------------------------------------------
  virtual CCellPresentation PresentationFor(const CItem* item, long row, long col) const;
  virtual bool DoDrawCell(long row, long col, void* context) const { return true; }
  virtual unsigned LeftRight(void* data, long key);
  virtual void JumpLeft() { SetCursor(cursorRow, 0, 0); }
  virtual void JumpRight() { SetCursor(cursorRow, kLast, 0); }
  virtual void GoLeftTo(long col) { SetCursor(cursorRow, col, 0); }
  virtual void GoRightTo(long col) { SetCursor(cursorRow, col, 0); }
  virtual void AddSelectionOrigin(long& row, long& col);
  virtual bool IsInCurrSelection(long row, long col) const;
  virtual bool IsInCursor(long row, long col) const { return row == cursorRow && col == cursorCol; }
  virtual bool NoBottomLine() { return (flags & kNoBottomLine) != 0; }
  virtual bool DoSetCursor(long row, long col, unsigned flags);
  virtual void DeferSetCursor(long row, long col, unsigned flags);
  virtual long GetColWidthOrNb() const { return colWidthOrCount; }
  // A typed text as the value of a cell (one reference for the caller), or null with the error
  // string id and the character position of the error.
  virtual TZQObj* VerifyTextInput(wchar_t* text, long row, long col, TStringID* error, long* errorPos);
  // Stores a value VerifyTextInput gave; the subclass takes it over.
  virtual void SetCell(long row, long col, void* value);
  virtual CItem* GetCell(long row, long col) const = 0;
  virtual long MaxRows() const { return kLast; }
  virtual long MaxCols() const { return kLast; }
  virtual unsigned BlockedShiftAlphaDirectionMove() { return 0; }
  virtual bool LongPressIsTap() { return false; }
  virtual bool CanEdit(long row, long col) { return false; }
  virtual void DelValue(long row, long col) {}
  virtual void Reset() {}
  virtual void SwapEndsOfCurrSel();
  virtual void DeleteRows(long row) {}
  virtual void DeleteCols(long col) {}
  virtual void InsertRows(long row) {}
  virtual void InsertCols(long col) {}
  virtual void SwapRows(long row1, long row2) {}
  virtual void SwapCols(long col1, long col2) {}
  virtual CClipboardArea* GetClipboardArea();
  virtual wchar_t* GetCellClipboardText(long row, long col, bool& owned) const;
  virtual bool HandleCopyArea(CClipboardArea* area) { return false; }
  virtual void CanMoveCursor(long& row, long& col, bool& collapse);
  virtual long VerifyColWidth(long col);
  virtual long ColsToFit() { return MaxCols(); }
  virtual long CalcFixedColsWidth() const { return (width / 10) * fixedCols; }
  virtual long SuggMaxColWidth() const { return width - width / 10; }
  virtual void SetColWidth(long width, long count);
  virtual long AdjustRowHeight(long row, long tallest) { return tallest; }
  virtual void GetCellSize(CItem* item);
  virtual wchar_t* GetBottomText(bool forEdit, bool& owned);
  virtual void OKClick(bool ok);
  virtual void EraseArea(long x, long y, long w, long h);
  // A phase of drawing a cell, offered first to the subclass: true when it drew the phase itself.
  // x and y are the whole cell's top-left corner in the table's own coordinates (left of or above
  // the visible part when the cell is scrolled); what it draws outside the visible part is drawn
  // over by the fixed rows and columns and the bottom line that follow.
  virtual bool InDrawCell(TDrawPhase phase, CItem* item, long row, long col, long height, long width, long x, long y,
                          CCellPresentation& presentation) {
    return false;
  }
  // The column ends of a table whose data columns end at different rows, for InDrawCell (data
  // cells only; length is the column's count of values, nextLength the count of the column to its
  // right or -1 without one): a cell more than one row below the last value is drawn empty and
  // without its bottom grid line, with its right grid line only where the next column still has a
  // cell in that row; the cell just below the last value gets a frame 3 pixels inside its border,
  // where the next value goes. True when the phase was drawn here.
  bool DrawColumnEnd(TDrawPhase phase, long row, int64_t length, int64_t nextLength, long height, long width, long x,
                     long y);
  virtual void DrawCell(CItem* item, long row, long col, long x, long y, long w, long h, long hiddenLeft,
                        long hiddenTop, long visibleW, long visibleH);
  virtual unsigned GetBottomColor();
  virtual void DrawBottomContents(long x, long y, long width);
  virtual void MoveCursorAfterTextEntry();
  virtual bool ValidateUserRefGoTo(long kind, const zqreal* value, long& out, bool forSwap);
  virtual void InternalRowColToUserRowCol(long kind, long index, zqreal* out);
  virtual long UserRowOffset() { return 0; }
  virtual bool HasAppendRow() { return false; }
  virtual bool VStretch(bool first, TMouseEvent* event);
  virtual bool NoHorizontalPan() { return false; }
  virtual bool SnapTablePosition(long& row, long& col) const { return true; }
  virtual long ColLeftFrom(long col) const { return col - 1; }
  virtual long ColRightFrom(long col) const { return col + 1; }
  virtual bool MoreClicked();
  virtual bool MoreVisibleFunc(long code, TStringID& text, THelpID& help, bool& checked);
  virtual void MoreClickFunc(long code);
  virtual bool DelClicked();
  virtual bool DelVisibleFunc(long code, TStringID& text, THelpID& help) { return true; }
  virtual void DelClickFunc(long code);

  // The callbacks of the two default chooser descriptions.
  static bool DoMoreVisibleFunc(void* data, long code, TStringID& text, THelpID& help, bool& checked);
  static void DoMoreClickFunc(void* data, long code);
  static bool DoDelVisibleFunc(void* data, long code, TStringID& text, THelpID& help, bool& checked);
  static void DoDelClickFunc(void* data, long code);
  static const TEasyChooser DefaultMoreChoose;
  static const TEasyChooser DefaultDelChoose;
  static const TMenuStructure Menu;
  static const TMenuStructure CommandLineMenu;

  // Helpers of the paging keys and the selection.
  bool Selecting() const { return (state & kStateSelecting) != 0; }
  void EndSelection();
  long SelTop() const { return cursorRow < anchorRow ? cursorRow : anchorRow; }
  long SelBottom() const { return cursorRow > anchorRow ? cursorRow : anchorRow; }
  long SelLeft() const { return cursorCol < anchorCol ? cursorCol : anchorCol; }
  long SelRight() const { return cursorCol > anchorCol ? cursorCol : anchorCol; }
  void PageUp();
  void PageDown();
  void PageLeft();
  void PageRight();
  // Stores one pasted or tab-separated value at its offset from the selection's or cursor's corner.
  void PasteValueAt(const wchar_t* text, long rowOffset, long colOffset);

  // ---- Fields ----------------------------------------------------------------------------------
  long lastVisibleRow = -1;
  long lastVisibleCol = -1;
  long hiddenHeightLast = 0;
  long hiddenWidthLast = 0;
  long fixedRowsHeight = 0;
  long fixedColsWidth = 0;
  long dialogScratch[4] = {};
  long fontAtStretch = 0;
  long pendingRow = 0, pendingCol = 0;
  unsigned pendingFlags = 3;
  uint8_t style;
  uint8_t state = 0;
  bool inModal = false;
  std::atomic<bool> stopModal{false};
  long cursorRow = 0, cursorCol = 0;
  long firstRow, firstCol;
  long rowOffset = 0, colOffset = 0;
  long anchorRow = 0, anchorCol = 0;
  long colWidthOrCount;
  std::vector<long> rowHeights;
  std::vector<long> colWidths;
  CItems cells;
  long scrollTimer = 0;
  unsigned scrollDirections = 0;
  long leftScrollStop = 0;
  long fixedRows, fixedCols;
  long widthAtPinch = 0;
  long bodyColWidth = 80;
  long fixedColsTotal = 80;
  long widerBodyCols = 0;
  long fontSize;
  wchar_t* title = nullptr;
  wchar_t* title2 = nullptr;
  uint32_t creationTime;
  long subtitleTimer = -1;
  wchar_t openBracket = L'{', closeBracket = L'}';
  uint8_t options = kDefaultOptions;
  TEasyChooser moreChoose;
  TEasyChooser delChoose;

  // The clock of the title alternation (milliseconds); tests put a fake one here.
  static uint32_t (*clock)();

 private:
  void LayOut();
  void DrawRows();
  void Drawrow(long screenRow, long row, long& space, long& y, long offset);
  void OpenDelete();
  bool DragScroll(long dx, long dy);
  void DragSelect(TMouseEvent* event);
  bool HandleKey(TKeyEvent* event);
};
