/*
 * Wraps text in one pass, closing a row at a line feed or when the next character would overflow,
 * and collects the rows in a growing array. Characters are measured singly, so a row's width is
 * the sum of their advances. A line feed belongs to no row, while the space at a break stays in
 * the row it ends. The caller frees the array.
 */
#include "ui/windows/word_wrap.h"

#include <climits>
#include <cstdlib>

#include "ui/gfx/bitmap.h"

namespace {

long CharAdvance(const Cbitmap* b, wchar_t c, long font) {
  wchar_t one[2] = {c, 0};
  long advance = 0;
  b->TextAdvance(one, &advance, font, 0, 0, 0, LONG_MAX, 1);
  return advance;
}

bool Append(long*& pairs, long& count, long& room, long start, long length) {
  if (count == room) {
    long grown = room ? room * 2 : 8;
    auto* bigger = static_cast<long*>(std::realloc(pairs, grown * 2 * sizeof(long)));
    if (!bigger) return false;
    pairs = bigger;
    room = grown;
  }
  pairs[2 * count] = start;
  pairs[2 * count + 1] = length;
  ++count;
  return true;
}

}  // namespace

bool WordWrap(const Cbitmap* b, const wchar_t* text, long** wraps, long* rows, long width, long font) {
  long* pairs = nullptr;
  long count = 0, room = 0;
  long start = 0, used = 0, lastSpace = -1;
  bool ok = true;
  long i = 0;
  for (; ok && text && text[i]; ++i) {
    wchar_t c = text[i];
    if (c == L'\n') {
      ok = Append(pairs, count, room, start, i - start);
      start = i + 1;
      used = 0;
      lastSpace = -1;
      continue;
    }
    long a = CharAdvance(b, c, font);
    // Requiring i > start gives a character wider than width a row of its own instead of an empty
    // one.
    if (used + a > width && i > start) {
      long end = lastSpace >= start ? lastSpace + 1 : i;
      ok = Append(pairs, count, room, start, end - start);
      start = end;
      used = 0;
      // The characters carried over are measured again: "ab cd" at width 4 with unit advances
      // overflows at d, stores (0, 3) and restarts with c already counted.
      for (long j = start; j < i; ++j) used += CharAdvance(b, text[j], font);
      lastSpace = -1;
    }
    used += a;
    if (c == L' ') lastSpace = i;
  }
  // The last row, which is empty after a final line feed and for an empty text.
  bool endsInLineFeed = text && i > 0 && text[i - 1] == L'\n';
  if (ok && (i > start || count == 0 || endsInLineFeed)) ok = Append(pairs, count, room, start, i - start);
  if (!ok) {
    std::free(pairs);
    pairs = nullptr;
    count = 0;
  }
  *wraps = pairs;
  *rows = count;
  return ok;
}
