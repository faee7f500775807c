// Powers x^y and n-th roots.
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

}  // namespace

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

  // e^(y ln|x|), the product kept to sixteen digits for the exponential.
  zqreal l, p, v;
  const zqreal ax = Magnitude(x);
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
