// Zoom and autoscale of the Function app's Plot view through the calculator's own loop: the + key
// from its post to the zoomed plot of SIN(X) drawn (in and out in turn, so the window stays), and
// the autoscale computation of ten functions (timed on the firmware thread, without the redraw it
// asks for).
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/plot_ui.h"
#include "runtime/fontstream.h"
#include "bench/plot_bench.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using plotbench::PlotFunctions;
using plotbench::PointAtTheBuildFonts;

void BM_ZoomSine(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotFunctions(state, harness, {L"SIN(X)"})) return;
  bool in = true;
  for (auto _ : state) {
    harness.PostKey(in ? K_Plus : K_Minus);
    harness.WaitIdle();
    in = !in;
  }
}
BENCHMARK(BM_ZoomSine)->Unit(benchmark::kMillisecond);

void BM_AutoscaleTen(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> texts;
  for (int k = 1; k <= 10; ++k) texts.push_back(L"SIN(" + std::to_wstring(k) + L"*X)+X/" + std::to_wstring(k));
  if (!PlotFunctions(state, harness, texts)) return;
  for (auto _ : state) {
    double seconds = 0;
    harness.RunOnCalc([&](CCalc&) {
      auto* view = dynamic_cast<CPlotUI*>(ABCPlotUI::BaseThis());
      ABCAutoscale* autoscale = view ? view->TheAutoscale() : nullptr;
      if (!autoscale) return;
      const auto start = std::chrono::steady_clock::now();
      autoscale->mask = ~0ull;
      autoscale->Do();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    if (seconds == 0) {
      state.SkipWithError("no autoscale");
      return;
    }
    state.SetIterationTime(seconds);
    // The window goes back for the next round, untimed.
    harness.RunOnCalc([&](CCalc&) {
      if (auto* view = dynamic_cast<CPlotUI*>(ABCPlotUI::BaseThis())) view->UnZoom();
    });
  }
}
BENCHMARK(BM_AutoscaleTen)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
