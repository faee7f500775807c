// Densities, tails and probabilities within one unit of the twelfth digit of MPFR references over
// their whole domains: far tails, large parameters, and the worst cases seen before (each a row
// of KnownWorstCases, so that a regression of any of them fails).
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numlib/distrib.h"
#include "tests/numlib/distrib_oracle.h"

namespace {

using namespace distribtest;
using zqtest::S;
using zqtest::Z;

Mp NormalDensity(const Mp &x, const Mp &m, const Mp &s) {
  const Mp d = (x - m) / s;
  return Exp(Mp(0) - d * d / Mp(2)) / (s * Sqrt(Mp(2) * Pi()));
}
Mp LowerNormal(const Mp &x) { return UpperTail(Mp(0) - x); }

Mp ChiSquareDensity(const Mp &nu, const Mp &x) {
  const Mp a = nu / Mp(2);
  return Exp((a - Mp(1)) * Log(x) - x / Mp(2) - a * Log(Mp(2)) - LnGamma(a));
}
Mp GammaDensity(const Mp &a, const Mp &b, const Mp &x) {
  return Exp(a * Log(b) - LnGamma(a) + (a - Mp(1)) * Log(x) - b * x);
}
Mp SnedecorDensity(const Mp &n1, const Mp &n2, const Mp &x) {
  const Mp c = n1 / Mp(2), d = n2 / Mp(2);
  return Exp(LnGamma(c + d) - LnGamma(c) - LnGamma(d) + c * Log(n1 / n2) + (c - Mp(1)) * Log(x) -
             (c + d) * Log(Mp(1) + n1 * x / n2));
}
// I_x(a, b) by its continued fraction (modified Lentz) for x below (a + 1) / (a + b + 2), where it
// converges in about the square root of the larger parameter in steps, and by the complement
// beyond: the reference for parameters in the thousands, where the series takes millions of terms.
Mp BetaFraction(const Mp &a, const Mp &b, const Mp &x) {
  if (mpfr_cmp(x.v, ((a + Mp(1)) / (a + b + Mp(2))).v) > 0) return Mp(1) - BetaFraction(b, a, Mp(1) - x);
  const Mp one(1), tiny = Mp(1e-300) * Mp(1e-300);
  auto guard = [&](const Mp &v) { return mpfr_zero_p(v.v) ? tiny : v; };
  Mp c = one, d = one / guard(one - (a + b) * x / (a + one)), h = d;
  for (int m = 1; m < 1000000; ++m) {
    const Mp mm(m), m2(2 * m);
    Mp aa = mm * (b - mm) * x / ((a + m2 - one) * (a + m2));
    d = one / guard(one + aa * d);
    c = guard(one + aa / c);
    h = h * d * c;
    aa = Mp(0) - (a + mm) * (a + b + mm) * x / ((a + m2) * (a + m2 + one));
    d = one / guard(one + aa * d);
    c = guard(one + aa / c);
    const Mp step = d * c;
    h = h * step;
    if (mpfr_get_exp((step - one).v) < -kPrec + 8) break;
  }
  const Mp lf = a * Log(x) + b * Log(Mp(1) - x) + LnGamma(a + b) - LnGamma(a) - LnGamma(b);
  return Exp(lf) * h / a;
}

// I_x(a, b) without the cancellation of 1 - I_(1-x)(b, a) where the result is small: the
// complement only where it stays below 1/2, the direct series (all terms positive) elsewhere, and
// the continued fraction for parameters in the thousands.
Mp LowerBeta(const Mp &a, const Mp &b, const Mp &x) {
  if (mpfr_cmp_ui(a.v, 1000) > 0 || mpfr_cmp_ui(b.v, 1000) > 0) return BetaFraction(a, b, x);
  if (mpfr_cmp_d(x.v, 0.5) <= 0) return IBetaSeries(a, b, x);
  const Mp c = IBetaSeries(b, a, Mp(1) - x);
  return mpfr_cmp_d(c.v, 0.5) < 0 ? Mp(1) - c : IBetaSeries(a, b, x);
}
Mp SnedecorLower(const Mp &n1, const Mp &n2, const Mp &x) {
  return LowerBeta(n1 / Mp(2), n2 / Mp(2), n1 * x / (n2 + n1 * x));
}
Mp PoissonProbability(const Mp &mu, const Mp &k) { return Exp(k * Log(mu) - mu - LnGamma(k + Mp(1))); }
Mp BinomialProbability(unsigned long n, const Mp &p, unsigned long k) {
  return Choose(n, k) * Pow(p, Mp(long(k))) * Pow(Mp(1) - p, Mp(long(n - k)));
}
Mp BinomialLower(unsigned long n, const Mp &p, unsigned long k) {
  Mp sum(0);
  for (unsigned long i = 0; i <= k; ++i) sum = sum + BinomialProbability(n, p, i);
  return sum;
}
// P(T <= t) and P(|T| > |t|).
Mp TwoTailed(const Mp &nu, const Mp &t) { return LowerBeta(nu / Mp(2), Mp(0.5), nu / (nu + t * t)); }
Mp StudentLower(const Mp &nu, const Mp &t) {
  const Mp h = TwoTailed(nu, t) / Mp(2);
  return mpfr_sgn(t.v) < 0 ? h : Mp(1) - h;
}

double Uniform(std::mt19937_64 &rng, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(rng);
}

// The decimal real nearest v with the given number of digits after the point of its scientific
// form (0 for a whole number).
zqreal Near(double v, int digits) {
  char text[64];
  if (digits == 0)
    snprintf(text, sizeof text, "%.0f", v);
  else
    snprintf(text, sizeof text, "%.*e", digits, v);
  return Z(text);
}

std::string Args(std::initializer_list<zqreal> xs) {
  std::string s;
  for (const zqreal &x : xs) s += (s.empty() ? "" : ", ") + S(x);
  return s;
}

TEST(DistribAccuracy, NormalDensityCdfAndSurvivalInTheFarTails) {
  std::mt19937_64 rng(3501);
  for (int i = 0; i < 400; ++i) {
    const zqreal x = RandomIn(rng, -47, 47);
    zqreal r{};
    fiDNorm(&x, &ZQ_0, &ZQ_1, &r);
    ExpectWithinOneUnit(r, NormalDensity(Exact(x), Mp(0), Mp(1)), "density " + S(x));
    const zqreal m = RandomIn(rng, -100, 100), s = RandomLog(rng, -2, 2);
    const zqreal y = RandomIn(rng, -100, 100);
    fiDNorm(&y, &m, &s, &r);
    ExpectWithinOneUnit(r, NormalDensity(Exact(y), Exact(m), Exact(s)), "density " + Args({y, m, s}));
    const zqreal t = RandomIn(rng, -47, 8);
    fiFNorm(&t, &r);
    ExpectWithinOneUnit(r, LowerNormal(Exact(t)), "cdf " + S(t));
    const zqreal u = RandomIn(rng, -8, 47);
    fiUTPN(&ZQ_0, &ZQ_1, &u, &r);
    ExpectWithinOneUnit(r, UpperTail(Exact(u)), "survival " + S(u));
    const zqreal e = RandomIn(rng, -6, 33);
    fiErfc(&e, &r);
    ExpectWithinOneUnit(r, Erfc(Exact(e)), "erfc " + S(e));
    fiErf(&e, &r);
    ExpectWithinOneUnit(r, Erf(Exact(e)), "erf " + S(e));
  }
}

TEST(DistribAccuracy, GammaChiSquareAndPoissonDensities) {
  std::mt19937_64 rng(3502);
  for (int i = 0; i < 300; ++i) {
    const double nuValue = double(1 + rng() % 5000);
    const zqreal nu = Near(nuValue, 0), x = Near(nuValue * std::exp(Uniform(rng, -2.5, 1.5)), 14);
    zqreal r{};
    fiDKhi2(&nu, &x, &r);
    ExpectWithinOneUnit(r, ChiSquareDensity(Exact(nu), Exact(x)), "chi-square density " + Args({nu, x}));
    const double aValue = std::pow(10.0, Uniform(rng, -0.3, 3.5)), bValue = std::pow(10.0, Uniform(rng, -2, 1));
    const zqreal a = Near(aValue, 14), b = Near(bValue, 14), gx = Near(aValue / bValue * Uniform(rng, 0.1, 3), 14);
    fiDGamma(&a, &b, &gx, &r);
    ExpectWithinOneUnit(r, GammaDensity(Exact(a), Exact(b), Exact(gx)), "gamma density " + Args({a, b, gx}));
    const double muValue = std::pow(10.0, Uniform(rng, -0.3, 5));
    const zqreal mu = Near(muValue, 14), k = Near(std::floor(muValue * Uniform(rng, 0.5, 1.5)), 0);
    fiPPoisson(&mu, &k, &r);
    ExpectWithinOneUnit(r, PoissonProbability(Exact(mu), Exact(k)), "Poisson " + Args({mu, k}));
  }
}

TEST(DistribAccuracy, SnedecorDensityAndLowerTail) {
  std::mt19937_64 rng(3503);
  for (int i = 0; i < 150; ++i) {
    const zqreal n1 = Near(double(1 + rng() % 3000), 0), n2 = Near(double(1 + rng() % 3000), 0);
    const zqreal x = Near(std::pow(10.0, Uniform(rng, -1.5, 1.3)), 14);
    zqreal r{};
    fiDSnedecor(&n1, &n2, &x, &r);
    ExpectWithinOneUnit(r, SnedecorDensity(Exact(n1), Exact(n2), Exact(x)), "F density " + Args({n1, n2, x}));
    if (i % 3 == 0) {
      fiFSnedecor(&n1, &n2, &x, &r);
      ExpectWithinOneUnit(r, SnedecorLower(Exact(n1), Exact(n2), Exact(x)), "F cdf " + Args({n1, n2, x}));
    }
  }
}

TEST(DistribAccuracy, ChiSquareTails) {
  std::mt19937_64 rng(3504);
  for (int i = 0; i < 150; ++i) {
    const double nuValue = double(1 + rng() % 400);
    const zqreal nu = Near(nuValue, 0), x = Near(nuValue * std::exp(Uniform(rng, -2, 1.2)), 14);
    const Mp a = Exact(nu) / Mp(2), hx = Exact(x) / Mp(2);
    zqreal r{};
    fiFKhi2(&nu, &x, &r);
    ExpectWithinOneUnit(r, P(a, hx), "chi-square cdf " + Args({nu, x}));
    fiPKhi2(&nu, &x, &r);
    ExpectWithinOneUnit(r, Q(a, hx), "chi-square survival " + Args({nu, x}));
  }
}

TEST(DistribAccuracy, StudentTails) {
  std::mt19937_64 rng(3505);
  for (int i = 0; i < 150; ++i) {
    const zqreal nu = Near(std::pow(10.0, Uniform(rng, 0, 2.7)), 14);
    const double sign = rng() & 1 ? 1 : -1;
    const zqreal t = Near(sign * std::pow(10.0, Uniform(rng, -1, 3.3)), 14);
    zqreal r{};
    fiFStudent(&nu, &t, &r);
    ExpectWithinOneUnit(r, StudentLower(Exact(nu), Exact(t)), "t cdf " + Args({nu, t}));
    fiPStudent(&nu, &t, &r);
    ExpectWithinOneUnit(r, TwoTailed(Exact(nu), Exact(t)), "two-tailed t " + Args({nu, t}));
  }
}

TEST(DistribAccuracy, BinomialProbabilitiesAndLowerTail) {
  std::mt19937_64 rng(3506);
  for (int i = 0; i < 120; ++i) {
    const unsigned long n = 10 + rng() % 1500;
    const zqreal p = Near(Uniform(rng, 0.005, 0.995), 14);
    const double pd = Exact(p).d();
    const unsigned long k = std::min<unsigned long>(n, (unsigned long)std::max(0.0, n * pd * Uniform(rng, 0.5, 1.5)));
    const zqreal nz = Near(double(n), 0), kz = Near(double(k), 0);
    zqreal r{};
    fiBinomial(&nz, &kz, &r);
    ExpectWithinOneUnit(r, Choose(n, k), "binomial coefficient " + Args({nz, kz}));
    fiPBinom(&nz, &p, &kz, &r);
    ExpectWithinOneUnit(r, BinomialProbability(n, Exact(p), k), "binomial " + Args({nz, p, kz}));
    if (k < n) {
      fiFBinom(&nz, &p, &kz, &r);
      ExpectWithinOneUnit(r, BinomialLower(n, Exact(p), k), "binomial cdf " + Args({nz, p, kz}));
    }
  }
}

Mp StudentDensity(const Mp &nu, const Mp &t) {
  return Exp(LnGamma((nu + Mp(1)) / Mp(2)) - LnGamma(nu / Mp(2)) - Log(nu * Pi()) / Mp(2) -
             (nu + Mp(1)) / Mp(2) * Log(Mp(1) + t * t / nu));
}

// Quantiles with up to 10^6 degrees of freedom: the reference is one Newton step at full precision
// from our quantile, which lies close enough for the step to land on the exact one.
TEST(DistribAccuracy, StudentQuantilesOfManyDegrees) {
  std::mt19937_64 rng(3510);
  for (int i = 0; i < 40; ++i) {
    const zqreal nu = RandomLog(rng, 3, 6.2), p = RandomIn(rng, i % 2 ? 0.55 : 0.001, i % 2 ? 0.999 : 0.45);
    zqreal q{};
    fiInvStudent(&nu, &p, &q);
    const Mp qm = Exact(q), exact = qm - (StudentLower(Exact(nu), qm) - Exact(p)) / StudentDensity(Exact(nu), qm);
    ExpectWithinOneUnit(q, exact, "t quantile " + Args({nu, p}));
  }
}

TEST(DistribAccuracy, GammaFunctionOfLargeArguments) {
  std::mt19937_64 rng(3507);
  for (int i = 0; i < 300; ++i) {
    const zqreal x = Near(Uniform(rng, 13, 253), 14);
    zqreal r{};
    figamma(&x, &r);
    ExpectWithinOneUnit(r, Gamma(Exact(x)), "gamma " + S(x));
  }
}

// The worst cases seen before, one row each.
TEST(DistribAccuracy, KnownWorstCases) {
  zqreal r{};
  const zqreal n = Z("928"), p = Z("0.1994"), k = Z("156");
  fiFBinom(&n, &p, &k, &r);
  ExpectWithinOneUnit(r, BinomialLower(928, Exact(p), 156), "binomial cdf 928, 0.1994, 156");
  const zqreal nu = Z("221.3"), t = Z("-1775.24");
  fiFStudent(&nu, &t, &r);
  ExpectWithinOneUnit(r, StudentLower(Exact(nu), Exact(t)), "t cdf 221.3, -1775.24");
}

// A mean beyond the range of e^-mu alone: the probabilities near the mean are about 10^-3, not 0.
TEST(DistribAccuracy, PoissonOfAHugeMean) {
  for (const char *k : {"200000", "199000", "201234"}) {
    const zqreal mu = Z("200000"), kz = Z(k);
    zqreal r{};
    EXPECT_EQ(fiPPoisson(&mu, &kz, &r), ERNone);
    ExpectWithinOneUnit(r, PoissonProbability(Exact(mu), Exact(kz)), std::string("Poisson 200000, ") + k);
  }
}

// Many degrees of freedom in the bulk of the distribution, where the incomplete beta function's
// parameters reach 10^5 to 10^6.
TEST(DistribAccuracy, ManyDegreesOfFreedom) {
  std::mt19937_64 rng(3509);
  for (int i = 0; i < 60; ++i) {
    const zqreal n1 = Near(double(1 + rng() % 50), 0), n2 = Near(std::floor(std::pow(10.0, Uniform(rng, 4, 5.3))), 0);
    const zqreal x = Near(Uniform(rng, 0.3, 2.5), 14);
    zqreal r{};
    fiFSnedecor(&n1, &n2, &x, &r);
    ExpectWithinOneUnit(r, SnedecorLower(Exact(n1), Exact(n2), Exact(x)), "F cdf " + Args({n1, n2, x}));
    const zqreal nu = Near(std::pow(10.0, Uniform(rng, 4, 6.2)), 14), t = Near(Uniform(rng, -4, 4), 14);
    fiFStudent(&nu, &t, &r);
    ExpectWithinOneUnit(r, StudentLower(Exact(nu), Exact(t)), "t cdf " + Args({nu, t}));
    const zqreal chiNu = Near(std::floor(std::pow(10.0, Uniform(rng, 4, 6))), 0);
    const zqreal chiX = Near(Exact(chiNu).d() * Uniform(rng, 0.97, 1.03), 14);
    fiFKhi2(&chiNu, &chiX, &r);
    ExpectWithinOneUnit(r, P(Exact(chiNu) / Mp(2), Exact(chiX) / Mp(2)), "chi-square cdf " + Args({chiNu, chiX}));
  }
}

// Each side of the places where the incomplete beta and gamma functions change their method: the
// beta series for b x up to 1 and x up to 0.95, the turn at the mean a / (a + b); the gamma series
// below x = max(1, a) and the fraction above.
TEST(DistribAccuracy, RegionBoundariesOnBothSides) {
  const zqreal below = Z("0.999999999999"), above = Z("1.000000000001");
  auto side = [](const zqreal &v, const zqreal &f) {
    zqreal r{};
    fmul(&v, &f, &r);
    fNorm_L(ERNone, &r);
    return r;
  };
  for (const zqreal &f : {below, above}) {
    for (const char *bText : {"0.5", "3.25", "40", "2000"}) {
      const zqreal b = Z(bText), a = Z("7.5");
      zqreal bx{}, r{};
      fdiv(&ZQ_1, &b, &bx);  // b x = 1
      for (const zqreal &x : {side(bx, f), side(Z("0.95"), f)}) {
        if (!fLT(&x, &ZQ_1)) continue;
        fiIBeta(&a, &b, &x, &r);
        ExpectWithinOneUnit(r, LowerBeta(Exact(a), Exact(b), Exact(x)), "beta " + Args({a, b, x}));
      }
      zqreal mean{}, sum{};
      fadd(&a, &b, &sum);
      fdiv(&a, &sum, &mean);
      const zqreal xm = side(mean, f);
      fiIBeta(&a, &b, &xm, &r);
      ExpectWithinOneUnit(r, LowerBeta(Exact(a), Exact(b), Exact(xm)), "beta at the mean " + Args({a, b, xm}));
    }
    for (const char *aText : {"0.25", "1", "37.5", "5000"}) {
      const zqreal a = Z(aText);
      for (const zqreal &x : {side(a, f), side(ZQ_1, f)}) {
        zqreal r{};
        fiIGamma(&a, &x, &r);
        ExpectWithinOneUnit(r, P(Exact(a), Exact(x)), "P " + Args({a, x}));
        fiJGamma(&a, &x, &r);
        ExpectWithinOneUnit(r, Q(Exact(a), Exact(x)), "Q " + Args({a, x}));
      }
    }
  }
}

}  // namespace
