/*
 * Grows a malloc string in place, with a length that includes the terminator.
 */
#include "runtime/filestore_string.h"

#include <cstdlib>
#include <cstring>

#include "runtime/wstring2.h"

bool CZQListString::Append(const wchar_t *text, long n) {
  if (text == nullptr || n <= 0) return true;
  n = wcslen2Max(text, n);
  if (n == 0) return true;
  // New text overwrites the old terminator: "ab" has length 3, so "c" goes to index 2 and the
  // length becomes 4.
  long oldChars = length > 0 ? length - 1 : 0;
  size_t bytes = size_t(oldChars + n + 1) * sizeof(wchar_t);
  auto *grown = static_cast<wchar_t *>(realloc(length > 0 ? buffer : nullptr, bytes));
  if (grown == nullptr) return false;
  memcpy(grown + oldChars, text, size_t(n) * sizeof(wchar_t));
  grown[oldChars + n] = 0;
  buffer = grown;
  length = oldChars + n + 1;
  return true;
}
