// The grid's keys and touches: cursor steps with auto-repeat, jumps, page moves, deleting and
// clearing cells, clearing the whole sheet, taps that move the cursor (a double tap on a header
// fits it to its contents), a long press that starts a selection which drags extend, drags that
// scroll, and, while a cell entry is open, taps that type a reference to the tapped cell.
#include <cstdlib>
#include <cwchar>

#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/window_hooks.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace spreadsheet {

namespace {

using TRepeatStep = unsigned (*)(Cwindow *, void *, long);

// Repaints are requested by flag, so calling this twice in one event is harmless; ScrollTimerCB
// does so when a step has already called it.
void Changed() {
  MarkChanged(CurrentApp());
  if (CSpreadsheet *grid = GridWindow()) grid->flags |= Cwindow::kRepaint;
  // The Edit and Show keys follow the cursor cell.
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
}

// A cursor key first drops a selection the last delete, clear or spread made.
void DropTemporarySelection(TSpreadsheet *s) {
  // A selection without the flag stays, and ScrollToCursor then moves its end to the new cursor,
  // so plain cursor keys extend it.
  if (!(s->flagsForPersistence & SheetTemporarySelection)) return;
  s->flagsForPersistence &= uint8_t(~SheetTemporarySelection);
  s->SelectionOff();
}

// Walks the cursor row (or column) by step until a row (column) of nonzero size; false when it
// reached the limit first.
bool StepTo(TSpreadsheet *s, bool rows, long step, long limit) {
  // FirstRow holds four positions: [0] and [1] are the first visible row and column, [2] and [3]
  // the cursor's row and column. The reference writes straight into the sheet.
  int32_t &at = s->FirstRow[rows ? 2 : 3];
  // The step must lead toward the limit, or the walk does not end there. The limit itself is still
  // tested for size; on false the cursor is left standing on it, so a caller that wants the old
  // place must restore it.
  while (at != limit) {
    at = int32_t(at + step);
    if ((rows ? RowHeightAt(s, at) : ColWidthAt(s, at)) != 0) return true;
  }
  return false;
}

// Moves the cursor by one visible row or column and returns 1 if it moved and is not on a header,
// else 0.
unsigned Step(bool rows, long step) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return 0;
  const long limit = step > 0 ? (rows ? MaxRows : MaxCols) : 1;
  int32_t &at = s->FirstRow[rows ? 2 : 3];
  const long before = at;
  bool moved;
  // The header has index 0 and is outside StepTo's range, whose lower limit is 1, so the move onto
  // it is handled here.
  if (step < 0 && at <= 1) {
    at = 0;  // up from row 1 (left from column 1) onto the header
    moved = before != 0;
  } else {
    moved = StepTo(s, rows, step, limit);
    // StepTo has run on to the limit through rows of size 0; without this the cursor would end on
    // a hidden row.
    if (!moved) at = int32_t(before);
  }
  ScrollToCursor();
  Changed();
  return moved && at != 0 ? 1 : 0;
}

// Removes the records in the selection, or with contentsOnly empties them and keeps those that
// still hold something else. Callers call Changed afterwards.
void DeleteSelection(TSpreadsheet *s, bool contentsOnly) {
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  for (TSpreadsheet::TCells *list : {&s->Cells, &s->Rows, &s->Cols})
    for (int64_t i = list->count - 1; i >= 0; --i) {
      // Deleting a record moves those behind it, so the walk runs from the end and the indexes
      // still to come stay valid.
      TSpreadsheet::TCell &c = list->cells[i];
      if (c.row() < r1 || c.row() > r2 || c.col() < c1 || c.col() > c2) continue;
      if (!contentsOnly) {
        list->del(&c, s);
        continue;
      }
      // Only records that exist change: clearing never creates one.
      c.ClearContent();
      if (!list->DelIfEmpty(&c, s)) s->CacheInvalidate();
    }
  // A range that starts at the corner also covers the sheet's own record, which is in none of the
  // three lists.
  if (r1 == 0 && c1 == 0) {
    if (contentsOnly)
      s->Sheet.ClearContent();
    else
      s->del(0, 0);
  }
  s->CacheInvalidate();
  // Marks the range as temporary, so that the next cursor key drops it instead of extending it.
  s->flagsForPersistence |= SheetTemporarySelection;
}

// Fits a header to the widest (highest) displayed value of its column (row).
void FitHeader(CSpreadsheet *grid, TSpreadsheet *s, long row, long col) {
  // Expects exactly one of row and col to be 0: row 0 names a column header, col 0 a row header.
  long best = 0;
  if (row == 0) {
    for (long r = 1; r <= s->MaxRow(); ++r) {
      long w, h;
      grid->GetObjectTextSize(r, col, w, h);
      if (w > best) best = w;
    }
    if (best > grid->width) best = grid->width;
    // The lower bound comes last and so wins: an empty column gets width 20, one whose widest
    // value measures 37 gets 37.
    if (best < 20) best = 20;
  } else {
    for (long c = 1; c <= s->MaxCol(); ++c) {
      long w, h;
      grid->GetObjectTextSize(row, c, w, h);
      if (h > best) best = h;
    }
    if (best > grid->height) best = grid->height;
    if (best < 10) best = 10;
  }
  // Passing the sheet as third argument lets get create the missing header record; with nullptr it
  // returns just an existing one.
  if (TSpreadsheet::TCell *header = s->get(row, col, s)) header->size = int16_t(best);
}

// The grid's space for rows (or columns): the window less the headers and the status strip.
long GridSpace(const CSpreadsheet *grid, const TSpreadsheet *s, bool rows) {
  // The header column's width is worked out from the vertical offset, scrollOffsetX[1]; the
  // horizontal offset is scrollOffsetX[0].
  return rows ? grid->CalcBottomY() - grid->CalcFirstRowHeight()
              : grid->width - grid->CalcFirstColumnWidth(s->scrollOffsetX[1]);
}

// The last row (column) at least partly visible.
long LastVisible(const CSpreadsheet *grid, const TSpreadsheet *s, bool rows) {
  const long limit = rows ? MaxRows : MaxCols;
  // The offset is zero or negative, the part of the first row already scrolled out, so the edge
  // starts that much before the header's end.
  long edge = rows ? grid->CalcFirstRowHeight() + s->scrollOffsetX[1]
                   : grid->CalcFirstColumnWidth(s->scrollOffsetX[1]) + s->scrollOffsetX[0];
  const long end = rows ? grid->CalcBottomY() : grid->width;
  long k = s->FirstRow[rows ? 0 : 1];
  for (; k < limit; ++k) {
    const long size = rows ? RowHeightAt(s, k) : ColWidthAt(s, k);
    if (size == 0) continue;
    // Each row takes its size plus 1. With the header ending at 20, the end at 100 and rows of 19,
    // the edge goes 40, 60, 80, 100, and the fourth row is the last.
    edge += size + 1;
    if (edge >= end) break;
  }
  return k;
}

// A page up (left) or down (right).
void PageMove(CSpreadsheet *grid, TSpreadsheet *s, bool rows, bool forward) {
  // Works in two stages: a press first takes the cursor to the edge of the visible page, and the
  // next press, made at that edge, goes a page further. The caller must call ScrollToCursor to
  // bring the view along.
  int32_t &cursor = s->FirstRow[rows ? 2 : 3];
  const long limit = rows ? MaxRows : MaxCols;
  long room = GridSpace(grid, s, rows);
  auto size = [&](long k) { return rows ? RowHeightAt(s, k) : ColWidthAt(s, k); };
  if (!forward) {
    s->scrollOffsetX[rows ? 1 : 0] = 0;
    if (cursor != s->FirstRow[rows ? 0 : 1]) {
      cursor = s->FirstRow[rows ? 0 : 1];
      return;
    }
    while (cursor > 1) {
      --cursor;
      const long h = size(cursor);
      // This row no longer fits, so the cursor returns to the one before it. With room 60 and rows
      // of 19, a cursor on row 10 passes 9, 8 and 7, fails at 6 and stays on 7.
      if (h >= room) {
        ++cursor;
        break;
      }
      room -= h + 1;
    }
    return;
  }
  const long last = LastVisible(grid, s, rows);
  if (cursor != last) {
    cursor = int32_t(last);
    return;
  }
  while (cursor < limit) {
    const long h = size(cursor);
    if (h >= room) break;
    room -= h + 1;
    ++cursor;
  }
}

// The answer to the question of clearing the whole sheet.
void ClearSheetConfirmed(Cwindow *, bool yes, void *) {
  // The answer arrives later than the key, so the sheet is looked up anew and may be absent.
  TSpreadsheet *s = CurrentSheet();
  if (!yes || s == nullptr) return;
  for (TSpreadsheet::TCells *list : {&s->Cells, &s->Rows, &s->Cols})
    while (list->count > 0) list->del(&list->cells[list->count - 1], s);
  s->del(0, 0);
  s->MaxRowCell[0] = s->MaxRowCell[1] = 1;
  // -1 means no standard size of the sheet's own; HandleStretch then derives one from the font or
  // the screen width.
  s->ColWidth[0] = s->ColWidth[1] = -1;
  s->CacheInvalidate();
  Changed();
}

}  // namespace

// These four share the signature AutoRepeat takes. They ignore their arguments, so the scroll
// timer and the paste code can call them directly.
unsigned CursorUpRepeat(Cwindow *, void *, long) { return Step(true, -1); }
unsigned CursorDownRepeat(Cwindow *, void *, long) { return Step(true, 1); }
unsigned CursorLeftRepeat(Cwindow *, void *, long) { return Step(false, -1); }
unsigned CursorRightRepeat(Cwindow *, void *, long) { return Step(false, 1); }

// Brings the cursor into view with the least scrolling and moves the end of an active selection to
// it. Call it after each cursor change, and drop an unwanted selection first or it will be
// stretched.
void ScrollToCursor() {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return;
  CSpreadsheet *grid = GridWindow();
  auto follow = [&](bool rows) {
    const long cursor = s->FirstRow[rows ? 2 : 3];
    int32_t &first = s->FirstRow[rows ? 0 : 1];
    int32_t &offset = s->scrollOffsetX[rows ? 1 : 0];
    if (cursor == first) {
      offset = 0;
    } else if (cursor < first) {
      // A cursor on the header, 0, still leaves row 1 as the first visible one.
      first = int32_t(cursor < 1 ? 1 : cursor);
      offset = 0;
    }
    if (grid == nullptr) return;
    if (cursor <= 1) {
      first = 1;
      offset = 0;
      return;
    }
    long room = rows ? grid->CalcBottomY() - grid->CalcFirstRowHeight()
                     : grid->width - grid->CalcFirstColumnWidth(s->scrollOffsetX[1]);
    // Walks back from the cursor, using up the room, to find the first row that would put the
    // cursor's row at the far edge.
    long candidate = 1, candidateOffset = 0;
    bool found = false;
    for (long k = cursor; k >= 1; --k) {
      const long size = rows ? RowHeightAt(s, k) : ColWidthAt(s, k);
      if (size == 0) continue;
      if (room <= size) {
        candidate = k;
        // With room 100, rows of 29 and the cursor on row 10, rows 10, 9 and 8 leave 10. Row 7
        // does not fit, so it becomes the candidate with offset 10 - 29 - 1 = -20.
        candidateOffset = room - size - 1;
        found = true;
        break;
      }
      room -= size + 1;
    }
    if (!found) {
      candidate = 1;
      candidateOffset = room;
    }
    // Scrolls forward only: if the view already starts at or beyond the candidate, the cursor is
    // visible and nothing moves. When all rows up to the cursor fit, the offset is not negative
    // and this fails too.
    if (candidateOffset < 0 && (candidate > first || (candidate == first && candidateOffset < offset))) {
      first = int32_t(candidate);
      offset = int32_t(candidateOffset);
    }
  };
  // Rows go first, because they may change the vertical offset from which the column pass takes
  // the header column's width.
  follow(true);
  follow(false);
  if (s->selectionActive) {
    // An end of 0 stands for a whole row or column and must stay 0, so only selections with both
    // ends nonzero follow the cursor.
    if (s->beginRow[0] != 0 && s->beginRow[2] != 0) s->beginRow[2] = int32_t(s->CursorRow() < 1 ? 1 : s->CursorRow());
    if (s->beginRow[1] != 0 && s->beginRow[3] != 0) s->beginRow[3] = int32_t(s->CursorCol() < 1 ? 1 : s->CursorCol());
  }
  if (grid != nullptr) grid->flags |= Cwindow::kRepaint;
}

bool CSpreadsheet::KeyEvent(TKeyEvent *e) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return Cwindow::KeyEvent(e);
  TRepeatStep step = nullptr;
  switch (e->key) {
    case K_Up:
      step = CursorUpRepeat;
      break;
    case K_Down:
      step = CursorDownRepeat;
      break;
    case K_Left:
      step = CursorLeftRepeat;
      break;
    case K_Right:
      step = CursorRightRepeat;
      break;
    case KS_Up:
    case KS_Left:
    case KS_Down:
    case KS_Right: {
      DropTemporarySelection(s);
      const bool rows = e->key == KS_Up || e->key == KS_Down;
      const bool forward = e->key == KS_Down || e->key == KS_Right;
      int32_t &at = s->FirstRow[rows ? 2 : 3];
      if (forward) {
        at = int32_t(rows ? s->MaxRow() : s->MaxCol());
        // The last used row may be hidden; the cursor then goes back to the nearest visible one.
        if ((rows ? RowHeightAt(s, at) : ColWidthAt(s, at)) == 0) StepTo(s, rows, -1, 1);
      } else {
        at = 1;
        if ((rows ? RowHeightAt(s, at) : ColWidthAt(s, at)) == 0) StepTo(s, rows, 1, rows ? MaxRows : MaxCols);
      }
      ScrollToCursor();
      Changed();
      return true;
    }
    case KA_Up:
    case KA_Down:
    case KA_Left:
    case KA_Right:
      // Must come before the move, as ScrollToCursor would otherwise drag the temporary
      // selection's end along.
      DropTemporarySelection(s);
      PageMove(this, s, e->key == KA_Up || e->key == KA_Down, e->key == KA_Down || e->key == KA_Right);
      ScrollToCursor();
      Changed();
      return true;
    case KS_Esc:
      new CMessageBox(Desktop, CResourceFile::StringFromID(59, 0), nullptr, &QuestionBitmap, ClearSheetConfirmed, true,
                      true, 0, 0, nullptr);
      return true;
    case K_Bksp:
    case KS_Bksp:
      DeleteSelection(s, e->key == KS_Bksp);
      Changed();
      return true;
    case KS_View:
      OnCopy();
      return true;
    default:
      return Cwindow::KeyEvent(e);
  }
  DropTemporarySelection(s);
  // If AutoRepeat does not take the key, the step is made once here.
  if (!e->AutoRepeat(this, step, nullptr, 1ull << PhysicalKey(e->key))) step(this, nullptr, e->key);
  return true;
}

// Scrolls the view and leaves the cursor where it is, even if that is out of sight.
bool CSpreadsheet::HandleDragScroll(long dx, long dy) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return false;
  // The offset grows by the movement, then first visible column (row) and offset are normalised.
  auto normalise = [&](bool rows, long by) {
    int32_t &first = s->FirstRow[rows ? 0 : 1];
    int32_t &offset = s->scrollOffsetX[rows ? 1 : 0];
    const long limit = rows ? MaxRows : MaxCols;
    auto size = [&](long k) { return rows ? RowHeightAt(s, k) : ColWidthAt(s, k); };
    long o = offset + by;
    // A positive offset is a gap before the first row, filled by bringing back earlier ones.
    // Offset -5 moved by 20 gives 15; a row of 29 comes in and leaves -15.
    while (o > 0) {
      if (first <= 1) {
        o = 0;
        break;
      }
      --first;
      if (const long w = size(first); w != 0) o -= w + 1;
    }
    while (o < 0) {
      const long w = size(first);
      // Stops while the first row or its line still reaches the edge. A row of 29 at offset -35 is
      // passed, leaving -5 for the next one.
      if (w != 0 && w + o >= -1) break;
      if (first >= limit) {
        o = 0;
        break;
      }
      o += w != 0 ? w + 1 : 0;
      ++first;
    }
    offset = int32_t(o);
  };
  normalise(false, dx);
  normalise(true, dy);
  Changed();
  return true;
}

bool CSpreadsheet::HandleClick(long x, long y, int64_t time) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return false;
  // Done before ScrollToCursor, which would otherwise stretch the old selection to the tapped
  // cell.
  s->SelectionOff();
  if (x < 0 || y < 0 || x >= width || y >= CalcBottomY()) return false;
  const long oldRow = s->CursorRow(), oldCol = s->CursorCol();
  s->FirstRow[2] = int32_t(FindRowByY(y));
  s->FirstRow[3] = int32_t(FindColByX(x));
  ScrollToCursor();
  const bool same = oldRow == s->CursorRow() && oldCol == s->CursorCol();
  // True for a row or column header but not for the corner, where both are 0.
  const bool header = (oldRow == 0) != (oldCol == 0);
  if (same && header && time - lastTapTime <= 999) {
    FitHeader(this, s, oldRow, oldCol);
  } else {
    lastTapTime = time;
    // A second tap on a cell holding CHOOSE opens its list.
    const TSpreadsheet::TCell *cell = s->find(oldRow, oldCol);
    // Time plays no part here: any later tap on the cell the cursor is already on will do.
    if (same && oldRow != 0 && oldCol != 0 && cell != nullptr && IsChooseCall(cell->content))
      OpenChooseList(oldRow, oldCol);
  }
  Changed();
  return true;
}

bool CSpreadsheet::HandleLongPress(long x, long y) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || y >= CalcBottomY()) return false;
  s->FirstRow[2] = int32_t(FindRowByY(y));
  s->FirstRow[3] = int32_t(FindColByX(x));
  ScrollToCursor();
  s->SelectionOff();
  s->Begin(s->CursorRow(), s->CursorCol(), 0);
  Changed();
  return true;
}

namespace {

// A selection of whole columns (rows) keeps its cursor off the header row (column).
void KeepOffHeaders(TSpreadsheet *s) {
  // Acts only where both ends are nonzero; a selection with a row end of 0 may keep its cursor on
  // row 0.
  if (s->FirstRow[2] == 0 && s->beginRow[0] != 0 && s->beginRow[2] != 0) s->FirstRow[2] = 1;
  if (s->FirstRow[3] == 0 && s->beginRow[1] != 0 && s->beginRow[3] != 0) s->FirstRow[3] = 1;
}

// The selection's end follows the cursor, or a selection starts there.
void SelectToCursor(TSpreadsheet *s) {
  if (!s->selectionActive) s->Begin(s->CursorRow(), s->CursorCol(), 0);
  ScrollToCursor();
}

}  // namespace

// While a selection drag rests near an edge the cursor steps toward it every 100 ms (200 ms first).
unsigned ScrollTimerCB(long, Cwindow *window) {
  // Judges by the finger position HandleSelectionDrag stored last, since a resting finger sends no
  // new one. In a corner it steps in both directions in one tick.
  auto *grid = dynamic_cast<CSpreadsheet *>(window);
  TSpreadsheet *s = CurrentSheet();
  if (grid == nullptr || s == nullptr) return 0;
  const long W0 = grid->CalcFirstColumnWidth(s->scrollOffsetX[1]), H = grid->CalcFirstRowHeight();
  if (grid->dragX <= W0 + 1) CursorLeftRepeat(grid, nullptr, 0);
  if (grid->dragY <= H + 1) CursorUpRepeat(grid, nullptr, 0);
  if (grid->dragX > grid->width * 9 / 10) CursorRightRepeat(grid, nullptr, 0);
  if (grid->dragY >= grid->CalcBottomY()) {
    StepTo(s, true, 1, MaxRows);
    ScrollToCursor();
  }
  KeepOffHeaders(s);
  SelectToCursor(s);
  Changed();
  return ScrollRepeat;
}

bool CSpreadsheet::setTimer(bool stop) {
  // The old timer goes first, so one at most runs, and each drag near an edge starts the longer
  // first wait again.
  if (scrollTimer != -1 && Timerss != nullptr) Timerss->DeleteTimer(scrollTimer);
  scrollTimer = -1;
  if (!stop && Timerss != nullptr) {
    const long id = Timerss->GetTimer(ScrollFirst, ScrollTimerCB, this);
    scrollTimer = id != 0 ? id : -1;
  }
  return true;
}

bool CSpreadsheet::HandleSelectionDrag(long x, long y) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr || !s->selectionActive) return false;
  dragX = x;
  dragY = y;
  const bool columns = s->beginRow[1] != 0 && s->beginRow[3] != 0, rows = s->beginRow[0] != 0 && s->beginRow[2] != 0;
  // At the header edge the cursor is not placed under the finger, which would put it on the
  // header; the timer steps it instead.
  if ((columns && x <= CalcFirstColumnWidth(s->scrollOffsetX[1]) + 1) || (rows && y <= CalcFirstRowHeight() + 1)) {
    setTimer(false);
    return true;
  }
  s->FirstRow[2] = int32_t(FindRowByY(y));
  s->FirstRow[3] = int32_t(FindColByX(x));
  KeepOffHeaders(s);
  SelectToCursor(s);
  // In a window 320 wide this starts at x = 289.
  if (x > width * 9 / 10 || y >= CalcBottomY()) setTimer(false);
  Changed();
  return true;
}

bool CSpreadsheet::HandleStretch(long dx, long dy) {
  TSpreadsheet *s = CurrentSheet();
  if (s == nullptr) return false;
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  if (stretchAxis == 0) {
    // The first event of a gesture fixes the axis and the starting size; touch-down resets the
    // axis to 0. Later movements are added to that base, not to the last size.
    stretchAxis = labs(dx) < labs(dy) ? StretchRows : StretchColumns;
    stretchBase = stretchAxis == StretchRows ? RowHeightAt(s, r1) : ColWidthAt(s, c1);
  }
  const bool rows = stretchAxis == StretchRows;
  long size = (rows ? dy : dx) + stretchBase;
  const long most = rows ? MaxStretchedHeight : MaxStretchedWidth;
  // Size 0 is allowed and hides the row or column, since cursor steps and drawing sums skip it.
  size = size < 0 ? 0 : (size > most ? most : size);
  // With no standard set, a column's is a fifth of the screen: 320 / 5 = 64.
  long standard;
  if (rows)
    standard = s->ColWidth[1] != -1 ? s->ColWidth[1]
                                    : FontGetHeight(s->Sheet.font != -1 ? s->Sheet.font + 1 : CalcFontSizeIndex());
  else
    standard = s->ColWidth[0] != -1 ? s->ColWidth[0] : (Desktop != nullptr ? Desktop->width : 320) / 5;
  for (long k = rows ? r1 : c1; k <= (rows ? r2 : c2); ++k) {
    const long row = rows ? k : 0, col = rows ? 0 : k;
    if (size != standard) {
      if (TSpreadsheet::TCell *header = s->get(row, col, s)) header->size = int16_t(size);
    } else if (k == 0) {
      s->Sheet.size = -1;
    } else if (TSpreadsheet::TCell *header = s->get(row, col, nullptr)) {
      // Back to the standard size: the header keeps no size of its own.
      header->size = -1;
      s->CleanCell(header);
    }
  }
  Changed();
  return true;
}

bool CSpreadsheet::MouseEvent(TMouseEvent *e, bool captured) {
  if (captured) return false;
  CCommandLine *line = TheCommandLine();
  // An entry counts as open only while the command line has the keys and belongs to this grid.
  const bool entryOpen = Desktop != nullptr && line != nullptr && Desktop->keyTarget == line && line->upOwner == this;
  if (entryOpen) {
    if (e->type != msgTap) return false;
    const long row = FindRowByY(e->y), col = FindColByX(e->x);
    // Such a tap is consumed without typing anything, so the entry stays as it was.
    if (row > 9999 || col > MaxCols || (row == 0 && col == 0)) return true;
    const TSpreadsheet *s = CurrentSheet();
    const TSpreadsheet::TCell *cell = s != nullptr ? s->find(row, col) : nullptr;
    wchar_t text[32];
    if (cell != nullptr && cell->Name[0] != 0)
      wcscpy(text, cell->Name);
    else
      PositionText(text, row, col);
    TTextEvent t{msgText, text, 0, 0, 0, 0, 0};
    line->TextEvent(&t);
    return true;
  }
  switch (e->type) {
    case msgTouchDown:
      stretchAxis = 0;
      selecting = false;
      return false;
    case msgTouchUp:
      if (scrollTimer != -1) setTimer(true);
      return false;
    case msgTap:
      return HandleClick(e->x, e->y, e->touch != nullptr ? e->touch->eventTime : 0);
    case msgLongPress:
      // The cell under the finger becomes a selection that the finger's drags extend.
      selecting = true;
      return HandleLongPress(e->x, e->y);
    case msgDrag:
      if (selecting) {
        // While selecting, the finger's position is needed, not the movement that scrolling takes
        // from e->x and e->y; the touch's coordinates must first be converted to this window's.
        long x = e->touch != nullptr ? e->touch->curX : e->x, y = e->touch != nullptr ? e->touch->curY : e->y;
        if (e->touch != nullptr) FromParentDomainToMine(&x, &y);
        return HandleSelectionDrag(x, y);
      }
      return HandleDragScroll(e->x, e->y);
    case msgPinch:
      return HandleStretch(e->extraX, e->extraY);
    default:
      return false;
  }
}

}  // namespace spreadsheet
