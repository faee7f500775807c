// Decimal hours and the H.MMSS form, whose minutes and seconds are decimal digits after the point.
#include "decimal/convert.h"
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

// The i-th digit after the decimal point of a finite value (i from 1).
unsigned DecimalDigit(const zqreal &v, int i) {
  if (zqIsZero(&v)) return 0;
  int nibble = 14 - v.exp - i;
  if (nibble < 0 || nibble > 14) return 0;
  return unsigned((v.mant >> (4 * nibble)) & 0xF);
}

// The two-digit field of decimals first and first + 1.
unsigned Field(const zqreal &v, int first) { return DecimalDigit(v, first) * 10 + DecimalDigit(v, first + 1); }

constexpr zqreal kTenThousand = ZQLit("10000");

}  // namespace

zqreal fToHMS(const zqreal *xin) {
  const zqreal x = *xin;
  const zqreal a = Magnitude(x);
  zqreal h{}, f{}, s{};
  fiIP(&a, &h);
  fiFP(&a, &f);
  fimul(&f, &ZQ_3600, &f);
  fNorm_L(ERNone, &f);
  firnd(&f, 11, &f, true);
  fiIP(&f, &s);
  fiFP(&f, &f);
  if (!zqIsZero(&f) && f.exp < -8) f = ZQ_0;
  if ((f.mant >> 32) == 0x09999999ULL) {
    f = ZQ_0;
    firadd(&s, &ZQ_1, &s);
  }
  // f = (fraction + s mod 60 + 100 (s div 60)) / 10000
  zqreal minutes{}, seconds{};
  fdivmod(&s, &ZQ_60, &minutes, &seconds);
  fimul(&minutes, &ZQ_100, &minutes);
  firadd(&f, &seconds, &f);
  firadd(&f, &minutes, &f);
  fidiv(&f, &kTenThousand, &f);

  // A field that reached 60 through rounding is stepped up until it wraps into the next one. A
  // step too small to change h (beyond fifteen digits) ends the loop.
  zqreal d = f;
  for (bool first = true;; first = false) {
    zqreal before = h;
    firadd(&h, &d, &h);
    if (!first && fEQ(&before, &h)) break;
    if (Field(h, 3) >= 60)
      d = ZQ_0p0001;
    else if (Field(h, 1) >= 60)
      d = ZQ_0p01;
    else
      break;
  }
  if (zqIsNeg(&x)) h = Negated(h);
  return h;
}

bool fToHMS2(const zqreal *xin, zqreal *hours, int *minutes, int *seconds, zqreal *fraction) {
  const zqreal x = *xin;
  const zqreal a = Magnitude(x);
  zqreal t{}, frac{}, whole{};
  fimul(&a, &ZQ_3600, &t);
  firnd(&t, 5, &t);
  fimod(&t, &ZQ_60, &frac);
  fNorm_L(ERNone, &frac);
  fiIP(&frac, &whole);
  *seconds = fZQToInt(&whole);
  fiFP(&frac, &frac);
  fidiv(&t, &ZQ_60, &t);
  fiIP(&t, &t);
  fimod(&t, &ZQ_60, &whole);
  *minutes = fZQToInt(&whole);
  fidiv(&t, &ZQ_60, &t);
  fiIP(&t, &t);
  const bool negative = zqIsNeg(&x);
  if (negative) t = Negated(t);
  PutComputed(hours, t);
  PutComputed(fraction, frac);
  return negative;
}

zqreal fHMSOut(const zqreal *xin) {
  const zqreal x = *xin;
  const zqreal a = Magnitude(x);
  zqreal h{}, rest{}, mm{}, ss{}, minutes{}, secs{};
  fiIP(&a, &h);
  fiFP(&a, &rest);
  if (!zqIsZero(&rest)) rest.exp += 2;
  fiIP(&rest, &mm);
  fiFP(&rest, &ss);
  if (!zqIsZero(&ss)) ss.exp += 2;
  fimul(&h, &ZQ_60, &minutes);
  firadd(&minutes, &mm, &minutes);
  fimul(&minutes, &ZQ_60, &secs);
  firadd(&secs, &ss, &secs);
  fidiv(&secs, &ZQ_3600, &secs);
  if (zqIsNeg(&x)) secs = Negated(secs);
  return secs;
}
