// The programs of the language tests, shared by those tests and by the test that runs every one
// of them with compiled loop bodies and from the tree alone.
#pragma once

#include <iterator>
#include <span>

namespace langtest {

// A program and what it shows: its printed value, or the name of its error.
struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

inline constexpr Case IfTakesTheConditionValue[] = {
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

inline constexpr Case WhileAndRepeat[] = {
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

inline constexpr Case ForCountsInDecimalSteps[] = {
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

inline constexpr Case ForRunsOverCalculatorVariables[] = {
    {L"FOR K FROM 1 TO 3 DO END; K", L"4"},
    {L"0▶S; FOR K FROM 1 TO 4 DO S:=S+K END; S", L"10"},
};

inline constexpr Case BreakAndContinueCountTheirLoops[] = {
    {L"LOCAL n:=0; WHILE 1 DO n:=n+1; IF n==4 THEN BREAK; END END; n", L"4"},
    {L"LOCAL n:=0; WHILE 1 DO n:=n+1; IF n==4 THEN BREAK; END END", L"0"},
    {L"LOCAL n:=0; REPEAT n:=n+1; IF n==3 THEN BREAK; END UNTIL 0 END; n", L"3"},
    // BREAK 2 ends the inner and the outer loop; the outer loop's value is 0.
    {L"LOCAL i, j, n; FOR i FROM 1 TO 5 DO FOR j FROM 1 TO 5 DO n:=n+1; "
     L"IF j==2 THEN BREAK 2; END END END; {n, i, j}",
     L"{2,1,2}"},
    {L"LOCAL i, j; FOR i FROM 1 TO 5 DO FOR j FROM 1 TO 5 DO IF j==2 THEN BREAK 2; END END END", L"0"},
    {L"LOCAL i, j, n; FOR i FROM 1 TO 5 DO FOR j FROM 1 TO 5 DO n:=n+1; "
     L"IF j==2 THEN BREAK; END END END; {n, i}",
     L"{10,6}"},
    // CONTINUE goes to the increment of FOR and to the condition of WHILE and UNTIL.
    {L"LOCAL i, s; FOR i FROM 1 TO 5 DO IF i==3 THEN CONTINUE; END; s:=s+i END; s", L"12"},
    {L"LOCAL n:=0, s:=0; WHILE n<5 DO n:=n+1; IF n==2 THEN CONTINUE; END; s:=s+n END; s", L"13"},
    {L"LOCAL n:=0, s:=0; REPEAT n:=n+1; IF n==2 THEN CONTINUE; END; s:=s+n UNTIL n>=4 END; s", L"8"},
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

inline constexpr Case ReturnOutsideAProgramEndsTheEvaluation[] = {
    {L"LOCAL i; FOR i FROM 1 TO 5 DO IF i==3 THEN RETURN i*10; END END; 99", L"30"},
    {L"LOCAL n:=0; WHILE 1 DO n:=n+1; REPEAT IF n==2 THEN RETURN n; END UNTIL 1 END END; 99", L"2"},
    {L"1; RETURN; 2", L"0"},
};

inline constexpr Case CaseRunsTheFirstTrueClause[] = {
    {L"CASE IF 0 THEN 1 END END", L"0"},
    {L"CASE IF 0 THEN 1 END; IF 1 THEN 2 END; IF 1 THEN 3 END END", L"2"},
    // Conditions after the chosen clause are not evaluated.
    {L"CASE IF 1 THEN 2 END; IF 1/0 THEN 3 END END", L"2"},
    {L"CASE IF 0 THEN 1 END DEFAULT 3 END", L"3"},
    {L"CASE IF 0 THEN 1 END; IF 0 THEN 2 END 3 END", L"3"},
    {L"CASE IF \"a\" THEN 1 END END", L"ERBadArguementType"},
    {L"CASE IF 0 THEN 1 END; IF 1 THEN 1/0 END END", L"ERDivZ"},
};

inline constexpr Case LocalsLiveInTheirBlock[] = {
    {L"LOCAL a:=2, b:=3; a*b", L"6"},
    {L"LOCAL a:=1; LOCAL b:=2; LOCAL c:=a+b; {a, b, c}", L"{1,2,3}"},
    {L"IF 1 THEN LOCAL q:=5; q*2 END", L"10"},
    {L"LOCAL i, s; FOR i FROM 1 TO 50 DO LOCAL t:=i; s:=s+t END; s", L"1275"},
    {L"LOCAL a:={1,2}; a", L"{1,2}"},
    // A LOCAL that is not a statement of a block.
    {L"LOCAL q:=5;", L"ERUnmatchControlWord"},
};

inline constexpr Case InnerLocalsHideOuterOnesOnlyWhileTheirBlockRuns[] = {
    {L"LOCAL a:=1, s:=0, i; FOR i FROM 1 TO 3 DO s:=s+a; IF i==2 THEN LOCAL a:=10; s:=s+a END; "
     L"END; {s, a}",
     L"{13,1}"},
    {L"LOCAL s:=0, i; FOR i FROM 1 TO 3 DO s:=s+i; LOCAL s:=100; s:=s+1 END; s", L"6"},
    {L"LOCAL s:=0, i; FOR i FROM 1 TO 3 DO LOCAL i:=5; s:=s+i END; {s, i}", L"{15,4}"},
    {L"LOCAL k:=2; WHILE k<50 DO LOCAL j:=k; k:=j*j END; k", L"256"},
};

inline constexpr Case CatchesErrorsAndKeepsTheCodeInAns[] = {
    {L"IFERR 1/0 THEN 7 END", L"7"},
    {L"IFERR 1/0 THEN Ans END", L"4"},
    {L"IFERR 0/0 THEN Ans*10 ELSE 8 END", L"50"},
    {L"IFERR 1 THEN 7 END", L"0"},
    {L"IFERR 1 THEN 7 ELSE 8 END", L"8"},
    {L"IFERR SIN(\"a\") THEN Ans END", L"47"},
    // An error of the THEN block goes on.
    {L"IFERR 1/0 THEN 0/0 END", L"ERZDivZ"},
    {L"IFERR 1 THEN 7 ELSE 1/0 END", L"ERDivZ"},
    // A BREAK of an enclosing loop is caught like any error; the loop goes on.
    {L"LOCAL n:=0; WHILE n<3 DO n:=n+1; IFERR BREAK; THEN 0 END END; {n, Ans}", L"{3,66}"},
    {L"LOCAL n:=0; IFERR WHILE 1 DO n:=n+1; IF n==2 THEN 1/0 END END THEN n END", L"2"},
};

inline constexpr Case ExpressionsComputeThroughTheTable[] = {
    {L"2+3", L"5"},
    {L"20+30", L"50"},
    {L"2*3+4", L"10"},
    {L"SIN({0,0,0})", L"{0,0,0}"},
    {L"{1+1,2*3}", L"{2,6}"},
    {L"{1,2}+{1,2,3}", L"ERBadArguementCount"},
    {L"SIN(\"a\")", L"ERBadArguementType"},
    {L"\"AB\"+1", L"\"AB1\""},
    {L"1_m+50_cm", L"1.5_m"},
};

// Loops whose bodies the compiled form runs, and loops it hands over to the tree part of the way:
// values that are not reals, names that are not locals, operations it does not model, the
// variable assigned in the body, sums that reach the largest real.
inline constexpr Case CompiledLoopBodies[] = {
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 1000 DO s:=s+k; END; s", L"500\uFE50500"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 5 DO s:=s*3-k*2+1 END; {s, k}", L"{\u2212237,6}"},
    {L"LOCAL s:=1, k; FOR k FROM 1 TO 3 DO k\u25B6s END; {s, k}", L"{3,4}"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 4 DO s:=s+2*3-1 END; s", L"20"},
    {L"LOCAL s, k; FOR k FROM 1 TO 3 DO s:=k*10 END", L"30"},
    {L"LOCAL s, k; FOR k FROM 1 TO 3 DO s:=k; k*10 END", L"30"},
    {L"LOCAL k; FOR k FROM 1 TO 3 DO k:=k*2 END", L"6"},
    {L"LOCAL k, n; FOR k FROM 1 TO 100 DO n:=n+1; k:=k*2 END; {n, k}", L"{6,127}"},
    {L"LOCAL a:=1, b:=1, k; FOR k FROM 1 TO 20 DO a:=a+b; b:=a-b END; {a, b}", L"{17\uFE50711,10\uFE50946}"},
    {L"LOCAL a, b, k; FOR k FROM 1 TO 3 DO a:=k; b:=a END; {a, b, k}", L"{3,3,4}"},
    {L"LOCAL s:=0, k; FOR k FROM 0 TO 1 STEP 0.25 DO s:=s+k*k END; s", L"1.875"},
    {L"LOCAL s:=0, k; FOR k FROM 10 DOWNTO 1 STEP 3 DO s:=s*10+k END; s", L"10\uFE50741"},
    {L"LOCAL s:=1, k; FOR k FROM 1 TO 600 DO s:=s*10 END; s", L"9.99999999999\u1D07499"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 3 DO s:=s+k*1E499 END", L"6\u1D07499"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 1E12 STEP 1E11 DO s:=s+k END; s", L"5.5\u1D0712"},
    {L"LOCAL s:={1}, k; FOR k FROM 1 TO 3 DO s:=s+k END; s", L"{7}"},
    {L"LOCAL s:=\"a\", k; FOR k FROM 1 TO 3 DO s:=s+k END; s", L"\"a123\""},
    {L"LOCAL s:=\"a\", k; FOR k FROM 1 TO 3 DO s:=s*k END; s", L"ERBadArguementType"},
    {L"LOCAL s:=\"a\", k; IFERR FOR k FROM 1 TO 3 DO s:=s*k END THEN {k, Ans} END", L"{1,47}"},
    {L"LOCAL s:={1}, k; FOR k FROM 1 TO 3 DO s:=k END; s", L"3"},
    {L"LOCAL s:=(1,2), k; FOR k FROM 1 TO 3 DO s:=s*k END; s", L"6+12*\uE003"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 5 DO s:=s+k; IF k==3 THEN s:={s} END END; s", L"{15}"},
    {L"LOCAL s:=#5h, k; FOR k FROM 1 TO 3 DO s:=s+#1h END; s", L"#8h"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 3 DO s:=s+k; k:={k} END", L"ERBadArguementType"},
    {L"2\u25B6A; LOCAL s:=0, k; FOR k FROM 1 TO 3 DO s:=s+A END; s", L"6"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 3 DO s:=s+SIN(0) END; s", L"0"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 3 DO s:=s+k/2 END; s", L"3"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 0 DO s:=s+k END; {s, k}", L"{0,1}"},
    {L"LOCAL s:=0, k; FOR k FROM 1 TO 3 DO LOCAL t:=k; s:=s+t END; s", L"6"},
    {L"LOCAL s:=0, k, j; FOR k FROM 1 TO 3 DO FOR j FROM 1 TO k DO s:=s+j END END; {s, j}", L"{10,4}"},
    {L"0\u25B6S; LOCAL k; FOR k FROM 1 TO 4 DO S:=S+k END; S", L"10"},
};

// Every table above; those that a calculator state must exist for are marked.
struct CaseTable {
  std::span<const Case> cases;
  bool needsCalculator;
};

inline constexpr CaseTable AllPrograms[] = {
    {IfTakesTheConditionValue, false},
    {WhileAndRepeat, false},
    {ForCountsInDecimalSteps, false},
    {ForRunsOverCalculatorVariables, true},
    {BreakAndContinueCountTheirLoops, false},
    {ReturnOutsideAProgramEndsTheEvaluation, false},
    {CaseRunsTheFirstTrueClause, false},
    {LocalsLiveInTheirBlock, false},
    {InnerLocalsHideOuterOnesOnlyWhileTheirBlockRuns, false},
    {CatchesErrorsAndKeepsTheCodeInAns, true},
    {ExpressionsComputeThroughTheTable, false},
    {CompiledLoopBodies, true},
};

}  // namespace langtest
