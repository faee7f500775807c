// Plain positional text of a decimal real.
#include "decimal/convert.h"

namespace {

int digitAt(const zqreal *x, int i) { return i < 15 ? int((x->mant >> (4 * (14 - i))) & 0xF) : 0; }

wchar_t *putText(const char *s, wchar_t *out) {
  while (*s) *out++ = wchar_t(*s++);
  *out = 0;
  return out;
}

// Mantissa digits first..last (indices from the leading digit) as characters.
wchar_t *putDigits(const zqreal *x, int first, int last, wchar_t *out) {
  for (int i = first; i <= last; ++i) *out++ = wchar_t(L'0' + digitAt(x, i));
  return out;
}

// Index of the last non-zero mantissa digit at or after first, or -1.
int lastNonZero(const zqreal *x, int first) {
  for (int i = 14; i >= first; --i)
    if (digitAt(x, i) != 0) return i;
  return -1;
}

wchar_t *putInteger(long v, wchar_t *out) {
  if (v < 0) {
    *out++ = L'-';
    v = -v;
  }
  wchar_t buf[24];
  int n = 0;
  do {
    buf[n++] = wchar_t(L'0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (n > 0) *out++ = buf[--n];
  return out;
}

}  // namespace

wchar_t *fZQToStringBasic(const zqreal *x, wchar_t *out) {
  switch (x->kind) {
    case ZQKindPInf:
      return putText("+Inf", out) + 1;
    case ZQKindNInf:
      return putText("-Inf", out) + 1;
    case ZQKindNaN:
      return putText("NaN", out) + 1;
    default:
      break;
  }
  if (zqIsNeg(x)) *out++ = L'-';
  if (x->exp >= 0) {
    out = putDigits(x, 0, x->exp, out);
    const int last = lastNonZero(x, x->exp + 1);
    if (last >= 0) {
      *out++ = L'.';
      out = putDigits(x, x->exp + 1, last, out);
    }
  } else {
    // Below 1: the digits in scientific layout, "1.25e-3".
    out = putDigits(x, 0, 0, out);
    const int last = lastNonZero(x, 1);
    if (last >= 0) {
      *out++ = L'.';
      out = putDigits(x, 1, last, out);
    }
    *out++ = L'e';
    out = putInteger(x->exp, out);
  }
  *out = 0;
  return out;
}
