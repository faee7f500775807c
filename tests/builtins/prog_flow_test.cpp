// Program structures through the parser, the evaluator and the built-in table: conditions, loops,
// loop control, CASE and local variables.
#include <gtest/gtest.h>

#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace {

struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

void RunAll(const Case *cases, size_t count) {
  for (size_t i = 0; i < count; ++i)
    EXPECT_EQ(langtest::Run(cases[i].text), cases[i].printed) << cases[i].text;
}

TEST(ProgramFlow, IfTakesTheConditionValue) {
  const Case cases[] = {
      {L"IF 0 THEN 5 END", L"0"},
      {L"IF 0 THEN 5 ELSE 6 END", L"6"},
      {L"IF 1 THEN 5 ELSE 6 END", L"5"},
      {L"IF -1 THEN 5 END", L"5"},
      {L"IF -0 THEN 5 ELSE 6 END", L"6"},
      {L"IF (2,0) THEN 5 END", L"5"},
      {L"IF (0,0) THEN 5 ELSE 6 END", L"6"},
      {L"IF #0h THEN 5 ELSE 6 END", L"6"},
      {L"IF #3h THEN 5 ELSE 6 END", L"5"},
      {L"IF (0,1) THEN 5 END", L"ERBadArguementType"},
      {L"IF \"a\" THEN 5 END", L"ERBadArguementType"},
      {L"IF {1} THEN 5 END", L"ERBadArguementType"},
      {L"IF 1 THEN 1/0 ELSE 6 END", L"ERDivZ"},
      {L"IF 0 THEN 1/0 ELSE 6 END", L"6"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, WhileAndRepeat) {
  const Case cases[] = {
      {L"LOCAL n:=0; WHILE n<5 DO n:=n+1; END; n", L"5"},
      {L"LOCAL n:=0; WHILE n<5 DO n:=n+1; END", L"0"},
      {L"WHILE 0 DO 1/0 END", L"0"},
      {L"WHILE \"a\" DO 1 END", L"ERBadArguementType"},
      {L"WHILE 1 DO 1/0 END", L"ERDivZ"},
      {L"REPEAT 1 UNTIL 7 END", L"7"},
      {L"LOCAL n:=0; REPEAT n:=n+1; UNTIL n>=5 END; n", L"5"},
      {L"LOCAL n:=0; REPEAT n:=n+1 UNTIL n>=3 END", L"1"},
      {L"REPEAT 1 UNTIL \"a\" END", L"ERBadArguementType"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, ForCountsInDecimalSteps) {
  const Case cases[] = {
      {L"LOCAL i; FOR i FROM 1 TO 3 DO END; i", L"4"},
      {L"LOCAL i, s; FOR i FROM 1 TO 3 DO s:=s+i END; s", L"6"},
      {L"LOCAL i; FOR i FROM 1 TO 3 DO i*10 END", L"30"},
      // Each value is the previous one plus 0.1 rounded to 12 digits, so 10 is reached exactly.
      {L"LOCAL i, n; FOR i FROM 1 TO 10 STEP 0.1 DO n:=n+1 END; {n, i}", L"{91,10.1}"},
      {L"LOCAL i, n; FOR i FROM 1 TO 0 DO n:=n+1 END; {n, i}", L"{0,1}"},
      {L"LOCAL i; FOR i FROM 1 TO 0 DO 5 END", L"0"},
      {L"LOCAL i, s; FOR i FROM 3 DOWNTO 1 DO s:=s*10+i END; {s, i}", L"{321,0}"},
      {L"LOCAL i, s; FOR i FROM 5 DOWNTO 1 STEP 2 DO s:=s*10+i END; {s, i}", L"{531,\u22121}"},
      {L"LOCAL i, n; FOR i FROM 0 DOWNTO 1 DO n:=n+1 END; {n, i}", L"{0,0}"},
      // The variable is read back after every run: setting it past the end ends the loop.
      {L"LOCAL i, n; FOR i FROM 1 TO 100 DO n:=n+1; i:=200 END; {n, i}", L"{1,201}"},
      {L"LOCAL i; FOR i FROM 1 TO 10000 DO END; i", L"10001"},
      {L"LOCAL i; FOR i FROM \"a\" TO 3 DO END", L"ERBadArguementType"},
      {L"LOCAL i; FOR i FROM 1 TO 3 STEP {1} DO END", L"ERBadArguementType"},
      {L"LOCAL i; FOR i FROM 1 TO 3 DO 1/0 END; i", L"ERDivZ"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, ForRunsOverCalculatorVariables) {
  CTestCalcState calc;
  const Case cases[] = {
      {L"FOR K FROM 1 TO 3 DO END; K", L"4"},
      {L"0▶S; FOR K FROM 1 TO 4 DO S:=S+K END; S", L"10"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, BreakAndContinueCountTheirLoops) {
  const Case cases[] = {
      {L"LOCAL n:=0; WHILE 1 DO n:=n+1; IF n==4 THEN BREAK; END END; n", L"4"},
      {L"LOCAL n:=0; WHILE 1 DO n:=n+1; IF n==4 THEN BREAK; END END", L"0"},
      {L"LOCAL n:=0; REPEAT n:=n+1; IF n==3 THEN BREAK; END UNTIL 0 END; n", L"3"},
      // BREAK 2 ends the inner and the outer loop; the outer loop's value is 0.
      {L"LOCAL i, j, n; FOR i FROM 1 TO 5 DO FOR j FROM 1 TO 5 DO n:=n+1; "
       L"IF j==2 THEN BREAK 2; END END END; {n, i, j}",
       L"{2,1,2}"},
      {L"LOCAL i, j; FOR i FROM 1 TO 5 DO FOR j FROM 1 TO 5 DO IF j==2 THEN BREAK 2; END END END",
       L"0"},
      {L"LOCAL i, j, n; FOR i FROM 1 TO 5 DO FOR j FROM 1 TO 5 DO n:=n+1; "
       L"IF j==2 THEN BREAK; END END END; {n, i}",
       L"{10,6}"},
      // CONTINUE goes to the increment of FOR and to the condition of WHILE and UNTIL.
      {L"LOCAL i, s; FOR i FROM 1 TO 5 DO IF i==3 THEN CONTINUE; END; s:=s+i END; s", L"12"},
      {L"LOCAL n:=0, s:=0; WHILE n<5 DO n:=n+1; IF n==2 THEN CONTINUE; END; s:=s+n END; s",
       L"13"},
      {L"LOCAL n:=0, s:=0; REPEAT n:=n+1; IF n==2 THEN CONTINUE; END; s:=s+n UNTIL n>=4 END; s",
       L"8"},
      {L"LOCAL i, j, s; FOR i FROM 1 TO 3 DO FOR j FROM 1 TO 3 DO IF j==2 THEN CONTINUE 2; END; "
       L"s:=s+1 END END; {s, i, j}",
       L"{3,4,2}"},
      {L"WHILE 1 DO BREAK 64; END", L"ERInvalidInput"},
      {L"WHILE 1 DO BREAK 0; END", L"ERInvalidInput"},
      {L"WHILE 1 DO BREAK 1.5; END", L"ERInvalidInput"},
      {L"WHILE 1 DO CONTINUE \"a\"; END", L"ERInvalidInput"},
      // Without enough enclosing loops the signal ends the evaluation as a stop.
      {L"BREAK;", L"ERBreakContinueKill"},
      {L"CONTINUE;", L"ERBreakContinueKill"},
      {L"LOCAL i; FOR i FROM 1 TO 3 DO BREAK 2; END", L"ERBreakContinueKill"},
      {L"WHILE 1 DO KILL; END", L"ERBreakContinueKill"},
      {L"KILL;", L"ERBreakContinueKill"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, ReturnOutsideAProgramEndsTheEvaluation) {
  const Case cases[] = {
      {L"LOCAL i; FOR i FROM 1 TO 5 DO IF i==3 THEN RETURN i*10; END END; 99", L"30"},
      {L"LOCAL n:=0; WHILE 1 DO n:=n+1; REPEAT IF n==2 THEN RETURN n; END UNTIL 1 END END; 99",
       L"2"},
      {L"1; RETURN; 2", L"0"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, CaseRunsTheFirstTrueClause) {
  const Case cases[] = {
      {L"CASE IF 0 THEN 1 END END", L"0"},
      {L"CASE IF 0 THEN 1 END; IF 1 THEN 2 END; IF 1 THEN 3 END END", L"2"},
      // Conditions after the chosen clause are not evaluated.
      {L"CASE IF 1 THEN 2 END; IF 1/0 THEN 3 END END", L"2"},
      {L"CASE IF 0 THEN 1 END DEFAULT 3 END", L"3"},
      {L"CASE IF 0 THEN 1 END; IF 0 THEN 2 END 3 END", L"3"},
      {L"CASE IF \"a\" THEN 1 END END", L"ERBadArguementType"},
      {L"CASE IF 0 THEN 1 END; IF 1 THEN 1/0 END END", L"ERDivZ"},
  };
  RunAll(cases, std::size(cases));
}

TEST(ProgramFlow, CaseWithTheLongestClauseList) {
  // 127 false clauses and a default: the walk counts past 255.
  std::wstring text = L"CASE ";
  for (int i = 0; i < 127; ++i) text += L"IF 0 THEN 1 END; ";
  EXPECT_EQ(langtest::Run((text + L"DEFAULT 9 END").c_str()), L"9");
  EXPECT_EQ(langtest::Run((text + L"END").c_str()), L"0");
  std::wstring last = L"CASE ";
  for (int i = 0; i < 126; ++i) last += L"IF 0 THEN 1 END; ";
  EXPECT_EQ(langtest::Run((last + L"IF 1 THEN 8 END 9 END").c_str()), L"8");
}

TEST(ProgramFlow, LocalsLiveInTheirBlock) {
  const Case cases[] = {
      {L"LOCAL a:=2, b:=3; a*b", L"6"},
      {L"LOCAL a:=1; LOCAL b:=2; LOCAL c:=a+b; {a, b, c}", L"{1,2,3}"},
      {L"IF 1 THEN LOCAL q:=5; q*2 END", L"10"},
      {L"LOCAL i, s; FOR i FROM 1 TO 50 DO LOCAL t:=i; s:=s+t END; s", L"1275"},
      {L"LOCAL a:={1,2}; a", L"{1,2}"},
      // A LOCAL that is not a statement of a block.
      {L"LOCAL q:=5;", L"ERUnmatchControlWord"},
  };
  RunAll(cases, std::size(cases));
}

// The evaluator remembers where it found a name; a local declared later in an inner block must
// still hide the outer one, and the outer one must be found again once that block has ended.
TEST(ProgramFlow, InnerLocalsHideOuterOnesOnlyWhileTheirBlockRuns) {
  const Case cases[] = {
      {L"LOCAL a:=1, s:=0, i; FOR i FROM 1 TO 3 DO s:=s+a; IF i==2 THEN LOCAL a:=10; s:=s+a END; "
       L"END; {s, a}",
       L"{13,1}"},
      {L"LOCAL s:=0, i; FOR i FROM 1 TO 3 DO s:=s+i; LOCAL s:=100; s:=s+1 END; s", L"6"},
      {L"LOCAL s:=0, i; FOR i FROM 1 TO 3 DO LOCAL i:=5; s:=s+i END; {s, i}", L"{15,4}"},
      {L"LOCAL k:=2; WHILE k<50 DO LOCAL j:=k; k:=j*j END; k", L"256"},
  };
  RunAll(cases, std::size(cases));
}

}  // namespace
