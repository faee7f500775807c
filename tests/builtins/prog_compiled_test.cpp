// Compiled loop bodies against the tree: every program of the language tests gives the same value,
// the same error and the same error text both ways, under the debugger too; the compiler takes
// what it models and leaves the rest; the ON key stops a compiled loop.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "builtins/prog_body.h"
#include "objects/core/buildins.h"
#include "runtime/calc_services.h"
#include "tests/builtins/lang_programs.h"
#include "tests/builtins/lang_test_util.h"
#include "tests/support/calc_state.h"

namespace {

// What a run shows: the value or error, and the message a failed run leaves.
struct Outcome {
  std::wstring shown;
  std::wstring message;
};

Outcome RunWith(const wchar_t *text, bool compiled) {
  ProgCompiledLoops = compiled;
  CalcClearPendingErrorTexts();
  Outcome o;
  o.shown = langtest::Run(text);
  if (CalcEvalState.pendingErrorText != nullptr) o.message = CalcEvalState.pendingErrorText;
  CalcClearPendingErrorTexts();
  ProgCompiledLoops = true;
  return o;
}

// Runs in a fresh calculator state when the table needs one, so that both runs start alike.
Outcome RunIn(const wchar_t *text, bool compiled, bool calculator) {
  if (!calculator) return RunWith(text, compiled);
  CTestCalcState calc;
  return RunWith(text, compiled);
}

TEST(CompiledLoops, EveryProgramGivesWhatTheTreeGives) {
  for (const langtest::CaseTable &table : langtest::AllPrograms) {
    for (const langtest::Case &c : table.cases) {
      const Outcome tree = RunIn(c.text, false, table.needsCalculator);
      const Outcome compiled = RunIn(c.text, true, table.needsCalculator);
      EXPECT_EQ(tree.shown, c.printed) << c.text;
      EXPECT_EQ(compiled.shown, tree.shown) << c.text;
      EXPECT_EQ(compiled.message, tree.message) << c.text;
    }
  }
}

// ---- The debugger ---------------------------------------------------------------------------

std::vector<std::wstring> stops;
long stepsLeft = 0;

// Steps through the first stops, then lets the program run on.
void Session(TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
  stops.emplace_back(point->statementText);
  if (--stepsLeft > 0)
    EvalDebugStep(env);
  else
    EvalDebugCont(env);
}

std::vector<std::wstring> DebugStops(const wchar_t *text, long steps, bool compiled, std::wstring *shown) {
  ProgCompiledLoops = compiled;
  stops.clear();
  stepsLeft = steps;
  EvalDebugSession = Session;
  TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  EXPECT_FALSE(parsed->IsError()) << text;
  parsed->IncRef();
  TZQObj *r = EvalObject(parsed, true);
  r->IncRef();
  TZQObj::Release(parsed);
  r->DecRef();
  *shown = langtest::Shown(r);
  EvalDebugSession = nullptr;
  ProgCompiledLoops = true;
  CalcClearPendingErrorTexts();
  return stops;
}

TEST(CompiledLoops, TheDebuggerStopsAsInTheTree) {
  const wchar_t *text = L"LOCAL s:=0, k; FOR k FROM 1 TO 4 DO s:=s+k; s:=s*2 END; s";
  for (long steps : {1L, 3L, 6L, 100L}) {
    std::wstring treeShown, compiledShown;
    const std::vector<std::wstring> tree = DebugStops(text, steps, false, &treeShown);
    const std::vector<std::wstring> compiled = DebugStops(text, steps, true, &compiledShown);
    EXPECT_EQ(compiled, tree) << steps << " steps";
    EXPECT_EQ(compiledShown, treeShown) << steps << " steps";
    EXPECT_EQ(compiledShown, L"52") << steps << " steps";
  }
}

// ---- The compiler -----------------------------------------------------------------------------

// A row that compiles its unevaluated argument as a one-statement body with the locals of the
// running program and runs it once: the number of registers, or -1 when it does not compile,
// -2 when the run hands over to the tree.
TZQObj *CompileAndRun(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TEvaluationEnvironment *env = reinterpret_cast<TEvaluationEnvironment *>(const_cast<TZQObj *>(args[n]));
  TZQObj *statement = const_cast<TZQObj *>(args[0]);
  TZQObj *block = TZQObj::NewList(&statement, 1, 1);
  block->type = uint8_t((block->type & ~ZQObjKindMask) | ZQObjBlock);
  block->IncRef();
  TProgBody body;
  long answer = -1;
  if (ProgBodyCompile(env, block, &body)) {
    TProgValue last;
    TZQObj *failed = nullptr;
    const TProgRun run = ProgBodyRun(body, &last, &failed);
    answer = run == ProgRunDone ? body.registerCount : -2;
    if (run == ProgRunFailed) failed->Delete();
  }
  TZQObj::Release(block);
  return TZQObj::NewReal(answer);
}

TZQVarFuncDef CompileRow() {
  TZQVarFuncDef row = langtest::StandInRow(L"COMPILE", CompileAndRun);
  row.evalMask = 0;
  return row;
}

TEST(CompiledLoops, TheCompilerTakesRealArithmeticOnLocals) {
  const TZQVarFuncDef row = CompileRow();
  const langtest::Case cases[] = {
      // SIN(...) stands for the compiling row; the list shows what it answered, then the locals.
      {L"LOCAL s:=1, k:=2; {SIN(s:=s+k*3), s, k}", L"{2,7,2}"},
      {L"LOCAL s:=1, k:=2; {SIN(s), s}", L"{1,1}"},
      {L"LOCAL s:=1; {SIN(s:=2*3-1), s}", L"{1,5}"},
      {L"LOCAL s:=1, k:=2; {SIN(k\u25B6s), s}", L"{2,2}"},
      // Outside what the code models: other operations, names that are not locals.
      {L"LOCAL s:=1, k:=2; {SIN(s:=s/k), s}", L"{\u22121,1}"},
      {L"LOCAL s:=1, k:=2; {SIN(s:=s+COS(k)), s}", L"{\u22121,1}"},
      {L"LOCAL s:=1; {SIN(s:=s+A), s}", L"{\u22121,1}"},
      {L"LOCAL s:=1; {SIN(A:=s), s}", L"{\u22121,1}"},
      // A value the code does not model leaves the locals to the tree.
      {L"LOCAL s:={1}, k:=2; {SIN(s:=s+k), s}", L"{\u22122,{1}}"},
  };
  for (const langtest::Case &c : cases) {
    TZQObj *tree = TZQObj::Parse(c.text, nullptr, nullptr, nullptr, nullptr, false, false);
    ASSERT_FALSE(tree->IsError()) << c.text;
    tree->IncRef();
    langtest::ReplaceRow(tree, FindBuildInAll(L"SIN"), &row);
    EXPECT_EQ(langtest::Shown(EvalObject(tree)), c.printed) << c.text;
    TZQObj::Release(tree);
  }
}

TEST(CompiledLoops, TheOnKeyStopsACompiledLoop) {
  CalcEvalState.keyDownMask.store(0);
  std::thread presser([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
  });
  // Without the key the loop would run for days.
  const Outcome o = RunWith(L"LOCAL s:=0, k; FOR k FROM 1 TO 1E12 DO s:=s+k END; s", true);
  presser.join();
  CalcEvalState.keyDownMask.store(0);
  EXPECT_EQ(o.shown, L"ERBreakContinueKill");
}

}  // namespace
