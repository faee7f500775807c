// Touch on the table: taps move the cursor, a long press starts a selection that a drag extends
// (scrolling on its own near the edges), other drags scroll, and two fingers stretch the columns
// or the font.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/events/gestures.h"
#include "ui/events/timers.h"
#include "ui/windows/calc_hooks.h"
#include "ui/windows/title.h"
#include "widgets/table/table_edit.h"

namespace {

constexpr unsigned kFirstScrollMs = 200;
constexpr unsigned kNextScrollMs = 100;
constexpr long kFontMin = 1, kFontMax = 7;
constexpr long kStretchPixelsPerStep = 32;

enum : unsigned { kScrollLeft = 1, kScrollRight = 2, kScrollUp = 4, kScrollDown = 8 };

}  // namespace

bool CTableEdit::VStretch(bool first, TMouseEvent* e) {
  if (first) fontAtStretch = fontSize;
  fontSize = std::clamp(fontAtStretch + e->extraY / kStretchPixelsPerStep, kFontMin, kFontMax);
  state &= ~kStateLayoutValid;
  return true;
}

void CTableEdit::setTimer(bool stop) {
  if (scrollTimer > 0 && Timerss) Timerss->DeleteTimer(scrollTimer);
  scrollTimer = 0;
  if (!stop && Timerss) scrollTimer = Timerss->GetTimer(kFirstScrollMs, HandleScrollTimer, this);
}

unsigned CTableEdit::HandleScrollTimer(long, Cwindow* window) {
  auto* t = dynamic_cast<CTableEdit*>(window);
  if (!t || !t->scrollDirections) {
    if (t) t->scrollTimer = 0;
    return 0;
  }
  long row = t->cursorRow, col = t->cursorCol;
  if ((t->scrollDirections & kScrollLeft) && col > t->leftScrollStop) --col;
  if (t->scrollDirections & kScrollRight) ++col;
  if ((t->scrollDirections & kScrollUp) && row > 0) --row;
  if (t->scrollDirections & kScrollDown) ++row;
  t->SetCursor(row, col, 0);
  return kNextScrollMs;
}

void CTableEdit::DragSelect(TMouseEvent* e) {
  long x = e->touch ? e->touch->curX : e->x, y = e->touch ? e->touch->curY : e->y;
  if (e->touch) FromParentDomainToMine(&x, &y);
  const bool bodyCols = cursorCol >= fixedCols && anchorCol >= fixedCols;
  const bool bodyRows = cursorRow >= fixedRows && anchorRow >= fixedRows;
  if (x < fixedColsWidth && firstCol > fixedCols && bodyCols) x = fixedColsWidth;
  const long bodyTop = TitleHeight() + fixedRowsHeight;
  if (y < bodyTop && firstRow > fixedRows && bodyRows) y = bodyTop;
  long row, col;
  if (GetTablePosition(std::max(x, 0L), std::max(y, 0L), row, col)) SetCursor(row, col, 0);
  leftScrollStop = (fixedCols >= 2 && x >= fixedColsWidth / 2) ? 1 : 0;
  scrollDirections = 0;
  if (!NoHorizontalPan() && x <= std::max(width / 10, fixedColsWidth)) scrollDirections |= kScrollLeft;
  if (x > 9 * width / 10) scrollDirections |= kScrollRight;
  if (y <= bodyTop) scrollDirections |= kScrollUp;
  if (y >= CalcBottomY()) scrollDirections |= kScrollDown;
  setTimer(scrollDirections == 0);
}

bool CTableEdit::DragScroll(long dx, long dy) {
  bool moved = false;
  const long maxRows = MaxRows(), maxCols = MaxCols();
  long up = -dy;
  if (up > 0 && hiddenHeightLast >= 0) {
    while (up > 0 && lastVisibleRow >= 0 && lastVisibleRow < maxRows) {
      const long hidden = hiddenHeightLast - (lastVisibleRow == maxRows - 1 ? 1 : 0);
      if (hidden > 0) {
        const long step = std::min(up, hidden);
        rowOffset += step;
        hiddenHeightLast -= step;
        up -= step;
        moved = true;
      }
      if (up <= 0 || lastVisibleRow + 1 >= maxRows) break;
      ++lastVisibleRow;
      hiddenHeightLast = Calcrow3(lastVisibleRow, maxCols);
    }
  } else if (up < 0) {
    long down = -up;
    while (down > 0 && firstRow >= fixedRows) {
      if (rowOffset >= down) {
        rowOffset -= down;
        moved = true;
        break;
      }
      down -= rowOffset;
      moved = moved || rowOffset > 0;
      rowOffset = 0;
      if (firstRow == fixedRows) break;
      rowOffset = Calcrow3(--firstRow, maxCols);
      moved = true;
    }
  }
  long left = NoHorizontalPan() ? 0 : -dx;
  if (left > 0 && hiddenWidthLast >= 0) {
    while (left > 0 && lastVisibleCol >= 0 && lastVisibleCol < maxCols) {
      const long hidden = hiddenWidthLast - (lastVisibleCol == maxCols - 1 ? 1 : 0);
      if (hidden > 0) {
        const long step = std::min(left, hidden);
        colOffset += step;
        hiddenWidthLast -= step;
        left -= step;
        moved = true;
      }
      if (left <= 0 || lastVisibleCol + 1 >= maxCols) break;
      ++lastVisibleCol;
      hiddenWidthLast = VerifyColWidth(lastVisibleCol);
    }
  } else if (left < 0) {
    long right = -left;
    while (right > 0 && firstCol >= fixedCols) {
      if (colOffset >= right) {
        colOffset -= right;
        moved = true;
        break;
      }
      right -= colOffset;
      moved = moved || colOffset > 0;
      colOffset = 0;
      if (firstCol == fixedCols) break;
      colOffset = VerifyColWidth(--firstCol);
      moved = true;
    }
  }
  return moved;
}

bool CTableEdit::MouseEvent(TMouseEvent* e, bool captured) {
  if (mouseHook && mouseHook(this, e, true)) return true;
  if (captured) return false;
  if (title && !(flags & kNoIndicClock) && e->type == msgTap && CTitle::MouseHandling(e, 0, 0, 0, 0, width))
    return true;
  if (e->type == msgLongPress && MouseData[1].state != kFingerIdle) return false;
  flags |= kRepaint;
  state &= ~kStateLayoutValid;
  switch (e->type) {
    case msgTouchDown:
      state &= ~(kStateDragSelect | kStateStretchV | kStateStretchH);
      return true;
    case msgTouchUp:
      setTimer(true);
      return true;
    case msgLongPress:
      if (!LongPressIsTap()) {
        long row, col;
        if (!GetTablePosition(e->x, e->y, row, col)) {
          CalcWarning();
          return true;
        }
        state = (state | kStateDragSelect) & ~kStateTapExtends;
        SetCursor(row, col, kCollapse);
        state |= kStateSelecting;
        return true;
      }
      [[fallthrough]];
    case msgTap: {
      long row, col;
      if (!GetTablePosition(e->x, e->y, row, col)) {
        CalcWarning();
        return true;
      }
      SetCursor(row, col, (state & kStateTapExtends) ? 0 : kCollapse);
      return true;
    }
    case msgDrag:
      if (state & kStateDragSelect) {
        if (!Selecting()) return false;
        DragSelect(e);
        return true;
      }
      DragScroll(e->x, e->y);
      return true;
    case msgPinch: {
      const long both = kStateStretchV | kStateStretchH;
      if ((state & both) == both) return true;
      const bool first = (state & both) == 0;
      if (first) state |= std::labs(e->extraX) < std::labs(e->extraY) ? kStateStretchV : kStateStretchH;
      if (state & kStateStretchH) {
        if (first) widthAtPinch = bodyColWidth;
        SetColWidth(widthAtPinch + e->extraX, (options & kOptFitToCount) ? kLast : MaxCols() - fixedCols);
      } else if (!VStretch(first, e)) {
        state |= both;
      }
      return true;
    }
    default:
      state &= ~(kStateTapExtends | kStateLayoutValid);
      return false;
  }
}
