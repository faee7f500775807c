/*
 * Allocates, edits and converts the strings the equation writer builds. Additions to existing
 * content first make room through Grow, then shift any tail together with its terminator and
 * adjust length. The derived classes translate between wide characters and surrogate pairs,
 * reserving the space beforehand so that their loops can write straight into the buffer.
 */
#include "eqw/editable_string.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "runtime/wstring2.h"
#include "runtime/wstring_convert.h"

template <typename T>
TEditableString<T>::TEditableString(const TEditableString& other) {
  Append(other.buffer, other.length);
}

template <typename T>
TEditableString<T>& TEditableString<T>::operator=(const TEditableString& other) {
  // Free would destroy the text that Append is about to read.
  if (this != &other) {
    Free();
    Append(other.buffer, other.length);
  }
  return *this;
}

template <typename T>
const T* TEditableString<T>::c_str() const {
  // One static terminator serves the strings without a buffer, so callers must not free the
  // result.
  static const T empty[1] = {0};
  return buffer ? buffer : empty;
}

template <typename T>
void TEditableString<T>::Free() {
  free(buffer);
  buffer = nullptr;
  length = 0;
  capacity = 0;
}

// The first allocation is exact; later ones add half the shortfall, at least 8: with length and
// capacity 10, k = 4 needs 14 and reserves 22. SetCapacity returns nothing, so an unchanged
// capacity is the sign of failure, and the old content is then dropped.
template <typename T>
bool TEditableString<T>::Grow(long k) {
  long needed = length + k;
  if (needed <= capacity) return true;
  long extra = capacity == 0 ? 0 : std::max(8L, (needed - capacity) / 2);
  long old = capacity;
  SetCapacity(needed + extra);
  if (capacity == old) {
    Free();
    return false;
  }
  return true;
}

template <typename T>
void TEditableString<T>::SetCapacity(long n) {
  // A capacity below the content is refused, so this cannot cut text off.
  if (n == capacity || n < length) return;
  if (n <= 0) {
    Free();
    return;
  }
  T* grown = static_cast<T*>(realloc(buffer, (static_cast<size_t>(n) + 1) * sizeof(T)));
  if (!grown) return;
  // Later reallocations carry the old terminator along; the first has none to copy.
  if (capacity == 0) grown[0] = 0;
  buffer = grown;
  capacity = n;
}

template <typename T>
void TEditableString<T>::ShrinkToFit() {
  if (length <= 0) {
    Free();
    return;
  }
  // Small slack is kept: at capacity 12, length 9 shrinks and length 10 does not.
  if (capacity >= 4 && length <= capacity * 3 / 4) SetCapacity(length);
}

template <typename T>
void TEditableString<T>::Append(const T* text, long k) {
  if (!text || k <= 0 || !Grow(k)) return;
  memcpy(buffer + length, text, static_cast<size_t>(k) * sizeof(T));
  length += k;
  buffer[length] = 0;
}

template <typename T>
void TEditableString<T>::Insert(long index, const T* text, unsigned long n) {
  if (!text) return;
  long m = 0;
  while (static_cast<unsigned long>(m) < n && text[m] != 0) ++m;
  if (m == 0) return;
  index = std::clamp(index, 0L, length);
  long tail = length - index;
  if (!Grow(m)) return;
  // The extra element moves the terminator with the tail.
  memmove(buffer + index + m, buffer + index, (static_cast<size_t>(tail) + 1) * sizeof(T));
  memcpy(buffer + index, text, static_cast<size_t>(m) * sizeof(T));
  length += m;
}

template <typename T>
void TEditableString<T>::InsertRange(long index, const TEditableString& source, long start, unsigned long n) {
  if (n == 0 || start < 0 || start >= source.length) return;
  long count = static_cast<long>(std::min<unsigned long>(n, source.length - start));
  // Growing may move the buffer, and the shift below moves characters still to be read, so a
  // string is inserted into itself from a copy.
  if (&source == this) {
    TEditableString copy(source);
    InsertRange(index, copy, start, static_cast<unsigned long>(count));
    return;
  }
  index = std::clamp(index, 0L, length);
  long tail = length - index;
  if (!Grow(count)) return;
  memmove(buffer + index + count, buffer + index, (static_cast<size_t>(tail) + 1) * sizeof(T));
  memcpy(buffer + index, source.buffer + start, static_cast<size_t>(count) * sizeof(T));
  length += count;
}

template <typename T>
void TEditableString<T>::Remove(long index, long n) {
  if (index < 0 || index >= length || n <= 0) return;
  n = std::min(n, length - index);
  memmove(buffer + index, buffer + index + n, (static_cast<size_t>(length - index - n) + 1) * sizeof(T));
  length -= n;
}

template <typename T>
T* TEditableString<T>::Release() {
  // An empty string with reserved room loses its buffer here, so the fallback below covers it too.
  ShrinkToFit();
  T* out = buffer;
  if (!out) {
    out = static_cast<T*>(malloc(sizeof(T)));
    if (out) out[0] = 0;
  }
  buffer = nullptr;
  length = 0;
  capacity = 0;
  return out;
}

template class TEditableString<wchar_t>;
template class TEditableString<unsigned short>;

namespace {

bool IsHighSurrogate(unsigned short u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(unsigned short u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

// Called by the constructors on a still empty string, so a capacity other than count means the
// allocation failed. D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 1F600; a lone surrogate is
// copied as it is.
void CEditableWString::AssignUnits(const unsigned short* units, long count) {
  if (count <= 0) return;
  SetCapacity(count);
  if (capacity != count) return;
  long out = 0;
  for (long i = 0; i < count; ++i) {
    const unsigned short u = units[i];
    if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
      buffer[out++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00));
    } else {
      buffer[out++] = u;
    }
  }
  buffer[out] = 0;
  length = out;
}

CEditableWString::CEditableWString(const CEditableZqString& source) {
  if (source.buffer) AssignUnits(source.buffer, source.length);
}

CEditableWString::CEditableWString(const unsigned short* units, unsigned long n) {
  if (!units || n == 0) return;
  // The cap keeps a huge n, such as -1 for no limit, from turning negative as a long.
  AssignUnits(units, wcslen2Max(units, static_cast<long>(std::min<unsigned long>(n, 0x7FFFFFFF))));
}

long ZqUnitCount(const wchar_t* text, long n) {
  long units = n;
  for (long i = 0; i < n; ++i)
    if (text[i] > 0xFFFF && text[i] <= 0x10FFFF) ++units;
  return units;
}

void CEditableZqString::AppendWide(const CEditableWString& source, long start, unsigned long n) {
  if (n == 0 || start < 0 || start >= source.length) return;
  const wchar_t* from = source.buffer + start;
  long count = static_cast<long>(std::min<unsigned long>(n, source.length - start));
  // Measured up front because a pair needs two elements; the loop then writes without further
  // checks.
  if (!Grow(ZqUnitCount(from, count))) return;
  for (long i = 0; i < count; ++i) {
    const wchar_t c = from[i];
    if (c > 0xFFFF && c <= 0x10FFFF) {
      buffer[length++] = static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10));
      buffer[length++] = static_cast<unsigned short>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      buffer[length++] = static_cast<unsigned short>(c >= 0 && c <= 0xFFFF ? c : 0xFFFD);
    }
  }
  buffer[length] = 0;
}
