// Elementary function handlers: angle modes, domains, complex and integer arguments.
#include <gtest/gtest.h>

#include <memory>

#include "builtins/arith.h"
#include "builtins/elem.h"
#include "tests/builtins/arith_test_util.h"
#include "tests/support/calc_state.h"

namespace {

using namespace arithtest;

// The degrees-minutes-seconds mark of the real constructor.
constexpr unsigned char kDmsMark = 2;

// The angle and complex settings of the calculator that each test creates.
void SetAngle(int mode) { CalcState->calcData.angleMode = uint32_t(mode); }
// Writes through CalcState, as SetAngle does, so call either one only while the fixture's
// calculator exists.
void SetComplex(bool on) { CalcState->calcData.ComplexBitField = on ? 1 : 0; }

// A calculator in radians with complex results off for each test.
class Elem : public ::testing::Test {
 protected:
  // A new calculator for each test keeps an angle mode or complex setting from leaking into the
  // next one.
  void SetUp() override { calc = std::make_unique<CTestCalcState>(); }
  void TearDown() override { calc.reset(); }
  std::unique_ptr<CTestCalcState> calc;
};

// The mode is 0 for radians, 1 for degrees and 2 for gradians, where 100 is a right angle.
// Argument and result are decimal text.
struct RealCase {
  const char *name;
  TZQEvaluate handler;
  int mode;
  const char *argument;
  const char *result;
};

// The mode scales the argument of direct functions and the result of inverse ones, while
// hyperbolic functions ignore it: SINH(1) in mode 1 is still 1.1752. For EXPM1 and LNP1 at 1E-20
// the next series term is about 5E-41, so the result must equal the argument instead of vanishing
// beside 1.
TEST_F(Elem, RealValuesInEachAngleMode) {
  const RealCase cases[] = {
      {"SIN", CallSIN, 1, "30", "0.5"},
      {"SIN", CallSIN, 2, "100", "1"},
      {"SIN", CallSIN, 0, "1", "0.841470984808"},
      {"SIN", CallSIN, 1, "180", "0"},
      {"COS", CallCOS, 1, "60", "0.5"},
      {"COS", CallCOS, 2, "200", "-1"},
      {"COS", CallCOS, 0, "0", "1"},
      {"TAN", CallTAN, 1, "45", "1"},
      {"TAN", CallTAN, 2, "50", "1"},
      {"COT", CallCOT, 1, "45", "1"},
      {"CSC", CallCSC, 1, "30", "2"},
      {"SEC", CallSEC, 1, "60", "2"},
      {"ASIN", CallASIN, 1, "0.5", "30"},
      {"ASIN", CallASIN, 2, "1", "100"},
      {"ASIN", CallASIN, 0, "0.5", "0.523598775598"},
      {"ACOS", CallACOS, 1, "-1", "180"},
      {"ACOS", CallACOS, 2, "0", "100"},
      {"ATAN", CallATAN, 1, "1", "45"},
      {"ATAN", CallATAN, 0, "1", "0.785398163397"},
      {"ACOT", CallACOT, 1, "1", "45"},
      {"ACSC", CallACSC, 1, "2", "30"},
      {"ASEC", CallASEC, 1, "2", "60"},
      {"SINH", CallSINH, 1, "1", "1.17520119364"},
      {"COSH", CallCOSH, 0, "1", "1.54308063482"},
      {"TANH", CallTANH, 0, "1", "0.761594155956"},
      {"ASINH", CallASINH, 0, "1", "0.88137358702"},
      {"ACOSH", CallACOSH, 0, "2", "1.31695789692"},
      {"ATANH", CallATANH, 0, "0.5", "0.549306144334"},
      {"ALOG", CallALOG, 0, "2", "100"},
      {"LN", CallLN, 0, "10", "2.30258509299"},
      {"LN", CallLN, 0, "1", "0"},
      {"LOG", CallLOG, 0, "1000", "3"},
      {"EXP", CallEXP, 0, "1", "2.71828182846"},
      {"EXPM1", CallEXPM1, 0, "1E-20", "1E-20"},
      {"LNP1", CallLNP1, 0, "1E-20", "1E-20"},
  };
  for (const RealCase &c : cases) {
    SetAngle(c.mode);
    Obj x(R(c.argument));
    Obj r(Call(c.handler, x));
    EXPECT_TRUE(IsReal(r, c.result)) << c.name << "(" << c.argument << ") mode " << c.mode;
  }
}

TEST_F(Elem, NoCalculatorMeansRadians) {
  // Degrees are set first so that the test can tell the cases apart: if the mode outlived the
  // calculator, ASIN(0.5) would give 30 instead of 0.5236.
  SetAngle(1);
  calc.reset();
  Obj x(R("0.5"));
  Obj r(Call(CallASIN, x));
  EXPECT_TRUE(IsReal(r, "0.523598775598"));
}

// The fixture is in radians, so only the mark can turn 30 into degrees and give 0.5; the unmarked
// 30 is read as radians and gives −0.988. For ASIN the argument is a ratio and not an angle, so
// its mark does not change the unit of the result.
TEST_F(Elem, DmsFlagMeansDegreesForDirectFunctionsOnly) {
  const zqreal thirty = zqtest::Z("30");
  const zqreal half = zqtest::Z("0.5");
  Obj dms(TZQObj::NewReal(&thirty, kDmsMark, true));
  Obj plain(R("30"));
  Obj dmsHalf(TZQObj::NewReal(&half, kDmsMark, true));
  Obj sinDms(Call(CallSIN, dms));
  Obj sinPlain(Call(CallSIN, plain));
  Obj asinDms(Call(CallASIN, dmsHalf));
  EXPECT_TRUE(IsReal(sinDms, "0.5"));
  EXPECT_TRUE(IsReal(sinPlain, "-0.988031624093"));
  EXPECT_TRUE(IsReal(asinDms, "0.523598775598"));
}

TEST_F(Elem, IntegerArgumentsReadAsReals) {
  SetAngle(1);
  // The sign of the width argument tells signed from unsigned. The same −1 is read as −1 with
  // width −64, but as 2^64 − 1 with width 64, which is why its logarithm below is 44.36 and not a
  // domain error.
  Obj thirty(I(30, 64, ZQBaseHex));
  Obj minusOne(I(-1, -64, ZQBaseHex));
  Obj unsignedAll(I(-1, 64, ZQBaseHex));
  Obj zero(I(0, 64, ZQBaseHex));
  Obj sin30(Call(CallSIN, thirty));
  Obj asinMinusOne(Call(CallASIN, minusOne));
  Obj lnUnsigned(Call(CallLN, unsignedAll));
  Obj atanh0(Call(CallATANH, zero));
  EXPECT_TRUE(IsReal(sin30, "0.5"));
  EXPECT_TRUE(IsReal(asinMinusOne, "-90"));
  EXPECT_TRUE(IsReal(lnUnsigned, "44.3614195558"));  // ln(2^64 - 1)
  EXPECT_TRUE(IsReal(atanh0, "0"));
}

// A unit on the argument overrides the angle mode, so each mode must give the same values. A
// complex number with a zero imaginary part still counts as a real angle, as in the 1 rad case,
// while 1+i with a unit is refused.
TEST_F(Elem, AngleUnitsAreConvertedToRadiansAndDropped) {
  Obj degrees(U(R("30"), {{0, L"deg", 1}}));
  Obj radians(U(C("1", "0"), {{0, L"rad", 1}}));
  Obj metres(U(R("30"), {{0, L"m", 1}}));
  Obj complexAngle(U(C("1", "1"), {{0, L"rad", 1}}));
  for (int mode = 0; mode <= 2; ++mode) {
    SetAngle(mode);
    Obj sinDegrees(Call(CallSIN, degrees));
    Obj cotDegrees(Call(CallCOT, degrees));
    Obj cosRadians(Call(CallCOS, radians));
    EXPECT_TRUE(IsReal(sinDegrees, "0.5")) << mode;
    EXPECT_TRUE(IsReal(cotDegrees, "1.73205080757")) << mode;
    EXPECT_TRUE(IsReal(cosRadians, "0.540302305868")) << mode;
  }
  // The two kinds of refusal differ. A direct function accepts units but finds metres or a truly
  // complex angle to be bad input, whereas an inverse function takes no unit at all and reports a
  // wrong argument type, even for degrees.
  Obj length(Call(CallSIN, metres));
  Obj notReal(Call(CallTAN, complexAngle));
  Obj inverse(Call(CallASIN, degrees));
  EXPECT_TRUE(IsError(length, ERInvalidInput));
  EXPECT_TRUE(IsError(notReal, ERInvalidInput));
  EXPECT_TRUE(IsError(inverse, ERBadArguementType));
}

struct ErrorCase {
  const char *name;
  TZQEvaluate handler;
  const char *argument;
  Errors code;
};

// Values outside the real domain are invalid input. Poles have their own codes: CSC at 0 reports
// an infinite result, while ACSC and ASEC at 0 report a division by zero, as they take the
// reciprocal of the argument.
TEST_F(Elem, DomainErrorsWithComplexResultsOff) {
  const ErrorCase cases[] = {
      {"ASIN", CallASIN, "2", ERInvalidInput},
      {"ACOS", CallACOS, "-1.5", ERInvalidInput},
      {"ACOSH", CallACOSH, "0.5", ERInvalidInput},
      {"ATANH", CallATANH, "2", ERInvalidInput},
      {"LN", CallLN, "-1", ERInvalidInput},
      {"LOG", CallLOG, "-100", ERInvalidInput},
      {"LNP1", CallLNP1, "-2", ERInvalidInput},
      {"CSC", CallCSC, "0", ERInfiniteResult},
      {"ACSC", CallACSC, "0", ERDivZ},
      {"ASEC", CallASEC, "0", ERDivZ},
  };
  for (const ErrorCase &c : cases) {
    Obj x(R(c.argument));
    Obj r(Call(c.handler, x));
    EXPECT_TRUE(IsError(r, c.code)) << c.name << "(" << c.argument << ")";
  }
  // Degrees are needed to hit the pole exactly: 90 is a whole number, while π/2 in radians can
  // only be approximated.
  SetAngle(1);
  Obj ninety(R("90"));
  Obj sec90(Call(CallSEC, ninety));
  EXPECT_TRUE(IsError(sec90, ERInfiniteResult));
}

// Complex results are on, yet the edge of the domain must not be treated as outside it. LN(0) and
// LNP1(−1) still fail, with a code that is not the domain error for LN(0), and the integer −1 must
// fail with the same code as the real one. ACOSH(1) stays a real 0.
TEST_F(Elem, BoundaryValuesGoToTheRealRoutine) {
  SetComplex(true);
  Obj zero(R("0"));
  Obj lnZero(Call(CallLN, zero));
  ASSERT_TRUE(lnZero->IsError());
  EXPECT_NE(lnZero->Error()->Code(), ERInvalidInput);
  Obj realMinusOne(R("-1"));
  Obj intMinusOne(I(-1, -64, ZQBaseHex));
  Obj fromReal(Call(CallLNP1, realMinusOne));
  Obj fromInt(Call(CallLNP1, intMinusOne));
  ASSERT_TRUE(fromReal->IsError());
  EXPECT_TRUE(IsError(fromInt, fromReal->Error()->Code()));
  Obj one(R("1"));
  Obj acosh1(Call(CallACOSH, one));
  EXPECT_TRUE(IsReal(acosh1, "0"));
}

// Nothing is converted on the way in: a string holding "1" and a one-by-one matrix holding 1 are
// refused like any other text or matrix.
TEST_F(Elem, WrongKindsAreRejected) {
  Obj text(Str(L"1"));
  Obj matrix(M({{"1"}}));
  const TZQEvaluate handlers[] = {CallSIN, CallCOS,  CallTAN,  CallCOT, CallASIN, CallLN,
                                  CallEXP, CallSINH, CallLNP1, CallCSC, CallACSC};
  for (TZQEvaluate h : handlers) {
    Obj a(Call(h, text));
    Obj b(Call(h, matrix));
    EXPECT_TRUE(IsError(a, ERBadArguementType));
    EXPECT_TRUE(IsError(b, ERBadArguementType));
  }
}

struct ComplexCase {
  const char *name;
  TZQEvaluate handler;
  const char *re, *im;
  const char *resultRe, *resultIm;
};

// A complex argument gives a complex result even when its imaginary part is zero, so EXP(0+0i) is
// 1+0i. LN(−1+0i) gives πi although complex results are off, since that setting matters only for
// real arguments. The expected values follow from identities such as sin(i) = i·sinh(1) and cot(i)
// = −i·coth(1).
TEST_F(Elem, ComplexArgumentsInRadiansWhateverTheMode) {
  const ComplexCase cases[] = {
      {"SIN", CallSIN, "0", "1", "0", "1.17520119364"},
      {"COS", CallCOS, "0", "1", "1.54308063482", "0"},
      {"TAN", CallTAN, "0", "1", "0", "0.761594155956"},
      {"COT", CallCOT, "0", "1", "0", "-1.31303528550"},
      {"EXP", CallEXP, "0", "0", "1", "0"},
      {"LN", CallLN, "-1", "0", "0", "3.14159265359"},
      {"LNP1", CallLNP1, "-2", "0", "0", "3.14159265359"},
      {"EXPM1", CallEXPM1, "0", "0", "0", "0"},
      {"SINH", CallSINH, "0", "1", "0", "0.841470984808"},
  };
  for (int mode = 0; mode <= 2; ++mode) {
    SetAngle(mode);
    for (const ComplexCase &c : cases) {
      Obj z(C(c.re, c.im));
      Obj r(Call(c.handler, z));
      EXPECT_TRUE(IsComplex(r, c.resultRe, c.resultIm)) << c.name << " mode " << mode;
    }
  }
}

// Degrees are set to show that the mode is ignored once the result turns complex: the real part of
// ASIN(2) is π/2, not 90. ATANH(2) has the real part ln(3)/2 = 0.5493, and the integer 2 must take
// the same path as the real 2, down to the sign of the imaginary part.
TEST_F(Elem, RealsOutsideTheDomainGiveComplexResultsInRadians) {
  SetComplex(true);
  SetAngle(1);
  Obj two(R("2"));
  Obj minusOne(R("-1"));
  Obj intTwo(I(2, 64, ZQBaseHex));
  Obj asin2(Call(CallASIN, two));
  Obj ln(Call(CallLN, minusOne));
  Obj atanhReal(Call(CallATANH, two));
  Obj atanhInt(Call(CallATANH, intTwo));
  // The kind is asserted before the complex value is read, since a result of another kind has no
  // such value to look at.
  ASSERT_EQ(asin2->Kind(), ZQObjComplex);
  EXPECT_TRUE(IsReal(Obj(TZQObj::NewReal(&asin2->Complex()->Value()->re)), "1.57079632679"));
  EXPECT_TRUE(IsComplex(ln, "0", "3.14159265359"));
  ASSERT_EQ(atanhReal->Kind(), ZQObjComplex);
  const ZQ_Complex *a = atanhReal->Complex()->Value();
  EXPECT_TRUE(IsComplex(atanhInt, zqtest::S(a->re).c_str(), zqtest::S(a->im).c_str()));
  EXPECT_TRUE(IsReal(Obj(TZQObj::NewReal(&a->re)), "0.549306144334"));
}

// The base is the second argument and may be a real, an integer or a complex number with a zero
// imaginary part: LOG(8,10+0i) is 0.903. The variable named hundred holds −100, so its logarithm
// to base 10 needs complex results and is then 2 + πi/ln(10), with an imaginary part of
// 3.14159/2.30259 = 1.36438.
TEST_F(Elem, LogarithmToABase) {
  Obj eight(R("8")), two(R("2")), one(R("1")), hundred(R("-100")), ten(I(10, 64, ZQBaseHex));
  Obj realTen(C("10", "0"));
  Obj log8(Call(CallLOG, eight, two));
  Obj logComplexBase(Call(CallLOG, eight, realTen));
  Obj byOne(Call(CallLOG, eight, one));
  Obj negativeOff(Call(CallLOG, hundred, ten));
  EXPECT_TRUE(IsReal(log8, "3"));
  EXPECT_TRUE(IsReal(logComplexBase, "0.903089986992"));
  ASSERT_TRUE(byOne->IsError());
  // Base 1 makes the divisor ln(1) zero, and either of these two codes is accepted for it.
  EXPECT_TRUE(byOne->Error()->Code() == 4 || byOne->Error()->Code() == 5);
  EXPECT_TRUE(IsError(negativeOff, ERInvalidInput));
  SetComplex(true);
  Obj negativeOn(Call(CallLOG, hundred, ten));
  EXPECT_TRUE(IsComplex(negativeOn, "2", "1.36437635384"));
}

}  // namespace
