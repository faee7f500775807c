// The Function app's functions and formulas through the running calculator's evaluator: roots,
// extrema, intersections, areas and slopes, the checked state, and formulas that call each other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/formula/bindery.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "objects/language/eval_text.h"
#include "tests/support/error_names.h"
#include "tests/support/harness_calc.h"

namespace {

// The printed result of an entry, or the name of its error.
std::wstring Eval(CCalcHarness &harness, const wchar_t *entry) {
  // Filled inside the job through a reference capture, so RunOnCalc has to finish the job before
  // the return below reads it.
  std::wstring shown;
  harness.RunOnCalc([&](CCalc &) {
    TZQObj *r = EvalText(entry);
    if (r->IsError()) {
      shown = ErrorNameWide(r->Error()->Code());
    } else {
      // The printed text is heap memory the caller owns: it is copied into shown before free, and
      // a null text becomes an empty string.
      wchar_t *t = r->print();
      shown = t != nullptr ? t : L"";
      free(t);
    }
    // Taking a reference first means the Release drops one this function holds itself. Both come
    // last because r is read up to here.
    r->IncRef();
    TZQObj::Release(r);
  });
  return shown;
}

// Each test gets its own fixture, so formulas stored by one test are set up again by the next. The
// folder is declared before the harness, so it is built first and outlives it.
class FunctionFuncs : public ::testing::Test {
 protected:
  CCalcFolder folder;
  CCalcHarness harness;
};

TEST_F(FunctionFuncs, RootsExtremaIntersectionsAreasAndSlopes) {
  Eval(harness, L"F1:=\"X^2-4\"");
  // The guess picks which root of X^2-4 is found, 2 or -2. Swapping the limits of AREA flips its
  // sign, and with two functions it integrates the first minus the second: 1/3 - 1/2 = -1/6.
  // Negative results are printed with the U+2212 minus, not the ASCII hyphen.
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {
      {L"ROOT(F1,1)", L"2"},
      {L"ROOT(F1,-1)", L"\u22122"},
      {L"EXTREMUM(X^2-2*X,0)", L"1"},
      {L"AREA(X,0,2)", L"2"},
      {L"AREA(X,2,0)", L"\u22122"},
      {L"AREA(X^2,X,0,1)", L"\u22120.166666666667"},
      {L"SLOPE(X^2,3)", L"6"},
      {L"SLOPE(F1,1.5)", L"3"},
      {L"ROOT(F1,\"a\")", L"ERBadArguementType"},
      {L"ROOT(X^2+1,0)", L"0"},  // an extremum counts as an answer of ROOT
      {L"ISECT(X^2+1,0,0)", L"ERZeroFinderNoSolutionFound"},
  };
  for (const auto &[entry, shown] : cases) EXPECT_EQ(Eval(harness, entry), shown);
  // Redefining F1 replaces X^2-4, so the cases above must run first. X = 2-X then gives 1.
  Eval(harness, L"F1:=\"X\"");
  Eval(harness, L"F2:=\"2-X\"");
  EXPECT_EQ(Eval(harness, L"ISECT(F1,F2,0)"), L"1");
  EXPECT_EQ(Eval(harness, L"ISECT(F2,5)"), L"2") << "the root of F2";
  EXPECT_EQ(Eval(harness, L"F2(0.5)"), L"1.5");
}

TEST_F(FunctionFuncs, SolutionKindsOfRootAndExtremumSearches) {
  harness.RunOnCalc([](CCalc &) {
    CFormulaBindery bindery;
    bindery.var1 = zqObj::Variable(L"X");
    const zqObj square = bindery.Bound(zqObj(TZQObj::Parse(L"X^2", nullptr, nullptr, nullptr, nullptr, false, true)));
    // The first argument picks the search, 1 for an extremum and 0 for a root, and on success kind
    // carries the same number. The last argument is the starting point: from 1 the search reaches
    // the minimum at 0.
    const TSoln extremum = bindery.SolnOf(1, square, ZQ_1);
    EXPECT_EQ(extremum.kind, 1);
    EXPECT_TRUE(zqIsZero(&extremum.value));
    const zqObj line = bindery.Bound(zqObj(TZQObj::Parse(L"X-3", nullptr, nullptr, nullptr, nullptr, false, true)));
    const TSoln root = bindery.SolnOf(0, line, ZQ_1);
    EXPECT_EQ(root.kind, 0);
    EXPECT_TRUE(fEQ(&root.value, &ZQ_3));
    const zqObj constant = bindery.Bound(zqObj(TZQObj::Parse(L"5", nullptr, nullptr, nullptr, nullptr, false, true)));
    EXPECT_EQ(bindery.SolnOf(0, constant, ZQ_1).kind, 5) << "a constant function";
  });
}

TEST_F(FunctionFuncs, DerivativesAndIntegralsOfBoundFormulas) {
  harness.RunOnCalc([](CCalc &) {
    CFormulaBindery bindery;
    bindery.var1 = zqObj::Variable(L"X");
    const zqObj f = bindery.Bound(zqObj(TZQObj::Parse(L"X^3", nullptr, nullptr, nullptr, nullptr, false, true)));
    const zqObj dx = bindery.DerivativeOf(f);
    const zqObj partial = bindery.PartialDerivativeOf(f, zqObj(bindery.cell1.Obj()));
    zqObj::CEvalAccel accel;
    // The bound formulas read X from this cell, so setting it to 2 makes both derivatives evaluate
    // to 3*2^2 = 12.
    bindery.cell1.Set(ZQ_2);
    const zqreal vx = accel.Eval(dx), vp = accel.Eval(partial), twelve = ZQLit("12");
    EXPECT_TRUE(fEQ(&vx, &twelve)) << "3 X^2 at 2";
    EXPECT_TRUE(fEQ(&vp, &twelve)) << "the first cell names the first variable";
    EXPECT_NE(bindery.PartialDerivativeOf(f, zqObj(ZQ_1)).Err(), nullptr) << "no variable for another handle";
    const zqObj g = bindery.Bound(zqObj(TZQObj::Parse(L"2*X", nullptr, nullptr, nullptr, nullptr, false, true)));
    // X^2 from 0 to 3 gives 9.
    const zqreal area = bindery.IntegrateToNumber(g, ZQ_0, ZQ_3), nine = ZQ_9;
    EXPECT_TRUE(fEQ(&area, &nine));
  });
}

TEST_F(FunctionFuncs, CheckUncheckAndIsCheck) {
  Eval(harness, L"F1:=\"X\"");
  Eval(harness, L"F0:=\"X+1\"");
  // The rows share one calculator and depend on their order. UNCHECK answers 1 for success, and
  // the ISCHECK after it reads the cleared state as 0. Row 5 has no formula: CHECK refuses it,
  // while ISCHECK and UNCHECK accept it.
  const std::pair<const wchar_t *, const wchar_t *> cases[] = {
      {L"CHECK(1)", L"1"},
      {L"ISCHECK(1)", L"1"},
      {L"UNCHECK(1)", L"1"},
      {L"ISCHECK(1)", L"0"},
      {L"CHECK(0)", L"1"},
      {L"ISCHECK(0)", L"1"},
      {L"CHECK(10)", L"ERooBounds"},
      {L"CHECK(-1)", L"ERooBounds"},
      {L"CHECK(\"1\")", L"ERBadArguementType"},
      {L"CHECK(1.5)", L"ERBadArguementType"},
      {L"CHECK(5)", L"ERInvalidEq"},
      {L"ISCHECK(5)", L"0"},
      {L"UNCHECK(5)", L"1"},
  };
  for (const auto &[entry, shown] : cases) EXPECT_EQ(Eval(harness, entry), shown);
}

TEST_F(FunctionFuncs, FormulasThatCallEachOtherEndInTheRecursionLimit) {
  // F1 using F2 using F1: the guard of one row alone would let the evaluation grow unbounded.
  Eval(harness, L"F1:=\"F2(X)\"");
  Eval(harness, L"F2:=\"F1(X)\"");
  EXPECT_EQ(Eval(harness, L"F1(1)"), L"ERRecursionLimit");
  // This breaks the cycle. F1 still holds F2(X), so F1(2) becomes 2*10.
  Eval(harness, L"F2:=\"X*10\"");
  EXPECT_EQ(Eval(harness, L"F1(2)"), L"20") << "one formula through another";
  EXPECT_EQ(Eval(harness, L"F3(1)"), L"ERInvalidEq") << "an empty formula";
  // F4(2) is 6, and the checked state adds 1.
  EXPECT_EQ(Eval(harness, L"F4:=\"X*3\"; LOCAL a := F4(2); CHECK(4); a + ISCHECK(4)"), L"7")
      << "in statements as a program runs them";
  EXPECT_EQ(Eval(harness, L"F2(COLOR)"), L"#FF0000:24h");
  // F2(X^2) is 10*X^2, whose slope 20*X is 60 at 3.
  EXPECT_EQ(Eval(harness, L"∂(F2(X^2),X=3)"), L"60") << "the derivative through the formula";
  // The list holds red, green and blue from 0 to 1: 0, 0.5 and 1 become 00, 80 and FF, printed
  // below without the leading zeros.
  EXPECT_EQ(Eval(harness, L"F2(COLOR):={0,0.5,1}"), L"{0,0.5,1}");
  EXPECT_EQ(Eval(harness, L"F2(COLOR)"), L"#80FF:24h");
}

}  // namespace
