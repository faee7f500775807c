// MAKELIST, ITERATE and EXECON through the language, and the release of their state when an
// element's evaluation fails.
#include <gtest/gtest.h>

#include "objects/language/eval_text.h"
#include "tests/builtins/vars_test_util.h"

namespace {

using ListBuilding = varstest::WithCalc;

// Runs program texts and compares what they print, with an error name being just another expected
// text. The tables cover the counting of MAKELIST in both directions, the repeated application in
// ITERATE and the placeholder substitution of EXECON. A failing row reports its own text, since
// the loops share one expectation. The longest list is evaluated to an object and measured by its
// length.
struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

TEST_F(ListBuilding, MakelistRunsTheVariable) {
  const Case cases[] = {
      {L"MAKELIST(X^2,X,1,4)", L"{1,4,9,16}"},
      {L"MAKELIST(X,X,4,1)", L"{4,3,2,1}"},
      {L"MAKELIST(X,X,4,1,1)", L"{}"},
      {L"MAKELIST(X,X,1,1.5)", L"{1}"},
      {L"MAKELIST(X,X,0,1,0.25)", L"{0,0.25,0.5,0.75,1}"},
      {L"MAKELIST(X,X,0,10000)", L"ERInsufisantMemory"},
      {L"MAKELIST(X,π,1,3)", L"ERBadArguementType"},
      {L"MAKELIST(X,\"s\",1,3)", L"ERBadArguementType"},
      {L"MAKELIST(X,X,\"a\",3)", L"ERBadArguementType"},
      {L"MAKELIST(X,X,1,3,\"a\")", L"ERBadArguementType"},
      {L"MAKELIST({X},X,1,2)", L"{{1},{2}}"},
      {L"MAKELIST(1/(X-2),X,1,3)", L"ERDivZ"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
  // The loop variable is restored afterwards: X prints 7 again although the elements were computed
  // with X at 1 and 2.
  EXPECT_EQ(langtest::Run(L"X:=7;MAKELIST(X,X,1,2);X"), L"7");
  // A list of 10000 elements must still succeed, while the table's run from 0 to 10000 needs 10001
  // and gets the memory error. The test owns the object that EvalText returns and deletes it
  // below.
  TZQObj *longest = EvalText(L"MAKELIST(X,X,1,10000)");
  ASSERT_EQ(longest->Kind(), ZQObjList);
  EXPECT_EQ(longest->List()->Length(), 10000);
  longest->Delete();
}

TEST_F(ListBuilding, IterateAppliesTheExpressionRepeatedly) {
  // The last argument says how often the expression is applied: squaring 2 three times gives 4,
  // 16, 256, and a count of 0 returns the start value. The count 65536 is accepted, 65537 and -1
  // are invalid input, and 1.5 is refused for its type.
  const Case cases[] = {
      {L"ITERATE(X^2,X,2,3)", L"256"},
      {L"ITERATE(X+1,X,5,0)", L"5"},
      {L"ITERATE(X+1,X,0,65536)", L"65536"},
      {L"ITERATE(X,X,1,-1)", L"ERInvalidInput"},
      {L"ITERATE(X,X,1,65537)", L"ERInvalidInput"},
      {L"ITERATE(X,X,1,1.5)", L"ERBadArguementType"},
      {L"ITERATE(X+1,π,1,2)", L"ERBadArguementType"},
      {L"ITERATE(X/2,X,{4,8},1)", L"{2,4}"},
      {L"ITERATE(1/(X-1),X,2,2)", L"ERDivZ"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST_F(ListBuilding, ExeconFillsPlaceholdersPerPosition) {
  // With one list, &2 is the element after the current one, so "&2-&1" on {1,4,9} computes 4-1 and
  // 9-4 and the result is one shorter. With several lists the first digit picks the list and a
  // second digit the offset: "&12+&21" starts with 2 from the first list plus 10 from the second,
  // which is 12.
  const Case cases[] = {
      {L"EXECON(\"&1+1\",{1,2,3})", L"{2,3,4}"},
      {L"EXECON(\"&2-&1\",{1,4,9})", L"{3,5}"},
      {L"EXECON(\"&1*&2\",{1,2,3},{4,5})", L"{4,10}"},
      {L"EXECON(\"&12+&21\",{1,2,3},{10,20})", L"{12,23}"},
      {L"EXECON(\"&1*2\",[[1,2],[3,4]])", L"[[2,4],[6,8]]"},
      {L"EXECON(\"&2-&1\",[1,4,9])", L"[3,5]"},
      {L"EXECON(\"&1*i\",[1,2])", L"[\uE003,2*\uE003]"},
      {L"EXECON(\"\\\"x\\\"+&1\",[1,2])", L"{\"x1\",\"x2\"}"},
      {L"EXECON(\"&1&\",{1,2})", L"ERInvalidInput"},
      {L"EXECON(\"&0\",{1,2})", L"ERInvalidInput"},
      {L"EXECON(\"&3\",{1,2},{3,4})", L"ERInvalidInput"},
      {L"EXECON(\"&4\",{1,2,3})", L"ERInvalidInput"},
      {L"EXECON(\"&1\",5)", L"ERInvalidInput"},
      {L"EXECON(5,{1})", L"ERInvalidInput"},
      {L"EXECON(\"1/(&1-2)\",{1,2,3})", L"ERDivZ"},
  };
  for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

}  // namespace
