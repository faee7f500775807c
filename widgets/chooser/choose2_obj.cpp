// Text, entry lookup, measuring and drawing of chooser records, dispatched by kind.
#include "widgets/chooser/choose2_obj.h"

#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "widgets/draw_util.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

// Turns chooser records into text, entries, sizes, pixels and event results by switching on the
// kind in the header word. Size, Draw and Event first offer the work to the record's callback
// table and then fall back to a default for the kind, while text and entry lookups use the
// callbacks stored in the record itself. Missing text becomes an empty string and a missing entry
// becomes the shared blank record, so the drawing and measuring code runs without null tests on
// either. The 21 pixels allowed for an icon appear in both Size and SimpleDraw and have to stay
// equal.
const TChoose2Obj TChoose2Obj::blank = {Choose2Header(kChooseTextOnly), nullptr};

unsigned TChoose2Obj::TextStyle() const {
  unsigned style = 0;
  if (Has(kChooseItalic)) style |= kTextItalic;
  if (Has(kChooseUnderline)) style |= kTextUnderline;
  if (Has(kChooseFace2)) style |= kTextBold;
  if (Has(kChooseFace3)) style |= kTextMono;
  return style;
}

// The casts rely on the kind in the header matching the struct the record was declared as. A text
// callback wins over the header's string id; a text-only record has no such callback and goes
// straight to its string. A null from either source becomes an empty string.
const wchar_t* TChoose2Obj::Text(CChoose2* chooser, const TChoose2Obj* obj, long index) {
  if (!obj) return L"";
  TChoose2TextCB cb = nullptr;
  switch (obj->Kind()) {
    case kChooseItem:
      cb = static_cast<const TChoose2Item*>(obj)->text;
      break;
    case kChooseGridItem:
      cb = static_cast<const TChoose2GridItem*>(obj)->text;
      break;
    case kChooseContainer:
    case kChooseGridContainer:
      cb = static_cast<const TChoose2Container*>(obj)->text;
      break;
    default:
      break;
  }
  const wchar_t* text = cb ? cb(chooser, index) : CResourceFile::StringFromID(obj->StringId(), obj->Language());
  return text ? text : L"";
}

// The index is checked against the counter's answer when there is a counter, so a counter paired
// with a static array must not answer more than the array holds. With a count of 3, n = 2 is the
// last index looked up; -1 and 3 give the blank record, as do a null from the getter and a null
// slot.
const TChoose2Obj* TChoose2Container::GetNthItem(const TChoose2Obj* obj, long n, CChoose2* chooser) {
  const TChoose2Container* c = AsContainer(obj);
  if (!c) return obj;
  if (n < 0 || n >= GetNbObjs(obj, chooser)) return &TChoose2Obj::blank;
  if (c->getter) {
    const TChoose2Obj* entry = c->getter(chooser, n);
    return entry ? entry : &TChoose2Obj::blank;
  }
  return c->entries && c->entries[n] ? c->entries[n] : &TChoose2Obj::blank;
}

long TChoose2Container::GetNbObjs(const TChoose2Obj* obj, CChoose2* chooser) {
  const TChoose2Container* c = AsContainer(obj);
  if (!c) return 0;
  // The counter takes precedence over the static count. A negative answer is reported as 0, which
  // makes the range test in GetNthItem reject every index.
  long n = c->counter ? c->counter(chooser, obj) : c->count;
  return n > 0 ? n : 0;
}

const wchar_t* TChoose2Container::GetNthItemText(const TChoose2Obj* container, long n) {
  // No chooser is passed on, so getter, counter and text callbacks reached this way must accept a
  // null chooser.
  return TChoose2Obj::Text(nullptr, GetNthItem(container, n), n);
}

namespace {

// The displayed form of an item's text: control characters shown as arrows.
std::wstring Displayed(const wchar_t* text) {
  std::wstring out;
  for (const wchar_t* p = text; *p; ++p) {
    switch (*p) {
      case L'\t':
        out += L'\u21E5';
        break;
      case L'\n':
        out += L'\u21B2';
        break;
      case L'\r':
        out += L'\u21E4';
        break;
      default:
        // Each character is replaced by exactly one other, so the length stays the same and no raw
        // control character reaches the measuring or drawing calls.
        out += *p < 32 ? L'\uFE56' : *p;
    }
  }
  return out;
}

// Gives 0 while there is no desktop to measure with. Bold, italic and mono are passed along so
// that the width belongs to the style the text is drawn in.
long TextWidth(const TChoose2Obj* obj, const wchar_t* text, long font) {
  long w = 0, h = 0;
  if (Desktop)
    Desktop->TextSize(text, &w, &h, font, 0x7FFFFFFF, 0x7FFFFFFF, obj->Has(kChooseFace2), obj->Has(kChooseItalic),
                      obj->Has(kChooseFace3));
  return w;
}

// The plain entry: background, hot key, icon, marks, text and separator.
void SimpleDraw(CChoose2* ch, const std::wstring& text, const TChoose2Obj* obj, const TBitmap* icon, Cbitmap* b, long x,
                long y, long width, long height, long flags, long index, bool container) {
  // The low byte of the draw flags carries the font; the bits above it say what to draw.
  long font = flags & 0xFF;
  long check = 0;
  // The check column and the mark box share one column at the left, as wide as a check mark plus
  // one pixel.
  if (flags & (kChooseDrawCheckColumn | kChooseDrawMarks)) check = TextWidth(obj, L"\u2713", font) + 1;
  unsigned bg = ch ? ch->StandardBgColor(flags) : GetColorBG();
  WFill(b, x, y, width, height, bg);
  long start = x + check;
  if (!(flags & kChooseDrawNoHotkeys) && ch) {
    ch->DrawHotkey(b, start, y, 7, height, index);
    start += 7;
  }
  bool disabled = obj->Has(kChooseDisabled);
  // From here on the right edge moves inwards: 10 pixels for the arrow, then 21 for the icon.
  // Whatever is left between start and right belongs to the text.
  long right = x + width;
  if (container) {
    CTextOutFlags arrow{width, 10, unsigned(font) | kTextRight | kTextAnchored | kTextFullBox, GetColorFG(), bg};
    b->TextOut(L"\u203A", right - 2, y + 2, arrow, nullptr, nullptr);
    right -= 10;
  }
  if (icon) {
    long l = right - 19, r = right - 4, t = y + 3, btm = y + height - 2;
    b->BlitIn2(l, r, t, btm, icon);
    right -= 21;
  }
  if (!container && (flags & kChooseDrawValue) && (flags & kChooseDrawCheckColumn)) {
    CTextOutFlags f{check, 2, unsigned(font), GetColorFG(), bg};
    b->TextOut(L"\u2713", x + 2, y + 2, f, nullptr, nullptr);
  }
  // The box is a square with sides as wide as the check mark, centred in the height of the entry.
  // Marks live in the chooser, so without one there is no box.
  if (!container && (flags & kChooseDrawMarks) && ch && !(ch->options & kChooseDotMark)) {
    long box = check - 1;
    long top = y + (height - box) / 2;
    b->Rect(x + 2, top, box, box, GetColorFG(), bg);
    if (ch->IsMarked(index)) {
      CTextOutFlags f{box, 2, unsigned(font), GetColorFG(), bg};
      b->TextOut(L"\u2713", x + 2, top, f, nullptr, nullptr);
    }
  }
  long fontHeight = 0, w = 0;
  b->TextSize(L"A", &w, &fontHeight, font, 100, 1, 0, 0, 0);
  // The text width is clamped at 0 for entries too narrow for their decorations. For x = 0, width
  // 100, a hot key and an icon, start is 7 and right is 79, so the text begins at 9 and may take
  // 70 pixels before the ellipsis.
  CTextOutFlags f{right - start - 2 > 0 ? right - start - 2 : 0, 0x7FFFFFFF,
                  unsigned(font) | obj->TextStyle() | kTextEllipsis, disabled ? ChooseDisabledColour() : GetColorFG(),
                  bg};
  b->TextOut(text.c_str(), start + 2, y + (height - fontHeight) / 2, f, nullptr, nullptr);
  // The line runs along the top of the entry, so the first entry has none and neighbours don't
  // draw it twice.
  if (index > 0) WHLine(b, x, x + width - 1, y, ChooseSeparatorColour());
}

void GridCellDraw(CChoose2* ch, const TChoose2Obj* obj, Cbitmap* b, long x, long y, long width, long height, long flags,
                  long index) {
  // The selected bit is masked out because the selection colour is chosen here. Unlike SimpleDraw,
  // this needs a chooser.
  unsigned bg =
      (flags & kChooseDrawSelected) ? ChooseSelectionColour(true) : ch->StandardBgColor(flags & ~kChooseDrawSelected);
  WFill(b, x, y, width, height, bg);
  long count = ch->GetNbObjs();
  // At least one column, since the count of columns is a divisor below.
  long columns = ch->columns > 0 ? ch->columns : 1;
  // Index of the first cell in the last row: 10 cells in 4 columns give 9 - 9 % 4 = 8. Cells 0 to
  // 7 get a line below them, and cells 3 and 7, which end their rows, get none at the right.
  long lastRowStart = (count - 1) - (count - 1) % columns;
  if (!(flags & kChooseDrawNoHotkeys)) ch->DrawHotkey(b, x + 5, y + 2, 0, 0, index);
  std::wstring text = Displayed(TChoose2Obj::Text(ch, obj, index));
  long fh = 0, w = 0;
  b->TextSize(L"A", &w, &fh, flags & 0xFF, 100, 1, 0, 0, 0);
  CTextOutFlags f{width - 1, 0x7FFFFFFF, unsigned(flags & 0xFF) | obj->TextStyle() | kTextCentre | kTextDrawOverflow,
                  GetColorFG(), bg};
  b->TextOut(text.c_str(), x + 1, y + (height - fh) / 2, f, nullptr, nullptr);
  if (index < lastRowStart) WHLine(b, x, x + width - 1, y + height - 1, ChooseDisabledColour());
  if (index % columns != columns - 1) WVLine(b, x + width - 1, y, y + height - 1, ChooseDisabledColour());
}

}  // namespace

void TChoose2Obj::Size(CChoose2* chooser, const TChoose2Obj* obj, long* width, long* height, bool keep, long index) {
  long font = CalcFontSizeIndex();
  TChoose2Kind kind = obj->Kind();
  // A size callback that returns true has the last word. When it returns false, the default for
  // the kind follows.
  if (kind != kChooseTextOnly && obj->callbacks && obj->callbacks->size &&
      obj->callbacks->size(chooser, obj, width, height, keep, index))
    return;
  switch (kind) {
    case kChooseTextOnly:
      *height = kChooseEntryHeight;
      *width = TextWidth(obj, Text(chooser, obj, index), font);
      return;
    case kChooseItem: {
      const TChoose2Item* item = static_cast<const TChoose2Item*>(obj);
      *height = kChooseEntryHeight;
      *width = TextWidth(obj, Displayed(Text(chooser, obj, index)).c_str(), font) + (item->icon ? 21 : 0);
      return;
    }
    case kChooseContainer: {
      // With keep set, a container leaves the caller's width and height as they are; text-only
      // entries and items are measured regardless.
      if (keep) return;
      const TChoose2Container* c = static_cast<const TChoose2Container*>(obj);
      *height = kChooseEntryHeight;
      *width = TextWidth(obj, Text(chooser, obj, index), font) + TextWidth(obj, L" \u203A", font) + (c->icon ? 21 : 0);
      return;
    }
    case kChooseGridContainer: {
      if (keep) return;
      long w = 0, h = 0;
      // The height is measured too, so text taller than a normal entry makes the entry grow.
      if (Desktop) Desktop->TextSize(Text(chooser, obj, index), &w, &h, font, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0);
      *width = w + TextWidth(obj, L" \u203A", font);
      *height = h > kChooseEntryHeight ? h : kChooseEntryHeight;
      return;
    }
    // A grid item ends here with 0 by 0 unless its callback measures it; the grid placement works
    // from colWidth and rowHeight.
    default:
      *width = 0;
      *height = 0;
  }
}

void TChoose2Obj::Draw(CChoose2* ch, const TChoose2Obj* obj, Cbitmap* b, long x, long y, long width, long height,
                       long flags, long index) {
  TChoose2Kind kind = obj->Kind();
  if (kind != kChooseTextOnly && obj->callbacks && obj->callbacks->draw &&
      obj->callbacks->draw(obj, b, x, y, width, height, flags, index))
    return;
  switch (kind) {
    case kChooseTextOnly:
      SimpleDraw(ch, Text(ch, obj, index), obj, nullptr, b, x, y, width, height, flags, index, false);
      return;
    case kChooseItem:
      SimpleDraw(ch, Displayed(Text(ch, obj, index)), obj, static_cast<const TChoose2Item*>(obj)->icon, b, x, y, width,
                 height, flags, index, false);
      return;
    case kChooseContainer:
    case kChooseGridContainer:
      // A container is drawn in two roles: as the whole body of an open chooser, or as one entry
      // in its parent's list.
      if (flags & kChooseDrawWhole) {
        if (kind == kChooseGridContainer)
          ch->DefaultDrawGrid(b, width, height, flags);
        else
          ch->DefaultDrawList(b, width, height, flags);
      } else {
        // Value and mark bits are dropped, but the check column bit stays, so the text lines up
        // with the other entries of the list.
        SimpleDraw(ch, Text(ch, obj, index), obj, static_cast<const TChoose2Container*>(obj)->icon, b, x, y, width,
                   height, flags & ~(kChooseDrawValue | kChooseDrawMarks), index, true);
      }
      return;
    case kChooseGridItem:
      GridCellDraw(ch, obj, b, x, y, width, height, flags, index);
      return;
    default:
      return;
  }
}

long TChoose2Obj::Event(CChoose2* chooser, const TChoose2Obj* obj, long code, void* param) {
  if (!obj->IsContainer()) return code;
  if (obj->callbacks && obj->callbacks->event) {
    // The callback may swap the code: a nonzero answer replaces the original one in the default
    // handler, and 0 ends the event here.
    code = obj->callbacks->event(chooser, obj, code, param);
    if (code == 0) return 0;
  }
  return obj->Kind() == kChooseGridContainer ? chooser->DefaultGridEvent(code, param)
                                             : chooser->DefaultListEvent(code, param);
}
