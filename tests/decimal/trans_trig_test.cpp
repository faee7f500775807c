// Trigonometric functions and their inverses: exact angles, poles, reduction and codes.
#include <gtest/gtest.h>

#include <vector>

#include "decimal/transcendental.h"
#include "trans_oracle.h"

using zqtest::S;
using zqtest::Same;
using zqtest::Z;

namespace {

// Angles go through fitrig and ratios through fiatrig, and the tests pin the returned code and the
// result. RunTrig serves both directions with one row layout: the mode is the unit of the argument
// in a forward row and the unit of the answer in an inverse one. Results in the tables are rounded
// by transtest::UserValue, using the code of the same call, before they are compared. Not-a-number
// results, raw digits, the type field and overlapping arguments are checked by direct calls.
struct TrigCase {
  TTrigOp op;
  TAngleMode mode;
  const char *x;
  const char *expect;  // compared after rounding to twelve digits
  Errors code;
};

void RunTrig(const std::vector<TrigCase> &cases, bool inverse) {
  for (const TrigCase &c : cases) {
    const zqreal x = Z(c.x);
    zqreal r{};
    const Errors e = inverse ? fiatrig(&x, &r, c.op, c.mode) : fitrig(&x, &r, c.op, c.mode);
    const char *name = inverse ? "inverse op " : "op ";
    EXPECT_EQ(e, c.code) << name << c.op << " mode " << c.mode << " of " << c.x;
    // Infinities take this path too, so the sign at a pole is checked here and not by a separate
    // look at the kind.
    EXPECT_TRUE(Same(transtest::UserValue(r, e), Z(c.expect)))
        << name << c.op << " mode " << c.mode << " of " << c.x << " = " << S(r);
  }
}

}  // namespace

TEST(TransTrig, ExactAnglesInDegreesAndGrads) {
  // The reduction is exact in degrees, and the angles of 45 and 30 degrees are rounded to twelve
  // digits, so these are exact with code 0 (or exact after rounding with code 1).
  RunTrig(
      {
          {TrigSin, AngleDegrees, "30", "0.5", ERNone},
          {TrigSin, AngleDegrees, "-30", "-0.5", ERNone},
          {TrigSin, AngleDegrees, "150", "0.5", ERNone},
          {TrigSin, AngleDegrees, "390", "0.5", ERNone},
          {TrigSin, AngleDegrees, "999999999750", "0.5", ERNone},
          {TrigCos, AngleDegrees, "60", "0.5", ERNone},
          {TrigCos, AngleDegrees, "-240", "-0.5", ERNone},
          {TrigTan, AngleDegrees, "45", "1", ERNone},
          {TrigTan, AngleDegrees, "135", "-1", ERNone},
          {TrigCot, AngleDegrees, "-45", "-1", ERNone},
          {TrigSin, AngleDegrees, "180", "0", ERInexact},
          {TrigCos, AngleDegrees, "90", "0", ERInexact},
          {TrigSin, AngleDegrees, "270", "-1", ERInexact},
          {TrigCos, AngleDegrees, "0", "1", ERNone},
          {TrigSin, AngleGrads, "100", "1", ERInexact},
          {TrigCos, AngleGrads, "200", "-1", ERInexact},
          {TrigTan, AngleGrads, "50", "1", ERNone},
      },
      false);
}

TEST(TransTrig, PolesOfTheTangent) {
  // Tangent at an odd multiple of a quarter turn: an infinity with code 31, plus from below.
  RunTrig(
      {
          {TrigTan, AngleDegrees, "90", "inf", ERInfiniteResult},
          {TrigTan, AngleDegrees, "-90", "-inf", ERInfiniteResult},
          {TrigTan, AngleDegrees, "270", "inf", ERInfiniteResult},
          {TrigTan, AngleGrads, "100", "inf", ERInfiniteResult},
          {TrigCot, AngleDegrees, "0", "-inf", ERInfiniteResult},
          {TrigCot, AngleDegrees, "180", "-inf", ERInfiniteResult},
      },
      false);
}

TEST(TransTrig, RadiansNearMultiplesOfPi) {
  // The 32-digit reduction keeps the digits that cancel: sin x = pi - x for x next to pi.
  RunTrig(
      {
          {TrigSin, AngleRadians, "3.14159265358979", "3.23846264338E-15", ERInexact},
          {TrigCos, AngleRadians, "1.5707963267949", "-3.38076867831E-15", ERInexact},
          {TrigTan, AngleRadians, "6.28318530717959", "3.52307471323E-15", ERInexact},
          {TrigSin, AngleRadians, "0", "0", ERNone},
          {TrigTan, AngleRadians, "1E-10", "1E-10", ERInexact},
          {TrigCot, AngleRadians, "1E-10", "1E10", ERInexact},
      },
      false);
}

TEST(TransTrig, SpecialArgumentsGiveNotANumberWithoutCode) {
  for (const char *x : {"inf", "-inf", "nan"}) {
    const zqreal v = Z(x);
    // Starts at 1 so that the not-a-number must have been written by the call.
    zqreal r = ZQ_1;
    EXPECT_EQ(fitrig(&v, &r, TrigSin, AngleRadians), ERNone) << x;
    EXPECT_TRUE(zqIsNaN(&r)) << x;
  }
}

TEST(TransTrig, InverseExactAngles) {
  // The inverse cotangent is odd here, so -1 gives -45 and not 135, while the inverse cosine runs
  // from 0 to 180. A quarter turn is exact as 90 degrees or 100 grads and expects ERNone; in
  // radians it is pi/2, which has no finite decimal form, and expects ERInexact.
  RunTrig(
      {
          {TrigTan, AngleDegrees, "1", "45", ERNone},
          {TrigTan, AngleDegrees, "-1", "-45", ERNone},
          {TrigCot, AngleDegrees, "-1", "-45", ERNone},
          {TrigTan, AngleDegrees, "inf", "90", ERNone},
          {TrigTan, AngleDegrees, "-inf", "-90", ERNone},
          {TrigCot, AngleDegrees, "-inf", "0", ERNone},
          {TrigCot, AngleDegrees, "0", "90", ERNone},
          {TrigCos, AngleDegrees, "0", "90", ERNone},
          {TrigCos, AngleDegrees, "1", "0", ERNone},
          {TrigCos, AngleDegrees, "-1", "180", ERNone},
          {TrigSin, AngleDegrees, "-1", "-90", ERNone},
          {TrigSin, AngleDegrees, "0", "0", ERNone},
          {TrigSin, AngleGrads, "1", "100", ERNone},
          {TrigTan, AngleGrads, "1", "50", ERNone},
          {TrigCos, AngleGrads, "-1", "200", ERNone},
          {TrigSin, AngleRadians, "1", "1.57079632679", ERInexact},
          {TrigTan, AngleRadians, "inf", "1.57079632679", ERInexact},
          {TrigCos, AngleRadians, "-1", "3.14159265359", ERInexact},
      },
      true);
}

TEST(TransTrig, InverseSineOfOneHalfIsExactInDegrees) {
  // One half gets ERNone for sine and cosine in degrees and for sine in grads, where the angle is
  // 100/3. The tangent row shows that the argument 0.5 alone does not earn that code.
  RunTrig(
      {
          {TrigSin, AngleDegrees, "0.5", "30", ERNone},
          {TrigSin, AngleDegrees, "-0.5", "-30", ERNone},
          {TrigCos, AngleDegrees, "0.5", "60", ERNone},
          {TrigCos, AngleDegrees, "-0.5", "120", ERNone},
          {TrigSin, AngleGrads, "0.5", "33.3333333333", ERNone},
          {TrigTan, AngleDegrees, "0.5", "26.5650511771", ERInexact},
      },
      true);
  // Every other result keeps fifteen digits: pi/6 = 0.523598775598298873...
  const zqreal half = Z("0.5");
  zqreal r{};
  EXPECT_EQ(fiatrig(&half, &r, TrigSin, AngleRadians), ERInexact);
  // The mantissa packs one decimal digit into four bits, so the mask picks the last three of
  // fifteen digits. They are 298, cut from 298873 and not rounded up to 299; a result already
  // rounded to twelve digits would show 000.
  EXPECT_EQ(r.mant & 0xFFF, 0x298u) << S(r);
}

TEST(TransTrig, InverseCosineOfNegativeArgumentsNearMinusOne) {
  // Arguments whose tangent form is 1 or more take the reciprocal route.
  RunTrig(
      {
          {TrigCos, AngleDegrees, "-0.9", "154.158067237", ERInexact},
          {TrigCos, AngleRadians, "-0.99999999", "3.14145123223", ERInexact},
          {TrigCos, AngleRadians, "0.99999999", "1.41421356355E-4", ERInexact},
          {TrigSin, AngleRadians, "-0.99999999", "-1.57065490544", ERInexact},
      },
      true);
}

TEST(TransTrig, InverseSineBeyondOneFails) {
  for (TTrigOp op : {TrigSin, TrigCos}) {
    // The limit holds on both sides and for an excess as small as 1E-10. Infinities count as
    // beyond one and get the code, unlike in fitrig, which returns not-a-number for them with
    // ERNone.
    for (const char *x : {"1.1", "-1.0000000001", "1E10", "inf", "-inf"}) {
      const zqreal v = Z(x);
      zqreal r = ZQ_1;
      EXPECT_EQ(fiatrig(&v, &r, op, AngleDegrees), ERATrigSup1) << op << " " << x;
      EXPECT_TRUE(zqIsNaN(&r)) << x;
    }
  }
  // A not-a-number argument is no range error: it passes through with ERNone.
  const zqreal nan = ZQ_NaN;
  zqreal r{};
  EXPECT_EQ(fiatrig(&nan, &r, TrigSin, AngleDegrees), ERNone);
  EXPECT_TRUE(zqIsNaN(&r));
}

TEST(TransTrig, ResultTypeIsANormalisedRealWhateverTheStackHeld) {
  for (TTrigOp op : {TrigTan, TrigCot, TrigCos, TrigSin}) {
    for (const char *text : {"0.3", "2.5", "-1E-5"}) {
      const zqreal x = Z(text);
      zqreal r = Z("0");
      // Must stay directly before the call: work done in between could overwrite the stack
      // contents that fitrig is meant to meet.
      zqtest::DirtyStack();
      fitrig(&x, &r, op, AngleRadians);
      EXPECT_EQ(r.type, ZQTypeNormalised) << "op " << op << " of " << text;
    }
  }
}

TEST(TransTrig, ResultMayOverwriteTheArgument) {
  zqreal x = Z("30");
  // Argument and result are the same object, so the routine must be done with the argument before
  // it writes there. The angle 30 becomes 0.5, and the inverse below turns 0.5 back into 30.
  EXPECT_EQ(fitrig(&x, &x, TrigSin, AngleDegrees), ERNone);
  EXPECT_TRUE(Same(x, Z("0.5")));
  x = Z("0.5");
  EXPECT_EQ(fiatrig(&x, &x, TrigSin, AngleDegrees), ERNone);
  EXPECT_TRUE(Same(x, Z("30")));
}
