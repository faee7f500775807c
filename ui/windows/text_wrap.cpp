/*
 * Splits text into lines that fit a pixel width and draws the result line by line. WordWrap walks
 * the text once and stores a start and a length for each line, so the text itself is neither
 * copied nor changed. MultiLinePrint lets WordWrap allocate that array, draws from the original
 * text through the offsets and frees the array. Measuring and drawing must use the same font and
 * faces, or lines would overrun the width.
 */
#include "ui/windows/text_wrap.h"

#include <cstdlib>

#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/text_advance.h"

namespace {

constexpr long LinesPerGrowth = 64;
// Caps only an array that WordWrap grows itself: after 1024 growth steps of 64 lines the rest of
// the text is dropped.
constexpr long MostLines = 65536;

// The newline (10) counts as blank here, so scans that must stop at a line end test for it
// separately; the terminator does not, which keeps scans inside the text.
bool IsBlank(wchar_t c) { return c != 0 && unsigned(c) <= 32; }

long Advance(const wchar_t *text, long n, long font, long face, long slant, long face2) {
  long width = 0;
  for (long i = 0; i < n; ++i) width += TextCharAdvance(text[i], font, face, slant, face2);
  return width;
}

// How many of the n characters fit width, and their width.
long Fitting(const wchar_t *text, long n, long width, long font, long face, long slant, long face2, long *used) {
  long total = 0, i = 0;
  for (; i < n; ++i) {
    const long a = TextCharAdvance(text[i], font, face, slant, face2);
    if (total + a > width) break;
    total += a;
  }
  *used = total;
  return i;
}

}  // namespace

long WordWrap(Cbitmap *, const wchar_t *text, long **lines, long *count, long maxWidth, long font, long face,
              long slant, long face2) {
  const bool own = *lines == nullptr;
  long capacity = own ? 0 : *count;
  long made = 0, widest = 0;
  long pos = 0;
  while (text != nullptr && text[pos] != 0) {
    if (made == capacity) {
      // A caller's array is never enlarged: once it is full, the remaining text gets no line.
      if (!own || capacity >= MostLines) break;
      long *grown = static_cast<long *>(realloc(*lines, sizeof(long) * 2 * size_t(capacity + LinesPerGrowth)));
      if (grown == nullptr) break;
      *lines = grown;
      capacity += LinesPerGrowth;
    }
    const long start = pos;
    long width = 0;
    long length = -1;  // set when the line ends before pos
    if (text[pos] == L'\n') {
      ++pos;
    } else {
      // The first word, with the blanks before it when the line starts with some.
      long end = pos;
      while (IsBlank(text[end]) && text[end] != L'\n') ++end;
      while (text[end] != 0 && !IsBlank(text[end])) ++end;
      const long fit = Fitting(text + pos, end - pos, maxWidth, font, face, slant, face2, &width);
      if (fit < end - pos) {
        // A word wider than the line: the part that fits, at least one character.
        pos += fit > 0 ? fit : 1;
        // The one character taken regardless, without which pos would never advance, can make this
        // width exceed maxWidth.
        if (fit == 0) width = Advance(text + start, 1, font, face, slant, face2);
      } else {
        pos = end;
        for (;;) {
          long blanks = pos;
          while (IsBlank(text[blanks]) && text[blanks] != L'\n') ++blanks;
          if (text[blanks] == L'\n' || text[blanks] == 0) {
            pos = text[blanks] == 0 ? blanks : blanks + 1;
            break;
          }
          long next = blanks;
          while (text[next] != 0 && !IsBlank(text[next])) ++next;
          // Blanks are measured together with the word after them. With 6 pixels per character and
          // a width of 30, "ab cd ef" gives 12, then 30, which fits, then 48, so the lines are {0,
          // 5} and {6, 2}.
          const long more = Advance(text + pos, next - pos, font, face, slant, face2);
          if (width + more > maxWidth) {
            length = pos - start;
            pos = blanks;  // the blanks before the next line's first word belong to no line
            break;
          }
          width += more;
          pos = next;
        }
      }
    }
    (*lines)[2 * made] = start;
    (*lines)[2 * made + 1] = length >= 0 ? length : pos - start;
    if (width > widest) widest = width;
    ++made;
  }
  if (own) {
    if (made == 0) {
      free(*lines);
      *lines = nullptr;
    } else if (made < capacity) {
      long *cut = static_cast<long *>(realloc(*lines, sizeof(long) * 2 * size_t(made)));
      if (cut != nullptr) *lines = cut;
    }
  }
  *count = made;
  return widest;
}

void MultiLinePrint(const wchar_t *text, Cbitmap *target, long x, long &y, const CTextOutFlags &flags) {
  const long font = long(flags.flags & kTextFontMask);
  const long bold = (flags.flags >> 18) & 1, italic = (flags.flags >> 19) & 1, mono = (flags.flags >> 20) & 1;
  long *lines = nullptr;
  long count = 0;
  WordWrap(target, text, &lines, &count, flags.maxWidth, font, bold, italic, mono);
  const long height = FontGetHeight(font);
  for (long i = 0; i < count; ++i) {
    // The newline that ends a line belongs to it but is not drawn.
    const wchar_t *start = text + lines[2 * i];
    long length = lines[2 * i + 1];
    if (length > 0 && start[length - 1] == L'\n') --length;
    CTextOutFlags line = flags;
    line.maxChars = length;
    if (length > 0) target->TextOut(start, x, y, line, nullptr, nullptr);
    // Empty lines move y too, so blank lines in the text keep their height.
    y += height;
  }
  free(lines);
}
