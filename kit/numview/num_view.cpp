// The numeric view's table model: the rows of automatic and build-your-own tables, re-anchoring,
// the build-your-own store, value entry and the editor questions about rows and columns.
#include "kit/numview/num_view.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/numview/base_num.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "runtime/resfile.h"
#include "ui/windows/window_hooks.h"
#include "ui/gfx/text.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace {

constexpr long kTitleCapacity = 79;
// "◇ Numeric View": the title of every app's Numeric view row, the app's name put in.
constexpr TStringID kStrNumViewTitle = 0x32;
constexpr TStringID kInvalidInput = ErrorMessageId(ERInvalidInput);
// Just below 2^63, so that every value under it converts without overflow.
constexpr zqreal kIndexLimit = ZQLit("9.22337203685477E18");

// The packed default of an inserted row: the lower bound when not negative, 0 below, NaN for NaN.
zqreal InsertDefault(const zqreal &bound) {
  if (zqIsNaN(&bound)) return bound;
  return zqIsNeg(&bound) ? ZQ_0 : bound;
}

}  // namespace

// The limit is tested on the truncated value at both ends before fZQToInt runs, so the conversion
// gets only values strictly between -9223372036854770000 and 9223372036854770000. A value at or
// past either end, even one that would just fit in 64 bits, gives the extreme instead.
int64_t SaturatingInt64(const zqreal &value) {
  if (zqIsNaN(&value) || value.kind == ZQKindNInf) return INT64_MIN;
  if (value.kind == ZQKindPInf) return INT64_MAX;
  zqreal t;
  fiIP(&value, &t);
  if (!fLT(&t, &kIndexLimit)) return INT64_MAX;
  zqreal limit;
  fichs2(&kIndexLimit, &limit);
  if (!fLT(&limit, &t)) return INT64_MIN;
  long long out = 0;
  fZQToInt(&t, out);
  return out;
}

zqreal NumAdd(const zqreal &a, const zqreal &b) {
  zqreal r;
  fNorm_L(fiadd(&a, &b, &r), &r);
  return r;
}

zqreal NumSub(const zqreal &a, const zqreal &b) {
  zqreal r;
  fNorm_L(firadd(&a, &b, &r, true), &r);
  return r;
}

zqreal NumMul(const zqreal &a, const zqreal &b) {
  zqreal r;
  fNorm_L(fimul(&a, &b, &r), &r);
  return r;
}

zqreal NumDiv(const zqreal &a, const zqreal &b) {
  zqreal r;
  fNorm_L(fidiv(&a, &b, &r), &r);
  return r;
}

zqreal NumOfIndex(int64_t index) {
  zqreal r;
  fi64ToZQ(index, &r);
  return r;
}

ABCNumView::ABCNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName, TStringID indepDefnId,
                       long fixedRowCount)
    : CTableEdit(plan, 0, fixedRowCount, 1, -4, CalcFontSizeIndex()), indepDefnId(indepDefnId) {
  // Only a name of exactly one character replaces the default L'X'; a null, empty or longer name
  // leaves it.
  if (indepName != nullptr && indepName[0] != 0 && indepName[1] == 0) indepVar = indepName[0];
  moreChoose = DefaultMores;
  delChoose = DefaultDels;
  options = 0;
  if (source.grating != nullptr) {
    grating = source.grating;
    anchor = grating->start;
    table = source.table;
  }
}

ABCNumView::~ABCNumView() { BaseNum::Forget(this); }

const wchar_t *ABCNumView::Title(CStrScaff_NC &out) const {
  return Cdialog::GetAppDialogTitle(const_cast<ABCNumView *>(this), kStrNumViewTitle, out);
}

void ABCNumView::PostConstruction() {
  // Set here and not in the constructor because NumIndepCols() is virtual: during base
  // construction the call would give this class's answer of 1, not that of a derived view.
  fixedCols = NumIndepCols();
  firstCol = fixedCols;
  if (HasATitlebar()) {
    // The buffer lives only for this block, so the window must be given a copy of the title.
    wchar_t buffer[kTitleCapacity + 1] = {};
    CStrScaff_NC out{kTitleCapacity, buffer, buffer};
    SetTitleToCopyOf(Title(out));
  }
  InstallMenu();
}

void ABCNumView::InstallMenu() {
  // An embedded view leaves the menu bar alone, as does a view for which no menu has been set.
  if (WindowHooks.menuBar != nullptr && menu != nullptr && !(flags & kEmbedded))
    WindowHooks.menuBar->SetMenu(CTableEdit::Menu << *menu, false);
}

// Neither pointer is owned by the view. Without a grating the old anchor stays, and firstIndex and
// rowCount are not recomputed here; that is the work of Reanchor.
void ABCNumView::SetRowSource(const CRowSource &source) {
  grating = source.grating;
  table = source.table;
  if (grating != nullptr) anchor = grating->start;
  flags |= kRepaint;
}

bool ABCNumView::Allows(const zqreal &value) const {
  if ((flags & kIntegerOnly) && !fiInteger(&value)) return false;
  // NaN is refused before the comparison with the bound. The bound itself is allowed: with
  // lowerBound 0, the value 0 passes and -1 does not.
  if (zqIsNaN(&value)) return false;
  return !fLT(&value, &lowerBound);
}

uint64_t ABCNumView::BYO_Rows() const {
  if (table == nullptr || table->data == nullptr) return 0;
  // table->count counts packed values, not rows: 6 values at 2 per row are 3 rows.
  return table->count / uint64_t(BYO_ValuesPerRow());
}

// ---- Automatic rows ---------------------------------------------------------------------------------

zqreal ABCNumView::Aff_RowValue(int64_t index, long) const {
  // Without a grating the step is 1. The value is worked out from the index instead of by adding
  // the step row after row, so rounding does not build up: anchor 0.5, step 0.25 and index 3 give
  // 1.25.
  const zqreal step = grating != nullptr ? grating->step : ZQ_1;
  return NumAdd(NumMul(NumOfIndex(index), step), anchor);
}

// Starts from a table unbounded both ways and cuts each end only where its outermost value would
// pass low or high. Index 0, the anchor's row, keeps its meaning; only firstIndex and rowCount
// change.
void ABCNumView::Reanchor(const zqreal &low, const zqreal &high) {
  const int64_t h = fixedRows;
  const zqreal step = grating != nullptr ? grating->step : ZQ_1;
  firstIndex = kUnboundedFirst;
  const zqreal top = NumAdd(anchor, NumMul(NumOfIndex(firstIndex + h), step));
  if (fLT(&top, &low)) {
    // Solves for the firstIndex that puts the first data row, internal row h, at low. With h 1,
    // anchor 5, step 2 and low 0, d is -3.5 and truncates to -3, so row 1 has index -2 and shows
    // 1, the first value not below low.
    const zqreal d = NumSub(NumDiv(NumSub(low, anchor), step), NumOfIndex(h));
    // The cap of -h keeps index 0 among the data rows even when the anchor lies below low: anchor
    // 0, step 1, low 3 and h 1 give d = 2, but firstIndex becomes -1.
    firstIndex = std::min(std::max(firstIndex, SaturatingInt64(d)), -h);
  }
  rowCount = kUnboundedCount;
  // The last row's index: firstIndex + 2^63 - 2, which stays within range because firstIndex < 0.
  const int64_t last = int64_t(uint64_t(firstIndex) + uint64_t(INT64_MAX) - 1);
  const zqreal bottom = NumAdd(anchor, NumMul(NumOfIndex(last), step));
  if (fLT(&high, &bottom)) {
    // The added 1 turns the last row's number into a count. With anchor 0, step 1, firstIndex -1
    // and high 10, e is 12: the header row and indexes 0 to 10.
    const zqreal e = NumAdd(NumSub(NumDiv(NumSub(high, anchor), step), NumOfIndex(firstIndex)), ZQ_1);
    rowCount = std::max<int64_t>(1, std::min(rowCount, SaturatingInt64(e)));
  }
}

void ABCNumView::Reanchor() {
  // The default bound of minus infinity is replaced by ZQ_NMax_L, so that the subtraction and
  // division in the two-argument form work on a finite number.
  const bool finite = !fLT(&lowerBound, &ZQ_NMax_L) || zqIsNaN(&lowerBound);
  Reanchor(finite ? lowerBound : ZQ_NMax_L, ZQ_Max_L);
}

// Without a grating the step is not kept and Aff_RowValue goes on using 1. The hook runs last so
// that an override sees the new anchor and step.
void ABCNumView::SetAnchorAndStep(const zqreal &a, const zqreal &step) {
  anchor = a;
  if (grating != nullptr) {
    grating->start = a;
    grating->step = step;
  }
  ChangedAnchorOrStep();
}

// The value becomes the one shown at index 0, and the step stays: setting 5 with step 1 makes
// index 1 show 6.
void ABCNumView::Aff_Set(const zqreal &value, unsigned setFlags) {
  anchor = value;
  if (grating != nullptr) grating->start = value;
  ChangedAnchorOrStep();
  SetCursor(0, cursorCol, setFlags | kReanchor | kCollapse);
}

void ABCNumView::UpdateDataStart() {
  if (IsBYO() || grating == nullptr || !IsLaidOut()) return;
  // Only the grating's start follows the scrolling. The view's anchor stays, so its row indexes
  // keep their values, while a view constructed later on the same grating takes its anchor from
  // this start.
  grating->start = Aff_RowValue(IndexOf(firstRow), 0);
}

long ABCNumView::MaxRows() const {
  // Includes the header row and one empty row past the stored ones, where a new value can be
  // typed. With firstIndex -1, one fixed row and 3 stored rows the result is 5: header, rows 1 to
  // 3 and the empty row 4.
  if (IsBYO()) return long(BYO_Rows()) + fixedRows - long(firstIndex);
  return long(rowCount);
}

// Bit 1 is set when there is no top end to move to and bit 2 when there is no bottom end. A
// build-your-own table has both ends, so nothing is blocked.
unsigned ABCNumView::BlockedShiftAlphaDirectionMove() {
  if (IsBYO()) return 0;
  unsigned blocked = 0;
  if (firstIndex == kUnboundedFirst) blocked |= 1;
  if (rowCount == kUnboundedCount) blocked |= 2;
  return blocked;
}

// ---- Build-your-own store -----------------------------------------------------------------------------

void ABCNumView::BYO_Changed() {
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
}

bool ABCNumView::BYO_InsertRow(uint64_t index) {
  if (table == nullptr) return false;
  const uint64_t v = uint64_t(BYO_ValuesPerRow()), n = BYO_Rows();
  // An index equal to n appends. The division keeps the byte size in the realloc below from
  // wrapping round.
  if (index > n || n + 1 > SIZE_MAX / (v * sizeof(uint64_t))) return false;
  // A failed realloc leaves the old block valid and table->data still pointing to it, so returning
  // false here changes nothing.
  auto *grown = static_cast<uint64_t *>(realloc(table->data, size_t((n + 1) * v) * sizeof(uint64_t)));
  if (grown == nullptr) return false;
  // The ranges can overlap, hence memmove. With 2 values per row, 3 rows and index 1, values 2 to
  // 5 move to 4 to 7 and the new row takes 2 and 3.
  memmove(grown + (index + 1) * v, grown + index * v, size_t((n - index) * v) * sizeof(uint64_t));
  const zqreal value = InsertDefault(lowerBound);
  for (uint64_t k = 0; k < v; ++k) grown[index * v + k] = fPack(&value);
  table->data = grown;
  table->count = (n + 1) * v;
  BYO_Changed();
  flags |= kRepaint;
  return true;
}

// Both indexes must be below BYO_Rows(); SwapRows checks this before it calls.
void ABCNumView::BYO_SwapRows(uint64_t a, uint64_t b) {
  const uint64_t v = uint64_t(BYO_ValuesPerRow());
  for (uint64_t k = 0; k < v; ++k) std::swap(table->data[a * v + k], table->data[b * v + k]);
  BYO_Changed();
  flags |= kRepaint;
}

bool ABCNumView::BYO_DeleteRow(uint64_t index) {
  const uint64_t v = uint64_t(BYO_ValuesPerRow()), n = BYO_Rows();
  // Also covers a missing or empty table, for which BYO_Rows() is 0.
  if (index >= n) return false;
  memmove(table->data + index * v, table->data + (index + 1) * v, size_t((n - index - 1) * v) * sizeof(uint64_t));
  // Only the count shrinks; the block keeps its size until the next realloc. The cursor is set
  // after this because MaxRows depends on the count.
  table->count -= v;
  BYO_Changed();
  SetCursor(cursorRow, cursorCol, kCollapse);
  return true;
}

bool ABCNumView::BYO_SetCell(uint64_t index, uint64_t col, const zqreal &value) {
  const uint64_t v = uint64_t(BYO_ValuesPerRow());
  if (table == nullptr || col >= v) return false;
  uint64_t n = BYO_Rows();
  // Any index past the end adds exactly one row, filled with zeros, and the value goes there: with
  // 3 rows, index 3 and index 7 both write row 3. This is how typing in the empty last row extends
  // the table.
  if (index >= n) {
    auto *grown = static_cast<uint64_t *>(realloc(table->data, size_t((n + 1) * v) * sizeof(uint64_t)));
    if (grown == nullptr) return false;
    for (uint64_t k = 0; k < v; ++k) grown[n * v + k] = fPack(&ZQ_0);
    table->data = grown;
    table->count = (n + 1) * v;
    index = n;
  }
  table->data[index * v + col] = fPack(&value);
  BYO_Changed();
  flags |= kRepaint;
  return true;
}

// ---- Entry ----------------------------------------------------------------------------------------------

TZQObj *ABCNumView::VerifyTextInput(wchar_t *text, long, long, TStringID *error, long *errorPos) {
  TZQObj *result = ParseAndHandleErrorsNonCas(text, error, errorPos);
  if (result == nullptr) return nullptr;
  unsigned long long packed = 0;
  zqreal value;
  if (!result->GetReal(&packed) || !Allows(*fUnpack(packed, &value))) {
    if (error != nullptr) *error = kInvalidInput;
    if (errorPos != nullptr) *errorPos = 0;
    // A rejected object is released here; an accepted one passes to the caller, and SetCell
    // releases it once the value is stored.
    TZQObj::Release(result);
    return nullptr;
  }
  return result;
}

void ABCNumView::SetCell(long row, long col, void *cell) {
  auto *object = static_cast<TZQObj *>(cell);
  unsigned long long packed = 0;
  const bool real = object != nullptr && object->GetReal(&packed);
  // The real has already been copied into packed, so the object can go before the value is used,
  // on the failing path too.
  TZQObj::Release(object);
  if (!real) return;
  zqreal value;
  fUnpack(packed, &value);
  if (IsBYO()) {
    const int64_t index = IndexOf(row);
    if (index < 0 || !BYO_SetCell(uint64_t(index), uint64_t(col), value)) CalcWarning();
  } else {
    // In an automatic table the row does not matter: the typed value becomes the new anchor.
    Aff_Set(value, 0);
  }
}

// Goes through the independent columns of a row, then to the start of the next: with two such
// columns, row 3 column 0 leads to row 3 column 1, then to row 4 column 0. In an automatic table
// Aff_Set has already placed the cursor.
void ABCNumView::MoveCursorAfterTextEntry() {
  if (!IsBYO()) return;
  if (cursorCol + 1 < NumIndepCols())
    SetCursor(cursorRow, cursorCol + 1, kCollapse);
  else
    SetCursor(cursorRow + 1, 0, kCollapse);
}

// The selection decides, not row and col: its last column must be an independent one. An automatic
// table also needs a single row and no header columns in the area.
bool ABCNumView::CanEdit(long row, long col) {
  CNClipboardArea area(this);
  const long last = area.headerLeft <= area.headerRight ? area.headerRight : area.right;
  if (last >= NumIndepCols()) return false;
  if (IsBYO()) return true;
  return area.top == area.bottom && area.headerLeft > area.headerRight;
}

// Deleting an independent value takes its whole row with it; computed values and automatic rows
// only give the warning.
void ABCNumView::DelValue(long row, long col) {
  if (IsBYO() && col < NumIndepCols()) {
    DeleteRows(row);
    return;
  }
  CalcWarning();
}

void ABCNumView::Reset() {
  if (!IsBYO()) return;
  // The table stays a build-your-own one. A null pointer with count 0 is the empty state that
  // BYO_Rows reads as no rows and that a later realloc can grow from.
  free(table->data);
  table->data = nullptr;
  table->count = 0;
  BYO_Changed();
  SetCursor(cursorRow, cursorCol, kCollapse);
}

void ABCNumView::DeleteRows(long row) {
  const int64_t index = IndexOf(row);
  // The header row has a negative index and must be refused before the cast to unsigned. The empty
  // last row is refused by BYO_DeleteRow.
  if (!IsBYO() || index < 0 || !BYO_DeleteRow(uint64_t(index))) CalcWarning();
}

void ABCNumView::InsertRows(long row) {
  const int64_t index = IndexOf(row);
  // Unlike deletion, this accepts the empty last row: its index equals BYO_Rows(), so a default
  // row is appended.
  if (!IsBYO() || index < 0 || !BYO_InsertRow(uint64_t(index))) CalcWarning();
}

void ABCNumView::SwapRows(long a, long b) {
  const uint64_t n = BYO_Rows();
  // Here a and b number the stored rows from 1, so 2 and 5 swap indexes 1 and 4. The empty last
  // row cannot take part.
  if (!IsBYO() || a < 1 || b < 1 || uint64_t(a - 1) >= n || uint64_t(b - 1) >= n) {
    CalcWarning();
    return;
  }
  BYO_SwapRows(uint64_t(a - 1), uint64_t(b - 1));
}

bool ABCNumView::ValidateUserRefGoTo(long kind, const zqreal *value, long &out, bool exact) {
  long long n = 0;
  if (value == nullptr || !fiInteger(value) || !fZQToInt(value, n)) {
    out = long(kInvalidInput);
    return false;
  }
  if (kind == 1 && !exact) {
    out = long(n - 1);
    return n >= 1 && n - 1 < MaxCols();
  }
  // User row n is table index n - 1, turned into an internal row: with firstIndex -1, user row 4
  // is internal row 4. With 3 stored rows it is accepted as a place to go, being the empty row,
  // but not when exact is set.
  out = long(n - (firstIndex + 1));
  const long long rows = (long long)BYO_Rows();
  return n >= 1 && (exact ? n - 1 < rows : n - 1 <= rows);
}

void ABCNumView::InternalRowColToUserRowCol(long kind, long index, zqreal *out) {
  // For rows, with one fixed row, this undoes the conversion in ValidateUserRefGoTo.
  const long long n = kind == 0 ? (long long)index + fixedRows + firstIndex : (long long)index + fixedCols;
  fi64ToZQ(n, out);
}

// ---- Widths -----------------------------------------------------------------------------------------------

long ABCNumView::GetColWidthOrNb() const { return -std::max(1L, std::min(NumDepCols(), 4L)); }

// The width is for all independent columns together, so two of them get 118, less than twice 65.
long ABCNumView::CalcFixedColsWidth() const {
  switch (NumIndepCols()) {
    case 0:
      return 0;
    case 1:
      return 65;
    default:
      return 118;
  }
}

long ABCNumView::SuggMaxColWidth() const {
  const long w = CTableEdit::SuggMaxColWidth();
  // Half the view's width at most, so that both columns of a pair fit side by side.
  return (flags & kPaired) ? std::min(w, width / 2) : w;
}

void ABCNumView::SetFontSize(long font) {
  fontSize = font;
  // Clears the mark that the widths are set, since those belong to the previous font, before the
  // cursor is placed again.
  state &= ~kStateWidthsSet;
  SetCursor(cursorRow, cursorCol, 0);
}

bool ABCNumView::Draw() {
  const bool drawn = CTableEdit::Draw();
  // Runs after each draw, so the grating's start keeps up with the row now at the top.
  UpdateDataStart();
  return drawn;
}

ABCNumView *ABCNumView::FromKeyTarget() { return dynamic_cast<ABCNumView *>(CTableEdit::FromKeyTarget()); }
