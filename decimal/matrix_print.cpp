// The one-line debugging text of a matrix.
#include "decimal/matrix.h"
#include "decimal/packed.h"

namespace {

constexpr wchar_t ExponentMark = L'\u1D07';
constexpr wchar_t MinusSign = L'\u2212';

wchar_t *Append(wchar_t *out, const wchar_t *text) {
  while (*text) *out++ = *text++;
  return out;
}

wchar_t *AppendInt(wchar_t *out, long v) {
  wchar_t digits[24];
  int n = 0;
  do {
    digits[n++] = wchar_t(L'0' + v % 10);
    v /= 10;
  } while (v);
  while (n) *out++ = digits[--n];
  return out;
}

// Stand-in for the calculator's number formatter until matrices print through it: the standard
// format with 12 significant digits and no trailing zeros, positional from 1E-4 to below 1E12 and
// with the exponent mark otherwise. Returns the end of the text (not terminated).
wchar_t *StandardFormatStandIn(const zqreal *value, wchar_t *out) {
  if (zqIsNaN(value)) return Append(out, L"NaN");
  if (value->kind == ZQKindPInf) return Append(out, L"+Inf");
  if (value->kind == ZQKindNInf) return Append(out, L"-Inf");
  zqreal x = *value;
  fNorm_L(ERNone, &x);
  if (zqIsZero(&x)) return Append(out, L"0");
  if (x.kind < 0) *out++ = MinusSign;
  wchar_t digits[12];
  int count = 0;
  for (int nibble = 14; nibble >= 3; --nibble) digits[count++] = wchar_t(L'0' + ((x.mant >> (4 * nibble)) & 0xF));
  while (count > 1 && digits[count - 1] == L'0') --count;
  long e = x.exp;
  bool positional = e >= -4 && e <= 11;
  if (positional && e < 0) {
    out = Append(out, L"0.");
    for (long z = -1; z > e; --z) *out++ = L'0';
    for (int i = 0; i < count; ++i) *out++ = digits[i];
    return out;
  }
  long integerDigits = positional ? e + 1 : 1;
  for (long i = 0; i < integerDigits; ++i) *out++ = i < count ? digits[i] : L'0';
  if (count > integerDigits) {
    *out++ = L'.';
    for (long i = integerDigits; i < count; ++i) *out++ = digits[i];
  }
  if (!positional) {
    *out++ = ExponentMark;
    if (e < 0) *out++ = MinusSign;
    out = AppendInt(out, e < 0 ? -e : e);
  }
  return out;
}

}  // namespace

Errors Matprint(const TZQMatrice *m, wchar_t *out) {
  if (m->IsComplex()) *out++ = L'C';
  out = Append(out, L"[[");
  for (long r = 0; r < m->rows; ++r) {
    if (r) out = Append(out, L"],[");
    for (long c = 0; c < m->cols; ++c) {
      ZQ_Complex z;
      m->get(r, c, &z);
      if (c) out = Append(out, L", ");
      out = StandardFormatStandIn(&z.re, out);
      if (m->IsComplex()) {
        out = Append(out, L", ");
        out = StandardFormatStandIn(&z.im, out);
      }
    }
  }
  out = Append(out, L"]]");
  *out = 0;
  return ERNone;
}
