// Touch on the table: taps move the cursor, a long press starts a selection that a drag extends
// (scrolling on its own near the edges), other drags scroll, and two fingers stretch the columns
// or the font.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/events/gestures.h"
#include "ui/events/timers.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/title.h"
#include "widgets/table/table_edit.h"

namespace {

// Touch events change the cursor, the scroll offsets or the sizes and mark the layout invalid,
// leaving the measuring to the next layout. State bits remember between events whether a drag
// selects or scrolls and which way a pinch stretches; a touch down clears them. While a selecting
// drag is near an edge, DragSelect records the directions and a timer keeps moving the cursor that
// way until the finger leaves the edge or lifts.
constexpr unsigned kFirstScrollMs = 200;
constexpr unsigned kNextScrollMs = 100;
constexpr long kFontMin = 1, kFontMax = 7;
constexpr long kStretchPixelsPerStep = 32;

// Separate bits, because a finger in a corner scrolls in two directions at once.
enum : unsigned { kScrollLeft = 1, kScrollRight = 2, kScrollUp = 4, kScrollDown = 8 };

}  // namespace

bool CTableEdit::VStretch(bool first, TMouseEvent* e) {
  if (first) fontAtStretch = fontSize;
  // Counts from the size at the start of the pinch, not the current one: 70 pixels add 2 steps,
  // and anything under 32 either way adds none.
  fontSize = std::clamp(fontAtStretch + e->extraY / kStretchPixelsPerStep, kFontMin, kFontMax);
  state &= ~kStateLayoutValid;
  return true;
}

// The old timer is dropped even when a new one follows, so each drag event near an edge starts the
// first delay of 200 ms anew.
void CTableEdit::setTimer(bool stop) {
  if (scrollTimer > 0 && Timerss) Timerss->DeleteTimer(scrollTimer);
  scrollTimer = 0;
  if (!stop && Timerss) scrollTimer = Timerss->GetTimer(kFirstScrollMs, HandleScrollTimer, this);
}

unsigned CTableEdit::HandleScrollTimer(long, Cwindow* window) {
  auto* t = dynamic_cast<CTableEdit*>(window);
  if (!t || !t->scrollDirections) {
    // The timer ends by returning 0, so its id is forgotten and setTimer will not delete it later.
    if (t) t->scrollTimer = 0;
    return 0;
  }
  long row = t->cursorRow, col = t->cursorCol;
  if ((t->scrollDirections & kScrollLeft) && col > t->leftScrollStop) --col;
  if (t->scrollDirections & kScrollRight) ++col;
  if ((t->scrollDirections & kScrollUp) && row > 0) --row;
  if (t->scrollDirections & kScrollDown) ++row;
  // Without kCollapse the move extends the selection.
  t->SetCursor(row, col, 0);
  return kNextScrollMs;
}

void CTableEdit::DragSelect(TMouseEvent* e) {
  long x = e->touch ? e->touch->curX : e->x, y = e->touch ? e->touch->curY : e->y;
  // The touch record's position is in the parent's coordinates, unlike e->x and e->y used without
  // one.
  if (e->touch) FromParentDomainToMine(&x, &y);
  const bool bodyCols = cursorCol >= fixedCols && anchorCol >= fixedCols;
  const bool bodyRows = cursorRow >= fixedRows && anchorRow >= fixedRows;
  // While the body is scrolled, a selection lying in it stops at its edge instead of jumping into
  // the fixed columns. The adjusted x still counts as near the left edge below, so scrolling goes
  // on. The rows work the same way.
  if (x < fixedColsWidth && firstCol > fixedCols && bodyCols) x = fixedColsWidth;
  const long bodyTop = TitleHeight() + fixedRowsHeight;
  if (y < bodyTop && firstRow > fixedRows && bodyRows) y = bodyTop;
  long row, col;
  if (GetTablePosition(std::max(x, 0L), std::max(y, 0L), row, col)) SetCursor(row, col, 0);
  // With two or more fixed columns spanning 60 pixels, a finger at 40 lets scrolling stop at
  // column 1, and one at 20 goes on to column 0.
  leftScrollStop = (fixedCols >= 2 && x >= fixedColsWidth / 2) ? 1 : 0;
  scrollDirections = 0;
  if (!NoHorizontalPan() && x <= std::max(width / 10, fixedColsWidth)) scrollDirections |= kScrollLeft;
  if (x > 9 * width / 10) scrollDirections |= kScrollRight;
  if (y <= bodyTop) scrollDirections |= kScrollUp;
  if (y >= CalcBottomY()) scrollDirections |= kScrollDown;
  setTimer(scrollDirections == 0);
}

namespace {

// One axis of a table for drag scrolling: its first scrolled and last visible index, the offset
// of the first, the hidden part of the last, the fixed count, the count and the size of an index.
struct TScrollAxis {
  long& first;
  long& last;
  long& offset;
  long& hiddenLast;
  long fixed;
  long count;
  CTableEdit* table;
  long (*size)(CTableEdit* table, long index);

  // Moves the content by amount pixels (positive: towards the end); true when it moved.
  bool Move(long amount) {
    bool moved = false;
    // A negative hiddenLast means blank space after the last index, so there is nothing to scroll
    // to.
    if (amount > 0 && hiddenLast >= 0) {
      while (amount > 0 && last >= 0 && last < count) {
        // The table's last row or column keeps its grid line hidden.
        const long hidden = hiddenLast - (last == count - 1 ? 1 : 0);
        if (hidden > 0) {
          const long step = std::min(amount, hidden);
          // Only offset grows here and first stays, so offset may exceed the size of the first
          // index; the next layout moves first on and reduces it.
          offset += step;
          hiddenLast -= step;
          amount -= step;
          moved = true;
        }
        if (amount <= 0 || last + 1 >= count) break;
        // The next index starts out wholly hidden. With 10 hidden, a move of 25 uses those 10,
        // brings in an index of 20 and leaves 5 of it hidden.
        hiddenLast = size(table, ++last);
      }
    } else if (amount < 0) {
      long back = -amount;
      while (back > 0 && first >= fixed) {
        if (offset >= back) {
          offset -= back;
          return true;
        }
        back -= offset;
        moved = moved || offset > 0;
        offset = 0;
        if (first == fixed) break;
        // The previous index enters hidden in full and is then uncovered: offset 5 and a move of
        // 12 back over a size of 20 give offset 13.
        offset = size(table, --first);
        moved = true;
      }
    }
    return moved;
  }
};

}  // namespace

bool CTableEdit::DragScroll(long dx, long dy) {
  const long maxRows = MaxRows(), maxCols = MaxCols();
  TScrollAxis rows{
      firstRow,  lastVisibleRow, rowOffset, hiddenHeightLast,
      fixedRows, maxRows,        this,      [](CTableEdit* t, long row) { return t->Calcrow3(row, t->MaxCols()); }};
  TScrollAxis cols{
      firstCol,  lastVisibleCol, colOffset, hiddenWidthLast,
      fixedCols, maxCols,        this,      [](CTableEdit* t, long col) { return t->VerifyColWidth(col); }};
  // The signs are reversed because the content follows the finger: dragging down goes towards the
  // first row. Both axes are moved before the results are combined, so a diagonal drag scrolls
  // both.
  const bool movedRows = rows.Move(-dy);
  const bool movedCols = !NoHorizontalPan() && cols.Move(-dx);
  return movedRows || movedCols;
}

bool CTableEdit::MouseEvent(TMouseEvent* e, bool captured) {
  if (mouseHook && mouseHook(this, e, true)) return true;
  if (captured) return false;
  if (title && !(flags & kNoIndicClock) && e->type == msgTap && CTitle::MouseHandling(e, 0, 0, 0, 0, width))
    return true;
  if (e->type == msgLongPress && GestureRecognizer().Finger(1).state != kFingerIdle) return false;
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
        // Set so that the drags that follow extend this selection instead of scrolling the table.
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
      // Both bits together mean that VStretch refused, and the rest of the pinch is swallowed.
      if ((state & both) == both) return true;
      const bool first = (state & both) == 0;
      // The larger movement picks the axis once for the whole pinch; a tie goes to the columns.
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
