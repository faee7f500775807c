// The program debugger's stops and actions, driven by a scripted session in place of the window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/core/object.h"
#include "runtime/calc_services.h"
#include "tests/support/error_names.h"

namespace {

// One halt of the debugger, copied out of the debug point so that a test can examine it after the
// evaluation has ended. The index counts within the block being run, so it starts again at 0 in a
// loop body.
struct Stop {
  long index;
  std::wstring text;
};

std::vector<Stop> stops;
std::function<void(TEvaluationEnvironment *, const TEvalDebugPoint *)> action;

// Records the stop before it runs the action, so a stop that ends the evaluation is still listed.
// Each test must assign an action first, because calling an empty std::function throws.
void Session(TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
  stops.push_back({point->index, point->statementText});
  action(env, point);
}

class EvalDebug : public ::testing::Test {
 protected:
  void SetUp() override {
    stops.clear();
    EvalHooks.debug.session = Session;
    // The stop test leaves CalcFlagEvalBroken in this word, so it is cleared to keep one test from
    // affecting the next.
    CalcEvalState.flagWord = 0;
  }
  void TearDown() override {
    EvalHooks.debug.session = nullptr;
    CalcClearPendingErrorTexts();
  }
  // Runs the text under the debugger; the printed result, or "error N".
  static std::wstring Debug(const wchar_t *text) {
    TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
    EXPECT_FALSE(parsed->IsError());
    parsed->IncRef();
    TZQObj *r = EvalObject(parsed, true);
    // The result may be a node of the parsed tree itself, such as the literal 7, so it is held
    // before the tree is released.
    r->IncRef();
    TZQObj::Release(parsed);
    std::wstring s;
    if (r->IsError()) {
      s = ErrorNameWide(r->Error()->Code());
    } else {
      wchar_t *t = r->print(nullptr, false);
      s = t;
      free(t);
    }
    TZQObj::Release(r);
    return s;
  }
  static std::vector<long> Indexes() {
    std::vector<long> v;
    for (const Stop &s : stops) v.push_back(s.index);
    return v;
  }
};

TEST_F(EvalDebug, StepStopsBeforeEveryStatement) {
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *) { EvalDebugStep(env); };
  EXPECT_EQ(Debug(L"1+1;2*3;7"), L"7");
  EXPECT_EQ(Indexes(), (std::vector<long>{0, 1, 2}));
  ASSERT_EQ(stops.size(), 3u);
  EXPECT_EQ(stops[1].text, L"2*3");
}

TEST_F(EvalDebug, ContinueRunsToTheEndOrToTheMarkedStatement) {
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *) { EvalDebugCont(env); };
  EXPECT_EQ(Debug(L"1;2;3"), L"3");
  EXPECT_EQ(Indexes(), (std::vector<long>{0}));

  stops.clear();
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
    // The target is the address of the statement's slot in the block, not its number. Slot 3 is
    // the fourth statement, so the stops are 0 and then 3.
    if (point->index == 0) env->runTo = &point->block->List()->Items()[3];
    EvalDebugCont(env);
  };
  EXPECT_EQ(Debug(L"1;2;3;4;5"), L"5");
  EXPECT_EQ(Indexes(), (std::vector<long>{0, 3}));
}

// The action steps from statement 0 and stops at statement 1, so the third statement is not
// reached and the result is the break error instead of a value.
TEST_F(EvalDebug, StopEndsTheEvaluationAsABreak) {
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
    if (point->index == 1)
      EvalDebugStop(env);
    else
      EvalDebugStep(env);
  };
  EXPECT_EQ(Debug(L"1;2;3"), L"ERUserBreak");
  EXPECT_EQ(Indexes(), (std::vector<long>{0, 1}));
  EXPECT_TRUE(CalcEvalState.flagWord & CalcFlagEvalBroken);
}

TEST_F(EvalDebug, SkipOverASimpleStatementStopsAgainInTheSameBlock) {
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *) { EvalDebugSkip(env); };
  EXPECT_EQ(Debug(L"1;2;3"), L"3");
  EXPECT_EQ(Indexes(), (std::vector<long>{0, 1, 2}));
}

TEST_F(EvalDebug, SkipOverACompoundStatementStopsInsideIt) {
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *) { EvalDebugSkip(env); };
  EXPECT_EQ(Debug(L"LOCAL k; FOR k FROM 1 TO 2 DO 7 END; 5"), L"5");
  ASSERT_EQ(stops.size(), 5u);
  // LOCAL is 0 and FOR is 1. The body's only statement is index 0 of its own block and is met
  // twice, for k = 1 and k = 2. Then 5 is index 2 of the outer block.
  EXPECT_EQ(Indexes(), (std::vector<long>{0, 1, 0, 0, 2}));
  EXPECT_EQ(stops[2].text, L"7");

  // Continue from the loop statement runs it through.
  stops.clear();
  action = [](TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
    if (point->index == 1)
      EvalDebugCont(env);
    else
      EvalDebugStep(env);
  };
  EXPECT_EQ(Debug(L"LOCAL k; FOR k FROM 1 TO 2 DO 7 END; 5"), L"5");
  EXPECT_EQ(Indexes(), (std::vector<long>{0, 1}));
}

// A null session must not block the run: the text is still evaluated with debugging asked for, yet
// it reaches its last value and records no stop.
TEST_F(EvalDebug, WithoutASessionTheStatementsRunOn) {
  EvalHooks.debug.session = nullptr;
  EXPECT_EQ(Debug(L"1;2;3"), L"3");
  EXPECT_TRUE(stops.empty());
}

}  // namespace
