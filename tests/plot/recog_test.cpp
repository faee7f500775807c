// Recognition of algebraic forms: expressions parsed from text, their shapes, the forms they offer
// and their rewriting in those forms, with and without nice coefficients.
#include "kit/plot/recog/recog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "decimal/constants.h"
#include "decimal/value_ops.h"
#include "kit/plot/recog/nice_coeff.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "tests/decimal/zq_test_util.h"
#include "tests/objects/print_test_util.h"
#include "tests/support/plot_support.h"
#include "tests/support/calc_state.h"

using plottest::SameReal;

namespace {

// The helpers turn text into a recognised shape, its list of forms or its rewritten text, so most
// tests compare plain values. Parsed trees are deleted inside the helpers, and the results are
// used after that.
class Recog : public ::testing::Test {
 protected:
  CTestCalcState state;

  // The result must not depend on the parsed tree, which is deleted before it is returned. The
  // check is an EXPECT because ASSERT cannot be used in a function that returns a value.
  static CRecog Of(const wchar_t *text) {
    TZQObj *parsed = printtest::ParseOne(text);
    EXPECT_FALSE(parsed->IsError()) << std::wstring(text).size();
    const CRecog s = CRecog::From(parsed);
    parsed->Delete();
    return s;
  }
  static std::vector<int32_t> Forms(const wchar_t *text) {
    TZQObj *parsed = printtest::ParseOne(text);
    const CRecog::CForms forms(parsed);
    parsed->Delete();
    return std::vector<int32_t>(forms.forms, forms.forms + forms.count);
  }
  static std::wstring InForm(const CRecog &s, int32_t form, const CCoeffRounder *rounder = nullptr) {
    CRecog::CObj obj(s, rounder);
    TZQObj *o = obj.Obj(form, rounder != nullptr);
    if (o == nullptr) return L"<none>";
    return printtest::Print(o);
  }
  // Used where trigonometric or exponential arithmetic leaves small errors and a tolerance is
  // needed; exact coefficients are compared with SameReal instead.
  static double D(const zqreal &v) {
    double out = 0;
    TZQObj *o = TZQObj::NewReal(&v);
    o->GetDouble(out);
    o->Delete();
    return out;
  }
};

// The rounding tests depend on this window: how many digits of a coefficient are worth keeping
// follows from how far a change would move the curve in it.
const TRect DefaultWindow{{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}};
const CCoeffRounderScale::CVenue DefaultVenue{ZQ_10, ZQ_N10, 320};

TEST_F(Recog, FormsOffered) {
  using V = std::vector<int32_t>;
  // A form is offered only when it adds something. 2*X has no separate root form, X^2-4 has its
  // vertex at X = 0 and so lacks form 5, and X^2+1 has no real roots and so lacks form 7. Cubes,
  // reciprocals, other variables and random factors get an empty list.
  struct Case {
    const wchar_t *text;
    V forms;
  } cases[] = {
      {L"2*X+3", {3, 4}},
      {L"2*X", {3}},
      {L"X^2-4", {6, 7}},
      {L"X^2+1", {6}},
      {L"X^2+2*X+1", {5, 6, 7}},
      {L"7", {0}},
      {L"10^X", {10, 11}},
      {L"3^X", {10, 11, 12}},
      {L"e^(2*X)", {10, 11, 12}},  // e^2 is neither e nor 10
      {L"SIN(X)", {13, 14, 15, 16}},
      {L"3*COS(2*X-1)+4", {13, 14, 15, 16}},
      {L"LN(2*X-1)", {8, 9}},
      {L"LOG(X)", {8, 9}},
      {L"2*√(X+1)+3", {1, 2}},
      {L"ABS(X)", {1}},
      {L"X*X*X", {}},
      {L"1/X", {}},
      {L"abc*X", {}},
      {L"RANDOM()*X", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(Forms(c.text), c.forms) << std::string(c.text, c.text + wcslen(c.text));
}

TEST_F(Recog, ShapesOfCombinations) {
  // (X - 1)(X + 2) is X^2 + X - 2.
  CRecog s = Of(L"(X-1)*(X+2)");
  EXPECT_EQ(s.kind, CRecog::KindQuadratic);
  EXPECT_TRUE(SameReal(s.p, ZQ_1));
  EXPECT_TRUE(SameReal(s.q, ZQ_1));
  EXPECT_TRUE(SameReal(s.r, ZQ_N2));

  // SIN(X) + COS(X) in radians: sqrt 2 SIN(X + pi/4), the cosine rewritten as a sine.
  s = Of(L"SIN(X)+COS(X)");
  EXPECT_EQ(s.kind, CRecog::KindSin);
  EXPECT_NEAR(D(s.a), std::sqrt(2.0), 1e-11);
  EXPECT_NEAR(D(s.q), 1.0, 1e-12);
  EXPECT_NEAR(D(s.r), M_PI / 4, 1e-11);
  EXPECT_EQ(s.flags & CRecog::FlagCosAsSin, CRecog::FlagCosAsSin);

  // 2 e^X e^X is 2 e^(2X); e^X - e^X stays an exponential of amplitude 0.
  s = Of(L"2*e^X*e^X");
  EXPECT_EQ(s.kind, CRecog::KindExponential);
  EXPECT_TRUE(SameReal(zqv::Round(s.a), ZQ_2));
  EXPECT_TRUE(SameReal(zqv::Round(s.q), ZQ_2));
  EXPECT_TRUE(SameReal(zqv::Round(s.base), ZQ_E_L));
  // The kind survives even though the terms cancel, so code that handles an exponential must
  // accept a zero amplitude.
  s = Of(L"e^X-e^X");
  EXPECT_EQ(s.kind, CRecog::KindExponential);
  EXPECT_TRUE(zqIsZero(&s.a));

  // 3 SIN(2X+1) + COS(2X) - 4 is one sinusoid with d = -4.
  s = Of(L"3*SIN(2*X+1)+COS(2*X)-4");
  EXPECT_EQ(s.kind, CRecog::KindSin);
  EXPECT_NEAR(D(s.d), -4.0, 1e-12);
  // The curves are compared by value, not by coefficient, because one sinusoid can be written in
  // several ways: negating the amplitude and shifting the phase by pi gives the same curve.
  const double a = D(s.a), q = D(s.q), r = D(s.r);
  for (double x : {-1.3, 0.0, 0.7, 2.9})
    EXPECT_NEAR(a * std::sin(q * x + r) - 4, 3 * std::sin(2 * x + 1) + std::cos(2 * x) - 4, 1e-9) << x;

  // Sines of the same frequency multiply into a shifted cosine of twice the frequency.
  s = Of(L"SIN(X)*SIN(X)");
  EXPECT_EQ(s.kind, CRecog::KindSin);
  for (double x : {-1.0, 0.5, 2.0})
    EXPECT_NEAR(D(s.a) * std::sin(D(s.q) * x + D(s.r)) + D(s.d), std::sin(x) * std::sin(x), 1e-9) << x;

  // Quotients by a constant and by an exponential; a constant exponent of a constant base.
  s = Of(L"(4*X^2+2)/2");
  EXPECT_TRUE(SameReal(s.p, ZQ_2));
  EXPECT_TRUE(SameReal(s.r, ZQ_1));
  s = Of(L"e^X/e^(3*X)");
  EXPECT_EQ(s.kind, CRecog::KindExponential);
  EXPECT_TRUE(SameReal(zqv::Round(s.q), ZQ_N2));
  s = Of(L"2^3+π");
  EXPECT_EQ(s.kind, CRecog::KindConstant);
  EXPECT_NEAR(D(s.r), 8 + M_PI, 1e-11);
  // A zero exponent folds to the constant 1 for every X, with no exception at X = 0.
  s = Of(L"X^0");
  EXPECT_EQ(s.kind, CRecog::KindConstant);
  EXPECT_TRUE(SameReal(s.r, ZQ_1));
}

// The kind follows the highest coefficient that is not zero, not the number of arguments: three
// coefficients 0, 2, 5 make a line and 0, 0, 5 a constant.
TEST_F(Recog, PolynomialConstructorsCheckTheirCoefficients) {
  const CRecog constant(ZQ_0, ZQ_5, 0);
  EXPECT_EQ(constant.kind, CRecog::KindConstant);
  EXPECT_TRUE(SameReal(constant.r, ZQ_5));
  EXPECT_EQ(CRecog(ZQ_0, ZQ_2, ZQ_5, 0).kind, CRecog::KindLinear);
  EXPECT_EQ(CRecog(ZQ_0, ZQ_0, ZQ_5, 0).kind, CRecog::KindConstant);
  EXPECT_EQ(CRecog(ZQ_1, ZQ_0, ZQ_5, 0).kind, CRecog::KindQuadratic);

  // One infinite coefficient spoils the whole shape. All five numbers are then cleared, including
  // the valid 1 and 5, so no stale coefficient can be read from an unrecognised shape. The raw
  // fields are checked to pin down the exact zero.
  const CRecog broken(ZQ_1, ZQ_PInf, ZQ_5, 7);
  EXPECT_EQ(broken.kind, CRecog::KindUnrecognized);
  for (const zqreal *v : {&broken.a, &broken.p, &broken.q, &broken.r, &broken.d}) {
    EXPECT_EQ(v->kind, 0);
    EXPECT_EQ(v->mant, 0u);
    EXPECT_EQ(v->exp, 0);
  }
  EXPECT_EQ(CRecog(ZQ_NaN, 0).kind, CRecog::KindUnrecognized);
}

TEST_F(Recog, RewritingInForms) {
  // Factored forms put the smaller root first, so roots -2 and 1 print as (X+2)*(X-1). LN(2*X-1)
  // moves its factor out as LN(2), about 0.693, while LN(1-X) stays whole because -1 has no real
  // logarithm. For -SIN(2*X) the sign becomes a shift of pi/2; 1.5707963268 is what halving
  // 3.14159265359 gives at 12 digits.
  struct Case {
    const wchar_t *text;
    int32_t form;
    const wchar_t *expected;
  } cases[] = {
      {L"2*X+3", 3, L"2*X+3"},
      {L"2*X+3", 4, L"2*(X+1.5)"},
      {L"X-4", 4, L"X-4"},
      {L"(X-1)*(X+2)", 7, L"(X+2)*(X-1)"},
      {L"(X-1)*(X+2)", 6, L"X^2+X-2"},
      {L"X^2+2*X+1", 5, L"(X+1)^2"},
      {L"-X^2+6*X", 5, L"-((X-3)^2)+9"},
      {L"2*X^2-8", 7, L"2*(X+2)*(X-2)"},
      {L"LN(2*X-1)", 8, L"LN(X-0.5)+0.69314718056"},
      {L"LN(1-X)", 8, L"LN(1-X)"},
      {L"SIN(X)", 14, L"COS(X-1.57079632679)"},
      {L"-SIN(2*X)", 13, L"SIN(2*(X-1.5707963268))"},
      {L"2*X+3", 6, L"<none>"},
      {L"X^2+1", 7, L"<none>"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(InForm(Of(c.text), c.form), c.expected)
        << std::string(c.text, c.text + wcslen(c.text)) << " form " << c.form;
}

TEST_F(Recog, ExponentialsRewrittenAgree) {
  const CRecog s = Of(L"3*2^(X+1)-1");
  ASSERT_EQ(s.kind, CRecog::KindExponential);
  for (int32_t form : {CRecog::FormExpE, CRecog::FormExp10, CRecog::FormPower}) {
    CRecog::CObj obj(s, nullptr);
    TZQObj *o = obj.Obj(form, false);
    ASSERT_NE(o, nullptr) << form;
    // The rewritten expression is the same shape.
    const CRecog back = CRecog::From(o);
    o->Delete();
    for (double x : {-2.0, 0.0, 1.5}) {
      const double value = D(back.a) * std::pow(D(back.base), D(back.q) * x + D(back.r)) + D(back.d);
      EXPECT_NEAR(value, 3 * std::pow(2.0, x + 1) - 1, 1e-8) << form << " at " << x;
    }
  }
}

// Exponentials rewritten as powers of e evaluate, at each X, to the value of the expression they
// came from.
TEST_F(Recog, ExponentialsInBaseEEvaluateAsTheirExpression) {
  // The value of e with X replaced by the number; not-a-number when it has none.
  const auto at = [](const zqObj &e, const char *x) {
    const zqreal v = zqtest::Z(x);
    const zqObj variable(TZQObj::NewFuncVar(L"X", nullptr, nullptr));
    // The same expression is evaluated at several X, so the substitution must leave e itself
    // unchanged.
    const zqObj tree(TZQObj::PointerReplace(e.Get(), variable.Get(), TZQObj::NewReal(&v, 0, true)));
    const zqObj value(EvalObject(tree.Get()));
    double d = NAN;
    // Not-a-number makes EXPECT_NEAR fail, so an expression that does not reduce to a number
    // cannot pass unnoticed.
    return value->GetDouble(d) ? d : NAN;
  };
  // The list mixes notations for exponentials, with shifts, offsets, a negative amplitude and
  // EXPM1, whose built-in -1 has to survive as a constant term.
  for (const wchar_t *text : {L"3*2^(X+1)-1", L"EXP(X)", L"5*10^(0.5*X)+2", L"-ALOG(2*X)", L"EXPM1(X/3)"}) {
    const std::string name(text, text + wcslen(text));
    const zqObj original(printtest::ParseOne(text));
    CRecog::CObj obj(CRecog::From(original.Get()), nullptr);
    TZQObj *form = obj.Obj(CRecog::FormExpE, false);
    ASSERT_NE(form, nullptr) << name;
    const zqObj rewritten(form);
    for (const char *x : {"-1", "0.5", "2"}) {
      const double want = at(original, x);
      // The tolerance is relative because the sizes differ widely: -ALOG(2*X) is -0.01 at X = -1
      // but -10000 at X = 2, which allows an error of 1e-5. None of the expected values is zero,
      // so the tolerance never vanishes.
      EXPECT_NEAR(at(rewritten, x), want, 1e-9 * std::fabs(want)) << name << " at " << x;
    }
  }
}

TEST_F(Recog, NiceCoefficientsInTheDefaultWindow) {
  const CCoeffRounder rounder(ZQ_1, DefaultVenue, DefaultWindow);
  // At X = 15.9 the rounded line is off by 0.0029 * 15.9 + 0.02, about 0.066, which is less than
  // one pixel of 0.1.
  EXPECT_EQ(InForm(Of(L"2.0371*X+0.98"), CRecog::FormLine, &rounder), L"2.04*X+1");
  EXPECT_EQ(InForm(Of(L"1.00002*X^2+2.00001*X+3.03"), CRecog::FormStandard, &rounder), L"X^2+2*X+3");
  EXPECT_EQ(InForm(Of(L"2.00001*SIN(X-1.0002)+0.01"), CRecog::FormSin, &rounder), L"2*SIN(X-1)");
  // The exact roots are -1 and -1.0001, two distinct numbers that both round to -1. The factored
  // form keeps its two factors and does not turn into a square.
  EXPECT_EQ(InForm(Of(L"X^2+2.0001*X+1.0001"), CRecog::FormFactored, &rounder), L"(X+1)*(X+1)");
}

// Templates depend on the form, not on the values: X^2-4 has no linear term, yet its template
// still shows B*X.
TEST_F(Recog, TemplatesNameTheirCoefficients) {
  struct Case {
    const wchar_t *text;
    int32_t form;
    const wchar_t *expected;
  } cases[] = {
      {L"X^2-4", 7, L"A*(X-X\u2080)*(X-X\u2081)"},
      {L"X^2-4", 6, L"A*X^2+B*X+C"},
      {L"2*X+3", 4, L"M*(X-X\u2080)"},
      {L"SIN(X)", 15, L"A*SIN(2*π/B*(X-C))+D"},
  };
  for (const Case &c : cases) {
    CRecog::CObj obj(Of(c.text), nullptr);
    EXPECT_EQ(printtest::Take(obj.Text(c.form)), c.expected) << c.form;
  }
}

TEST_F(Recog, QueriesForOtherApps) {
  const CRecog constant = Of(L"5");
  // A constant passes for a sinusoid of zero amplitude with its value, here 5, as the offset.
  const CRecog::TFunctional f = constant.AsSinOrCosFunctional();
  EXPECT_EQ(f.kind, CRecog::KindSin);
  EXPECT_TRUE(zqIsZero(&f.a));
  EXPECT_TRUE(SameReal(f.d, ZQ_5));
  // This query answers KindExponential even for a logarithm; only NonpolyAsFunctional reports
  // KindLn.
  EXPECT_EQ(Of(L"LN(X)").AsSinOrCosFunctional().kind, CRecog::KindExponential);
  EXPECT_EQ(Of(L"LN(X)").NonpolyAsFunctional().kind, CRecog::KindLn);
  // Amplitude and offset are ignored here, while a different frequency inside the sine makes the
  // functions differ.
  EXPECT_TRUE(Of(L"2*SIN(X)").SameFuncAndArg(Of(L"SIN(X)+1")));
  EXPECT_FALSE(Of(L"SIN(X)").SameFuncAndArg(Of(L"SIN(2*X)")));

  TZQObj *parsed = printtest::ParseOne(L"X^2+2*X+1");
  const CRecog::CForms forms(parsed);
  parsed->Delete();
  // The index is a position in the offered list, not the form's number: the forms are 5, 6 and 7,
  // so the standard form, 6, is at 1. A form that is not offered gives -1.
  EXPECT_EQ(forms.IndexFor(CRecog::FormStandard), 1);
  EXPECT_EQ(forms.IndexFor(CRecog::FormLine), -1);
  // The argument is a bit mask with one bit per form number, and a single match is enough.
  EXPECT_TRUE(forms.IncludesAnyOf(1u << CRecog::FormFactored));
  EXPECT_FALSE(forms.IncludesAnyOf((1u << CRecog::FormLine) | (1u << CRecog::FormSin)));
}

}  // namespace
