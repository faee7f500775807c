// The incomplete gamma functions, their inverse, and the gamma, chi-square and Poisson
// distributions against MPFR, with their domain errors.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "numlib/distrib.h"
#include "tests/numlib/distrib_oracle.h"

namespace {

using namespace distribtest;
using zqtest::S;
using zqtest::Same;
using zqtest::Z;

using Fn2 = Errors (*)(const zqreal *, const zqreal *, zqreal *);
using Fn3 = Errors (*)(const zqreal *, const zqreal *, const zqreal *, zqreal *);

// Returns the result by value so that calls can sit inside a comparison. A wrong code is recorded
// without stopping the test, and r starts at zero, so the comparison that follows still runs on a
// defined value.
zqreal Call(Fn2 fn, const zqreal &a, const zqreal &b, Errors expected = ERNone) {
  zqreal r{};
  EXPECT_EQ(fn(&a, &b, &r), expected) << S(a) << " " << S(b);
  return r;
}

// P and Q stop at a relative change of 10^-12 (kSeriesPrecision); they add up to 1.
TEST(DistribIGamma, AgainstMpfr) {
  std::mt19937_64 rng(0x5eed0201);
  for (int i = 0; i < 400; ++i) {
    // Shapes go from 0.05 to about 200 and x from 0.01 to about 200, so pairs fall on both sides
    // of x = a + 1, where the oracle changes from series to fraction.
    const zqreal a = i % 2 ? RandomLog(rng, -1, 2.3) : RandomIn(rng, 0.05, 30);
    const zqreal x = RandomLog(rng, -2, 2.3);
    const Mp A = Exact(a), X = Exact(x);
    const Mp p = P(A, X), q = Q(A, X);
    // If either tail is below 1e-300 the pair is dropped for both functions. With a = 190 and x =
    // 0.01, for instance, x^a alone is 10^-380.
    if (mpfr_cmp_d(p.v, 1e-300) < 0 || mpfr_cmp_d(q.v, 1e-300) < 0) continue;
    const zqreal ours = Call(fiIGamma, a, x), ourq = Call(fiJGamma, a, x);
    ExpectClose(ours, p, kSeriesPrecision, "P(" + S(a) + ", " + S(x) + ")");
    ExpectClose(ourq, q, kSeriesPrecision, "Q(" + S(a) + ", " + S(x) + ")");
  }
}

TEST(DistribIGamma, KnownValuesAndEdges) {
  // P(1, x) = 1 - e^-x.
  for (const char *t : {"0.001", "0.5", "3", "40"}) {
    const zqreal x = Z(t);
    // The closed form checks P without the oracle's own series or fraction. With a = 1 the first
    // two arguments lie below a + 1 = 2 and the last two above it.
    ExpectClose(Call(fiIGamma, ZQ_1, x), Mp(1) - Exp(Mp(0) - Exact(x)), kSeriesPrecision, t);
  }
  // x <= 0 or a < 0 gives P = 0 and Q = 1; x = +inf gives 1 and 0.
  struct Case {
    const char *a, *x, *p, *q;
  };
  const Case cases[] = {{"2", "0", "0", "1"},   {"2", "-3", "0", "1"},      {"-1", "2", "0", "1"},
                        {"2", "inf", "1", "0"}, {"nan", "1", "nan", "nan"}, {"1", "nan", "nan", "nan"}};
  for (const Case &c : cases) {
    // Call expects ERNone here, so a negative shape is an ordinary edge case for these two
    // functions, while fiFGamma reports ERInvalidInput for it.
    EXPECT_TRUE(Same(Call(fiIGamma, Z(c.a), Z(c.x)), Z(c.p))) << c.a << " " << c.x;
    EXPECT_TRUE(Same(Call(fiJGamma, Z(c.a), Z(c.x)), Z(c.q))) << c.a << " " << c.x;
  }
  // The common factor underflowing below ZQ_MinLog: 0 with code 1.
  EXPECT_TRUE(Same(Call(fiIGamma, Z("200000"), Z("1"), ERInexact), ZQ_0));
  // The exponent a ln x - x - ln Gamma(a) is about 25 - 300000 here, and about -2.24 million in
  // the case before.
  EXPECT_TRUE(Same(Call(fiJGamma, Z("2"), Z("300000"), ERInexact), ZQ_0));
}

// The search targets Q = 1 - p to 5 10^-12 relative: the residual in probability is checked,
// and the quantile itself against a bisection in MPFR.
TEST(DistribIGamma, InverseAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0202);
  for (int i = 0; i < 150; ++i) {
    const zqreal a = RandomLog(rng, -1, 2.5, 6);
    // Every third p is log-spread between 1e-6 and 1e-3 to reach the steep lower end. Eight digits
    // put the last one at 1e-13 or above, so 1 - p is still exact in 15 digits.
    const zqreal p = i % 3 ? RandomIn(rng, 0.001, 0.999, 8) : RandomLog(rng, -6, -3, 8);
    zqreal x{};
    ASSERT_EQ(fiInvGamma(&a, &p, &x), ERNone) << S(a) << " " << S(p);
    const Mp A = Exact(a), target = Mp(1) - Exact(p);
    const double residual = Abs(Q(A, Exact(x)) - target).d();
    EXPECT_LE(residual, 1e-11 * target.d() + 1e-15) << "InvGamma(" << S(a) << ", " << S(p) << "): " << S(x);
    // Bisecting in ln x copes with tiny quantiles: a = 0.1 with p = 1e-6 has ln x near -139. The
    // 170 halvings shrink the interval of 2010 to about 1e-48.
    const Mp ref = Exp(Bisect([&](const Mp &v) { return P(A, Exp(v)); }, Exact(p), Mp(-2000), Mp(10)));
    // dx/x = dP / (x P'(x)): the residual's relative size over the slope of P in ln x.
    const double slope = (Exp(A * Log(ref) - ref - LnGamma(A))).d();
    // A flat P makes the quantile less certain, so the tolerance grows as the slope falls. For a =
    // 1 and p = 1e-6 the slope is about 1e-6, which allows a relative error near 2e-5.
    ExpectClose(x, ref, 1e-12 + 2e-11 * target.d() / slope, "InvGamma(" + S(a) + ", " + S(p) + ")");
  }
  for (const char *p : {"0", "1", "-0.5", "1.5", "nan"}) {
    // Both endpoints are rejected along with values outside [0, 1], whereas fiIUTPN maps 0 and 1
    // to infinities.
    const zqreal a = ZQ_2, pv = Z(p);
    zqreal r{};
    EXPECT_EQ(fiInvGamma(&a, &pv, &r), ERInvalidInput) << p;
    EXPECT_TRUE(zqIsNaN(&r));
  }
  for (const char *a : {"0", "-1", "inf"}) {
    const zqreal av = Z(a), p = ZQ_p5;
    // With a null output the error code is the only thing reported.
    EXPECT_EQ(fiInvGamma(&av, &p, nullptr), ERInvalidInput) << a;
  }
}

TEST(DistribIGamma, GammaAndChiSquareDistributions) {
  std::mt19937_64 rng(0x5eed0203);
  for (int i = 0; i < 150; ++i) {
    const zqreal a = RandomIn(rng, 0.2, 20, 8), b = RandomLog(rng, -1, 1, 8), x = RandomLog(rng, -1, 1.3, 8);
    const Mp A = Exact(a), B = Exact(b), X = Exact(x);
    zqreal r{};
    ASSERT_EQ(fiDGamma(&a, &b, &x, &r), ERNone);
    const Mp density = Exp(A * Log(B) - LnGamma(A) + (A - Mp(1)) * Log(X) - B * X);
    ExpectClose(r, density, 1e-12, "DGamma " + S(a));
    ASSERT_EQ(fiFGamma(&a, &b, &x, &r), ERNone);
    // The rate enters only through the product b x, so the reference is P(a, b x).
    if (mpfr_cmp_d(P(A, B * X).v, 1e-300) > 0) ExpectClose(r, P(A, B * X), kSeriesPrecision, "FGamma " + S(a));
    // Chi-square with nu degrees of freedom is the gamma distribution of shape nu/2, rate 1/2.
    const zqreal nu = Z(std::to_string(1 + rng() % 60));
    // nu runs from 1 to 60, giving shapes from 0.5 to 30 in steps of one half.
    const Mp half = Exact(nu) / Mp(2), hx = X / Mp(2);
    fiFKhi2(&nu, &x, &r);
    ExpectClose(r, P(half, hx), kSeriesPrecision, "FKhi2 " + S(nu));
    fiPKhi2(&nu, &x, &r);
    ExpectClose(r, Q(half, hx), kSeriesPrecision, "PKhi2 " + S(nu));
    fiDKhi2(&nu, &x, &r);
    ExpectClose(r, Exp(half * Log(Mp(0.5)) - LnGamma(half) + (half - Mp(1)) * Log(X) - hx), 1e-12, "DKhi2");
  }
  // The upper tail keeps its digits far out.
  const zqreal nu = Z("3"), far = Z("150");
  zqreal r{};
  // The value is near 2.6e-32, so forming it as 1 - P at 15 digits would leave 0.
  fiPKhi2(&nu, &far, &r);
  ExpectClose(r, Q(Mp(1.5), Mp(75)), kSeriesPrecision, "PKhi2 far");
  // Quantiles round-trip.
  for (const char *p : {"0.05", "0.5", "0.975"}) {
    const zqreal pv = Z(p), k = Z("7");
    zqreal x{}, back{};
    ASSERT_EQ(fiInvKhi2(&k, &pv, &x), ERNone) << p;
    fiFKhi2(&k, &x, &back);
    // This checks the quantile and the distribution function against each other, with an absolute
    // bound on the probability.
    EXPECT_NEAR((Exact(back) - Exact(pv)).d(), 0, 1e-10) << p << ": " << S(x);
  }
}

TEST(DistribIGamma, Poisson) {
  // P(X = 3) for mu = 2 is e^-2 8/6.
  zqreal r{};
  const zqreal two = ZQ_2, three = ZQ_3;
  ASSERT_EQ(fiPPoisson(&two, &three, &r), ERNone);
  ExpectClose(r, Exp(Mp(-2)) * Mp(8) / Mp(6), 1e-13, "PPoisson(2, 3)");
  std::mt19937_64 rng(0x5eed0204);
  for (int i = 0; i < 100; ++i) {
    const zqreal mu = RandomLog(rng, -1, 2, 8);
    const int k = int(rng() % 80);
    const zqreal kz = Z(std::to_string(k));
    const Mp M = Exact(mu);
    // Each term is the previous one times mu/j, so term ends as P(X = k) and sum as P(X <= k).
    Mp term = Exp(Mp(0) - M), sum = term;
    for (int j = 1; j <= k; ++j) {
      term = term * M / Mp(j);
      sum = sum + term;
    }
    fiPPoisson(&mu, &kz, &r);
    // One rounding per factor of mu^k / k!.
    ExpectClose(r, term, 1e-13 + 4e-15 * k, "PPoisson " + S(mu) + " " + std::to_string(k));
    // The sum equals Q(k + 1, mu), which tests the cumulative form without the oracle's incomplete
    // gamma.
    fiFPoisson(&mu, &kz, &r);
    if (mpfr_cmp_d(sum.v, 1e-300) > 0) ExpectClose(r, sum, kSeriesPrecision, "FPoisson " + S(mu));
  }
  // A fractional k counts by its floor.
  const zqreal mu = Z("4"), k = Z("2.9"), k2 = Z("2");
  zqreal a{}, b{};
  fiFPoisson(&mu, &k, &a);
  fiFPoisson(&mu, &k2, &b);
  EXPECT_TRUE(Same(a, b));
}

TEST(DistribIGamma, DomainErrors) {
  struct Case {
    const char *name;
    Fn3 fn;
    const char *a, *b, *x;
  };
  const Case cases[] = {
      {"DGamma a", fiDGamma, "0", "1", "1"},  {"DGamma b", fiDGamma, "1", "-1", "1"},
      {"DGamma x", fiDGamma, "1", "1", "-1"}, {"FGamma a", fiFGamma, "-1", "1", "1"},
      {"FGamma b", fiFGamma, "1", "0", "1"},  {"DGamma nan", fiDGamma, "nan", "1", "1"},
  };
  for (const Case &c : cases) {
    const zqreal a = Z(c.a), b = Z(c.b), x = Z(c.x);
    zqreal r{};
    EXPECT_EQ(c.fn(&a, &b, &x, &r), ERInvalidInput) << c.name;
    // r started at zero, so NaN shows that the error path wrote the output; fiIUTPN instead leaves
    // its output alone.
    EXPECT_TRUE(zqIsNaN(&r)) << c.name;
  }
  struct Case2 {
    const char *name;
    Fn2 fn;
    const char *a, *b;
  };
  // b holds x, p or k depending on the function. Degrees of freedom must be whole, and k has an
  // upper limit that 3E9 exceeds.
  const Case2 cases2[] = {
      {"FKhi2 nu", fiFKhi2, "0", "1"},
      {"FKhi2 fraction", fiFKhi2, "2.5", "1"},
      {"FKhi2 x", fiFKhi2, "2", "-1"},
      {"PKhi2 nu", fiPKhi2, "nan", "1"},
      {"InvKhi2 p", fiInvKhi2, "2", "1.5"},
      {"InvKhi2 nu", fiInvKhi2, "inf", "0.5"},
      {"PPoisson mu", fiPPoisson, "0", "1"},
      {"PPoisson k", fiPPoisson, "2", "-1"},
      {"PPoisson big k", fiPPoisson, "2", "3E9"},
      {"FPoisson mu", fiFPoisson, "-1", "1"},
      {"FPoisson k", fiFPoisson, "2", "-0.5"},
  };
  for (const Case2 &c : cases2) {
    const zqreal a = Z(c.a), b = Z(c.b);
    zqreal r{};
    EXPECT_EQ(c.fn(&a, &b, &r), ERInvalidInput) << c.name;
    EXPECT_TRUE(zqIsNaN(&r)) << c.name;
  }
  // The density at 0: infinite below a = 1 (code 31), b at a = 1, 0 above.
  const char *dens[][3] = {{"0.5", "+inf", "31"}, {"1", "2.5", "0"}, {"2", "0", "0"}};
  // The factor x^(a-1) decides the value at 0: x^-0.5 diverges, x^0 leaves b = 2.5, and x^1
  // vanishes.
  for (const auto &d : dens) {
    const zqreal a = Z(d[0]), b = Z("2.5"), x = ZQ_0;
    zqreal r{};
    EXPECT_EQ(fiDGamma(&a, &b, &x, &r), Errors(std::stoi(d[2]))) << d[0];
    // A leading plus sign marks the infinite case, where the result is an infinity despite the
    // nonzero code, not NaN.
    if (d[1][0] == '+')
      EXPECT_TRUE(Same(r, ZQ_PInf_L)) << S(r);
    else
      EXPECT_TRUE(Same(r, Z(d[1]))) << d[0] << ": " << S(r);
  }
}

}  // namespace
