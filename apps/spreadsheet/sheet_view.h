// The Spreadsheet's grid view: a window over the current app's sheet with a column-header row, a
// row-header column, the title bar above and a status strip with the cursor cell's content below.
// It keeps no cell data: every operation reads the sheet. Keys move the cursor (with auto-repeat),
// jump and page, delete and clear cells; taps move the cursor or, while an entry is open, type a
// reference to the tapped cell; typed text opens the command line as the cell entry, which stores
// formulas (references shifted per cell), values (evaluated once per cell) and spreads lists and
// matrices over neighbouring cells; tab-separated text fills a block.
#pragma once

#include <cstdint>
#include <string>

#include "kit/core/app_types.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_format.h"
#include "widgets/chooser/choose2_obj.h"
#include "ui/windows/window.h"

class CChoose2;
class CTitle;
struct TChoose2Obj;
class CCommandLine;
struct TMenuStructure;

namespace spreadsheet {

// Results of StoreEntry: 0 or more is the character position of a parse error.
enum : long {
  EntryClearedOne = -1,
  EntryClearedMany = -2,
  EntryEvalFailed = -3,
  EntryStoredOne = -4,
  EntryStoredMany = -5,
  EntrySpread = -10,
};

enum : long { StretchRows = 1, StretchColumns = 2 };
inline constexpr long MaxStretchedHeight = 120, MaxStretchedWidth = 300;
// The selection drag's auto-scroll: the first step after 200 ms, then every 100 ms.
inline constexpr unsigned ScrollFirst = 200, ScrollRepeat = 100;

// What the menus, choosers and dialogs opened over the grid keep while they show: the Format
// menu's context (one Format menu or its dialog is open at a time) and the records and texts their
// getters return, each read by its chooser or dialog before the same getter is asked again.
struct TGridMenus {
  TFormatContext format{};
  TChoose2GridItem swatch{};
  std::wstring dialogText;
  std::wstring columnText;
  TChoose2Item functionItems[4] = {};
  long nextFunctionItem = 0;
};

class CSpreadsheet : public Cwindow {
 public:
  CSpreadsheet();
  ~CSpreadsheet() override;

  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long mode) override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool TextEvent(TTextEvent *event) override;
  // A sheet block by its paste mode, a block of cell texts (not as text), or a plain text.
  bool PasteEvent(TClipboard *clipboard) override;
  // Copies the selection, or the cursor cell, to the calculator clipboard.
  void OnCopy();

  // Header row height H, row-header width W0 and the grid's bottom B.
  long CalcFirstRowHeight() const;
  long CalcFirstColumnWidth(long verticalOffset) const;
  long CalcBottomY() const;
  long FindRowByY(long y) const;
  long FindColByX(long x) const;
  // Pixel size of a cell's displayed value (0 for none).
  void GetObjectTextSize(long row, long col, long &width, long &height);
  // A value drawn (or measured) in a cell under its format (a record completed with the defaults).
  void DrawCellValue(TZQObj *value, const TSpreadsheet::TCell &format, long x, long y, long w, long h, unsigned fill);
  void ValueSize(TZQObj *value, const TSpreadsheet::TCell &format, long &width, long &height);
  // A text aligned in a cell by its format, the character at dim (-1: none) blended with the fill.
  void WriteAllignedText(const wchar_t *text, long x, long y, const TSpreadsheet::TCell &format, long w, long h,
                         long font, long dim, unsigned fill);

  // Opens the command line as the entry of the cursor cell (or the selection) with the text typed
  // and the line's cursor back by the given number of characters.
  void OpenEntry(const wchar_t *text, uint32_t cursorBack);

  // Opens the drop-down list of the CHOOSE call in a cell, under the cell as Draw last placed it.
  void OpenChooseList(long row, long col);

  bool HandleClick(long x, long y, int64_t time);
  bool HandleLongPress(long x, long y);
  bool HandleSelectionDrag(long x, long y);
  bool HandleDragScroll(long dx, long dy);
  // A two-finger stretch of the selected rows or columns (or the cursor cell's), by the fingers'
  // spread since the stretch began.
  bool HandleStretch(long dx, long dy);
  // Stops the selection drag's auto-scroll, or (re)starts it.
  bool setTimer(bool stop);

  // The text of a cell: its stored content (with "=" before a formula) or its value; null when
  // empty. isCas tells a CAS formula. The caller frees the text.
  static wchar_t *ItemText(bool stored, bool editForm, bool *isCas, long row, long col);

  bool casEntry = false;
  bool selecting = false;  // a long press started a selection that drags extend
  int64_t lastTapTime = -100000;
  long scrollTimer = -1;  // the selection drag's auto-scroll timer, -1 when none runs
  long dragX = 0, dragY = 0;
  long stretchAxis = 0;  // 0 undecided, StretchRows, StretchColumns
  long stretchBase = 0;  // the first row's height or the first column's width when the stretch began
  CTitle *title = nullptr;
  // The cursor cell's visible left, top and width when it holds a CHOOSE call (set by Draw).
  long chooseLeft = 0, chooseTop = 0, chooseWidth = 0;
  TGridMenus menus;
};

// The calculator's settings that complete a cell format where the sheet, headers and cell set none.
TSpreadsheet::TCell FormatDefaults();
// A value's text in a cell of the format and font, at most width pixels for a real; *dim the
// character that shows the real was rounded to fit, -1 when it was not.
std::wstring CellValueText(const TZQObj *value, const TSpreadsheet::TCell &format, long font, long width, long *dim);

// The grid's six soft keys.
const TMenuStructure &GridSoftKeys();

// The grid window when it is the key target or owns the open command line; null otherwise.
CSpreadsheet *GridWindow();
// What the menus over the grid on the desktop keep, or null without a grid.
TGridMenus *GridMenus();
// Brings the cursor into view and lets an active selection's end follow it.
void ScrollToCursor();
// One cursor step; 1 when the cursor reached a row or column of nonzero size.
unsigned CursorUpRepeat(Cwindow *, void *, long);
unsigned CursorDownRepeat(Cwindow *, void *, long);
unsigned CursorLeftRepeat(Cwindow *, void *, long);
unsigned CursorRightRepeat(Cwindow *, void *, long);

// The auto-scroll timer's callback.
unsigned ScrollTimerCB(long id, Cwindow *window);

// The context menu (Menu key) of the grid and of the command line during an entry.
void InstallContextMenu(Cwindow *window);
void RemoveContextMenu(Cwindow *window);
// The context menu's entries after the calculator's fixed ones: the app's functions, counted,
// built at a full menu index (in a scratch entry, with the function's help) and named.
long GetFunctionMenuCount(CChoose2 *chooser, const TChoose2Obj *container);
const TChoose2Obj *GetFunctionMenuItem(CChoose2 *chooser, long index);
const wchar_t *FunctionMenuItemText(CChoose2 *chooser, long index);

// Takes the grid's text hook off the command line.
void ReleaseLineHooks();

// Stores a text into the cursor cell or every cell of the selection (see the result codes).
long StoreEntry(const wchar_t *text, bool cas, bool quiet);
// Enters one field of a pasted block at a position as if typed there, without message boxes:
// the selection is dropped and the cursor left there.
void EnterFieldAt(const wchar_t *text, long row, long col);

// Programs' access by 0-based indices: the stored edit text of cell (row + 1, column + 1), the
// grid shown (the caller frees the text); and a text entered into that cell, the cursor left there.
wchar_t *GetCell(long row, long column);
bool SetCell(const wchar_t *text, long row, long column);

// Row height and column width in pixels.
long RowHeightAt(const TSpreadsheet *sheet, long row);
long ColWidthAt(const TSpreadsheet *sheet, long col);

// The Num view's start and exit.
void NumStart(const TView *view);
void NumExit(const TView *next);

}  // namespace spreadsheet
