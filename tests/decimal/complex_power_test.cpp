// Complex powers and the square root.
#include <gtest/gtest.h>

#include "complex_oracle.h"
#include "decimal/complex.h"
#include "zq_test_util.h"

using namespace cxo;

namespace {

// Checks cpow, its inverse and mixed real forms, and cSqrt along two paths. Tables pin exact and
// special values together with return codes, while seeded random operands are compared with the
// MPFR oracle relative to the modulus. Most power results pass through Round12 first, because
// their digits beyond the twelfth are not pinned; the square root table compares unrounded output.
// A PowCase row holds z, w, the twelve-digit parts of z^w and the exact code.
struct PowCase {
  ZQ_Complex z{}, w{};
  const char *re, *im;  // twelve digits
  Errors code;
};

TEST(ComplexPower, SpecialAndExactCases) {
  const PowCase cases[] = {
      // Rational powers of negative reals land exactly on the axes.
      {Z2("-1", "0"), Z2("0.5", "0"), "0", "1", ERInexact},
      {Z2("-4", "0"), Z2("1.5", "0"), "0", "-8", ERInexact},
      {Z2("-2", "0"), Z2("3", "0"), "-8", "0", ERInexact},
      {Z2("-1", "0"), Z2("0.25", "0"), "0.707106781187", "0.707106781187", ERInexact},
      {Z2("2", "0"), Z2("0.5", "0"), "1.41421356237", "0", ERInexact},
      {Z2("0", "2"), Z2("0.5", "0"), "1", "1", ERInexact},
      // Squares and reciprocals are done directly.
      {Z2("1", "2"), Z2("2", "0"), "-3", "4", ERNone},
      {Z2("3", "4"), Z2("-1", "0"), "0.12", "-0.16", ERNone},
      // i^i = e^(-pi/2).
      {Z2("0", "1"), Z2("0", "1"), "0.207879576351", "0", ERNone},
      // Powers of zero.
      {Z2("0", "0"), Z2("2", "3"), "0", "0", ERNone},
      {Z2("0", "0"), Z2("0.5", "0"), "0", "0", ERNone},
      {Z2("0", "0"), Z2("2", "0"), "0", "0", ERNone},
      {Z2("0", "0"), Z2("0", "0"), "nan", "nan", ERUndefinedResult},
      {Z2("0", "0"), Z2("0", "1"), "nan", "nan", ERUndefinedResult},
      {Z2("0", "0"), Z2("-0.5", "-1"), "nan", "nan", ERUndefinedResult},
      {Z2("0", "0"), Z2("-2", "0"), "9.99999999999E499", "0", ERDivZ},
      {Z2("0", "0"), Z2("-1", "0"), "nan", "nan", ERZDivZ},
      // Not-a-number anywhere gives not-a-number.
      {Z2("nan", "0"), Z2("2", "0"), "nan", "nan", ERNone},
      {Z2("2", "1"), Z2("0.5", "nan"), "nan", "nan", ERNone},
  };
  for (const auto &c : cases) {
    ZQ_Complex r{};
    // The mode is the user's angle setting, and a power must not depend on it: digits and code
    // have to agree in all three modes.
    for (TAngleMode m : {AngleRadians, AngleDegrees, AngleGrads}) {
      EXPECT_EQ(cpow(&c.z, &c.w, &r, m), c.code) << Str(c.z) << "^" << Str(c.w);
      EXPECT_TRUE(SameC(Round12(r), c.re, c.im)) << Str(c.z) << "^" << Str(c.w) << " mode " << m;
    }
  }
  // -1 to the 0.5 is i without rounding.
  ZQ_Complex minusOne = Z2("-1", "0"), half = Z2("0.5", "0"), root{};
  cpow(&minusOne, &half, &root, AngleRadians);
  // No Round12 here, so a stray thirteenth to fifteenth digit in either part fails the test.
  EXPECT_TRUE(SameC(root, "0", "1"));
  // The overflowed power of zero is the largest working value, not an infinity.
  ZQ_Complex zero = Z2("0", "0"), w = Z2("-3", "0"), r{};
  cpow(&zero, &w, &r, AngleRadians);
  // Compared unrounded: the table above sees such a value after Round12, as 9.99999999999E499, and
  // could not tell it from a neighbour with the same twelve digits.
  EXPECT_TRUE(zqtest::Same(r.re, ZQ_Max)) << r.re;
}

TEST(ComplexPower, RealOperandsAndInversePowers) {
  ZQ_Complex r{}, z = Z2("-8", "0"), three = Z2("3", "0");
  // cpowinv raises z to 1/w. The principal cube root of -8 has modulus 2 and angle 60 degrees,
  // hence 1 + 1.732i and not the real root -2.
  EXPECT_EQ(cpowinv(&z, &three, &r, AngleRadians), ERInexact);
  EXPECT_TRUE(SameC(Round12(r), "1", "1.73205080757"));
  ZQ_Complex zero = Z2("0", "0");
  // The exponent would be 1/0, which is reported with the code of a complex division by zero.
  EXPECT_EQ(cpowinv(&z, &zero, &r, AngleRadians), ERZDivZ);

  zqreal two = zqtest::Z("2"), half = zqtest::Z("0.5");
  ZQ_Complex i = ZQ_i;
  // 2^i = cos(ln 2) + i sin(ln 2), with ln 2 in radians even though degree mode is passed.
  crpow(&two, &i, &r, AngleDegrees);
  EXPECT_TRUE(Near(r, {Apply(mpfr_cos, Apply(mpfr_log, M(2))), Apply(mpfr_sin, Apply(mpfr_log, M(2)))}));
  ZQ_Complex minusFour = Z2("-4", "0");
  EXPECT_EQ(cpowr(&minusFour, &half, &r, AngleGrads), ERInexact);
  EXPECT_TRUE(SameC(Round12(r), "0", "2"));
}

TEST(ComplexPower, AgreesWithMpfr) {
  // Exponents this small keep w * Log(z) moderate. The relative error of a power is about the
  // absolute error of that product, so larger operands would lose digits and outgrow the 1e-11
  // tolerance.
  RandomReals zr(-2, 1, 99), wr(-2, 0, 100);
  for (int i = 0; i < 200; ++i) {
    ZQ_Complex z = zr.NextComplex(), w = wr.NextComplex(), r{};
    // Remainders 0 and 3 leave both operands complex. The mode follows i % 3, and as 3 and 4 share
    // no factor, each operand shape meets each mode.
    if (i % 4 == 1) w.im = ZQ_0;  // real power of a complex number
    if (i % 4 == 2) {             // real power of a real, either sign
      z.im = ZQ_0;
      w.im = ZQ_0;
    }
    // Accepts exact and inexact results alike; a code that sorts above ERInexact is a failure.
    EXPECT_LE(cpow(&z, &w, &r, TAngleMode(i % 3)), ERInexact);
    EXPECT_TRUE(Near(r, Pow(FromZ(z), FromZ(w)), 1e-11)) << Str(z) << "^" << Str(w);
  }
}

// ---- Square root ---------------------------------------------------------------------------------------

TEST(ComplexSqrt, ExactCasesAndTheNegativeAxis) {
  // The rows at -4 with an imaginary part of 1E-20 or -1E-20 sit next to the cut. The small part
  // is 1E-20 / (2 * 2) = 2.5E-21, and computing it from modulus plus real part would cancel to 0
  // at fifteen digits. The sign of the imaginary part decides between 2i and -2i.
  struct {
    ZQ_Complex z{};
    const char *re, *im;
  } cases[] = {
      {Z2("-4", "0"), "0", "2"},
      {Z2("-4", "-1E-20"), "2.5E-21", "-2"},
      {Z2("-4", "1E-20"), "2.5E-21", "2"},
      {Z2("0", "0"), "0", "0"},
      {Z2("3", "4"), "2", "1"},
      {Z2("3", "-4"), "2", "-1"},
      {Z2("-3", "4"), "1", "2"},
      {Z2("-3", "-4"), "1", "-2"},
      {Z2("0", "2"), "1", "1"},
      {Z2("0", "-2"), "1", "-1"},
      {Z2("4", "0"), "2", "0"},
  };
  for (const auto &c : cases) {
    ZQ_Complex r{};
    EXPECT_EQ(cSqrt(&c.z, &r), ERNone) << Str(c.z);
    EXPECT_TRUE(SameC(r, c.re, c.im)) << Str(c.z);
  }
  // The larger part of the root of a right half-plane value, and the other part, leave rounded.
  ZQ_Complex two = Z2("2", "0"), twoI = Z2("0", "2E-7"), r{};
  cSqrt(&two, &r);
  EXPECT_TRUE(SameC(r, "1.41421356237", "0"));
  // The root of 2E-7 i has both parts equal to the root of 1E-7, and the unrounded output must
  // already stop at twelve digits.
  cSqrt(&twoI, &r);
  EXPECT_TRUE(SameC(r, "3.16227766017E-4", "3.16227766017E-4"));
  ZQ_Complex minusTwo = Z2("-2", "0");
  cSqrt(&minusTwo, &r);
  // Round12 is applied here, so this case does not ask that the root of a negative real leaves
  // already rounded.
  EXPECT_TRUE(SameC(Round12(r), "0", "1.41421356237"));
}

TEST(ComplexSqrt, AgreesWithMpfrAndSquaresBack) {
  RandomReals rnd(-30, 30, 4242);
  for (int i = 0; i < 300; ++i) {
    ZQ_Complex z = rnd.NextComplex(), r{}, sq{};
    cSqrt(&z, &r);
    EXPECT_TRUE(Near(r, Sqrt(FromZ(z)), 1e-11)) << Str(z);
    // Squaring doubles a relative error, hence 2e-11 against 1e-11 above. This check does not
    // involve the oracle's root, but it cannot see a wrong sign, which the comparison before it
    // does.
    cmul(&r, &r, &sq);
    EXPECT_TRUE(Near(sq, FromZ(z), 2e-11)) << Str(z);
  }
}

}  // namespace
