// Drawing of a chooser: frame, title, entries or cells, hot-key labels and scroll bar.
#include <algorithm>

#include "ui/gfx/text.h"
#include "widgets/draw_util.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/scroll_bar.h"
#include "ui/windows/title.h"
#include "widgets/chooser/choose2.h"
#include "widgets/widget_images.h"

namespace {

// Rows run from 7, 4, 1 down to 0, the same order as kRowStarts in GridHotkey, so a cell shows the
// key that picks it; change both together. Each string needs four characters, because HotkeyText
// indexes up to column 3.
constexpr const wchar_t* kGridHotkeyRows[4] = {L"789\u00F7", L"456\u00D7", L"123-", L"0.\u2423+"};

}  // namespace

// Selection is tested first, so a selected entry keeps its colour on a full-screen chooser too.
// The two options tested next are those of AreaFill, which lets unselected entries blend with the
// filled space around them.
unsigned CChoose2::StandardBgColor(long drawFlags) const {
  if (drawFlags & kChooseDrawSelected) return ChooseSelectionColour((drawFlags & kChooseDrawFocused) != 0);
  if ((drawFlags & kChooseDrawPlainBg) || (options & (kChooseFullScreen | kChooseAltBackground))) return GetColorBG();
  return ChooseListColour();
}

// The buffer must hold two characters. On false it holds an empty string, which is also the result
// for index -1, the chooser itself.
bool CChoose2::HotkeyText(wchar_t* buffer, long index) const {
  buffer[0] = 0;
  if (index < 0) return false;
  if (AsGrid(root)) {
    // With 5 columns, index 7 is row 1, column 2 and shows 6; index 4 falls in column 4 and gets
    // no label.
    long row = index / columns, column = index % columns;
    if (row >= 4 || column >= 4) return false;
    buffer[0] = kGridHotkeyRows[row][column];
  } else {
    if (index >= kChooseMaxListHotkeys) return false;
    // Index 8 gives 9, index 9 gives A and index 13 gives E; ListHotkey maps the keys to the same
    // indexes.
    buffer[0] = index < 9 ? wchar_t(L'1' + index) : wchar_t(L'A' + index - 9);
  }
  buffer[1] = 0;
  return true;
}

// In a grid the label sits at the given corner. In a list it starts 2 pixels right of the middle
// and is centred vertically, which is why the text is measured first.
void CChoose2::DrawHotkey(Cbitmap* b, long x, long y, long width, long height, long index) const {
  wchar_t label[2];
  if (!HotkeyText(label, index)) return;
  long w = 0, h = 0;
  b->TextSize(label, &w, &h, 0, 40, 127, 0, 0, 0);
  CTextOutFlags f{40, 127, 0x5800, GetColorFG(), GetColorBG()};
  if (AsGrid(root))
    b->TextOut(label, x, y, f, nullptr, nullptr);
  else
    b->TextOut(label, x + width / 2 + 2, y + (height - h) / 2, f, nullptr, nullptr);
}

// The event runs before the flags are gathered, so options changed by its handler count in this
// same draw. The root is then drawn as one object with index -1, over the whole window.
bool CChoose2::Draw() {
  RunEvent(kChooseEvDrawing, this);
  long drawFlags = CalcFontSizeIndex() | kChooseDrawWhole;
  if (HasFocus()) drawFlags |= kChooseDrawFocused;
  if (options & (kChooseValueMark | kChooseSubmenu | kChooseMultiMarks)) drawFlags |= kChooseDrawCheckColumn;
  if (!HotkeysOn()) drawFlags |= kChooseDrawNoHotkeys;
  TChoose2Obj::Draw(this, root, this, 0, 0, layout.windowWidth, layout.windowHeight, drawFlags, -1);
  // Cleared last, so a repaint asked for while drawing is not carried over to another round.
  flags &= ~kRepaint;
  return false;
}

void CChoose2::DrawIndicClockTitle() {
  if (options & kChooseFullScreen) StandardDrawIndicClock();
}

namespace {

// The background of the entries' area.
unsigned AreaFill(const CChoose2* ch) {
  return (ch->options & (kChooseFullScreen | kChooseAltBackground)) ? GetColorBG() : ChooseListColour();
}

// The entries' area inside the margins, the title and the scroll bar.
struct EntryArea {
  bool bar;
  long innerW, innerH, originY;
  unsigned fill;
};

// With height 100, margins of 2 and 3 and a title of 20, originY is 22 and innerH is 75. Both the
// entries and the fills of FinishEntryArea use these numbers, so they meet without gaps.
EntryArea EntryAreaOf(const CChoose2* ch, long width, long height) {
  const bool bar = (ch->options & kChooseScrollBar) != 0;
  const long originY = ch->marginTop + ch->layout.titleHeight;
  return {bar, width - (bar ? CVScrollBar::kWidth : 0) - ch->marginLeft - ch->marginRight,
          height - ch->marginTop - ch->marginBottom - ch->layout.titleHeight, originY, AreaFill(ch)};
}

void DrawChrome(CChoose2* ch, Cbitmap* b, long width, long height);

// After the entries, drawn down to filledTo: the rest of the area, the margins, the chrome and
// the scroll bar.
void FinishEntryArea(CChoose2* ch, Cbitmap* b, const EntryArea& a, long width, long height, long filledTo) {
  // filledTo counts from originY, not from the window's top: with innerH 75 and entries ending at
  // 60, a strip of 15 is filled.
  if (filledTo < a.innerH) WFill(b, ch->marginLeft, a.originY + filledTo, a.innerW, a.innerH - filledTo, a.fill);
  // These two fills span the full width and would wipe out the frame and the title, so they must
  // come before DrawChrome.
  WFill(b, 0, 0, width, a.originY, a.fill);
  WFill(b, 0, a.originY + a.innerH, width, height - a.originY - a.innerH, a.fill);
  DrawChrome(ch, b, width, height);
  if (a.bar)
    CVScrollBar::draw(b, width - CVScrollBar::kWidth - ch->marginRight, a.originY, a.innerH, ch->layout.contentHeight,
                      ch->layout.scroll, a.innerH, a.fill);
}

// Frame, shadow, the opening towards the soft key, the title, the information and search marks.
void DrawChrome(CChoose2* ch, Cbitmap* b, long width, long height) {
  unsigned fg = GetColorFG();
  unsigned fill = AreaFill(ch);
  // The frame stops one pixel short on the right and at the bottom to leave room for the shadow:
  // at width 100 it ends at 98 and the shadow is at 99.
  if (!(ch->options & kChooseFullScreen)) {
    WHLine(b, 0, width - 2, 0, fg);
    WHLine(b, 0, width - 2, height - 2, fg);
    WVLine(b, 0, 0, height - 2, fg);
    WVLine(b, width - 2, 0, height - 2, fg);
    unsigned shadow = ch->HasFocus() ? ChooseDisabledColour() : ChooseSeparatorColour();
    WHLine(b, 0, width - 1, height - 1, shadow);
    WVLine(b, width - 1, 0, height - 1, shadow);
    // Only the first chooser of a chain opens towards its key. The key's screen position less the
    // window's x gives start, in window coordinates.
    if (ch->menuKey >= 0 && ch->depth == 0) {
      long deskW = Desktop ? Desktop->width : 320;
      long start = Cmenu::kKeyStride * ch->menuKey - ch->x;
      // Key 5 takes what is left of the desktop: at width 320 that is 55 pixels instead of 52.
      long span = ch->menuKey == 5 ? deskW - 265 : 52;
      long top = height - ch->marginBottom;
      // Erases the frame and shadow already drawn across the bottom margin, then closes the gap's
      // sides with two vertical lines.
      WFill(b, start + 1, top, span - 2, ch->marginBottom, fill);
      WVLine(b, start, top, height - 1, fg);
      WVLine(b, start + span - 1, top, height - 1, fg);
    }
  }
  // Must stay equal to innerW in EntryAreaOf, or the title and the entries differ in width.
  long inner = width - ch->marginLeft - ch->marginRight - ((ch->options & kChooseScrollBar) ? CVScrollBar::kWidth : 0);
  if (ch->options & kChooseHasTitle) {
    CTitle::Draw(b, ch->marginLeft, ch->marginTop, inner, TChoose2Obj::Text(ch, ch->root, -1), false, true);
    // A full-screen chooser is a screen of its own: its title bar shows the indicators and the
    // clock at once, as every screen's does, not only from the clock's next tick.
    if (ch->options & kChooseFullScreen) {
      CTitle::DrawIndic(b, 0, 0, false);
      CTitle::DrawClock(b, width - CTitle::kClockWidth, 0, CTitle::kClockWidth, false);
    }
    // MouseEvent takes a tap in the last 20 columns and top 20 rows as one on this mark; move both
    // together.
    if (!ch->info.empty()) {
      long l = width - 19, r = width - 3, t = 2, btm = 18;
      b->BlitIn2(l, r, t, btm, &InfoSymbolImage);
    }
  }
  if (ch->search.enabled) {
    if (ch->search.active) {
      std::wstring shown = L"\u2315" + (ch->search.text.empty() ? std::wstring(L" ") : ch->search.text);
      CTextOutFlags f{0x7FFFFFFF, 7, 0x703, fg, ChooseListColour()};
      b->TextOut(shown.c_str(), 2, 2, f, nullptr, nullptr);
    } else {
      CTextOutFlags f{35, 0x7FFFFFFF, 0x903, 0xFFEBEBEB, GetColorBG()};
      b->TextOut(L"\u2315", 2, 2, f, nullptr, nullptr);
    }
  }
}

}  // namespace

void CChoose2::DefaultDrawList(Cbitmap* b, long width, long height, long drawFlags) {
  const EntryArea area = EntryAreaOf(this, width, height);
  const long innerW = area.innerW, innerH = area.innerH, originY = area.originY;
  // Paging in DefaultListEvent starts from firstDrawn and lastDrawn, so each draw works them out
  // anew.
  firstDrawn = lastDrawn = -1;
  layout.moreAbove = layout.moreBelow = false;
  // Only the low byte and the focus bit are passed down; the other entry flags come from the
  // options.
  long entryFlags = (drawFlags & 0xFF) | (drawFlags & kChooseDrawFocused);
  if (options & kChooseValueMark) entryFlags |= kChooseDrawCheckColumn;
  if (options & kChooseMultiMarks) entryFlags |= kChooseDrawMarks;
  if (!HotkeysOn()) entryFlags |= kChooseDrawNoHotkeys;
  // A negative scroll is raised to 0 before the unsigned cast, which would otherwise turn it into
  // a huge value that no bottom reaches.
  long scroll = layout.scroll;
  // The first entry that reaches into the visible area, found by its bottom.
  long i = long(std::lower_bound(layout.bottoms.begin(), layout.bottoms.end(), uint32_t(std::max(scroll, 0L))) -
                layout.bottoms.begin());
  long filledTo = 0;
  for (; i < layout.count; ++i) {
    long top = layout.Top(i), bottom = layout.Bottom(i);
    // An entry starting exactly at the lower edge is still visited: with innerH 100 and bottoms at
    // 100 and 120, the first leaves moreBelow false and the second sets it.
    if (top - scroll > innerH) break;
    // Can hold for two entries: with bottoms 20, 40, 60 and scroll 40, the search stops at entry
    // 1, then entry 2 takes over firstDrawn and clears moreAbove.
    if (top <= scroll) {
      firstDrawn = i;
      layout.moreAbove = top < scroll;
    }
    if (bottom >= scroll + innerH) layout.moreBelow = bottom > scroll + innerH;
    long f =
        entryFlags | (i == layout.selected ? kChooseDrawSelected : 0) | (i == layout.previous ? kChooseDrawValue : 0);
    long y0 = top - scroll;
    long y1 = std::min(bottom - scroll, innerH);
    // A partly hidden entry is drawn whole; the margins and the title drawn afterwards cover
    // what runs outside the inner area.
    TChoose2Obj::Draw(this, GetNthItem(i), b, marginLeft, originY + y0, innerW, bottom - top, f, i);
    if (firstDrawn < 0) firstDrawn = i;
    lastDrawn = std::max(lastDrawn, i);
    filledTo = y1;
  }
  FinishEntryArea(this, b, area, width, height, filledTo);
}

void CChoose2::DefaultDrawGrid(Cbitmap* b, long width, long height, long drawFlags) {
  const EntryArea area = EntryAreaOf(this, width, height);
  const long innerH = area.innerH, originY = area.originY;
  firstDrawn = lastDrawn = -1;
  layout.moreAbove = layout.moreBelow = false;
  long cellFlags = (drawFlags & 0xFF) | (drawFlags & kChooseDrawFocused) | (HotkeysOn() ? 0 : kChooseDrawNoHotkeys);
  // Rounds up: 10 entries in 4 columns give 3 rows, the last with two empty cells.
  long rows = (layout.count + columns - 1) / columns;
  long filledTo = 0;
  for (long r = 0; r < rows; ++r) {
    long top = r * rowHeight, bottom = top + rowHeight;
    if (bottom <= layout.scroll) continue;
    if (top - layout.scroll >= innerH) break;
    if (top <= layout.scroll) layout.moreAbove = top < layout.scroll;
    if (bottom >= layout.scroll + innerH) layout.moreBelow = bottom > layout.scroll + innerH;
    long y0 = originY + top - layout.scroll;
    long cx = marginLeft;
    for (long c = 0; c < columns; ++c) {
      // Columns without a width of their own use colWidth.
      long w = c < long(widths.size()) ? widths[c] : colWidth;
      long index = r * columns + c;
      if (index < layout.count) {
        if (firstDrawn < 0) firstDrawn = index;
        lastDrawn = index;
        TChoose2Obj::Draw(this, GetNthItem(index), b, cx, y0, w, rowHeight,
                          cellFlags | (index == layout.selected ? kChooseDrawSelected : 0), index);
      } else {
        // Empty cells in the last row lie above filledTo, where FinishEntryArea would not fill
        // them.
        WFill(b, cx, y0, w, rowHeight, area.fill);
      }
      cx += w;
    }
    // May exceed innerH when the last row is cut; no strip is filled then, and the bottom margin
    // covers the excess.
    filledTo = bottom - layout.scroll;
  }
  FinishEntryArea(this, b, area, width, height, filledTo);
}
