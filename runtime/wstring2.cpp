#include "runtime/wstring2.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Every routine walks by index and never forms s + size, so the largest long is a safe bound.

template <typename T>
const T *EndOf(const T *s, long size) {
  if (s == nullptr || size <= 0) return nullptr;
  long i = 0;
  while (i < size - 1 && s[i] != 0) ++i;
  return s + i;
}

template <typename T>
long LengthMax(const T *s, long count) {
  if (s == nullptr) return 0;
  long i = 0;
  while (i < count && s[i] != 0) ++i;
  return i;
}

template <typename D, typename S, typename Convert>
D *CopyBounded(D *dst, const S *src, long size, long count, Convert convert) {
  if (dst == nullptr || size <= 0) return dst;
  long limit = size - 1;
  if (count < limit) limit = count;
  long i = 0;
  if (src != nullptr)
    for (; i < limit && src[i] != 0; ++i) dst[i] = convert(src[i]);
  dst[i] = 0;
  return dst;
}

template <typename T>
T Same(T c) {
  return c;
}

template <typename T>
T *Duplicate(const T *s, long count) {
  if (s == nullptr) return nullptr;
  long n = count > 0 ? LengthMax(s, count) : 0;
  T *copy = static_cast<T *>(malloc((size_t(n) + 1) * sizeof(T)));
  if (copy == nullptr) return nullptr;
  memcpy(copy, s, size_t(n) * sizeof(T));
  copy[n] = 0;
  return copy;
}

template <typename T>
T *CopyElements(T *dst, const T *src, long count) {
  if (count > 0) memmove(dst, src, size_t(count) * sizeof(T));
  return dst;
}

constexpr long NoCount = LONG_MAX;

// Room for characters in a buffer of size elements.
long Room(long size) { return size > 0 ? size - 1 : 0; }

}  // namespace

const wchar_t *wcsend2(const wchar_t *s, long size) { return EndOf(s, size); }
const unsigned short *wcsend2(const unsigned short *s, long size) { return EndOf(s, size); }

long wcslen2(const wchar_t *s, long size) { return LengthMax(s, Room(size)); }
long wcslen2(const unsigned short *s, long size) { return LengthMax(s, Room(size)); }
long wcslen2(const char *s, long size) { return LengthMax(s, Room(size)); }

long wcslen2Max(const wchar_t *s, long count) { return LengthMax(s, count); }
long wcslen2Max(const unsigned short *s, long count) { return LengthMax(s, count); }

const wchar_t *wcsFromEnd2(const wchar_t *s, long k) {
  if (s == nullptr || k < 0) return nullptr;
  long n = LengthMax(s, NoCount);
  if (k > n) return nullptr;
  return s + (n - k);
}

wchar_t *wcscpy2(wchar_t *dst, const wchar_t *src, long size) {
  return CopyBounded(dst, src, size, NoCount, Same<wchar_t>);
}

wchar_t *wcscpy2(wchar_t *dst, const unsigned short *src, long size) {
  return CopyBounded(dst, src, size, NoCount, [](unsigned short c) { return wchar_t(c); });
}

unsigned short *wcscpy2(unsigned short *dst, const wchar_t *src, long size) {
  return CopyBounded(dst, src, size, NoCount, [](wchar_t c) { return static_cast<unsigned short>(c); });
}

unsigned short *wcscpy2(unsigned short *dst, const unsigned short *src, long size) {
  return CopyBounded(dst, src, size, NoCount, Same<unsigned short>);
}

char *wcscpy2(char *dst, const wchar_t *src, long size) {
  return CopyBounded(dst, src, size, NoCount, [](wchar_t c) { return static_cast<char>(c & 0xFF); });
}

wchar_t *wcscpy2(wchar_t *dst, const char *src, long size) {
  return CopyBounded(dst, src, size, NoCount, [](char c) { return wchar_t(static_cast<signed char>(c)); });
}

wchar_t *wcscpy22(wchar_t *dst, const wchar_t *src, long size, long count) {
  return CopyBounded(dst, src, size, count < 0 ? 0 : count, Same<wchar_t>);
}

wchar_t *wcscat2(wchar_t *dst, const wchar_t *src, long size) {
  if (dst == nullptr) return nullptr;
  long n = wcslen2(dst, size);
  if (size > 0) wcscpy2(dst + n, src, size - n);
  return dst + n;
}

wchar_t *wmemcpy2(wchar_t *dst, const wchar_t *src, long count) { return CopyElements(dst, src, count); }
unsigned short *wmemcpy2(unsigned short *dst, const unsigned short *src, long count) {
  return CopyElements(dst, src, count);
}

wchar_t *wcsdup2(const wchar_t *s, long count) { return Duplicate(s, count); }
unsigned short *wcsdup2(const unsigned short *s, long count) { return Duplicate(s, count); }

char *strdup2(const char *s) { return Duplicate(s, NoCount); }

const char *strend(const char *s) {
  if (s == nullptr) return nullptr;
  return s + strlen(s);
}
