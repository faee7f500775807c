/*
 * Measures and draws text and brackets for the equation nodes. EqwFontIndex turns the editor's
 * setting into a font index, which the text functions then take, so layout and drawing must use
 * the same index to agree. Text is placed by its baseline, while brackets are built from one-pixel
 * vertical runs over a given height. No state is kept between calls.
 */
#include "eqw/nodes/metrics.h"

#include <climits>

#include "ui/gfx/bitmap.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

long EqwFontIndex(const CEqw5Tree::Attributes::Editor& editor) {
  return editor.expressionFont < 0 ? CalcFontSizeIndex() : static_cast<long>(editor.expressionFont);
}

int EqwLineHeight(long font) { return static_cast<int>(FontGetHeight(font)); }

// EqwDrawText subtracts this same value to get from the baseline to the top of the text, so nodes
// that use it as their base height line up.
int EqwTextAscent(long font) {
  if (font == 2) return 6;
  if (font == 3) return 8;
  return 9;
}

int EqwAdvance(long font, wchar_t c) {
  const TFont* face = FontGet(font, 0, 0);
  if (!face) return 0;
  long advance = 0;
  // The advance comes from GlyphInfo when the face lacks the character; without a face the width
  // is 0.
  if (!face->GlyphExists(c, 0, &advance, nullptr, nullptr)) face->GlyphInfo(c, 0, &advance, nullptr, nullptr);
  return static_cast<int>(advance);
}

int EqwTextWidth(const Cbitmap* target, const wchar_t* text, long font) {
  long w = 0;
  target->TextSize(text, &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return static_cast<int>(w);
}

void EqwDrawText(Cbitmap* bitmap, const wchar_t* text, int x, int baselineY, long font, unsigned colour) {
  CTextOutFlags flags{LONG_MAX, LONG_MAX, static_cast<unsigned>(font) | kTextDrawOverflow, colour, GetColorBG()};
  bitmap->TextOut(text, x, baselineY - EqwTextAscent(font), flags, nullptr, nullptr);
}

namespace {
// Both ends are inclusive, and a run with y1 below y0 draws nothing, which lets small brackets
// drop segments.
void Column(Cbitmap* bitmap, int x, int y0, int y1, unsigned colour) {
  for (int yy = y0; yy <= y1; ++yy) bitmap->SetPixel(x, yy, colour);
}

void Parenthesis(Cbitmap* bitmap, int outer, int mid, int inner, int y, int h, unsigned colour) {
  // For h = 18, a is 1 and b is 3: the outer column covers rows 0-1 and 16-17, the middle one 2-3
  // and 14-15, and the inner one 4-13.
  int a = h / 18, b = 2 * h / 9 - 1;
  Column(bitmap, outer, y, y + a, colour);
  Column(bitmap, mid, y + a + 1, y + b, colour);
  Column(bitmap, inner, y + b + 1, y + h - b - 2, colour);
  Column(bitmap, mid, y + h - b - 1, y + h - a - 2, colour);
  Column(bitmap, outer, y + h - a - 1, y + h - 1, colour);
}
}  // namespace

void EqwLeftParenthesis(Cbitmap* bitmap, int x0, int y, int h, unsigned colour) {
  Parenthesis(bitmap, x0 + 2, x0 + 1, x0, y, h, colour);
}

void EqwRightParenthesis(Cbitmap* bitmap, int x0, int y, int h, unsigned colour) {
  Parenthesis(bitmap, x0, x0 + 1, x0 + 2, y, h, colour);
}

void EqwLeftBrace(Cbitmap* bitmap, int x0, int y, int h, unsigned colour) {
  bitmap->SetPixel(x0 + 2, y, colour);
  // For h = 9 the point is at row 4, with runs over rows 1-3 and 5-7 and end pixels at 0 and 8. An
  // even height makes the lower run one pixel shorter.
  Column(bitmap, x0 + 1, y + 1, y + h / 2 - 1, colour);
  bitmap->SetPixel(x0, y + h / 2, colour);
  Column(bitmap, x0 + 1, y + h / 2 + 1, y + h - 2, colour);
  bitmap->SetPixel(x0 + 2, y + h - 1, colour);
}

void EqwRightBrace(Cbitmap* bitmap, int r, int y, int h, unsigned colour) {
  // Mirrors the left brace with columns counted back from r: the ends are at r - 4 and the point
  // at r - 2.
  bitmap->SetPixel(r - 4, y, colour);
  Column(bitmap, r - 3, y + 1, y + h / 2 - 1, colour);
  bitmap->SetPixel(r - 2, y + h / 2, colour);
  Column(bitmap, r - 3, y + h / 2 + 1, y + h - 2, colour);
  bitmap->SetPixel(r - 4, y + h - 1, colour);
}

void EqwLine(Cbitmap* bitmap, int x1, int y1, int x2, int y2, unsigned colour) {
  bitmap->Line(x1, y1, 0, x2, y2, 0, colour, colour, nullptr);
}
