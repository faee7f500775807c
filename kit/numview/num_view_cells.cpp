// The numeric view's cells: their texts for drawing, the bottom line and copies, their drawing,
// the cursor rules (re-anchoring, placement, whole-row and paired columns) and the copy area.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "kit/numview/num_view.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "runtime/wstring2.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/events/key_codes.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// Composes the text of a numeric view's cells on demand and draws them, and keeps the rules for
// the cursor and the copied area. TextFor is the centre: it wraps the caller's buffer in a
// CTextBundle, UnquotedTextFor fills in the row's values and picks heading, value or bottom-line
// text, and the drawing, copy and bottom-line methods differ in the ambition they pass. Cursor
// moves end in DoSetCursor, which may re-anchor the rows before placing the cursor on a screen
// line. Pairing, whole-row mode and an active selection change what counts as the cursor, so
// PresentationFor, the column steps and CNClipboardArea all consult the same flags and anchor.
enum : int { kColorFG = 0, kColorBG = 2, kColorSEL = 4, kColorSEL2 = 5, kColorSeparator = 7 };

// The placeholder of every cell record: the text itself is composed when the cell is drawn.
const wchar_t kPlaceholder[] = L"\u2026";

}  // namespace

// ---- Texts ------------------------------------------------------------------------------------------------

ABCNumView::CTextBundle::CTextBundle(wchar_t *buffer, uint8_t purpose, long width, unsigned font)
    : CVals{PastTheEnd, PastTheEnd, PastTheEnd, 0},
      scaffold{kTextCapacity, buffer, buffer},
      purpose(purpose),
      width(width),
      font(font),
      quoteLimit(buffer) {
  // The terminator makes an untouched buffer an empty text, which is what TextFor tests to return
  // null.
  buffer[0] = 0;
}

// Appends the number and returns where its text begins. A PastTheEnd value appends nothing, so the
// returned pointer is then just the current end.
const wchar_t *ABCNumView::CTextBundle::WithAppendedStrung(const zqreal &value) {
  wchar_t *start = scaffold.position;
  if (IsPastTheEnd(value)) return start;
  // When not limited, chars and room both stay LONG_MAX and the loop below ends after its first
  // pass.
  const bool limited = !(purpose & kPurposeUnlimited) && width != LONG_MAX;
  const auto advance = [&](const wchar_t *text) {
    long w = 0;
    if (ruler != nullptr) ruler->TextSize(text, &w, nullptr, long(font), LONG_MAX, LONG_MAX, 0, 0, 0);
    return w;
  };
  long chars = LONG_MAX, room = LONG_MAX;
  if (limited) {
    // Half the font height serves as an estimated character width. With width 60 and height 10
    // that is 5 pixels, so 12 characters; if 4 are already written, 8 remain. At least one
    // character is asked for.
    const long charWidth = std::max(1L, FontGetHeight(long(font)) / 2);
    chars = std::max(1L, width / charWidth - long(start - scaffold.start));
    if (ruler != nullptr) {
      *start = 0;
      // The terminator just written at start cuts the buffer to the earlier text, so this measures
      // only what precedes the number.
      room = width - advance(scaffold.start);
    }
  }
  // The formatter's limit counts characters: shorten until the text fits its pixels as well.
  TStrung text;
  // Ends at one character even if that is still too wide, so the loop terminates on a column
  // narrower than a digit.
  for (;; --chars) {
    text.Set(value, chars, DisplayFontGiven | DisplayFitted | font);
    if (room == LONG_MAX || chars <= 1 || advance(text.text) <= room) break;
  }
  // quoteLimit marks the end of the leading run that holds only numbers. It moves along only while
  // it equals the append position; once other text has been appended it stays behind, and TextFor
  // then quotes the copy.
  const bool plain = quoteLimit == start;
  scaffold.Paste(text.text);
  if (plain) quoteLimit = scaffold.position;
  return start;
}

void ABCNumView::IndepColTitle(CTextBundle &b, long) const { b.scaffold.Append(indepVar); }

void ABCNumView::DoIndepColText(CTextBundle &b, long col) const { b.WithAppendedStrung(col == 0 ? b.x : b.y); }

void ABCNumView::IndepColDefn(CTextBundle &b) const {
  if (const wchar_t *text = CResourceFile::StringFromID(indepDefnId, 0)) b.scaffold.Paste(text);
}

void ABCNumView::DoDepColText(CTextBundle &b, long) const { b.WithAppendedStrung(b.dep); }

// A NaN x is handed back unchanged and the function is not evaluated for it.
zqreal ABCNumView::Eval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const {
  if (zqIsNaN(&vals.x)) return vals.x;
  return DepColEval(col, vals, accel);
}

// Loads the row's independent values into the bundle. Outside the stored rows of a BYO table
// nothing is written, so x and y keep the PastTheEnd from the constructor and the cell comes out
// blank.
void ABCNumView::RowValues(CTextBundle &b, int64_t index) const {
  b.index = uint64_t(index);
  const long k = NumIndepCols();
  if (IsBYO()) {
    const uint64_t v = uint64_t(BYO_ValuesPerRow());
    if (index >= 0 && uint64_t(index) < BYO_Rows()) {
      // The table is one flat array, row after row: with 2 values per row, row 3 has x at element
      // 6 and y at element 7.
      fUnpack(table->data[uint64_t(index) * v], &b.x);
      if (k > 1 && v > 1) fUnpack(table->data[uint64_t(index) * v + 1], &b.y);
    }
    return;
  }
  b.x = Aff_RowValue(index, 0);
  if (k > 1) b.y = Aff_RowValue(index, 1);
}

// Heading rows are settled first and need no values. For the others the row's values must be
// loaded before anything else, since the evaluation, the bottom text and the cell text all read
// them from the bundle.
void ABCNumView::UnquotedTextFor(CTextBundle &b, long row, long col) const {
  const long k = NumIndepCols(), deps = NumDepCols();
  if (row < fixedRows) {
    if (col < k)
      IndepColTitle(b, col);
    else if (col < k + deps)
      DepColTitle(b, col - k);
    return;
  }
  if (col >= k + deps) return;
  RowValues(b, IndexOf(row));
  // Without an x there is nothing to evaluate, and dep stays PastTheEnd.
  if (col >= k && !IsPastTheEnd(b.x)) {
    zqObj::CEvalAccel accel;
    b.dep = Eval(col - k, b, accel);
  }
  if (b.purpose & kPurposeBottom) {
    // In definition mode the bottom line shows the column's definition in place of the value, so
    // nothing below may append to it.
    if (flags & kDefnMode) {
      if (col >= k)
        DepColDefn(b);
      else
        IndepColDefn(b);
      return;
    }
    BottomText(b);
    // useCellText decides, after BottomText has run, whether the cell's own value follows as well.
    if (!b.useCellText) return;
  }
  if (IsPastTheEnd(b.x)) return;
  if (col >= k)
    DoDepColText(b, col - k);
  else
    DoIndepColText(b, col);
}

// The buffer must hold kTextCapacity + 1 characters, as the callers here declare it. Null means an
// empty text, so callers have to test for it before drawing or duplicating.
const wchar_t *ABCNumView::TextFor(long row, long col, TAmbition ambition, long w, wchar_t *buffer) const {
  uint8_t purpose = 0;
  switch (ambition) {
    case kForBottom:
      purpose = kPurposeBottom;
      break;
    case kForBottomEdit:
      purpose = kPurposeUnlimited;
      break;
    case kForCopy:
      purpose = kPurposeUnlimited | kPurposeQuote;
      break;
    default:
      break;
  }
  // An odd ambition ignores w and composes the text without a width limit.
  CTextBundle b(buffer, purpose, (ambition & 1) ? LONG_MAX : w, unsigned(fontSize));
  b.ruler = this;
  UnquotedTextFor(b, row, col);
  if (buffer[0] == 0) return nullptr;
  // A copy made up of numbers alone stays bare; any other text is quoted. The text is copied aside
  // first because the quoted form is built in the same buffer.
  if ((purpose & kPurposeQuote) && !(b.quoteLimit == b.scaffold.position && b.quoteLimit != buffer)) {
    wchar_t copy[kTextCapacity + 1];
    wcscpy2(copy, buffer, kTextCapacity + 1);
    CStrScaff_NC whole{kTextCapacity, buffer, buffer};
    return whole.Quoted(copy);
  }
  return buffer;
}

// An empty cell yields an allocated empty string, not null, so owned is true on every path and the
// result comes from wcsdup in each case.
wchar_t *ABCNumView::GetCellClipboardText(long row, long col, bool &owned) const {
  wchar_t buffer[kTextCapacity + 1];
  const wchar_t *text = TextFor(row, col, kForCopy, LONG_MAX, buffer);
  owned = true;
  return wcsdup(text != nullptr ? text : L"");
}

// Unlike the clipboard text, an empty cell gives null here, with owned false to match.
wchar_t *ABCNumView::GetBottomText(bool, bool &owned) {
  wchar_t buffer[kTextCapacity + 1];
  const wchar_t *text = TextFor(cursorRow, cursorCol, kForBottomEdit, LONG_MAX, buffer);
  owned = text != nullptr;
  return text != nullptr ? wcsdup(text) : nullptr;
}

void ABCNumView::DrawBottomContents(long x, long y, long w) {
  wchar_t buffer[kTextCapacity + 1];
  const wchar_t *text = TextFor(cursorRow, cursorCol, kForBottom, w - 3, buffer);
  if (text == nullptr) return;
  TextOut(text, x + 2, y,
          CTextOutFlags{w - 3, LONG_MAX, unsigned(fontSize), ThemeColour(kColorFG), ThemeColour(kColorBG)}, nullptr,
          nullptr);
}

// ---- Drawing -------------------------------------------------------------------------------------------------

CTableEdit::CItem *ABCNumView::GetCell(long row, long col) const {
  CItem *item = CItem::OfText(kPlaceholder, true);
  item->row = row;
  item->col = col;
  item->flags = kCentreV;
  item->bgColor = ThemeColour(kColorBG);
  item->textColor = ThemeColour(kColorFG);
  return item;
}

// Outside a selection only the focused cursor gets a background of its own. While selecting it is
// the other way round: the cursor cell stays plain and the rest of the area is coloured, with
// borders along the area's edges.
CTableEdit::CCellPresentation ABCNumView::PresentationFor(const CItem *item, long row, long col) const {
  CCellPresentation p{ThemeColour(kColorBG), false, false, false, false};
  const bool focused = Desktop != nullptr && Desktop->keyTarget == this;
  if (IsInCursor(row, col) && focused) p.background = ThemeColour(Selecting() ? kColorBG : kColorSEL);
  if (!Selecting()) return p;
  CNClipboardArea area(this);
  // An area without headings has headerLeft above headerRight, so this is true only for a heading
  // row that is copied along.
  const bool header = row < fixedRows && area.headerLeft <= area.headerRight;
  if (!area.Contains(row, col)) return p;
  if (!IsInCursor(row, col)) p.background = ThemeColour(kColorSEL2);
  // The top border belongs to the heading row when headings are included, otherwise to the first
  // data row.
  p.top = header || (row == area.top && area.headerLeft > area.headerRight);
  p.bottom = row == area.bottom;
  p.left = col == (header ? area.headerLeft : area.left);
  p.right = col == (header ? area.headerRight : area.right);
  return p;
}

void ABCNumView::DrawCell(CItem *, long row, long col, long x, long y, long w, long h, long hiddenLeft, long hiddenTop,
                          long visibleW, long visibleH) {
  if (visibleW <= 0 || visibleH <= 0) return;
  // The corner of the whole cell, which may lie outside the visible part: with x 0 and hiddenLeft
  // 5, a cell 40 wide runs from -5 to 35. Everything is laid out from here, and fill clips it to
  // the visible rectangle.
  const long cx = x - hiddenLeft, cy = y - hiddenTop;
  auto fill = [&](long fx, long fy, long fw, long fh, unsigned colour) {
    const long x1 = std::min(fx + fw, x + visibleW), y1 = std::min(fy + fh, y + visibleH);
    fx = std::max(fx, x);
    fy = std::max(fy, y);
    if (x1 > fx && y1 > fy) SetPixels(fx, fy, x1 - fx, y1 - fy, colour);
  };
  const long k = NumIndepCols();
  const bool header = row < fixedRows;
  const int64_t index = IndexOf(row);
  // A place with no value in this row is erased without grid lines, so shorter rows end where
  // their columns do.
  if (!header && col >= k && (col - k >= DepColsInRow(index) || !DepColsInRange(index, col))) {
    EraseArea(x, y, visibleW, visibleH);
    return;
  }
  const CCellPresentation p = PresentationFor(nullptr, row, col);
  // The last pixel column and row are left out for the separator lines drawn next.
  fill(cx, cy, w - 1, h - 1, p.background);
  const unsigned grid = ThemeColour(kColorFG), light = ThemeColour(kColorSeparator);
  const bool dependentData = !header && col >= k;
  // The first column of a pair gets no line on its right. With one independent column, 1 and 2
  // form a pair, and only 2 draws the separator.
  const bool pairedInside = (flags & kPaired) && col >= k && (col - k) % 2 == 0;
  if (!pairedInside) fill(cx + w - 1, cy, 1, h, dependentData ? light : grid);
  fill(cx, cy + h - 1, w, 1, header ? grid : light);
  // The row just after the last stored one is drawn as an empty frame in the independent columns
  // instead of a text.
  if (IsBYO() && !header && col < k && index >= 0 && uint64_t(index) == BYO_Rows()) {
    fill(cx + 3, cy + 3, w - 7, 1, light);
    fill(cx + 3, cy + h - 5, w - 7, 1, light);
    fill(cx + 3, cy + 3, 1, h - 7, light);
    fill(cx + w - 5, cy + 3, 1, h - 7, light);
  } else {
    wchar_t buffer[kTextCapacity + 1];
    if (const wchar_t *text = CellText(row, col, w, buffer)) {
      long tw = 0, th = 0;
      TextSize(text, &tw, &th, fontSize, LONG_MAX, LONG_MAX, 0, 0, 0);
      const long tx = header ? cx + (w - 1 - tw) / 2 : cx + w - kCellMarginRight - tw;
      const long ty = cy + (h - 1 - th) / 2;
      // A text wider than its cell starts at the left margin instead of running into the cell
      // before it.
      const long left = std::max(tx, cx + kCellMarginLeft);
      const long room = std::min(cx + w - kCellMarginRight, x + visibleW) - std::max(left, x);
      if (room > 0)
        TextOut(text, left, ty, CTextOutFlags{room, LONG_MAX, unsigned(fontSize), grid, p.background}, nullptr,
                nullptr);
    }
  }
  // The selection borders come last because they lie over the background, the text and the grid
  // lines.
  if (p.top) fill(cx, cy, w, 2, grid);
  if (p.bottom) fill(cx, cy + h - 3, w, 3, grid);
  if (p.left) fill(cx, cy, 2, h, grid);
  if (p.right) fill(cx + w - 3, cy, 3, h, grid);
}

// ---- The cursor -------------------------------------------------------------------------------------------------

long ABCNumView::PairStart(long col) const {
  const long k = NumIndepCols();
  // Clearing the lowest bit of the dependent index gives the pair's first column: with k 1, column
  // 4 has index 3, which becomes 2, so the pair starts at column 3.
  return col < k ? col : k + ((col - k) & ~1L);
}

long ABCNumView::PairEnd(long col) const {
  const long k = NumIndepCols();
  // A last column without a partner ends its own pair: with k 1 and 4 columns, PairEnd(3) is 3.
  return col < k ? col : std::min(PairStart(col) + 1, MaxCols() - 1);
}

long ABCNumView::VisibleDataRows() const {
  const long f = FontGetHeight(fontSize);
  // Before the headings have been laid out their height is estimated as one text line plus a grid
  // line for each.
  const long headers = fixedRowsHeight > 0 ? fixedRowsHeight : fixedRows * (f + 1);
  const long available = height - BottomLineHeight() - TitleHeight() - headers;
  return std::max(1L, available / (f + 1));
}

void ABCNumView::PlaceCursorLine(unsigned f, long screenLine) {
  const long n = VisibleDataRows();
  long top = firstRow;
  if (f & kCentre)
    top = cursorRow - n / 2;
  else if (f & kAtTop)
    top = cursorRow;
  else if (f & kAtBottom)
    top = cursorRow - n + 1;
  else if (screenLine >= 0)
    top = cursorRow - screenLine;
  top = std::max(top, fixedRows);
  // Applied after the heading limit, so the first row is never below the cursor.
  top = std::min(top, cursorRow);
  firstRow = top;
  rowOffset = 0;
  if (IsLaidOut()) lastVisibleRow = firstRow + n - 1;
  state &= ~kStateLayoutValid;
  flags |= kRepaint;
}

// With kReanchor on a computed table the row argument is dropped: Reanchor runs, and the cursor
// goes to the row of index 0. Unless a placement or kForce is given, the cursor keeps its height
// on the screen.
bool ABCNumView::DoSetCursor(long row, long col, unsigned f) {
  long screenLine = -1;
  if ((f & kReanchor) && !IsBYO()) {
    if (!(f & (kForce | kAtTop | kCentre | kAtBottom))) screenLine = std::max(0L, cursorRow - firstRow);
    Reanchor();
    row = RowOf(0);
    if (screenLine >= 0 && row - screenLine < fixedRows) {
      f |= kAtTop;
      screenLine = -1;
    }
  }
  const bool changed = CTableEdit::DoSetCursor(row, col, f & (kCollapse | kForce));
  if ((f & (kAtTop | kCentre | kAtBottom)) || screenLine >= 0) PlaceCursorLine(f, screenLine);
  if ((f & kFirstColumn) && cursorCol >= fixedCols) {
    firstCol = cursorCol;
    colOffset = 0;
  }
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= kRepaint;
  // Re-anchoring counts as a change even when row and column come out equal, because the rows may
  // then stand for other values.
  return changed || (f & kReanchor);
}

void ABCNumView::DeferSetCursor(long row, long col, unsigned f) {
  constexpr unsigned placement = kAtTop | kCentre | kAtBottom | kReanchor;
  // A waiting re-anchoring is not displaced by a later plain move, only by another re-anchoring.
  // The remaining flags, such as kCollapse, add up over all requests.
  if ((f & kReanchor) || !(pendingFlags & kReanchor)) {
    pendingRow = row;
    pendingCol = col;
    pendingFlags = (pendingFlags & ~placement) | (f & placement);
  }
  pendingFlags |= f & ~placement;
  flags |= kRepaint;
}

void ABCNumView::CanMoveCursor(long &row, long &col, bool &) {
  row = std::max(row, fixedRows);
  row = std::min(row, MaxRows() - 1);
  const long k = NumIndepCols();
  // The row is limited before this point because the number of columns depends on it. With one
  // independent column and one dependent column in the row, column 3 becomes 1.
  const long limit = k + std::min(DepColsInRow(IndexOf(row)), NumDepCols()) - 1;
  col = std::max(0L, std::min(col, limit));
}

bool ABCNumView::SnapTablePosition(long &row, long &) const {
  if (row < fixedRows && !IsBYO() && firstIndex == kUnboundedFirst) row = cursorRow;
  return true;
}

// While selecting, the cursor is the single cell; otherwise it covers the whole row or the pair if
// those modes are on.
bool ABCNumView::IsInCursor(long row, long col) const {
  if (row != cursorRow) return false;
  if (!Selecting()) {
    if (flags & kWholeRow) return true;
    if ((flags & kPaired) && cursorCol >= NumIndepCols())
      return col >= PairStart(cursorCol) && col <= PairEnd(cursorCol);
  }
  return col == cursorCol;
}

bool ABCNumView::IsInCurrSelection(long row, long col) const {
  CNClipboardArea area(this);
  return area.Contains(row, col);
}

long ABCNumView::ColRightFrom(long c) const {
  // Returning the column unchanged tells LeftRight that there is nowhere to go, and it warns.
  if ((flags & kWholeRow) && !Selecting()) return c;
  const long k = NumIndepCols();
  const bool paired = (flags & kPaired) != 0;
  if (paired && c >= k) {
    c = PairEnd(c);
    if (Selecting() && PairStart(anchorCol) == PairStart(c) && anchorCol >= k) return c;
  }
  const long next = c + 1;
  if (next < k || !paired || (Selecting() && anchorCol > c)) return next;
  // Outside a selection a step right lands on the second column of the next pair: with k 1, from
  // column 1 the pair ends at 2, next is 3 and the result is 4.
  return PairStart(next) + 1;
}

long ABCNumView::ColLeftFrom(long c) const {
  if ((flags & kWholeRow) && !Selecting()) return c;
  const long k = NumIndepCols();
  const bool paired = (flags & kPaired) != 0;
  if (paired && c >= k) {
    c = PairStart(c);
    if (Selecting() && PairStart(anchorCol) == c && anchorCol >= k) return c;
  }
  const long next = c - 1;
  // With the anchor to the left, the step stops at the last column of the previous pair, so the
  // shrinking selection still ends on a pair's edge.
  if (next < k || !paired || (Selecting() && anchorCol < c)) return next;
  return PairStart(next);
}

unsigned ABCNumView::LeftRight(void *, long key) {
  const bool left = PhysicalKey(key) == K_Left;
  const long next = left ? ColLeftFrom(cursorCol) : ColRightFrom(cursorCol);
  const long last = NumIndepCols() + std::min(DepColsInRow(IndexOf(cursorRow)), NumDepCols()) - 1;
  if (next == cursorCol || next < 0 || next > last) {
    CalcWarning();
    return 0;
  }
  DoSetCursor(cursorRow, next, Selecting() ? 0 : kCollapse);
  return 1;
}

void ABCNumView::JumpLeft() { SetCursor(cursorRow, 0, 0); }

void ABCNumView::JumpRight() {
  const long last = NumIndepCols() + std::min(DepColsInRow(IndexOf(cursorRow)), NumDepCols()) - 1;
  // In paired mode the jump lands on the first column of the last pair: with k 1 and last 4, that
  // is 3.
  SetCursor(cursorRow, (flags & kPaired) ? PairStart(last) : last, 0);
}

// ---- The copy area ----------------------------------------------------------------------------------------------

ABCNumView::CNClipboardArea::CNClipboardArea(const ABCNumView *v)
    : CClipboardArea(v, v->cursorRow, v->cursorRow, v->cursorCol, v->cursorCol),
      headerLeft(1),
      headerRight(0),
      view(v) {
  const bool selecting = v->Selecting();
  // The area starts as the single cursor cell, with headerLeft 1 above headerRight 0 standing for
  // no headings. It is a snapshot: later cursor moves do not change it.
  if (selecting) {
    top = std::min(v->cursorRow, v->anchorRow);
    bottom = std::max(v->cursorRow, v->anchorRow);
    left = std::min(v->cursorCol, v->anchorCol);
    right = std::max(v->cursorCol, v->anchorCol);
  }
  if (!v->HasDataRows()) {
    MakeEmpty();
    return;
  }
  if ((v->flags & kWholeRow) && !selecting) {
    left = 0;
    right = v->MaxCols() - 1;
  }
  // The heading range is widened separately. If only column 2 of the pair 1 and 2 is selected, the
  // data stays one column wide while the headings cover both.
  long hl = left, hr = right;
  const long k = v->NumIndepCols();
  if (v->flags & kPaired) {
    const bool singleSelected = selecting && left == right;
    if (!singleSelected) {
      if (left >= k) left = v->PairStart(left);
      if (right >= k) right = v->PairEnd(right);
    }
    if (hl >= k) hl = v->PairStart(hl);
    if (hr >= k) hr = v->PairEnd(hr);
  }
  const bool headers = selecting && (v->flags & kCopyHeadings) && (v->fixedRows > 0 || top == 0);
  if (headers) {
    headerLeft = hl;
    headerRight = hr;
  }
  // Heading rows are never copied as data. This has to follow the headings test, which still reads
  // the original top.
  top = std::max(top, std::max(1L, v->fixedRows));
}

bool ABCNumView::CNClipboardArea::Contains(long row, long col) const {
  if (row < view->fixedRows) return headerLeft <= headerRight && col >= headerLeft && col <= headerRight;
  return CClipboardArea::Contains(row, col);
}

long ABCNumView::CNClipboardArea::RowCount() const {
  return CClipboardArea::RowCount() + (headerLeft <= headerRight ? 1 : 0);
}

// Turns a position within the copy into a table position. With headings, copy row 0 is the heading
// line and the data rows move up by one, so copy row 3 is passed on as 2.
bool ABCNumView::CNClipboardArea::ToTable(long &row, long &col) const {
  if (headerLeft <= headerRight) {
    if (row == 0) {
      col += headerLeft;
      row = 0;
      return col <= headerRight;
    }
    row -= 1;
  }
  return CClipboardArea::ToTable(row, col);
}

CTableEdit::CClipboardArea *ABCNumView::GetClipboardArea() { return new CNClipboardArea(this); }
