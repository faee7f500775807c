// The chooser window's life, its event stages, its selection and its layout record.
#include "widgets/chooser/choose2.h"

#include <algorithm>
#include <cstdlib>

#include "ui/events/timers.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

// Theme colour indexes: the list colour, the two selection colours, and the shade of grey that
// draws disabled text, shadows and separators.
enum : int { kColourBG2 = 3, kColourSEL = 4, kColourSEL2 = 5, kColourSDW = 6 };

// Keyboard-mode bits a chooser saves and puts back.
constexpr unsigned long kKeyModeBits = kCalcAlpha | kCalcAlphaLock | kCalcLowerAlpha;

// The chooser's own soft-key menu: a sixth key that chooses the selection.
bool ChooseKeyClick(const TMenuItem*, long) {
  CChoose2* ch = Desktop ? dynamic_cast<CChoose2*>(Desktop->keyTarget) : nullptr;
  // DispatchEvent and not RunEvent, so an empty list or a disabled entry gives the warning.
  if (ch) ch->DispatchEvent(kChooseEvChoose, reinterpret_cast<void*>(ch->Selected()));
  return true;
}
const TMenuItem kChooseKeyItem = {nullptr, 0x3, ChooseKeyClick, nullptr};
// A tap on the key reaches it with the chooser still open.
const TMenuStructure kChooseMenu = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, &kChooseKeyItem}, TMenuStructure::kPassThrough << 5, nullptr};

}  // namespace

unsigned ChooseListColour() { return ThemeColour(kColourBG2); }
unsigned ChooseSelectionColour(bool focused) { return ThemeColour(focused ? kColourSEL : kColourSEL2); }
unsigned ChooseDisabledColour() { return ThemeColour(kColourSDW); }
unsigned ChooseSeparatorColour() { return ThemeColour(kColourSDW); }

CChoose2::CChoose2(Cbitmap* parent, const TChoose2Obj* root, TCallback callback, long x, long y, long width,
                   long height, unsigned options, void* userData, long depth)
    : Cwindow(parent, x, y, width, height),
      callback(callback),
      root(root),
      depth(depth),
      options(options),
      userData(userData) {
  // Taken before OpenContainer can switch on the alpha bits for searching; the destructor puts
  // these back.
  savedKeyModes = unsigned(CalcEvalState.stateWord & kKeyModeBits);
  Init();
}

void CChoose2::Init() {
  flags &= ~kTakesNoText;  // typed text searches the entries
  if (!(options & kChoosePersistent) && Desktop) {
    // Read before SetTarget below makes this chooser the key target.
    returnFocus = Desktop->keyTarget;
    parentChooser = dynamic_cast<CChoose2*>(returnFocus);
    // A chooser that is no submenu still notes parentChooser, but the parent gets no child link,
    // so closing the parent's chain does not delete it.
    if (parentChooser && (options & kChooseSubmenu)) parentChooser->child = this;
  }
  if ((options & kChooseOwnMenu) && !(options & kChooseSubmenu) && WindowHooks.menuBar) {
    WindowHooks.menuBar->SetMenu(kChooseMenu, true);
    savedMenu = true;
  }
  if (parent) parent->SetChildPos(this, 0);
  if (Desktop) Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
}

CChoose2::~CChoose2() {
  closing = true;
  // Sent while the links and returnFocus still stand, so a callback can reach the window
  // underneath.
  RunEvent(kChooseEvClosing, reinterpret_cast<void*>(depth));
  if (child) child->parentChooser = nullptr;
  if (parentChooser && parentChooser->child == this) parentChooser->child = nullptr;
  // Only a chooser of depth 0 restores the keyboard mode; a deeper one leaves the bits alone when
  // it closes.
  if (depth == 0) CalcEvalState.stateWord = (CalcEvalState.stateWord & ~kKeyModeBits) | savedKeyModes;
  // A window that has taken the keys in the meantime keeps them.
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  if (savedMenu && WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
  if (WindowHooks.menuBar) WindowHooks.menuBar->flags |= kRepaint;
  if (Timerss) Timerss->DeleteTimer(search.timer);
  // With this option userData must come from malloc.
  if (options & kChooseOwnsUserData) std::free(userData);
}

long CChoose2::RunEvent(long code, void* param) {
  currentEvent = code;
  if (root->callbacks && root->callbacks->event && root->callbacks->event(this, root, code, param) == 0) return 0;
  // The callback may have deleted this chooser (through CloseAll) when it returns 0, so no member
  // may be touched on that path.
  if (callback && callback(this, code, param) == 0) return 0;
  // A chooser being built or closing runs no default action: a slot that turns the opening or
  // closing events into another code must not choose or close the chooser from inside its
  // constructor or destructor.
  if (closing || !settled) return code;
  return TChoose2Obj::Event(this, root, code, param);
}

long CChoose2::DispatchEvent(long code, void* param) {
  if (code == kChooseEvChoose) {
    const TChoose2Obj* sel = layout.count > 0 ? GetSelectedObj() : nullptr;
    if (!sel || layout.selected < 0 || sel->Has(kChooseDisabled)) {
      CalcWarning();
      return 0;
    }
  }
  return RunEvent(code, param);
}

void CChoose2::SetSelected(long n) {
  // With 5 entries 9 becomes 4 and -2 becomes 0; an empty chooser gets 0. The previous selection
  // stays as it was.
  layout.selected = std::clamp(n, 0L, std::max(layout.count - 1, 0L));
  MakeSelectionVis();
  flags |= kRepaint;
}

void CChoose2::SetSelectedAndPrev(long n) {
  SetSelected(n);
  layout.previous = layout.selected;
}

void CChoose2::SetPrevious(long n) { layout.previous = std::clamp(n, 0L, std::max(layout.count - 1, 0L)); }

bool CChoose2::IsMarked(long n) const {
  // 64 marks to a word: entry 70 is bit 6 of word 1. Without marks the vector is empty and the
  // answer is false.
  return n >= 0 && size_t(n / 64) < layout.marks.size() && (layout.marks[n / 64] >> (n % 64) & 1);
}

void CChoose2::BuildLayout() {
  ContainerSize fresh;
  // Resets scroll, selection and window size too, so callers set the selection again afterwards.
  layout = std::move(fresh);
  hasSubmenus = false;
  long font = CalcFontSizeIndex();
  // A title asked for by the root or by the placement (a centred chooser) pushes the entries down.
  if (root->Has(kChooseTitle) || (options & kChooseHasTitle)) {
    options |= kChooseHasTitle;
    layout.titleHeight = kChooseTitleHeight;
    long w = 0, h = 0;
    if (Desktop) Desktop->TextSize(TChoose2Obj::Text(this, root, -1), &w, &h, 3, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0);
    // Leaves the title about a sixth more room: a text 110 wide asks for 128.
    layout.contentWidth = w * 128 / 110;
  }
  layout.count = TChoose2Container::GetNbObjs(root, this);
  layout.bottoms.assign(layout.count, 0);
  const TChoose2GridContainer* grid = AsGrid(root);
  long cols = grid && grid->columns > 0 ? grid->columns : 1;
  long running = 0;
  for (long i = 0; i < layout.count; ++i) {
    const TChoose2Obj* entry = GetNthItem(i);
    if (entry->IsContainer()) hasSubmenus = true;
    if (grid) {
      // The cells of a row share one bottom: 4 cells in 3 columns of height 22 give 22, 22, 22,
      // 44. GetItemAtGrid and MakeSelectionVis rely on it.
      if (i % cols == 0) running += rowHeight > 0 ? rowHeight : grid->cellHeight;
    } else {
      long w = 0, h = 0;
      TChoose2Obj::Size(this, entry, &w, &h, false, i);
      layout.contentWidth = std::max(layout.contentWidth, w);
      running += h;
    }
    layout.bottoms[i] = uint32_t(running);
  }
  layout.contentHeight = layout.count ? layout.Bottom(layout.count - 1) : 0;
  if (!grid) {
    layout.contentWidth += 4;
    if (options & (kChooseValueMark | kChooseMultiMarks)) {
      long w = 0, h = 0;
      if (Desktop) Desktop->TextSize(L"\u2713", &w, &h, font, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0);
      layout.contentWidth += w;
    }
    layout.contentWidth = std::max(layout.contentWidth, 52L);
  }
  if (options & kChooseMultiMarks) layout.marks.assign((layout.count + 63) / 64, 0);
}

void CChoose2::OpenContainer(long initialSelection) {
  // Comes before BuildLayout counts and measures, so a handler can still prepare the entries.
  RunEvent(kChooseEvOpening, nullptr);
  if (options & kChooseSearch) {
    search.enabled = true;
    CalcEvalState.stateWord |= kCalcAlpha | kCalcAlphaLock;
  }
  if (options & kChooseFullScreen) {
    marginTop = marginRight = marginLeft = marginBottom = 0;
  } else {
    long l = 1, r = 2, t = 1, b = 2;
    // Without the slot, or when it returns 0, the margins keep the values they had.
    if (root->callbacks && root->callbacks->info && root->callbacks->info(root, &l, &r, &t, &b)) {
      marginLeft = l;
      marginRight = r;
      marginTop = t;
      marginBottom = b;
    }
  }
  if (const TChoose2GridContainer* grid = AsGrid(root)) {
    // Set before BuildLayout, which takes the row height from here.
    colWidth = grid->cellWidth;
    rowHeight = grid->cellHeight;
    visibleRows = grid->visibleRows;
    columns = grid->columns > 0 ? grid->columns : 1;
  }
  BuildLayout();
  layout.selected = std::clamp(initialSelection, 0L, std::max(layout.count - 1, 0L));
  layout.previous = layout.selected;
  long limit = AsGrid(root) ? kChooseMaxGridHotkeys : kChooseMaxListHotkeys;
  // Over the limit no entry has a hot key, not even the first: a list of 25 loses them all.
  if (layout.count > limit) options |= kChooseNoHotkeys;
}

void CChoose2::MakeSelectionVis() {
  if (layout.count == 0 || layout.selected < 0 || layout.selected >= layout.count) return;
  long bottom = layout.Bottom(layout.selected);
  // In a grid the previous entry's bottom may be that of the same row, so the row height gives the
  // top.
  long top = AsGrid(root) ? bottom - rowHeight : layout.Top(layout.selected);
  // A window 100 high with margins 1 and 2 and a title has 77 left; an entry ending at 120 then
  // sets scroll to 43.
  long usable = layout.windowHeight - marginTop - marginBottom - ((options & kChooseHasTitle) ? kChooseTitleHeight : 0);
  if (top < layout.scroll)
    layout.scroll = top;
  else if (bottom - layout.scroll > usable)
    layout.scroll = bottom - usable;
  flags |= kRepaint;
}

long CChoose2::GetItemAt(long x, long y) const {
  long cy = y + layout.scroll - marginTop - layout.titleHeight;
  // Finds the first entry whose bottom is not above the point: with bottoms 21 and 42, 21 is entry
  // 0 and 22 is entry 1. A point above the entries counts as 0, one below them returns the
  // selection.
  auto it = std::lower_bound(layout.bottoms.begin(), layout.bottoms.end(), uint32_t(std::max(cy, 0L)));
  if (it == layout.bottoms.end()) return layout.selected;
  return long(it - layout.bottoms.begin());
}

long CChoose2::GetItemAtGrid(long x, long y) const {
  long cy = y + layout.scroll - marginTop - layout.titleHeight;
  // Strictly greater, so a point on a row's bottom belongs to the next row: with 22, 22, 22, 44
  // the point 22 finds index 3.
  auto it = std::upper_bound(layout.bottoms.begin(), layout.bottoms.end(), uint32_t(std::max(cy, 0L)));
  if (it == layout.bottoms.end()) return -1;
  long rowStart = long(it - layout.bottoms.begin());
  rowStart -= rowStart % columns;
  long right = marginLeft;
  for (long c = 0; c < columns && c < long(widths.size()); ++c) {
    right += widths[c];
    if (x <= right) {
      long index = rowStart + c;
      // The last row may be short; its empty places return -1.
      return index < layout.count ? index : -1;
    }
  }
  return -1;
}

CChoose2* CChoose2::GetTopChooseParent() {
  // Climbs only while the chooser is a submenu, so a chooser opened separately over another is its
  // own top.
  CChoose2* c = this;
  while (c->parentChooser && (c->options & kChooseSubmenu)) c = c->parentChooser;
  return c;
}

// Deletes the innermost first. Each destructor clears its parent's child, which ends the loop.
void CChoose2::CloseAboveMe() {
  while (child) delete child->GetTopOfChain();
}

Cwindow* CChoose2::CloseAll() {
  CChoose2* top = GetTopChooseParent();
  // Copied first: the delete takes top, and this chooser may be top itself.
  Cwindow* previous = top->returnFocus;
  top->CloseAboveMe();
  delete top;
  return previous;
}

CChoose2* CChoose2::GetTopOfChain() {
  CChoose2* c = this;
  while (c->child) c = c->child;
  return c;
}

void CChoose2::Resize() {
  // BuildLayout clears it; SetSelected at the end puts it back, clamped if entries have gone.
  long selected = layout.selected;
  BuildLayout();
  long w = marginLeft + layout.contentWidth + marginRight;
  long h = marginTop + layout.contentHeight + marginBottom;
  long x = gridX, y = gridY;
  if (options & kChooseFullScreen) {
    // 9 visible rows give 199 / 9 = 22; the window itself keeps its size in this mode.
    rowHeight = visibleRows > 0 ? 199 / visibleRows : 199;
    w = Desktop ? Desktop->width : width;
  }
  PlaceContainer(options & kChooseSubmenu ? x : 0, &x, &y, &w, &h);
  if (options & kChooseCentred) Centre(&x, &y, &w, &h);
  if (!(options & kChooseFullScreen)) SetSize(w, h, x, y);
  SetSelected(selected);
}
