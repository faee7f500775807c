// The where-operator | and the rows that give back their argument, through the parser and the
// evaluator where the text parses and by calls of the rows where it does not.
#include <gtest/gtest.h>

#include "builtins/where.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "tests/builtins/arith_test_util.h"
#include "tests/builtins/assign_test_util.h"
#include "tests/builtins/lang_test_util.h"

namespace {

using namespace arithtest;
using assigntest::Parsed;
using assigntest::Printed;

struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

TEST(WhereOperator, ConditionsReplaceTheirVariable) {
  const Case cases[] = {
      {L"X^2|X=3", L"9"},
      {L"X^2|{X=3}", L"9"},
      {L"X^2|(X=3)", L"9"},
      {L"(X+Y)|{X=1,Y=2}", L"3"},
      // The value is put in as written, then the whole expression is evaluated.
      {L"X|X=1+2", L"3"},
      {L"X*Y|{X=Y,Y=4}", L"16"},
      {L"5|X=3", L"5"},
      // An inner where keeps its own binding of the variable.
      {L"(X+(X|X=2))|X=5", L"7"},
      {L"X^2|3", L"ERInvalidInput"},
      {L"X^2|{X=3,4}", L"ERInvalidInput"},
      {L"X^2|X==3", L"ERInvalidInput"},
      {L"X^2|(2=3)", L"ERInvalidInput"},
      {L"X^2|X=\"a\"", L"ERBadArguementType"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST(WhereOperator, OutsideTheEvaluatorGivesTheSubstitutedExpression) {
  Obj expression(Parsed(L"X^2")), condition(Parsed(L"X=3"));
  const TZQObj *args[] = {expression.Get(), condition.Get(), nullptr};
  Obj substituted(CallWhere(nullptr, args, 2));
  EXPECT_EQ(Printed(substituted.Get()), L"3^2");
  EXPECT_EQ(Printed(expression.Get()), L"X^2");
}

TEST(ParenthesisRows, GiveBackTheirArgument) {
  const Case cases[] = {
      {L"(1+2)", L"3"},
      {L"((2))*3", L"6"},
      {L"QUOTE(1+2)", L"1+2"},
      {L"QUOTE(X)", L"X"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
  // The rows the parser does not write from text: the value of 1+2, or the call itself for QUOTE.
  const struct {
    long row;
    const wchar_t *printed;
  } rows[] = {{BuildInsParenthesis, L"3"},
              {BuildInsQuote, L"1+2"},
              {BuildInsBackQuote, L"3"},
              {BuildInsFastVar, L"3"},
              {BuildInsPrime, L"3"}};
  for (const auto &r : rows) {
    Obj call(TZQObj::NewFuncVar(&BuildIns[r.row], Parsed(L"1+2")));
    EXPECT_EQ(Printed(Obj(EvalObject(call)).Get()), r.printed) << r.row;
  }
}

}  // namespace
