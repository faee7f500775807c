// The cell cache of the two-variable numeric views and its spinner.
#include <algorithm>

#include "kit/core/app_clock.h"
#include "kit/numview/xy_num_view.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"

namespace {

using CCache = ABCXYNumView::CCache;

// The glyphs of the spinner's four phases.
constexpr const wchar_t *kGlyphs[4] = {L"/", L"-", L"\\", L"\u2758"};

// PZQ_NoValue counts as computed here, while PZQ_Blank does not, so a blanked cell ends the runs
// that RebuildMarks and CalcRightEnds count.
bool Computed(uint64_t cell) { return cell != CCache::PZQ_NotYet && cell != CCache::PZQ_Blank; }

}  // namespace

// ---- The window ----------------------------------------------------------------------------------------

void CCache::SetPlace(int64_t first, long wanted, int64_t limit, long cols, bool force) {
  // The rows left before the limit, computed without overflow for windows far from it.
  const long w = std::max(0L, wanted);
  // With wanted 10 and limit 100, first 50 gives 10 rows, 95 gives 5 and 100 gives none.
  const long n = first >= limit ? 0 : first < limit - w ? w : long(limit - first);
  if (n == rows && cols == columns && !force && !cells.empty()) {
    if (first == firstIndex) return;
    const int64_t s = firstIndex - first;
    TScrollInfo info{};
    info.spinnerRow = uint8_t(std::min<long>(spinRow, 255));
    long e;
    const long oldSpin = spinRow;
    if (s < 0) {
      // Going from first row 0 to 3 with 10 rows, e is 3: old rows 3 to 9 land at 0 to 6, and rows
      // 7 to 9 become pending. A jump beyond the window limits e to n, so nothing is kept.
      e = long(std::min<int64_t>(n, -s));
      std::move(cells.begin() + e * columns, cells.end(), cells.begin());
      std::fill(cells.end() - e * columns, cells.end(), PZQ_NotYet);
      info = {uint8_t(e), 0, uint8_t(n - e), uint8_t(n - e), uint8_t(e), info.spinnerRow};
      // The spinner stays with its source row, so its window row drops by e and may turn negative,
      // which the range check after the scroll catches.
      spinRow = oldSpin < rows ? oldSpin - e : rows;
    } else {
      e = long(std::min<int64_t>(n, s));
      // Source and target overlap with the target further on, so the move runs from the back; a
      // forward one would overwrite cells not yet moved.
      std::move_backward(cells.begin(), cells.end() - e * columns, cells.end());
      std::fill(cells.begin(), cells.begin() + e * columns, PZQ_NotYet);
      info = {0, uint8_t(e), uint8_t(n - e), 0, uint8_t(e), info.spinnerRow};
      spinRow = oldSpin < rows ? oldSpin + e : rows;
    }
    firstIndex = first;
    RebuildMarks();
    CalcRightEnds();
    view->CacheScrolled(info);
    // A spinner that was scrolled out of the window, or had finished, starts again at the new
    // rows, which are all pending.
    if (spinRow < 0 || spinRow >= rows) {
      spinRow = info.firstNew;
      spinCol = 0;
      if (columns == 0) spinRow = rows;
      AdvanceSpinner();
    }
    // Forgetting the visible block makes MoveSpinnerBackIntoView work it out afresh, as its cache
    // rows have shifted.
    std::fill(std::begin(visible), std::end(visible), 0);
    StartTimerIfWorkLeft();
    return;
  }
  if (view->CacheKeepsColMarks())
    colMarks.assign(size_t(cols + 1), 0);
  else
    colMarks.clear();
  if (view->CacheKeepsRowEnds())
    rowEnds.assign(size_t(n + 1), 0);
  else
    rowEnds.clear();
  rows = n;
  columns = cols;
  firstIndex = first;
  cells.assign(size_t(n * cols), PZQ_NotYet);
  if (view->UsesCache()) {
    Clear();
    view->CacheCleared();
  }
}

// Keeps the window's place and size but makes all its cells pending. A spinRow equal to rows
// stands for no work left, which a window without columns gets at once.
void CCache::Clear() {
  std::fill(cells.begin(), cells.end(), PZQ_NotYet);
  std::fill(colMarks.begin(), colMarks.end(), 0);
  std::fill(rowEnds.begin(), rowEnds.end(), 0);
  widestEnd = 0;
  std::fill(std::begin(visible), std::end(visible), 0);
  spinRow = columns == 0 ? rows : 0;
  spinCol = 0;
  StartTimerIfWorkLeft();
}

// Makes one source row pending again; a row outside the window has no cells here and is skipped.
// The spinner is sent back to the start because it may already have finished.
void CCache::ClearRow(int64_t index) {
  if (index < firstIndex || index >= firstIndex + rows) return;
  const long row = long(index - firstIndex);
  for (long c = 0; c < columns; ++c) At(row, c) = PZQ_NotYet;
  RebuildMarks();
  CalcRightEnds();
  std::fill(std::begin(visible), std::end(visible), 0);
  spinRow = columns == 0 ? rows : 0;
  spinCol = 0;
  AdvanceSpinner();
  StartTimerIfWorkLeft();
}

// Counts first the leading rows with at least one computed cell, then for each column its leading
// computed cells within those rows. If row 0 has both of two columns, row 1 only the first and row
// 2 none, the marks are 2, 1 and, in the extra last entry, 2.
void CCache::RebuildMarks() {
  if (colMarks.empty()) return;
  std::fill(colMarks.begin(), colMarks.end(), 0);
  long run = 0;
  while (run < rows) {
    bool any = false;
    for (long c = 0; c < columns; ++c) any = any || Computed(At(run, c));
    if (!any) break;
    ++run;
  }
  for (long c = 0; c < columns; ++c) {
    long k = 0;
    while (k < run && Computed(At(k, c))) ++k;
    colMarks[size_t(c)] = uint8_t(k);
  }
  colMarks[size_t(columns)] = uint8_t(run);
}

// A row's end is its count of computed cells before the first gap: with cells 0, 1 and 3 computed
// it is 2. widestEnd is found anew here and so can shrink, while JustSet only raises it.
void CCache::CalcRightEnds() {
  if (!view->CacheTracksRightEnds() && !view->CacheKeepsRowEnds()) return;
  widestEnd = 0;
  for (long r = 0; r < rows; ++r) {
    long e = 0;
    while (e < columns && Computed(At(r, e))) ++e;
    if (!rowEnds.empty()) rowEnds[size_t(r)] = uint8_t(e);
    widestEnd = uint8_t(std::max<long>(widestEnd, e));
  }
}

// ---- Results -------------------------------------------------------------------------------------------

bool CCache::Cell(int64_t index, long col, uint64_t &out) const {
  // Outside the window out keeps its old value; SpecialText relies on this and shows such a cell
  // as pending.
  if (index < firstIndex || index >= firstIndex + rows || col < 0 || col >= columns) return false;
  out = At(long(index - firstIndex), col);
  return true;
}

// A result for a row that has left the window is dropped; the row is pending again when it comes
// back.
void CCache::SetRaw(int64_t index, long col, uint64_t raw) {
  if (index < firstIndex || index >= firstIndex + rows || col < 0 || col >= columns) return;
  const long row = long(index - firstIndex);
  At(row, col) = raw;
  JustSet(row, col, 1);
}

void CCache::SetTo(int64_t index, long col, const zqreal &value) { SetRaw(index, col, fPack(&value)); }

// Both halves are stored before JustSet runs, so the spinner cannot stop on the second one and the
// pair is drawn once.
void CCache::SetTo(int64_t index, long col, const zqreal &value, const zqreal &value2) {
  if (index < firstIndex || index >= firstIndex + rows || col < 0 || col + 1 >= columns) return;
  const long row = long(index - firstIndex);
  At(row, col) = fPack(&value);
  At(row, col + 1) = fPack(&value2);
  JustSet(row, col, 2);
}

// Brings marks, row end and spinner up to date after count cells of a row were stored. The spinner
// moves before the drawing, so the stored cells show their results and not its glyph. Its old cell
// is drawn too if it lies elsewhere, or the glyph would stay there.
void CCache::JustSet(long row, long col, long count) {
  RebuildMarks();
  if (!rowEnds.empty() || view->CacheTracksRightEnds()) {
    long e = 0;
    while (e < columns && Computed(At(row, e))) ++e;
    if (!rowEnds.empty()) rowEnds[size_t(row)] = uint8_t(e);
    widestEnd = uint8_t(std::max<long>(widestEnd, e));
  }
  const long oldRow = spinRow, oldCol = spinCol;
  AdvanceSpinnerWithin();
  DrawCells(row, col, 1, count);
  if (oldRow < rows && (oldRow != spinRow || oldCol != spinCol) &&
      !(oldRow == row && oldCol >= col && oldCol < col + count))
    DrawCells(oldRow, oldCol, 1, 1);
}

// Blanks the columns from row index to the window's end. An index above the window is raised to
// its first row, since the rest then covers the whole window. Walk looks for PZQ_NotYet only, so
// blanked cells are no longer worked on.
void CCache::BlankRestOfCols(int64_t index, long col, long count) {
  if (index < firstIndex) index = firstIndex;
  if (index >= firstIndex + rows || col >= columns) return;
  const long c0 = std::max(0L, col), c1 = std::min(columns, col + count);
  if (c1 <= c0) return;
  const long r0 = long(index - firstIndex);
  for (long r = r0; r < rows; ++r)
    for (long c = c0; c < c1; ++c) At(r, c) = PZQ_Blank;
  RebuildMarks();
  CalcRightEnds();
  AdvanceSpinnerWithin();
  DrawCells(r0, c0, rows - r0, c1 - c0);
}

void CCache::BlankRestOfRow(int64_t index, long col) {
  if (index < firstIndex || index >= firstIndex + rows || col >= columns) return;
  const long row = long(index - firstIndex), c0 = std::max(0L, col);
  for (long c = c0; c < columns; ++c) At(row, c) = PZQ_Blank;
  RebuildMarks();
  CalcRightEnds();
  AdvanceSpinnerWithin();
  DrawCells(row, c0, 1, columns - c0);
}

// ---- Texts ---------------------------------------------------------------------------------------------

const wchar_t *CCache::SpinnerText(int64_t index, long col) const {
  // With kWholeRow both columns become 0, so each cell of the spinner's row gets the glyph. With
  // kPaired they are rounded down to even, so columns 2 and 3 share one spinner.
  if (!Active() || index != firstIndex + spinRow) return nullptr;
  long c = col;
  if (view->flags & kWholeRow)
    c = 0;
  else if (view->flags & kPaired)
    c = col & ~1L;
  long s = spinCol;
  if (view->flags & kWholeRow)
    s = 0;
  else if (view->flags & kPaired)
    s = spinCol & ~1L;
  return c == s ? kGlyphs[mode & kPhase] : nullptr;
}

// True means the cell's text is settled here, even if nothing was pasted, as for a blank cell;
// false leaves a packed number to the caller.
bool CCache::SpecialText(int64_t index, long col, CTextBundle &b) const {
  uint64_t cell = PZQ_NotYet;
  Cell(index, col, cell);
  switch (cell) {
    case PZQ_NotYet:
      if (const wchar_t *glyph = SpinnerText(index, col)) {
        b.scaffold.Paste(glyph);
      } else {
        b.scaffold.Paste(L"\u2026");
      }
      return true;
    case PZQ_Blank:
      return true;
    case PZQ_NoValue:
      if (const wchar_t *text = CResourceFile::StringFromID(kStrNoValue, 0)) b.scaffold.Paste(text);
      return true;
    default:
      return false;
  }
}

// Gives the source index after the last row worth showing in col. With firstIndex 10, four
// computed cells and a pending fifth, the result is 15, so the pending cell is included. Without
// marks it is the window's end.
int64_t CCache::InterestingRowsEnd(long col) const {
  if (colMarks.empty()) return firstIndex + rows;
  long end = 0;
  if (Active() && spinCol == col) end = spinRow + 1;
  if (col >= 0 && col < columns) {
    long mark = colMarks[size_t(col)];
    if (mark < rows && At(mark, col) == PZQ_NotYet) ++mark;
    end = std::max(end, mark);
  }
  return firstIndex + end;
}

// ---- The spinner ---------------------------------------------------------------------------------------

void CCache::StartTimerIfWorkLeft() {
  // Can be called after any change: a running timer, no pending work or a view without focus makes
  // it do nothing.
  if (timer == 0 && Active() && view->HasFocus() && Timerss != nullptr) timer = Timerss->GetTimer(1, SpinCB, view);
}

void CCache::EnableSpinning(bool on) {
  if (!on) {
    if (timer != 0 && Timerss != nullptr) Timerss->DeleteTimer(timer);
    timer = 0;
    return;
  }
  StartTimerIfWorkLeft();
}

void CCache::RestartSpinning(long row, long col, bool start) {
  spinRow = col >= columns ? rows : row;
  spinCol = col >= columns ? 0 : col;
  if (Active() && At(spinRow, spinCol) != PZQ_NotYet) AdvanceSpinner();
  if (start) StartTimerIfWorkLeft();
}

// Looks for a pending cell in rows r0 to r1 - 1 and columns c0 to c1 - 1, beginning with the given
// cell and wrapping round, so each cell is tried once. In a 2 by 2 block from (1, 0) the order is
// (1, 0), (1, 1), (0, 0), (0, 1). row and col change only on success.
bool CCache::Walk(long &row, long &col, long r0, long c0, long r1, long c1) const {
  if (r1 <= r0 || c1 <= c0) return false;
  long r = std::clamp(row, r0, r1 - 1), c = std::clamp(col, c0, c1 - 1);
  if (row < r0 || col < c0 || row >= r1 || col >= c1) r = r0, c = c0;
  const long total = (r1 - r0) * (c1 - c0);
  for (long k = 0; k < total; ++k) {
    if (At(r, c) == PZQ_NotYet) {
      row = r;
      col = c;
      return true;
    }
    if (mode & kColumnOrder) {
      if (++r >= r1) r = r0, c = c + 1 >= c1 ? c0 : c + 1;
    } else {
      if (++c >= c1) c = c0, r = r + 1 >= r1 ? r0 : r + 1;
    }
  }
  return false;
}

// Finding nothing inside the limits marks the spinner as finished, even if cells beyond them are
// still pending.
void CCache::AdvanceSpinnerWithin(long rowLimit, long colLimit) {
  long r = spinRow, c = spinCol;
  if (Walk(r, c, 0, 0, std::min(rowLimit, rows), std::min(colLimit, columns))) {
    spinRow = r;
    spinCol = c;
  } else {
    spinRow = rows;
    spinCol = 0;
  }
}

// Pending cells in view come first with kFollowView; the others get their turn only when none is
// left there.
void CCache::AdvanceSpinnerWithin() {
  if ((mode & kFollowView) && Visible()) {
    long r = spinRow, c = spinCol;
    if (Walk(r, c, visible[1], visible[0], visible[3], visible[2])) {
      spinRow = r;
      spinCol = c;
      return;
    }
  }
  AdvanceSpinner();
}

// Turns the view's visible range into cache rows and columns, with exclusive ends. With two
// independent columns and view columns 3 to 6 visible, it covers cache columns 1 to 4. The spinner
// jumps only when this block has changed; otherwise it goes on where it was.
void CCache::MoveSpinnerBackIntoView() {
  if (!view->IsLaidOut()) return;
  const long k = view->NumIndepCols();
  long now[4];
  now[0] = std::clamp(view->firstCol - k, 0L, columns);
  now[2] = std::clamp(view->lastVisibleCol - k + 1, 0L, columns);
  if (view->flags & kPaired) now[0] &= ~1L;
  now[1] = long(std::clamp<int64_t>(view->IndexOf(view->firstRow) - firstIndex, 0, rows));
  now[3] = long(std::clamp<int64_t>(view->IndexOf(view->lastVisibleRow) - firstIndex + 1, 0, rows));
  if (std::equal(std::begin(now), std::end(now), std::begin(visible))) return;
  std::copy(std::begin(now), std::end(now), std::begin(visible));
  const long oldRow = spinRow, oldCol = spinCol;
  spinRow = visible[1];
  spinCol = visible[0];
  AdvanceSpinnerWithin();
  if (oldRow < rows && (oldRow != spinRow || oldCol != spinCol)) DrawCells(oldRow, oldCol, 1, 1);
}

// Works cell by cell for one time slice and returns whether the timer should go on. SpinAt has to
// settle its cell or move the spinner, or the loop repeats the same cell until the slice ends. A
// view not laid out yet keeps the timer waiting.
bool CCache::Spin() {
  if (!view->IsLaidOut()) return true;
  if (mode & kFollowView) MoveSpinnerBackIntoView();
  const uint32_t start = AppClock.now();
  while (Active() && AppClock.now() - start < kSliceMs) {
    const long r = spinRow, c = spinCol;
    view->SpinAt({firstIndex + r, c, r});
  }
  view->SpinSliceDone();
  return Active();
}

void CCache::TurnSpinner() {
  const uint32_t now = AppClock.now();
  if (now - lastTurn < kTurnMs || !Active()) return;
  lastTurn = now;
  // Only the phase bits step on and wrap; the other mode bits, such as kColumnOrder, stay as they
  // are.
  mode = uint8_t((mode & ~kPhase) | ((mode + 1) & kPhase));
  long c = spinCol, n = 1;
  if (view->flags & kWholeRow) {
    c = 0;
    n = columns;
  } else if (view->flags & kPaired) {
    c = spinCol & ~1L;
    n = 2;
  }
  DrawCells(spinRow, c, 1, n);
}

unsigned CCache::SpinCB(long, Cwindow *window) {
  auto *view = dynamic_cast<ABCXYNumView *>(window);
  if (view == nullptr) return 0;
  CCache &cache = view->cache;
  if (!cache.Spin()) {
    // Zeroing the handle lets StartTimerIfWorkLeft take a new timer when cells become pending
    // again.
    cache.timer = 0;
    return 0;
  }
  cache.TurnSpinner();
  return 1;
}

// Takes cache rows and columns and draws the part of them in view. Without the key focus it only
// asks for a repaint. The bottom line follows the cursor row, so it is redrawn even if the changed
// columns are out of view.
void CCache::DrawCells(long row, long col, long rowCount, long colCount) {
  if (rowCount <= 0 || colCount <= 0) return;
  if (!view->IsLaidOut() || Desktop == nullptr || Desktop->keyTarget != view) {
    view->flags |= Cwindow::kRepaint;
    return;
  }
  const long k = view->NumIndepCols();
  const long r0 = std::max(view->RowOf(firstIndex + row), view->firstRow);
  const long r1 = std::min(view->RowOf(firstIndex + row + rowCount - 1), view->lastVisibleRow);
  const long c0 = std::max(k + col, view->firstCol), c1 = std::min(k + col + colCount - 1, view->lastVisibleCol);
  if (r1 >= r0 && c1 >= c0) view->CTableEdit::DrawCells(r0, c0, r1 - r0 + 1, c1 - c0 + 1, nullptr);
  if (view->cursorRow >= view->RowOf(firstIndex + row) &&
      view->cursorRow <= view->RowOf(firstIndex + row + rowCount - 1))
    view->DrawBottom();
}
