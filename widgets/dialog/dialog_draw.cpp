// Drawing of a dialog: the whole page on every pass, into the desktop's back buffer when it can
// have it, so that the screen never shows a half-drawn form.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "decimal/strscaff.h"
#include "objects/eval/numserv.h"
#include "runtime/resfile.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/backing_buffer.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/scroll_bar.h"
#include "ui/windows/title.h"
#include "ui/windows/word_wrap.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_internal.h"
#include "widgets/draw_util.h"
#include "ui/windows/window_hooks.h"

namespace {

// The low digit is the font, and it must match the one the text is measured with: 3 for labels, 4
// for marks. DrawLabel swaps that digit in kFieldLabelFlags when it picks a smaller face.
constexpr unsigned kFreeLabelFlags = 0x903;
constexpr unsigned kColonFlags = 0x803;
constexpr unsigned kFieldLabelFlags = 0x103;
constexpr long kSmallestLabelFont = 1;
constexpr unsigned kMarkFlags = 0x804;
constexpr unsigned kDateGlyphFlags = 0x806;
constexpr wchar_t kDropArrow[] = L"\u25BE";
constexpr wchar_t kDateGlyph[] = L"\u25A6";

long TextWidth(Cbitmap* b, const wchar_t* text, long font) {
  long w = 0, h = 0;
  b->TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}

void Text(Cbitmap* b, const wchar_t* text, long x, long y, long maxWidth, unsigned flags, unsigned colour) {
  b->TextOut(text, x, y, CTextOutFlags{maxWidth, LONG_MAX, flags, colour, GetColorBG()}, nullptr, nullptr);
}

// Two focus frames around a box.
void FocusFrames(Cbitmap* b, long x, long y, long w, long h) {
  // The fill is kClearFill because Draw puts these frames over a field that is already painted. A
  // box at x 10 with width 50 gets frames from 9 to 61 and from 8 to 62.
  b->Rect(x - 1, y - 1, w + 2, h + 2, GetColorFG(), kClearFill);
  b->Rect(x - 2, y - 2, w + 4, h + 4, GetColorFG(), kClearFill);
}

}  // namespace

// Draw subtracts the same 4 to get the bare width of the mark back, so the two places have to
// change together.
long Cdialog::GetCheckWidth() { return TextWidth(this, CResourceFile::StringFromID(kStrCheckMark, 0), 4) + 4; }

long Cdialog::ChooseFieldHeight(long index) {
  long h = FontGetHeight(4);
  if (!Valid(kFieldChoose, index)) return h;
  const TDialogChoose& c = def->chooses[index];
  const TDialogChooseHooks* hooks = c.Hooks();
  if (hooks && hooks->size && hooks->size(this, c.options, &h)) return h;
  // Measured again rather than returning h, since a size hook may have written to h before it
  // returned false.
  return FontGetHeight(4);
}

long Cdialog::NonChooseFieldHeight() { return FontGetHeight(4); }

unsigned Cdialog::GetMenuBackground() { return DialogColour(kDialogShade); }

// One routine with three layouts. With lines at 0 or below, an id under kDialogMaxFields is a free
// label starting at x, and a higher id is a field's label set right-aligned before x; callers add
// kDialogMaxFields to ask for that. With lines above 0 the text is a wrapped, scrolling block at
// x. The result is an x position which Draw stores for fields, and bottom, when given, receives
// the lower edge in the free and block layouts.
long Cdialog::DrawLabel(const TLabelStringDef* label, long id, long kind, long index, long x, long y, long w,
                        long lines, bool colon, uint8_t style, bool advance, long* bottom) {
  // A page drawer that returns true replaces everything below, including the setting of bottom,
  // which is why Draw gives bottom a value beforehand.
  if (def->labelDrawer && def->labelDrawer(this, label, kind, index, x, y, w, colon, bottom)) return x;
  const wchar_t* text = label->Text(this, id);
  long h3 = FontGetHeight(3);
  unsigned fg = GetColorFG();
  if (lines <= 0) {
    // Set before the text is looked at, so a label without text still takes up one line and its
    // underline lands in the usual place.
    if (bottom) *bottom = y + h3;
    if (id < kDialogMaxFields) {
      if (!text) return x;
      Text(this, text, x, y, w, (unsigned(style) << 12) | kFreeLabelFlags, fg);
      return advance ? x + TextWidth(this, text, 3) : x;
    }
    if (!text) return x - 2;
    // The text ends 4 pixels before the field, less the colon. For x 100 and a colon 3 wide, the
    // colon starts at 93 and the label ends there; 93 is also the result, the right edge of the
    // label and not its left.
    long right = x - 4;
    if (colon && *text) {
      long cw = TextWidth(this, L":", 3);
      right -= cw;
      Text(this, L":", right, y, cw + 1, kColonFlags, fg);
    }
    // A label too long for its room takes a smaller face before it is cut, on the same middle line.
    const long room = std::min(w, right);
    // Room is capped by right as well as by w, so the text cannot start left of x 0. Faces go 3,
    // 2, 1, and what is still too wide at 1 is cut to the room.
    long face = 3;
    while (face > kSmallestLabelFont && TextWidth(this, text, face) > room) --face;
    long tw = std::min(TextWidth(this, text, face), room);
    // The font bits are cleared first because or-ing face 2 into the 3 already there would leave
    // 3.
    Text(this, text, right - tw, y + (h3 - FontGetHeight(face)) / 2, tw,
         (kFieldLabelFlags & ~kTextFontMask) | unsigned(face) | (unsigned(style) << 12), fg);
    return right;
  }
  // A block: wrapped to the width, scrolled by whole pixels inside its n lines.
  long slot = id % kDialogMaxFields;
  // WordWrap fills in a table with two entries for each row, its start in the text and its length;
  // it is freed at the end of the block. The wrap width leaves out the 5 pixels of the scroll bar
  // even when none is drawn.
  long* wraps = nullptr;
  long rows = 0;
  WordWrap(this, text ? text : L"", &wraps, &rows, w - 5, 3);
  // A label and its companion differ in id by kDialogMaxFields, so the remainder gives both the
  // same slot and they share one scroll state.
  long& max = live->labelScrollMax[slot];
  long& offset = live->labelScroll[slot];
  if (rows > lines) {
    // Ten rows in a block of four lines, each 12 high, can scroll by 72 pixels.
    max = (rows - lines) * h3;
    CVScrollBar::draw(this, x + w - 5, y, lines * h3, rows * h3, offset, lines * h3, GetColorBG());
  } else {
    max = 0;
  }
  // The text may have become shorter since the last pass; a block that now fits has max 0 and goes
  // back to its top.
  offset = std::clamp(offset, 0L, max);
  long top = y, clipBottom = y + lines * h3;
  // With offset 30 and rows 12 high, the loop starts at row 2, which would begin at y - 6 and is
  // skipped whole; row 3 is the first one drawn, at y + 6.
  for (long r = offset / h3; r < rows; ++r) {
    long ry = y - offset % h3 + (r - offset / h3) * h3;
    if (ry >= clipBottom) break;
    if (ry < top) continue;
    // Copied out because a row is a slice of the text with no terminator of its own.
    std::wstring row(text + wraps[2 * r], size_t(wraps[2 * r + 1]));
    Text(this, row.c_str(), x, ry, w - 5, kFreeLabelFlags, fg);
  }
  free(wraps);
  if (bottom) *bottom = clipBottom;
  return x;
}

void Cdialog::DrawTitleArea() {
  // The time since creation is cut into periods: even ones show the main title and odd ones the
  // alternative, so a new dialog starts with its main title.
  bool alt = def->HasAltTitle() && ((clock() - created) / kDialogTitlePeriod) % 2 == 1;
  TStringID id = alt ? def->altTitle : def->title;
  TDialogTitleBuilder builder = alt ? def->altTitleBuilder : def->titleBuilder;
  if (builder) {
    // Room for 40 characters and the terminator. The buffer starts out empty, so it is a valid
    // string even if the builder writes nothing, and a null result draws an empty title.
    wchar_t buffer[41];
    CStrScaff_NC scaffold{40, buffer, buffer};
    buffer[0] = 0;
    const wchar_t* t = builder(this, id, scaffold);
    CTitle::Draw(this, 0, 0, width, t ? t : L"", true, true);
  } else {
    CTitle::Draw(this, 0, 0, width, id, true, true);
  }
}

// Replaces the first mark in the title with the app's display name, shortened to fit. The result
// points into the caller's scaffold and lives no longer than that buffer.
const wchar_t* Cdialog::GetAppDialogTitle(Cwindow* window, TStringID title, CStrScaff_NC& out) {
  const wchar_t* text = CResourceFile::StringFromID(title, 0);
  if (!text) text = L"";
  const wchar_t* mark = wcschr(text, L'\u25C7');
  if (!mark) {
    out.Paste(text);
    return out.start;
  }
  std::wstring rest = std::wstring(text, mark) + (mark + 1);
  auto* dialog = dynamic_cast<Cdialog*>(window);
  // Only a dialog without kDialogTitleReserve gives up the reserve; any other window keeps it. At
  // width 320 with 60 pixels of other text, the name gets 275 - 46 - 60 - 4 = 165.
  long reserve = dialog && !(dialog->def->flags & kDialogTitleReserve) ? 0 : 46;
  long room = window->width * 110 / 128 - reserve - TextWidth(window, rest.c_str(), 3) - 4;
  std::wstring name = DialogHooks.appData.displayName ? DialogHooks.appData.displayName() : L"";
  // The name is measured together with the ellipsis as it shrinks. If not even one character fits,
  // the ellipsis alone is left, so the loop ends even when room is negative.
  if (TextWidth(window, name.c_str(), 3) > room) {
    while (!name.empty() && TextWidth(window, (name + L"\u2026").c_str(), 3) > room) name.pop_back();
    name += L"\u2026";
  }
  out.Paste((std::wstring(text, mark) + name + (mark + 1)).c_str());
  return out.start;
}

void Cdialog::DrawIndicClockTitle() {
  // Titles that alternate have to be redrawn as time passes, without waiting for a full Draw.
  if (def->HasAltTitle() && Desktop && Desktop->DeskFlag(kDeskTitleRedraw)) DrawTitleArea();
  StandardDrawIndicClock();
}

// ToCommandLine passes this height on when it opens the command line, so that the visible fields
// stay in view where possible. It takes the lowest top edge among visible items, plus text height
// and one label line.
long Cdialog::MinSizeToDisplayAll() {
  long ah = 0, aw = 0;
  TextSize(L"A", &aw, &ah, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
  long lowest = 20;
  auto take = [&](long y) { lowest = std::max(lowest, y + ah); };
  for (long i = 0; i < def->labelCount; ++i)
    if (LabelVisible(i)) take(def->labels[i].y);
  for (long i = 0; i < def->checkCount; ++i)
    if (Visible(kFieldCheck, i)) take(def->checks[i].y);
  for (long i = 0; i < def->chooseCount; ++i)
    if (Visible(kFieldChoose, i)) take(def->chooses[i].y);
  for (long i = 0; i < def->editCount; ++i)
    if (Visible(kFieldEdit, i)) take(def->edits[i].y);
  lowest += FontGetHeight(3);
  long line = FontGetHeight(CalcFontSizeIndex());
  long menuTop = WindowHooks.menuBar ? WindowHooks.menuBar->y : height;
  // One line of text must fit above the menu, even at the cost of covering fields. With the menu
  // at 220 and a line of 20, a lowest of 190 is kept, while 210 gives 200.
  return menuTop - lowest < line ? menuTop - line : lowest;
}

bool Cdialog::Draw() {
  return DrawWithHooks([this] {
    // The handler hears of a pass three times: 0 before the buffer exists, 2 once title and
    // background are painted but no field is, and 1 after the buffer has been released.
    Send(kDlgEvDraw, 0);
    bool buffered = Desktop && CreateBackBuffer(*Desktop);
    unsigned fg = GetColorFG(), bg = GetColorBG();
    long h3 = FontGetHeight(3), h4 = FontGetHeight(4);
    DrawTitleArea();
    WFill(this, 0, 20, width, height - 20, DialogColour(kDialogShade));
    Send(kDlgEvDraw, 2);

    for (long i = 0; i < def->labelCount; ++i) {
      if (!LabelVisible(i)) continue;
      const TDialogLabel& l = def->labels[i];
      // Tells hooks and text callbacks which item is being drawn. It is an index without the kind
      // of field, and goes back to -1 after the last loop.
      drawing = i;
      if (l.companion.Present())
        DrawLabel(&l.companion, i + kDialogMaxFields, 0, i, l.x, l.y, l.width, l.lines,
                  !(l.flags & kLabelCompanionNoColon), l.style, false, nullptr);
      long bottom = l.y + h3;
      DrawLabel(&l.text, i, 0, i, l.x, l.y, l.width, l.lines, false, l.style, false, &bottom);
      if (l.flags & kLabelUnderline) {
        WHLine(this, l.x, l.x + l.width, bottom + 1, DialogColour(kDialogArrow));
        WHLine(this, l.x, l.x + l.width, bottom + 2, DialogColour(kDialogFrame));
      }
    }

    long lowest = 0;
    long c = GetCheckWidth() - 4;
    for (long i = 0; i < def->checkCount; ++i) {
      if (!Visible(kFieldCheck, i)) continue;
      const TDialogCheck& k = def->checks[i];
      drawing = i;
      // The box is a square 4 pixels larger than the mark, resting one pixel above the row's lower
      // edge: with c 10 and h4 18 it spans k.y + 3 to k.y + 17.
      this->Rect(k.x - 1, k.y + h4 - c - 5, c + 4, c + 4, DialogColour(kDialogFrame), bg);
      if (GetCheck(i)) Text(this, CResourceFile::StringFromID(kStrCheckMark, 0), k.x + 1, k.y, c + 2, kMarkFlags, fg);
      if (k.labelRight & 1) {
        const wchar_t* t = k.label.Text(this, i);
        long lx = k.x + c + 6;
        if (t) Text(this, t, lx, k.y + (h4 - h3) / 2, Desktop ? Desktop->width - lx : width - lx, kFreeLabelFlags, fg);
        live->checkRight[i] = lx + (t ? TextWidth(this, t, 3) : 0);
      } else {
        live->checkRight[i] = DrawLabel(&k.label, i + kDialogMaxFields, 1, i, k.x, k.y + (h4 - h3) / 2, k.width, 0,
                                        !(k.flags & kCheckNoColon), 0, false, nullptr);
      }
      // Collects the lower edge of the fields, which decides at the end whether the status text
      // has room.
      lowest = std::max(lowest, k.y + h4 + 1);
    }

    long valueFont = CalcFontSizeIndex();
    for (long i = 0; i < def->chooseCount; ++i) {
      if (!Visible(kFieldChoose, i)) continue;
      const TDialogChoose& ch = def->chooses[i];
      drawing = i;
      long h = ChooseFieldHeight(i), w = ch.width;
      this->Rect(ch.x - 1, ch.y - 1, w + 2, h + 2, DialogColour(kDialogFrame), kClearFill);
      // The arrow is shown unless the info hook clears this; without it the value gets the full
      // width.
      bool button = true;
      const TDialogChooseHooks* hooks = ch.Hooks();
      if (hooks && hooks->info) hooks->info(this, ch.options, &button);
      long area = w;
      if (button) {
        WFill(this, ch.x + w - 15, ch.y, 15, h, DialogColour(kDialogButton));
        // The shadow goes first, one pixel right and down, so that the arrow covers it.
        Text(this, kDropArrow, ch.x + w - 12, ch.y + 1, 15, kMarkFlags, DialogColour(kDialogArrowShadow));
        Text(this, kDropArrow, ch.x + w - 13, ch.y, 15, kMarkFlags, DialogColour(kDialogArrow));
        area -= 15;
      }
      long v = live->chooseValues[i];
      // A stored value outside the list leaves the field empty instead of fetching an item that
      // does not exist.
      if (ch.options && v >= 0 && v < TChoose2Container::GetNbObjs(ch.options)) {
        const TChoose2Obj* item = TChoose2Container::GetNthItem(ch.options, v);
        const TDialogChooseHooks* own = DialogHooksOf(item);
        // The list's hook is asked first, then the item's own, and the standard drawing is used
        // only if both decline.
        bool drawn = (hooks && hooks->draw && hooks->draw(this, ch.options, item, ch.x, ch.y, area, h)) ||
                     (own && own->draw && own->draw(this, ch.options, item, ch.x, ch.y, area, h));
        if (!drawn) TChoose2Obj::Draw(nullptr, item, this, ch.x, ch.y, area, h, valueFont | 0x14000, v);
      }
      live->chooseLeft[i] = DrawLabel(&ch.label, i + kDialogMaxFields, 2, i, ch.x, ch.y + (h - h3) / 2, ch.width, 0,
                                      !(ch.flags & 1), 0, false, nullptr);
      lowest = std::max(lowest, ch.y + h + 1);
    }

    long vh = FontGetHeight(valueFont);
    for (long i = 0; i < def->editCount; ++i) {
      if (!Visible(kFieldEdit, i)) continue;
      const TDialogEdit& e = def->edits[i];
      drawing = i;
      long w = e.width, h = h4;
      // A read-only field is not filled, so the dialog's shade shows through and sets it apart
      // from one that can be edited.
      this->Rect(e.x - 2, e.y - 1, w + 4, h + 2, DialogColour(kDialogFrame),
                 (e.flags & kEditReadOnly) ? kClearFill : bg);
      if (e.flags & kEditDate) {
        WFill(this, e.x + w - 15, e.y, 16, h, DialogColour(kDialogButton));
        Text(this, kDateGlyph, e.x + w - 14, e.y - 2, 16, kDateGlyphFlags, fg);
        // The value text loses the width of the date button; the frame above was drawn with the
        // full width.
        w -= 15;
      }
      // One bit for each edit field, so the index must stay below the bit width of unsigned.
      // Painted before the text, which would otherwise be covered.
      if (highlight & (1u << i)) WFill(this, e.x - 1, e.y, w + 2, h, DialogColour(kDialogButton));
      std::wstring shown = live->editTexts[i];
      // A date is shown from the stored object, not from the field's text. A missing object, a
      // value that is not real or one that is no date gives dashes in the user's date order.
      if (e.flags & kEditDate) {
        zqreal date{};
        unsigned yy, mm, dd;
        bool valid = live->editObjects[i] && NumservGetReal(live->editObjects[i], &date) &&
                     CDatePicker::Getymd(date, yy, mm, dd);
        if (valid) {
          wchar_t* t = CDatePicker::PrintDisplayDate(date, false, L" / ");
          shown = t ? t : L"";
          free(t);
        } else {
          shown = (CalcTimeSettings() & kTimeDateOrderMask) ? L"--/--/----" : L"----/--/--";
        }
      }
      unsigned valueFlags = unsigned(valueFont) | 0x100 | ((e.flags & kEditTextFlag) ? 0x2000 : 0);
      Text(this, shown.c_str(), e.x, e.y + (h4 - vh) / 2, w, valueFlags, fg);
      live->editLeft[i] = DrawLabel(&e.label, i + kDialogMaxFields, 3, i, e.x, e.y + (h4 - h3) / 2, e.width, 0,
                                    !(e.flags & kEditNoColon), 0, false, nullptr);
      lowest = std::max(lowest, e.y + h + 1);
    }
    drawing = -1;

    // Focus frame and status text.
    const wchar_t* status = nullptr;
    long i = live->focusIndex;
    if (FocusIs(kFieldChoose)) {
      const TDialogChoose& ch = def->chooses[i];
      const TDialogChooseHooks* hooks = ch.Hooks();
      long v = live->chooseValues[i];
      const TDialogChooseHooks* own = v >= 0 && v < TChoose2Container::GetNbObjs(ch.options)
                                          ? DialogHooksOf(TChoose2Container::GetNthItem(ch.options, v))
                                          : nullptr;
      // The status comes from the first source that has one: the list's hook, the selected item's
      // hook, the definition's fixed text, then its string ID.
      if (!(hooks && hooks->cueText && hooks->cueText(this, status)) &&
          !(own && own->cueText && own->cueText(this, status)))
        status = ch.statusText ? ch.statusText : ch.status ? CResourceFile::StringFromID(ch.status, 0) : nullptr;
      FocusFrames(this, ch.x, ch.y, ch.width, ChooseFieldHeight(i));
    } else if (FocusIs(kFieldEdit)) {
      const TDialogEdit& e = def->edits[i];
      status = e.statusText ? e.statusText : e.status ? CResourceFile::StringFromID(e.status, 0) : nullptr;
      FocusFrames(this, e.x, e.y, e.width, h4);
    } else if (FocusIs(kFieldCheck)) {
      const TDialogCheck& k = def->checks[i];
      status = k.statusText ? k.statusText : k.status ? CResourceFile::StringFromID(k.status, 0) : nullptr;
      // The inner frame repeats the geometry of the check box, so it recolours the border already
      // there; the second lies one pixel outside.
      this->Rect(k.x - 1, k.y + h4 - c - 5, c + 4, c + 4, fg, kClearFill);
      this->Rect(k.x - 2, k.y + h4 - c - 6, c + 6, c + 6, fg, kClearFill);
    }
    // The status takes the bottom line only when no check, choose or edit field reaches it; labels
    // are not counted.
    if (status && lowest < height - h3) Text(this, status, 0, height - h3, width, kFreeLabelFlags, fg);

    // Released only if this pass created it, as drawing also works without a buffer.
    if (buffered) KillBackBuffer(*Desktop, this, false);
    Send(kDlgEvDraw, 1);
    flags &= ~kRepaint;
  });
}
