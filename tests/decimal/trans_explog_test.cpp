// Exponential and logarithms: exact cases, special values, overflow and codes.
#include <gtest/gtest.h>

#include <string>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

TEST(TransExp, ZeroIsExact) {
  const zqreal zero = ZQ_0;
  zqreal e{}, em1{};
  EXPECT_EQ(fiexpm(&zero, &e, &em1), ERNone);
  EXPECT_TRUE(Same(e, ZQ_1)) << S(e);
  EXPECT_TRUE(Same(em1, ZQ_0)) << S(em1);
}

TEST(TransExp, OverflowGivesTheLargestValueOrZero) {
  zqreal e{}, em1{};
  const zqreal big = Z("230259"), nbig = Z("-230259");
  EXPECT_EQ(fiexpm(&big, &e, &em1), ERNone);
  EXPECT_TRUE(Same(e, ZQ_Max)) << S(e);
  EXPECT_TRUE(Same(em1, ZQ_Max)) << S(em1);
  EXPECT_EQ(fiexpm(&nbig, &e, &em1), ERNone);
  EXPECT_TRUE(Same(e, ZQ_0)) << S(e);
  EXPECT_TRUE(Same(em1, ZQ_N1)) << S(em1);
  // Just inside the working range: e^115000 = 10^49943.8...
  const zqreal inside = Z("115000");
  EXPECT_EQ(fiexpm(&inside, &e, nullptr), ERInexact);
  EXPECT_EQ(e.exp, 49943);
  EXPECT_EQ(e.kind, ZQKindPos);
}

TEST(TransExp, SpecialValues) {
  zqreal e{}, em1{};
  const zqreal ninf = ZQ_NInf, pinf = ZQ_PInf, nan = ZQ_NaN;
  EXPECT_EQ(fiexpm(&ninf, &e, &em1), ERNone);
  EXPECT_TRUE(Same(e, ZQ_0));
  EXPECT_TRUE(Same(em1, ZQ_N1));
  EXPECT_EQ(fiexpm(&pinf, &e, &em1), ERNone);
  EXPECT_EQ(e.kind, ZQKindPInf);
  EXPECT_EQ(em1.kind, ZQKindPInf);
  EXPECT_EQ(fiexpm(&nan, &e, &em1), ERNone);
  EXPECT_TRUE(zqIsNaN(&e) && zqIsNaN(&em1));
}

TEST(TransExp, UserPrecisionWrapperRoundsBothOutputs) {
  const zqreal one = ZQ_1, tiny = Z("-1E-20");
  zqreal e{}, em1{};
  EXPECT_EQ(fiexpm_L(&one, &e, &em1), ERInexact);
  EXPECT_TRUE(Same(e, Z("2.71828182846"))) << S(e);
  EXPECT_TRUE(Same(em1, Z("1.71828182846"))) << S(em1);
  // e^x - 1 keeps its digits for tiny x where e^x itself is 1.
  fiexpm_L(&tiny, &e, &em1);
  EXPECT_TRUE(Same(e, ZQ_1)) << S(e);
  EXPECT_TRUE(Same(em1, Z("-1E-20"))) << S(em1);
}

TEST(TransExp, OutputMayBeTheArgument) {
  zqreal x = ZQ_1;
  fiexpm(&x, &x, nullptr);
  EXPECT_TRUE(Same(transtest::UserValue(x, ERInexact), Z("2.71828182846"))) << S(x);
}

TEST(TransExp, PadeStepForSmallValues) {
  zqreal x = Z("0.001");
  fPadeExpm1(&x);
  // 2x / (2 - x) = 0.00100050025012506253...
  EXPECT_TRUE(Same(x, Z("1.00050025012506E-3"))) << S(x);
  zqreal tiny = Z("1E-16"), zero = ZQ_0;
  fPadeExpm1(&tiny);
  fPadeExpm1(&zero);
  EXPECT_TRUE(Same(tiny, Z("1E-16")));
  EXPECT_TRUE(Same(zero, ZQ_0));
}

TEST(TransLog, DomainCodes) {
  const transtest::SpecialCase cases[] = {
      {filn, "ln", "0", "-inf", ERLnZero},
      {filn, "ln", "-1", "nan", ERLnNeg},
      {filn, "ln", "-inf", "nan", ERLnNeg},
      {filn, "ln", "inf", "inf", ERNone},
      {filn, "ln", "nan", "nan", ERNone},
      {filn, "ln", "1", "0", ERNone},
      {filog, "log", "0", "-inf", ERLnZero},
      {filog, "log", "-5", "nan", ERLnNeg},
      {filog, "log", "10", "1", ERNone},
      {filog, "log", "inf", "inf", ERNone},
      {filnp1, "lnp1", "-1", "-inf", ERLnZero},
      {filnp1, "lnp1", "-2", "nan", ERLnNeg},
      {filnp1, "lnp1", "-inf", "nan", ERLnNeg},
      {filnp1, "lnp1", "0", "0", ERNone},
      {filnp1_L, "lnp1_L", "-1", "-inf", ERLnZero},
  };
  for (const transtest::SpecialCase &c : cases) transtest::ExpectSpecial(c);
  // The minus infinity of a logarithm of zero carries the largest mantissa.
  const zqreal zero = ZQ_0;
  zqreal r{};
  fLnCore(&zero, &r, false, false);
  EXPECT_TRUE(Same(r, ZQ_NInf));
}

TEST(TransLog, PowersOfTenAndOfE) {
  for (const char *x : {"100", "1E-300", "1E300", "0.001"}) {
    const zqreal v = Z(x);
    zqreal r{};
    const Errors e = filog(&v, &r);
    EXPECT_TRUE(Same(transtest::UserValue(r, e), Z(std::to_string(v.exp)))) << "log " << x << " = " << S(r);
  }
  const zqreal e = Z("2.71828182845905");
  zqreal r{};
  filn(&e, &r);
  EXPECT_TRUE(Same(transtest::UserValue(r, ERInexact), ZQ_1)) << S(r);
}

TEST(TransLog, LnOnePlusKeepsTinyArguments) {
  // ln(1 + x) = x - x^2/2 + ...: the digits of x survive where 1 + x would lose them.
  struct Case {
    const char *x, *expect;
  } cases[] = {
      {"1E-20", "1E-20"},           {"-1E-20", "-1E-20"}, {"3E-9", "2.9999999955E-9"}, {"-0.05", "-5.12932943876E-2"},
      {"0.05", "4.87901641694E-2"},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    const Errors e = filnp1_L(&x, &r);
    EXPECT_EQ(e, ERInexact) << c.x;
    EXPECT_TRUE(Same(r, Z(c.expect))) << c.x << " -> " << S(r);
  }
}

TEST(TransLog, KernelWithPlusOneFlags) {
  // fLnCore(t, plusOne) is -ln(1 - |t|); with the negative flag its negation ln(1 - |t|).
  const zqreal t = Z("-0.01");
  zqreal pos{}, neg{};
  fLnCore(&t, &pos, true, false);
  fLnCore(&t, &neg, true, true);
  EXPECT_TRUE(Same(transtest::UserValue(pos, ERInexact), Z("1.00503358535E-2"))) << S(pos);
  EXPECT_TRUE(Same(transtest::UserValue(neg, ERInexact), Z("-1.00503358535E-2"))) << S(neg);
  // Arguments beyond the small range the flag is meant for still give the same function.
  const zqreal half = Z("-0.5");
  fLnCore(&half, &neg, true, true);
  EXPECT_TRUE(Same(transtest::UserValue(neg, ERInexact), Z("-0.69314718056"))) << S(neg);
}

// Records from outside with leading zeros or a carry digit take the logarithm of the value they
// hold, as its fifteen-digit form does: the reduction reads no factor of a decade before its table
// (under the address sanitizer such a read fails the test). A value below the working range once
// normalised is zero.
TEST(TransLog, BadlyFormedMantissasTakeTheLogarithmOfTheirValue) {
  struct Case {
    zqreal badly;
    zqreal formed;
  };
  auto real = [](int32_t exp, uint64_t mant) { return zqreal{0, 0, ZQKindPos, exp, mant}; };
  const Case cases[] = {
      {real(0, 0x0001230000000000ULL), real(-2, 0x0123000000000000ULL)},   // 0.0123 at exponent 0
      {real(0, 0x0000000000000001ULL), real(-14, 0x0100000000000000ULL)},  // the last digit alone
      {real(1, 0x0010000000000000ULL), real(0, 0x0100000000000000ULL)},    // 1
      {real(0, 0x1500000000000000ULL), real(1, 0x0150000000000000ULL)},    // 15 with a carry digit
      {real(0, 0x1000000000000000ULL), real(1, 0x0100000000000000ULL)},    // 10 with a carry digit
      {real(5, 0x0000098765432100ULL), real(1, 0x0987654321000000ULL)},    // leading zeros at 10^5
      {real(-3, 0x0050000000000000ULL), real(-4, 0x0500000000000000ULL)},  // leading zeros below 1
  };
  for (const Case &c : cases) {
    zqreal got{}, want{};
    const Errors e = filn(&c.badly, &got), f = filn(&c.formed, &want);
    EXPECT_EQ(e, f) << S(c.formed);
    EXPECT_TRUE(Same(got, want)) << S(c.formed) << ": " << S(got) << " against " << S(want);
  }
  const zqreal tiny = real(-49999, 0x0001000000000000ULL);
  zqreal r{};
  EXPECT_EQ(filn(&tiny, &r), ERLnZero);
  EXPECT_TRUE(Same(r, ZQ_NInf)) << S(r);
}
