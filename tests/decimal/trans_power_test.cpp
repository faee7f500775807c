// Powers and roots: exact integer cases, the special-value table and the failure codes.
#include <gtest/gtest.h>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

// Textual operands are parsed and run through the power and root routines, and the tests pin the
// returned code together with the value. RunPow drives the fpow tables: it takes the flags from
// its caller, checks the code and the kind on the raw result, and checks digits only where the
// expectation is finite. Digits in the tables are compared after transtest::UserValue has rounded
// the raw result, which needs the code of the same call. Tests of unrounded working values, of
// fipow0p0_L and of roots call the routines directly. Rows share no state, so their order is free.
struct PowCase {
  const char *x, *y, *expect;  // expect compared after rounding to twelve digits
  Errors code;
};

void RunPow(const PowCase *cases, size_t n, int flags) {
  for (size_t i = 0; i < n; ++i) {
    const PowCase &c = cases[i];
    const zqreal x = Z(c.x), y = Z(c.y);
    // Starts at 5, a value no row expects, so a call that leaves its result unwritten fails the
    // comparison.
    zqreal r = ZQ_5;
    const Errors e = fpow(&x, &y, &r, flags);
    EXPECT_EQ(e, c.code) << c.x << " ^ " << c.y << " flags " << flags;
    const zqreal want = Z(c.expect);
    // The kind is compared for every row, because a not-a-number or an infinity skips the digit
    // check below.
    EXPECT_EQ(r.kind, want.kind) << c.x << " ^ " << c.y << " = " << S(r);
    if (zqIsFinite(&want)) {
      EXPECT_TRUE(Same(transtest::UserValue(r, e), want)) << c.x << " ^ " << c.y << " = " << S(r);
    }
  }
}

}  // namespace

TEST(TransPower, ExactIntegerPowersOfTen) {
  // An odd exponent keeps the sign of a negative base and an even one drops it: (-10)^3 is -1000,
  // (-10)^4 is 10000, and (-10)^49999 overflows to minus infinity.
  const PowCase cases[] = {
      {"10", "3", "1000", ERNone},     {"-10", "3", "-1000", ERNone},  {"-10", "4", "10000", ERNone},
      {"0.01", "-2", "10000", ERNone}, {"1E100", "-5", "0", ERNone},  // 1E-500: below the user range
      {"-1", "12345", "-1", ERNone},   {"10", "60000", "inf", ERNone}, {"-10", "49999", "-inf", ERNone},
      {"10", "-49999", "0", ERNone},
  };
  RunPow(cases, std::size(cases), PowSpecialValues);
  // The exact power itself is a working value.
  const zqreal x = Z("1E100"), y = Z("-5");
  zqreal r{};
  fpow(&x, &y, &r, PowSpecialValues);
  // Compared without UserValue: the power that the table above expects as 0 must leave fpow as
  // 10^(100 * -5) = 1E-500.
  EXPECT_TRUE(Same(r, Z("1E-500"))) << S(r);
}

TEST(TransPower, ZeroBaseAndZeroExponent) {
  const PowCase plain[] = {
      {"0", "-2", "inf", ERInfiniteResult},
      {"0", "-1", "inf", ERDivZ},  // y = -1 is 1/x
      {"0", "3", "0", ERNone},
      {"0", "0", "1", ERNone},
      {"7.5", "0", "1", ERNone},
      {"1.5", "2", "2.25", ERNone},
  };
  RunPow(plain, std::size(plain), PowSpecialValues);
  // The extra flag changes 0^0 from 1 to not-a-number with a code; -3 ^ 0 stays 1, so a zero
  // exponent alone does not trigger it.
  const PowCase undefined[] = {{"0", "0", "nan", ERUndefinedResult}, {"-3", "0", "1", ERNone}};
  RunPow(undefined, std::size(undefined), PowSpecialValues | PowZeroZeroUndefined);
  const zqreal zero = ZQ_0;
  zqreal r{};
  // fipow0p0_L takes no flags and treats 0^0 as fpow does with PowZeroZeroUndefined.
  EXPECT_EQ(fipow0p0_L(&zero, &zero, &r), ERUndefinedResult);
  EXPECT_TRUE(zqIsNaN(&r));
}

TEST(TransPower, NegativeBase) {
  // A negative base needs a whole exponent, so -8 ^ 0.5 fails. ERInexact is expected even where
  // the value is exact, as in (-2)^3 = -8, while 1.5 ^ 2 above expects ERNone.
  const PowCase cases[] = {
      {"-8", "0.5", "nan", ERxPowFractNeg},
      {"-2", "3", "-8", ERInexact},
      {"-2", "-3", "-0.125", ERInexact},
      {"-1.5", "4", "5.0625", ERInexact},
  };
  RunPow(cases, std::size(cases), PowSpecialValues);
}

TEST(TransPower, SpecialValues) {
  // A not-a-number operand passes through without a code, even in nan ^ 0, whereas an undefined
  // form such as 1 ^ inf gives not-a-number with a code of its own. Parity still counts for an
  // infinite base: -inf ^ 3 is -inf and -inf ^ 4 is inf.
  const PowCase cases[] = {
      {"nan", "0", "nan", ERNone},     {"2", "nan", "nan", ERNone},    {"-inf", "-inf", "0", ERNone},
      {"1", "-inf", "nan", ER1PowInf}, {"3", "-inf", "0", ERNone},     {"-0.5", "-inf", "nan", ERNegPowInf},
      {"0.5", "-inf", "inf", ERNone},  {"0", "-inf", "inf", ERNone},   {"0", "inf", "0", ERNone},
      {"1", "inf", "nan", ER1PowInf},  {"3", "inf", "inf", ERNone},    {"-1", "inf", "nan", ERNegPowInf},
      {"-0.5", "inf", "0", ERNone},    {"inf", "0", "nan", ERInfPow0}, {"inf", "0.5", "nan", ERInfPowFrac},
      {"-inf", "3", "-inf", ERNone},   {"-inf", "4", "inf", ERNone},   {"inf", "-3", "0", ERNone},
  };
  RunPow(cases, std::size(cases), PowSpecialValues);
}

TEST(TransPower, UserPrecisionPowerRounds) {
  const zqreal x = Z("2"), y = Z("0.5");
  zqreal r{};
  EXPECT_EQ(fipow0p0_L(&x, &y, &r), ERInexact);
  // No UserValue here, since fipow0p0_L must itself return twelve digits.
  EXPECT_TRUE(Same(r, Z("1.41421356237"))) << S(r);
  // Large results keep twelve good digits: 2^1000.5 = 1.5153420044823...E301.
  const zqreal y2 = Z("1000.5");
  fipow0p0_L(&x, &y2, &r);
  EXPECT_TRUE(Same(r, Z("1.51534200448E301"))) << S(r);
  // The exponential overflows to the largest finite value, which user precision clamps.
  const zqreal y3 = Z("1E7");
  fipow0p0_L(&x, &y3, &r);
  EXPECT_TRUE(Same(r, ZQ_Max_L)) << S(r);
}

// Exponents and root indices of a decimal exponent near 300, beyond what the double-double form
// of a real holds: a tiny one gives 1 and a huge one the end of the range, never not-a-number.
TEST(TransPower, ExponentsBeyondTheWideForm) {
  const PowCase powers[] = {
      {"2", "1E-286", "1", ERInexact},
      {"2", "1E-287", "1", ERInexact},
      {"1", "1E-290", "1", ERInexact},
      {"0.5", "1E-290", "1", ERInexact},
      {"2", "-1E-295", "1", ERInexact},
      {"1E400", "1E-299", "1", ERInexact},
      {"2", "5E300", "9.99999999999E499", ERInexact},
      {"0.5", "5E300", "0", ERInexact},
      {"2", "-5E300", "0", ERInexact},
      {"0.5", "-5E300", "9.99999999999E499", ERInexact},
  };
  RunPow(powers, std::size(powers), 0);
  // A root is x^(1/n), so the extremes swap against the powers: n = 1E-290 means an exponent of
  // 1E290 and runs to an end of the range, while n = 5E300 means 2E-301 and gives 1. The code is
  // the same for every row and has no field.
  struct RootCase {
    const char *x, *n, *expect;
  } roots[] = {
      {"2", "1E-290", "9.99999999999E499"},
      {"0.5", "1E-290", "0"},
      {"1", "1E-290", "1"},
      {"2", "-1E-290", "0"},
      {"2", "5E300", "1"},
      {"0.5", "5E300", "1"},
  };
  for (const RootCase &c : roots) {
    const zqreal x = Z(c.x), n = Z(c.n);
    zqreal r = ZQ_5;
    const Errors e = fnthroot(&x, &n, &r);
    EXPECT_EQ(e, ERInexact) << c.x << " root " << c.n;
    EXPECT_TRUE(Same(transtest::UserValue(r, e), Z(c.expect))) << c.x << " root " << c.n << " = " << S(r);
  }
}

TEST(TransRoot, RealRoots) {
  struct Case {
    const char *x, *n, *expect;
    Errors code;
  } cases[] = {
      {"-8", "3", "-2", ERInexact},
      {"8", "3", "2", ERInexact},
      {"16", "4", "2", ERInexact},
      {"-16", "4", "nan", ERxPowFractNeg},
      {"-8", "1.5", "nan", ERxPowFractNeg},
      {"0", "0", "0", ERNone},
      {"2", "0", "inf", ERNone},
      {"0.5", "0", "0", ERNone},
      {"-1", "0", "nan", ERNone},
      {"nan", "3", "nan", ERNone},
      {"0", "-inf", "inf", ERNone},
      {"1", "-inf", "1", ERNone},
      {"2", "-inf", "nan", ERooBounds},
      {"0", "inf", "0", ERNone},
      {"1", "inf", "1", ERNone},
      {"5", "inf", "nan", ERooBounds},
      {"inf", "1", "inf", ERNone},
      {"-inf", "3", "nan", ERooBounds},
  };
  for (const Case &c : cases) {
    const zqreal x = Z(c.x), n = Z(c.n);
    zqreal r = ZQ_5;
    const Errors e = finthroot(&x, &n, &r);
    EXPECT_EQ(e, c.code) << c.x << " root " << c.n;
    const zqreal want = Z(c.expect);
    EXPECT_EQ(r.kind, want.kind) << c.x << " root " << c.n << " = " << S(r);
    if (zqIsFinite(&want)) {
      EXPECT_TRUE(Same(transtest::UserValue(r, e), want)) << c.x << " root " << c.n << " = " << S(r);
    }
  }
}
