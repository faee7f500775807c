// Placement of choosers: the rectangle of each kind and the common placement rule.
#include "widgets/chooser/choose2_place.h"

#include <algorithm>
#include <cstdlib>

#include "ui/gfx/text.h"
#include "widgets/draw_util.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/scroll_bar.h"
#include "ui/windows/word_wrap.h"
#include "ui/windows/window_hooks.h"

namespace {

// Works out where a chooser window goes and how large it is. Each constructor opens its root
// container, adds the margins to the laid-out content, lets PlaceContainer fit that rectangle to
// the screen and ends with FinishPlacement, which applies it and announces the chooser as opened.
// The steps share the option bits, above all the scroll bar bit, and the layout fields, so their
// order matters: content is measured after OpenContainer, and widths are dealt out after the
// scroll bar is decided. The information box at the end is a separate window that closes itself on
// input.
long DeskWidth() { return Desktop ? Desktop->width : 320; }
long DeskHeight() { return Desktop ? Desktop->height : 240; }
// Bottom edge of the area above the soft-key bar, and the last row of the screen a window uses.
constexpr long kAboveKeys = 220;
// Serves both as a row and as a height: it is the lowest bottom edge and also the full-screen
// height.
constexpr long kLastRow = 219;
// The highest top of a centred chooser.
constexpr long kCentredTop = 30;

}  // namespace

// This is a height limit, not a row: 22 pixels less while the screen title is showing.
long CChoose2::UsableHeight() { return Desktop && Desktop->ScreenTitleIsVisible() ? 197 : 219; }

// Reads returnFocus, so the constructors ask only after the base constructor has run. A chooser
// opened from a list-coloured window then takes the alternate background.
bool CChoose2::PreviousUsesListColour() const { return returnFocus && returnFocus->bgColor == ChooseListColour(); }

long CChoose2::GetBaseWindowWidth() const {
  // The cast succeeds during placement because CChoose2Auto calls PlaceContainer from its own
  // constructor body, where the object already has that type.
  if (dynamic_cast<const CChoose2Auto*>(this)) return DeskWidth();
  // Submenus are measured against the same window as the outermost chooser, so a whole chain
  // shares one right limit.
  const CChoose2* top = const_cast<CChoose2*>(this)->GetTopChooseParent();
  const Cbitmap* base = (top->options & kChooseBaseOnParentBitmap) ? top->parent : top->returnFocus;
  return base ? base->width : DeskWidth();
}

// Hands the pixels that don't divide evenly to the columns one at a time, from the last column
// backwards and round again. With 3 columns of 20 and 64 pixels left after margins and scroll bar,
// the 4 spare ones give 21, 21 and 22. If there is no spare, the columns keep colWidth.
void CChoose2::MakeWidths(long available) {
  widths.assign(columns, colWidth);
  if (options & kChooseScrollBar) available -= CVScrollBar::kWidth;
  available -= marginLeft + marginRight;
  long spare = available - colWidth * columns;
  for (long c = columns - 1; spare > 0; c = c > 0 ? c - 1 : columns - 1, --spare) ++widths[c];
}

// Takes the wanted rectangle and rewrites it in place. The anchor is passed by value, so it keeps
// its number even when a caller passes its own x0 both as anchor and as x. The scroll bar bit is
// set or cleared here on every call.
void CChoose2::PlaceContainer(long anchor, long* px, long* py, long* pw, long* ph) {
  long& x = *px;
  long& y = *py;
  long& w = *pw;
  long& h = *ph;
  x = std::max(x, 0L);
  y = std::max(y, 0L);
  gridX = x;
  gridY = y;
  long title = (options & kChooseHasTitle) ? kChooseTitleHeight : 0;
  long deskW = DeskWidth();
  bool menu = (options & kChooseMenuSelection) != 0;
  if (AsGrid(root)) {
    // The tallest a grid gets before it scrolls. The title is added only after this comparison, so
    // it never causes a scroll bar.
    long full = visibleRows * rowHeight + marginTop + marginBottom;
    if (h > full) {
      options |= kChooseScrollBar;
      w += CVScrollBar::kWidth;
    } else {
      options &= ~kChooseScrollBar;
    }
    h = std::min(h, full) + title;
    // Narrows the cells to make room for the bar: 10 columns of 32 pixels give 320 / 14 = 22. The
    // last multiplication and division cancel each other. MakeWidths then spreads the pixels
    // gained over the columns.
    if ((options & kChooseFullScreen) && (options & kChooseScrollBar) && columns > 0)
      colWidth = colWidth * columns / (columns + 4) * columns / columns;
    MakeWidths(std::min(w, deskW));
    // A grid is kept on the screen: one that would run past the right edge moves left.
    w = std::min(w, deskW);
    if (x + w > deskW) x = std::max(0L, deskW - w);
    if (menu) {
      h = std::min(h, UsableHeight());
      // A menu that would reach the soft keys opens upwards, with its bottom edge where its top
      // was meant to be: y = 219 and h = 100 give y = 119.
      if (y + h >= kAboveKeys) y = std::max(0L, y - h);
    } else {
      h = std::min(h, kLastRow);
      // Other grids slide up just far enough to end at the last row.
      if (y + h >= kAboveKeys) y = std::max(0L, kLastRow - h);
    }
  } else {
    h += title;
    long largest = (options & kChooseFullScreen) ? kLastRow : UsableHeight();
    // The margins count as tolerance: with a limit of 219 and margins of 1 and 2, a height of 222
    // still gets no scroll bar and 223 does.
    if (h > largest + marginTop + marginBottom) {
      options |= kChooseScrollBar;
      if (!(options & kChooseNoExtraWidth)) w += CVScrollBar::kWidth;
    } else {
      options &= ~kChooseScrollBar;
    }
    // Seven pixels match the hot-key column that entries leave before their text.
    if (HotkeysOn() && !(options & kChooseNoExtraWidth)) w = std::min(w + 7, deskW);
    h = std::min(h, UsableHeight());
    if (menu) {
      w = std::min(w, deskW);
      if (depth == 0) {
        // Aligns the right edge of an outermost menu with its soft key, so a wider menu grows to
        // the left. For key 5 the offset depends on the desktop: 54 on one 320 pixels wide. This
        // reads menuKey, which must be set beforehand.
        x = std::max(0L, x + (menuKey == 5 ? deskW - 266 : 51) + marginRight - w);
        if (x + w > deskW && menuKey != 5) x = std::max(0L, x - anchor - w);
      }
      if (y + h >= kAboveKeys) y = std::max(0L, y - h);
    } else {
      long base = GetBaseWindowWidth();
      w = std::min(w, base);
      // A list past the right limit flips to the other side of its anchor if that lies beyond the
      // middle of the desktop, else it is pushed back against the limit. With a desktop and base
      // of 320, x = 280, anchor = 100 and w = 80, 180 is past 160, so x becomes 100 and the list
      // ends at 180. A caller passing its own nonnegative x0 as anchor gets the push, since the
      // difference is 0.
      if (x + w > base) x = deskW / 2 < x - anchor ? std::max(0L, x - anchor - w) : std::max(0L, base - w);
      if (y + h >= kAboveKeys) y = std::max(0L, kLastRow - h);
    }
    // What remains for entries once title and margins are taken off; Centre lowers this height
    // again if it cuts the window.
    layout.visibleHeight = h - title - marginTop - marginBottom;
    layout.visibleWidth = w - marginLeft - marginRight;
  }
  // In full-screen mode the window fields ignore the fitted size, though the scroll bar decision
  // above still stands.
  layout.windowHeight = (options & kChooseFullScreen) ? kLastRow : h;
  layout.windowWidth = (options & kChooseFullScreen) ? deskW : w;
}

void CChoose2::Centre(long* px, long* py, long* pw, long* ph) {
  // Centred on the final size, never above the title strip's reach; a list that would then run
  // into the soft-key bar is cut there and scrolls.
  *px = std::max(0L, DeskWidth() / 2 - *pw / 2);
  *py = std::max(kCentredTop, (DeskHeight() - *ph - Cmenu::kKeyHeight) / 2);
  // On a desktop 240 high, a list of 200 starts at row 30 and would end at 230, so 11 rows are cut
  // and it becomes 189 high. The visible height has to shrink by the same amount to stay in step
  // with the window.
  if (*py + *ph > kLastRow) {
    long cut = *py + *ph - kLastRow;
    *ph -= cut;
    layout.visibleHeight -= cut;
    layout.windowHeight = *ph;
    // A bar that PlaceContainer already added is included in the width. Only a new one widens the
    // window, and x is then worked out again to keep it centred.
    if (!(options & kChooseScrollBar)) {
      options |= kChooseScrollBar;
      if (!(options & kChooseNoExtraWidth)) {
        *pw += CVScrollBar::kWidth;
        layout.windowWidth = *pw;
        *px = std::max(0L, DeskWidth() / 2 - *pw / 2);
      }
    }
  }
}

void CChoose2::FinishPlacement(long x0, long y0, long w, long h) {
  // A full-screen chooser keeps the size it gave the base constructor.
  if (!(options & kChooseFullScreen)) SetSize(w, h, x0, y0);
  MakeSelectionVis();
  flags |= kRepaint;
  // The opened event comes after the size and the selection are in place, so its handler meets the
  // final window; settled is set only once that handler has returned.
  RunEvent(kChooseEvOpened, nullptr);
  settled = true;
}

// ---- The placements -----------------------------------------------------------------------------

namespace {

// These give the bare outer size. Title, scroll bar and hot-key column are added by
// PlaceContainer, so adding them here would count them twice.
long ContentW(const CChoose2* c) { return c->marginLeft + c->layout.contentWidth + c->marginRight; }
long ContentH(const CChoose2* c) { return c->marginTop + c->layout.contentHeight + c->marginBottom; }

}  // namespace

CChoose2Centered::CChoose2Centered(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection,
                                   void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options | 0x288000, userData, 0) {
  // The member has to be named through this, because the parameter options hides it and a change
  // to the parameter would be lost.
  if (PreviousUsesListColour()) this->options |= kChooseAltBackground;
  if (MessageQueue) MessageQueue->PushCapture(this);
  OpenContainer(initialSelection);
  long w = ContentW(this), h = ContentH(this);
  long x0 = (parent ? parent->width : DeskWidth()) / 2 - w / 2;
  long y0 = std::max(kCentredTop, ((parent ? parent->height : DeskHeight()) - h - Cmenu::kKeyHeight) / 2);
  PlaceContainer(x0, &x0, &y0, &w, &h);
  // PlaceContainer may have changed the size, so the position is worked out afresh from the final
  // width and height.
  Centre(&x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2MenuSelection::CChoose2MenuSelection(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long key,
                                             long initialSelection, void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options | kChooseMenuSelection, userData, 0) {
  if (PreviousUsesListColour()) this->options |= kChooseAltBackground;
  if (MessageQueue) MessageQueue->PushCapture(this);
  // Must come before PlaceContainer, which aligns an outermost menu by its key.
  menuKey = key;
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= kRepaint;
  OpenContainer(initialSelection);
  long w = ContentW(this), h = ContentH(this);
  // Starting at the last row makes any menu of at least one pixel reach the soft-key area, so
  // PlaceContainer turns it upwards and its bottom edge rests on that row.
  long x0 = Cmenu::kKeyStride * key, y0 = kLastRow;
  PlaceContainer(0, &x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2MenuSelection::~CChoose2MenuSelection() {
  // The menu bar is marked for repaint on closing just as on opening, so that it is drawn again in
  // both states.
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= kRepaint;
}

CChoose2Auto::CChoose2Auto(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long x0, long y0, void* userData,
                           unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options, userData, 0) {
  if (PreviousUsesListColour()) this->options |= kChooseAltBackground;
  if (MessageQueue) MessageQueue->PushCapture(this);
  OpenContainer(0);
  long w = ContentW(this), h = ContentH(this);
  PlaceContainer(x0, &x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2Submenu::CChoose2Submenu(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long depth, long x0, long y0,
                                 long parentWidth, long, void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options | kChooseSubmenu, userData, depth) {
  if (MessageQueue) MessageQueue->PushCapture(this);
  // The block a submenu owns holds no copy here: the root is the parent's static record and the
  // user data stays the outermost chooser's, so the submenu must not free it.
  this->options &= ~kChooseOwnsUserData;
  OpenContainer(0);
  long w = ContentW(this), h = ContentH(this);
  // The parent's width is the anchor, which lets the submenu flip to the parent's other side when
  // there is no room at the right.
  PlaceContainer(parentWidth, &x0, &y0, &w, &h);
  // Copying the key this late does no harm to the placement, which reads it only at depth 0.
  if (CChoose2* top = GetTopChooseParent(); top != this) menuKey = top->menuKey;
  FinishPlacement(x0, y0, w, h);
}

CChoose2GridSubmenu::CChoose2GridSubmenu(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long depth, long x0,
                                         long y0, void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options | kChooseSubmenu, userData, depth) {
  if (MessageQueue) MessageQueue->PushCapture(this);
  this->options &= ~kChooseOwnsUserData;
  OpenContainer(0);
  // A grid's width comes from its cells, and it has to be set before ContentW reads it.
  layout.contentWidth = columns * colWidth;
  long w = ContentW(this), h = ContentH(this);
  PlaceContainer(0, &x0, &y0, &w, &h);
  if (CChoose2* top = GetTopChooseParent(); top != this) menuKey = top->menuKey;
  FinishPlacement(x0, y0, w, h);
}

CChoose2DropDown::CChoose2DropDown(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long x0, long y0,
                                   long minimumWidth, long initialSelection, void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options | 0x806000, userData, 0) {
  if (PreviousUsesListColour()) this->options |= kChooseAltBackground;
  if (MessageQueue) MessageQueue->PushCapture(this);
  OpenContainer(initialSelection);
  // The minimum applies to the content, so the margins come on top: a minimum of 100 with margins
  // of 1 and 2 gives at least 103.
  long w = marginLeft + std::max(layout.contentWidth, minimumWidth) + marginRight, h = ContentH(this);
  PlaceContainer(x0, &x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2Grid::CChoose2Grid(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection,
                           void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, DeskWidth(), kLastRow, options | kChooseGrid, userData, 0) {
  if (PreviousUsesListColour()) this->options |= kChooseAltBackground;
  if (MessageQueue) MessageQueue->PushCapture(this);
  OpenContainer(initialSelection);
  layout.contentWidth = columns * colWidth;
  long w = ContentW(this), h = ContentH(this), x0 = 0, y0 = 0;
  // Called at the origin for the fitted size alone; the position is then centred from that size,
  // vertically around row 120.
  PlaceContainer(0, &x0, &y0, &w, &h);
  x0 = DeskWidth() / 2 - w / 2;
  y0 = 120 - h / 2;
  FinishPlacement(x0, y0, w, h);
}

CChoose2GridDropdown::CChoose2GridDropdown(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long x0, long y0,
                                           long, long initialSelection, void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, 0, 0, options | 0x801000, userData, 0) {
  if (PreviousUsesListColour()) this->options |= kChooseAltBackground;
  if (MessageQueue) MessageQueue->PushCapture(this);
  OpenContainer(initialSelection);
  layout.contentWidth = columns * colWidth;
  // The height is taken from the visible rows, not from the content. It equals the limit
  // PlaceContainer compares with, so a grid root gets no scroll bar here.
  long w = ContentW(this), h = marginTop + visibleRows * rowHeight + marginBottom;
  PlaceContainer(x0, &x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2Fullscreen::CChoose2Fullscreen(Cbitmap* parent, const TChoose2Obj* root, TCallback cb, long initialSelection,
                                       void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, DeskWidth(), kLastRow, options | 0x810000, userData, 0) {
  OpenContainer(initialSelection);
  long w = DeskWidth(), h = layout.contentHeight, x0 = 0, y0 = 0;
  PlaceContainer(0, &x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2FullscreenGrid::CChoose2FullscreenGrid(Cbitmap* parent, const TChoose2Obj* root, TCallback cb,
                                               long initialSelection, void* userData, unsigned options)
    : CChoose2(parent, root, cb, 0, 0, DeskWidth(), kLastRow, options | 0x810000, userData, 0) {
  OpenContainer(initialSelection);
  // The divisors are kept at 1 or more. Division drops the remainder: 4 visible rows give rows of
  // 199 / 4 = 49 pixels.
  colWidth = DeskWidth() / std::max(columns, 1L);
  rowHeight = 199 / std::max(visibleRows, 1L);
  // Laid out again for the cells' full-screen size, keeping the initial selection.
  const long selected = layout.selected, previous = layout.previous;
  // Has to follow the new cell sizes and precede the reading of contentHeight below.
  BuildLayout();
  layout.selected = selected;
  layout.previous = previous;
  layout.contentWidth = DeskWidth();
  long w = DeskWidth(), h = layout.contentHeight, x0 = 0, y0 = 0;
  PlaceContainer(0, &x0, &y0, &w, &h);
  FinishPlacement(x0, y0, w, h);
}

CChoose2* TChoose2Container::NewOnDesktop(long key, CChoose2::TCallback cb, long initialSelection, void* userData,
                                          unsigned options) const {
  if (key == 6) return new CChoose2Centered(Desktop, this, cb, initialSelection, userData, options);
  return new CChoose2MenuSelection(Desktop, this, cb, key, initialSelection, userData, options);
}

CChoose2* TChoose2GridContainer::NewOnDesktop(CChoose2::TCallback cb, long initialSelection) const {
  return new CChoose2Grid(Desktop, this, cb, initialSelection, nullptr, 0);
}

CChoose2* TChoose2GridContainer::NewOnDesktop(long x, long y, CChoose2::TCallback cb, long initialSelection) const {
  // The 0 fills a width parameter that the grid drop-down ignores.
  return new CChoose2GridDropdown(Desktop, this, cb, x, y, 0, initialSelection, nullptr, 0);
}

// ---- The information box ------------------------------------------------------------------------

CInfoArea::CInfoArea(long x0, long y0, long h, const wchar_t* text, long* lines, long count)
    : Cwindow(Desktop, x0, y0, kWidth, h), text(text), lines(lines), lineCount(count) {
  if (MessageQueue) MessageQueue->PushCapture(this);
  // The key target is read before this box takes the focus, so the colour is chosen to differ from
  // the window it appears over.
  Cwindow* previous = Desktop ? Desktop->keyTarget : nullptr;
  bgColor = previous && previous->bgColor == ChooseListColour() ? GetColorBG() : ChooseListColour();
  FocusAndRaise();
}

// Returns null without a desktop or when the text can't be wrapped. The box takes over the line
// table and frees it, but it keeps only a pointer to the text, which must outlive the box. Its
// right edge lands at right, and 3 lines of 12 pixels make it 47 high.
CInfoArea* CInfoArea::Start(Cbitmap*, long right, long top, const wchar_t* text) {
  long* lines = nullptr;
  long count = 0;
  if (!Desktop || !WordWrap(Desktop, text, &lines, &count, kTextWidth, kFont)) return nullptr;
  long w = 0, fh = 0;
  Desktop->TextSize(L"A", &w, &fh, kFont, 100, 1, 0, 0, 0);
  return new CInfoArea(right - kWidth, top, count * fh + 11, text, lines, count);
}

CInfoArea::~CInfoArea() {
  // The focus goes back only if the box still holds it, so a window that has taken it since keeps
  // it.
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  std::free(lines);
}

// The box must have been created with new, and no member may be touched after this call.
void CInfoArea::Close() { delete this; }

bool CInfoArea::Draw() {
  // The frame leaves out the last row and column, which the next two lines fill as a shadow
  // starting one pixel in.
  Rect(0, 0, width - 1, height - 1, GetColorFG(), bgColor);
  WHLine(this, 1, width - 1, height - 1, ChooseDisabledColour());
  WVLine(this, width - 1, 1, height - 1, ChooseDisabledColour());
  long w = 0, fh = 0;
  TextSize(L"A", &w, &fh, kFont, 100, 1, 0, 0, 0);
  for (long i = 0; i < lineCount && i < kMaxLines; ++i) {
    CTextOutFlags f{kTextWidth, lines[2 * i + 1], 0x1103, GetColorFG(), bgColor};
    TextOut(text + lines[2 * i], 4, 4 + i * fh, f, nullptr, nullptr);
  }
  flags &= ~kRepaint;
  return false;
}

bool CInfoArea::MouseEvent(TMouseEvent*, bool) {
  Close();
  return true;
}

bool CInfoArea::KeyEvent(TKeyEvent* e) {
  Close();
  // Any key closes the box, but only Esc answers true. The event belongs to the caller, so reading
  // it after the box is deleted is valid.
  return e->key == K_Esc;
}
