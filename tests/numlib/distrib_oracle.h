// Oracle for the distribution tests: MPFR numbers, the reference functions built on them, and
// the comparison of a 15-digit result with a reference at twelve digits.
#pragma once

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "tests/decimal/zq_test_util.h"
#include "tests/support/mpfr_oracle.h"

namespace distribtest {

inline constexpr mpfr_prec_t kPrec = 160;

// The widest exponent range, so that tails far below the reals' range neither underflow nor
// overflow in the references.
inline const bool kWideRange = [] {
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  return true;
}();

using Mp = mpfroracle::Num<kPrec>;
using mpfroracle::Reference;
using mpfroracle::Reference12;
using mpfroracle::UserValue;

inline Mp Exp(const Mp &a) { return Apply(mpfr_exp, a); }
inline Mp Log(const Mp &a) { return Apply(mpfr_log, a); }
inline Mp Sqrt(const Mp &a) { return Apply(mpfr_sqrt, a); }
inline Mp Erfc(const Mp &a) { return Apply(mpfr_erfc, a); }
inline Mp Erf(const Mp &a) { return Apply(mpfr_erf, a); }
inline Mp Gamma(const Mp &a) { return Apply(mpfr_gamma, a); }
inline Mp LnGamma(const Mp &a) {
  Mp r;
  int sign = 0;
  mpfr_lgamma(r.v, &sign, a.v, MPFR_RNDN);
  return r;
}
inline Mp Pi() { return Mp::Pi(); }
inline Mp Pow(const Mp &a, const Mp &b) { return Apply(mpfr_pow, a, b); }
inline Mp Abs(const Mp &a) { return Apply(mpfr_abs, a); }

// The exact value of a finite decimal real.
inline Mp Exact(const zqreal &x) { return Mp(x); }

// Exact binomial coefficients from GMP.
inline Mp Choose(unsigned long n, unsigned long k) {
  mpz_t c;
  mpz_init(c);
  mpz_bin_uiui(c, n, k);
  Mp r;
  mpfr_set_z(r.v, c, MPFR_RNDN);
  mpz_clear(c);
  return r;
}

// A random decimal real in [lo, hi] with the given number of significant digits.
inline zqreal RandomIn(std::mt19937_64 &rng, double lo, double hi, int digits = 15) {
  std::uniform_real_distribution<double> u(lo, hi);
  char text[64];
  snprintf(text, sizeof text, "%.*e", digits - 1, u(rng));
  return zqtest::Z(text);
}

// A random decimal real whose magnitude is spread over [10^e0, 10^e1].
inline zqreal RandomLog(std::mt19937_64 &rng, double e0, double e1, int digits = 15) {
  std::uniform_real_distribution<double> u(e0, e1);
  char text[64];
  snprintf(text, sizeof text, "%.*e", digits - 1, std::pow(10.0, u(rng)));
  return zqtest::Z(text);
}

// Compares a 15-digit result with the reference at twelve digits. Returns false (and counts
// nothing) when the reference is too close to a rounding boundary to decide.
inline bool Agrees12(const zqreal &ours, const Mp &ref, int margin, const std::string &what) {
  const Reference r = Reference12(ref, margin);
  if (!r.usable) return false;
  const zqreal u = UserValue(ours);
  EXPECT_TRUE(zqtest::Same(u, r.value)) << what << ": got " << zqtest::S(ours) << " expected " << zqtest::S(r.value);
  return true;
}

// The relative difference |ours - ref| / |ref|.
inline double RelErr(const zqreal &ours, const Mp &ref) {
  if (!zqIsFinite(&ours)) return INFINITY;
  Mp d = Exact(ours) - ref;
  if (mpfr_zero_p(ref.v)) return std::fabs(d.d());
  return std::fabs((d / ref).d());
}

// Expects ours within rel of the reference, relatively (absolutely for a zero reference).
inline void ExpectClose(const zqreal &ours, const Mp &ref, double rel, const std::string &what) {
  EXPECT_LE(RelErr(ours, ref), rel) << what << ": got " << zqtest::S(ours) << " expected " << ref.d();
}

// How many units of the twelfth digit of the reference our result, rounded to twelve digits as
// the callers round it, lies from the reference.
inline double UnitsOff(const zqreal &ours, const Mp &ref) {
  const zqreal u = UserValue(ours);
  if (!zqIsFinite(&u)) return INFINITY;
  if (mpfr_zero_p(ref.v)) return zqIsZero(&u) ? 0 : INFINITY;
  mpfr_exp_t e;
  char *digits = mpfr_get_str(nullptr, &e, 10, 3, ref.v, MPFR_RNDZ);
  mpfr_free_str(digits);
  Mp unit;
  mpfr_ui_pow_ui(unit.v, 10, (unsigned long)std::labs(long(e) - 12), MPFR_RNDN);
  if (e < 12) unit = Mp(1) / unit;
  return std::fabs(((Exact(u) - ref) / unit).d());
}

// Whether a value lies within the user range, where results are not rounded to 0 or clamped.
inline bool InUserRange(const Mp &v) {
  if (mpfr_zero_p(v.v)) return true;
  const double l = Log(Abs(v)).d();  // ln 10^+-499 is about +-1149
  return l > -1149 && l < 1149;
}

// Expects our result within one unit of the twelfth digit of the reference (references beyond
// the user range are left out).
inline void ExpectWithinOneUnit(const zqreal &ours, const Mp &ref, const std::string &what) {
  if (!InUserRange(ref)) return;
  EXPECT_LE(UnitsOff(ours, ref), 1.0) << what << ": got " << zqtest::S(ours) << " expected "
                                      << zqtest::S(mpfroracle::Twelve(ref));
}

// The relative error that a result rounded to twelve digits may carry.
inline constexpr double kRounded12 = 5e-12;
// The relative precision that the incomplete gamma series and fraction stop on (10^-12), with
// the margin of their remaining terms: a few units of the twelfth digit.
inline constexpr double kSeriesPrecision = 1e-11;

// ---- Reference functions -------------------------------------------------------------------------

// Upper tail of the standard normal.
inline Mp UpperTail(const Mp &g) { return Erfc(g / Sqrt(Mp(2))) / Mp(2); }

// The standard normal quantile by Newton's method on ln of the upper tail, which is concave, so
// that the iteration converges from any start.
inline Mp Quantile(const Mp &p) {
  const bool lower = mpfr_cmp_d(p.v, 0.5) < 0;
  const Mp tail = lower ? p : Mp(1) - p;  // the upper tail of |X|
  const Mp lt = Log(tail);
  // sqrt(-2 ln tail) lies above the root (or at 0 for the centre), where Newton's steps fall
  // monotonically onto it.
  Mp x = Sqrt(Mp(-2) * lt);
  for (int i = 0; i < 300; ++i) {
    const Mp q = UpperTail(x);
    const Mp phi = Exp(Mp(0) - x * x / Mp(2)) / Sqrt(Mp(2) * Pi());
    const Mp d = (Log(q) - lt) * q / phi;
    x = x + d;
    if (mpfr_zero_p(d.v) || mpfr_get_exp(d.v) < mpfr_get_exp(x.v) - kPrec + 4) break;
  }
  return lower ? Mp(0) - x : x;
}

// Regularized incomplete gamma P(a, x) and Q(a, x): the series below x = a + 1, the continued
// fraction (modified Lentz) above.
inline Mp LogFactorGamma(const Mp &a, const Mp &x) { return a * Log(x) - x - LnGamma(a); }

inline Mp GammaSeries(const Mp &a, const Mp &x) {
  Mp sum = Mp(1) / a, term = sum, ap = a;
  for (int n = 0; n < 200000; ++n) {
    ap = ap + Mp(1);
    term = term * x / ap;
    sum = sum + term;
    if (mpfr_get_exp(term.v) < mpfr_get_exp(sum.v) - kPrec) break;
  }
  return sum * Exp(LogFactorGamma(a, x));
}

inline Mp GammaFraction(const Mp &a, const Mp &x) {
  const Mp tiny = Mp(1e-300) * Mp(1e-300);
  Mp b = x + Mp(1) - a, c = Mp(1) / tiny, d = Mp(1) / b, h = d;
  for (int i = 1; i < 200000; ++i) {
    const Mp an = Mp(-i) * (Mp(i) - a);
    b = b + Mp(2);
    d = an * d + b;
    if (mpfr_zero_p(d.v)) d = tiny;
    c = b + an / c;
    if (mpfr_zero_p(c.v)) c = tiny;
    d = Mp(1) / d;
    const Mp del = d * c;
    h = h * del;
    const Mp dm1 = del - Mp(1);
    if (mpfr_zero_p(dm1.v) || mpfr_get_exp(dm1.v) < -kPrec + 4) break;
  }
  return Exp(LogFactorGamma(a, x)) * h;
}

inline Mp P(const Mp &a, const Mp &x) {
  if (mpfr_cmp(x.v, (a + Mp(1)).v) < 0) return GammaSeries(a, x);
  return Mp(1) - GammaFraction(a, x);
}
inline Mp Q(const Mp &a, const Mp &x) {
  if (mpfr_cmp(x.v, (a + Mp(1)).v) < 0) return Mp(1) - GammaSeries(a, x);
  return GammaFraction(a, x);
}

// Regularized incomplete beta I_x(a, b) by the hypergeometric series
// x^a (1-x)^b / (a B(a, b)) sum (a+b)_n / (a+1)_n x^n, summed directly for every x below 1 so that
// a small value keeps its digits; the complement is the same series for I_(1-x)(b, a).
inline Mp IBetaSeries(const Mp &a, const Mp &b, const Mp &x) {
  if (mpfr_zero_p(x.v)) return Mp(0);
  Mp sum(1), term(1);
  for (int n = 0; n < 2000000; ++n) {
    term = term * (a + b + Mp(n)) / (a + Mp(1) + Mp(n)) * x;
    sum = sum + term;
    if (mpfr_get_exp(term.v) < mpfr_get_exp(sum.v) - kPrec) break;
  }
  const Mp lf = a * Log(x) + b * Log(Mp(1) - x) + LnGamma(a + b) - LnGamma(a) - LnGamma(b);
  return Exp(lf) * sum / a;
}
inline Mp IBeta(const Mp &a, const Mp &b, const Mp &x) {
  if (mpfr_cmp_d(x.v, 0.5) > 0) return Mp(1) - IBetaSeries(b, a, Mp(1) - x);
  return IBetaSeries(a, b, x);
}
inline Mp IBetaComplement(const Mp &a, const Mp &b, const Mp &x) {
  if (mpfr_cmp_d(x.v, 0.5) < 0) return Mp(1) - IBetaSeries(a, b, x);
  return IBetaSeries(b, a, Mp(1) - x);
}

// The root of a monotone increasing f in [lo, hi] by bisection to full precision.
inline Mp Bisect(const std::function<Mp(const Mp &)> &f, const Mp &target, Mp lo, Mp hi) {
  for (int i = 0; i < kPrec + 10; ++i) {
    const Mp mid = (lo + hi) / Mp(2);
    if (mpfr_cmp(f(mid).v, target.v) < 0)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / Mp(2);
}

}  // namespace distribtest
