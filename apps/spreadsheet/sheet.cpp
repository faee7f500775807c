/*
 * Keeps a sheet's cell records in three arrays sorted by position, for columns, rows and single
 * cells, with one more record for the sheet itself at row 0, column 0. Records move when their
 * list changes, so a pointer to one holds only until the next insertion or removal there. Asking
 * for a cell with a sheet pointer creates a missing record and drops the cached values that depend
 * on it. Each cached value carries the area it read, and the calculation stack hands such areas
 * over while it detects circular evaluation.
 */
#include "apps/spreadsheet/sheet.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <bit>

#include "decimal/constants.h"
#include "objects/core/vardef.h"
#include "objects/eval/names.h"
#include "kit/core/app_core.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

namespace {

using TCell = TSpreadsheet::TCell;
using TCells = TSpreadsheet::TCells;

// The value -1 or ColorUnset marks a format as unset, and so does 0 in each two-bit field of the
// flags. OverrideParams relies on these marks to tell which formats may be replaced.
constexpr TCell MakeCell(uint8_t flags, int16_t size) {
  TCell c{};
  c.content = nullptr;
  c.size = size;
  c.NumberFormat[0] = c.NumberFormat[1] = -1;
  c.font = -1;
  c.FlagsBitField = flags;
  c.Background[0] = c.Background[1] = ColorUnset;
  return c;
}

TSpreadsheet MakeDefaults() {
  TSpreadsheet d{};
  d.FirstRow[0] = d.FirstRow[1] = d.FirstRow[2] = d.FirstRow[3] = 1;
  d.Sheet = TSpreadsheet::DefaultCell;
  d.MaxRowCell[0] = d.MaxRowCell[1] = 1;
  d.ColWidth[0] = d.ColWidth[1] = -1;
  d.flagsForPersistence = SheetMoveDown;
  d.cacheCapacity = DefaultCacheSize;
  return d;
}

// The maxima of parameters 3 to 11.
constexpr int64_t ParamMax[] = {5, 11, 6, 0xFFFFFFFFll, 0xFFFFFFFFll, 2, 2, 1, 1};
// The shift of the two-bit field of parameters 8 to 11.
constexpr int FieldShift(long n) { return int(2 * (11 - n)); }

// Compares the formats only: name, content and size are left to the caller.
bool SameFormats(const TCell &a, const TCell &b) {
  return a.NumberFormat[0] == b.NumberFormat[0] && a.NumberFormat[1] == b.NumberFormat[1] && a.font == b.font &&
         a.FlagsBitField == b.FlagsBitField && a.Background[0] == b.Background[0] && a.Background[1] == b.Background[1];
}

// The contents go first, since the records that point to them disappear with the array.
void FreeCells(TCells &list) {
  for (int64_t i = 0; i < list.count; ++i) list.cells[i].ClearContent();
  free(list.cells);
  list.cells = nullptr;
  list.count = 0;
}

// The room of an array of n records: the next power of two (0 for none).
int64_t Room(int64_t n) { return n <= 0 ? 0 : int64_t(std::bit_ceil(uint64_t(n))); }

// Row 3, column 2 gives 3 + 2 * 65536 = 131075. The key -1 is reserved for a free cache slot.
constexpr int32_t CacheKey(long row, long column) { return int32_t(row + column * 65536); }

}  // namespace

// The flags 0x6A hold the fields 1, 2, 2, 2 from the top, which GetParam reports as 0, 1, 1, 1 for
// parameters 8 to 11.
const TCell TSpreadsheet::DefaultCell = MakeCell(0x6A, 0);
const TCell TSpreadsheet::EmptyCell = MakeCell(0, -1);
// Copies DefaultCell, so it stays below it.
const TSpreadsheet TSpreadsheet::defaults = MakeDefaults();

// One shared object stands for an absent value, which lets callers test for it by address.
TZQObj *Nothing() { return ZQStaticReal(&ZQ_SpecialZero); }

// The address test alone is not enough: another real object can carry the special zero mark in its
// type.
bool IsNothing(const TZQObj *o) {
  return o == nullptr || o == Nothing() || (o->Kind() == ZQObjReal && (o->type & ZQTypeSpecialZero) != 0);
}

// Out of range numbers are clamped to 1 and MaxCols. The result points at the terminating zero, so
// a caller can append to the name directly. Column 28 gives 27 / 26 = 1 and 27 % 26 = 1, hence
// "AB".
wchar_t *ColNumToName(wchar_t *buffer, long n) {
  if (n < 1) n = 1;
  if (n > MaxCols) n = MaxCols;
  wchar_t *p = buffer;
  if (n <= 26) {
    // Columns 7, 12, 13 and 26 come out as the small letters g, l, m and z.
    const bool lower = n == 7 || n == 12 || n == 13 || n == 26;
    *p++ = wchar_t((lower ? L'a' : L'A') + n - 1);
  } else {
    *p++ = wchar_t(L'A' + (n - 1) / 26 - 1);
    *p++ = wchar_t(L'A' + (n - 1) % 26);
  }
  *p = 0;
  return p;
}

// ---- Records ------------------------------------------------------------------------------------

void TCell::ClearContent() { zqObj::Clear(content); }

// A record is empty when deleting it would lose nothing. The sheet's own record, at row 0 and
// column 0, is measured against the sheet defaults, while records in the lists must have every
// format unset and the size still -1.
bool TCell::IsEmpty() const {
  if (Name[0] != 0 || HasContent()) return false;
  if (Row[0] == 0 && Row[1] == 0) return SameFormats(*this, TSpreadsheet::defaults.Sheet);
  return SameFormats(*this, TSpreadsheet::EmptyCell) && size == -1;
}

// ParamAll calls the method again for each parameter and puts parameter k at index k - 1, the
// layout that SetParam takes back.
TZQObj *TCell::GetParam(long n) const {
  switch (n) {
    case ParamAll: {
      TZQObj *list = TZQObj::NewList(long(ParamTextbook));
      if (list->IsError()) return list;
      for (long k = ParamContent; k <= ParamTextbook; ++k) list->List()->setVerify(k - 1, GetParam(k));
      return list;
    }
    case ParamContent:
      return HasContent() ? content : Nothing();
    case ParamName:
      return TZQObj::NewString(Name, long(wcsnlen(Name, NameRoom - 1)));
    case ParamNumberFormat:
    case ParamDigits:
      return TZQObj::NewReal(long(NumberFormat[n - ParamNumberFormat]));
    case ParamFont:
      return TZQObj::NewReal(long(font));
    case ParamTextColor:
    case ParamFillColor: {
      const uint32_t c = Background[n == ParamFillColor ? 0 : 1];
      return (c >> 24) == 0xFF ? TZQObj::NewReal(-1L) : TZQObj::NewReal(static_cast<unsigned long>(c));
    }
    case ParamHAlign:
    case ParamVAlign:
    case ParamRawStrings:
    case ParamTextbook:
      // The stored field is one more than the parameter, so that 0 can mean unset and reads as -1.
      return TZQObj::NewReal(long((FlagsBitField >> FieldShift(n)) & 3) - 1);
    default:
      return TZQObj::NewReal(0L);
  }
}

// Returns false when the value is refused. A list is applied item by item, so the items before a
// refused one stay in effect. A null sheet skips the name rules and leaves hasNames alone.
bool TCell::SetParam(const TZQObj *value, long n, TSpreadsheet *sheet) {
  if (value == nullptr) return false;
  if (n == ParamAll) {
    if (value->Kind() != ZQObjList) return false;
    const long count = value->List()->Length();
    for (long i = 0; i < count; ++i)
      if (i >= ParamTextbook || !SetParam(value->List()->Item(i), i + 1, sheet)) return false;
    return true;
  }
  if (n == ParamContent) {
    zqObj::Store(content, const_cast<TZQObj *>(value));
    return true;
  }
  if (n == ParamName) {
    // The number -1 removes the name; other numbers are refused.
    if (value->Kind() == ZQObjReal) {
      long v = 0;
      if (!value->GetInteger(&v) || v != -1) return false;
      Name[0] = 0;
      return true;
    }
    if (value->Kind() != ZQObjString) return false;
    const wchar_t *text = value->String()->Text();
    // Setting the name the cell already has must succeed here, because NameOk would find that very
    // name on the sheet and refuse it.
    if (wcsncmp(text, Name, NameRoom) == 0) return true;
    if (sheet != nullptr && !sheet->NameOk(text)) return false;
    // NameOk checks the length too, but without a sheet this is the only test that keeps the copy
    // within Name.
    if (wcslen(text) >= size_t(NameRoom)) return false;
    wcscpy(Name, text);
    if (sheet != nullptr) sheet->hasNames = 1;
    return true;
  }
  if (n < ParamNumberFormat || n > ParamTextbook) return false;
  // Nothing leaves v at -1, so it resets the parameter to unset.
  long long v = -1;
  if (value != Nothing() && !value->GetInteger(&v)) return false;
  if (v < -1 || v > ParamMax[n - ParamNumberFormat]) return false;
  switch (n) {
    case ParamNumberFormat:
    case ParamDigits:
      NumberFormat[n - ParamNumberFormat] = int8_t(v);
      break;
    case ParamFont:
      font = int8_t(v);
      break;
    case ParamTextColor:
    case ParamFillColor:
      Background[n == ParamFillColor ? 0 : 1] = v == -1 ? ColorUnset : uint32_t(v);
      break;
    default: {
      const int s = FieldShift(n);
      // Parameter 9 with value 2 has shift 4: bits 4 and 5 are cleared and then set to 3.
      FlagsBitField = uint8_t((FlagsBitField & ~(3u << s)) | (uint32_t(v + 1) << s));
    }
  }
  return true;
}

// Merges formats in two passes: fill supplies only what is still unset here, then whatever cell
// has set wins over both. With a font unset here, 2 in fill and 1 in cell, the result is 1. The
// result is true only if cell itself sets Background[0].
bool TCell::OverrideParams(const TCell *cell, const TCell *fill) {
  if (fill != nullptr) {
    if (NumberFormat[0] == -1) NumberFormat[0] = fill->NumberFormat[0];
    if (NumberFormat[1] == -1) NumberFormat[1] = fill->NumberFormat[1];
    if (font == -1) font = fill->font;
    for (int s = 0; s < 8; s += 2)
      if (((FlagsBitField >> s) & 3) == 0) FlagsBitField = uint8_t(FlagsBitField | (fill->FlagsBitField & (3u << s)));
    for (int k = 0; k < 2; ++k)
      if (Background[k] == ColorUnset) Background[k] = fill->Background[k];
  }
  if (cell == nullptr) return false;
  if (cell->NumberFormat[0] != -1) NumberFormat[0] = cell->NumberFormat[0];
  if (cell->NumberFormat[1] != -1) NumberFormat[1] = cell->NumberFormat[1];
  if (cell->font != -1) font = cell->font;
  for (int s = 0; s < 8; s += 2)
    if (((cell->FlagsBitField >> s) & 3) != 0)
      FlagsBitField = uint8_t((FlagsBitField & ~(3u << s)) | (cell->FlagsBitField & (3u << s)));
  if (cell->Background[1] != ColorUnset) Background[1] = cell->Background[1];
  if (cell->Background[0] == ColorUnset) return false;
  Background[0] = cell->Background[0];
  return true;
}

// ---- Lists --------------------------------------------------------------------------------------

long TCells::Find(long row, long column) const {
  // The row in the upper half makes the numeric order of the keys the order of the list: by row,
  // then by column. A miss returns -(insertion index) - 1, which is negative even for index 0.
  const uint32_t key = uint32_t(row) << 16 | uint32_t(column);
  auto keyOf = [&](int64_t i) { return uint32_t(cells[i].Row[0]) << 16 | cells[i].Row[1]; };
  if (count == 0) return -1;
  if (keyOf(0) == key) return 0;
  if (key < keyOf(0)) return -1;
  if (keyOf(count - 1) == key) return long(count - 1);
  if (key > keyOf(count - 1)) return -long(count) - 1;
  int64_t lo = 0, hi = count - 1;  // keyOf(lo) < key < keyOf(hi)
  while (hi - lo > 1) {
    const int64_t mid = lo + (hi - lo) / 2;
    const uint32_t k = keyOf(mid);
    if (k == key) return long(mid);
    if (k < key)
      lo = mid;
    else
      hi = mid;
  }
  // Here hi is lo + 1, so the new record belongs at hi. Looking for row 1, column 5 between (1,1)
  // and (2,3) ends with hi = 1 and returns -2, which get turns back into 1.
  return -long(hi) - 1;
}

// Without a sheet this is a plain lookup that returns null on a miss; with one, a missing record
// is inserted and null means that memory ran out.
TCell *TCells::get(long row, long column, TSpreadsheet *sheet) {
  const long at = Find(row, column);
  if (at >= 0) return &cells[at];
  if (sheet == nullptr) return nullptr;
  const long insert = -at - 1;
  // The capacity is not stored but follows from count, so the array grows only when count passes a
  // power of two: from 4 to 5 records the room goes from 4 to 8.
  if (Room(count + 1) != Room(count)) {
    auto *grown = static_cast<TCell *>(realloc(cells, size_t(Room(count + 1)) * sizeof(TCell)));
    if (grown == nullptr) return nullptr;
    cells = grown;
  }
  memmove(&cells[insert + 1], &cells[insert], size_t(count - insert) * sizeof(TCell));
  ++count;
  TCell &c = cells[insert];
  // Overwritten without ClearContent: after the move this slot may still hold the bytes of the
  // record that went up one place, and its content belongs to that record now.
  c = TSpreadsheet::EmptyCell;
  c.Row[0] = uint16_t(row);
  c.Row[1] = uint16_t(column);
  // A cell beyond the used area enlarges it, and cached values that depend on the size must go.
  if (row != 0 && column != 0 && (row > sheet->MaxRowCell[0] || column > sheet->MaxRowCell[1])) {
    if (row > sheet->MaxRowCell[0]) sheet->MaxRowCell[0] = int32_t(row);
    if (column > sheet->MaxRowCell[1]) sheet->MaxRowCell[1] = int32_t(column);
    sheet->CacheForgetSized();
  }
  return &c;
}

void TCells::del(TCell *cell, TSpreadsheet *sheet) {
  if (!Holds(cell)) return;
  // The position is read now because the move below puts the next record under this pointer.
  const long row = cell->row(), column = cell->col();
  cell->ClearContent();
  const int64_t at = cell - cells;
  memmove(&cells[at], &cells[at + 1], size_t(count - at - 1) * sizeof(TCell));
  --count;
  if (count == 0) {
    free(cells);
    cells = nullptr;
  } else if (Room(count) != Room(count + 1)) {
    // If shrinking fails the old, larger block stays in use, which does no harm.
    if (auto *shrunk = static_cast<TCell *>(realloc(cells, size_t(Room(count)) * sizeof(TCell)))) cells = shrunk;
  }
  if (sheet == nullptr) return;
  // Only a record on the edge of the used area can make it smaller, so other deletions skip the
  // full scan.
  if (row != 0 && column != 0 && (row >= sheet->MaxRowCell[0] || column >= sheet->MaxRowCell[1]))
    sheet->RecalcMaxRowCol();
  sheet->CacheForget(row, column);
}

// Brings the array to the room that get and del assume for count. An array allocated with another
// size has to pass through here before a record is inserted.
bool TCells::Fit() {
  if (count <= 0) {
    free(cells);
    cells = nullptr;
    count = 0;
    return true;
  }
  auto *fitted = static_cast<TCell *>(realloc(cells, size_t(Room(count)) * sizeof(TCell)));
  if (fitted == nullptr) return false;
  cells = fitted;
  return true;
}

bool TCells::DelIfEmpty(TCell *cell, TSpreadsheet *sheet) {
  if (!Holds(cell) || !cell->IsEmpty()) return false;
  del(cell, sheet);
  return true;
}

// ---- The sheet ----------------------------------------------------------------------------------

TCells *TSpreadsheet::ListOf(long row, long column) {
  // Position (0,0) is in no list; callers take null as the sign to use the Sheet record.
  if (row == 0 && column == 0) return nullptr;
  if (row == 0) return &Cols;
  if (column == 0) return &Rows;
  return &Cells;
}

TCell *TSpreadsheet::get(long row, long column, TSpreadsheet *sheet) {
  if (row < 0 || column < 0 || row > MaxRows || column > MaxCols) return nullptr;
  // A sheet pointer announces a change, so dependent values are dropped before the caller makes
  // it. A later change through a kept pointer is not noticed here.
  if (sheet != nullptr) CacheForget(row, column);
  TCells *list = ListOf(row, column);
  if (list == nullptr) return &Sheet;
  return list->get(row, column, sheet);
}

void TSpreadsheet::del(long row, long column) {
  TCells *list = ListOf(row, column);
  if (list == nullptr) {
    // The sheet's record cannot be removed, so it goes back to its defaults. Its content is
    // released first, as the assignment overwrites the pointer.
    Sheet.ClearContent();
    Sheet = defaults.Sheet;
    CacheInvalidate();
    return;
  }
  const long at = list->Find(row, column);
  if (at >= 0) list->del(&list->cells[at], this);
}

bool TSpreadsheet::CleanCell(TCell *cell) {
  if (cell == nullptr || cell == &Sheet) return false;
  TCells *list = ListOf(cell->row(), cell->col());
  return list != nullptr && list->DelIfEmpty(cell, this);
}

// Each list is walked from its end, because a deletion moves the later records down and a forward
// walk would skip one. Indices are used since the array itself may be reallocated.
long TSpreadsheet::CleanCells() {
  long deleted = 0;
  for (TCells *list : {&Cols, &Rows, &Cells})
    for (int64_t i = list->count - 1; i >= 0; --i)
      if (list->DelIfEmpty(&list->cells[i], this)) ++deleted;
  return deleted;
}

// Also recounts hasNames, which can otherwise stay set after the last name has gone; that costs
// FindName a vain search but changes no result.
void TSpreadsheet::RecalcMaxRowCol() {
  const int32_t rows = MaxRowCell[0], columns = MaxRowCell[1];
  MaxRowCell[0] = MaxRowCell[1] = 1;
  hasNames = Sheet.Name[0] != 0;
  for (const TCells *list : {&Cols, &Rows, &Cells})
    for (int64_t i = 0; i < list->count; ++i) {
      if (list->cells[i].Name[0] != 0) hasNames = 1;
      if (list->cells[i].row() > MaxRowCell[0]) MaxRowCell[0] = int32_t(list->cells[i].row());
      if (list->cells[i].col() > MaxRowCell[1]) MaxRowCell[1] = int32_t(list->cells[i].col());
    }
  if (MaxRowCell[0] != rows || MaxRowCell[1] != columns) CacheForgetSized();
}

// A name must be new to the built-in functions, the current app and this sheet, in addition to
// being spelled correctly.
bool TSpreadsheet::NameOk(const wchar_t *name) const {
  if (name == nullptr || name[0] == 0) return false;
  const size_t n = wcslen(name);
  if (n >= size_t(NameRoom)) return false;
  if (name[0] >= L'0' && name[0] <= L'9') return false;
  for (size_t i = 0; i < n; ++i) {
    const wchar_t c = name[i];
    // Characters beyond ASCII are accepted as they are; the letter, digit and underscore rule
    // covers ASCII only.
    if (c >= 0x80) continue;
    if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_')) return false;
  }
  if (FindBuildInAll(name) != nullptr) return false;
  if (IsNameDefinedInApp(CurrentApp(), name, NameModeAny) != nullptr) return false;
  return !FindName(name, nullptr, nullptr, nullptr);
}

bool TSpreadsheet::FindName(const wchar_t *text, long *row, long *column, const wchar_t **rest) const {
  if (rest != nullptr) *rest = nullptr;
  if (text == nullptr || !hasNames) return false;
  const TCells *order[3] = {&Cells, &Rows, &Cols};
  long lists = 3;
  // Asking for a row alone searches only the named rows, and for a column alone only the named
  // columns. With both or neither, all three lists are searched, cells first.
  if (row != nullptr && column == nullptr) {
    order[0] = &Rows;
    lists = 1;
  } else if (row == nullptr && column != nullptr) {
    order[0] = &Cols;
    lists = 1;
  }
  for (long l = 0; l < lists; ++l)
    for (int64_t i = 0; i < order[l]->count; ++i) {
      const TCell &c = order[l]->cells[i];
      if (c.Name[0] == 0) continue;
      const size_t n = wcsnlen(c.Name, NameRoom - 1);
      // With rest the name need only begin the text: "rate*2" matches the name "rate" and rest
      // points at "*2". Without it the whole text must match.
      const bool hit = rest != nullptr ? wcsncmp(text, c.Name, n) == 0 : wcscmp(text, c.Name) == 0;
      if (!hit) continue;
      if (rest != nullptr) *rest = text + n;
      if (row != nullptr) *row = c.row();
      if (column != nullptr) *column = c.col();
      return true;
    }
  return false;
}

// ---- Cursor and selection -----------------------------------------------------------------------

bool TSpreadsheet::IsInSelection(long row, long column) const {
  // The two corners may lie in any order. A first corner of -1 leaves that direction untested.
  if (!selectionActive) return false;
  auto between = [](long v, long a, long b) { return v >= (a < b ? a : b) && v <= (a < b ? b : a); };
  if (beginRow[0] != -1 && !between(row, beginRow[0], beginRow[2])) return false;
  if (beginRow[1] != -1 && !between(column, beginRow[1], beginRow[3])) return false;
  return true;
}

// The result is true when nothing is selected and the cursor cell stands in for the selection, and
// false for a real selection, whose corners come back in ascending order.
bool TSpreadsheet::GetSelection(long &row1, long &col1, long &row2, long &col2) const {
  if (!selectionActive) {
    row1 = row2 = CursorRow();
    col1 = col2 = CursorCol();
    return true;
  }
  row1 = beginRow[0] < beginRow[2] ? beginRow[0] : beginRow[2];
  row2 = beginRow[0] < beginRow[2] ? beginRow[2] : beginRow[0];
  col1 = beginRow[1] < beginRow[3] ? beginRow[1] : beginRow[3];
  col2 = beginRow[1] < beginRow[3] ? beginRow[3] : beginRow[1];
  return false;
}

// The cursor may stay in row or column 0 only while a corner of the selection is there too.
void TSpreadsheet::MakeCursorOK() {
  if (FirstRow[2] == 0 && beginRow[0] != 0 && beginRow[2] != 0) FirstRow[2] = 1;
  if (FirstRow[3] == 0 && beginRow[1] != 0 && beginRow[3] != 0) FirstRow[3] = 1;
}

// Sets the first corner, and with a nonzero mode the cursor as well. Without an active selection
// both corners start at this cell.
long TSpreadsheet::Begin(long row, long column, long mode) {
  if (row > MaxRows) row = MaxRows;
  if (column > MaxCols) column = MaxCols;
  if (mode != 0) {
    FirstRow[2] = int32_t(row);
    FirstRow[3] = int32_t(column);
  }
  if (!selectionActive) {
    beginRow[0] = beginRow[2] = int32_t(row);
    beginRow[1] = beginRow[3] = int32_t(column);
    selectionActive = 1;
    return row;
  }
  // Once a corner is 0 in a direction, it stays 0 there; otherwise a 0 is raised to 1. With rows 3
  // to 5 selected, row 0 therefore becomes 1.
  beginRow[0] = int32_t(beginRow[0] == 0 || beginRow[2] == 0 ? 0 : (row == 0 ? 1 : row));
  beginRow[1] = int32_t(beginRow[1] == 0 || beginRow[3] == 0 ? 0 : (column == 0 ? 1 : column));
  return row;
}

// The counterpart of Begin for the second corner; the cursor stays where it is.
long TSpreadsheet::End(long row, long column) {
  if (row > MaxRows) row = MaxRows;
  if (column > MaxCols) column = MaxCols;
  if (!selectionActive) {
    beginRow[0] = beginRow[2] = int32_t(row);
    beginRow[1] = beginRow[3] = int32_t(column);
    selectionActive = 1;
    return row;
  }
  beginRow[2] = int32_t(beginRow[0] == 0 || beginRow[2] == 0 ? 0 : (row == 0 ? 1 : row));
  beginRow[3] = int32_t(beginRow[1] == 0 || beginRow[3] == 0 ? 0 : (column == 0 ? 1 : column));
  return row;
}

// ---- Value cache and calculation stack ----------------------------------------------------------

TZQObj *TSpreadsheet::CacheGet(long row, long column, TReadArea *reads) const {
  // The value returned still belongs to the cache, and a later change to the cache can release it.
  // Slots below cacheCount may be free, which their key of -1 keeps from matching.
  const int32_t key = CacheKey(row, column);
  for (long i = 0; i < cacheCount && cache != nullptr; ++i)
    if (cache[i].key == key) {
      if (reads != nullptr) *reads = cache[i].reads;
      return cache[i].value;
    }
  return nullptr;
}

void TSpreadsheet::CacheSet(long row, long column, TZQObj *value, const TReadArea &reads) {
  // Errors and absent values are not kept, so they are evaluated again each time.
  if (value == nullptr || cacheCapacity == 0 || value->IsError() || IsNothing(value)) return;
  if (cache == nullptr) {
    cache = static_cast<TCacheEntry *>(calloc(cacheCapacity, sizeof(TCacheEntry)));
    if (cache == nullptr) return;
    // The zeroed memory gives null values, but key 0 does not mean free, so every slot is marked.
    for (long i = 0; i < cacheCapacity; ++i) cache[i].key = -1;
    cacheCount = cacheRing = 0;
  }
  TCacheEntry *e = nullptr;
  for (long i = 0; i < cacheCount && e == nullptr; ++i)
    if (cache[i].key == -1) e = &cache[i];
  if (e == nullptr && cacheCount < cacheCapacity) e = &cache[cacheCount++];
  if (e == nullptr) {
    // With no slot free or unused, the slots are replaced in turn: 0, 1, 2 and so on, then 0
    // again.
    e = &cache[cacheRing];
    cacheRing = uint8_t(cacheRing + 1 >= cacheCapacity ? 0 : cacheRing + 1);
  }
  e->key = CacheKey(row, column);
  e->reads = reads;
  zqObj::Store(e->value, value);
}

void TSpreadsheet::CacheInvalidate() {
  if (cache != nullptr)
    for (long i = 0; i < cacheCapacity; ++i) {
      zqObj::Clear(cache[i].value);
      cache[i].key = -1;
    }
  cacheCount = cacheRing = 0;
  ++cacheEpoch;
}

void TSpreadsheet::CacheForget(long row, long column) {
  // A change to a row, column or sheet record empties the whole cache.
  if (row == 0 || column == 0) {
    CacheInvalidate();
    return;
  }
  const int32_t key = CacheKey(row, column);
  for (long i = 0; i < cacheCount && cache != nullptr; ++i) {
    TCacheEntry &e = cache[i];
    // An entry goes if it is the changed cell or if its read area covers that cell: a value cached
    // for row 1, column 2 that read row 1, column 1 goes when the latter changes.
    if (e.key == -1 || (e.key != key && !e.reads.Covers(row, column))) continue;
    zqObj::Clear(e.value);
    e.key = -1;
  }
  // A value evaluated across the change is not cached either.
  ++cacheEpoch;
}

// For changes of the used area, which affect only entries whose reads are marked as sized.
void TSpreadsheet::CacheForgetSized() {
  for (long i = 0; i < cacheCount && cache != nullptr; ++i) {
    TCacheEntry &e = cache[i];
    if (e.key == -1 || !e.reads.sized) continue;
    zqObj::Clear(e.value);
    e.key = -1;
  }
  ++cacheEpoch;
}

void TSpreadsheet::CacheInit(long capacity) {
  if (capacity < 0) capacity = 0;
  if (capacity > 255) capacity = 255;
  // The values are released while the array and its old capacity still belong together. A capacity
  // of 0 turns caching off, and 255 is the most its byte can hold.
  CacheInvalidate();
  free(cache);
  cache = nullptr;
  cacheCapacity = uint8_t(capacity);
}

// True means that the cell is already being evaluated, or could not be followed, and nothing was
// pushed. Only a false result is to be matched by PopCalculated.
bool TSpreadsheet::PushCalculated(long row, long column) {
  const uint32_t entry = uint32_t(row) | uint32_t(column) << 16;
  for (long i = 0; i < stackCount; ++i)
    if (stack[i].position == entry) return true;
  if (stackCount >= stackCapacity) {
    auto *grown = static_cast<TCalcEntry *>(realloc(stack, size_t(stackCapacity + StackStep) * sizeof(TCalcEntry)));
    if (grown == nullptr) return true;  // no room to follow it: treated as circular, never unbounded
    stack = grown;
    stackCapacity += int32_t(StackStep);
  }
  stack[stackCount++] = TCalcEntry{entry, {}};
  return false;
}

TReadArea TSpreadsheet::PopCalculated() {
  TReadArea reads;
  if (stackCount > 0) {
    reads = stack[--stackCount].reads;
    // The count has already dropped, so the finished entry is off the stack when its reads are
    // passed on.
    NoteRead(reads);
  }
  // After a deep calculation the block returns to StackStep entries, which stay allocated for the
  // next one.
  if (stackCount == 0 && stackCapacity > StackStep) {
    if (auto *shrunk = static_cast<TCalcEntry *>(realloc(stack, size_t(StackStep) * sizeof(TCalcEntry)))) {
      stack = shrunk;
      stackCapacity = int32_t(StackStep);
    }
  }
  return reads;
}

void TSpreadsheet::StopAllCalculations() {
  stackCount = 1;
  PopCalculated();
}

// ---- Lifetime -----------------------------------------------------------------------------------

void TSpreadsheet::InitPointers() {
  // Pointers are overwritten, not freed, so this must not run on a sheet that still owns its
  // arrays.
  Cols = Rows = Cells = TCells{nullptr, 0};
  cache = nullptr;
  cacheCount = cacheRing = 0;
  Sheet.content = nullptr;
  PlotDef = nullptr;
  plotCount = 0;
  stack = nullptr;
  stackCount = stackCapacity = 0;
}

void TSpreadsheet::OnFree() {
  FreeCells(Cols);
  FreeCells(Rows);
  FreeCells(Cells);
  Sheet.ClearContent();
  free(stack);
  stack = nullptr;
  stackCount = stackCapacity = 0;
  // Releases the cache and leaves caching off until CacheInit sets a capacity again.
  CacheInit(0);
  for (int64_t i = 0; i < plotCount; ++i) zqObj::Clear(PlotDef[i].Source);
  free(PlotDef);
  PlotDef = nullptr;
  plotCount = 0;
  free(legacy);
  legacy = nullptr;
  legacySize = 0;
}

}  // namespace spreadsheet
