// The regularized incomplete beta function I_x(a, b): a power series for small b x, otherwise a
// continued fraction, with the arguments turned around (I_x(a, b) = 1 - I_(1-x)(b, a)) when x lies
// above the mean a / (a + b). Both are summed in double-double arithmetic from an exact x and
// 1 - x: with parameters in the thousands the fraction takes hundreds of steps and the series
// cancels, and fifteen-digit steps lost units of the twelfth digit there (and whole digits from
// 10^5 on).
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

#include <cmath>

using namespace distrib;

namespace {

// The series and the fraction stop at this relative change, and after this many steps; the
// fraction needs about the square root of the larger parameter in steps.
constexpr double kTolerance = 1e-26;
constexpr int kMaxSteps = 200000;
// Values of the fraction's recurrences below this magnitude are replaced by it.
constexpr double kTiny = 1e-290;

TDD Guard(TDD v) { return std::fabs(v.hi) < kTiny ? TDD{kTiny, 0} : v; }

// The argument with its complement and their logarithms.
struct TWideArgument {
  TDD x, xc, lnX, lnXc;
};

// x^a (1 - x)^b Gamma(a + b) / (Gamma(a) Gamma(b)) times f, without (1 - x)^b when withComplement
// is clear.
zqreal BetaFactorTimes(const zqreal &a, const zqreal &b, const TWideArgument &w, bool withComplement, TDD f) {
  TDD e = LnGammaRatioWide(a, b) + Wide(a) * w.lnX;
  if (withComplement) e = e + Wide(b) * w.lnXc;
  return ExpTimes(e, f);
}

// I_x(a, b) = x^a Gamma(a + b) / (Gamma(a) Gamma(b)) (1/a + sum over n of (1 - b)_n / n! x^n / (a + n)).
zqreal Series(const zqreal &a, const zqreal &b, const TWideArgument &w) {
  const TDD wa = Wide(a), wb = Wide(b);
  TDD t = (Wide(1) - wb) * w.x, s = Wide(1) / wa + t / (wa + Wide(1));
  for (int n = 2; n < kMaxSteps; ++n) {
    const TDD wn = Wide(double(n));
    t = t * (wn - wb) * w.x / wn;
    const TDD v = t / (wa + wn);
    s = s + v;
    if (std::fabs(v.hi) < kTolerance * std::fabs(s.hi)) break;
  }
  return BetaFactorTimes(a, b, w, false, s);
}

// The continued fraction 1/(1 + d1/(1 + d2/(1 + ...))) of I_x(a, b) / (x^a (1 - x)^b / (a B(a, b)))
// by the modified Lentz method: d(2m + 1) = -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)),
// d(2m) = m (b - m) x / ((a + 2m - 1)(a + 2m)).
TDD Fraction(const zqreal &a, const zqreal &b, TDD x) {
  const TDD one{1, 0}, wa = Wide(a), wb = Wide(b), ab = wa + wb;
  TDD c = one, d = one / Guard(one - ab * x / (wa + one)), h = d;
  for (int m = 1; m < kMaxSteps; ++m) {
    const TDD wm = Wide(double(m)), m2 = Wide(2.0 * m);
    TDD aa = wm * (wb - wm) * x / ((wa + m2 - one) * (wa + m2));
    d = one / Guard(one + aa * d);
    c = Guard(one + aa / c);
    h = h * d * c;
    aa = -((wa + wm) * (ab + wm) * x / ((wa + m2) * (wa + m2 + one)));
    d = one / Guard(one + aa * d);
    c = Guard(one + aa / c);
    const TDD step = d * c;
    h = h * step;
    if (std::fabs(step.hi - 1) < kTolerance) break;
  }
  return h;
}

// Small enough b x for the power series.
bool SeriesApplies(const zqreal &b, const zqreal &x) { return Le(Mul(b, x), ZQ_1) && Le(x, ZQ_0p95); }

// ln x of an argument given with its complement xc = 1 - x: near 1 it is ln(1 - xc), which keeps
// the digits that x itself, so close to 1, no longer holds; elsewhere the logarithm of the decimal
// x, which holds also below the range of doubles.
TDD LnOfWide(const zqreal &x, TDD xc) { return xc.hi < 0.5 ? dd::Log1p(-xc) : LnWide(x); }

}  // namespace

namespace distrib {

Errors IBetaFlagged(const zqreal &a0, const zqreal &b0, const zqreal &x0, zqreal &r, bool &complemented) {
  const zqreal xc0 = Sub(ZQ_1, x0);
  if (!Lt(ZQ_0, x0) || !Lt(x0, ZQ_1)) return IBetaFlagged(a0, b0, x0, xc0, r, complemented);
  // 1 - x exactly.
  const TDD x = Wide(x0), xc = Wide(1) - x;
  const TBetaArgument exact{x, xc, LnOfWide(x0, xc), dd::Log1p(-x)};
  return IBetaFlagged(a0, b0, x0, xc0, r, complemented, &exact);
}

Errors IBetaFlagged(const zqreal &a0, const zqreal &b0, const zqreal &x0, const zqreal &xc0, zqreal &r,
                    bool &complemented, const TBetaArgument *exact) {
  complemented = false;
  if (!Lt(ZQ_0, a0) || !Lt(ZQ_0, b0) || !Le(ZQ_0, x0) || !Le(x0, ZQ_1)) {
    r = ZQ_NaN;
    return ERInvalidInput;
  }
  if (IsZero(x0) || Eq(x0, ZQ_1)) {
    r = x0;
    return ERNone;
  }
  TWideArgument w;
  if (exact) {
    w = {exact->x, exact->xc, exact->lnX, exact->lnXc};
  } else {
    const TDD x = Wide(x0), xc = Wide(xc0);
    w = {x, xc, LnOfWide(x0, xc), LnOfWide(xc0, x)};
  }
  zqreal a = a0, b = b0, x = x0;
  if (SeriesApplies(b, x)) {
    r = Series(a, b, w);
    return ERNone;
  }
  if (Lt(Div(a, Add(a, b)), x)) {
    a = b0;
    b = a0;
    x = xc0;
    w = {w.xc, w.x, w.lnXc, w.lnX};
    complemented = true;
    if (SeriesApplies(b, x)) {
      r = Series(a, b, w);
      return ERNone;
    }
  }
  r = BetaFactorTimes(a, b, w, true, Fraction(a, b, w.x) / Wide(a));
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
