// Derivative handlers of the operators and the elementary functions, called directly on calls,
// with respect to a symbolic variable that evaluates to itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "builtins/derive.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "tests/builtins/arith_test_util.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/print_test_util.h"
#include "tests/support/calc_state.h"
#include "tests/support/error_names.h"

namespace {

// A variable whose value is a call of itself, so that expressions in it stay symbolic.
TZQObj *SymbolValue(const TZQVarFuncDef *row, const TZQObj **, long) {
  // Giving back a call of the same row makes evaluation stop at the symbol, so the derivative can
  // be evaluated and still contain x.
  return TZQObj::NewFuncVar(row, nullptr, nullptr);
}
const TZQVarFuncDef SymbolRow = {L"x", SymbolValue, nullptr, 0, 0, 0,       {0},     0, nullptr,
                                 0,    {0, 0},      6,       0, 0, nullptr, nullptr, 0, 0};

using Held = arithtest::Obj;

TZQObj *SymbolX() { return TZQObj::NewFuncVar(&SymbolRow, nullptr, nullptr); }

// The text parsed, with the calculator variable X replaced by the symbol x.
TZQObj *Expr(const wchar_t *text) {
  TZQObj *parsed = printtest::ParseOne(text);
  // A text that does not parse is reported here with its own wording, before the replacement could
  // hide the reason.
  EXPECT_FALSE(parsed->IsError()) << std::string(text, text + wcslen(text));
  parsed->IncRef();
  Held x(SymbolX());
  Held bigX(TZQObj::NewFuncVar(L"X", nullptr, nullptr));
  // The replaced tree may be the parsed one itself: it is kept alive past the release.
  TZQObj *replaced = TZQObj::PointerReplace(parsed, bigX.Get(), x.Get());
  replaced->IncRef();
  TZQObj::Release(parsed);
  // Gives back the reference taken two steps earlier. The tree has to survive this, since the
  // caller is the one that puts it in a Held.
  replaced->DecRef();
  return replaced;
}

// The derivative in x by the handler of the call's row.
TZQObj *D(const TZQObj *call, bool unevaluated) {
  // The handler comes from the row of the call itself, so call must be a function call whose row
  // has a derive handler. With unevaluated set, the result is the tree as the handler builds it;
  // otherwise it is evaluated.
  Held x(SymbolX());
  return call->Function()->row->derive(call, x.Get(), unevaluated);
}

// Gives an error as its name and anything else as printed text. An error object is deleted here,
// so the caller must not use or release it afterwards.
std::wstring Text(TZQObj *o) {
  if (o->IsError()) {
    const std::wstring s = ErrorNameWide(o->Error()->Code());
    o->Delete();
    return s;
  }
  return printtest::Print(o);
}

std::wstring Derivative(const wchar_t *text, bool unevaluated) {
  Held e(Expr(text));
  return Text(D(e.Get(), unevaluated));
}

// The derivative of e (evaluated first unless unevaluated) evaluated with x set to the point.
double DerivativeAt(const TZQObj *e, const char *point, bool unevaluated = false) {
  // Every failure on the way gives NAN, and EXPECT_NEAR fails on NAN, so an error cannot pass for
  // a number.
  Held d(D(e, unevaluated));
  if (d.Get()->IsError()) return NAN;
  Held x(SymbolX());
  const zqreal p = zqtest::Z(point);
  // The point is put in after differentiating. Doing it before would leave a constant, whose
  // derivative is 0.
  Held at(TZQObj::PointerReplace(d.Get(), x.Get(), TZQObj::NewReal(&p, 0, true)));
  Held value(EvalObject(at.Get()));
  double v = NAN;
  return value.Get()->GetDouble(v) ? v : NAN;
}
double DerivativeAt(const wchar_t *text, const char *point) {
  Held e(Expr(text));
  return DerivativeAt(e.Get(), point);
}

// e^(u), the power of e that exact forms, the CAS's exp and the curve forms are written with.
TZQObj *ExpPower(const wchar_t *exponent) {
  // The exponent is parsed as the argument of EXP and then moved under the other row, so its text
  // goes through Expr like the rest. The EXP call goes away with e, while its argument lives on in
  // the new call.
  Held e(Expr((L"EXP(" + std::wstring(exponent) + L")").c_str()));
  return TZQObj::NewFuncVar(&BuildIns[BuildInsExpPower], e.Get()->Function()->Arg(0));
}

struct TextCase {
  const wchar_t *text;
  const wchar_t *derivative;
};

TEST(Derive, OperatorTreesKeptUnevaluated) {
  const TextCase cases[] = {
      {L"X*X", L"x+x"},
      {L"3*X", L"3"},
      {L"X*3", L"3"},
      {L"X^2", L"2*x^(2+\u22121)"},
      {L"1/X", L"-1/x\u00B2"},
      {L"\u221AX", L"1/(2*\u221Ax)"},
      {L"SQRT(X)", L"1/(2*\u221Ax)"},
      {L"X\u00B2", L"2*x"},
      {L"X\uE004", L"-1/x\u00B2"},
      {L"-X", L"-1"},
      {L"X+1", L"1"},
      {L"1+X", L"1"},
      {L"X-3", L"1"},
      {L"3-X", L"-1"},
      {L"X-X", L"1-1"},
      {L"(X+1)", L"1"},
      {L"2^X", L"2^x*LN(2)"},
      {L"X .* X", L"x+x"},
      {L"X ./ 2", L"2/2\u00B2"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(Derivative(c.text, true), c.derivative) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(Derive, WhereBarKeepsItsCondition) {
  Held x(SymbolX());
  Held two(TZQObj::NewReal(2));
  // Builds x+x|x=2. The unevaluated derivative differentiates the left side and keeps the
  // condition; evaluating it gives 1+1, which is 2.
  Held e(TZQObj::NewFuncVar(&BuildIns[BuildInsWhere], TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], x.Get(), x.Get()),
                            TZQObj::NewFuncVar(&BuildIns[BuildInsEqual], x.Get(), two.Get())));
  EXPECT_EQ(Text(D(e.Get(), true)), L"1+1|x=2");
  EXPECT_EQ(Text(D(e.Get(), false)), L"2");
}

// Evaluation works out the numbers but does not rewrite the symbolic rest: the exponent 2+−1
// becomes 1, yet x^1 and x+x stay as they are.
TEST(Derive, OperatorTreesEvaluated) {
  const TextCase cases[] = {
      {L"1/X", L"\u22121/x\u00B2"}, {L"X*X", L"x+x"}, {L"X^2", L"2*x^1"}, {L"3*X+X", L"4"}, {L"X-X", L"0"},
      {L"-X", L"\u22121"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(Derivative(c.text, false), c.derivative) << std::string(c.text, c.text + wcslen(c.text));
}

// Looks at the objects behind the two printed forms of -1/x². Unevaluated, the numerator is a call
// of the negation row on 1; evaluated, it is a single negative real.
TEST(Derive, ParsedReciprocalBecomesNegatedOneOverSquare) {
  Held e(Expr(L"1/X"));
  Held d(D(e.Get(), true));
  ASSERT_EQ(d.Get()->Kind(), ZQObjCall);
  EXPECT_EQ(d.Get()->Function()->row, &BuildIns[BuildInsDivide]);
  const TZQObj *numerator = d.Get()->Function()->Arg(0);
  ASSERT_EQ(numerator->Kind(), ZQObjCall);
  EXPECT_EQ(numerator->Function()->row, &BuildIns[5]);
  Held v(D(e.Get(), false));
  ASSERT_EQ(v.Get()->Kind(), ZQObjCall);
  EXPECT_EQ(v.Get()->Function()->Arg(0)->Kind(), ZQObjReal);
}

// The operands are a string, a list and a condition that is not an equation. Each must give the
// error in both modes, instead of a tree with an error buried in it.
TEST(Derive, ErrorsOfAnOperandArePassedOn) {
  const wchar_t *texts[] = {L"X+\"a\"", L"\"a\"*X", L"X^\"a\"",      L"SIN(\"a\")",
                            L"X/{1}",   L"X|X>2",   L"LOG(X,\"a\")", L"ACSC(\"a\")"};
  for (const wchar_t *t : texts) {
    EXPECT_EQ(Derivative(t, true), L"ERInvalidInput") << std::string(t, t + wcslen(t));
    EXPECT_EQ(Derivative(t, false), L"ERInvalidInput") << std::string(t, t + wcslen(t));
  }
}

// X|X=Y differentiated in Y is the derivative of X in X.
TEST(Derive, WhereBarBindingTheVariable) {
  // Parsed without Expr, so X and Y stay calculator variables. The condition makes X stand for Y,
  // which is why the derivative in Y is 1 and not 0.
  Held e(printtest::ParseOne(L"X|X=Y"));
  Held y(TZQObj::NewFuncVar(L"Y", nullptr, nullptr));
  for (bool unevaluated : {true, false}) {
    TZQObj *d = BuildIns[BuildInsWhere].derive(e.Get(), y.Get(), unevaluated);
    EXPECT_EQ(Text(d), L"1");
  }
}

// One row takes the index first and the other takes the radicand first; both must give the same
// derivative. At 8 the printed form is 2/8/3, which is the 1/12 checked below.
TEST(Derive, NthRootRowsTakeTheirOperandsInTheirOrder) {
  Held first(Expr(L"3 NTHROOT X"));
  Held x(SymbolX());
  Held swapped(TZQObj::NewFuncVar(&BuildIns[BuildInsNthRootSwapped], x.Get(), TZQObj::NewReal(3)));
  EXPECT_EQ(Text(D(first.Get(), false)), L"3 NTHROOT x/x/3");
  EXPECT_EQ(Text(D(swapped.Get(), false)), L"3 NTHROOT x/x/3");
  // d/dx of x^(1/3) at 8 is 1/12.
  EXPECT_NEAR(DerivativeAt(L"3 NTHROOT X", "8"), 1.0 / 12.0, 1e-11);
  // The index varies too: d/dx 8^(1/x) at 3 is -2 ln 8 / 9.
  Held eight(TZQObj::NewReal(8));
  // Here x is the index and 8 the radicand. The derivative is 8^(1/x) times ln 8 times -1/x², and
  // at 3 the root is 2.
  Held varying(TZQObj::NewFuncVar(&BuildIns[BuildInsNthRoot], x.Get(), eight.Get()));
  Held d(D(varying.Get(), false));
  const zqreal three = zqtest::Z("3");
  Held at(TZQObj::PointerReplace(d.Get(), x.Get(), TZQObj::NewReal(&three, 0, true)));
  double v = 0;
  Held value(EvalObject(at.Get()));
  ASSERT_TRUE(value.Get()->GetDouble(v));
  EXPECT_NEAR(v, -2 * std::log(8.0) / 9, 1e-11);
}

// Values at a point check the rules whatever shape the tree has. For the quotient, -2/(x-1)² at 3
// is -0.5; the last row shows that the minus applies to the whole power, giving -2x.
TEST(Derive, ProductsQuotientsAndPowersAtAPoint) {
  struct Case {
    const wchar_t *text;
    const char *point;
    double expected;
  } cases[] = {
      {L"X*X*X", "2", 12},   {L"(X+1)/(X-1)", "3", -0.5}, {L"X^X", "2", 4 * (std::log(2.0) + 1)},
      {L"X^3-2*X", "2", 10}, {L"1/X\u00B2", "2", -0.25},  {L"\u221A(X\u00B2+1)", "1", 1 / std::sqrt(2.0)},
      {L"-X^2", "3", -6},
  };
  for (const Case &c : cases) {
    EXPECT_NEAR(DerivativeAt(c.text, c.point), c.expected, 1e-10) << std::string(c.text, c.text + wcslen(c.text));
  }
}

// The trees are unevaluated and carry no angle factor. In SIN(2*X) the inner derivative 2 is
// multiplied in, while an inner derivative of 1 leaves no trace. The ASEC and ACSC forms keep x²
// under the root, which makes them hold for negative x too.
TEST(Derive, ElementaryFunctionTreesInRadians) {
  const TextCase cases[] = {
      {L"SIN(X)", L"COS(x)"},
      {L"COS(X)", L"-SIN(x)"},
      {L"TAN(X)", L"SEC(x)\u00B2"},
      {L"COT(X)", L"-CSC(x)\u00B2"},
      {L"CSC(X)", L"-(COT(x)*CSC(x))"},
      {L"SEC(X)", L"TAN(x)*SEC(x)"},
      {L"ASIN(X)", L"1/\u221A(1-x\u00B2)"},
      {L"ACOS(X)", L"-(1/\u221A(1-x\u00B2))"},
      {L"ATAN(X)", L"1/(x\u00B2+1)"},
      {L"ACOT(X)", L"-(1/(x\u00B2+1))"},
      {L"ASEC(X)", L"1/(x\u00B2*\u221A((x\u00B2-1)/x\u00B2))"},
      {L"ACSC(X)", L"-(1/(x\u00B2*\u221A((x\u00B2-1)/x\u00B2)))"},
      {L"SINH(X)", L"COSH(x)"},
      {L"COSH(X)", L"SINH(x)"},
      {L"TANH(X)", L"COSH(x)\uE004\u00B2"},
      {L"ASINH(X)", L"1/\u221A(x\u00B2+1)"},
      {L"ACOSH(X)", L"1/\u221A(x\u00B2-1)"},
      {L"ATANH(X)", L"1/(1-x\u00B2)"},
      {L"LN(X)", L"1/x"},
      {L"EXP(X)", L"EXP(x)"},
      {L"SIN(2*X)", L"2*COS(2*x)"},
      {L"SIN(3)", L"0"},
  };
  for (const TextCase &c : cases)
    EXPECT_EQ(Derivative(c.text, true), c.derivative) << std::string(c.text, c.text + wcslen(c.text));
}

TEST(Derive, ExponentialOfTheVariableIsTheCallItself) {
  Held e(Expr(L"EXP(X)"));
  Held d(D(e.Get(), true));
  // The pointers are equal: the inner derivative is 1, so the product collapses and the handler
  // gives back the call it was given.
  EXPECT_EQ(d.Get(), e.Get());
}

// The power of e differentiates as EXP: the call itself for e^(x), and its derivative evaluates
// at a point. (Evaluated on the symbol, its power of e stays an error: only the named rows come
// back unevaluated on a symbolic argument.)
TEST(Derive, PowerOfEAsEXP) {
  Held self(ExpPower(L"X"));
  Held d(D(self.Get(), true));
  EXPECT_EQ(d.Get(), self.Get());
  struct Case {
    const wchar_t *exponent;
    const char *point;
    double expected;
  } cases[] = {
      {L"X", "0.3", std::exp(0.3)},
      {L"2*X", "0.3", 2 * std::exp(0.6)},
      {L"X\u00B2", "0.5", std::exp(0.25)},
      {L"-X", "1", -std::exp(-1.0)},
  };
  for (const Case &c : cases) {
    // The tolerance is relative to the expected value, as the results differ in size.
    Held e(ExpPower(c.exponent));
    EXPECT_NEAR(DerivativeAt(e.Get(), c.point, true), c.expected, 1e-10 * std::fabs(c.expected))
        << std::string(c.exponent, c.exponent + wcslen(c.exponent));
  }
}

// The two LOG rows differ in where x stands. LOG(X,2) is ln x/ln 2 and gives 1/(x ln 2); LOG(2,X)
// is ln 2/ln x and gives -ln 2/(x ln² x). ASEC, ACSC and ACOSH are taken at 1.5 because they are
// real only from 1 upwards on the positive side.
TEST(Derive, ElementaryFunctionsAtAPointInRadians) {
  struct Case {
    const wchar_t *text;
    const char *point;
    double expected;
  } cases[] = {
      {L"SIN(X)", "0.3", std::cos(0.3)},
      {L"COS(X)", "0.3", -std::sin(0.3)},
      {L"TAN(X)", "0.3", 1 / std::pow(std::cos(0.3), 2)},
      {L"COT(X)", "0.3", -1 / std::pow(std::sin(0.3), 2)},
      {L"CSC(X)", "0.3", -std::cos(0.3) / std::pow(std::sin(0.3), 2)},
      {L"SEC(X)", "0.3", std::sin(0.3) / std::pow(std::cos(0.3), 2)},
      {L"ASIN(X)", "0.3", 1 / std::sqrt(1 - 0.09)},
      {L"ACOS(X)", "0.3", -1 / std::sqrt(1 - 0.09)},
      {L"ATAN(X)", "0.3", 1 / 1.09},
      {L"ACOT(X)", "0.3", -1 / 1.09},
      {L"ASEC(X)", "1.5", 1 / (1.5 * std::sqrt(1.25))},
      {L"ACSC(X)", "1.5", -1 / (1.5 * std::sqrt(1.25))},
      {L"SINH(X)", "0.3", std::cosh(0.3)},
      {L"COSH(X)", "0.3", std::sinh(0.3)},
      {L"TANH(X)", "0.3", 1 / std::pow(std::cosh(0.3), 2)},
      {L"ASINH(X)", "0.3", 1 / std::sqrt(1.09)},
      {L"ACOSH(X)", "1.5", 1 / std::sqrt(1.25)},
      {L"ATANH(X)", "0.3", 1 / (1 - 0.09)},
      {L"ALOG(X)", "0.3", std::log(10.0) * std::pow(10.0, 0.3)},
      {L"EXP(X)", "0.3", std::exp(0.3)},
      {L"LN(X)", "0.3", 1 / 0.3},
      {L"LOG(X)", "0.3", 1 / (0.3 * std::log(10.0))},
      {L"LOG(X,2)", "4", 1 / (4 * std::log(2.0))},
      {L"LOG(2,X)", "4", -std::log(2.0) / (4 * std::pow(std::log(4.0), 2))},
      {L"SIN(X\u00B2)", "0.5", std::cos(0.25)},
  };
  for (const Case &c : cases) {
    const double got = DerivativeAt(c.text, c.point);
    // The relative part covers large values, and the small constant keeps the tolerance from
    // shrinking to nothing for small ones.
    EXPECT_NEAR(got, c.expected, 1e-10 * std::fabs(c.expected) + 1e-12) << std::string(c.text, c.text + wcslen(c.text));
  }
}

// A calculator in the given angle mode for the scope.
class AngleMode {
 public:
  // The modes used below are 1 for degrees, 2 for grads and 3 for a value the handlers refuse.
  explicit AngleMode(int mode) { calc_.calcData.angleMode = uint32_t(mode); }

 private:
  CTestCalcState calc_;
};

TEST(Derive, SineInDegreesIsScaledByPiOver180) {
  // It has to be a named variable: a temporary would end at once, and its calculator state with
  // it.
  const AngleMode degrees(1);
  Held e(Expr(L"SIN(X)"));
  Held d(D(e.Get(), true));
  ASSERT_EQ(d.Get()->Kind(), ZQObjCall);
  EXPECT_EQ(d.Get()->Function()->row, &BuildIns[BuildInsMultiply]);
  // Text may use up its argument, so it gets an object of its own and the tree in d stays whole.
  EXPECT_EQ(Text(TZQObj::New(d.Get()->Function()->Arg(0))), L"COS(x)");
  // The factor is the shared constant itself, checked by address, and not a real computed for this
  // call.
  EXPECT_EQ(d.Get()->Function()->Arg(1), ZQStaticReal(&ZQ_PIDiv180));
  const double k = M_PI / 180;
  EXPECT_NEAR(DerivativeAt(L"SIN(X)", "30"), std::cos(30 * k) * k, 1e-13);
  // The inverse functions give an angle, so their derivative is divided by the factor where the
  // sine's is multiplied by it. The hyperbolic sine takes no angle and keeps its plain derivative.
  EXPECT_NEAR(DerivativeAt(L"ATAN(X)", "0.3"), 1 / 1.09 / k, 1e-9);
  EXPECT_NEAR(DerivativeAt(L"SINH(X)", "0.3"), std::cosh(0.3), 1e-11);
}

TEST(Derive, AngleFactorsOfGradsAndUnknownModes) {
  {
    const AngleMode grads(2);
    // In grads a half turn is 200, so 50 is an eighth of a full turn, and the factor is π/200.
    const double k = M_PI / 200;
    EXPECT_NEAR(DerivativeAt(L"COS(X)", "50"), -std::sin(50 * k) * k, 1e-13);
    EXPECT_NEAR(DerivativeAt(L"ASIN(X)", "0.5"), 1 / std::sqrt(0.75) / k, 1e-9);
  }
  // Declared after the block above has closed, so the grads state is gone. An unknown mode is an
  // error only where an angle is involved; EXP still differentiates.
  const AngleMode unknown(3);
  EXPECT_EQ(Derivative(L"SIN(X)", true), L"ERInvalidInput");
  EXPECT_EQ(Derivative(L"ACOS(X)", false), L"ERInvalidInput");
  EXPECT_EQ(Derivative(L"EXP(X)", true), L"EXP(x)");
}

// A zero or a one is recognised on either side and in any of the number kinds tried here. Zero
// gives the shared constant and one gives the other factor itself, hence the checks by pointer.
TEST(Derive, SimplifiedProductDropsZeroAndOneFactors) {
  const zqreal zero = zqtest::Z("0"), one = zqtest::Z("1");
  Held x(SymbolX());
  EXPECT_EQ(SimplifiedProduct(TZQObj::NewInt(0, 64, 3), x.Get()), ZQStaticReal(&ZQ_0));
  EXPECT_EQ(SimplifiedProduct(x.Get(), TZQObj::NewComplex(&zero, &zero)), ZQStaticReal(&ZQ_0));
  EXPECT_EQ(SimplifiedProduct(TZQObj::NewComplex(&one, &zero), x.Get()), x.Get());
  EXPECT_EQ(SimplifiedProduct(x.Get(), TZQObj::NewInt(1, 64, 3)), x.Get());
  EXPECT_EQ(SimplifiedProduct(TZQObj::NewReal(&one, 0, true), x.Get()), x.Get());
  // Other numbers, and a complex with an imaginary part, are kept.
  EXPECT_EQ(Text(SimplifiedProduct(TZQObj::NewReal(2), x.Get())), L"2*x");
  // The real part is 1 but the imaginary part is not 0, so this factor must not be dropped as a
  // one.
  EXPECT_EQ(Text(SimplifiedProduct(x.Get(), TZQObj::NewComplex(&one, &one))), L"x*(1+\uE003)");
  EXPECT_EQ(Text(SimplifiedProduct(x.Get(), x.Get())), L"x*x");
}

}  // namespace
