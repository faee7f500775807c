// Complex exponentials, logarithms, trigonometric and hyperbolic functions and their inverses.
#include <gtest/gtest.h>

#include "complex_oracle.h"
#include "decimal/complex.h"
#include "zq_test_util.h"

using namespace cxo;

namespace {

using Fn = Errors (*)(const ZQ_Complex *, ZQ_Complex *, TAngleMode);
using Oracle = C (*)(const C &, TAngleMode);

// The tests check the complex functions against MPFR oracles at random points and against fixed
// values at zeros, poles and branch cuts. The table pairs each function with an oracle that works
// in radians; the small helpers around it convert angles from the mode on the way in or to the
// mode on the way out. Tan and Cot fix the last argument of cTan, true for the tangent and false
// for the cotangent, so that both fit the common signature. Results go through Near where rounding
// is allowed and through SameC where the digits must match.
Errors Tan(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) { return cTan(z, r, m, true); }
Errors Cot(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) { return cTan(z, r, m, false); }

// Angles inside the argument (real part of the trigonometric functions, imaginary part of the
// hyperbolic ones) and inside the result (the other way round for the inverses) are in the mode.
C ReIn(const C &z, TAngleMode m) { return {FromMode(z.re, m), z.im}; }
C ImIn(const C &z, TAngleMode m) { return {z.re, FromMode(z.im, m)}; }
C ReOut(const C &z, TAngleMode m) { return {ToMode(z.re, m), z.im}; }
C ImOut(const C &z, TAngleMode m) { return {z.re, ToMode(z.im, m)}; }

struct FnCase {
  const char *name;
  Fn f;
  Oracle oracle;
  // The ranges follow the growth of the functions: a logarithm stays small even for exponents of
  // 40, while the exponential of such an argument would overflow.
  int lo, hi;  // exponent range of the random parts
  double tol;
};

const FnCase kFunctions[] = {
    {"exp", cExp, [](const C &z, TAngleMode m) { return Exp(ImIn(z, m)); }, -3, 2, 1e-12},
    {"alog", cALog,
     [](const C &z, TAngleMode m) {
       // 10^z is computed as exp(z ln 10). Both parts are scaled first, and only the scaled
       // imaginary part is read as an angle in the mode.
       M ln10 = Apply(mpfr_log, M(10));
       return Exp(ImIn({z.re * ln10, z.im * ln10}, m));
     },
     -3, 1, 1e-12},
    {"ln", cLn, [](const C &z, TAngleMode m) { return ImOut(Log(z), m); }, -40, 40, 1e-13},
    {"log", cLog,
     [](const C &z, TAngleMode m) {
       // The angle goes to the mode before the division by ln 10, so the imaginary part is scaled
       // too. For -100 in degrees the oracle gives 2 and 180 / 2.302585, about 78.173.
       C l = ImOut(Log(z), m);
       M ln10 = Apply(mpfr_log, M(10));
       return C{l.re / ln10, l.im / ln10};
     },
     -40, 40, 1e-13},
    {"sin", cSin, [](const C &z, TAngleMode m) { return Sin(ReIn(z, m)); }, -3, 2, 1e-12},
    {"cos", cCos, [](const C &z, TAngleMode m) { return Cos(ReIn(z, m)); }, -3, 2, 1e-12},
    {"tan", Tan, [](const C &z, TAngleMode m) { return Tan(ReIn(z, m)); }, -3, 2, 1e-12},
    {"cot", Cot, [](const C &z, TAngleMode m) { return Real(1) / Tan(ReIn(z, m)); }, -3, 2, 1e-12},
    {"sinh", cSinh, [](const C &z, TAngleMode m) { return Sinh(ImIn(z, m)); }, -3, 2, 1e-12},
    {"cosh", cCosh, [](const C &z, TAngleMode m) { return Cosh(ImIn(z, m)); }, -3, 2, 1e-12},
    {"tanh", cTanh, [](const C &z, TAngleMode m) { return Tanh(ImIn(z, m)); }, -3, 2, 1e-12},
    {"asin", cASin, [](const C &z, TAngleMode m) { return ReOut(Asin(z), m); }, -6, 6, 1e-12},
    {"acos", cACos, [](const C &z, TAngleMode m) { return ReOut(Acos(z), m); }, -6, 6, 1e-12},
    {"atan", cATan, [](const C &z, TAngleMode m) { return ReOut(Atan(z), m); }, -6, 6, 1e-12},
    {"acot", cACot, [](const C &z, TAngleMode m) { return ReOut(Atan(Real(1) / z), m); }, -6, 6, 1e-12},
    {"asinh", cASinh, [](const C &z, TAngleMode m) { return ImOut(Asinh(z), m); }, -6, 6, 1e-12},
    {"acosh", cACosh, [](const C &z, TAngleMode m) { return ImOut(Acosh(z), m); }, -6, 6, 1e-12},
    {"atanh", cATanh, [](const C &z, TAngleMode m) { return ImOut(Atanh(z), m); }, -6, 6, 1e-12},
};

TEST(ComplexFunctions, AgreeWithMpfrInEachMode) {
  for (const auto &c : kFunctions) {
    RandomReals rnd(c.lo, c.hi);
    for (int i = 0; i < 120; ++i) {
      ZQ_Complex z = rnd.NextComplex(), r{};
      // Cycles through the three angle modes, so each function gets forty points in each.
      TAngleMode m = TAngleMode(i % 3);
      // A rounded result may report ERInexact, so the status has an upper bound instead of having
      // to equal ERNone.
      EXPECT_LE(c.f(&z, &r, m), ERInexact) << c.name << Str(z);
      EXPECT_TRUE(Near(r, c.oracle(FromZ(z), m), c.tol)) << c.name << Str(z) << " mode " << m;
    }
  }
}

// ---- Exponential and logarithms ---------------------------------------------------------------------

TEST(ComplexExpLog, ExactValuesAndLogOfZero) {
  // A half turn must give exactly -1 with an imaginary part of exactly 0, with no residue from a
  // rounded pi. The quarter turn of 100 grads below likewise gives exactly i.
  ZQ_Complex r{}, z = Z2("0", "180");
  EXPECT_EQ(cExp(&z, &r, AngleDegrees), ERNone);
  EXPECT_TRUE(SameC(r, "-1", "0"));
  z = Z2("0", "100");
  cExp(&z, &r, AngleGrads);
  EXPECT_TRUE(SameC(r, "0", "1"));
  z = Z2("2", "0");
  cALog(&z, &r, AngleRadians);
  EXPECT_TRUE(SameC(Round12(r), "100", "0"));

  // On the negative real axis the argument is plus a half turn, not minus: pi in radians and 180
  // in degrees.
  z = Z2("-1", "0");
  EXPECT_EQ(cLn(&z, &r, AngleRadians), ERNone);
  EXPECT_TRUE(SameC(r, "0", "3.14159265358979"));
  cLn(&z, &r, AngleDegrees);
  EXPECT_TRUE(SameC(r, "0", "180"));
  z = Z2("-100", "0");
  cLog(&z, &r, AngleRadians);
  EXPECT_TRUE(SameC(Round12(r), "2", "1.36437635384"));

  z = Z2("0", "0");
  // The logarithm of zero reports ERLnZero but still fills the result, with minus infinity and an
  // angle of 0.
  EXPECT_EQ(cLn(&z, &r, AngleRadians), ERLnZero);
  EXPECT_TRUE(SameC(r, "-inf", "0"));
  EXPECT_EQ(cLog(&z, &r, AngleRadians), ERLnZero);
  EXPECT_TRUE(SameC(r, "-inf", "0"));
}

// ln |z| keeps its digits near the unit circle, where x^2 + y^2 - 1 cancels.
TEST(ComplexExpLog, LogModulusNearOne) {
  // 0.36 + 0.64 is exactly 1, so the logarithm of the modulus must be exactly 0 by all three
  // routes: cLn, relncomp and lpn1.
  ZQ_Complex onCircle = Z2("0.6", "0.8"), r{};
  cLn(&onCircle, &r, AngleRadians);
  EXPECT_TRUE(zqtest::Same(r.re, ZQ_0)) << r.re;
  zqreal l{};
  relncomp(&onCircle, &l);
  EXPECT_TRUE(zqtest::Same(l, ZQ_0)) << l;
  EXPECT_TRUE(lpn1(&onCircle.re, &onCircle.im, &l) <= ERInexact && zqtest::Same(l, ZQ_0)) << l;

  // Points whose products (t + 1)(t - 1) are exact in fifteen digits, where x^2 + y^2 is not.
  const ZQ_Complex nearOne[] = {Z2("0.6000000000001", "0.8"), Z2("0.8", "-0.6000000000001"), Z2("1.0000000001", "0"),
                                Z2("0", "-0.99999999999"),    Z2("0.28", "0.9600001"),       Z2("0.0001", "0.0002")};
  for (const ZQ_Complex &z : nearOne) {
    // For t = 1.0000000001 the square is 1.00000000020000000001. Cut to fifteen digits, less 1, it
    // leaves just the five digits 2.0000E-10, whereas (t + 1)(t - 1) gives 2.0000000001E-10 in
    // full.
    M want = Apply(mpfr_log, Abs(FromZ(z)));
    cLn(&z, &r, AngleRadians);
    // Both imaginary parts are set to zero, so only the logarithm of the modulus is judged and not
    // the angle.
    EXPECT_TRUE(Near({r.re, ZQ_0}, {want, M(0)}, 1e-13)) << Str(z);
    relncomp(&z, &l);
    EXPECT_TRUE(Near({l, ZQ_0}, {want, M(0)}, 1e-13)) << Str(z);
  }
}

// ---- Trigonometric and hyperbolic ---------------------------------------------------------------------

TEST(ComplexTrig, ExactDegreeValues) {
  ZQ_Complex r{}, z = Z2("30", "0");
  EXPECT_EQ(cSin(&z, &r, AngleDegrees), ERNone);
  EXPECT_TRUE(SameC(r, "0.5", "0"));
  z = Z2("60", "0");
  EXPECT_EQ(cCos(&z, &r, AngleDegrees), ERNone);
  EXPECT_TRUE(SameC(r, "0.5", "0"));
  z = Z2("45", "0");
  cTan(&z, &r, AngleDegrees, true);
  EXPECT_TRUE(SameC(Round12(r), "1", "0"));
  cTan(&z, &r, AngleDegrees, false);
  EXPECT_TRUE(SameC(Round12(r), "1", "0"));
  // The hyperbolic functions take the angle of the imaginary part in the mode.
  z = Z2("0", "90");
  // sinh(iy) is i sin y and cosh(iy) is cos y, so a quarter turn gives i and 0, both exactly.
  cSinh(&z, &r, AngleDegrees);
  EXPECT_TRUE(SameC(r, "0", "1"));
  cCosh(&z, &r, AngleDegrees);
  EXPECT_TRUE(SameC(r, "0", "0"));
}

TEST(ComplexTrig, TangentAndCotangentAtTheirPoles) {
  ZQ_Complex r{}, z = Z2("90", "0");
  EXPECT_EQ(cTan(&z, &r, AngleDegrees, true), ERDivZ);
  EXPECT_TRUE(SameC(r, "inf", "0"));
  z = Z2("-100", "0");
  // The sign of the infinity follows the sign of the angle, although the tangent grows both ways
  // around the pole.
  EXPECT_EQ(cTan(&z, &r, AngleGrads, true), ERDivZ);
  EXPECT_TRUE(SameC(r, "-inf", "0"));
  z = Z2("0", "90");
  // tanh(iy) is i tan y, so the same pole shows up as an infinity in the imaginary part.
  EXPECT_EQ(cTanh(&z, &r, AngleDegrees), ERDivZ);
  EXPECT_TRUE(SameC(r, "0", "inf"));
  z = Z2("90", "0");
  // The cotangent of a quarter turn is zero.
  EXPECT_EQ(cTan(&z, &r, AngleDegrees, false), ERNone);
  EXPECT_TRUE(SameC(r, "0", "0"));
  z = Z2("100", "0");
  EXPECT_EQ(cTan(&z, &r, AngleGrads, false), ERNone);
  EXPECT_TRUE(SameC(r, "0", "0"));
}

TEST(ComplexTrig, LargeImaginaryPartsSaturateTheTangent) {
  // sinh and cosh of 800 are near 1E347 and almost cancel in the quotient. The real part is about
  // 2 sin 2 * e^-800, around 1E-347, and the imaginary part differs from 1 by a similar amount,
  // far below fifteen digits.
  ZQ_Complex r{}, z = Z2("1", "400");
  cTan(&z, &r, AngleRadians, true);
  EXPECT_TRUE(Near(r, Tan(FromZ(z))));
  EXPECT_TRUE(zqtest::Same(Round12(r).im, ZQ_1)) << Str(r);
  z = Z2("1", "-400");
  cTanh(&z, &r, AngleRadians);  // tanh of a real part of 1 and an angle of -400 radians
  EXPECT_TRUE(Near(r, Tanh(FromZ(z))));
}

// ---- Inverse functions and their branch cuts ----------------------------------------------------------

struct CutCase {
  const char *name;
  Fn f;
  ZQ_Complex z{};
  const char *re, *im;  // twelve digits
};

TEST(ComplexInverse, ValuesOnTheBranchCuts) {
  // Rows of asin and acos at the same point must add up to a quarter turn. At 2 the imaginary
  // parts -1.31695789692 and 1.31695789692 cancel, so the side chosen on the cut can only change
  // for both functions together.
  const CutCase cases[] = {
      // On the cuts of the inverse sine and cosine a plus zero imaginary part of a positive x is
      // taken from below, of a negative x from above.
      {"asin", cASin, Z2("2", "0"), "1.57079632679", "-1.31695789692"},
      {"asin", cASin, Z2("-2", "0"), "-1.57079632679", "1.31695789692"},
      {"acos", cACos, Z2("2", "0"), "0", "1.31695789692"},
      {"acos", cACos, Z2("-2", "0"), "3.14159265359", "-1.31695789692"},
      {"acos", cACos, Z2("1", "0"), "0", "0"},
      {"acos", cACos, Z2("-1", "0"), "3.14159265359", "0"},
      {"asin", cASin, Z2("0.5", "0"), "0.523598775598", "0"},
      // The inverse tangent's cuts on the imaginary axis beyond +-i: a plus zero x goes with y's sign.
      {"atan", cATan, Z2("0", "2"), "1.57079632679", "0.549306144334"},
      {"atan", cATan, Z2("0", "-2"), "-1.57079632679", "-0.549306144334"},
      {"atan", cATan, Z2("0", "0.5"), "0", "0.549306144334"},
      {"acosh", cACosh, Z2("0.5", "0"), "0", "1.0471975512"},
      {"acosh", cACosh, Z2("-2", "0"), "1.31695789692", "3.14159265359"},
      {"asinh", cASinh, Z2("0", "2"), "1.31695789692", "1.57079632679"},
      {"asinh", cASinh, Z2("0", "-2"), "-1.31695789692", "-1.57079632679"},
      {"atanh", cATanh, Z2("2", "0"), "0.549306144334", "-1.57079632679"},
      {"atanh", cATanh, Z2("-2", "0"), "-0.549306144334", "1.57079632679"},
      {"ln", cLn, Z2("-2", "0"), "0.69314718056", "3.14159265359"},
  };
  for (const auto &c : cases) {
    ZQ_Complex r{};
    EXPECT_LE(c.f(&c.z, &r, AngleRadians), ERInexact) << c.name << Str(c.z);
    EXPECT_TRUE(SameC(Round12(r), c.re, c.im)) << c.name << Str(c.z);
  }
}

// Just off a cut the principal values hold, and the value on the cut equals the one on its side.
TEST(ComplexInverse, ContinuityAcrossTheCuts) {
  struct {
    const char *name;
    Fn f;
    Oracle oracle;
    // sameSide lies 1E-20 off the cut on the side whose value the function takes on the cut
    // itself; otherSide is its mirror image across the cut.
    ZQ_Complex onCut{}, sameSide{}, otherSide{};
  } cases[] = {
      {"asin", cASin, [](const C &z, TAngleMode) { return Asin(z); }, Z2("3", "0"), Z2("3", "-1E-20"),
       Z2("3", "1E-20")},
      {"asin", cASin, [](const C &z, TAngleMode) { return Asin(z); }, Z2("-3", "0"), Z2("-3", "1E-20"),
       Z2("-3", "-1E-20")},
      {"acos", cACos, [](const C &z, TAngleMode) { return Acos(z); }, Z2("1.5", "0"), Z2("1.5", "-1E-20"),
       Z2("1.5", "1E-20")},
      {"acos", cACos, [](const C &z, TAngleMode) { return Acos(z); }, Z2("-1.5", "0"), Z2("-1.5", "1E-20"),
       Z2("-1.5", "-1E-20")},
      {"atan", cATan, [](const C &z, TAngleMode) { return Atan(z); }, Z2("0", "3"), Z2("1E-20", "3"),
       Z2("-1E-20", "3")},
      {"atan", cATan, [](const C &z, TAngleMode) { return Atan(z); }, Z2("0", "-3"), Z2("-1E-20", "-3"),
       Z2("1E-20", "-3")},
      {"ln", cLn, [](const C &z, TAngleMode) { return Log(z); }, Z2("-3", "0"), Z2("-3", "1E-20"), Z2("-3", "-1E-20")},
  };
  for (const auto &c : cases) {
    ZQ_Complex on{}, same{}, other{};
    c.f(&c.onCut, &on, AngleRadians);
    c.f(&c.sameSide, &same, AngleRadians);
    c.f(&c.otherSide, &other, AngleRadians);
    // The oracle is asked only off the cut, where the principal value does not hinge on the sign
    // of a zero. A step of 1E-20 is too small to show in fifteen digits, so its value also serves
    // for the point on the cut.
    C sameWant = c.oracle(FromZ(c.sameSide), AngleRadians);
    C otherWant = c.oracle(FromZ(c.otherSide), AngleRadians);
    EXPECT_TRUE(Near(same, sameWant)) << c.name << Str(c.sameSide);
    EXPECT_TRUE(Near(other, otherWant)) << c.name << Str(c.otherSide);
    EXPECT_TRUE(Near(on, sameWant)) << c.name << Str(c.onCut);
    // Shows that the two sides really differ: for ln at -3 the imaginary parts are pi and -pi.
    // Without this check a function that is continuous there would pass as well.
    EXPECT_FALSE(Near(on, otherWant)) << c.name << Str(c.onCut);
  }
}

TEST(ComplexInverse, PolesOfTheInverseTangentAndCotangent) {
  ZQ_Complex r{}, z = Z2("0", "1");
  EXPECT_EQ(cATan(&z, &r, AngleRadians), ERDivZ);
  // At these poles the imaginary part is ZQ_Max or ZQ_NMax with the sign of y, unlike the poles of
  // cTan, which give an infinity.
  EXPECT_TRUE(zqtest::Same(r.re, ZQ_0) && zqtest::Same(r.im, ZQ_Max)) << Str(r);
  z = Z2("0", "-1");
  EXPECT_EQ(cATan(&z, &r, AngleDegrees), ERDivZ);
  EXPECT_TRUE(zqtest::Same(r.re, ZQ_0) && zqtest::Same(r.im, ZQ_NMax)) << Str(r);
  z = Z2("-1", "0");
  EXPECT_EQ(cATanh(&z, &r, AngleRadians), ERDivZ);

  for (const char *y : {"1", "-1"}) {
    z = Z2("0", y);
    // The inverse cotangent has its own error code at its poles, and the imaginary part is
    // ZQ_NInf_L for both i and -i.
    EXPECT_EQ(cACot(&z, &r, AngleRadians), ERInfiniteResult) << y;
    EXPECT_TRUE(zqtest::Same(r.re, ZQ_0) && zqtest::Same(r.im, ZQ_NInf_L)) << Str(r);
  }
  // At zero the formula atan(1 / z) used by the oracle has no value, so the expected quarter turn
  // is written out. The array is indexed by the numeric value of the mode: radians, degrees,
  // grads.
  z = Z2("0", "0");
  const char *quarter[] = {"1.5707963267949", "90", "100"};
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(cACot(&z, &r, TAngleMode(m)), ERNone);
    EXPECT_TRUE(SameC(r, quarter[m], "0")) << "mode " << m;
  }
  z = Z2("1", "0");
  cACot(&z, &r, AngleDegrees);
  EXPECT_TRUE(SameC(Round12(r), "45", "0"));
}

TEST(ComplexInverse, KernelFillsOnlyTheOutputsAsked) {
  ZQ_Complex z = Z2("0.3", "-2.5"), both[2]{}, one{};
  cASinACos(&z, &both[0], &both[1], AngleGrads);
  // A null pointer means that this output is not wanted. The other must come out equal to the one
  // from the call that asked for both, so leaving one out may not change the way the other is
  // computed.
  cASinACos(&z, nullptr, &one, AngleGrads);
  EXPECT_TRUE(cEQ(&one, &both[1]));
  cASinACos(&z, &one, nullptr, AngleGrads);
  EXPECT_TRUE(cEQ(&one, &both[0]));
  // asin z + acos z is a quarter turn.
  ZQ_Complex sum{};
  // The imaginary parts cancel and the real parts add up to 100 grads.
  cadd(&both[0], &both[1], &sum);
  EXPECT_TRUE(SameC(Round12(sum), "100", "0"));
}

TEST(ComplexInverse, InvertTheForwardFunctions) {
  RandomReals rnd(-2, 0, 777);
  struct {
    const char *name;
    Fn forward, inverse;
  } pairs[] = {{"sin", cSin, cASin},    {"cos", cCos, cACos},    {"tan", Tan, cATan},
               {"sinh", cSinh, cASinh}, {"cosh", cCosh, cACosh}, {"tanh", cTanh, cATanh}};
  for (const auto &p : pairs) {
    for (int i = 0; i < 60; ++i) {
      ZQ_Complex w = rnd.NextComplex(), z{}, back{};
      TAngleMode m = TAngleMode(i % 3);
      // The inverse has to come first. Its principal value maps back to w, whereas starting with
      // the forward function can lose whole turns: the sine of 180 degrees is 0, whose inverse
      // sine is 0.
      p.inverse(&w, &z, m);
      p.forward(&z, &back, m);
      // The rounding errors of two calls add up here, and the tolerance is ten times the 1e-12
      // allowed for a single function in the table.
      EXPECT_TRUE(Near(back, FromZ(w), 1e-11)) << p.name << Str(w) << " mode " << m;
    }
  }
}

}  // namespace
