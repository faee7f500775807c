// The normal distribution against MPFR: tail probabilities, quantiles, the error functions and
// the density, with their special values and domain errors.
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

TEST(DistribNormal, KnownValues) {
  struct Case {
    const char *m, *v, *x, *expected;
  };
  const Case tails[] = {
      {"0", "1", "0", "0.5"},
      {"0", "1", "1.96", "0.0249978951482"},
      {"0", "1", "-1.96", "0.975002104852"},
      {"10", "4", "13.92", "0.0249978951482"},
  };
  for (const Case &c : tails) {
    zqreal m = Z(c.m), v = Z(c.v), x = Z(c.x), r{};
    EXPECT_EQ(fiUTPN(&m, &v, &x, &r), ERNone);
    EXPECT_TRUE(Same(r, Z(c.expected))) << c.x << ": " << S(r);
  }
  const Case quantiles[] = {
      {"0", "1", "0.975", "1.95996398454"},
      {"0", "1", "0.5", "0"},
      {"0", "1", "0.025", "-1.95996398454"},
      {"10", "4", "0.975", "13.9199279691"},
  };
  for (const Case &c : quantiles) {
    zqreal m = Z(c.m), v = Z(c.v), p = Z(c.x), r{};
    EXPECT_EQ(fiIUTPN(&m, &v, &p, &r), ERNone);
    EXPECT_TRUE(Same(r, Z(c.expected))) << c.x << ": " << S(r);
  }
  zqreal m = Z("0"), v = Z("1"), p = Z("0"), r{};
  EXPECT_EQ(fiIUTPN(&m, &v, &p, &r), ERNone);
  EXPECT_TRUE(Same(r, ZQ_NInf_L)) << S(r);
  p = Z("1");
  EXPECT_EQ(fiIUTPN(&m, &v, &p, &r), ERNone);
  EXPECT_TRUE(Same(r, ZQ_PInf_L)) << S(r);
}

// Standardised arguments over both methods (series and continued fraction).
TEST(DistribNormal, UpperTailAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0001);
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    const zqreal x = RandomIn(rng, -9, 9);
    zqreal m = ZQ_0, v = ZQ_1, r{};
    ASSERT_EQ(fiUTPN(&m, &v, &x, &r), ERNone);
    compared += Agrees12(r, UpperTail(Exact(x)), 60, "UTPN " + S(x));
  }
  EXPECT_GT(compared, 500);
}

// Far into the upper tail the factor e^(-g^2/2) carries the rounding of g^2 at 15 digits, a
// relative error near g^2 10^-15; beyond the user range (below 1E-499) the result is 0.
TEST(DistribNormal, UpperTailFarOut) {
  std::mt19937_64 rng(0x5eed0006);
  for (int i = 0; i < 200; ++i) {
    const zqreal x = RandomIn(rng, 9, 60);
    zqreal m = ZQ_0, v = ZQ_1, r{};
    ASSERT_EQ(fiUTPN(&m, &v, &x, &r), ERNone);
    const double g = Exact(x).d();
    const Mp ref = UpperTail(Exact(x));
    if (mpfr_cmp(ref.v, Exact(ZQ_Min_L).v) < 0)
      EXPECT_TRUE(Same(r, ZQ_0)) << S(x) << ": " << S(r);
    else
      ExpectClose(r, ref, kRounded12 + 2e-15 * g * g, "UTPN " + S(x));
  }
}

// A general mean and variance: g = (x - m)/sqrt(v) is formed at 15 digits, so the comparison
// stays where the tail is not too steep for that.
TEST(DistribNormal, UpperTailWithMeanAndVariance) {
  std::mt19937_64 rng(0x5eed0002);
  int compared = 0;
  for (int i = 0; i < 300; ++i) {
    const zqreal m = RandomIn(rng, -100, 100), v = RandomLog(rng, -3, 3);
    const Mp sd = Sqrt(Exact(v));
    const zqreal x = distribtest::RandomIn(rng, -4, 4);
    const Mp xm = Exact(x) * sd + Exact(m);
    char text[64];
    mpfr_snprintf(text, sizeof text, "%.14Re", xm.v);
    const zqreal xv = Z(text);
    zqreal r{};
    ASSERT_EQ(fiUTPN(&m, &v, &xv, &r), ERNone);
    compared += Agrees12(r, UpperTail((Exact(xv) - Exact(m)) / sd), 60, "UTPN " + S(xv));
  }
  EXPECT_GT(compared, 230);
}

// Probabilities over the centre and all three tail ranges, down to the smallest reals.
TEST(DistribNormal, QuantileAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0003);
  int compared = 0;
  for (int i = 0; i < 500; ++i) {
    zqreal p;
    switch (i % 5) {
      case 0:
        p = RandomIn(rng, 0.14, 0.86);
        break;
      case 1:
        p = RandomLog(rng, -27, -0.9);
        break;  // z < 8
      case 2:
        p = RandomLog(rng, -220, -27);
        break;  // 8 <= z < 32
      case 3:
        p = Z("1E-" + std::to_string(230 + rng() % 49700) + "");
        break;  // z >= 32
      default:
        p = RandomIn(rng, 0.87, 0.999999999, 12);
        break;  // upper tail through 1 - p
    }
    if (i % 5 == 3) p.mant |= uint64_t(1 + rng() % 9) << 52;
    zqreal m = ZQ_0, v = ZQ_1, r{};
    ASSERT_EQ(fiIUTPN(&m, &v, &p, &r), ERNone);
    compared += Agrees12(r, Quantile(Exact(p)), 20, "IUTPN " + S(p));
  }
  EXPECT_GT(compared, 450);
}

// These stand on the incomplete gamma function, which stops at a relative change of 10^-12.
TEST(DistribNormal, ErrorFunctionsAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0004);
  for (int i = 0; i < 300; ++i) {
    const zqreal x = i % 2 ? RandomIn(rng, -6, 6) : RandomLog(rng, -8, 0.5);
    const Mp X = Exact(x);
    zqreal r{};
    fiErf(&x, &r);
    ExpectClose(r, Erf(X), kSeriesPrecision, "erf " + S(x));
    fiErfc(&x, &r);
    ExpectClose(r, Erfc(X), kSeriesPrecision, "erfc " + S(x));
    fiFNorm(&x, &r);
    ExpectClose(r, Mp(1) - UpperTail(X), kSeriesPrecision, "FNorm " + S(x));
    fiPNorm(&x, &r);
    ExpectClose(r, Mp(2) * UpperTail(Abs(X)), kSeriesPrecision, "PNorm " + S(x));
  }
}

// The lower tail far from the centre keeps its digits.
TEST(DistribNormal, LowerTailFarOut) {
  const char *xs[] = {"-10", "-20", "-37.5"};
  for (const char *t : xs) {
    const zqreal x = Z(t);
    zqreal r{};
    fiFNorm(&x, &r);
    ExpectClose(r, UpperTail(Mp(0) - Exact(x)), kSeriesPrecision, std::string("FNorm ") + t);
  }
}

TEST(DistribNormal, DensityAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0005);
  for (int i = 0; i < 200; ++i) {
    const zqreal m = RandomIn(rng, -3, 3), sd = RandomLog(rng, -1, 1);
    // Within six standard deviations, where e^(-d^2/2) keeps its digits.
    const zqreal x = Z(std::to_string(Exact(m).d() + Exact(sd).d() * Exact(RandomIn(rng, -6, 6)).d()));
    zqreal r{};
    ASSERT_EQ(fiDNorm(&x, &m, &sd, &r), ERNone);
    const Mp d = (Exact(x) - Exact(m)) / Exact(sd);
    const Mp ref = Exp(Mp(0) - d * d / Mp(2)) / (Exact(sd) * Sqrt(Mp(2) * Exact(ZQ_PI_L)));
    ExpectClose(r, ref, 5e-13, "DNorm " + S(x));
  }
}

TEST(DistribNormal, SpecialValuesAndDomainErrors) {
  struct Case {
    const char *m, *v, *x, *expected;
    Errors code;
  };
  const Case tails[] = {
      {"nan", "1", "0", "nan", ERNone},   {"0", "-1", "0", "nan", ERInvalidInput}, {"0", "inf", "3", "0.5", ERNone},
      {"inf", "inf", "3", "nan", ERNone}, {"2", "0", "2", "nan", ERInvalidInput},  {"2", "0", "1", "1", ERNone},
      {"2", "0", "3", "0", ERNone},       {"0", "1", "inf", "0", ERNone},          {"0", "1", "-inf", "1", ERNone},
      {"inf", "1", "3", "1", ERNone},     {"inf", "1", "inf", "nan", ERNone},      {"0", "1", "1E30", "0", ERNone},
  };
  for (const Case &c : tails) {
    zqreal m = Z(c.m), v = Z(c.v), x = Z(c.x), r = ZQ_7;
    EXPECT_EQ(fiUTPN(&m, &v, &x, &r), c.code) << c.m << " " << c.v << " " << c.x;
    EXPECT_TRUE(Same(r, Z(c.expected))) << c.m << " " << c.v << " " << c.x << ": " << S(r);
  }
  // Quantiles keep the form m + sqrt(v) x for special means and variances.
  const Case quantiles[] = {
      {"nan", "1", "0.5", "nan", ERNone}, {"0", "-2", "0.5", "nan", ERInvalidInput},
      {"inf", "1", "0.3", "inf", ERNone}, {"-inf", "1", "0.3", "-inf", ERNone},
      {"3", "0", "0.3", "3", ERNone},     {"3", "inf", "0.9", "inf", ERNone},
      {"3", "inf", "0.5", "nan", ERNone}, {"inf", "1", "0", "nan", ERNone},
  };
  for (const Case &c : quantiles) {
    zqreal m = Z(c.m), v = Z(c.v), p = Z(c.x), r = ZQ_7;
    EXPECT_EQ(fiIUTPN(&m, &v, &p, &r), c.code) << c.m << " " << c.v << " " << c.x;
    const zqreal expected = Z(c.expected);
    if (zqIsInf(&expected))
      EXPECT_EQ(r.kind, expected.kind) << c.m << " " << c.v << " " << c.x << ": " << S(r);
    else
      EXPECT_TRUE(Same(r, expected)) << c.m << " " << c.v << " " << c.x << ": " << S(r);
  }
  // A probability outside [0, 1] and a bad density leave the output alone.
  for (const char *p : {"-0.1", "1.5", "inf", "-inf"}) {
    zqreal m = ZQ_0, v = ZQ_1, pv = Z(p), r = ZQ_7;
    EXPECT_EQ(fiIUTPN(&m, &v, &pv, &r), ERInvalidInput) << p;
    EXPECT_TRUE(Same(r, ZQ_7)) << p;
  }
  for (const char *sd : {"0", "-1", "nan"}) {
    zqreal x = ZQ_1, m = ZQ_0, s = Z(sd), r = ZQ_7;
    EXPECT_EQ(fiDNorm(&x, &m, &s, &r), ERInvalidInput) << sd;
    EXPECT_TRUE(Same(r, ZQ_7)) << sd;
  }
  zqreal x = ZQ_1, m = ZQ_PInf, s = ZQ_1, r = ZQ_7;
  EXPECT_EQ(fiDNorm(&x, &m, &s, &r), ERInvalidInput);
  m = ZQ_0;
  s = ZQ_PInf;
  EXPECT_EQ(fiDNorm(&x, &m, &s, &r), ERNone);
  EXPECT_TRUE(Same(r, ZQ_0));
  // Infinite arguments of the cumulative forms, and a null output.
  x = ZQ_NInf;
  EXPECT_EQ(fiFNorm(&x, &r), ERNone);
  EXPECT_TRUE(Same(r, ZQ_0));
  x = ZQ_PInf;
  fiErf(&x, &r);
  EXPECT_TRUE(Same(r, ZQ_1)) << S(r);
  fiErfc(&x, &r);
  EXPECT_TRUE(Same(r, ZQ_0)) << S(r);
  x = ZQ_0;
  fiPNorm(&x, &r);
  EXPECT_TRUE(Same(r, ZQ_1));
  EXPECT_EQ(fiFNorm(&x, nullptr), ERNone);
}

}  // namespace
