// The items of the Style menu: a check box, the hot key and a letter drawn in the style it sets.
#include "runtime/resfile.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "widgets/chooser/choose2.h"
#include "widgets/draw_util.h"
#include "widgets/textformat/text_format.h"

namespace TextFormat {

namespace {

// Draws one row of the Style chooser from left to right: background, check box, optional hot key,
// then the item's text in the style it stands for. The running position start moves right past
// each part, so the text gets whatever width remains. Sizes come from measuring the check mark and
// the text at draw time.
constexpr TStringID kCheckMark = 8;
constexpr const wchar_t* kBuiltInCheckMark = L"\u2713";
constexpr long kHotkeyWidth = 7;
constexpr long kMaxTextChars = 127;
// The style bit each of the first four items shows its letter in.
constexpr unsigned kItemStyle[] = {kTextBold, kTextItalic, kTextUnderline, kTextStrike};

}  // namespace

bool FontStyleDraw(const TChoose2Obj* item, Cbitmap* b, long x, long y, long width, long height, long flags, long n) {
  // Any bitmap that is not a CChoose2 is refused before anything is drawn.
  auto* chooser = dynamic_cast<CChoose2*>(b);
  if (!chooser) return false;
  const wchar_t* mark =
      (chooser->options & kChooseDotMark) ? kBuiltInCheckMark : CResourceFile::StringFromID(kCheckMark, 0);
  // A missing or empty resource string falls back to the built-in mark, so the box always has a
  // mark to be measured by.
  if (!mark || !mark[0]) mark = kBuiltInCheckMark;
  long box = 0, markHeight = 0;
  b->TextSize(mark, &box, &markHeight, CalcFontSizeIndex(), 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 0);
  const unsigned fg = GetColorFG(), bg = GetColorBG();
  WFill(b, x, y, width, height, chooser->StandardBgColor(flags));
  // With a mark 10 wide, start is x + 14, or x + 21 after the hot key.
  long start = x + 2 + box + 2;
  if (!(flags & kChooseDrawNoHotkeys)) {
    chooser->DrawHotkey(b, start, y, kHotkeyWidth, height, n);
    start += kHotkeyWidth;
  }
  const long boxTop = y + (height - box) / 2;
  b->Rect(x + 2, boxTop, box, box, fg, bg);
  if (chooser->IsMarked(n)) {
    CTextOutFlags f{box, 2, unsigned(flags & kTextFontMask) | kTextDrawOverflow, fg, bg};
    b->TextOut(mark, x + 2, boxTop, f, nullptr, nullptr);
  }
  // Items past the first four, and negative numbers, get plain text.
  const unsigned style = n >= 0 && n < long(sizeof(kItemStyle) / sizeof(kItemStyle[0])) ? kItemStyle[n] : 0;
  const wchar_t* text = TChoose2Obj::Text(chooser, item, n);
  long textWidth = 0, textHeight = 0;
  b->TextSize(text, &textWidth, &textHeight, flags & kTextFontMask, 0x7FFFFFFF, kMaxTextChars, 0, 0, 0);
  // The text begins at start + 2, so this width ends it exactly at x + width: 100 wide with 21
  // used leaves 77.
  CTextOutFlags f{width - (start - x) - 2, kMaxTextChars, unsigned(flags & kTextFontMask) | kTextEllipsis | style, fg,
                  bg};
  b->TextOut(text, start + 2, y + (height - textHeight) / 2, f, nullptr, nullptr);
  return true;
}

}  // namespace TextFormat
