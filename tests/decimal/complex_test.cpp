// Complex arithmetic, modulus, argument and polar conversions.
#include <gtest/gtest.h>

#include "complex_oracle.h"
#include "decimal/complex.h"
#include "zq_test_util.h"

using namespace cxo;

namespace {

using Binary = Errors (*)(const ZQ_Complex *, const ZQ_Complex *, ZQ_Complex *);

// Checks complex arithmetic, equality, modulus, argument and polar conversion. A BinaryCase row
// carries its routine as a pointer, so one loop runs sums, differences, products and quotients
// through the same check of code and digits. Further tests cover what a digit comparison misses:
// output that aliases an input, and header fields that must survive. Polar form is tested in both
// directions and then as a round trip, and random operands are measured against the MPFR oracle.
struct BinaryCase {
  const char *name;
  Binary op;
  ZQ_Complex z{}, w{};
  const char *re, *im;
  Errors code;
};

TEST(ComplexArith, ExactAndSpecialCases) {
  const BinaryCase cases[] = {
      {"add", cadd, Z2("1", "2"), Z2("3", "-4"), "4", "-2", ERNone},
      {"sub", csub, Z2("1", "2"), Z2("3", "-4"), "-2", "6", ERNone},
      {"sub to zero", csub, Z2("1.5", "-2.5"), Z2("1.5", "-2.5"), "0", "0", ERNone},
      {"mul", cmul, Z2("1", "2"), Z2("3", "4"), "-5", "10", ERNone},
      {"mul by i", cmul, Z2("7", "-3"), ZQ_i, "3", "7", ERNone},
      {"div", cdiv, Z2("-5", "10"), Z2("3", "4"), "1", "2", ERNone},
      {"div inexact", cdiv, Z2("1", "0"), Z2("3", "0"), "0.333333333333333", "0", ERInexact},
      // Dividing by a complex zero: both numerators are products with w's zero parts, so 0/0 (5).
      {"div by zero", cdiv, Z2("1", "1"), Z2("0", "0"), "nan", "nan", ERZDivZ},
      {"div by zero, real", cdiv, Z2("-1", "0"), Z2("0", "0"), "nan", "nan", ERZDivZ},
      {"zero over zero", cdiv, Z2("0", "0"), Z2("0", "0"), "nan", "nan", ERZDivZ},
      // Special values follow the real routines part by part.
      {"add infinity", cadd, Z2("inf", "1"), Z2("1", "1"), "inf", "2", ERNone},
      {"infinity minus itself", csub, Z2("inf", "1"), Z2("inf", "1"), "nan", "0", ERNone},
      {"add nan", cadd, Z2("nan", "1"), Z2("1", "1"), "nan", "2", ERNone},
      {"infinity times i", cmul, Z2("inf", "0"), ZQ_i, "nan", "inf", ERInfMulZero},
      {"over infinity", cdiv, Z2("1", "1"), Z2("inf", "0"), "nan", "nan", ERInfDivInf},
  };
  for (const auto &c : cases) {
    ZQ_Complex r{};
    // The code is checked apart from the digits because not-a-number does not imply an error code:
    // infinity minus infinity gives nan with ERNone, while infinity times a zero part gives nan
    // with ERInfMulZero.
    EXPECT_EQ(c.op(&c.z, &c.w, &r), c.code) << c.name;
    EXPECT_TRUE(SameC(r, c.re, c.im)) << c.name;
  }
}

TEST(ComplexArith, RealOperandsAndReciprocal) {
  ZQ_Complex r{};
  ZQ_Complex z = Z2("2", "-3");
  zqreal four = zqtest::Z("4"), zero = ZQ_0;
  EXPECT_EQ(cdivr(&z, &four, &r), ERNone);
  EXPECT_TRUE(SameC(r, "0.5", "-0.75"));
  // A real zero divides the two parts separately, so 2/0 and -3/0 become infinities with their own
  // signs and the code is ERDivZ. A complex zero, as in crdiv below, gives ERZDivZ instead.
  EXPECT_EQ(cdivr(&z, &zero, &r), ERDivZ);
  EXPECT_TRUE(SameC(r, "inf", "-inf"));
  // 13 / (2 - 3i) = 2 + 3i.
  zqreal thirteen = zqtest::Z("13");
  EXPECT_EQ(crdiv(&thirteen, &z, &r), ERNone);
  EXPECT_TRUE(SameC(r, "2", "3"));
  ZQ_Complex zero2 = Z2("0", "0");
  EXPECT_EQ(crdiv(&thirteen, &zero2, &r), ERZDivZ);
  EXPECT_EQ(cInv(&zero2, &r), ERZDivZ);
  ZQ_Complex twoI = Z2("0", "2");
  // 1 / (2i) has numerators 0 and -2 over 4, so the real part is a zero whose sign is then checked
  // on its own.
  EXPECT_EQ(cInv(&twoI, &r), ERNone);
  EXPECT_TRUE(SameC(r, "0", "-0.5"));
  EXPECT_FALSE(zqIsNeg(&r.re)) << "a zero part stays plus zero";
}

TEST(ComplexArith, OutputMayAliasAnInput) {
  ZQ_Complex z = Z2("1", "2"), w = Z2("3", "4");
  // Both inputs and the output are one object. If the real part -3 were stored before the
  // imaginary part was computed, that part would come out as -3 * 2 + 2 * -3 = -12 instead of 4.
  cmul(&z, &z, &z);
  EXPECT_TRUE(SameC(z, "-3", "4"));
  cdiv(&z, &w, &w);  // (-3 + 4i) / (3 + 4i) = (7 + 24i) / 25
  EXPECT_TRUE(SameC(w, "0.28", "0.96"));
  // 0.28^2 + 0.96^2 is exactly 1, so the reciprocal is the conjugate and the chain stays free of
  // rounding.
  cInv(&w, &w);
  EXPECT_TRUE(SameC(w, "0.28", "-0.96"));
  crdiv(&ZQ_1, &w, &w);
  EXPECT_TRUE(SameC(w, "0.28", "0.96"));
  csub(&w, &w, &w);
  EXPECT_TRUE(SameC(w, "0", "0"));
}

TEST(ComplexArith, OutputKeepsItsReferenceCounts) {
  ZQ_Complex z = Z2("1", "2"), w = Z2("3", "4"), r = Z2("0", "0");
  // The counts belong to the record that receives the result, not to the number. A routine that
  // copied a whole temporary over the output would wipe the 7 and 9.
  r.re.refCount = 7;
  r.im.refCount = 9;
  cmul(&z, &w, &r);
  EXPECT_EQ(r.re.refCount, 7);
  EXPECT_EQ(r.im.refCount, 9);
  zqreal a = ZQ_0;
  a.refCount = 3;
  // The same rule holds for a routine whose output is a single real.
  cArg(&z, &a, AngleDegrees);
  EXPECT_EQ(a.refCount, 3);
}

TEST(ComplexArith, Equality) {
  ZQ_Complex a = Z2("1.5", "-2"), b = Z2("1.5", "-2"), c = Z2("1.5", "2"), n = Z2("nan", "0");
  b.re.type = 0;  // header bytes do not matter
  EXPECT_TRUE(cEQ(&a, &b));
  EXPECT_FALSE(cEQ(&a, &c));
  // Both arguments are the same object, so a shortcut that compares addresses would fail here:
  // not-a-number is unequal to itself.
  EXPECT_FALSE(cEQ(&n, &n));
}

TEST(ComplexArith, AgreesWithMpfr) {
  // Exponents from -40 to 40 mix operands of very different size, so in many sums the smaller term
  // drops out entirely.
  RandomReals rnd(-40, 40);
  for (int i = 0; i < 300; ++i) {
    ZQ_Complex z = rnd.NextComplex(), w = rnd.NextComplex(), r{};
    C zz = FromZ(z), ww = FromZ(w);
    cadd(&z, &w, &r);
    EXPECT_TRUE(Near(r, zz + ww, 1e-14)) << i;
    cmul(&z, &w, &r);
    // A part of a product is a difference or sum of two products and can cancel. Near weighs the
    // error against the modulus, which is why such a part does not fail the test; the bound is ten
    // times wider than for a sum.
    EXPECT_TRUE(Near(r, zz * ww, 1e-13)) << i;
    cdiv(&z, &w, &r);
    EXPECT_TRUE(Near(r, zz / ww, 1e-13)) << i;
  }
}

// ---- Modulus, argument, polar form ------------------------------------------------------------------

struct ArgCase {
  ZQ_Complex z{};
  // The same angle in the three modes, rounded to twelve digits before the comparison.
  const char *rad, *deg, *grad;
  Errors code;
};

TEST(ComplexPolar, ArgumentInEachMode) {
  const ArgCase cases[] = {
      {Z2("-1", "0"), "3.14159265358979", "180", "200", ERNone},
      {Z2("0", "-2"), "-1.5707963267949", "-90", "-100", ERNone},
      {Z2("0", "2"), "1.5707963267949", "90", "100", ERNone},
      {Z2("0", "0"), "0", "0", "0", ERNone},
      {Z2("5", "0"), "0", "0", "0", ERNone},
      {Z2("3", "3"), "0.785398163397448", "45", "50", ERNone},
      {Z2("-2", "2"), "2.35619449019234", "135", "150", ERNone},
      {Z2("-2", "-2"), "-2.35619449019234", "-135", "-150", ERNone},
      {Z2("nan", "1"), "nan", "nan", "nan", ERNone},
      {Z2("1", "inf"), "1.5707963267949", "90", "100", ERNone},
      {Z2("inf", "-inf"), "nan", "nan", "nan", ERInfDivInf},
  };
  for (const auto &c : cases) {
    // The index is also used as TAngleMode(m), so the order radians, degrees, grads must match the
    // enumeration.
    const char *want[] = {c.rad, c.deg, c.grad};
    for (int m = 0; m < 3; ++m) {
      zqreal a{};
      Errors e = cArg(&c.z, &a, TAngleMode(m));
      // A row with ERNone also accepts ERInexact, since most angles are rounded. This relies on
      // the two lowest codes being these; higher ones must match exactly.
      if (c.code >= 2)
        EXPECT_EQ(e, c.code);
      else
        EXPECT_LE(e, ERInexact);
      // Both sides are cut to twelve digits, so 3.14159265358979 is compared as 3.14159265359 and
      // noise in the last three digits does not count.
      fNorm_L(ERNone, &a);
      zqreal w = zqtest::Z(want[m]);
      fNorm_L(ERNone, &w);
      EXPECT_TRUE(zqtest::Same(a, w)) << Str(c.z) << " mode " << m << ": " << a;
    }
  }
}

// A polar number whose angle is the 12-digit value of a whole number of quarter turns lies on the
// axis: 2∡π is -2 (its angle pi, not -pi below the axis), 2∡(π/2) is 2i; other angles are left
// to the sine and cosine.
TEST(ComplexPolar, QuarterTurnsInRadiansLieOnTheAxes) {
  // 3.14159265359 lies about 2.07E-13 above pi, so plain sine would give 2∡3.14159265359 an
  // imaginary part near -4.1E-13 instead of 0. The rows include both the twelve-digit and the
  // fifteen-digit spelling of pi.
  struct Case {
    const char *angle, *re, *im;
  } cases[] = {{"3.14159265359", "-2", "0"},  {"3.14159265358979", "-2", "0"}, {"1.57079632679", "0", "2"},
               {"-1.57079632679", "0", "-2"}, {"4.71238898038", "0", "-2"},    {"6.28318530718", "2", "0"},
               {"-3.14159265359", "-2", "0"}};
  const zqreal two = zqtest::Z("2");
  for (const Case &c : cases) {
    ZQ_Complex r{};
    const zqreal angle = zqtest::Z(c.angle);
    cRealToComplexPolar(&two, &angle, &r, AngleRadians);
    EXPECT_TRUE(zqtest::Same(r.re, zqtest::Z(c.re)) && zqtest::Same(r.im, zqtest::Z(c.im)))
        << c.angle << ": " << Str(r);
  }
  ZQ_Complex r{}, polar{};
  const zqreal pi = zqtest::Z("3.14159265359");
  cRealToComplexPolar(&two, &pi, &r, AngleRadians);
  // Back to polar form, where a tiny negative imaginary part would flip the angle from pi to -pi.
  // The exact zero from the previous call prevents that.
  cComplexInPolar(&r, &polar, AngleRadians);
  fNorm_L(ERNone, &polar.im);
  EXPECT_FALSE(zqIsNeg(&polar.im)) << "the angle is pi, not -pi";
  // This angle is 5.36E-8 short of pi, far outside twelve-digit rounding, so the imaginary part of
  // about 1.07E-7 must survive.
  const zqreal near = zqtest::Z("3.1415926");
  cRealToComplexPolar(&two, &near, &r, AngleRadians);
  EXPECT_FALSE(zqIsZero(&r.im)) << "an angle near pi keeps its sine";
}

TEST(ComplexPolar, ArgumentAgreesWithMpfr) {
  RandomReals rnd(-6, 6);
  for (int i = 0; i < 300; ++i) {
    ZQ_Complex z = rnd.NextComplex();
    C zz = FromZ(z);
    for (int m = 0; m < 3; ++m) {
      zqreal a{};
      cArg(&z, &a, TAngleMode(m));
      // The angle is wrapped as a complex value with zero imaginary part, so Near measures the
      // error relative to the angle itself.
      EXPECT_TRUE(Near({a, ZQ_0}, {ToMode(Arg(zz), TAngleMode(m)), M(0)}, 1e-13)) << Str(z) << " mode " << m;
    }
  }
}

TEST(ComplexPolar, Modulus) {
  ZQ_Complex z = Z2("-3", "4");
  zqreal a{};
  EXPECT_EQ(cAbs(&z, &a), ERNone);
  EXPECT_TRUE(zqtest::Same(a, zqtest::Z("5")));
  z = Z2("1", "1");
  EXPECT_EQ(cAbs(&z, &a), ERInexact);
  // Compared at all fifteen digits. The root of 2 continues 1.41421356237309 5048, so a change in
  // how the last digit is formed shows up here.
  EXPECT_TRUE(zqtest::Same(a, zqtest::Z("1.41421356237309")));
  z = Z2("-inf", "1");
  cAbs(&z, &a);
  // One infinite part is enough for an infinite modulus, and its minus sign is dropped.
  EXPECT_EQ(a.kind, ZQKindPInf);
}

TEST(ComplexPolar, ToPolarForm) {
  ZQ_Complex z = Z2("-2", "0"), r{};
  // Polar form reuses ZQ_Complex: the modulus goes to re and the angle, in the given mode, to im.
  EXPECT_EQ(cComplexInPolar(&z, &r, AngleGrads), ERNone);
  EXPECT_TRUE(SameC(r, "2", "200"));
  z = Z2("3", "-4");
  EXPECT_EQ(cComplexInPolar(&z, &r, AngleDegrees), ERNone);
  EXPECT_TRUE(SameC(Round12(r), "5", "-53.1301023542"));
  // A failed argument gives (0, 0) without a code.
  z = Z2("inf", "inf");
  EXPECT_EQ(cComplexInPolar(&z, &r, AngleRadians), ERNone);
  EXPECT_TRUE(SameC(r, "0", "0"));
}

TEST(ComplexPolar, FromPolarFormInEachMode) {
  struct {
    const char *rho, *angle;
    TAngleMode m;
    const char *re, *im;
  } cases[] = {
      {"2", "90", AngleDegrees, "0", "2"},
      {"2", "-180", AngleDegrees, "-2", "0"},
      {"3", "30", AngleDegrees, "2.59807621135", "1.5"},
      {"2", "100", AngleGrads, "0", "2"},
      {"2", "50", AngleGrads, "1.41421356237", "1.41421356237"},
      {"2", "0", AngleRadians, "2", "0"},
      {"2", "1", AngleRadians, "1.08060461174", "1.68294196962"},
      {"-1", "0.5", AngleRadians, "-0.87758256189", "-0.479425538604"},
  };
  for (const auto &c : cases) {
    zqreal rho = zqtest::Z(c.rho), angle = zqtest::Z(c.angle);
    ZQ_Complex r{};
    // ERNone is expected even where sine and cosine are rounded. A negative modulus is accepted
    // and negates both parts: -1 at 0.5 gives -cos 0.5 and -sin 0.5.
    EXPECT_EQ(cRealToComplexPolar(&rho, &angle, &r, c.m), ERNone);
    EXPECT_TRUE(SameC(Round12(r), c.re, c.im)) << c.rho << " at " << c.angle << " mode " << c.m;
  }
}

TEST(ComplexPolar, DegreeMarkOverridesTheMode) {
  zqreal rho = zqtest::Z("2"), angle = zqtest::Z("90");
  // The mark is a bit in the type field, so it is added with OR and the other bits of the header
  // stay.
  angle.type |= ZQTypeDegree;
  for (TAngleMode m : {AngleRadians, AngleDegrees, AngleGrads}) {
    ZQ_Complex r{};
    cRealToComplexPolar(&rho, &angle, &r, m);
    EXPECT_TRUE(SameC(r, "0", "2")) << "mode " << m;
  }
  // Without the mark, 90 is taken in the mode passed: 90 radians, with cosine -0.448 rather than
  // 0.
  angle.type &= ~ZQTypeDegree;
  ZQ_Complex r{};
  cRealToComplexPolar(&rho, &angle, &r, AngleRadians);
  EXPECT_TRUE(Near(r, {M(2) * Apply(mpfr_cos, M(90)), M(2) * Apply(mpfr_sin, M(90))}));
}

TEST(ComplexPolar, RoundTripsInEachMode) {
  RandomReals rnd(-5, 5);
  for (int i = 0; i < 200; ++i) {
    ZQ_Complex z = rnd.NextComplex(), p{}, back{};
    for (int m = 0; m < 3; ++m) {
      cComplexInPolar(&z, &p, TAngleMode(m));
      // The same mode must be used both ways, as the polar value does not record which unit its
      // angle is in. An error in the angle moves the point by that many radians times the modulus,
      // hence the wider 1e-12.
      cRealToComplexPolar(&p.re, &p.im, &back, TAngleMode(m));
      EXPECT_TRUE(Near(back, FromZ(z), 1e-12)) << Str(z) << " mode " << m;
    }
  }
}

}  // namespace
