// Reading one CSV field.
#include <cstdlib>

#include "runtime/csv.h"
#include "runtime/csv_internal.h"

namespace {

using csv::EndsField;
using csv::IsBlank;

constexpr long EmptyFieldCapacity = 16;
constexpr long QuotedGrowth = 18;

// Makes the buffer hold at least needed characters; false when memory runs out.
bool Reserve(wchar_t *&buffer, long &capacity, long needed) {
  if (buffer && capacity >= needed) return true;
  auto *grown = static_cast<wchar_t *>(realloc(buffer, static_cast<size_t>(needed) * sizeof(wchar_t)));
  if (!grown) return false;
  buffer = grown;
  capacity = needed;
  return true;
}

// The quoted field after the opening quote; the cursor ends past the closing quote.
bool ReadQuoted(const wchar_t *&p, wchar_t *&buffer, long &capacity) {
  long stored = 0;
  for (;;) {
    wchar_t c = *p;
    if (c == 0) break;
    ++p;
    if (c == L'"') {
      if (*p != L'"') break;
      ++p;  // a doubled quote stands for one
    }
    if (stored + 1 >= capacity || !buffer) {
      if (!Reserve(buffer, capacity, stored + QuotedGrowth)) return false;
    }
    buffer[stored++] = c;
  }
  if (!Reserve(buffer, capacity, stored + 1)) return false;
  buffer[stored] = 0;
  return true;
}

bool ReadUnquoted(const wchar_t *&p, wchar_t separator, wchar_t *&buffer, long &capacity) {
  const wchar_t *start = p;
  while (!EndsField(*p, separator)) ++p;
  const wchar_t *end = p;
  while (end > start && IsBlank(end[-1])) --end;
  const long length = end - start;
  if (!Reserve(buffer, capacity, length + 1)) return false;
  for (long i = 0; i < length; ++i) buffer[i] = start[i];
  buffer[length] = 0;
  return true;
}

}  // namespace

bool CSVNextField(const wchar_t *&cursor, wchar_t separator, wchar_t *&buffer, long &capacity) {
  const wchar_t *p = cursor;
  while (IsBlank(*p) && !EndsField(*p, separator)) ++p;
  bool ok;
  if (EndsField(*p, separator)) {
    ok = Reserve(buffer, capacity, capacity > 1 ? capacity : EmptyFieldCapacity);
    if (ok) buffer[0] = 0;
  } else if (*p == L'"') {
    ++p;
    ok = ReadQuoted(p, buffer, capacity);
  } else {
    ok = ReadUnquoted(p, separator, buffer, capacity);
  }
  while (!EndsField(*p, separator)) ++p;
  cursor = p;
  return ok;
}
