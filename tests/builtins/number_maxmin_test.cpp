// MAX and MIN through the language: arguments, one list, one matrix, and mapping over lists.
#include <gtest/gtest.h>

#include "builtins/number.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using MaxMin = varstest::WithCalc;

// Checks MAX and MIN first by their printed results, then by the object that CallMAXMIN returns.
// One list or matrix gives its best element, whereas two lists are compared position by position
// and must be equally long. Both commands run through the same function, and the table row passed
// as its first argument tells them apart.
TEST_F(MaxMin, BestOfArgumentsListsAndMatrices) {
  const struct {
    const wchar_t *text;
    const wchar_t *printed;
  } cases[] = {
      {L"MAX(3,7,5)", L"7"},
      {L"MIN(3,7,-5)", L"\u22125"},
      {L"MAX({1,9,4})", L"9"},
      {L"MIN({4,2,8})", L"2"},
      {L"MAX({1,2},{3,0})", L"{3,2}"},
      {L"MIN({1,2},{3,0})", L"{1,0}"},
      {L"MAX([[1,5],[7,2]])", L"7"},
      {L"MIN([[1,5],[7,2]])", L"1"},
      {L"MAX({})", L"ERInvalidInput"},
      {L"MAX(1,\"a\")", L"ERBadArguementType"},
      {L"MAX({1,\"a\"})", L"ERBadArguementType"},
      {L"MAX({1,2},{1,2,3})", L"ERBadArguementCount"},
  };
  for (const auto &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST_F(MaxMin, TheBestArgumentItselfIsTheResultAndTheFirstWinsTies) {
  arithtest::Obj a(TZQObj::NewReal(7, true));
  arithtest::Obj b(TZQObj::NewReal(7, true));
  arithtest::Obj c(TZQObj::NewReal(3, true));
  const TZQObj *args[] = {c.Get(), a.Get(), b.Get(), nullptr};
  // The pointers are compared, so an equal copy would fail. a and b both hold 7, and a stands
  // first in the array.
  EXPECT_EQ(CallMAXMIN(varstest::Row(L"MAX"), args, 3), a.Get());
  EXPECT_EQ(CallMAXMIN(varstest::Row(L"MIN"), args, 3), c.Get());
  arithtest::Obj i(arithtest::I(5, 8));
  const TZQObj *ints[] = {i.Get(), c.Get(), nullptr};
  // The integer 5 beats the real 3 and comes back as the same integer object, so comparing the two
  // kinds must not convert the result.
  EXPECT_EQ(CallMAXMIN(varstest::Row(L"MAX"), ints, 2), i.Get());
}

}  // namespace
