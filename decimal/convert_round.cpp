// Rounding and truncation to a number of decimal places or significant digits, and scaling by
// powers of two.
#include <cstdint>

#include "decimal/convert.h"

namespace {

constexpr long MaxDigitCount = 1000000;  // |n| beyond this keeps or drops every digit anyway

// The count of leading mantissa digits kept.
int64_t keptDigits(const zqreal *x, long n, int mode) {
  int64_t c = n > MaxDigitCount ? MaxDigitCount : (n < -MaxDigitCount ? -MaxDigitCount : n);
  if (!(mode & RoundDigitsSignificant)) c += int64_t(x->exp) + 1;
  return c;
}

}  // namespace

Errors fRoundDigits(const zqreal *x, long n, zqreal *r, int mode) {
  *r = *x;
  // Not-a-number and the infinities have no digits to round.
  if (!zqIsFinite(x)) return ERNone;
  const int64_t c = keptDigits(x, n, mode);
  if (c > 14) return ERNone;
  if (c < 0) {
    const bool dropped = !zqIsZero(x);
    *r = ZQ_0;
    return dropped ? ERInexact : ERNone;
  }
  const int dropShift = 4 * (15 - int(c));  // bits below the last kept digit
  const uint64_t droppedMask = (uint64_t(1) << dropShift) - 1;
  const uint64_t dropped = x->mant & droppedMask;
  uint64_t kept = x->mant & ~droppedMask;
  if (!(mode & RoundDigitsTruncate) && ((dropped >> (dropShift - 4)) & 0xF) >= 5) {
    kept = dcbAddAdjust(kept, uint64_t(1) << dropShift);
    if (kept >> 60) {
      r->mant = kept >> 4;
      if (r->exp >= 49999) {
        r->kind = zqIsNeg(r) ? ZQKindNInf : ZQKindPInf;
        r->exp = ZQ_PInf.exp;
        r->mant = ZQ_PInf.mant;
      } else {
        ++r->exp;
      }
      fRoundDigits(r, n, r, mode);
      return ERInexact;
    }
  }
  if (kept == 0) {
    *r = ZQ_0;
  } else {
    r->mant = kept;
  }
  return dropped != 0 ? ERInexact : ERNone;
}

Errors firnd(const zqreal *x, long n, zqreal *r, bool significant) {
  return fRoundDigits(x, n, r, significant ? RoundDigitsSignificant : 0);
}

Errors fitrunc(const zqreal *x, long n, zqreal *r, bool significant) {
  return fRoundDigits(x, n, r, RoundDigitsTruncate | (significant ? RoundDigitsSignificant : 0));
}

Errors fitimespow2(const zqreal *x, int n, zqreal *r) {
  *r = *x;
  // Scaling leaves not-a-number and the infinities as they are.
  if (n == 0 || !zqIsFinite(x)) return ERNone;
  zqreal f = n > 0 ? ZQ_2 : ZQ_0p5;
  for (uint32_t k = n > 0 ? uint32_t(n) : 0 - uint32_t(n); k != 0; k >>= 1) {
    if (k & 1) fimul(r, &f, r);
    if (k > 1) fimul(&f, &f, &f);
  }
  return fNorm_L(ERInexact, r);
}
