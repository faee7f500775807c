// The program debugger's redraw over a program of 5,000 lines: the window and its table drawn
// again while the program is paused on a statement near the end (the source's line starts found
// again, the view scrolled to the statement), timed on the firmware thread itself.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/views/programs/debugger.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <thread>

namespace {

constexpr long Lines = 5000;

void BM_DebuggerRedraw(benchmark::State &state) {
  char const *folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
  CCalcFolder folder;
  CCalcHarness harness([](CCalc &calc) {
    std::wstring source = L"EXPORT Go()\nBEGIN\n";
    for (long line = 3; line < Lines - 1; ++line) source += L"  A:=A+" + std::to_wstring(line % 97) + L";\n";
    source += L"END;";
    CProgram *program = new CProgram(L"Long", true);
    wchar_t *text = static_cast<wchar_t *>(malloc((source.size() + 1) * sizeof(wchar_t)));
    wmemcpy(text, source.c_str(), source.size() + 1);
    program->SetSource(text, true, false);
    calc.AddProgram(program);
  });
  harness.PostText(L"DEBUG(Go())");
  harness.PostKey(K_Enter);
  bool shown = false;
  for (long tries = 0; tries < 2000 && !shown; ++tries) {
    harness.RunOnCalc([&](CCalc &) { shown = CDebWindow::Shown() != nullptr; });
    if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!shown) {
    state.SkipWithError("the debugger did not open");
    return;
  }
  // Skip over all but the last statement: the pause is near the end of the text.
  harness.RunOnCalc([](CCalc &) {
    CDebWindow *w = CDebWindow::Shown();
    w->statementIndex = long(w->statementBlock->List()->Length()) - 1;
  });
  for (auto _ : state) {
    double seconds = 0;
    harness.RunOnCalc([&](CCalc &) {
      CDebWindow *w = CDebWindow::Shown();
      const auto start = std::chrono::steady_clock::now();
      w->scrollToStatement = 1;
      Cwindow::RepaintClanOf(w);
      Desktop->DoDraw();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
  }
  harness.PostKey(K_Enter);
  for (long tries = 0; tries < 2000 && shown; ++tries) {
    harness.RunOnCalc([&](CCalc &) { shown = CDebWindow::Shown() != nullptr; });
    if (shown) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
BENCHMARK(BM_DebuggerRedraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
