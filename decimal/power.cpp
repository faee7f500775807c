// Powers x^y and n-th roots.
#include "decimal/bcd_binary.h"
#include "decimal/convert.h"
#include "decimal/ddreal.h"
#include "decimal/trans_internal.h"
#include "decimal/transcendental.h"

using namespace trans;

namespace {

constexpr int kMaxExp = 49999;

// y as an integer, or +-49999 when it lies beyond that.
int64_t ClampedInteger(const zqreal &y) {
  const int64_t sign = zqIsNeg(&y) ? -1 : 1;
  if (zqIsZero(&y)) return 0;
  if (y.exp > 4) return sign * kMaxExp;
  int64_t v = 0;
  for (int i = 0; i <= y.exp; ++i) v = v * 10 + int64_t((y.mant >> (4 * (14 - i))) & 0xF);
  return v > kMaxExp ? sign * kMaxExp : sign * v;
}

// Writes a constant (whole record) and returns the code.
Errors Put(zqreal *r, const zqreal &v, Errors e = ERNone) {
  *r = v;
  return e;
}

// The special values: true when they settled the result.
bool SpecialPower(const zqreal &x, const zqreal &y, zqreal *r, Errors *e) {
  auto settle = [r, e](const zqreal &v, Errors code = ERNone) {
    *r = v;
    *e = code;
    return true;
  };
  if (zqIsNaN(&x)) return settle(ZQ_NaN);
  if (y.kind == ZQKindNInf) {
    if (x.kind == ZQKindNInf) return settle(ZQ_0);
    if (fEQ(&x, &ZQ_1)) return settle(ZQ_NaN, ER1PowInf);
    if (fLT(&ZQ_1, &x)) return settle(ZQ_0);
    if (zqIsNeg(&x)) return settle(ZQ_NaN, ERNegPowInf);
    return settle(ZQ_PInf);
  }
  if (y.kind == ZQKindPInf) {
    if (zqIsZero(&x)) return settle(ZQ_0);
    if (fEQ(&x, &ZQ_1)) return settle(ZQ_NaN, ER1PowInf);
    if (fLT(&ZQ_1, &x)) return settle(ZQ_PInf);
    if (fLE(&x, &ZQ_N1)) return settle(ZQ_NaN, ERNegPowInf);
    return settle(ZQ_0);
  }
  if (zqIsNaN(&y)) return settle(ZQ_NaN);
  if (zqIsInf(&x)) {
    if (zqIsZero(&y)) return settle(ZQ_NaN, ERInfPow0);
    if (!fiInteger(&y)) return settle(ZQ_NaN, ERInfPowFrac);
    if (zqIsNeg(&y)) return settle(ZQ_0);
    return settle(x.kind == ZQKindNInf && fiParity(&y) > 0 ? ZQ_PInf : x);
  }
  return false;
}

__extension__ typedef unsigned __int128 u128;

// The fifteen mantissa digits of a finite value as a binary integer.
uint64_t MantissaValue(const zqreal &x) { return bcdbin::BcdToBinary(x.mant & 0x0FFFFFFFFFFFFFFFULL); }

// v 10^e as a value (v below 10^15).
zqreal FromInteger(uint64_t v, int64_t e) {
  if (v == 0) return ZQ_0;
  int digits = 0;
  for (uint64_t t = v; t != 0; t /= 10) ++digits;
  zqreal r{0, ZQTypeNormalised, ZQKindPos, int32_t(e + digits - 1), bintobcd(v) << (4 * (15 - digits))};
  return r;
}

// a b for positive a and b, its thirty digits split into hi and lo.
TWide ExactProduct(const zqreal &a, const zqreal &b) {
  const u128 p = u128(MantissaValue(a)) * MantissaValue(b);  // a b = p 10^(a.exp + b.exp - 28)
  u128 split = 1;
  for (int i = 0; i < 14; ++i) split *= 10;
  int shift = 14;
  if (p >= split * split * 10) {
    split *= 10;
    shift = 15;
  }
  const int64_t e = int64_t(a.exp) + b.exp - 28;
  return {FromInteger(uint64_t(p / split), e + shift), FromInteger(uint64_t(p % split), e)};
}

// Whole exponents up to this magnitude are taken by repeated squaring: m^n stays within the range
// of doubles, and the products are exact while they fit 106 bits.
constexpr int64_t kSquaringLimit = 300;
// Beyond this magnitude of y ln|x| the power leaves the working range (49999 ln 10 is 115127).
constexpr double kExpLimit = 116000;
// The double-double form of a real holds decimal exponents up to this magnitude: beyond it the
// products on the way split a factor near 10^300, which overflows, and give no digits. An exponent
// y or root index n beyond it puts y ln|x| (ln|x| at most 115127 in magnitude) far outside the
// working range, or so near 0 that the power is 1 in fifteen digits.
constexpr int32_t kWideExponentLimit = 285;

// A result beyond the working range is the largest finite value, as the exponential gives it.
zqreal Bounded(const zqreal &v) { return v.kind == ZQKindPInf ? ZQ_Max : v; }

// e^(y ln|x|) for a positive |x| other than 1 and a y beyond the working range, of the given sign.
zqreal OutOfRange(const zqreal &ax, bool negativeExponent) { return negativeExponent == (ax.exp < 0) ? ZQ_Max : ZQ_0; }

// e^z for a double-double z, with the ends of the working range.
zqreal ExpOfWide(dd::TDD z) {
  if (z.hi > kExpLimit) return ZQ_Max;
  if (z.hi < -kExpLimit) return ZQ_0;
  return Bounded(dd::ExpReal(z));
}

// e^(y ln|x|) for a finite non-zero x and a finite y of magnitude below 10^286.
zqreal PowerOfLogarithm(const zqreal &ax, const zqreal &y) {
  if (y.exp < -kWideExponentLimit) return ZQ_1;
  zqreal quick;
  if (dd::PowerQuick(ax, y, &quick)) return quick;
  return ExpOfWide(dd::LnTimes(ax, y));
}

// Whether x^y is e^(y ln x) with nothing else to settle: a positive x and a number y that is not
// whole (so neither 2 nor -1 nor a special value), the common case.
bool PowerOfFraction(const zqreal &x, const zqreal &y) {
  const bool number = y.kind == ZQKindPos || y.kind == ZQKindNeg;
  return x.kind == ZQKindPos && !zqIsZero(&x) && number && !zqIsZero(&y) && !fiInteger(&y);
}

// |x|^y for a finite non-zero x = m 10^k (1 <= m < 10) in double-double arithmetic: m^n by repeated
// squaring for a whole y of moderate size, so that exact powers stay exact, and otherwise
// e^(y ln|x|) with a logarithm of thirty digits. Taken in fifteen digits, e^(y ln x) loses as many
// digits as y ln x has before its point, and a base near 1 with a large exponent loses them all.
zqreal PowerWide(const zqreal &ax, const zqreal &y, bool integer) {
  const int64_t whole = integer ? ClampedInteger(y) : 0;
  if (integer && whole >= -kSquaringLimit && whole <= kSquaringLimit) {
    zqreal m = ax;
    m.exp = 0;
    dd::TDD base = dd::FromReal(m), p{1, 0};
    for (int64_t e = whole < 0 ? -whole : whole; e != 0;) {
      if (e & 1) p = p * base;
      e >>= 1;
      if (e != 0) base = base * base;
    }
    if (whole < 0) p = dd::TDD{1, 0} / p;
    return Bounded(dd::ToReal(p, int64_t(ax.exp) * whole));
  }
  // Such a large y is whole, and the power of 1 was taken before.
  if (y.exp > kWideExponentLimit) return OutOfRange(ax, zqIsNeg(&y));
  return PowerOfLogarithm(ax, y);
}

// The n-th root of a positive x as e^(ln x / n), without the rounding of 1/n that e^((1/n) ln x)
// would carry into the result.
zqreal RootWide(const zqreal &ax, const zqreal &n) {
  if (n.exp > kWideExponentLimit) return ZQ_1;
  if (n.exp < -kWideExponentLimit) return fEQ(&ax, &ZQ_1) ? ZQ_1 : OutOfRange(ax, zqIsNeg(&n));
  return ExpOfWide(dd::Ln(ax) / dd::FromReal(n));
}

}  // namespace

namespace trans {

TWide WideProduct(const TWide &a, const TWide &b) {
  TWide r = ExactProduct(a.hi, b.hi);
  zqreal cross1{}, cross2{};
  fmul(&a.hi, &b.lo, &cross1);
  fmul(&a.lo, &b.hi, &cross2);
  firadd(&cross1, &cross2, &cross1);
  firadd(&r.lo, &cross1, &r.lo);
  return r;
}

zqreal WideValue(const TWide &w) {
  zqreal r{};
  firadd(&w.hi, &w.lo, &r);
  return r;
}

}  // namespace trans

Errors fpow(const zqreal *xin, const zqreal *yin, zqreal *r, int flags) {
  const zqreal x = *xin, y = *yin;
  if (PowerOfFraction(x, y)) {
    PutComputed(r, PowerOfLogarithm(x, y));
    return ERInexact;
  }
  const bool special = flags & PowSpecialValues;
  if (fEQ(&y, &ZQ_2)) return special ? fimul(&x, &x, r) : fmul(&x, &x, r);
  if (fEQ(&y, &ZQ_N1)) return special ? fidiv(&ZQ_1, &x, r) : fdiv(&ZQ_1, &x, r);
  if (special) {
    Errors e;
    if (SpecialPower(x, y, r, &e)) return e;
  }

  if (zqIsZero(&y)) {
    if ((flags & PowZeroZeroUndefined) && zqIsZero(&x)) return Put(r, ZQ_NaN, ERUndefinedResult);
    return Put(r, ZQ_1);
  }
  if (zqIsZero(&x)) return zqIsNeg(&y) ? Put(r, ZQ_PInf, ERInfiniteResult) : Put(r, ZQ_0);
  const bool integer = fiInteger(&y);
  if (zqIsNeg(&x) && !integer) return Put(r, ZQ_NaN, ERxPowFractNeg);
  const bool negative = zqIsNeg(&x) && fiParity(&y) < 0;

  if (x.mant == kUnitLead && integer) {
    const int64_t nk = ClampedInteger(y) * int64_t(x.exp);
    if (nk >= kMaxExp) return Put(r, negative ? ZQ_NInf : ZQ_PInf);
    if (nk <= -kMaxExp) return Put(r, ZQ_0);
    PutComputed(r, zqreal{0, ZQTypeNormalised, negative ? ZQKindNeg : ZQKindPos, int32_t(nk), kUnitLead});
    return ERNone;
  }

  const zqreal ax = Magnitude(x);
  zqreal v = PowerWide(ax, y, integer);
  if (negative && zqIsFinite(&v) && !zqIsZero(&v)) v = Negated(v);
  PutComputed(r, v);
  return ERInexact;
}

Errors fipow0p0_L(const zqreal *x, const zqreal *y, zqreal *r, bool) {
  Errors e = fpow(x, y, r, PowSpecialValues | PowZeroZeroUndefined);
  return fNorm_L(e, r);
}

Errors fnthroot(const zqreal *xin, const zqreal *nin, zqreal *r) {
  const zqreal x = *xin, n = *nin;
  if (zqIsZero(&n)) {
    if (zqIsZero(&x)) return Put(r, ZQ_0);
    const zqreal a = Magnitude(x);
    if (fEQ(&a, &ZQ_1)) return Put(r, ZQ_NaN);
    return Put(r, fLT(&ZQ_1, &a) ? ZQ_PInf : ZQ_0);
  }
  const bool oddRoot = !zqIsNeg(&n) && fiInteger(&n) && fiParity(&n) < 0;
  if (!zqIsZero(&x) && (!zqIsNeg(&x) || oddRoot)) {
    const zqreal v = RootWide(Magnitude(x), n);
    PutComputed(r, zqIsNeg(&x) && !zqIsZero(&v) ? Negated(v) : v);
    return ERInexact;
  }
  zqreal b{};
  fdiv(&ZQ_1, &n, &b);
  return fpow(&x, &b, r, PowSpecialValues);
}

Errors finthroot(const zqreal *x, const zqreal *n, zqreal *r) {
  if (zqIsNaN(x) || zqIsNaN(n)) return Put(r, ZQ_NaN);
  if (zqIsInf(n)) {
    if (zqIsZero(x)) return Put(r, n->kind == ZQKindNInf ? ZQ_PInf : ZQ_0);
    if (fEQ(x, &ZQ_1)) return Put(r, ZQ_1);
    return Put(r, ZQ_NaN, ERooBounds);
  }
  if (zqIsInf(x)) {
    if (fEQ(n, &ZQ_1)) return Put(r, *x);
    return Put(r, ZQ_NaN, ERooBounds);
  }
  return fnthroot(x, n, r);
}
