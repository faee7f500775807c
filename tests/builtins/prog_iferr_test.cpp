// IFERR: what it catches, where the caught code goes, and what it lets through.
#include <gtest/gtest.h>

#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "runtime/calc_services.h"
#include "tests/builtins/lang_programs.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace {

TEST(ProgramIferr, CatchesErrorsAndKeepsTheCodeInAns) {
  CTestCalcState calc;
  for (const langtest::Case &c : langtest::CatchesErrorsAndKeepsTheCodeInAns)
    EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST(ProgramIferr, LetsAStopThrough) {
  CTestCalcState calc;
  EXPECT_EQ(langtest::Run(L"1▶Ans; IFERR KILL; THEN 5 END"), L"ERBreakContinueKill");
  EXPECT_EQ(langtest::Run(L"Ans"), L"1") << "a stop is not caught, so the answer stays";
  // Were the stop caught, the loop would run to its end and give 0.
  EXPECT_EQ(langtest::Run(L"LOCAL n:=0; WHILE n<100 DO n:=n+1; IFERR KILL; THEN 0 END END"), L"ERBreakContinueKill");
  EXPECT_EQ(langtest::Run(L"IFERR 1/0 THEN KILL; END"), L"ERBreakContinueKill");
}

// PROBE(x): counts its calls, presses the ON key at call pressAt, and answers 1 until call 200,
// then 0, so that a loop that is not stopped still ends.
struct ProbeScript {
  long calls = 0;
  long pressAt = 0;
};
ProbeScript Script;

TZQObj *Probe(const TZQVarFuncDef *, const TZQObj **, long) {
  if (++Script.calls == Script.pressAt) CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit, std::memory_order_relaxed);
  return TZQObj::NewReal(Script.calls > 200 ? 0 : 1);
}

TZQVarFuncDef ProbeRow() { return langtest::StandInRow(L"PROBE", Probe); }

TEST(ProgramIferr, TheOnKeyStopsALoopAroundIferr) {
  const TZQVarFuncDef probe = ProbeRow();
  // Call 6 is inside the protected block, call 5 is the loop's condition.
  for (long pressAt : {5L, 6L}) {
    CalcEvalState.keyDownMask.store(0);
    Script = ProbeScript{0, pressAt};
    TZQObj *tree = TZQObj::Parse(L"WHILE SIN(1) DO IFERR SIN(2); 1/0 THEN 0 END END", nullptr, nullptr, nullptr,
                                 nullptr, false, false);
    ASSERT_FALSE(tree->IsError());
    tree->IncRef();
    langtest::ReplaceRow(tree, FindBuildInAll(L"SIN"), &probe);
    TZQObj *r = EvalObject(tree);
    r->IncRef();
    ASSERT_TRUE(r->IsError()) << "pressed at call " << pressAt;
    EXPECT_EQ(long(r->Error()->Code()), long(ERBreakContinueKill)) << "pressed at call " << pressAt;
    EXPECT_LT(Script.calls, 10) << "pressed at call " << pressAt;
    TZQObj::Release(r);
    TZQObj::Release(tree);
  }
  CalcEvalState.keyDownMask.store(0);
  CalcClearPendingErrorTexts();
}

}  // namespace
