// The cursor rules, the arrow keys with their repeat, paging and the key table of the editor.
#include <algorithm>

#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/table/table_edit.h"

namespace {

// The repeat results of the desktop: stop, or go on with the standard delays.
constexpr unsigned kRepeatStop = 0;
constexpr unsigned kRepeatGoOn = 1;

// Bit n stands for physical key n, so key 3 gives 8. A negative physical key gives an empty mask.
unsigned long long KeyMask(long key) {
  const long physical = PhysicalKey(key);
  return physical >= 0 ? 1ull << physical : 0;
}

}  // namespace

void CTableEdit::SetCursor(long row, long col, unsigned f) {
  if (IsLaidOut())
    DoSetCursor(row, col, f);
  else
    DeferSetCursor(row, col, f);
}

// A deferred move leaves cursorRow and cursorCol untouched, so the layout is brought up to date
// before they are read.
void CTableEdit::CursorCell(long& row, long& col) {
  if (!IsLaidOut()) LayOut();
  row = cursorRow;
  col = cursorCol;
}

// The last position wins, but the flags add up: a kCollapse from an earlier deferred call still
// holds for a later one without it.
void CTableEdit::DeferSetCursor(long row, long col, unsigned f) {
  pendingRow = row;
  pendingCol = col;
  pendingFlags |= f;
  flags |= kRepaint;
}

// Moves the cursor and scrolls just far enough to show it. The result tells whether the cell
// changed, which the arrow keys use to detect the edge of the table.
bool CTableEdit::DoSetCursor(long row, long col, unsigned f) {
  const long maxRows = MaxRows(), maxCols = MaxCols();
  if (row >= maxRows) row = maxRows - 1;
  if (col >= maxCols) col = maxCols - 1;
  // The lower limit comes last, so a table with no rows gives -1 first and then 0.
  row = std::max(row, 0L);
  col = std::max(col, 0L);
  bool collapse = (f & kCollapse) != 0;
  // Runs before the comparison below, so the result reflects the row and column as this call
  // leaves them.
  if ((f & kForce) || row != cursorRow || col != cursorCol) CanMoveCursor(row, col, collapse);
  const bool changed = row != cursorRow || col != cursorCol;
  cursorRow = row;
  cursorCol = col;
  if (collapse) {
    state &= ~kStateSelecting;
    anchorRow = row;
    anchorCol = col;
  }
  // A cursor in the first scrolled row or column must not stay partly hidden, so the offset is
  // dropped.
  if (cursorRow == firstRow) rowOffset = 0;
  if (cursorCol == firstCol) colOffset = 0;
  const bool keep = (flags & kKeepScrollInFixed) != 0;
  // With kKeepScrollInFixed a cursor in the fixed rows leaves the scrolling alone. Otherwise the
  // body returns to its start: with one fixed row, moving to row 0 sets firstRow to 1.
  if (!(keep && cursorRow < fixedRows)) {
    if (cursorRow < fixedRows)
      firstRow = fixedRows, rowOffset = 0;
    else if (cursorRow < firstRow)
      firstRow = cursorRow, rowOffset = 0;
  }
  if (!(keep && cursorCol < fixedCols)) {
    if (cursorCol < fixedCols)
      firstCol = fixedCols, colOffset = 0;
    else if (cursorCol < firstCol)
      firstCol = cursorCol, colOffset = 0;
  }
  if (IsLaidOut()) {
    // A cut-off last row is scrolled in except for one pixel: with 5 pixels hidden, the offset
    // grows by 4. The + 1 in the available height below allows the same pixel.
    if (cursorRow == lastVisibleRow && hiddenHeightLast > 1) rowOffset += hiddenHeightLast - 1;
    if (cursorCol == lastVisibleCol && hiddenWidthLast > 1) colOffset += hiddenWidthLast - 1;
    const bool below = cursorRow > lastVisibleRow, beyond = cursorCol > lastVisibleCol;
    if (below || beyond) {
      long available = height + 1 - BottomLineHeight() - TitleHeight();
      long hiddenLeft = colOffset, newFirstCol = firstCol;
      for (long j = 0; j < fixedRows && j < maxRows; ++j) available -= Calcrow2(j, maxCols, &hiddenLeft, &newFirstCol);
      if (fixedRows == 0 && beyond) Calcrow2(cursorRow, maxCols, &hiddenLeft, &newFirstCol);
      if (below && cursorRow >= fixedRows) {
        long newFirst = fixedRows, newOffset = 0;
        // Adds up heights upwards from the cursor row, so that this row ends at the bottom. With
        // 50 available and rows of 20 the rest is 30, 10, -10: the third row becomes firstRow with
        // 10 pixels hidden. If everything fits, the body starts at its first row.
        for (long r = cursorRow; r >= fixedRows; --r) {
          available -= Calcrow3(r, maxCols);
          if (available < 0) {
            newFirst = r;
            newOffset = -available;
            break;
          }
        }
        firstRow = newFirst;
        rowOffset = newOffset;
      }
      if (beyond) {
        firstCol = newFirstCol;
        colOffset = std::max(hiddenLeft, 0L);
      }
    }
  }
  // Makes DrawCells fall back to a full Draw, since the sizes and positions of the last drawing
  // may no longer match the scrolling.
  state &= ~kStateLayoutValid;
  if (changed) flags |= kRepaint;
  return changed;
}

unsigned CTableEdit::UpDown(Cwindow* window, void*, long key) {
  auto* t = dynamic_cast<CTableEdit*>(window);
  if (!t) return kRepeatStop;
  const long physical = PhysicalKey(key);
  const long row = t->cursorRow + (physical == K_Up ? -1 : 1);
  if (!t->IsLaidOut()) {
    t->DeferSetCursor(row, t->cursorCol, 0);
    CalcWarning();
    return kRepeatStop;
  }
  // Row -1 is refused before DoSetCursor could clamp it to 0. Past the last row the clamping
  // leaves the cursor where it is, and the false result ends the repeat.
  if (row < 0 || !t->DoSetCursor(row, t->cursorCol, 0)) {
    CalcWarning();
    return kRepeatStop;
  }
  return kRepeatGoOn;
}

unsigned CTableEdit::LeftRightRepeat(Cwindow* window, void* data, long key) {
  auto* t = dynamic_cast<CTableEdit*>(window);
  return t ? t->LeftRight(data, key) : kRepeatStop;
}

// A negative column means there is nowhere to go. Before the first layout one step is deferred and
// the repeat stops.
unsigned CTableEdit::LeftRight(void*, long key) {
  const long col = PhysicalKey(key) == K_Left ? ColLeftFrom(cursorCol) : ColRightFrom(cursorCol);
  if (!IsLaidOut()) {
    DeferSetCursor(cursorRow, col, 0);
    CalcWarning();
    return kRepeatStop;
  }
  if (col < 0 || !DoSetCursor(cursorRow, col, 0)) {
    CalcWarning();
    return kRepeatStop;
  }
  return kRepeatGoOn;
}

void CTableEdit::OpenDelete() {
  if (flags & kReadOnly)
    CalcWarning();
  else if (!DelClicked())
    delChoose.NewOnDesktop(this);
}

// Adds up heights upwards from firstRow until the body is filled. With 100 pixels, rows of 30 and
// firstRow 10 the rest is 70, 40, 10, -20, so the target is row 7. As it lies above firstRow,
// DoSetCursor makes it the new top.
void CTableEdit::PageUp() {
  const long r = firstRow;
  if (r < 2) {
    SetCursor(0, cursorCol, 0);
    return;
  }
  long space = GetUseableHeight() - fixedRowsHeight;
  long target = r;
  for (long i = r; i >= 1; --i) {
    space -= Calcrow3(i, MaxCols());
    target = i;
    if (space <= 0) break;
    // Row 1 was reached with room to spare, so row 0 fits as well.
    if (i == 1) target = 0;
  }
  SetCursor(target, cursorCol, 0);
}

// Counts down from the last visible row, which therefore stays in view when DoSetCursor puts the
// target at the bottom.
void CTableEdit::PageDown() {
  const long last = MaxRows() - 1;
  long space = GetUseableHeight() - fixedRowsHeight;
  long target = lastVisibleRow;
  for (long i = lastVisibleRow; i <= last; ++i) {
    space -= Calcrow3(i, MaxCols());
    target = i;
    if (space <= 0) break;
  }
  SetCursor(std::min(target, last), cursorCol, 0);
}

void CTableEdit::PageLeft() {
  const long c = firstCol;
  long target = 0;
  if (c >= 2) {
    long space = width - fixedColsWidth;
    for (long i = c; i >= 1; --i) {
      space -= VerifyColWidth(i);
      target = i;
      if (space <= 0) break;
      if (i == 1) target = 0;
    }
  }
  GoLeftTo(target);
}

void CTableEdit::PageRight() {
  const long last = MaxCols() - 1;
  long target = last;
  // With the last column already in view there is nothing to measure, and the cursor goes straight
  // to it.
  if (lastVisibleCol + 1 < MaxCols()) {
    long space = width - fixedColsWidth;
    for (long i = lastVisibleCol; i <= last; ++i) {
      space -= VerifyColWidth(i);
      target = i;
      if (space <= 0) break;
    }
  }
  GoRightTo(std::min(target, last));
}

bool CTableEdit::KeyEvent(TKeyEvent* e) {
  // A key taken by the hook causes no repaint here and leaves kStateTapExtends as it was.
  if (keyHook && keyHook(this, e, true)) return true;
  flags |= kRepaint;
  state &= ~kStateTapExtends;
  return HandleKey(e);
}

bool CTableEdit::HandleKey(TKeyEvent* e) {
  const bool readOnly = (flags & kReadOnly) != 0;
  const unsigned blocked = BlockedShiftAlphaDirectionMove();
  long key = e->key;
  // Shifted moves a subclass blocks act as their alpha twins, alpha moves as plain ones.
  if (key == KS_Up && (blocked & kBlockShiftUp)) key = KA_Up;
  if (key == KS_Down && (blocked & kBlockShiftDown)) key = KA_Down;
  if (key == KS_Left && (blocked & kBlockShiftLeft)) key = KA_Left;
  if (key == KS_Right && (blocked & kBlockShiftRight)) key = KA_Right;
  // Tested after the shifted keys were mapped, so a KS_Up blocked in both forms passes through
  // KA_Up and ends as a plain step.
  if ((key == KA_Up && (blocked & kBlockAlphaUp)) || (key == KA_Down && (blocked & kBlockAlphaDown)) ||
      (key == KA_Left && (blocked & kBlockAlphaLeft)) || (key == KA_Right && (blocked & kBlockAlphaRight)))
    key = PhysicalKey(key);
  switch (key) {
    case K_Up:
    case K_Down:
      e->AutoRepeat(this, UpDown, nullptr, KeyMask(key));
      return true;
    case K_Left:
    case K_Right:
      e->AutoRepeat(this, LeftRightRepeat, nullptr, KeyMask(key));
      return true;
    case KS_Bksp:
      if (!(flags & kShiftBkspClears)) {
        OpenDelete();
        return true;
      }
      [[fallthrough]];
    case K_Bksp:
      if (readOnly) {
        CalcWarning();
        return true;
      }
      // Without a selection the anchor is put on the cursor, so the loops below cover exactly that
      // cell.
      if (!Selecting()) anchorRow = cursorRow, anchorCol = cursorCol;
      // Runs from the bottom right to the top left, so that if a deletion closes the gap, the
      // cells still to be deleted keep their positions.
      for (long r = SelBottom(), top = SelTop(); r >= top; --r)
        for (long c = SelRight(), left = SelLeft(); c >= left; --c) DelValue(r, c);
      EndSelection();
      return true;
    case KS_Esc:
      OpenDelete();
      return true;
    case KS_View:
      CopyCurrentAreaToClipboard();
      return true;
    case KS_Up:
      SetCursor(0, cursorCol, 0);
      return true;
    case KS_Down:
      SetCursor(kLast, cursorCol, 0);
      return true;
    case KS_Left:
      JumpLeft();
      return true;
    case KS_Right:
      JumpRight();
      return true;
    case KA_Up:
      // The first press goes to the top visible row; only a press made there turns the page.
      if (cursorRow != firstRow)
        SetCursor(firstRow, cursorCol, 0);
      else
        PageUp();
      return true;
    case KA_Down:
      if (cursorRow != lastVisibleRow)
        SetCursor(lastVisibleRow, cursorCol, 0);
      else
        PageDown();
      return true;
    case KA_Left:
      if (cursorCol != firstCol)
        GoLeftTo(firstCol);
      else
        PageLeft();
      return true;
    case KA_Right:
      if (cursorCol != lastVisibleCol)
        GoRightTo(lastVisibleCol);
      else
        PageRight();
      return true;
    case K_On:
      EndSelection();
      return true;
    case K_Esc:
      // Esc ends one thing at a time: first the selection, then the dialog, then whatever the hook
      // handles. Only after that does it go on as an ordinary key.
      if (Selecting()) {
        EndSelection();
        return true;
      }
      if (flags & kOkCancel) {
        OKClick(false);
        return true;
      }
      if (escHook && escHook(this)) return true;
      break;
    case K_Enter:
      if (flags & kOkCancel) {
        OKClick(true);
        return true;
      }
      break;
    default:
      break;
  }
  // Negative keys skip these refusals and go directly to KeyEventPastHook.
  if (key >= 0) {
    if ((flags & kOkCancel) && e->IsViewChange()) {
      CalcWarning();
      return true;
    }
    if (readOnly) {
      CalcWarning();
      return true;
    }
    if (!CanEdit(cursorRow, cursorCol) && (e->IsAlphaKey() || e->IsalphaMenu())) {
      CalcWarning();
      return true;
    }
  }
  return KeyEventPastHook(e);
}
