// The Function app's Plot-view benchmarks that other apps' benchmarks are compared with: the Plot
// key with one sine and with ten sines, and a trace step on one sine. A binary registers the ones
// it compares with (BENCHMARK of the name), so that a ratio divides two figures of the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/plot_bench.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace plotbench {

// The functions plotted once, then Home again, where the timed loops start.
inline bool PlotFunctionsFromHome(benchmark::State& state, CCalcHarness& harness,
                                  const std::vector<std::wstring>& texts) {
  const bool plotted = PlotFunctions(state, harness, texts);
  harness.PostKey(K_Home);
  harness.WaitIdle();
  return plotted;
}

// The Plot key from Home, timed to the plot drawn; Home again untimed.
inline void PlotKeyLoop(benchmark::State& state, CCalcHarness& harness) {
  for (auto _ : state) {
    harness.PostKey(K_Plot);
    harness.WaitIdle();
    state.PauseTiming();
    harness.PostKey(K_Home);
    harness.WaitIdle();
    state.ResumeTiming();
  }
}

// The Plot view opened, then one trace step timed an iteration: Right posted and the moved cursor
// and caption drawn. The trace goes back every `span` steps, untimed, so it stays on the curve.
inline void TimeTraceSteps(benchmark::State& state, CCalcHarness& harness, int span) {
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Right);
    harness.WaitIdle();
    if (++steps % span == 0) {
      state.PauseTiming();
      for (int i = 0; i < span; ++i) harness.PostKey(K_Left);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
}

inline void BM_PlotKeySine(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotFunctionsFromHome(state, harness, {L"SIN(X)"})) PlotKeyLoop(state, harness);
}

inline void BM_PlotKeyTenSines(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> texts;
  for (int k = 1; k <= 10; ++k) texts.push_back(k == 1 ? L"SIN(X)" : L"SIN(" + std::to_wstring(k) + L"*X)");
  if (PlotFunctionsFromHome(state, harness, texts)) PlotKeyLoop(state, harness);
}

// One trace step on SIN(X): the trace goes back to the middle every 100 steps, untimed.
inline void BM_TraceStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotFunctionsFromHome(state, harness, {L"SIN(X)"})) TimeTraceSteps(state, harness, 100);
}

}  // namespace plotbench
