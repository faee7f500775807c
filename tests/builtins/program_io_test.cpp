// WAIT, GETKEY, ISKEYDOWN, PRINT, MSGBOX and DEBUG against a scripted queue, terminal and clock.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "builtins/program_io.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "runtime/calc_services.h"
#include "tests/builtins/vars_test_util.h"

namespace {

// The scripted world of one test: queued inputs (touches among them), sleeps, printed lines.
struct TScript {
  std::deque<TProgramInput> queue;
  std::vector<unsigned> sleeps;
  std::vector<std::wstring> terminal;
  long stopAfterSleeps = -1;
  bool answer = true;
  bool askedOkCancel = false;
};
TScript *script = nullptr;

class ProgramIO : public varstest::WithCalc {
 protected:
  void SetUp() override {
    varstest::WithCalc::SetUp();
    script = &world;
    saved = ProgramIOHost;
    ProgramIOHost.nextInput = [](unsigned, bool touchToo, bool dropOthers, TProgramInput *out) {
      for (auto it = script->queue.begin(); it != script->queue.end(); ++it) {
        if (it->kind == 1 || touchToo) {
          *out = *it;
          script->queue.erase(script->queue.begin(), it + 1);
          return true;
        }
      }
      if (dropOthers) script->queue.clear();
      return false;
    };
    ProgramIOHost.clearQueue = [] { script->queue.clear(); };
    ProgramIOHost.sleep = [](unsigned ms) { script->sleeps.push_back(ms); };
    ProgramIOHost.stopRequested = [] {
      return script->stopAfterSleeps >= 0 && long(script->sleeps.size()) >= script->stopAfterSleeps;
    };
    ProgramIOHost.powerOffDelay = [] { return 1000L; };
    ProgramIOHost.print = [](const wchar_t *text) {
      if (text == nullptr) {
        script->terminal.clear();
      } else {
        script->terminal.push_back(text);
      }
    };
    ProgramIOHost.messageBox = [](const wchar_t *, bool okCancel) {
      script->askedOkCancel = okCancel;
      return script->answer;
    };
  }
  void TearDown() override {
    ProgramIOHost = saved;
    CalcEvalState.keyDownMask = 0;
    script = nullptr;
    varstest::WithCalc::TearDown();
  }
  TScript world;
  TProgramIOHost saved{};
};

std::wstring Shown(const wchar_t *text) { return langtest::Run(text); }

TEST_F(ProgramIO, WaitSleepsInStepsAndReturnsItsArgument) {
  EXPECT_EQ(Shown(L"WAIT(0.25)"), L"0.25");
  EXPECT_EQ(world.sleeps, (std::vector<unsigned>{200, 50}));
  world.sleeps.clear();
  EXPECT_EQ(Shown(L"WAIT(0.0004)"), L"0.0004");
  EXPECT_TRUE(world.sleeps.empty()) << "less than a millisecond does not sleep";
  EXPECT_EQ(Shown(L"WAIT(100000)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"WAIT(-100000)"), L"ERInvalidInput");
  EXPECT_EQ(Shown(L"WAIT(\"a\")"), L"ERInvalidInput");
}

TEST_F(ProgramIO, WaitEndsOnTheStopFlagOrTheBreakKey) {
  world.stopAfterSleeps = 1;
  EXPECT_EQ(Shown(L"WAIT(99999)"), L"ERUserBreak");
  EXPECT_EQ(world.sleeps.size(), 1u) << "the stop flag is looked at after every step";
  world.stopAfterSleeps = -1;
  world.sleeps.clear();
  CalcEvalState.keyDownMask = 1ull << 46;
  EXPECT_EQ(Shown(L"WAIT(10)"), L"ERUserBreak");
  EXPECT_EQ(world.sleeps.size(), 1u);
}

TEST_F(ProgramIO, WaitForEventsGivesKeysAndTouches) {
  world.queue.push_back({5, 0, 12, 34, 0, 0});
  TZQObj *tap = EvalText(L"WAIT(-1)");
  ASSERT_EQ(tap->Kind(), ZQObjList);
  ASSERT_EQ(tap->List()->Length(), 3);
  long long v[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(tap->List()->Item(i)->GetInteger(&v[i]));
  EXPECT_EQ(v[0], 3);
  EXPECT_EQ(v[1], 12);
  EXPECT_EQ(v[2], 34);
  tap->Delete();
  world.queue.push_back({1, 30, 0, 0, 0, 0});
  EXPECT_EQ(Shown(L"WAIT(-1)"), L"30");
  EXPECT_EQ(Shown(L"WAIT(-1)"), L"\u22121") << "nothing within the minute";
  world.queue.push_back({2, 0, 1, 2, 0, 0});
  world.queue.push_back({1, 7, 0, 0, 0, 0});
  EXPECT_EQ(Shown(L"WAIT()"), L"7") << "waiting for a key drops the touches before it";
}

TEST_F(ProgramIO, GetkeyNeverWaitsAndEmptiesTheQueueOfTouches) {
  world.queue.push_back({2, 0, 1, 2, 0, 0});
  world.queue.push_back({5, 0, 1, 2, 0, 0});
  EXPECT_EQ(Shown(L"GETKEY()"), L"\u22121");
  EXPECT_TRUE(world.queue.empty());
  world.queue.push_back({1, 12, 0, 0, 0, 0});
  EXPECT_EQ(Shown(L"GETKEY()"), L"12");
  CalcEvalState.keyDownMask = 1ull << 3;
  EXPECT_EQ(Shown(L"{ISKEYDOWN(3),ISKEYDOWN(4),ISKEYDOWN()}"), L"{1,0,1}");
  EXPECT_EQ(Shown(L"ISKEYDOWN(51)"), L"ERInvalidInput");
}

TEST_F(ProgramIO, PrintAndMessageBoxes) {
  EXPECT_EQ(Shown(L"PRINT(\"abc\")"), L"\"abc\"");
  EXPECT_EQ(Shown(L"PRINT(1+1)"), L"2");
  EXPECT_EQ(world.terminal, (std::vector<std::wstring>{L"abc", L"2"}));
  EXPECT_EQ(Shown(L"PRINT()"), L"1");
  EXPECT_TRUE(world.terminal.empty());
  EXPECT_EQ(Shown(L"MSGBOX(\"x\",1.5)"), L"ERBadArguementType");
  EXPECT_EQ(Shown(L"MSGBOX(\"x\",1)"), L"1");
  EXPECT_TRUE(world.askedOkCancel);
  world.answer = false;
  EXPECT_EQ(Shown(L"MSGBOX(5)"), L"0");
  EXPECT_FALSE(world.askedOkCancel);
}

// Under an app's accelerated evaluation nothing waits and no window opens.
TEST_F(ProgramIO, AcceleratedEvaluationNeitherWaitsNorAsks) {
  TEvaluationEnvironment env{};
  ASSERT_TRUE(env.init());
  env.flags |= EvalFlagAccelerated;
  TZQObj *five = TZQObj::NewReal(5);
  const TZQObj *args[] = {five, reinterpret_cast<const TZQObj *>(&env)};
  const TZQVarFuncDef *wait = varstest::Row(L"WAIT"), *box = varstest::Row(L"MSGBOX");
  EXPECT_EQ(langtest::Shown(wait->evaluate(wait, args, 1)), L"0");
  EXPECT_TRUE(world.sleeps.empty());
  EXPECT_EQ(langtest::Shown(box->evaluate(box, args, 1)), L"ERNoInput");
  env.Delete();
}

std::vector<std::wstring> *stops = nullptr;

TEST_F(ProgramIO, DebugEvaluatesItsArgumentUnderTheDebugger) {
  std::vector<std::wstring> seen;
  stops = &seen;
  const TEvalDebugSession saved = EvalDebugSession;
  EvalDebugSession = [](TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
    stops->push_back(point->statementText != nullptr ? point->statementText : L"");
    EvalDebugCont(env);
  };
  EXPECT_EQ(Shown(L"A:=2"), L"2");
  EXPECT_EQ(Shown(L"DEBUG(A+1)"), L"3");
  EXPECT_EQ(Shown(L"DEBUG()"), L"1");
  EXPECT_EQ(Shown(L"DEBUG; A:=5; A+1"), L"6");
  EXPECT_FALSE(seen.empty()) << "the debugger stopped before a statement";
  EvalDebugSession = saved;
  stops = nullptr;
}

}  // namespace
