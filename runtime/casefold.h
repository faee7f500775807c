// Case mapping of calculator characters by two tables of ranges.
//
// The tables hold the simple case folding of the 16-bit characters, generated at build time by
// tools/gen_casefold.py. A row maps every code from first to last by adding delta, except for a
// pair row: a row of LowerCaseRanges with delta +1, or of UpperCaseRanges with delta -1, covers a
// run of alternating upper- and lower-case pairs, and only the codes at an even offset from the
// row's first code change. Rows are sorted by first code; where rows overlap, the first row in
// table order that holds a character decides.
#pragma once

#include <cstdint>

struct TCaseRange {
  uint16_t first;
  uint16_t last;
  int32_t delta;
};

constexpr int CaseRangeCount = 166;

// Upper case to lower case (the case folding used by every case-insensitive routine).
extern const TCaseRange LowerCaseRanges[CaseRangeCount];
// Lower case to upper case: the inverse of each row of LowerCaseRanges.
extern const TCaseRange UpperCaseRanges[CaseRangeCount];

wchar_t wtolower(wchar_t c);
wchar_t wtoupper(wchar_t c);
// Map every character in place; return the string (null stays null).
wchar_t *wcstolower(wchar_t *s);
wchar_t *wcstoupper(wchar_t *s);
