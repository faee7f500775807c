// Program structures through the parser, the evaluator and the built-in table: conditions, loops,
// loop control, CASE and local variables.
#include <gtest/gtest.h>

#include "tests/builtins/lang_programs.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace {

void RunAll(std::span<const langtest::Case> cases) {
  for (const langtest::Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
}

TEST(ProgramFlow, IfTakesTheConditionValue) { RunAll(langtest::IfTakesTheConditionValue); }

TEST(ProgramFlow, WhileAndRepeat) { RunAll(langtest::WhileAndRepeat); }

TEST(ProgramFlow, ForCountsInDecimalSteps) { RunAll(langtest::ForCountsInDecimalSteps); }

TEST(ProgramFlow, ForRunsOverCalculatorVariables) {
  CTestCalcState calc;
  RunAll(langtest::ForRunsOverCalculatorVariables);
}

TEST(ProgramFlow, BreakAndContinueCountTheirLoops) { RunAll(langtest::BreakAndContinueCountTheirLoops); }

TEST(ProgramFlow, ReturnOutsideAProgramEndsTheEvaluation) { RunAll(langtest::ReturnOutsideAProgramEndsTheEvaluation); }

TEST(ProgramFlow, CaseRunsTheFirstTrueClause) { RunAll(langtest::CaseRunsTheFirstTrueClause); }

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

TEST(ProgramFlow, LocalsLiveInTheirBlock) { RunAll(langtest::LocalsLiveInTheirBlock); }

// The evaluator remembers where it found a name; a local declared later in an inner block must
// still hide the outer one, and the outer one must be found again once that block has ended.
TEST(ProgramFlow, InnerLocalsHideOuterOnesOnlyWhileTheirBlockRuns) {
  RunAll(langtest::InnerLocalsHideOuterOnesOnlyWhileTheirBlockRuns);
}

}  // namespace
