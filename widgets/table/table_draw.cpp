// Drawing the table: the rows of the layout cell by cell in four phases, partial redraws, the
// empty-area pattern, the bottom line and the title line.
//
// Body cells are drawn before the fixed cells of their row and the body rows before the fixed
// rows, the bottom line and the title, so that what a scrolled cell overflows is covered by what
// lies over it on the screen.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "eqw/tree.h"
#include "objects/core/object.h"
#include "objects/print/print.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/texture.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/title.h"
#include "widgets/table/table_edit.h"

namespace {

// Indexes for ThemeColour, in the order of the names in DrawAllColors.
enum : int {
  kColorFG = 0,
  kColorBG = 2,
  kColorSEL = 4,
  kColorSEL2 = 5,
};

constexpr long kPrintedCellSize = 256;

const unsigned char kEmptyPatternBytes[12] = {0x47, 0xf4, 0x1d, 0xfd, 0x74, 0xf7, 0xd1, 0xf1, 0x74, 0xf7, 0x1d, 0xfd};
const TTexture kEmptyPattern = {6, 6, kEmptyPatternBytes};
// Four pixels share a byte and rows are rounded up to whole bytes: (6 + 3) / 4 gives 2 bytes,
// times six rows is 12.
static_assert(sizeof kEmptyPatternBytes == 6 * ((6 + 3) / 4), "six rows of two bytes");

// Averages each colour byte separately so that no carry reaches the next one: 0x10 and 0x13 give
// (16 + 19 + 1) / 2 = 18, or 0x12.
unsigned MeanRoundedUp(unsigned a, unsigned b) {
  unsigned out = 0;
  for (int shift = 0; shift < 24; shift += 8) out |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + 1) / 2) << shift;
  return out;
}

// A rectangle clipped to another; false when nothing is left.
bool ClipRect(long& x, long& y, long& w, long& h, long cx, long cy, long cw, long ch) {
  // The far edges must be taken before x and y move. With x = -5, w = 20 and a clip from 0 to 10,
  // the edge is min(15, 10) = 10, then x becomes 0 and w 10.
  const long x1 = std::min(x + w, cx + cw), y1 = std::min(y + h, cy + ch);
  x = std::max(x, cx);
  y = std::max(y, cy);
  w = x1 - x;
  h = y1 - y;
  return w > 0 && h > 0;
}

}  // namespace

void CTableEdit::EraseArea(long x, long y, long w, long h) {
  if (w <= 0 || h <= 0) return;
  const CXTCMap map = {{ThemeColour(kColorSEL), ThemeColour(kColorBG), 0,
                        MeanRoundedUp(ThemeColour(kColorSEL), ThemeColour(kColorSEL2))}};
  PatRect(x, y, w, h, kEmptyPattern, map, Pix{0, 0});
}

// The cursor colour goes before the selection colour, and that before the item's own. The four
// edge flags are set just on the outer cells of the selection, so it gets one frame as a whole.
CTableEdit::CCellPresentation CTableEdit::PresentationFor(const CItem* item, long row, long col) const {
  CCellPresentation p{item ? item->bgColor : ThemeColour(kColorBG), false, false, false, false};
  const bool selecting = Selecting();
  const bool focused = Desktop && Desktop->keyTarget == this;
  // While selecting, the cursor cell takes the plain background to stand out from the selected
  // cells. When the cursor is not shown for lack of focus, its cell is coloured like the rest of
  // the selection.
  if (IsInCursor(row, col) && (focused || !(options & kOptCursorOnlyFocused)))
    p.background = ThemeColour(selecting ? kColorBG : kColorSEL);
  else if (selecting && IsInCurrSelection(row, col))
    p.background = ThemeColour(kColorSEL2);
  if (selecting && IsInCurrSelection(row, col)) {
    p.top = row == SelTop();
    p.bottom = row == SelBottom();
    p.left = col == SelLeft();
    p.right = col == SelRight();
  }
  return p;
}

unsigned CTableEdit::GetBottomColor() { return ThemeColour(kColorBG); }

// x and y are where the visible part starts on the screen, while w and h are the full cell size.
// In each phase a true result from InDrawCell replaces the standard drawing. A null item still
// gets background, grid and selection frame.
void CTableEdit::DrawCell(CItem* item, long row, long col, long x, long y, long w, long h, long hiddenLeft,
                          long hiddenTop, long visibleW, long visibleH) {
  CCellPresentation p = PresentationFor(item, row, col);
  // The corner of the whole cell, which lies outside the visible part when the cell is scrolled.
  // Positions are computed from here and fill clips the result.
  const long cx = x - hiddenLeft, cy = y - hiddenTop;
  const unsigned fg = ThemeColour(kColorFG);
  auto fill = [&](long fx, long fy, long fw, long fh, unsigned colour) {
    if (ClipRect(fx, fy, fw, fh, x, y, visibleW, visibleH)) SetPixels(fx, fy, fw, fh, colour);
  };
  if (!InDrawCell(kPhaseBackground, item, row, col, h, w, cx, cy, p)) fill(cx, cy, w - 1, h - 1, p.background);
  if (item && !InDrawCell(kPhaseContents, item, row, col, h, w, cx, cy, p)) {
    const long ch = item->height, cw = item->width;
    // Contents sit at the bottom right unless flags say otherwise. The - 1 keeps the grid line
    // free: with h = 20 and ch = 10 the top is cy + 9 at the bottom and cy + 4 when centred.
    const long ty = (item->flags & kCentreV) ? cy + (h - ch - 1) / 2 : (item->flags & kTop) ? cy : cy + h - ch - 1;
    const long tx = (item->flags & kCentreH) ? cx + (w - 1 - cw) / 2 : (item->flags & kLeft) ? cx : cx + w - 1 - cw;
    const unsigned colour = item->textColor;
    if ((style & 0x1) && item->tree && !(item->flags & kIgnoreTree)) {
      item->tree->DrawWithin(this, tx, ty, x, y, x + visibleW - 1, y + visibleH - 1, colour);
    } else {
      wchar_t printed[kPrintedCellSize];
      const wchar_t* text = item->text;
      if (!text && item->object) {
        if ((item->flags & kStringAsText) && item->object->Kind() == ZQObjString)
          text = static_cast<const TZQObj::SString*>(item->object)->Text();
        else if (PrintToBuffer(item->object, printed, kPrintedCellSize) > 0)
          text = printed;
      }
      if (text) {
        long tw = 0, th = 0;
        // Only printed or string objects are measured here; a cell with its own text already has
        // its place in tx.
        if (!item->text) TextSize(text, &tw, &th, fontSize, w - 1, LONG_MAX, 0, 0, 0);
        // Text wider than the cell starts at the left edge, so its beginning stays readable:
        // right-aligned, 80 pixels in a cell of 50 would otherwise start at cx - 31.
        const long ox = std::max(cx, item->text                 ? tx
                                     : (item->flags & kLeft)    ? cx
                                     : (item->flags & kCentreH) ? cx + (w - 1 - tw) / 2
                                                                : cx + w - 1 - tw);
        // The room from where the text starts: a printed object's own width is not known before.
        const long limit = x + visibleW - std::max(ox, x);
        if (limit > 0)
          TextOut(text, ox, ty, CTextOutFlags{std::min(limit, w - 1), LONG_MAX, unsigned(fontSize), colour, 0}, nullptr,
                  nullptr);
      }
    }
  }
  // Each cell draws only its bottom and right line, inside its own size, so neighbours share a
  // single line.
  if (!InDrawCell(kPhaseGrid, item, row, col, h, w, cx, cy, p)) {
    fill(cx, cy + h - 1, w, 1, fg);
    fill(cx + w - 1, cy, 1, h, fg);
  }
  // Comes last because the two-pixel frame lies over the grid lines.
  if (!InDrawCell(kPhaseSelection, item, row, col, h, w, cx, cy, p)) {
    if (p.top) fill(cx, cy, w, 2, fg);
    if (p.bottom) fill(cx, cy + h - 2, w, 2, fg);
    if (p.left) fill(cx, cy, 2, h, fg);
    if (p.right) fill(cx + w - 2, cy, 2, h, fg);
  }
}

// screenRow indexes rowHeights, while row is the row in the table. space and y are advanced for
// the next call.
void CTableEdit::Drawrow(long screenRow, long row, long& space, long& y, long offset) {
  const long h = rowHeights[size_t(screenRow)];
  const long visibleH = std::min(h - offset, space);
  const long fixedShown = std::min<long>(fixedCols, long(colWidths.size()));
  // The body columns first, then the fixed ones over whatever they overflow.
  long x = fixedColsWidth;
  // With one fixed column and firstCol 5, index 1 is column 5 and index 2 is column 6. Only the
  // first scrolled column can be partly hidden.
  for (size_t s = size_t(fixedShown); s < colWidths.size() && x < width; ++s) {
    const long col = firstCol + long(s) - fixedShown;
    const long w = colWidths[s], hiddenLeft = col == firstCol ? colOffset : 0;
    const long visibleW = std::min(w - hiddenLeft, width - x);
    DrawCell(cells.get(row, col), row, col, x, y, w, h, hiddenLeft, offset, visibleW, visibleH);
    x += w - hiddenLeft;
  }
  if (x < width) EraseArea(x, y, width - x, visibleH);
  x = 0;
  for (long c = 0; c < fixedShown; ++c) {
    const long w = colWidths[size_t(c)];
    DrawCell(cells.get(row, c), row, c, x, y, w, h, 0, offset, std::min(w, width - x), visibleH);
    x += w;
  }
  // Takes off the full remaining height even if the row was cut: a row of 30 in a space of 20
  // leaves -10, which ends the loop in DrawRows.
  space -= h - offset;
  y += h - offset;
}

void CTableEdit::DrawRows() {
  long space = GetUseableHeight();
  const long fixedShown = std::min(fixedRows, long(rowHeights.size()));
  // The body rows start below the fixed rows; these are drawn last.
  long y = TitleHeight() + fixedRowsHeight;
  // The body gets its own count, because the fixed rows drawn afterwards still need the whole
  // height in space.
  long bodySpace = space - fixedRowsHeight;
  for (long s = fixedShown; s < long(rowHeights.size()) && bodySpace > 0; ++s) {
    const long row = firstRow + s - fixedShown;
    Drawrow(s, row, bodySpace, y, row == firstRow ? rowOffset : 0);
  }
  if (bodySpace > 0) EraseArea(0, y, width, bodySpace);
  y = TitleHeight();
  for (long s = 0; s < fixedShown; ++s) Drawrow(s, s, space, y, 0);
}

bool CTableEdit::Draw() {
  LayOut();
  flags &= ~kRepaint;
  if (IsCovered()) return false;
  return DrawWithHooks([&] {
    DrawRows();
    DrawBottom();
    if (title) DrawTitleArea();
    // Set only after everything is drawn; from then on DrawCells may rely on the stored row
    // heights and column widths.
    state |= kStateLayoutValid;
  });
}

// Redraws single cells at their places from the last layout. If that layout is no longer valid, or
// the range reaches past the visible cells, the whole table is drawn instead.
void CTableEdit::DrawCells(long row, long col, long rows, long cols, void* context) {
  if (rows <= 0 || cols <= 0) return;
  const long lastRow = std::min(row + rows - 1, MaxRows() - 1), lastCol = std::min(col + cols - 1, MaxCols() - 1);
  if (!(state & kStateLayoutValid) || lastRow > lastVisibleRow || lastCol > lastVisibleCol) {
    Draw();
    return;
  }
  // Returns the index into rowHeights and sets the screen top and the hidden part. With one fixed
  // row, firstRow 5, heights of 20 and rowOffset 5, row 6 has index 2 and starts 20 + 15 below the
  // title.
  auto rowTop = [&](long r, long& top, long& offset) {
    top = TitleHeight();
    offset = 0;
    if (r < fixedRows) {
      for (long i = 0; i < r; ++i) top += rowHeights[size_t(i)];
      return r;
    }
    top += fixedRowsHeight;
    for (long i = firstRow; i < r; ++i)
      top += rowHeights[size_t(fixedRows + i - firstRow)] - (i == firstRow ? rowOffset : 0);
    offset = r == firstRow ? rowOffset : 0;
    return fixedRows + r - firstRow;
  };
  auto colLeft = [&](long c, long& left, long& offset) {
    left = 0;
    offset = 0;
    if (c < fixedCols) {
      for (long i = 0; i < c; ++i) left += colWidths[size_t(i)];
      return c;
    }
    left = fixedColsWidth;
    for (long i = firstCol; i < c; ++i)
      left += colWidths[size_t(fixedCols + i - firstCol)] - (i == firstCol ? colOffset : 0);
    offset = c == firstCol ? colOffset : 0;
    return fixedCols + c - firstCol;
  };
  const long bottom = CalcBottomY();
  for (long r = row < fixedRows ? row : std::max(row, firstRow); r <= lastRow; ++r) {
    // A range that starts in the fixed rows may run through rows scrolled out of view; these have
    // no entry in rowHeights.
    if (r >= fixedRows && r < firstRow) continue;
    long top, hiddenTop;
    const long screenRow = rowTop(r, top, hiddenTop);
    const long h = rowHeights[size_t(screenRow)];
    for (long c = col < fixedCols ? col : std::max(col, firstCol); c <= lastCol; ++c) {
      if ((c >= fixedCols && c < firstCol) || !DoDrawCell(r, c, context)) continue;
      long left, hiddenLeft;
      const long w = colWidths[size_t(colLeft(c, left, hiddenLeft))];
      // This item comes from GetCell and not from the cells of the layout, so it has to be
      // measured before drawing and deleted afterwards.
      CItem* item = GetCell(r, c);
      if (!item) continue;
      item->row = r;
      item->col = c;
      GetCellSize(item);
      DrawCell(item, r, c, left, top, w, h, hiddenLeft, hiddenTop, std::min(w - hiddenLeft, width - left),
               std::min(h - hiddenTop, bottom - top));
      delete item;
    }
  }
  if (cursorRow >= row && cursorRow <= lastRow && cursorCol >= col && cursorCol <= lastCol) DrawBottom();
}

void CTableEdit::DrawBottom() {
  const long h = BottomLineHeight();
  if (h <= 0) return;
  const long top = height - h;
  SetPixels(0, top, width, 1, ThemeColour(kColorFG));
  SetPixels(0, top + 1, width, h - 1, GetBottomColor());
  DrawBottomContents(0, top + 1, width);
}

void CTableEdit::DrawBottomContents(long x, long y, long w) {
  bool owned = false;
  wchar_t* text = GetBottomText(false, owned);
  if (!text) return;
  TextOut(text, x, y,
          CTextOutFlags{w, LONG_MAX, unsigned(CalcFontSizeIndex()), ThemeColour(kColorFG), ThemeColour(kColorBG)},
          nullptr, nullptr);
  if (owned) free(text);
}

void CTableEdit::DrawTitleArea() {
  // The titles change places every 5000 units of clock(): after 7000 the quotient is 1 and title2
  // shows, after 12000 it is 2 and title is back.
  const bool second = title2 && ((clock() - creationTime) / 5000) % 2 == 1;
  CTitle::Draw(this, 0, 0, width, second ? title2 : title, !(flags & kNoIndicClock), true);
}

void CTableEdit::DrawIndicClockTitle() {
  if (title2 && Desktop && Desktop->DeskFlag(kDeskClockRedraw)) DrawTitleArea();
  if (title && !(flags & kNoIndicClock)) StandardDrawIndicClock();
}

void CTableEdit::DrawAllColors(Cbitmap* b) {
  static const wchar_t* const kNames[12] = {L"ColorFG",   L"ColorFG2",  L"ColorBG",  L"ColorBG2",
                                            L"ColorSEL",  L"ColorSEL2", L"ColorSDW", L"ColorSDW2",
                                            L"ColorSEL3", L"ColorSEL4", L"ColorFG3", L"ColorFG4"};
  for (int i = 0; i < 12; ++i) {
    // Three swatches to a row: index 7 lands at x = 80, y = 60.
    const long x = (i % 3) * 80, y = (i / 3) * 30;
    b->Rect(x, y, 80, 30, ThemeColour(kColorFG), ThemeColour(i));
    b->TextOut(kNames[i], x + 2, y + 6, CTextOutFlags{76, LONG_MAX, 1, ThemeColour(kColorFG), 0}, nullptr, nullptr);
  }
}
