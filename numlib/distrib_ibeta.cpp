// The regularized incomplete beta function I_x(a, b): a power series for small b x, otherwise one
// of two continued fractions, with the arguments turned around (I_x(a, b) = 1 - I_(1-x)(b, a))
// when x lies above the mean a / (a + b).
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

constexpr int kFractionPasses = 201;
// The fractions and the series stop at this relative change: two digits beyond the twelve shown,
// so that what the omitted terms leave stays below a unit of the twelfth digit.
constexpr zqreal kFractionTolerance = ZQLit("1E-14");

// The coefficients of a continued fraction: each pass takes the steps
// -x k1 k2 / (k3 k4) and x k5 k6 / (k7 k8), then moves the k by their increments.
struct Fraction {
  zqreal k[8];
  int step[8];
};

zqreal EvalFraction(Fraction f, const zqreal &x) {
  zqreal pkm2 = ZQ_0, qkm2 = ZQ_1, pkm1 = ZQ_1, qkm1 = ZQ_1, ans = ZQ_1;
  for (int pass = 0; pass < kFractionPasses; ++pass) {
    zqreal pk{}, qk{};
    for (int half = 0; half < 2; ++half) {
      const zqreal *k = f.k + 4 * half;
      zqreal xk = Div(Mul(Mul(x, k[0]), k[1]), Mul(k[2], k[3]));
      if (half == 0) xk = Neg(xk);
      pk = Add(pkm1, Mul(pkm2, xk));
      qk = Add(qkm1, Mul(qkm2, xk));
      pkm2 = pkm1;
      pkm1 = pk;
      qkm2 = qkm1;
      qkm1 = qk;
    }
    for (int i = 0; i < 8; ++i) f.k[i] = Add(f.k[i], Int(f.step[i]));
    zqreal r = ans;
    if (!IsZero(qk)) r = Div(pk, qk);
    zqreal t = ZQ_1;
    if (!IsZero(r)) {
      t = Abs(Div(Sub(ans, r), r));
      ans = r;
    }
    if (Lt(t, kFractionTolerance)) break;
    if (Lt(ZQ_1divMachEp, Add(Abs(qk), Abs(pk)))) {
      pkm2 = Mul(pkm2, ZQ_MachEp);
      pkm1 = Mul(pkm1, ZQ_MachEp);
      qkm2 = Mul(qkm2, ZQ_MachEp);
      qkm1 = Mul(qkm1, ZQ_MachEp);
    }
    if (MagLt(qk, ZQ_MachEp) || MagLt(pk, ZQ_MachEp)) {
      pkm2 = Mul(pkm2, ZQ_1divMachEp);
      pkm1 = Mul(pkm1, ZQ_1divMachEp);
      qkm2 = Mul(qkm2, ZQ_1divMachEp);
      qkm1 = Mul(qkm1, ZQ_1divMachEp);
    }
  }
  return ans;
}

zqreal FirstFraction(const zqreal &a, const zqreal &b, const zqreal &x) {
  const zqreal a1 = Add(a, ZQ_1);
  Fraction f{{a, Add(a, b), a, a1, ZQ_1, Sub(b, ZQ_1), a1, Add(a, ZQ_2)}, {1, 1, 2, 2, 1, -1, 2, 2}};
  return EvalFraction(f, x);
}

zqreal SecondFraction(const zqreal &a, const zqreal &b, const zqreal &x, const zqreal &xc) {
  const zqreal a1 = Add(a, ZQ_1);
  Fraction f{{a, Sub(b, ZQ_1), a, a1, ZQ_1, Add(a, b), a1, Add(a, ZQ_2)}, {1, -1, 2, 2, 1, 1, 2, 2}};
  return EvalFraction(f, Div(x, xc));
}

// ln x of an argument given with its complement xc = 1 - x: near 1 it is ln(1 - xc), which keeps
// the digits that x itself, so close to 1, no longer holds.
TDD LnOfWide(const zqreal &x, const zqreal &xc) { return Lt(xc, ZQ_p5) ? LnOneMinusWide(xc) : LnWide(x); }

// The factor x^a Gamma(a + b) / (Gamma(a) Gamma(b)), times (1 - x)^b when withComplement is set,
// as one exponential of a double-double sum: the powers of large exponents and the gamma values
// of large arguments would each lose digits in proportion to their size.
// The logarithms come from logs when the caller gave them.
zqreal BetaFactor(const zqreal &a, const zqreal &b, const zqreal &x, const zqreal &xc, const TBetaLogs *logs,
                  bool withComplement) {
  TDD e = LnGammaRatioWide(a, b) + Wide(a) * (logs ? logs->lnX : LnOfWide(x, xc));
  if (withComplement) e = e + Wide(b) * (logs ? logs->lnXc : LnOfWide(xc, x));
  return ExpWide(e);
}

zqreal Series(const zqreal &a, const zqreal &b, const zqreal &x, const zqreal &xc, const TBetaLogs *logs) {
  zqreal u = Mul(Sub(ZQ_1, b), x);
  zqreal v = Div(u, Add(a, ZQ_1));
  const zqreal t1 = v;
  zqreal t = u, s = ZQ_0;
  const zqreal limit = Div(kFractionTolerance, a);
  for (int n = 2; MagLt(limit, v); ++n) {
    const zqreal nn = Int(n);
    u = Div(Mul(Sub(nn, b), x), nn);
    t = Mul(t, u);
    v = Div(t, Add(a, nn));
    s = Add(s, v);
  }
  s = Add(Add(s, t1), Div(ZQ_1, a));
  return Mul(BetaFactor(a, b, x, xc, logs, false), s);
}

// Small enough b x for the power series.
bool SeriesApplies(const zqreal &b, const zqreal &x) { return Le(Mul(b, x), ZQ_1) && Le(x, ZQ_0p95); }

}  // namespace

namespace distrib {

Errors IBetaFlagged(const zqreal &a0, const zqreal &b0, const zqreal &x0, zqreal &r, bool &complemented) {
  return IBetaFlagged(a0, b0, x0, Sub(ZQ_1, x0), r, complemented);
}

Errors IBetaFlagged(const zqreal &a0, const zqreal &b0, const zqreal &x0, const zqreal &xc0, zqreal &r,
                    bool &complemented, const TBetaLogs *logs0) {
  complemented = false;
  if (!Lt(ZQ_0, a0) || !Lt(ZQ_0, b0) || !Le(ZQ_0, x0) || !Le(x0, ZQ_1)) {
    r = ZQ_NaN;
    return ERInvalidInput;
  }
  if (IsZero(x0) || Eq(x0, ZQ_1)) {
    r = x0;
    return ERNone;
  }
  zqreal a = a0, b = b0, x = x0, xc = xc0;
  TBetaLogs turned{};
  const TBetaLogs *logs = logs0;
  if (SeriesApplies(b, x)) {
    r = Series(a, b, x, xc, logs);
    return ERNone;
  }
  if (Lt(Div(a, Add(a, b)), x)) {
    a = b0;
    b = a0;
    x = xc0;
    xc = x0;
    complemented = true;
    if (logs0) {
      turned = {logs0->lnXc, logs0->lnX};
      logs = &turned;
    }
    if (SeriesApplies(b, x)) {
      r = Series(a, b, x, xc, logs);
      return ERNone;
    }
  }
  zqreal w;
  if (IsNeg(Sub(Mul(x, Sub(Add(a, b), ZQ_2)), Sub(a, ZQ_1))))
    w = FirstFraction(a, b, x);
  else
    w = Div(SecondFraction(a, b, x, xc), xc);
  r = Mul(BetaFactor(a, b, x, xc, logs, true), Div(w, a));
  return ERNone;
}

}  // namespace distrib

Errors fiIBeta(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out, bool &complemented) {
  zqreal r{};
  const Errors e = IBetaFlagged(*a, *b, *x, r, complemented);
  return StoreE(out, r, e);
}

// The complement is subtracted from 1 with a floor of ZQ_MachEp, so that a value below 1 never
// rounds up to 1.
Errors fiIBeta(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out) {
  zqreal t{};
  bool complemented = false;
  const Errors e = IBetaFlagged(*a, *b, *x, t, complemented);
  if (e > ERInexact) return StoreE(out, t, e);
  if (complemented) {
    if (!Lt(ZQ_MachEp, t)) t = ZQ_MachEp;
    t = Sub(ZQ_1, t);
  }
  return StoreE(out, Round(t), e);
}

Errors fiFBeta(const zqreal *a, const zqreal *b, const zqreal *x, zqreal *out) { return fiIBeta(a, b, x, out); }
