// The keypress road through the calculator's own loop on its firmware thread: a typed key from
// the moment it is posted to the frame that shows it, and Enter of an entry from the post to the
// history drawn with the entry and its result.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/calc.h"
#include "runtime/fontstream.h"
#include "tests/support/harness_calc.h"
#include "ui/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

#include <benchmark/benchmark.h>

namespace {

constexpr long KeysPerLine = 16;

void PointAtTheBuildFonts() {
  char const* folders[] = {ZQ_FONTS_BUILD_DIR};
  FontSetSearchPaths(folders, 1);
}

// The command line holds "1", so that the typed "+" does not start from Ans, and has the keys.
void StartLine(CCalcHarness& harness) {
  harness.RunOnCalc([](CCalc&) {
    CalcCommandLine->Clear();
    CalcCommandLine->SetText(L"1");
    Desktop->SetTarget(CalcCommandLine, nullptr, nullptr, 0, 0);
  });
}

// "+" typed at Home: the key is posted and the frame with it drawn.
void BM_TypedKeyToFrame(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  StartLine(harness);
  long typed = 0;
  for (auto _ : state) {
    harness.PostKey(K_Plus);
    harness.WaitIdle();
    if (++typed % KeysPerLine == 0) {
      state.PauseTiming();
      StartLine(harness);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TypedKeyToFrame)->Unit(benchmark::kMicrosecond);

// Enter of "2+3": the key is posted and the history drawn with the entry and its result.
void BM_EnterToHistoryDrawn(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  for (auto _ : state) {
    state.PauseTiming();
    harness.RunOnCalc([](CCalc&) {
      CalcCommandLine->SetText(L"2+3");
      Desktop->SetTarget(CalcCommandLine, nullptr, nullptr, 0, 0);
    });
    state.ResumeTiming();
    harness.PostKey(K_Enter);
    harness.WaitIdle();
  }
}
BENCHMARK(BM_EnterToHistoryDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
