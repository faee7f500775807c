// Text output: measuring against the width limit, alignment, background, decorations and glyphs.
#include <climits>

#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"
#include "ui/gfx/text_scaffold.h"

namespace {

constexpr wchar_t kEllipsis = 0x2026;

void MarkVisible(long, long, long, long, void* context, Cbitmap*) { *static_cast<bool*>(context) = true; }

long Min(long a, long b) { return a < b ? a : b; }
long Max(long a, long b) { return a > b ? a : b; }

struct TTextStyle {
  long index, bold, italic, mono;
  long Advance(wchar_t c) const { return TextCharAdvance(c, index, bold, italic, mono); }
  TGlyph* Glyph(wchar_t c) const { return FontGetGlyph(c, index, bold, italic, mono); }
};

}  // namespace

long Cbitmap::TextOut(wchar_t const* text, long x, long y, CTextOutFlags const& flags, CStrScaff_NC const* scaffold,
                      TextOutCB callback) {
  if (!text) text = L"";
  unsigned const bits = flags.flags;
  TTextStyle const style{static_cast<long>(bits & kTextFontMask), (bits & kTextBold) != 0, (bits & kTextItalic) != 0,
                         (bits & kTextMono) != 0};
  bool const anchored = (bits & kTextAnchored) != 0;
  long W = flags.maxWidth == LONG_MAX ? width - x : flags.maxWidth;
  long right;
  if (__builtin_add_overflow(x, W, &right)) right = W > 0 ? LONG_MAX : LONG_MIN;
  long const lineHeight = FontGetHeight(style.index);
  long const baseline = FontGetBaseline(style.index);

  if (!anchored) {
    bool visible = false;
    long x0 = Max(x, 0), y0 = Max(y, 0);
    long x1 = Min(width, right) - 1, y1 = Min(height, y + lineHeight) - 1;
    if (x0 <= x1 && y0 <= y1) Clip(x0, y0, x1, y1, &visible, MarkVisible, OwnChildren);
    if (!visible) {
      long full = 0;
      TextSize(text, &full, nullptr, CalcFontSizeIndex(), LONG_MAX, LONG_MAX, 0, 0, 0);
      return x + full;
    }
  }

  long n = 0, sum = 0, ellipsis = 0;
  for (; n < flags.maxChars && text[n]; ++n) {
    long a = style.Advance(text[n]);
    if (sum + a <= W) {
      sum += a;
      continue;
    }
    if (bits & kTextDrawOverflow) {
      ++n;
      sum = W;
    } else if (bits & kTextEllipsis) {
      ellipsis = style.Advance(kEllipsis);
      sum += ellipsis;
      while (n > 0 && sum > W) sum -= style.Advance(text[--n]);
    }
    break;
  }

  long X = x;
  if (anchored) {
    if (bits & kTextCentre) X -= sum / 2;
    if (bits & kTextRight) X -= sum;
  } else {
    if (bits & kTextCentre) X += (W - sum) / 2;
    if (bits & kTextRight) X += W - sum;
  }

  if ((bits & kTextBackground) && (anchored || !scaffold)) {
    long boxWidth = !anchored && (bits & kTextFullBox) ? W : sum;
    long left = anchored ? X : x;
    if (bits & kTextTightBox)
      Rect(left, y, boxWidth, lineHeight, flags.backgroundColor, flags.backgroundColor);
    else
      Rect(left - 1, y - 1, boxWidth + 2, lineHeight + 1, flags.backgroundColor, flags.backgroundColor);
  }
  if (bits & kTextUnderline) Line(X, y + baseline, 0, X + sum, y + baseline, 0, flags.color, flags.color, nullptr);
  if (bits & kTextStrike)
    Line(X, y + lineHeight / 2, 0, X + sum, y + lineHeight / 2, 0, flags.color, flags.color, nullptr);

  auto* out = const_cast<CStrScaff_NC*>(scaffold);
  long const baselineY = y + baseline;
  unsigned colour = flags.color;
  for (long i = 0; i < n; ++i) {
    TGlyph const* glyph = style.Glyph(text[i]);
    if (!glyph) continue;
    long const advance = glyph->xadvance;
    // A combining mark takes no room and lies over the character before it: it is drawn also
    // where that character used up the width, and its room counts from the pen, not from its
    // box's left edge.
    bool const mark = advance == 0 && glyph->left < 0;
    if (W <= 0 && !mark) break;
    long const room = mark ? W - glyph->left : W;
    if (out) {
      out->Append(text[i]);
      X += advance;
    } else {
      long const glyphX = X + glyph->left, glyphWidth = glyph->width, glyphTop = glyph->top;
      if (callback) {
        if (!callback(this, 0, text + i, glyphX, baselineY, glyphWidth, glyphTop, colour)) callback = nullptr;
        // The callback may have measured or drawn text, evicting the glyph from the cache.
        glyph = style.Glyph(text[i]);
      }
      long const next = DrawGlyph(glyph, X, baselineY, room, colour);
      if (callback && !callback(this, 1, text + i, glyphX, baselineY, glyphWidth, glyphTop, colour)) callback = nullptr;
      X = next;
    }
    W -= advance;
  }

  if (ellipsis) {
    if (out) {
      out->Append(kEllipsis);
      X += ellipsis;
    } else {
      X = DrawGlyph(style.Glyph(kEllipsis), X, baselineY, W, colour);
    }
  }
  return Min(right, X);
}

long Cbitmap::TextOutAboveAll(wchar_t const* text, long x, long y, CTextOutFlags const& flags,
                              CStrScaff_NC const* scaffold) {
  Cbitmap* desktop = this;
  while (desktop->parent) desktop = desktop->parent;
  Cbitmap* children = desktop->firstChild;
  short count = desktop->childCount;
  desktop->firstChild = nullptr;
  desktop->childCount = 0;
  long result = desktop->TextOut(text, x, y, flags, scaffold, nullptr);
  desktop->firstChild = children;
  desktop->childCount = count;
  return result;
}
