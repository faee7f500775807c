// The Function app's Plot view through the calculator's own loop, driven as the tests drive it:
// the Plot key from its post to the plot drawn (one sine, and ten sines of growing frequency), a
// trace step from the posted key to the frame drawn, and the Plot key with a function the
// bytecode cannot compile (ROUND of the sine to 12 digits: the same curve) beside the compiled one.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "plot/view/plot_ui.h"
#include "runtime/fontstream.h"
#include "bench/plot_bench.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using plotbench::PointAtTheBuildFonts;

// The functions plotted once, then Home again, where the timed loops start.
bool PlotFunctions(benchmark::State& state, CCalcHarness& harness, const std::vector<std::wstring>& texts) {
  const bool plotted = plotbench::PlotFunctions(state, harness, texts);
  harness.PostKey(K_Home);
  harness.WaitIdle();
  return plotted;
}

// The Plot key from Home, timed to the plot drawn; Home again untimed.
void PlotKeyLoop(benchmark::State& state, CCalcHarness& harness) {
  for (auto _ : state) {
    harness.PostKey(K_Plot);
    harness.WaitIdle();
    state.PauseTiming();
    harness.PostKey(K_Home);
    harness.WaitIdle();
    state.ResumeTiming();
  }
}

void BM_PlotKeySine(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotFunctions(state, harness, {L"SIN(X)"})) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeySine)->Unit(benchmark::kMillisecond);

void BM_PlotKeyTenSines(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> texts;
  for (int k = 1; k <= 10; ++k) texts.push_back(k == 1 ? L"SIN(X)" : L"SIN(" + std::to_wstring(k) + L"*X)");
  if (PlotFunctions(state, harness, texts)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeyTenSines)->Unit(benchmark::kMillisecond);

void BM_PlotKeyUncompiled(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotFunctions(state, harness, {L"ROUND(SIN(X),12)"})) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeyUncompiled)->Unit(benchmark::kMillisecond);

// One trace step: Right posted, the moved cursor and caption drawn. The trace goes back to the
// middle every 100 steps, untimed.
void BM_TraceStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotFunctions(state, harness, {L"SIN(X)"})) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Right);
    harness.WaitIdle();
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 100; ++i) harness.PostKey(K_Left);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
