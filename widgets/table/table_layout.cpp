// The table's layout: column widths, the measuring of the visible rows and columns only, and the
// mapping of a point to a cell.
#include <algorithm>
#include <climits>

#include "eqw/tree.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/menu.h"
#include "widgets/table/table_edit.h"
#include "ui/windows/window_hooks.h"

// Column widths are shared out by SetColWidth, then LayOut measures rows from the top with Calcrow
// until the height is used up, leaving cells, row heights, column widths and the hidden edge
// pixels for scrolling and hit testing. The first row measured also settles the column widths that
// later rows reuse, so it has to come first. Rows off the screen go through Calcrow3, which stores
// nothing. GetTablePosition walks the stored sizes from a point to a cell and so relies on the
// last layout.
long CTableEdit::VerifyColWidth(long col) {
  if (col < fixedCols) return fixedCols > 0 ? fixedColsTotal / fixedCols : 0;
  return bodyColWidth + (col - fixedCols < widerBodyCols ? 1 : 0);
}

void CTableEdit::SetColWidth(long w, long count) {
  // These steps hold the width between a tenth and nine tenths of the table and then to at least
  // 1, so the divisions by w below cannot divide by zero.
  const long tenth = width / 10;
  w = std::min(w, SuggMaxColWidth());
  w = std::max(w, tenth);
  w = std::min(w, width - tenth);
  w = std::max(w, 1L);
  count = std::max(count, 1L);
  fixedColsTotal = CalcFixedColsWidth();
  bodyColWidth = w;
  widerBodyCols = 0;
  const long available = width - fixedColsTotal + 1;
  const long k = available / w, r = available % w;
  // All count columns fit, so they share the whole room: 301 pixels for 4 columns give 75 each,
  // and the 1 left over makes the first body column 76.
  if (k >= count) {
    bodyColWidth = available / count;
    widerBodyCols = available % count;
  } else if (k > 0 && r < w / 7) {
    // A small remainder is spread over the columns that fit: 301 pixels at width 60 hold 5 with 1
    // left, so one column becomes 61.
    bodyColWidth = w + r / k;
    widerBodyCols = available % k;
  } else if (r > w - w / 7) {
    // A column that almost fits is squeezed in: 301 pixels at width 61 hold 4 with 57 left, more
    // than 61 - 8, so five columns of 60 result, the first one a pixel wider.
    bodyColWidth = available / (k + 1);
    widerBodyCols = available % (k + 1);
  }
  state &= ~kStateLayoutValid;
  flags |= kRepaint;
}

long CTableEdit::BottomLineHeight() const {
  if (const_cast<CTableEdit*>(this)->NoBottomLine() || !CalcTableBottomLine()) return 0;
  return FontGetHeight(fontSize) + 1;
}

long CTableEdit::GetUseableHeight() const { return height - BottomLineHeight() - TitleHeight(); }

long CTableEdit::CalcBottomY() const { return height - BottomLineHeight(); }

void CTableEdit::GetCellSize(CItem* item) {
  if ((style & 0x1) && item->tree && !(item->flags & kIgnoreTree)) {
    item->tree->Calcwh(this);
    item->width = item->tree->GetWidth();
    item->height = item->tree->GetHeight();
    return;
  }
  long w = 0, h = 0;
  TextSize(item->text ? item->text : L"", &w, &h, fontSize, width, LONG_MAX, 0, 0, 0);
  // A cell whose text measures no height still takes one line of the font.
  if (h <= 0) h = FontGetHeight(fontSize);
  item->width = w;
  item->height = h;
}

// Measures a row for the screen and hands its items to cells. With first set it rebuilds colWidths
// and settles firstCol and colOffset; other rows depend on those, so a call with first must
// precede them.
long CTableEdit::Calcrow(long screenRow, long row, long cols, bool first) {
  long tallest = 0;
  auto take = [&](long col) {
    CItem* item = GetCell(row, col);
    if (!item) return;
    item->row = row;
    item->col = col;
    GetCellSize(item);
    tallest = std::max(tallest, item->height);
    cells.add(item);
  };
  if (first) {
    colWidths.clear();
    fixedColsWidth = 0;
  }
  long room = width;
  size_t screenCol = 0;
  for (long c = 0; c < fixedCols && c < cols; ++c, ++screenCol) {
    if (first) {
      colWidths.push_back(VerifyColWidth(c));
      fixedColsWidth += colWidths.back();
    }
    if (screenCol >= colWidths.size()) break;
    take(c);
    room -= colWidths[screenCol];
  }
  long last = std::min(fixedCols, cols) - 1;
  if (room > 0 && firstCol < cols) {
    // Scrolling may leave colOffset larger than the first column. With columns of 50 an offset of
    // 120 moves firstCol on by two and leaves 20.
    if (first)
      while (colOffset > VerifyColWidth(firstCol) && firstCol + 1 < cols) colOffset -= VerifyColWidth(firstCol++);
    for (long c = firstCol; room > 0 && c < cols; ++c, ++screenCol) {
      if (first) colWidths.push_back(VerifyColWidth(c));
      if (screenCol >= colWidths.size()) break;
      take(c);
      room -= colWidths[screenCol] - (c == firstCol ? colOffset : 0);
      last = c;
    }
  }
  if (first) {
    lastVisibleCol = last;
    // Room below zero is the part of the last column beyond the right edge: three columns of 40 in
    // a width of 100 hide 20.
    hiddenWidthLast = std::max(-room, 0L);
  }
  const long h = AdjustRowHeight(row, tallest) + 1;
  // Measuring another row for the same screen position overwrites its height, which LayOut uses
  // when it skips rows.
  if (long(rowHeights.size()) <= screenRow) rowHeights.resize(screenRow + 1, 0);
  rowHeights[screenRow] = h;
  return h;
}

// Gives the height Calcrow would find, but leaves cells, colWidths and rowHeights alone. The items
// are not kept, so they are deleted here.
long CTableEdit::Calcrow3(long row, long cols) {
  long tallest = 0;
  auto measure = [&](long col) {
    CItem* item = GetCell(row, col);
    if (!item) return;
    GetCellSize(item);
    tallest = std::max(tallest, item->height);
    delete item;
  };
  long room = width;
  for (long c = 0; c < fixedCols && c < cols; ++c) {
    measure(c);
    room -= VerifyColWidth(c);
  }
  for (long c = firstCol; room > 0 && c < cols; ++c) {
    measure(c);
    room -= VerifyColWidth(c) - (c == firstCol ? colOffset : 0);
  }
  return AdjustRowHeight(row, tallest) + 1;
}

// Finds the first column and its hidden part that put the cursor column at the right edge. With no
// fixed columns, width 99 and columns of 40, cursor column 5 gives first column 3 with 20 hidden.
// A cursor in a fixed column leaves both outputs untouched.
long CTableEdit::Calcrow2(long row, long cols, long* hiddenLeft, long* firstColOut) {
  if (cursorCol >= fixedCols) {
    long available = width + 1;
    for (long c = 0; c < fixedCols; ++c) available -= VerifyColWidth(c);
    *firstColOut = fixedCols;
    *hiddenLeft = 0;
    long used = 0;
    for (long c = cursorCol; c >= fixedCols; --c) {
      used += VerifyColWidth(c);
      if (used > available) {
        *firstColOut = c;
        *hiddenLeft = used - available;
        break;
      }
    }
  }
  return Calcrow3(row, cols);
}

void CTableEdit::LayOut() {
  if (!(state & kStateWidthsSet)) {
    // A negative result is a number of columns, any other a width.
    const long c = GetColWidthOrNb();
    if (c >= 0) {
      SetColWidth(c, ColsToFit() - fixedCols);
    } else {
      const long n = -c, f = std::clamp(CalcFixedColsWidth(), 0L, width);
      SetColWidth((width - f - f / 4) / n, (options & kOptFitToCount) ? n : ColsToFit() - fixedCols);
    }
    state |= kStateWidthsSet;
  }
  for (;;) {
    const long maxRows = MaxRows(), maxCols = MaxCols();
    long space = height - BottomLineHeight() - TitleHeight();
    cells.Clear();
    rowHeights.clear();
    fixedRowsHeight = 0;
    long screenRow = 0, last = -1;
    for (long j = 0; j < fixedRows && j < maxRows; ++j, ++screenRow) {
      const long h = Calcrow(screenRow, j, maxCols, j == 0);
      space -= h;
      fixedRowsHeight += h;
      last = j;
    }
    if (space > 0 && firstRow < maxRows) {
      // Without fixed rows, the first scrolled row has to set up the column widths.
      const bool first = fixedRows == 0;
      long h = Calcrow(screenRow, firstRow, maxCols, first);
      // Rows scrolled out completely are dropped again, with their cells: an offset of 50 over
      // rows of 20 skips two and leaves 10.
      while (rowOffset > h && firstRow + 1 < maxRows) {
        cells.DropRow(firstRow);
        ++firstRow;
        rowOffset -= h;
        h = Calcrow(screenRow, firstRow, maxCols, first);
      }
      space -= h - rowOffset;
      last = firstRow;
      ++screenRow;
      for (long r = firstRow + 1; space > 0 && r < maxRows; ++r, ++screenRow) {
        space -= Calcrow(screenRow, r, maxCols, false);
        last = r;
      }
    }
    lastVisibleRow = last;
    // Negative when the rows end above the bottom; TScrollAxis::Move then refuses to scroll
    // further down.
    hiddenHeightLast = -space;
    if (pendingRow < 0) return;
    const long row = pendingRow, col = pendingCol;
    const unsigned moveFlags = pendingFlags;
    // The request is cleared before it is carried out, so the next pass, which lays out around the
    // new cursor, can end the loop.
    pendingRow = -1;
    pendingFlags = 0;
    if (last < 0) {
      DeferSetCursor(row, col, moveFlags);
      return;
    }
    DoSetCursor(row, col, moveFlags);
    if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= kRepaint;
  }
}

bool CTableEdit::GetTablePosition(long x, long y, long& row, long& col) {
  const long maxRows = MaxRows(), maxCols = MaxCols();
  if (maxRows <= 0 || maxCols <= 0 || x < 0 || y < 0) return false;
  col = -1;
  long cx = x;
  for (long i = 0; i < fixedCols && i < long(colWidths.size()); ++i) {
    if (cx < colWidths[i]) {
      col = i;
      break;
    }
    cx -= colWidths[i];
  }
  if (col < 0) {
    // From here cx counts from the true left edge of firstCol, including its scrolled-off part.
    // The last column takes every point to its right.
    cx += colOffset;
    col = firstCol;
    while (col < maxCols - 1 && cx >= VerifyColWidth(col)) cx -= VerifyColWidth(col++);
  }
  if (y >= CalcBottomY()) {
    row = lastVisibleRow;
  } else {
    long cy = y - TitleHeight();
    if (cy < 0) return false;
    row = -1;
    for (long i = 0; i < fixedRows && i < long(rowHeights.size()); ++i) {
      if (cy < rowHeights[i]) {
        row = i;
        break;
      }
      cy -= rowHeights[i];
    }
    if (row < 0) {
      cy += rowOffset;
      row = firstRow;
      for (;;) {
        // Fixed rows come first in rowHeights: with 1 fixed row and firstRow 10, row 12 is entry
        // 3. Rows past the stored ones are measured on the spot.
        const size_t screen = size_t(fixedRows + row - firstRow);
        const long h = screen < rowHeights.size() ? rowHeights[screen] : Calcrow3(row, maxCols);
        if (row >= maxRows - 1 || cy < h) break;
        cy -= h;
        ++row;
      }
    }
  }
  if (row < 0) return false;
  return SnapTablePosition(row, col);
}
