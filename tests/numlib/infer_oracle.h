// Independent reference values for the inference tests: MPFR at 160 bits for the normal, Student,
// chi-square and F distributions (closed forms and a continued fraction, quantiles by bisection),
// and the conversions between MPFR numbers and decimal reals.
#pragma once

#include <gtest/gtest.h>
#include <mpfr.h>

#include <string>

#include "tests/numlib/stats_test_util.h"
#include "tests/support/mpfr_oracle.h"

namespace infertest {

using stattest::D;
using zqtest::S;
using zqtest::Z;

inline constexpr mpfr_prec_t kPrec = 160;

using M = mpfroracle::Num<kPrec>;

#define INFERTEST_UNARY(name, fn) \
  inline M name(const M &a) { return Apply(fn, a); }
INFERTEST_UNARY(Sqrt, mpfr_sqrt)
INFERTEST_UNARY(Exp, mpfr_exp)
INFERTEST_UNARY(Log, mpfr_log)
INFERTEST_UNARY(Atan, mpfr_atan)
INFERTEST_UNARY(Sin, mpfr_sin)
INFERTEST_UNARY(Cos, mpfr_cos)
INFERTEST_UNARY(Erfc, mpfr_erfc)
INFERTEST_UNARY(Lgamma, mpfr_lngamma)
#undef INFERTEST_UNARY

inline M Pow(const M &a, const M &b) { return Apply(mpfr_pow, a, b); }
inline M Abs(const M &a) { return Apply(mpfr_abs, a); }
inline bool Less(const M &a, const M &b) { return mpfr_less_p(a.v, b.v) != 0; }
inline M Pi() { return M::Pi(); }

// The exact value of a finite decimal real.
inline M Of(const zqreal &x) { return M(x); }

// Upper tail of the standard normal distribution.
inline M NormalUpper(const M &z) { return Erfc(z / Sqrt(M(2))) / M(2); }

// Regularized incomplete beta I_x(a, b) by its continued fraction (modified Lentz).
inline M IncompleteBeta(const M &a, const M &b, const M &x) {
  if (!Less(M(0), x)) return M(0);
  if (!Less(x, M(1))) return M(1);
  if (Less((a + M(1)) / (a + b + M(2)), x)) return M(1) - IncompleteBeta(b, a, M(1) - x);
  const M front = Exp(Lgamma(a + b) - Lgamma(a) - Lgamma(b) + a * Log(x) + b * Log(M(1) - x)) / a;
  const M tiny("1e-100");
  M c(1), d = M(1) - (a + b) * x / (a + M(1)), f;
  if (Less(Abs(d), tiny)) d = tiny;
  d = M(1) / d;
  f = d;
  for (int m = 1; m < 5000; ++m) {
    const M mm(m);
    for (int step = 0; step < 2; ++step) {
      const M num = step == 0 ? mm * (b - mm) * x / ((a + M(2) * mm - M(1)) * (a + M(2) * mm))
                              : M(0) - (a + mm) * (a + b + mm) * x / ((a + M(2) * mm) * (a + M(2) * mm + M(1)));
      d = M(1) + num * d;
      if (Less(Abs(d), tiny)) d = tiny;
      c = M(1) + num / c;
      if (Less(Abs(c), tiny)) c = tiny;
      d = M(1) / d;
      f = f * d * c;
    }
    if (Less(Abs(d * c - M(1)), M("1e-40"))) break;
  }
  return front * f;
}

// Student t: P(T <= t) with nu degrees of freedom (any real nu > 0).
inline M StudentCdf(const M &nu, const M &t) {
  const M tail = IncompleteBeta(nu / M(2), M(0.5), nu / (nu + t * t)) / M(2);
  return Less(t, M(0)) ? tail : M(1) - tail;
}

// The same for a whole nu by the closed trigonometric sums, to check the continued fraction.
inline M StudentCdfWhole(int nu, const M &t) {
  const M theta = Atan(Abs(t) / Sqrt(M(nu)));
  const M s = Sin(theta), c2 = Cos(theta) * Cos(theta);
  M a;
  if (nu % 2 == 1) {
    M sum(0), term(1);
    for (int k = 1; 2 * k + 1 <= nu; ++k) {
      sum = sum + term;
      term = term * c2 * M(2 * k) / M(2 * k + 1);
    }
    a = M(2) / Pi() * (theta + (nu > 1 ? s * Cos(theta) * sum : M(0)));
  } else {
    M sum(0), term(1);
    for (int k = 0; 2 * k + 2 <= nu; ++k) {
      sum = sum + term;
      term = term * c2 * M(2 * k + 1) / M(2 * k + 2);
    }
    a = s * sum;
  }
  const M half = a / M(2);
  return Less(t, M(0)) ? M(0.5) - half : M(0.5) + half;
}

// Chi-square upper tail P(X > x) with k degrees of freedom.
inline M ChiSquareUpper(const M &k, const M &x) {
  M g, full;
  mpfr_gamma_inc(g.v, M(k / M(2)).v, M(x / M(2)).v, MPFR_RNDN);
  mpfr_gamma(full.v, M(k / M(2)).v, MPFR_RNDN);
  return g / full;
}

// F upper tail P(F > f) with d1 and d2 degrees of freedom.
inline M FUpper(const M &d1, const M &d2, const M &f) {
  return IncompleteBeta(d2 / M(2), d1 / M(2), d2 / (d2 + d1 * f));
}

// The x with cdf(x) = p, by bisection on [lo, hi].
template <typename Cdf>
M Quantile(Cdf cdf, const M &p, M lo, M hi) {
  for (int i = 0; i < 120; ++i) {
    const M mid = (lo + hi) / M(2);
    if (Less(cdf(mid), p))
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / M(2);
}

inline M NormalQuantile(const M &p) {
  return Quantile([](const M &x) { return M(1) - NormalUpper(x); }, p, M(-40), M(40));
}
inline M StudentQuantile(const M &nu, const M &p) {
  return Quantile([&](const M &x) { return StudentCdf(nu, x); }, p, M(-1e4), M(1e4));
}

// |actual - expected| <= tol * max(|expected|, 1).
inline ::testing::AssertionResult Near(const zqreal &actual, const M &expected, double tol) {
  return stattest::Near(actual, expected.d(), tol);
}

}  // namespace infertest
