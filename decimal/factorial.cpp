// The factorial of a real: a BCD product for integers up to 253, the gamma function by Stirling's
// series for the rest.
#include "decimal/factorial.h"
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

// The largest argument whose factorial stays below 1E500.
constexpr zqreal kFactLimit = ZQLit("253.119055437");
// Below this the gamma function of a negative non-integer is far under the user range.
constexpr zqreal kNegativeUnderflow = ZQLit("-260");

// n! for 1 <= n <= 253, multiplied out factor by factor in BCD with a decimal exponent.
zqreal IntegerFactorial(unsigned n) {
  uint64_t p = kUnitLead;
  int exp = 0;
  for (unsigned f = n; f >= 1; --f) {
    const unsigned h = f / 100, t = f / 10 % 10, u = f % 10;
    if (p >> 60) {
      p = dcbShiftRound(p, 1);
      ++exp;
    }
    uint64_t q = dcbMul(p, u);
    if (t != 0) {
      q = dcbAddAdjust(dcbShiftRound(q, 1), dcbMul(p, t));
      ++exp;
    }
    if (h != 0) {
      if (t == 0) {
        q >>= 4;
        ++exp;
      }
      q = dcbAddAdjust(dcbShiftRound(q, 1), dcbMul(p, h));
      ++exp;
    }
    p = q;
  }
  // Two products whose accumulated rounding lands one unit high in the twelfth digit.
  if (exp == 234 || exp == 300) p = dcbSubAdjust(0x1000, p);
  return zqreal{0, 0, ZQKindPos, exp, p};
}

// Gamma(x + 1) for a non-integer x from -260 on: Stirling's series at an argument moved into
// [6, 7) by the recurrence when x is below 7.
Errors GammaOfNonInteger(const zqreal &x, zqreal *r) {
  zqreal k{};
  firadd(&ZQ_7, &x, &k, true);
  fiIP(&k, &k);
  if (zqIsNeg(&k) || zqIsZero(&k)) {
    *r = x;
    fStirlingGamma(r);
    return ERInexact;
  }
  // The product of the k factors x + i at thirty digits: hundreds of fifteen-digit roundings
  // would otherwise add up to a unit of the twelfth digit.
  zqreal g{}, i = ZQ_1, factor{};
  TWide p{ZQ_1, ZQ_0};
  bool negative = false;
  firadd(&x, &k, &g);
  fStirlingGamma(&g);
  while (fLE(&i, &k)) {
    firadd(&x, &i, &factor);
    if (zqIsNeg(&factor)) negative = !negative;
    p = WideProduct(p, TWide{Magnitude(factor), ZQ_0});
    firadd(&i, &ZQ_1, &i);
  }
  zqreal product = WideValue(p);
  if (negative) product = Negated(product);
  return fidiv(&g, &product, r);
}

}  // namespace

void fStirlingGamma(zqreal *x) {
  // ln Gamma(z) = (z - 1/2) ln z - z + ln sqrt(2 pi) + z / h, h a continued fraction in q = 12 z^2.
  // Gamma(z) is assembled as z^(z - 1/2) e^-z e^(z/h) sqrt(2 pi): e raised to the whole sum would
  // carry the error of the fifteen-digit logarithm times z - 1/2 (several units of the twelfth
  // digit for z in the hundreds), while the power keeps its digits.
  // z = x + 1 when that sum is exact; else Gamma(x + 1) = x Gamma(x) with z = x, since a z
  // rounded to fifteen digits moves Gamma(z) by ln z units of its last digit.
  zqreal z{}, q{}, h{}, t{}, c{};
  const bool byRecurrence = firadd(x, &ZQ_1, &z) != ERNone;
  if (byRecurrence) z = *x;
  fimul(&z, &z, &q);
  fimul(&q, &ZQ_12, &q);
  firadd(&q, &ZQ_60, &t);
  fidiv(&ZQ_n495p920119017593, &t, &h);
  firadd(&h, &ZQ_30p3479606073615, &h);
  firadd(&h, &q, &h);
  fidiv(&ZQ_n76p5594818140208, &h, &h);
  firadd(&h, &ZQ_9p33584905660377, &h);
  firadd(&h, &q, &h);
  fidiv(&ZQ_n1p21142857142857, &h, &h);
  firadd(&h, &ZQ_0p4, &h);
  firadd(&h, &q, &h);
  fidiv(&z, &h, &c);
  zqreal power{}, decay{}, correction{}, minusZ{};
  firadd(&z, &ZQ_0p5, &t, true);
  fpow(&z, &t, &power, PowSpecialValues);
  fichs2(&z, &minusZ);
  fiexpm(&minusZ, &decay, nullptr);
  fiexpm(&c, &correction, nullptr);
  fimul(&power, &decay, &t);
  fimul(&t, &correction, &t);
  fimul(&t, &ZQ_Sqrt2PI, &t);
  if (byRecurrence) fimul(&t, x, &t);
  PutComputed(x, t);
}

Errors fifact_L(const zqreal *xin, zqreal *r) {
  const zqreal x = *xin;
  if (zqIsNaN(&x)) {
    *r = x;
    return ERNone;
  }
  if (fLT(&kFactLimit, &x)) {
    *r = x.kind == ZQKindPInf ? ZQ_PInf_L : ZQ_Max_L;
    return ERNone;
  }
  if (!fiInteger(&x)) {
    zqreal v{};
    Errors e = ERInexact;
    if (fLT(&x, &kNegativeUnderflow))
      v = ZQ_0;
    else
      e = GammaOfNonInteger(x, &v);
    e = fNorm_L(e, &v);
    PutComputed(r, v);
    return e;
  }
  if (zqIsZero(&x)) {
    *r = ZQ_1;
    return ERNone;
  }
  if (x.kind == ZQKindNInf) {
    *r = ZQ_NaN;
    return ERNegFact;
  }
  if (zqIsNeg(&x)) {
    *r = fiParity(&x) > 0 ? ZQ_PInf_L : ZQ_NInf_L;
    return ERNone;
  }
  unsigned n = 0;
  for (int i = 0; i <= x.exp; ++i) n = n * 10 + unsigned((x.mant >> (4 * (14 - i))) & 0xF);
  zqreal v = IntegerFactorial(n);
  Errors e = fNorm_L(ERNone, &v);
  PutComputed(r, v);
  return e;
}
