// The evaluator's debug session: before a statement of a program running under DEBUG, the debugger
// window is shown and the calculator's main loop runs nested until one of its keys lets the
// evaluation go on; the window is then closed and the program's screen put back.
#include <cstdlib>
#include <cwchar>

#include "calc/core/view_host.h"
#include "calc/views/programs/debugger.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "widgets/cmdline/terminal.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"

namespace {

// How often a shown debugger looks whether the calculator is stopping.
constexpr unsigned kStopCheckPeriod = 100;

wchar_t *Copy(const wchar_t *text) { return text != nullptr ? wcsdup(text) : nullptr; }

// A calculator that stops ends the pause as Stop does, so that the nested loop returns.
unsigned CheckStopping(long, Cwindow *) {
  if (ViewHostPresent() && ViewHost.stopRequested()) CDebWindow::Stop();
  return 1;
}

void DebugSession(TEvaluationEnvironment *env, const TEvalDebugPoint *point) {
  if (!ViewHostPresent() || Desktop == nullptr) {
    EvalDebugCont(env);
    return;
  }
  wchar_t *statement = Copy(point->statementText != nullptr ? point->statementText : L"");
  if (statement == nullptr) {
    EvalDebugCont(env);
    return;
  }
  if (CalcElements.terminal != nullptr && !CalcElements.terminal->IsHidden()) CalcElements.terminal->Hide();
  auto *window = new CDebWindow(env, statement);
  if (point->block != nullptr && point->block->Kind() == ZQObjBlock &&
      point->index + 1 < long(point->block->List()->Length()))
    window->nextStatementText = point->block->List()->Item(point->index + 1)->print(nullptr, false);
  window->titleText = Copy(point->functionText);
  window->program = point->program;
  window->statementBlock = point->block;
  window->statementIndex = point->index;
  env->debugWindow = window;
  const long timer = Timerss != nullptr ? Timerss->GetTimer(kStopCheckPeriod, CheckStopping, window) : 0;
  ViewHost.executeLoop(&window->resumed, true);
  if (timer != 0 && Timerss != nullptr) Timerss->DeleteTimer(timer);
  env->debugWindow = nullptr;
  delete window;
}

void ReleaseWatch(void *state) { delete static_cast<TDebugWatch *>(state); }

}  // namespace

void InstallDebugger() {
  EvalHooks.debug.session = DebugSession;
  EvalHooks.debug.release = ReleaseWatch;
}

void ClearDebugger() {
  EvalHooks.debug.session = nullptr;
  EvalHooks.debug.release = nullptr;
}
