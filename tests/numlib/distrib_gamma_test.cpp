// The gamma function, its logarithm and sign against MPFR, with poles and special values.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "numlib/distrib.h"
#include "tests/numlib/distrib_oracle.h"

namespace {

using namespace distribtest;
using zqtest::S;
using zqtest::Same;
using zqtest::Z;

zqreal Gamma(const zqreal &x) {
  zqreal r{};
  EXPECT_EQ(figamma(&x, &r), ERNone) << S(x);
  return r;
}

zqreal LnGammaZ(const zqreal &x) {
  zqreal r{};
  EXPECT_EQ(filnGamma(&x, &r), ERNone) << S(x);
  return r;
}

TEST(DistribGamma, KnownValues) {
  // sqrt(pi) to the working precision, give or take the rounding of the reduction's steps.
  ExpectClose(Gamma(Z("0.5")), Sqrt(Pi()), 1e-14, "Gamma(0.5)");
  EXPECT_TRUE(Same(UserValue(Gamma(Z("-0.5"))), Z("-3.54490770181")));
  EXPECT_TRUE(Same(Gamma(Z("2")), ZQ_1));
  EXPECT_TRUE(Same(UserValue(Gamma(Z("5"))), Z("24")));
  EXPECT_EQ(Gamma(Z("-13.5")).kind, ZQKindPos);
  EXPECT_EQ(Gamma(Z("-14.5")).kind, ZQKindNeg);
  const zqreal big = LnGammaZ(Z("-34.5"));
  EXPECT_TRUE(zqIsFinite(&big));
  ExpectClose(big, LnGamma(Exact(Z("-34.5"))), 1e-13, "lnGamma(-34.5)");
  // The exact six-term Stirling series beyond 1024; the exponent's argument near 6600 limits the
  // result to about 2 10^-14 times it (the logarithm's error times x).
  ExpectClose(Gamma(Z("1100")), distribtest::Gamma(Mp(1100)), 1.5e-10, "Gamma(1100)");
  ExpectClose(Gamma(Z("1776.4")), distribtest::Gamma(Exact(Z("1776.4"))), 2.7e-10, "Gamma(1776.4)");
}

// The reduction to [2, 3) and the series near zero carry the rational approximations: twelve
// digits throughout.
TEST(DistribGamma, GammaAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0101);
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    zqreal x;
    switch (i % 4) {
      case 0:
        x = RandomIn(rng, 0, 13);
        break;
      case 1:
        x = RandomIn(rng, -13, 0);
        break;
      case 2:
        x = RandomLog(rng, -12, -1.5);
        break;  // near zero, where 1/Gamma(x) = x S(x)
      default:
        x = RandomIn(rng, 1.9, 3.1);
        break;
    }
    if (i % 8 == 2) x = zqtest::Z("-" + S(x));
    compared += Agrees12(Gamma(x), distribtest::Gamma(Exact(x)), 30, "Gamma " + S(x));
  }
  EXPECT_GT(compared, 550);
}

// Beyond 13 the Stirling series and the reflection: e^((x - 1/2) ln x - x) carries the relative
// error of ln x (some 10^-14) times x ln x.
TEST(DistribGamma, GammaLargeArguments) {
  std::mt19937_64 rng(0x5eed0102);
  for (int i = 0; i < 300; ++i) {
    zqreal x = i % 3 ? RandomIn(rng, 13, 200) : RandomIn(rng, 200, 1776);
    if (i % 2) x = Z("-" + S(x));
    const double xd = std::fabs(Exact(x).d());
    ExpectClose(Gamma(x), distribtest::Gamma(Exact(x)), 1e-13 + 2e-14 * xd * std::log(xd), "Gamma " + S(x));
  }
}

TEST(DistribGamma, LnGammaAgainstMpfr) {
  std::mt19937_64 rng(0x5eed0103);
  int compared = 0;
  for (int i = 0; i < 600; ++i) {
    zqreal x;
    switch (i % 5) {
      case 0:
        x = RandomIn(rng, 0, 13);
        break;
      case 1:
        x = RandomIn(rng, 13, 34);
        break;
      case 2:
        x = RandomLog(rng, 1.6, 300);
        break;
      case 3:
        x = RandomIn(rng, -34, 0);
        break;
      default:
        x = RandomIn(rng, -1000, -34);
        break;
    }
    const Mp ref = LnGamma(Exact(x));
    // Near its zeros at 1 and 2 the logarithm is small; the check there is absolute.
    if (std::fabs(ref.d()) < 0.05) {
      EXPECT_LT(std::fabs((Exact(LnGammaZ(x)) - ref).d()), 1e-14) << S(x);
      continue;
    }
    compared += Agrees12(LnGammaZ(x), ref, 40, "lnGamma " + S(x));
  }
  EXPECT_GT(compared, 400);
}

TEST(DistribGamma, PolesSignsAndSpecialValues) {
  struct Case {
    const char *x;
    int8_t gammaKind;  // kind of Gamma(x) for a pole or special value
    int sign;
  };
  const Case cases[] = {
      {"0", ZQKindPInf, -1},   {"-1", ZQKindNInf, 1},  {"-2", ZQKindPInf, -1},     {"-7", ZQKindNInf, 1},
      {"-inf", ZQKindNInf, 0}, {"inf", ZQKindPInf, 1}, {"1776.47", ZQKindPInf, 1}, {"nan", ZQKindNaN, 0},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    EXPECT_EQ(figamma(&x, &r), ERNone) << c.x;
    EXPECT_EQ(r.kind, c.gammaKind) << c.x << ": " << S(r);
    EXPECT_EQ(fiSgnGamma(&x), c.sign) << c.x;
  }
  const char *signs[][2] = {{"0.5", "1"}, {"-0.5", "-1"}, {"-1.5", "1"}, {"-2.5", "-1"}, {"-13.5", "1"}, {"40", "1"}};
  for (const auto &s : signs) {
    const zqreal x = Z(s[0]);
    EXPECT_EQ(fiSgnGamma(&x), std::stoi(s[1])) << s[0];
    EXPECT_EQ(Gamma(x).kind < 0 ? -1 : 1, std::stoi(s[1])) << s[0];
  }
  // ln |Gamma| is +inf at the poles and from 10^1000 on, and 0 at 1 and 2.
  for (const char *t : {"0", "-3", "-inf", "inf", "1E1000", "5E1200"}) {
    const zqreal x = Z(t);
    EXPECT_EQ(LnGammaZ(x).kind, ZQKindPInf) << t;
  }
  const zqreal below = Z("9.99999999999999E999");
  const zqreal lnBelow = LnGammaZ(below);
  EXPECT_TRUE(zqIsFinite(&lnBelow)) << S(lnBelow);
  EXPECT_TRUE(Same(LnGammaZ(Z("1")), ZQ_0)) << S(LnGammaZ(Z("1")));
  EXPECT_TRUE(Same(LnGammaZ(Z("2")), ZQ_0));
  EXPECT_EQ(figamma(&below, nullptr), ERNone);
}

}  // namespace
