// The regularized incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x): a power series
// below x = max(1, a), a continued fraction above.
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

using namespace distrib;

namespace {

// The series and the continued fraction stop at this relative change: two digits beyond the
// twelve shown, so that what the omitted terms leave stays below a unit of the twelfth digit (a
// stop at 10^-12 left several, and the quantiles built on these doubled them).
constexpr zqreal kSumTolerance = ZQLit("1E-14");

// a ln x - x - lnGamma(a): the logarithm of the common factor x^a e^-x / Gamma(a), in
// double-double arithmetic (the three terms grow large and mostly cancel). x is the argument, or
// its exact value when the caller formed it with more digits than fifteen.
TDD LogFactor(const zqreal &a, const zqreal &x, const TDD *exactX) {
  const TDD wx = exactX ? *exactX : Wide(x);
  return Wide(a) * (exactX ? dd::Ln(wx) : LnWide(x)) - wx - LnGammaWide(a);
}

// Below this logarithm the factor, and with it the result, is 0.
constexpr double kMinLog = -115126.952064609;

// Settles the arguments that need no series: not-a-number, x <= 0 or a < 0 (P = 0), and the
// infinities. Returns true with P in p.
bool SpecialP(const zqreal &a, const zqreal &x, zqreal &p) {
  if (zqIsNaN(&a) || zqIsNaN(&x) || (zqIsInf(&a) && zqIsInf(&x))) {
    p = ZQ_NaN;
    return true;
  }
  if (!Lt(ZQ_0, x) || IsNeg(a) || zqIsInf(&a)) {
    p = ZQ_0;
    return true;
  }
  if (zqIsInf(&x)) {
    p = ZQ_1;
    return true;
  }
  return false;
}

}  // namespace

namespace distrib {

Errors IGamma(const zqreal &a, const zqreal &x, zqreal &r, const TDD *exactX) {
  if (SpecialP(a, x, r)) return ERNone;
  if (Lt(ZQ_1, x) && Lt(a, x)) {
    zqreal q{};
    const Errors e = JGamma(a, x, q, exactX);
    r = Sub(ZQ_1, q);
    return e;
  }
  const TDD ax = LogFactor(a, x, exactX);
  if (ax.hi < kMinLog) {
    r = ZQ_0;
    return ERInexact;
  }
  zqreal rr = a, c = ZQ_1, s = ZQ_1;
  do {
    rr = Add(rr, ZQ_1);
    c = Div(Mul(c, x), rr);
    s = Add(s, c);
  } while (Lt(kSumTolerance, Div(c, s)));
  r = Div(Mul(s, ExpWide(ax)), a);
  return ERNone;
}

Errors JGamma(const zqreal &a, const zqreal &x, zqreal &r, const TDD *exactX) {
  zqreal p{};
  if (SpecialP(a, x, p)) {
    r = zqIsNaN(&p) ? p : Sub(ZQ_1, p);
    return ERNone;
  }
  if (Lt(x, ZQ_1) || Lt(x, a)) {
    const Errors e = IGamma(a, x, p, exactX);
    r = Sub(ZQ_1, p);
    return e;
  }
  const TDD ax = LogFactor(a, x, exactX);
  if (ax.hi < kMinLog) {
    r = ZQ_0;
    return ERInexact;
  }
  zqreal y = Sub(ZQ_1, a), z = Add(Add(x, y), ZQ_1), c = ZQ_0;
  zqreal pkm2 = ZQ_1, qkm2 = x, pkm1 = Add(x, ZQ_1), qkm1 = Mul(z, x);
  zqreal ans = Div(pkm1, qkm1), t;
  do {
    c = Add(c, ZQ_1);
    y = Add(y, ZQ_1);
    z = Add(z, ZQ_2);
    const zqreal yc = Mul(y, c);
    const zqreal pk = Sub(Mul(pkm1, z), Mul(pkm2, yc));
    const zqreal qk = Sub(Mul(qkm1, z), Mul(qkm2, yc));
    if (!IsZero(qk)) {
      const zqreal rk = Div(pk, qk);
      t = Abs(Div(Sub(ans, rk), rk));
      ans = rk;
    } else {
      t = ZQ_1;
    }
    pkm2 = pkm1;
    pkm1 = pk;
    qkm2 = qkm1;
    qkm1 = qk;
    if (MagLt(ZQ_1divMachEp, pk)) {
      pkm2 = Mul(pkm2, ZQ_MachEp);
      pkm1 = Mul(pkm1, ZQ_MachEp);
      qkm2 = Mul(qkm2, ZQ_MachEp);
      qkm1 = Mul(qkm1, ZQ_MachEp);
    }
  } while (Lt(kSumTolerance, t));
  r = Mul(ans, ExpWide(ax));
  return ERNone;
}

}  // namespace distrib

Errors fiIGamma(const zqreal *a, const zqreal *x, zqreal *out) {
  zqreal r{};
  const Errors e = IGamma(*a, *x, r);
  return StoreE(out, r, e);
}

Errors fiJGamma(const zqreal *a, const zqreal *x, zqreal *out) {
  zqreal r{};
  const Errors e = JGamma(*a, *x, r);
  return StoreE(out, r, e);
}
