#include "runtime/wstring_compare.h"

#include <climits>
#include <cstring>

#include "runtime/casefold.h"

namespace {

// A difference of two characters; values far apart saturate instead of overflowing.
int Difference(long long a, long long b) {
  long long d = a - b;
  if (d > INT_MAX) return INT_MAX;
  if (d < INT_MIN) return INT_MIN;
  return int(d);
}

long long Code(wchar_t c) { return c; }
long long Code(unsigned short c) { return c; }
long long Code(char c) { return static_cast<signed char>(c); }

wchar_t FoldWide(wchar_t c) { return wtolower(c); }
char FoldNarrow(char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c; }

template <typename A, typename B>
int CompareNullRules(const A *a, const B *b) {
  if (a == nullptr) return b == nullptr ? 0 : Difference(0, Code(b[0]));
  return Difference(Code(a[0]), 0);
}

template <typename A, typename B, typename Fold>
int Compare(const A *a, const B *b, Fold fold) {
  if (a == nullptr || b == nullptr) return CompareNullRules(a, b);
  for (long i = 0;; ++i) {
    long long ca = Code(fold(a[i]));
    long long cb = Code(fold(b[i]));
    if (ca != cb) return Difference(ca, cb);
    if (a[i] == 0) return 0;
  }
}

template <typename T>
T Same(T c) {
  return c;
}

template <typename T, typename Match>
bool StartsWith(const T *s, const T *prefix, long count, Match match) {
  if (prefix == nullptr || prefix[0] == 0 || count <= 0) return true;
  if (s == nullptr || s[0] == 0) return false;
  for (long i = 0; i < count && prefix[i] != 0; ++i)
    if (!match(s[i], prefix[i])) return false;
  return true;
}

bool EqualWide(wchar_t a, wchar_t b) { return a == b; }
bool EqualFoldedWide(wchar_t a, wchar_t b) { return a == b || wtolower(a) == wtolower(b); }
bool EqualNarrow(char a, char b) { return a == b; }

template <typename T>
long Length(const T *s) {
  long n = 0;
  if (s != nullptr)
    while (s[n] != 0) ++n;
  return n;
}

template <typename T, typename Fold>
bool EndsWith(const T *s, const T *suffix, Fold fold) {
  long ns = Length(s), nx = Length(suffix);
  if (nx > ns) return false;
  const T *tail = s + (ns - nx);  // s is non-null here unless nx is 0
  for (long i = 0; i < nx; ++i)
    if (fold(tail[i]) != fold(suffix[i])) return false;
  return true;
}

}  // namespace

int wcscmp2(const wchar_t *a, const wchar_t *b) { return Compare(a, b, Same<wchar_t>); }
int wcscmp2(const unsigned short *a, const unsigned short *b) { return Compare(a, b, Same<unsigned short>); }

int wcscmp2(const unsigned short *a, const wchar_t *b) {
  if (a == nullptr || b == nullptr) return CompareNullRules(a, b);
  for (long i = 0;; ++i) {
    if (Code(a[i]) != Code(b[i])) return Difference(Code(a[i]), Code(b[i]));
    if (a[i] == 0) return 0;
  }
}

int wcscmp2(const char *a, const wchar_t *b) {
  if (a == nullptr) return b == nullptr || b[0] == 0 ? 0 : -1;
  if (b == nullptr) return a[0] != 0 ? 1 : 0;
  for (long i = 0;; ++i) {
    if (Code(a[i]) != Code(b[i])) return Difference(Code(a[i]), Code(b[i]));
    if (a[i] == 0) return 0;
  }
}

int wcsicmp2(const wchar_t *a, const wchar_t *b) { return Compare(a, b, FoldWide); }
int wcsicmp2(const char *a, const char *b) { return Compare(a, b, FoldNarrow); }

bool wcsStartBy(const wchar_t *s, const wchar_t *prefix, long count) { return StartsWith(s, prefix, count, EqualWide); }

bool strStartBy(const char *s, const char *prefix, long count) { return StartsWith(s, prefix, count, EqualNarrow); }

bool wcsiStartBy(const wchar_t *s, const wchar_t *prefix, long count) {
  return StartsWith(s, prefix, count, EqualFoldedWide);
}

long wcsiStartLen(const wchar_t *a, const wchar_t *b, long count) {
  if (a == nullptr || b == nullptr || count <= 0) return 0;
  long n = 0;
  while (n < count && a[n] != 0 && b[n] != 0 && EqualFoldedWide(a[n], b[n])) ++n;
  return n;
}

bool wcsEndBy(const wchar_t *s, const wchar_t *suffix) { return EndsWith(s, suffix, Same<wchar_t>); }
bool wcsiEndBy(const wchar_t *s, const wchar_t *suffix) { return EndsWith(s, suffix, FoldWide); }
bool wcsiEndBy(const char *s, const char *suffix) { return EndsWith(s, suffix, FoldNarrow); }

bool wcsEquals(const wchar_t *a, const wchar_t *b, long count) {
  static const wchar_t empty[1] = {0};
  if (a == nullptr) a = empty;
  if (b == nullptr) b = empty;
  for (long i = 0; i < count; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return a[count < 0 ? 0 : count] == 0;
}
