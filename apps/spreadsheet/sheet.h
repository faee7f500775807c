// The Spreadsheet app's data block: a sparse grid of 10000 rows by 702 columns. Records exist only
// where something was entered or formatted (cells, row headers, column headers, each list sorted by
// row then column); the sheet record (0, 0) holds the formats of the whole sheet. The block also
// holds the grid's cursor and selection, the default sizes, the value cache of evaluated cells and
// the stack of the positions being evaluated (which finds circular references).
#pragma once

#include <cstddef>
#include <cstdint>

#include "objects/core/object.h"

class CApp;

namespace spreadsheet {

inline constexpr long MaxRows = 10000;
inline constexpr long MaxCols = 702;
inline constexpr long NameRoom = 9;  // eight characters and the terminator
inline constexpr uint32_t ColorUnset = 0xFF000000u;
inline constexpr uint8_t DefaultCacheSize = 100;
inline constexpr long StackStep = 16;

// The cells an evaluation read, as the smallest rectangle that holds them all (empty when row1 is
// above row2): a cached value stays valid while no cell inside its rectangle changes, and, when
// sized is set (whole rows or columns were read, as far as the largest used row and column), while
// the sheet's used size stays the same.
struct TReadArea {
  uint16_t row1 = 0xFFFF, col1 = 0xFFFF, row2 = 0, col2 = 0;
  bool sized = false;

  bool Empty() const { return row1 > row2; }
  bool Covers(long row, long column) const { return row >= row1 && row <= row2 && column >= col1 && column <= col2; }
  void Add(long row, long column) {
    if (row < row1) row1 = uint16_t(row);
    if (row > row2) row2 = uint16_t(row);
    if (column < col1) col1 = uint16_t(column);
    if (column > col2) col2 = uint16_t(column);
  }
  void Merge(const TReadArea &other) {
    if (other.Empty()) return;
    Add(other.row1, other.col1);
    Add(other.row2, other.col2);
    sized = sized || other.sized;
  }
};
static_assert(MaxRows <= 0xFFFF && MaxCols <= 0xFFFF, "a read area keeps rows and columns in 16 bits");

// Bits of flagsForPersistence.
enum : uint8_t {
  SheetMoveDown = 0x1,            // entries advance down the rows (else across the columns)
  SheetTemporarySelection = 0x2,  // the next cursor key drops the selection
};

// Cell parameters, as the Cell variable numbers them.
enum TCellParam : long {
  ParamAll = -1,
  ParamValue = 0,
  ParamContent = 1,
  ParamName = 2,
  ParamNumberFormat = 3,
  ParamDigits = 4,
  ParamFont = 5,
  ParamTextColor = 6,
  ParamFillColor = 7,
  ParamHAlign = 8,
  ParamVAlign = 9,
  ParamRawStrings = 10,
  ParamTextbook = 11,
  ParamLast = 12,
};

// Writes the name of a column (1 to 702) and its terminator; the result points at the terminator.
// Columns 7, 12, 13 and 26 are written in lower case: G, L, M and Z with a digit name the
// calculator's own variables.
wchar_t *ColNumToName(wchar_t *buffer, long column);

// Whether the object stands for no content: null or the special zero object.
bool IsNothing(const TZQObj *o);
// The special zero object, the sheet's empty value.
TZQObj *Nothing();

struct TSpreadsheet {
  struct TCell {
    TZQObj *content;  // one reference; null or the special zero object: no content
    uint16_t Row[2];  // row, column
    int16_t size;     // width of a column header, height of a row header; -1 unset
    wchar_t Name[NameRoom];
    int8_t NumberFormat[2];  // number format, digits; -1 unset
    int8_t font;             // font size index minus one; -1 unset
    uint8_t FlagsBitField;   // two-bit fields (value + 1): bits 6-7 parameter 8 ... bits 0-1 parameter 11
    uint32_t Background[2];  // fill colour, text colour; ColorUnset when not set

    long row() const { return Row[0]; }
    long col() const { return Row[1]; }
    bool HasContent() const { return !IsNothing(content); }
    // No content, no name, every format unset and no size (the sheet record: equal to the
    // defaults' sheet record, its size not looked at).
    bool IsEmpty() const;
    // Parameter n as a new object (see TCellParam); an unknown n gives the real 0.
    TZQObj *GetParam(long n) const;
    // False when the value is refused (the parameter keeps its value).
    bool SetParam(const TZQObj *value, long n, TSpreadsheet *sheet);
    // Completes the unset fields of this record from fill (when given), then lays every set field
    // of cell over it. True when cell set a fill colour.
    bool OverrideParams(const TCell *cell, const TCell *fill);
    // Releases the content.
    void ClearContent();
  };
  static_assert(sizeof(TCell) == 64, "a cell record is 64 bytes");
  static_assert(offsetof(TCell, Name) == 16 && offsetof(TCell, Background) == 56, "the record file names these");

  // The records of a list, sorted. The array holds room for the next power of two of count
  // records (none for an empty list), so that insertions and deletions reallocate only when the
  // count crosses a power of two.
  struct TCells {
    TCell *cells;
    int64_t count;

    // Gives the array exactly the room the count asks for (after a load); false without memory.
    bool Fit();

    // The index of the record at (row, column), or -(insertion point) - 1 when none.
    long Find(long row, long column) const;
    // The record there; with a sheet a missing one is created (a copy of EmptyCell) and, for a
    // cell, raises the sheet's largest row and column. Null on a miss without sheet or no memory.
    TCell *get(long row, long column, TSpreadsheet *sheet);
    // Removes a record of this list (a pointer outside it does nothing).
    void del(TCell *cell, TSpreadsheet *sheet);
    bool DelIfEmpty(TCell *cell, TSpreadsheet *sheet);
    bool Holds(const TCell *cell) const { return cell >= cells && cell < cells + count; }
  };

  struct TPlotDef {
    wchar_t Name[32];
    wchar_t XAxis[32];
    wchar_t YAxis[32];
    TZQObj *Source;
    uint32_t Type;
    uint32_t SubType;
    uint32_t Colors[5];
  };
  static_assert(sizeof(TPlotDef) == 424, "a plot definition is 424 bytes");

  struct TCacheEntry {
    int32_t key;  // row + column * 65536, -1 free
    TReadArea reads;
    TZQObj *value;
  };
  // A position being evaluated (row | column << 16) and the cells its evaluation read so far.
  struct TCalcEntry {
    uint32_t position;
    TReadArea reads;
  };

  int32_t FirstRow[4];  // first visible row, first visible column, cursor row, cursor column
  int32_t beginRow[4];  // selection anchor row, anchor column, end row, end column
  uint8_t selectionActive;
  uint8_t hasNames;  // a record may have a name; cleared only by a recount (not stored)
  // Raised by every emptying of the value cache (not stored): a value evaluated across a change
  // of the sheet (a formula clearing or writing cells) is not cached.
  uint32_t cacheEpoch;
  TCell Sheet;
  int32_t MaxRowCell[2];
  TCells Cols;
  TCells Rows;
  TCells Cells;
  int32_t ColWidth[2];  // default column width, default row height; -1 automatic
  int32_t stackCount;
  int32_t stackCapacity;
  TCalcEntry *stack;
  int32_t scrollOffsetX[2];
  uint8_t flagsForPersistence;
  TCacheEntry *cache;
  uint8_t cacheCapacity;
  uint8_t cacheCount;
  uint8_t cacheRing;
  TPlotDef *PlotDef;
  int64_t plotCount;
  unsigned char *legacy;  // an older file's main record while its chunks are read
  int64_t legacySize;

  static const TCell DefaultCell;
  static const TCell EmptyCell;
  static const TSpreadsheet defaults;

  long FirstVisibleRow() const { return FirstRow[0]; }
  long FirstVisibleCol() const { return FirstRow[1]; }
  long CursorRow() const { return FirstRow[2]; }
  long CursorCol() const { return FirstRow[3]; }
  long MaxRow() const { return MaxRowCell[0]; }
  long MaxCol() const { return MaxRowCell[1]; }

  // The list that holds records of a position (null for the sheet record).
  TCells *ListOf(long row, long column);
  // The record at a position; with a sheet (write access) the cache is emptied and a missing
  // record created.
  TCell *get(long row, long column, TSpreadsheet *sheet);
  const TCell *find(long row, long column) const { return const_cast<TSpreadsheet *>(this)->get(row, column, nullptr); }
  // Deletes the record there; (0, 0) resets the sheet record to the defaults'.
  void del(long row, long column);
  // Deletes the record when it is empty; false for the sheet record and null.
  bool CleanCell(TCell *cell);
  long CleanCells();
  // Sets MaxRowCell to the largest row and column in use (at least 1) and recounts the names.
  void RecalcMaxRowCol();

  // Whether a record of the sheet already has that exact name, or the name breaks the rules.
  bool NameOk(const wchar_t *name) const;
  // See the sheet's name search: row and column receive the record's position when asked for;
  // with rest, a non-empty name that starts the text matches and rest points past it.
  bool FindName(const wchar_t *text, long *row, long *column, const wchar_t **rest) const;

  bool IsInSelection(long row, long column) const;
  // With a selection the normalised rectangle and false; else the cursor four times and true.
  bool GetSelection(long &row1, long &col1, long &row2, long &col2) const;
  void MakeCursorOK();
  long Begin(long row, long column, long mode);
  long End(long row, long column);
  void SelectionOff() { selectionActive = 0; }

  // The cached value at (row, column), null on a miss; with reads, the cells its evaluation read.
  TZQObj *CacheGet(long row, long column, TReadArea *reads = nullptr) const;
  // Stores a value with the cells its evaluation read; a free entry is reused before the ring
  // overwrites the oldest.
  void CacheSet(long row, long column, TZQObj *value, const TReadArea &reads = {});
  void CacheInit(long capacity);
  void CacheInvalidate();
  // Empties the entries a change of the record at (row, column) makes stale: the cell's own and
  // those whose evaluation read it. A header or the sheet record (inherited formulas, formats of
  // whole rows and columns) empties the whole cache.
  void CacheForget(long row, long column);
  // Empties the entries whose evaluation read whole rows or columns, for a change of the used size.
  void CacheForgetSized();

  // True when the position is already on the stack (a circular reference); nothing changes then.
  bool PushCalculated(long row, long column);
  // Removes the top position; what its evaluation read counts as read by the evaluation below it,
  // and is returned.
  TReadArea PopCalculated();
  void StopAllCalculations();
  long StackDepth() const { return stackCount; }
  // The position at the top of the stack (row | column << 16); the stack must not be empty.
  uint32_t StackTop() const { return stack[stackCount - 1].position; }
  // Notes that the evaluation at the top of the stack read the cells of area (nothing when the
  // stack is empty).
  void NoteRead(const TReadArea &area) {
    if (stackCount > 0) stack[stackCount - 1].reads.Merge(area);
  }

  // Clears the pointers of a copied default block without releasing anything.
  void InitPointers();
  // Releases every record, the stack, the cache and the plot definitions.
  void OnFree();
};
static_assert(sizeof(TSpreadsheet) == 248, "the data block is 248 bytes");
static_assert(offsetof(TSpreadsheet, Sheet) == 40 && offsetof(TSpreadsheet, Cells) == 144 &&
                  offsetof(TSpreadsheet, flagsForPersistence) == 192,
              "the record file names these offsets");

// The sheet of an app of the Spreadsheet type, its data loaded first; null for another type.
TSpreadsheet *SheetOf(CApp *app);
// The current app's sheet, or null.
TSpreadsheet *CurrentSheet();
// Marks an app's data changed.
void MarkChanged(CApp *app);

}  // namespace spreadsheet
