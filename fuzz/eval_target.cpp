// Evaluation of parsed text on a fresh calculator, the result printed. The first byte sets the
// step budget: after 1 + 40 x that byte steps (calls of built-in rows, and runs of a compiled loop
// body, which calls no rows) the ON key goes down and stays down, as a user interrupting the
// program would, so every interruption point can be reached deterministically. Should an
// evaluation go on regardless (a nested evaluation that started with the key already down ignores
// it until it is released), every step after a further margin is refused: a row answers the
// interruption error itself and a compiled body hands its run back to the rows, so no input can
// run forever.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "builtins/data_editors.h"
#include "builtins/prog_body.h"
#include "builtins/builtins_hooks.h"
#include "builtins/program_io.h"
#include "calc/core/calc.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/pending_faults.h"
#include "objects/eval/eval.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"
#include "runtime/calc_services.h"
#include "runtime/shell_workfolder.h"

namespace {

constexpr long StepsPerBudgetUnit = 40;
constexpr long StepMargin = 2000;

long stepsLeft;
// Pending fault guard (InterruptLeak): whether the leak checker was turned off at the key press.
bool leaksIgnored;

// One step of the budget: the ON key goes down when it runs out; false once the margin after that
// is spent too.
bool Step() {
  if (--stepsLeft == 0) {
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
    leaksIgnored = fuzz::Pending(fuzz::InterruptLeak);
    if (leaksIgnored) fuzz::IgnoreLeaks(true);
  }
  return stepsLeft >= -StepMargin;
}

// The calculator's store lies in a folder of its own, removed at exit: the commands that back up,
// restore, write or delete stored files never touch the folder the fuzzer runs in (which holds
// the other targets when the tests replay them).
void UsePrivateStore() {
  static std::string store;
  if (!store.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "zq_fuzz_eval_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) fuzz::Fail("no folder for the calculator's store");
  store = pattern;
  std::atexit([] { std::filesystem::remove_all(store); });
  ShellWorkFolder().init(QString::fromStdString(store + "/work"), nullptr);
}

}  // namespace

// The linker routes the evaluator's calls of rows here (--wrap, see CMakeLists.txt): one step each.
extern "C" TZQObj *__real__Z7evalGetPK13TZQVarFuncDefPPK6TZQObji(const TZQVarFuncDef *, const TZQObj **, int);
extern "C" TZQObj *__wrap__Z7evalGetPK13TZQVarFuncDefPPK6TZQObji(const TZQVarFuncDef *row, const TZQObj **args, int n) {
  if (!Step()) return ZQStaticError(ERBreakContinueKill);
  return __real__Z7evalGetPK13TZQVarFuncDefPPK6TZQObji(row, args, n);
}

// The compiled loops' body runs, routed here the same way.
extern "C" TProgRun __real__Z11ProgBodyRunRK9TProgBodyP14TProgRegistersP10TProgValue(const TProgBody &,
                                                                                     TProgRegisters *, TProgValue *);
extern "C" TProgRun __wrap__Z11ProgBodyRunRK9TProgBodyP14TProgRegistersP10TProgValue(const TProgBody &body,
                                                                                     TProgRegisters *registers,
                                                                                     TProgValue *last) {
  if (!Step()) return ProgRunTree;
  return __real__Z11ProgBodyRunRK9TProgBodyP14TProgRegistersP10TProgValue(body, registers, last);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  UsePrivateStore();
  const std::wstring text = fuzz::Utf8Text(data + 1, size - 1);
  CCalc calc;
  // The program commands' waits take no time here: each look at the clock or the keys is a step
  // of the budget, so the ON key it presses ends them as it ends any other evaluation.
  BuiltinsHooks.programIO.sleep = [](unsigned) { Step(); };
  BuiltinsHooks.programIO.nextInput = [](unsigned, bool, bool, TProgramInput *) {
    Step();
    return false;
  };
  // No user answers here: the editors, choosers and forms that wait for one are left out, and the
  // commands that open them answer as they do without a screen.
  DataEditors = nullptr;
  BuiltinsHooks.programIO.choose = nullptr;
  BuiltinsHooks.programIO.chooseDate = nullptr;
  BuiltinsHooks.programIO.inputForm = nullptr;
  CalcEvalState.keyDownMask.store(0);
  stepsLeft = 1 + StepsPerBudgetUnit * data[0];
  leaksIgnored = false;
  TZQObj *result = EvalText(text.c_str());
  CalcEvalState.keyDownMask.store(0);
  if (leaksIgnored) fuzz::IgnoreLeaks(false);
  if (result == nullptr) fuzz::Fail("the evaluator returned null", text.c_str());
  result->IncRef();
  free(result->print());
  TZQObj::Release(result);
  CalcClearPendingErrorTexts();
  return 0;
}
