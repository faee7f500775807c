// The incomplete beta function and its inverse, the binomial coefficient and distribution, and
// Student's t and Snedecor's F against MPFR, with known values and domain errors.
#include <gmp.h>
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

// The continued fractions stop at a relative change of 3 10^-12.
constexpr double kBetaPrecision = 2e-11;

// Goes through the plain, rounded form. A failure is reported with its arguments, but the value is
// still returned, so the caller's own checks run as well.
zqreal Beta(const zqreal &a, const zqreal &b, const zqreal &x) {
  zqreal r{};
  EXPECT_EQ(fiIBeta(&a, &b, &x, &r), ERNone) << S(a) << " " << S(b) << " " << S(x);
  return r;
}

TEST(DistribBeta, AgainstMpfr) {
  std::mt19937_64 rng(0x5eed0301);
  // The two remainders pair the generators in all four ways every six rounds: i = 0 draws both
  // parameters with RandomIn, i = 1 both with RandomLog, i = 2 only b with RandomLog, i = 3 only
  // a.
  for (int i = 0; i < 300; ++i) {
    const zqreal a = i % 2 ? RandomLog(rng, -1, 2, 8) : RandomIn(rng, 0.5, 10, 8);
    const zqreal b = i % 3 ? RandomLog(rng, -1, 2, 8) : RandomIn(rng, 0.5, 10, 8);
    const zqreal x = RandomIn(rng, 0.001, 0.999, 10);
    const Mp ref = IBeta(Exact(a), Exact(b), Exact(x));
    // The flagged form returns I or 1 - I at 15 digits.
    zqreal r{};
    bool complemented = false;
    ASSERT_EQ(fiIBeta(&a, &b, &x, &r, complemented), ERNone);
    const Mp flagged = complemented ? IBetaComplement(Exact(a), Exact(b), Exact(x)) : ref;
    if (mpfr_cmp_d(flagged.v, 1e-300) > 0) ExpectClose(r, flagged, kBetaPrecision, "IBeta flagged " + S(x));
    // The plain form is rounded and never reaches 1 below x = 1.
    const zqreal plain = Beta(a, b, x);
    // Strictly below 1 is demanded only where the flagged call chose the complement, as there the
    // plain form has to subtract from 1 and could round up to it.
    EXPECT_TRUE(fLT(&plain, &ZQ_1) || !complemented) << S(plain);
    // The tolerance adds the rounding to twelve digits to that of the fraction, since the plain
    // form undergoes both.
    if (mpfr_cmp_d(ref.v, 1e-300) > 0 && mpfr_cmp_d(ref.v, 0.999999999) < 0)
      ExpectClose(plain, ref, kBetaPrecision + kRounded12, "IBeta " + S(a) + " " + S(b) + " " + S(x));
  }
}

TEST(DistribBeta, EdgesAndErrors) {
  EXPECT_TRUE(Same(Beta(ZQ_2, ZQ_3, ZQ_0), ZQ_0));
  EXPECT_TRUE(Same(Beta(ZQ_2, ZQ_3, ZQ_1), ZQ_1));
  // Near 1 the complement (here 10^-50) is floored at 10^-12: at most 0.999999999999.
  const zqreal nearOne = Beta(ZQ_1, Z("50"), Z("0.9"));
  EXPECT_TRUE(Same(nearOne, Z("0.999999999999"))) << S(nearOne);
  // Each string holds a, b and x, cut at the blanks: a zero, b negative, x on either side of [0,
  // 1], then NaN as a parameter and as x. The result must turn NaN besides the error code.
  for (const char *args : {"0 1 0.5", "1 -1 0.5", "1 1 -0.1", "1 1 1.1", "nan 1 0.5", "1 1 nan"}) {
    std::string t = args;
    const zqreal a = Z(t.substr(0, t.find(' ')));
    t = t.substr(t.find(' ') + 1);
    const zqreal b = Z(t.substr(0, t.find(' '))), x = Z(t.substr(t.find(' ') + 1));
    zqreal r{};
    EXPECT_EQ(fiIBeta(&a, &b, &x, &r), ERInvalidInput) << args;
    EXPECT_TRUE(zqIsNaN(&r)) << args;
  }
}

TEST(DistribBeta, InverseRoundTrips) {
  // InvBeta(2, 3, IBeta(2, 3, 0.3)) gives back 0.3.
  zqreal x{};
  // By hand: I_0.3(2, 3) = 6 x^2 - 8 x^3 + 3 x^4 = 0.54 - 0.216 + 0.0243 = 0.3483.
  const zqreal y = Beta(ZQ_2, ZQ_3, Z("0.3"));
  ASSERT_EQ(fiInvBeta(&ZQ_2, &ZQ_3, &y, &x), ERNone);
  EXPECT_TRUE(Same(UserValue(x), Z("0.3"))) << S(x);
  std::mt19937_64 rng(0x5eed0302);
  for (int i = 0; i < 200; ++i) {
    const zqreal a = i % 2 ? RandomLog(rng, -0.7, 1.7, 6) : RandomIn(rng, 1.1, 30, 6);
    const zqreal b = i % 3 ? RandomLog(rng, -0.7, 1.7, 6) : RandomIn(rng, 1.1, 30, 6);
    const zqreal target = RandomIn(rng, 0.001, 0.999, 10);
    ASSERT_EQ(fiInvBeta(&a, &b, &target, &x), ERNone);
    // The probability at the quantile found, by MPFR, against the target.
    const Mp A = Exact(a), B = Exact(b), X = Exact(x);
    const Mp back = IBeta(A, B, X);
    const Mp t = Exact(target);
    // The tolerance is relative to the nearer end: a target of 0.999 has a tail of 0.001, which
    // allows the search 5 10^-13 and not 5 10^-10.
    const double tail = std::min(t.d(), 1 - t.d());
    // Besides the search's tolerance, x itself carries 15 digits: I'(x) x 10^-14 more.
    const Mp slope =
        Exp((A - Mp(1)) * Log(X) + (B - Mp(1)) * Log(Mp(1) - X) + LnGamma(A + B) - LnGamma(A) - LnGamma(B));
    const double resolution = (slope * X).d() * 1e-14;
    EXPECT_LE(Abs(back - t).d(), 5e-10 * tail + resolution + 1e-14)
        << "InvBeta(" << S(a) << ", " << S(b) << ", " << S(target) << "): " << S(x);
  }
  // Targets at and beyond the ends.
  const char *ends[][2] = {{"0", "0"}, {"-1", "0"}, {"1", "1"}, {"2", "1"}};
  // Targets outside [0, 1] are clamped to the end they pass and still return ERNone, whereas
  // fiInvStudent and fiInvSnedecor reject such a probability.
  for (const auto &e : ends) {
    const zqreal t = Z(e[0]);
    ASSERT_EQ(fiInvBeta(&ZQ_2, &ZQ_3, &t, &x), ERNone);
    EXPECT_TRUE(Same(x, Z(e[1]))) << e[0] << ": " << S(x);
  }
  const zqreal half = ZQ_p5;
  // The clamping covers the target alone; a zero parameter remains an error.
  EXPECT_EQ(fiInvBeta(&ZQ_0, &ZQ_3, &half, &x), ERInvalidInput);
}

TEST(DistribBeta, Binomial) {
  // A negative k gives 0 without an error, while k above n is among the errors below.
  const char *known[][3] = {{"10", "0", "1"},  {"10", "3", "120"}, {"10", "10", "1"},     {"10", "1", "10"},
                            {"10", "9", "10"}, {"10", "-2", "0"},  {"52", "5", "2598960"}};
  for (const auto &c : known) {
    const zqreal n = Z(c[0]), k = Z(c[1]);
    zqreal r{};
    ASSERT_EQ(fiBinomial(&n, &k, &r), ERNone) << c[0] << " " << c[1];
    EXPECT_TRUE(Same(r, Z(c[2]))) << c[0] << " " << c[1] << ": " << S(r);
  }
  std::mt19937_64 rng(0x5eed0303);
  int compared = 0;
  for (int i = 0; i < 200; ++i) {
    const unsigned n = 2 + unsigned(rng() % 400), k = unsigned(rng() % (n + 1));
    const zqreal nz = Z(std::to_string(n)), kz = Z(std::to_string(k));
    zqreal r{};
    ASSERT_EQ(fiBinomial(&nz, &kz, &r), ERNone);
    // One rounding per factor: up to min(k, n - k) of them.
    const Mp ref = Choose(n, k);
    // The shorter side counts because C(n, k) = C(n, n - k): for n = 400, k = 390 ten factors are
    // allowed for, 3 10^-14 on top of the final rounding.
    ExpectClose(r, ref, kRounded12 + 3e-15 * std::min(k, n - k),
                "C(" + std::to_string(n) + ", " + std::to_string(k) + ")");
    compared += Agrees12(r, ref, 400, "C");
  }
  // Guards against a loop in which no draw qualified for the twelve-digit comparison, which would
  // otherwise pass without testing it.
  EXPECT_GT(compared, 0);
  // In turn: k above n, a fractional n, a fractional k, a negative n, then NaN and infinity.
  for (const char *args : {"3 5", "2.5 1", "5 1.5", "-3 1", "nan 1", "inf 2"}) {
    std::string t = args;
    const zqreal n = Z(t.substr(0, t.find(' '))), k = Z(t.substr(t.find(' ') + 1));
    zqreal r{};
    EXPECT_EQ(fiBinomial(&n, &k, &r), ERInvalidInput) << args;
    EXPECT_TRUE(zqIsNaN(&r));
  }
}

TEST(DistribBeta, BinomialDistribution) {
  // A fractional count: k = 4.7 counts as 4.
  const zqreal n10 = Z("10"), half = ZQ_p5, k47 = Z("4.7");
  zqreal r{};
  ASSERT_EQ(fiFBinom(&n10, &half, &k47, &r), ERNone);
  // The terms for k = 0 to 4 are (1 + 10 + 45 + 120 + 210) / 1024 = 386 / 1024 = 0.376953125.
  EXPECT_TRUE(Same(UserValue(r), Z("0.376953125"))) << S(r);
  std::mt19937_64 rng(0x5eed0304);
  for (int i = 0; i < 150; ++i) {
    const unsigned n = 1 + unsigned(rng() % 120), k = unsigned(rng() % (n + 1));
    const zqreal nz = Z(std::to_string(n)), kz = Z(std::to_string(k)), p = RandomIn(rng, 0.01, 0.99, 6);
    const Mp P = Exact(p);
    Mp sum(0), term(0);
    // One pass gives both references: when the loop ends, term is the probability of exactly k and
    // sum that of at most k.
    for (unsigned j = 0; j <= k; ++j) {
      term = Choose(n, j) * Pow(P, Mp(j)) * Pow(Mp(1) - P, Mp(n - j));
      sum = sum + term;
    }
    ASSERT_EQ(fiPBinom(&nz, &p, &kz, &r), ERNone);
    if (mpfr_cmp_d(term.v, 1e-300) > 0)
      ExpectClose(r, term, kRounded12 + 1e-13 * (1 + std::min(k, n - k)), "PBinom " + std::to_string(n));
    ASSERT_EQ(fiFBinom(&nz, &p, &kz, &r), ERNone);
    // With k = n the sum is 1 and falls outside this window, so for such draws just the return
    // code is checked.
    if (mpfr_cmp_d(sum.v, 1e-300) > 0 && mpfr_cmp_d(sum.v, 0.999999999) < 0)
      ExpectClose(r, sum, kBetaPrecision + kRounded12, "FBinom " + std::to_string(n) + " " + std::to_string(k));
  }
  struct Case {
    Errors (*fn)(const zqreal *, const zqreal *, const zqreal *, zqreal *);
    const char *n, *p, *k;
  };
  // fiPBinom rejects a fractional k, which fiFBinom truncates as tested above; so the fiFBinom
  // rows have a fractional n but no fractional k. A count n of 0 is an error for fiPBinom.
  const Case bad[] = {{fiPBinom, "10", "1.5", "3"},   {fiPBinom, "0", "0.5", "0"},    {fiPBinom, "10", "0.5", "11"},
                      {fiPBinom, "10.5", "0.5", "3"}, {fiPBinom, "10", "0.5", "2.5"}, {fiFBinom, "10", "-0.1", "3"},
                      {fiFBinom, "-1", "0.5", "0"},   {fiFBinom, "10", "0.5", "11"},  {fiFBinom, "9.5", "0.5", "3"}};
  for (const Case &c : bad) {
    const zqreal n = Z(c.n), p = Z(c.p), k = Z(c.k);
    EXPECT_EQ(c.fn(&n, &p, &k, &r), ERInvalidInput) << c.n << " " << c.p << " " << c.k;
  }
}

TEST(DistribBeta, Student) {
  const zqreal one = ZQ_1;
  zqreal r{};
  // With one degree of freedom the distribution function is 1/2 + atan(t) / pi, which is 3/4 at t
  // = 1.
  ASSERT_EQ(fiFStudent(&one, &one, &r), ERNone);
  EXPECT_TRUE(Same(r, ZQ_p75)) << S(r);  // Cauchy
  const zqreal p75 = ZQ_p75;
  // 1 to the incomplete beta series' precision (its stop leaves 0.999999999999059).
  ASSERT_EQ(fiInvStudent(&one, &p75, &r), ERNone);
  ExpectClose(r, Mp(1), 2e-12, "InvStudent(1, 0.75)");
  std::mt19937_64 rng(0x5eed0305);
  for (int i = 0; i < 150; ++i) {
    const zqreal nu = i % 2 ? Z(std::to_string(1 + rng() % 40)) : RandomIn(rng, 1, 60, 6);
    const zqreal t = RandomIn(rng, -8, 8, 10);
    const Mp N = Exact(nu), T = Exact(t);
    // I_w(nu / 2, 1/2) is the probability of both tails beyond |t|. Half of it is the lower tail
    // for negative t, and 1 minus that half otherwise: nu = 1, t = 1 gives w = 0.5, two = 0.5 and
    // lower = 0.75.
    const Mp w = N / (N + T * T);
    const Mp two = IBeta(N / Mp(2), Mp(0.5), w);
    const Mp lower = mpfr_sgn(T.v) < 0 ? two / Mp(2) : Mp(1) - two / Mp(2);
    fiFStudent(&nu, &t, &r);
    ExpectClose(r, lower, kBetaPrecision + kRounded12, "FStudent " + S(nu) + " " + S(t));
    fiPStudent(&nu, &t, &r);
    ExpectClose(r, two, kBetaPrecision + kRounded12, "PStudent " + S(nu) + " " + S(t));
    fiDStudent(&nu, &t, &r);
    const Mp density =
        Exp(LnGamma((N + Mp(1)) / Mp(2)) - LnGamma(N / Mp(2)) - (N + Mp(1)) / Mp(2) * Log(Mp(1) + T * T / N)) /
        Sqrt(N * Pi());
    ExpectClose(r, density, 1e-11, "DStudent " + S(nu) + " " + S(t));
    // The quantile of the probability found.
    const zqreal p = RandomIn(rng, 0.01, 0.99, 8);
    zqreal q{};
    ASSERT_EQ(fiInvStudent(&nu, &p, &q), ERNone);
    const Mp Q = Exact(q), wq = N / (N + Q * Q);
    const Mp twoq = IBeta(N / Mp(2), Mp(0.5), wq);
    const Mp back = mpfr_sgn(Q.v) < 0 ? twoq / Mp(2) : Mp(1) - twoq / Mp(2);
    // The quantile is judged by the probability it leads back to, which needs no reference
    // inverse. An absolute bound is enough because p stays between 0.01 and 0.99.
    EXPECT_LE(Abs(back - Exact(p)).d(), 1e-9) << "InvStudent " << S(nu) << " " << S(p) << ": " << S(q);
  }
  // Many degrees of freedom: still the t density, not the normal one it tends to.
  const char *many[][2] = {{"150", "1"},  {"199", "-2"},   {"200", "0.1"},   {"999", "2.5"}, {"1000", "0"},
                           {"1000", "3"}, {"5000", "1.5"}, {"123456", "-4"}, {"1E9", "0.5"}, {"1E30", "7"}};
  for (const auto &c : many) {
    const zqreal nu = Z(c[0]), t = Z(c[1]);
    const Mp N = Exact(nu), T = Exact(t);
    fiDStudent(&nu, &t, &r);
    // Logarithms keep the gamma functions in range. At nu = 10^30 each LnGamma is about 3.4 10^31
    // while their difference is about 34, so the reference needs over thirty digits more than the
    // result it checks.
    const Mp density =
        Exp(LnGamma((N + Mp(1)) / Mp(2)) - LnGamma(N / Mp(2)) - (N + Mp(1)) / Mp(2) * Log(Mp(1) + T * T / N)) /
        Sqrt(N * Pi());
    ExpectClose(r, density, 1e-12, std::string("DStudent ") + c[0] + " " + c[1]);
  }
  const zqreal thousand = ZQ_1000, zeroT = ZQ_0;
  fiDStudent(&thousand, &zeroT, &r);
  // The normal density at 0 is 0.398942280401, so an early switch to it would show in the fourth
  // digit.
  EXPECT_TRUE(Same(UserValue(r), Z("0.398842557314"))) << S(r);
  // Infinitely many degrees are accepted and give the normal density itself: exp(-1.5^2 / 2) =
  // exp(-1.125), over sqrt(2 pi).
  const zqreal infinite = ZQ_PInf, t = Z("1.5");
  fiDStudent(&infinite, &t, &r);
  ExpectClose(r, Exp(Mp(-1.125)) / Sqrt(Mp(2) * Pi()), 1e-12, "DStudent of infinitely many");
  const char *bad[][2] = {{"0.5", "1"}, {"nan", "1"}};
  for (const auto &c : bad) {
    const zqreal nu = Z(c[0]), x = Z(c[1]);
    EXPECT_EQ(fiFStudent(&nu, &x, &r), ERInvalidInput) << c[0];
    EXPECT_EQ(fiPStudent(&nu, &x, &r), ERInvalidInput) << c[0];
    EXPECT_EQ(fiInvStudent(&nu, &ZQ_p5, &r), ERInvalidInput) << c[0];
  }
  const zqreal zero = ZQ_0;
  // The 7 is a marker: on this error fiDStudent must leave the result as it was and not store NaN.
  r = ZQ_7;
  EXPECT_EQ(fiDStudent(&zero, &one, &r), ERInvalidInput);
  EXPECT_TRUE(Same(r, ZQ_7));
  const zqreal p2 = Z("1.2");
  EXPECT_EQ(fiInvStudent(&one, &p2, &r), ERInvalidInput);
}

TEST(DistribBeta, Snedecor) {
  const zqreal one = ZQ_1, half = ZQ_p5;
  zqreal r{};
  // With equal degrees of freedom X and 1 / X have the same distribution, so the median is 1 and
  // the two calls are inverses of each other.
  ASSERT_EQ(fiFSnedecor(&one, &one, &one, &r), ERNone);
  EXPECT_TRUE(Same(UserValue(r), ZQ_p5)) << S(r);
  ASSERT_EQ(fiInvSnedecor(&one, &one, &half, &r), ERNone);
  ExpectClose(r, Mp(1), 4e-12, "InvSnedecor(1, 1, 0.5)");
  std::mt19937_64 rng(0x5eed0306);
  for (int i = 0; i < 120; ++i) {
    const zqreal n1 = Z(std::to_string(1 + rng() % 30)), n2 = Z(std::to_string(1 + rng() % 30));
    const zqreal x = RandomLog(rng, -1.5, 1.2, 10);
    const Mp N1 = Exact(n1), N2 = Exact(n2), X = Exact(x);
    // w falls as x grows, so I_w(n2 / 2, n1 / 2) is the upper tail: x = 0 gives w = 1 and a tail
    // of 1.
    const Mp w = N2 / (N2 + N1 * X);
    const Mp upper = IBeta(N2 / Mp(2), N1 / Mp(2), w);
    fiFSnedecor(&n1, &n2, &x, &r);
    // Here and for the upper tail below, results within 10^-9 of 1 are not compared.
    if (mpfr_cmp_d(upper.v, 1e-9) > 0) ExpectClose(r, Mp(1) - upper, kBetaPrecision + kRounded12, "FSnedecor");
    fiPSnedecor(&n1, &n2, &x, &r);
    if (mpfr_cmp_d(upper.v, 0.999999999) < 0) ExpectClose(r, upper, kBetaPrecision + kRounded12, "PSnedecor");
    fiDSnedecor(&n1, &n2, &x, &r);
    const Mp c = N1 / Mp(2), d = N2 / Mp(2), ratio = N1 / N2;
    const Mp density = Exp(LnGamma(c + d) - LnGamma(c) - LnGamma(d) + c * Log(ratio) + (c - Mp(1)) * Log(X) -
                           (c + d) * Log(Mp(1) + ratio * X));
    ExpectClose(r, density, 1e-11, "DSnedecor " + S(n1) + " " + S(n2) + " " + S(x));
    // The quantile, and the argument records of the in-place form.
    const zqreal p = RandomIn(rng, 0.01, 0.99, 8);
    zqreal q{};
    ASSERT_EQ(fiInvSnedecor(&n1, &n2, &p, &q), ERNone);
    const Mp Q = Exact(q), wq = N2 / (N2 + N1 * Q);
    EXPECT_LE(Abs(Mp(1) - IBeta(N2 / Mp(2), N1 / Mp(2), wq) - Exact(p)).d(), 1e-9) << "InvSnedecor " << S(p);
    // The in-place form overwrites its three arguments, so it works on copies; n1, n2 and p are
    // still needed.
    zqreal a = n1, b = n2, pp = p, q2{};
    ASSERT_EQ(fiInvSnedecor_LOWRAM(&a, &b, &pp, &q2), ERNone);
    EXPECT_TRUE(Same(q2, q));
    // With w = n2 / (n2 + n1 q) the records end as n1 w / 2, n2 / 2 and n2 (1 - w) / 2. For n1 =
    // 4, n2 = 6, q = 0.5, w is 0.75 and they are 1.5, 3 and 0.75. The second is a plain halving,
    // hence the zero tolerance.
    ExpectClose(b, N2 / Mp(2), 0, "LOWRAM second record");
    ExpectClose(pp, (N2 - N2 * (N2 / (N2 + N1 * Q))) / Mp(2), 1e-12, "LOWRAM third record");
    ExpectClose(a, N1 * (N2 / (N2 + N1 * Q)) / Mp(2), 1e-12, "LOWRAM first record");
  }
  // The density at 0 with two degrees of freedom above is 1.
  const zqreal two = ZQ_2, five = ZQ_5, zero = ZQ_0;
  // At x = 0 the power x^(n1 / 2 - 1) becomes 0^0 and must count as 1; the rest is 2/5 times
  // Gamma(3.5) / Gamma(2.5) = 2/5 times 2.5 = 1.
  fiDSnedecor(&two, &five, &zero, &r);
  EXPECT_TRUE(Same(r, ZQ_1)) << S(r);
  struct Case {
    Errors (*fn)(const zqreal *, const zqreal *, const zqreal *, zqreal *);
    const char *a, *b, *x;
  };
  // The upper tail rejects x = 0, although the density accepts it. Fractional, zero and infinite
  // degrees of freedom are errors too, unlike Student's, which may be fractional.
  const Case bad[] = {{fiFSnedecor, "0", "1", "1"},      {fiFSnedecor, "1.5", "1", "1"},
                      {fiFSnedecor, "1", "1", "-1"},     {fiPSnedecor, "1", "1", "0"},
                      {fiDSnedecor, "1", "nan", "1"},    {fiInvSnedecor, "1", "1", "1.5"},
                      {fiInvSnedecor, "inf", "1", "0.5"}};
  for (const Case &c : bad) {
    const zqreal a = Z(c.a), b = Z(c.b), x = Z(c.x);
    EXPECT_EQ(c.fn(&a, &b, &x, &r), ERInvalidInput) << c.a << " " << c.b << " " << c.x;
    EXPECT_TRUE(zqIsNaN(&r));
  }
}

}  // namespace
