// The regularized incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x): a power series
// below x = max(1, a), a continued fraction above, both summed in double-double arithmetic: with
// a in the hundreds of thousands they take thousands of terms, whose fifteen-digit roundings
// added up to units of the twelfth digit.
#include "numlib/distrib_internal.h"
#include "numlib/distrib_wide.h"

#include <cmath>

using namespace distrib;

namespace {

// The series and the continued fraction stop at this relative change, and after this many terms.
constexpr double kTolerance = 1e-26;
constexpr int kMaxTerms = 1000000;
// Values of the fraction's recurrences below this magnitude are replaced by it.
constexpr double kTiny = 1e-290;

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
  // x^a e^-x / Gamma(a + 1) times 1 + x/(a + 1) + x^2/((a + 1)(a + 2)) + ...
  const TDD wa = Wide(a), wx = exactX ? *exactX : Wide(x);
  TDD term{1, 0}, sum{1, 0};
  for (int n = 1; n < kMaxTerms; ++n) {
    term = term * wx / (wa + Wide(double(n)));
    sum = sum + term;
    if (term.hi < kTolerance * sum.hi) break;
  }
  r = ExpTimes(ax, sum / wa);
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
  // x^a e^-x / Gamma(a) times 1/(x + 1 - a - 1 (1 - a)/(x + 3 - a - 2 (2 - a)/(x + 5 - a - ...))) by
  // the modified Lentz method.
  const TDD wa = Wide(a), wx = exactX ? *exactX : Wide(x), one{1, 0};
  auto guard = [](TDD v) { return std::fabs(v.hi) < kTiny ? TDD{kTiny, 0} : v; };
  TDD b = wx + one - wa, c{1 / kTiny, 0}, d = one / guard(b), h = d;
  for (int i = 1; i < kMaxTerms; ++i) {
    const TDD wi = Wide(double(i)), an = -(wi * (wi - wa));
    b = b + Wide(2);
    d = one / guard(an * d + b);
    c = guard(b + an / c);
    const TDD step = d * c;
    h = h * step;
    if (std::fabs(step.hi - 1) < kTolerance) break;
  }
  r = ExpTimes(ax, h);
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
