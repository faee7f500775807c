// Touch on the Function app's Plot view through the calculator's own loop: one step of a drag that
// pans the chart by 20 columns, from the posted finger report to the band drawn, and one frame of
// a pinch's preview, from the posted report to the dilated picture drawn.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "kit/plot/view/plot_ui.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

namespace {

void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
}

bool PlotSine(benchmark::State& state, CCalcHarness& harness) {
  harness.PostText(L"F1:=\"SIN(X)\"");
  harness.PostKey(K_Enter);
  harness.PostText(L"CHECK(1)");
  harness.PostKey(K_Enter);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool plotted = false;
  harness.RunOnCalc([&](CCalc&) { plotted = ABCPlotUI::BaseThis() && ABCPlotUI::BaseThis()->FormulaCount() == 1; });
  if (!plotted) state.SkipWithError("the sine was not plotted");
  return plotted;
}

// The finger moves 20 columns a step, across the chart and down again untimed at the right edge.
void BM_DragStepTwentyColumns(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotSine(state, harness)) return;
  long x = 20;
  harness.Touch(x, 100, 0);
  harness.WaitIdle();
  for (auto _ : state) {
    x += 20;
    harness.Touch(x, 100, 0);
    harness.WaitIdle();
    if (x >= 300) {
      state.PauseTiming();
      harness.Release(0);
      harness.WaitIdle();
      x = 20;
      harness.Touch(x, 100, 0);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
  harness.Release(0);
  harness.WaitIdle();
}
BENCHMARK(BM_DragStepTwentyColumns)->Unit(benchmark::kMicrosecond);

// Two fingers 120 pixels apart; one moves between 60 and 40 pixels from the other's left, each
// move a preview frame.
void BM_PinchPreviewFrame(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotSine(state, harness)) return;
  harness.Touch(100, 110, 0);
  harness.Touch(220, 110, 1);
  harness.WaitIdle();
  long x = 60;
  for (auto _ : state) {
    x = x == 60 ? 40 : 60;
    harness.Touch(x, 110, 0);
    harness.WaitIdle();
  }
  harness.Release(1);
  harness.Release(0);
  harness.WaitIdle();
}
BENCHMARK(BM_PinchPreviewFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
