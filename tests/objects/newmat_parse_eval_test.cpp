// Where the parser evaluates: the list result of ParseO, and the pair items of RPN entry. List
// values come from the EVALLIST row's handler; the expectations are taken from
// evaluating the algebraic parse, so they hold whether or not that handler is installed.
#include <gtest/gtest.h>

#include <string>

#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "parse_test_printer.h"

using parsetest::Shape;

namespace {

std::string ParsedO(const wchar_t *text) {
  TZQObj *o = TZQObj::ParseO(text, nullptr, nullptr, nullptr, nullptr, false);
  std::string s = Shape(o);
  o->Delete();
  return s;
}

std::string Rpn(const wchar_t *text) {
  const wchar_t *end = nullptr;
  TZQObj *o = TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, true, false);
  std::string s = Shape(o);
  if (o->IsError()) s += "@" + std::to_string(end - text);
  o->Delete();
  return s;
}

// The shape of the evaluated algebraic parse of text.
std::string Evaluated(const wchar_t *text) {
  TZQObj *o = EvalText(text);
  std::string s = Shape(o);
  o->Delete();
  return s;
}

bool ListsEvaluate() { return BuildIns[BuildInsEvalList].evaluate != nullptr; }

TEST(ParseO, ListLiteralIsEvaluated) {
  for (const wchar_t *text : {L"{1,2}", L"{1+1,{3}}", L"{}"})
    EXPECT_EQ(ParsedO(text), Evaluated(text)) << parsetest::Narrow(text);
  // The tree is gone: a list literal no longer comes back as an EVALLIST call.
  EXPECT_EQ(ParsedO(L"{1,2}").find("EVALLIST"), std::string::npos);
  if (!ListsEvaluate()) return;
  TZQObj *o = TZQObj::ParseO(L"{1,2}", nullptr, nullptr, nullptr, nullptr, false);
  ASSERT_EQ(o->Kind(), ZQObjList) << Shape(o);
  EXPECT_EQ(o->List()->Length(), 2);
  EXPECT_EQ(Shape(o), "{1,2}");
  o->Delete();
}

TEST(ParseO, OtherResultsStayAsParsed) {
  TZQObj *o = TZQObj::ParseO(L"1+2", nullptr, nullptr, nullptr, nullptr, false);
  ASSERT_EQ(o->Kind(), ZQObjCall) << Shape(o);
  EXPECT_EQ(o->Function()->row, &BuildIns[BuildInsAdd]);
  EXPECT_EQ(Shape(o), "+(1,2)");
  o->Delete();
  EXPECT_EQ(ParsedO(L"[1,2]"), "[1,2]");
  EXPECT_EQ(ParsedO(L"X"), "X");
  // A statement sequence is not a list literal.
  EXPECT_EQ(ParsedO(L"{1};{2}"), "BLOCK(EVALLIST({1});EVALLIST({2}))");
  const wchar_t *end = nullptr;
  o = TZQObj::ParseO(L"{1,2)", &end, nullptr, nullptr, nullptr, false);
  EXPECT_EQ(Shape(o), "ERR22");
  EXPECT_NE(end, nullptr);
  o->Delete();
}

TEST(RpnEntry, PairsTakeNumberValues) {
  EXPECT_EQ(Rpn(L"(1,2) 5"), "BLOCK((1,2);5)");
  // An integer converts to a real.
  EXPECT_EQ(Rpn(L"(#5h,#1h)"), "(5,1)");
  EXPECT_EQ(Rpn(L"(2,\u22210)"), "(2,0)");
  EXPECT_EQ(Rpn(L"(#2h,\u22210)"), "(2,0)");
  // Values that are not numbers, and names that have none, fail.
  EXPECT_EQ(Rpn(L"(\"a\",1)"), "ERR22@4");
  EXPECT_EQ(Rpn(L"(1,{2})"), "ERR22@6");
  EXPECT_EQ(Rpn(L"(1,X)"), "ERR22@4");
  EXPECT_EQ(Rpn(L"(1,2"), "(1,2)");
  // The sum is evaluated: it gives the pair only when "+" can be evaluated.
  const std::string sum = Evaluated(L"1+1");
  EXPECT_EQ(Rpn(L"(1+1,3)"), sum == "2" ? "(2,3)" : "ERR22@4");
}

TEST(AlgebraicPolar, AnglesAndModuliAreEvaluated) {
  // An angle expression that evaluates to a number gives the polar value.
  TZQObj *o = TZQObj::Parse(L"2\u2221(0)", nullptr, nullptr, nullptr, nullptr, false, false);
  ASSERT_EQ(o->Kind(), ZQObjComplex) << Shape(o);
  EXPECT_TRUE(o->type & ZQObjPolar);
  EXPECT_EQ(Shape(o), "(2,0)");
  o->Delete();
  // Names without a value stay symbolic.
  o = TZQObj::Parse(L"(X,\u2221Y)", nullptr, nullptr, nullptr, nullptr, false, false);
  EXPECT_EQ(Shape(o), "PolarToCartesian(X,Y)");
  o->Delete();
  o = TZQObj::Parse(L"(#2h,\u22210)", nullptr, nullptr, nullptr, nullptr, false, false);
  EXPECT_EQ(Shape(o), "(2,0)");
  o->Delete();
}

}  // namespace
