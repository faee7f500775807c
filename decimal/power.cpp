// Powers x^y and n-th roots.
#include "decimal/convert.h"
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
uint64_t MantissaValue(const zqreal &x) {
  uint64_t v = 0;
  for (int nibble = 14; nibble >= 0; --nibble) v = v * 10 + ((x.mant >> (4 * nibble)) & 0xF);
  return v;
}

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

// Below this magnitude of y the power is taken in parts; beyond it the result leaves the working
// range unless x is within a few units of 1, where e^(y ln x) keeps its digits.
constexpr int64_t kSplitLimit = 40000;

// |x|^y for a finite non-zero x and |y| < kSplitLimit, with x = m 10^k (1 <= m < 10) and
// y = n + f (n whole, |f| < 1): m^n by repeated squaring at thirty digits, m^f as e^(f ln m) and 10^(k y) as a
// power of ten times e^(t ln 10) with |t| < 1. Taken whole as e^(y ln x), the fifteen digits of
// ln x lose as many digits as y ln x has before its point.
zqreal PowerInParts(const zqreal &ax, const zqreal &y) {
  zqreal m = ax;
  m.exp = 0;
  const int64_t k = ax.exp;
  zqreal n, f;
  fiIP(&y, &n);
  firadd(&y, &n, &f, true);
  const int64_t whole = ClampedInteger(n);

  TWide wide{ZQ_1, ZQ_0}, base{m, ZQ_0};
  for (uint64_t e = uint64_t(whole < 0 ? -whole : whole); e != 0;) {
    if (e & 1) wide = WideProduct(wide, base);
    e >>= 1;
    if (e != 0) base = WideProduct(base, base);
  }
  zqreal a = WideValue(wide);
  if (whole < 0) fdiv(&ZQ_1, &a, &a);

  zqreal lm, t, c;
  fln(&m, &lm);
  fmul(&f, &lm, &t);
  fexpm(&t, &c, nullptr);

  // k f exactly: f's leading ten digits times the (at most five-digit) k fit fifteen digits; the
  // rest of f times k is small and only rounds.
  zqreal K, fh = f, fl, kfh, kfl, ti, tf;
  fi64ToZQ(k, &K);
  fh.mant &= ~uint64_t(0xFFFFF);
  firadd(&f, &fh, &fl, true);
  fmul(&K, &fh, &kfh);
  fmul(&K, &fl, &kfl);
  fiIP(&kfh, &ti);
  firadd(&kfh, &ti, &tf, true);
  firadd(&tf, &kfl, &tf);
  zqreal b;
  fmul(&tf, &ZQ_ln10, &t);
  fexpm(&t, &b, nullptr);

  zqreal v;
  fmul(&a, &b, &v);
  fmul(&v, &c, &v);
  if (!zqIsFinite(&v) || zqIsZero(&v)) return v;
  const int64_t shift = k * whole + ClampedInteger(ti);
  const int64_t exp = int64_t(v.exp) + shift;
  if (exp > kMaxExp) return ZQ_PInf;
  if (exp < -kMaxExp) return ZQ_0;
  v.exp = int32_t(exp);
  return v;
}

}  // namespace

namespace trans {

TWide WideProduct(const TWide &a, const TWide &b) {
  TWide r = ExactProduct(a.hi, b.hi);
  zqreal cross1, cross2;
  fmul(&a.hi, &b.lo, &cross1);
  fmul(&a.lo, &b.hi, &cross2);
  firadd(&cross1, &cross2, &cross1);
  firadd(&r.lo, &cross1, &r.lo);
  return r;
}

zqreal WideValue(const TWide &w) {
  zqreal r;
  firadd(&w.hi, &w.lo, &r);
  return r;
}

}  // namespace trans

Errors fpow(const zqreal *xin, const zqreal *yin, zqreal *r, int flags) {
  const zqreal x = *xin, y = *yin;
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
  if (y.exp < 5 && ClampedInteger(y) > -kSplitLimit && ClampedInteger(y) < kSplitLimit) {
    zqreal v = PowerInParts(ax, y);
    if (negative && zqIsFinite(&v) && !zqIsZero(&v)) v = Negated(v);
    if (negative && v.kind == ZQKindPInf) v.kind = ZQKindNInf;
    PutComputed(r, v);
    return ERInexact;
  }

  // e^(y ln|x|), the product kept to sixteen digits for the exponential.
  zqreal l, p, v;
  fLnCore(&ax, &l, false, false);
  fmul_noNorm(&l, &y, &p);
  if (zqIsZero(&p)) {
    v = ZQ_1;
  } else {
    while ((p.mant >> 60) == 0) {
      p.mant <<= 4;
      --p.exp;
    }
    if (p.exp + 1 > kMaxExp) {
      v = zqIsNeg(&p) ? ZQ_0 : ZQ_PInf;
    } else if (p.exp + 1 < -kMaxExp) {
      v = ZQ_1;
    } else {
      fexpm(&p, &v, nullptr);
    }
  }
  if (negative && zqIsFinite(&v) && !zqIsZero(&v)) v = Negated(v);
  if (negative && v.kind == ZQKindPInf) v.kind = ZQKindNInf;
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
  zqreal b;
  fdiv(&ZQ_1, &n, &b);
  if (zqIsNeg(&x) && !zqIsNeg(&n) && fiInteger(&n) && fiParity(&n) < 0) {
    const zqreal a = Magnitude(x);
    zqreal v;
    fpow(&a, &b, &v, PowSpecialValues);
    PutComputed(r, Negated(v));
    return ERInexact;
  }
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
