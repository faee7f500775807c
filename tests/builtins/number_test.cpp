// The number commands through the language: parts, rounding, sign and modulus, dates, exact
// forms, the root finder and the conditional functions.
#include <gtest/gtest.h>

#include "builtins/number.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using Numbers = varstest::WithCalc;
using arithtest::Obj;

// Most tests pass a table of program texts to RunCases and compare the printed results. Where the
// print would hide the point, such as a mark in the type bits, the kind of a number or the
// identity of a returned operand, they call the command functions with a null-terminated argument
// array. Derivatives are reached through the parsed call's table row. Root finder results that
// come as lists are taken apart item by item.
struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

void RunCases(const Case *cases, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(langtest::Run(cases[i].text), cases[i].printed) << cases[i].text;
  }
}

TEST_F(Numbers, PartsOfOneNumber) {
  // IP cuts towards zero and FLOOR goes down, so -2.7 gives -2 and -3. MANT and XPON split -1234
  // into -1.234 and the exponent 3. %CHANGE(50,60) is the difference of 10 as a share of 50, which
  // is 20, and starting from 0 it divides by zero. Choosing 5 out of 2 gives 0, while a negative
  // or fractional count is refused.
  const Case cases[] = {
      {L"IP(-2.7)", L"\u22122"},
      {L"FP(-2.7)", L"\u22120.7"},
      {L"FLOOR(-2.7)", L"\u22123"},
      {L"CEILING(-2.7)", L"\u22122"},
      {L"MANT(-1234)", L"\u22121.234"},
      {L"XPON(-1234)", L"3"},
      {L"XPON(0.05)", L"\u22122"},
      {L"XPON(0)", L"0"},
      {L"MANT(\"a\")", L"ERInvalidInput"},
      {L"IP(\"a\")", L"ERBadArguementType"},
      {L"IP({1.5,-2.5})", L"{1,\u22122}"},
      {L"IP(#7h)", L"7"},
      {L"COMB(5,2)", L"10"},
      {L"PERM(5,2)", L"20"},
      {L"COMB(2,5)", L"0"},
      {L"COMB(5,-1)", L"ERInvalidInput"},
      {L"COMB(5.5,2)", L"ERInvalidInput"},
      {L"COMB(\"a\",2)", L"ERBadArguementType"},
      {L"%(20,50)", L"10"},
      {L"%CHANGE(50,60)", L"20"},
      {L"%TOTAL(50,10)", L"20"},
      {L"%CHANGE(0,5)", L"ERDivZ"},
  };
  RunCases(cases, std::size(cases));
}

TEST_F(Numbers, DegreesMinutesSecondsMark) {
  Obj x(arithtest::R("-5"));
  const TZQObj *args[] = {x, nullptr};
  Obj marked(CalltoHMS(nullptr, args, 1));
  ASSERT_EQ(marked->Kind(), ZQObjReal);
  EXPECT_TRUE(marked->IsHeap());
  // The mark is a bit in type next to the kind: the object still answers as a real, and the number
  // itself is not converted.
  EXPECT_NE(marked->type & ZQObjDMS, 0);
  const TZQObj *markedArgs[] = {marked, nullptr};
  // The absolute value of -5 is a new object, and the mark has to be carried over to it. CallHMSto
  // below does the opposite: it keeps the value -5 and drops the mark.
  Obj absolute(CallABS(nullptr, markedArgs, 1));
  EXPECT_TRUE(arithtest::IsReal(absolute, "5"));
  EXPECT_TRUE(absolute->IsHeap());
  EXPECT_NE(absolute->type & ZQObjDMS, 0);
  Obj plain(CallHMSto(nullptr, markedArgs, 1));
  EXPECT_TRUE(arithtest::IsReal(plain, "-5"));
  EXPECT_EQ(plain->type & ZQObjDMS, 0);
}

TEST_F(Numbers, RoundingAndTruncation) {
  // A count of 0 or more means decimals, a negative one significant digits: -2 turns 1234.5678
  // into 1200, and TRUNCATE with -3 gives 1230. Halves round away from zero, so 2.5 becomes 3 and
  // -2.5 becomes -3. For a complex number both parts are rounded, 1.25 to 1.3 and 2.75 to 2.8, and
  // a matrix is rounded element by element.
  const Case cases[] = {
      {L"ROUND(2.5,0)", L"3"},
      {L"ROUND(-2.5,0)", L"\u22123"},
      {L"ROUND(1234.5678,-2)", L"1200"},
      {L"ROUND(1234.5678,2)", L"1234.57"},
      {L"TRUNCATE(-2.79,1)", L"\u22122.7"},
      {L"TRUNCATE(1234.5678,-3)", L"1230"},
      {L"ROUND(1,13)", L"ERInvalidInput"},
      {L"ROUND(1,0.5)", L"ERInvalidInput"},
      {L"ROUND(0.06,0)", L"0"},
      {L"ROUND(0.6,0)", L"1"},
      {L"ROUND(1.25+2.75*i,1)", L"1.3+2.8*\uE003"},
      {L"ROUND([[1.26,2.34]],1)", L"[[1.3,2.3]]"},
      {L"ROUND(#7h,0)", L"7"},
      {L"ROUND(\"a\",0)", L"ERBadArguementType"},
      {L"ROUND(1/3)", L"0.33333333333"},
  };
  RunCases(cases, std::size(cases));
  // The table has already shown that an integer 7 prints as 7, but that text does not reveal the
  // kind. The direct call shows that the result is a real.
  Obj seven(arithtest::I(7, 32));
  Obj zero(arithtest::R("0"));
  const TZQObj *args[] = {seven, zero, nullptr};
  Obj r(CallROUND(nullptr, args, 2));
  EXPECT_EQ(r->Kind(), ZQObjReal);
}

TEST_F(Numbers, SignAndAbsoluteValue) {
  // SIGN divides a complex number by its modulus: 3+4*i has modulus 5, which gives 0.6+0.8*i. ABS
  // of a vector is its length, also 5 for [3,4]. A unit stays attached, and the negative integer
  // keeps its size suffix while its value turns positive.
  const Case cases[] = {
      {L"SIGN(-0.0001)", L"\u22121"},
      {L"SIGN(0)", L"0"},
      {L"SIGN(7)", L"1"},
      {L"SIGN(3+4*i)", L"0.6+0.8*\uE003"},
      {L"SIGN(\"a\")", L"ERBadArguementType"},
      {L"ABS(-5)", L"5"},
      {L"ABS(3+4*i)", L"5"},
      {L"ABS([3,4])", L"5"},
      {L"ABS(-5_m)", L"5_m"},
      {L"ABS(\"a\")", L"ERBadArguementType"},
      {L"ABS(#-5:-8h)", L"#5:-8h"},
  };
  RunCases(cases, std::size(cases));
  Obj five(arithtest::R("5"));
  const TZQObj *args[] = {five, nullptr};
  // A value that is not negative comes back as the operand itself, so the pointers are compared
  // and the result gets no Obj of its own.
  EXPECT_EQ(CallABS(nullptr, args, 1), five.Get());
  Obj unsignedInt(arithtest::I(5, 8));
  const TZQObj *intArgs[] = {unsignedInt, nullptr};
  EXPECT_EQ(CallABS(nullptr, intArgs, 1), unsignedInt.Get());
}

// The derivative at the variable's current value, or "error N".
std::wstring DerivativeAt(const wchar_t *value, const wchar_t *expression) {
  // The variable is assigned before derive runs because the derivative is taken at the value it
  // holds at that moment.
  langtest::Run((std::wstring(L"X:=") + value).c_str());
  // The text is parsed and not evaluated: the function call must survive as an object, since its
  // table row holds the derive entry.
  Obj call(TZQObj::Parse(expression, nullptr, nullptr, nullptr, nullptr, false, true));
  Obj x(TZQObj::Parse(L"X", nullptr, nullptr, nullptr, nullptr, false, true));
  const TZQVarFuncDef *row = call->Function()->row;
  return langtest::Shown(row->derive(call, x, false));
}

TEST_F(Numbers, DerivativesOfSignAndAbs) {
  // ABS has a corner at 0 and no slope there, which shows up as a division by zero. The ABS(X^2)
  // line covers the inner function: at -3 the square is positive, so the result is 2*X, which is
  // -6.
  EXPECT_EQ(DerivativeAt(L"0", L"ABS(X)"), L"ERDivZ");
  EXPECT_EQ(DerivativeAt(L"-2", L"ABS(X)"), L"\u22121");
  EXPECT_EQ(DerivativeAt(L"2", L"ABS(X)"), L"1");
  EXPECT_EQ(DerivativeAt(L"-3", L"ABS(X^2)"), L"\u22126");
  EXPECT_EQ(DerivativeAt(L"3", L"SIGN(X)"), L"0");
}

TEST_F(Numbers, Dates) {
  // A date is written as year.MMDD, so 2017.01 has day 00 and is refused, as is 30 February. DDAYS
  // counts from the first date to the second and turns negative when they are swapped. Going back
  // a day from 1 March 2016 lands on the leap day. 15 November 2017 was a Wednesday and gives 3,
  // so Monday is 1. The refused 14 October 1582 is the day before the Gregorian calendar began.
  const Case cases[] = {
      {L"DDAYS(2017.0101,2017.1231)", L"364"},
      {L"DDAYS(2017.1231,2017.0101)", L"\u2212364"},
      {L"DDAYS(2017.01,2017.0201)", L"ERInvalidInput"},
      {L"DDAYS(2017.0230,2017.0301)", L"ERInvalidInput"},
      {L"DATEADD(2017.1231,1)", L"2018.0101"},
      {L"DATEADD(2016.0301,-1)", L"2016.0229"},
      {L"DATEADD(2017.1231,1.5)", L"ERInvalidInput"},
      {L"DATEADD(9999.1231,1)", L"ERInvalidInput"},
      {L"DAYOFWEEK(2017.1115)", L"3"},
      {L"DAYOFWEEK(17.1115)", L"ERInvalidInput"},
      {L"DAYOFWEEK(1582.1014)", L"ERInvalidInput"},
      {L"DAYOFWEEK(2017.11151)", L"ERInvalidInput"},
      {L"DAYOFWEEK(\"a\")", L"ERInvalidInput"},
  };
  RunCases(cases, std::size(cases));
}

TEST_F(Numbers, ExactFormsAndRoots) {
  // X^2-2 has two roots, and the start value decides which one is found: 1 leads to the positive
  // root, -1 to the negative one.
  const Case cases[] = {
      {L"\u2192Q\u03C0(0.75)", L"3/4"},
      {L"\u2192Q\u03C0(0.75,13)", L"ERInvalidInput"},
      {L"\u2192Q\u03C0(0.75,2.5)", L"ERBadArguementType"},
      {L"\u2192Q\u03C0(\"a\")", L"ERBadArguementType"},
      {L"FNROOT(X^2-2,X,1)", L"1.41421356237"},
      {L"FNROOT(X^2-2,X,-1)", L"\u22121.41421356237"},
      {L"FNROOT(X^2-2,X,\"a\")", L"ERBadArguementType"},
      {L"FNROOT(X^2-2,5,1)", L"ERBadArguementType"},
  };
  RunCases(cases, std::size(cases));
  Obj hex(arithtest::I(12, 32));
  const TZQObj *args[] = {hex, nullptr};
  // An integer is already exact, so the operand itself comes back and not a new object.
  EXPECT_EQ(CallToQpi(nullptr, args, 1), hex.Get());
  // A variable that is not a name is refused, whatever the expression.
  Obj expr(TZQObj::Parse(L"X^2-2", nullptr, nullptr, nullptr, nullptr, false, true));
  Obj five(arithtest::R("5"));
  Obj one(arithtest::R("1"));
  const TZQObj *rootArgs[] = {expr, five, one, nullptr};
  EXPECT_TRUE(arithtest::IsError(CallSOLVE(nullptr, rootArgs, 3), ERBadArguementType));
}

// The powers of e that →Qπ finds evaluate back to the value they came from, alone, negated in
// the exponent and within an expression.
TEST_F(Numbers, ExactPowersOfEEvaluateToTheirValue) {
  // The three values are e^2, e^(-1/2) and e^3. EVAL turns the exact form back into a number,
  // which has to match the start value in all twelve digits.
  const Case cases[] = {
      {L"EVAL(\u2192Q\u03C0(7.38905609893))", L"7.38905609893"},
      {L"EVAL(\u2192Q\u03C0(0.606530659713))", L"0.606530659713"},
      {L"EVAL(\u2192Q\u03C0(20.0855369232))+1", L"21.0855369232"},
  };
  RunCases(cases, std::size(cases));
}

// The root finder's partial results come as a list that starts with the error: an extremum with
// the point found, a sign change without a root with the point and the value there.
TEST_F(Numbers, PartialRootsComeWithTheirError) {
  // X^2+1 has no real root and its lowest point lies at 0, so the search can report no more than
  // that extremum.
  Obj extremum(EvalText(L"FNROOT(X^2+1,X,1)"));
  ASSERT_EQ(extremum->Kind(), ZQObjList);
  ASSERT_EQ(extremum->List()->Length(), 2);
  EXPECT_TRUE(arithtest::IsError(extremum->List()->Item(0), ERZeroFinderExtemumFound));
  EXPECT_EQ(extremum->List()->Item(1)->Kind(), ZQObjReal);
  // 1/X is negative at -1 and positive at 1 but has a pole at 0 and is never zero. The sign change
  // is therefore reported without a root, with a third item for the value at the point.
  Obj pole(EvalText(L"FNROOT(1/X,X,-1,1)"));
  ASSERT_EQ(pole->Kind(), ZQObjList);
  ASSERT_EQ(pole->List()->Length(), 3);
  EXPECT_TRUE(arithtest::IsError(pole->List()->Item(0), ERZeroFinderSolInBetween));
  EXPECT_EQ(pole->List()->Item(2)->Kind(), ZQObjReal);
  // A constant has no point worth reporting, so the error comes alone and not inside a list.
  EXPECT_EQ(langtest::Run(L"FNROOT(5,X,1)"), L"ERZeroFinderConstantFunction");
}

TEST_F(Numbers, ConditionalsEvaluateOnlyWhatTheyChoose) {
  // With a list as the condition, IFTE chooses per position: {1,0} with {A,B} and {C,D} takes A
  // and then D, so {1,4}. A single value serves every position, a missing last branch counts as 0,
  // and a branch list of another length is refused. PIECEWISE tries its conditions in order and
  // falls back on an unpaired last argument. If no condition holds and there is none, the input is
  // invalid.
  const Case cases[] = {
      {L"IFTE(0,1)", L"0"},
      {L"IFTE(1,2,3)", L"2"},
      {L"IFTE(0,2,3)", L"3"},
      {L"IFTE(\"a\",2,3)", L"ERBadArguementType"},
      {L"IFTE({1,0,2},10,20)", L"{10,20,10}"},
      {L"IFTE({1,0},{1,2,3},0)", L"ERInvalidInput"},
      {L"IFTE({},1,2)", L"0"},
      {L"IFTE({1,\"a\"},1,2)", L"ERBadArguementType"},
      {L"IFTE({\"a\",1,0},1,2)", L"ERBadArguementType"},
      {L"IFTE({1,0},{5,6})", L"{5,0}"},
      // The branch not chosen would fail if it were evaluated.
      {L"IFTE(1,2,1/0)", L"2"},
      {L"IFTE({1,0},{1,1/0},{1/0,4})", L"{1,4}"},
      {L"IFTE({1,1},7,1/0)", L"{7,7}"},
      {L"A:=1;B:=2;C:=3;D:=4;IFTE({1,0},{A,B},{C,D})", L"{1,4}"},
      {L"X:=0;PIECEWISE(X<0,-1,X>0,1,0)", L"0"},
      {L"X:=5;PIECEWISE(X<0,-1,X>0,1,0)", L"1"},
      {L"X:=-5;PIECEWISE(X<0,-1,X>0,1/0,0)", L"\u22121"},
      {L"X:=1;PIECEWISE(X<0,-1)", L"ERInvalidInput"},
      {L"X:=1;PIECEWISE(X<0,-1,7)", L"7"},
      {L"PIECEWISE(\"a\",1)", L"ERBadArguementType"},
      {L"PIECEWISE(5)", L"5"},
  };
  RunCases(cases, std::size(cases));
}

}  // namespace
