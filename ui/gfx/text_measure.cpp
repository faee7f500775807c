// Text measurement: widths and counts of the characters that fit.
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"

namespace {

// Sums the advances of the characters taken in order while fewer than maxChars are counted, the
// text goes on, and the sum stays within maxWidth; returns the count.
long Scan(wchar_t const* text, long* sum, long index, long bold, long italic, long mono, long maxWidth, long maxChars) {
  long n = 0, total = 0;
  if (text) {
    for (; n < maxChars && text[n]; ++n) {
      long a = TextCharAdvance(text[n], index, bold, italic, mono);
      if (total + a > maxWidth) break;
      total += a;
    }
  }
  *sum = total;
  return n;
}

}  // namespace

long TextCharAdvance(wchar_t character, long index, long bold, long italic, long mono) {
  long advance = 0;
  TFont const* font = FontGet(index, bold, mono);
  if (font && font->GlyphExists(character, italic, &advance, nullptr, nullptr)) return advance;
  TFont const* regular = FontGet(index, 0, 0);
  if (regular) regular->GlyphInfo(character, italic, &advance, nullptr, nullptr);
  return advance;
}

long Cbitmap::TextSize(wchar_t const* text, long* width, long* height, long index, long maxWidth, long maxChars,
                       long bold, long italic, long mono) const {
  long sum;
  long n = Scan(text, &sum, index, bold, italic, mono, maxWidth, maxChars);
  if (width) *width = sum;
  if (height) *height = FontGetHeight(index);
  return n;
}

long Cbitmap::TextAdvance(wchar_t const* text, long* advance, long index, long bold, long italic, long mono,
                          long maxWidth, long maxChars) const {
  long sum;
  long n = Scan(text, &sum, index, bold, italic, mono, maxWidth, maxChars);
  if (advance) *advance = sum;
  return n;
}

long Cbitmap::TextCharacterWidths(wchar_t const* text, unsigned char* widths, long index, long bold, long italic,
                                  long mono) const {
  long total = 0;
  for (long i = 0; text && text[i]; ++i) {
    long a = TextCharAdvance(text[i], index, bold, italic, mono);
    if (widths) widths[i] = static_cast<unsigned char>(a);
    total += a;
  }
  return total;
}
