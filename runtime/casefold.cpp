#include "runtime/casefold.h"

namespace {

// Codes below the first row of a table are never mapped; ASCII controls, digits and punctuation
// leave at once.
constexpr wchar_t FirstUpper = 0x41;
constexpr wchar_t FirstLower = 0x61;

wchar_t MapByRanges(const TCaseRange *rows, int pairDelta, wchar_t c) {
  for (int i = 0; i < CaseRangeCount; ++i) {
    const TCaseRange &row = rows[i];
    if (row.last < c) continue;
    if (row.first > c) return c;  // rows are sorted: no later row holds c either
    if (row.delta == pairDelta && ((c - row.first) & 1) != 0) return c;
    return wchar_t(c + row.delta);
  }
  return c;
}

}  // namespace

wchar_t wtolower(wchar_t c) {
  if (c < FirstUpper) return c;
  // ASCII folds A-Z only, without a search of the ranges.
  if (c < 0x80) return c <= L'Z' ? wchar_t(c + (L'a' - L'A')) : c;
  return MapByRanges(LowerCaseRanges, 1, c);
}

wchar_t wtoupper(wchar_t c) {
  if (c < FirstLower) return c;
  return MapByRanges(UpperCaseRanges, -1, c);
}

wchar_t *wcstolower(wchar_t *s) {
  if (s == nullptr) return nullptr;
  for (wchar_t *p = s; *p != 0; ++p) *p = wtolower(*p);
  return s;
}

wchar_t *wcstoupper(wchar_t *s) {
  if (s == nullptr) return nullptr;
  for (wchar_t *p = s; *p != 0; ++p) *p = wtoupper(*p);
  return s;
}
