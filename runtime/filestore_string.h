// The growable wide string that the path builders fill.
#pragma once

#include <climits>

// A buffer pointer and a length that counts the terminator (0 for an empty, unallocated string).
// The buffer is allocated with malloc/realloc; its owner frees it with free.
class CZQListString {
 public:
  wchar_t *buffer = nullptr;
  long length = 0;

  // Appends the first n characters of text (all of it for LONG_MAX, and never more than it has)
  // and keeps the result terminated. A null text or nothing to append changes nothing. False,
  // with the string unchanged, when memory is short.
  bool Append(const wchar_t *text, long n = LONG_MAX);
};
