// Sculpting the Function app's traced curve through the calculator's own loop: one step of a drag
// that moves the parabola up or down, from the posted finger report to the preview drawn (the live
// number changed and redrawn, the curve's picture moved over the plot, nothing evaluated).
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/tools/popup_defn.h"
#include "kit/plot/tools/sculptwin.h"
#include "tests/support/harness_calc.h"

#include <benchmark/benchmark.h>

#include "bench/plot_bench.h"

namespace {

// The finger goes down at row 100, then moves by 20 rows a step between rows 80 and 60.
void BM_SculptDragStep(benchmark::State& state) {
  plotbench::PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!plotbench::PlotFunctions(state, harness, {L"X^2"})) return;
  bool sculpting = false;
  harness.RunOnCalc([&](CCalc&) {
    ABCPlotUI* view = ABCPlotUI::BaseThis();
    view->ShowPopup(true);
    sculpting = view->Popup() && view->Popup()->Sculptwin();
  });
  if (!sculpting) return state.SkipWithError("sculpting did not start");
  harness.WaitIdle();
  harness.Touch(160, 100, 0);
  harness.WaitIdle();
  harness.Touch(160, 80, 0);
  harness.WaitIdle();
  long y = 80;
  for (auto _ : state) {
    y = y == 80 ? 60 : 80;
    harness.Touch(160, y, 0);
    harness.WaitIdle();
  }
  harness.Release(0);
  harness.WaitIdle();
}
BENCHMARK(BM_SculptDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
