// Quantiles and tails far out, against MPFR: each is found and measured in the tail the caller
// asked for, so a probability of 1E-8 keeps its own digits instead of those of 1 - 1E-8.
#include <gmp.h>
#include <gtest/gtest.h>

#include <string>

#include "numlib/distrib.h"
#include "tests/numlib/distrib_oracle.h"

namespace {

using namespace distribtest;
using zqtest::S;
using zqtest::Z;

// The quantiles rest on series and continued fractions that stop at a relative change of about
// 10^-12; in a tail that becomes a few units of the twelfth digit of the quantile at most.
constexpr double kQuantilePrecision = 3e-12;

// The x with f(x) = target for an f increasing on [lo, hi].
Mp Root(const std::function<Mp(const Mp &)> &f, const Mp &target, double lo, double hi) {
  return Bisect(f, target, Mp(lo), Mp(hi));
}

TEST(DistribTails, ChiSquareQuantiles) {
  const char *nus[] = {"1", "2", "5", "30", "200"};
  const char *ps[] = {"1E-8", "1E-4", "0.01", "0.3", "0.6", "0.99", "0.99999999"};
  for (const char *nuText : nus) {
    for (const char *pText : ps) {
      const zqreal nu = Z(nuText), p = Z(pText);
      zqreal x{};
      ASSERT_EQ(fiInvKhi2(&nu, &p, &x), ERNone) << nuText << " " << pText;
      const Mp half = Exact(nu) / Mp(2);
      const Mp ref = Root([&](const Mp &v) { return P(half, v / Mp(2)); }, Exact(p), 0, 1000);
      ExpectClose(x, ref, kQuantilePrecision, std::string("InvKhi2 ") + nuText + " " + pText);
    }
  }
}

TEST(DistribTails, SnedecorQuantilesAndLowerTail) {
  const char *pairs[][2] = {{"1", "1"}, {"3", "7"}, {"10", "1000"}};
  const char *ps[] = {"1E-8", "1E-3", "0.5", "0.9", "0.99999999"};
  for (const auto &pair : pairs) {
    const zqreal n1 = Z(pair[0]), n2 = Z(pair[1]);
    const Mp N1 = Exact(n1), N2 = Exact(n2);
    const auto cdf = [&](const Mp &x) { return IBeta(N1 / Mp(2), N2 / Mp(2), N1 * x / (N2 + N1 * x)); };
    for (const char *pText : ps) {
      const zqreal p = Z(pText);
      zqreal x{};
      ASSERT_EQ(fiInvSnedecor(&n1, &n2, &p, &x), ERNone);
      const std::string what = std::string("InvSnedecor ") + pair[0] + " " + pair[1] + " " + pText;
      ExpectClose(x, Root(cdf, Exact(p), 0, 1e17), kQuantilePrecision, what);
    }
    // The lower tail with many degrees of freedom below: 1 - w would cancel.
    for (const char *xText : {"0.01", "0.5", "2", "6"}) {
      const zqreal x = Z(xText);
      zqreal r{};
      fiFSnedecor(&n1, &n2, &x, &r);
      const Mp ref = cdf(Exact(x));
      if (mpfr_cmp_d(ref.v, 1e-300) > 0)
        ExpectClose(r, ref, kRounded12 + 1e-12, std::string("FSnedecor ") + pair[0] + " " + pair[1] + " " + xText);
      fiPSnedecor(&n1, &n2, &x, &r);
      const Mp upper = Mp(1) - ref;
      if (mpfr_cmp_d(upper.v, 1e-11) > 0)
        ExpectClose(r, upper, kRounded12 + 1e-12, std::string("PSnedecor ") + pair[0] + " " + pair[1] + " " + xText);
    }
  }
}

// With a hundred thousand degrees of freedom below, w = nu2 / (nu2 + nu1 x) lies within 10^-4 of
// 1: the lower tail and its quantiles keep their digits only when 1 - w is never formed.
TEST(DistribTails, SnedecorLowerTailOfManyDegrees) {
  const zqreal n1 = ZQ_2, n2 = Z("100000");
  const Mp N1 = Exact(n1), N2 = Exact(n2);
  const auto cdf = [&](const Mp &x) { return IBeta(N1 / Mp(2), N2 / Mp(2), N1 * x / (N2 + N1 * x)); };
  for (const char *xText : {"1E-6", "0.01", "0.5"}) {
    const zqreal x = Z(xText);
    zqreal r{};
    fiFSnedecor(&n1, &n2, &x, &r);
    ExpectClose(r, cdf(Exact(x)), kRounded12 + 1e-12, std::string("FSnedecor 2 100000 ") + xText);
  }
  for (const char *pText : {"1E-8", "1E-3"}) {
    const zqreal p = Z(pText);
    zqreal x{};
    ASSERT_EQ(fiInvSnedecor(&n1, &n2, &p, &x), ERNone);
    ExpectClose(x, Root(cdf, Exact(p), 0, 100), kQuantilePrecision, std::string("InvSnedecor 2 100000 ") + pText);
  }
}

TEST(DistribTails, StudentQuantiles) {
  const char *cases[][2] = {{"1000", "5E-8"},   {"1000", "0.99999995"}, {"50", "1E-6"}, {"3", "1E-9"},
                            {"20000", "1E-10"}, {"20", "0.2"},          {"7", "0.8"},   {"1", "0.001"}};
  for (const auto &c : cases) {
    const zqreal nu = Z(c[0]), p = Z(c[1]);
    zqreal t{};
    ASSERT_EQ(fiInvStudent(&nu, &p, &t), ERNone);
    const Mp N = Exact(nu), Pv = Exact(p);
    const bool lower = mpfr_cmp_d(Pv.v, 0.5) < 0;
    const Mp tail = lower ? Pv : Mp(1) - Pv;
    // P(T > s) falls with s; its negative rises.
    const auto rising = [&](const Mp &s) { return Mp(0) - IBeta(N / Mp(2), Mp(0.5), N / (N + s * s)) / Mp(2); };
    const Mp s = Root(rising, Mp(0) - tail, 0, 1e6);
    ExpectClose(t, lower ? Mp(0) - s : s, kQuantilePrecision, std::string("InvStudent ") + c[0] + " " + c[1]);
  }
}

}  // namespace
