// The Explorer and the two solvers: the Explorer's Plot key from its post to the view drawn with
// the quadratic sidebar (its four values through the CAS), its sketch of a sine drawn again, a
// trace step on its sketch, a changed coefficient of a 3 x 3 system to its new solution text, and
// the Triangle Solver's 35 dispatch rows, each solved once from the values of the 3-4-5 triangle;
// beside them the Function app's Plot key of one sine and its trace step as the peers of the ratios.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "apps/explorer/explorer_app.h"
#include "apps/solvers/linsolve_app.h"
#include "apps/solvers/trisolve_app.h"
#include "bench/function_peers.h"
#include "bench/peer_ratio.h"
#include "bench/plot_bench.h"
#include "calc/core/calc.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/plot_ui.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using plotbench::BM_PlotKeySine;
using plotbench::BM_TraceStep;
using plotbench::PlotKeyLoop;
using plotbench::PointAtTheBuildFonts;

BENCHMARK(BM_PlotKeySine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMicrosecond);

// The Explorer made the current app with the definition of its family (X^2-4, two roots, of the
// quadratic family by default), at Home.
bool StartExplorer(benchmark::State& state, CCalcHarness& harness, const wchar_t* definition = L"X^2-4") {
  homeentry::Enter(harness, L"STARTAPP(\"Explorer\")");
  harness.PostKey(K_Home);
  harness.WaitIdle();
  bool started = false;
  harness.RunOnCalc([&](CCalc&) {
    TExplorerData* d = TExplorerData::Current();
    started = d != nullptr && d->symb.group[0].formula.Set(definition);
  });
  if (!started) state.SkipWithError("the Explorer did not start");
  return started;
}

void BM_ExplorerPlotKeyQuadratic(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (StartExplorer(state, harness)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_ExplorerPlotKeyQuadratic)->Unit(benchmark::kMillisecond);

// The Explorer's sketch of SIN(X) in the sinusoidal family drawn again, the sidebar left alone: the
// peer's Plot key draws the same curve on the Function app's whole view.
void BM_ExplorerSketchSine(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  homeentry::Enter(harness, L"STARTAPP(\"Explorer\")");
  homeentry::Enter(harness, L"Method:=5");
  if (!StartExplorer(state, harness, L"SIN(X)")) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool sketched = false;
  harness.RunOnCalc([&](CCalc&) {
    ABCPlotUI* view = ABCPlotUI::BaseThis();
    sketched = view != nullptr && view->Sketch() != nullptr && view->FormulaCount() == 1;
  });
  if (!sketched) return state.SkipWithError("the Explorer's sketch is not there");
  for (auto _ : state) harness.RunOnCalc([](CCalc&) { ABCPlotUI::BaseThis()->Sketch()->Render(); });
}
BENCHMARK(BM_ExplorerSketchSine)->UseRealTime()->Unit(benchmark::kMillisecond);

// One trace step on the Explorer's sketch: Right posted, the moved cursor drawn. Every 50 steps the
// trace goes back, untimed.
void BM_ExplorerTraceStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!StartExplorer(state, harness)) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Right);
    harness.WaitIdle();
    if (++steps % 50 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 50; ++i) harness.PostKey(K_Left);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ExplorerTraceStep)->Unit(benchmark::kMicrosecond);

// A 3 x 3 system whose coefficient a1 changes every iteration, reduced to its solution text.
void BM_LinearSolverCoefficient(benchmark::State& state) {
  const double rows[12] = {2, 1, -1, 8, -3, -1, 2, -11, -2, 1, 2, -3};
  TZQMatrice* system = MatNew(2, 3, 4, 1, false);
  for (long k = 0; k < 12; ++k) {
    zqreal v{};
    fDoubleToZQ(rows[k], &v);
    system->Words()[k] = fPack(&v);
  }
  long n = 0;
  for (auto _ : state) {
    zqreal a1{};
    fDoubleToZQ(double(2 + n++ % 7), &a1);
    system->Words()[0] = fPack(&a1);
    const linsolve::TSolveOutcome outcome = linsolve::SolveAugmented(system, true);
    benchmark::DoNotOptimize(linsolve::SolutionText(outcome, 3, false));
  }
  MatOld(system);
}
BENCHMARK(BM_LinearSolverCoefficient)->Unit(benchmark::kMicrosecond);

// The sets of given values that pick a dispatch row: three or more values with a side, the three
// sides counted with no angle and with all three (the rows of three sides check any angles alike).
std::vector<uint64_t> DispatchMasks() {
  using namespace trisolveapp;
  std::vector<uint64_t> masks;
  const uint64_t sides = FieldBit(SideA) | FieldBit(SideB) | FieldBit(SideC);
  for (uint64_t m = 0; m < 64; ++m) {
    const long count = __builtin_popcountll(m), sideCount = __builtin_popcountll(m & sides);
    if (count < 3 || sideCount == 0) continue;
    if (sideCount == 3 && m != sides && m != 63) continue;
    masks.push_back(m);
  }
  return masks;
}

void BM_TriangleDispatchRows(benchmark::State& state) {
  using namespace trisolveapp;
  const std::vector<uint64_t> masks = DispatchMasks();
  if (long(masks.size()) != DispatchRowCount()) return state.SkipWithError("one set per dispatch row");
  zqreal triangle[FieldCount] = {ZQ_3, ZQ_4, ZQ_5, ZQLit("36.8698976458"), ZQLit("53.1301023542"), ZQ_90};
  for (auto _ : state) {
    for (uint64_t m : masks) {
      TTriangleSolver record = TTriangleSolver::defaults;
      for (long f = 0; f < FieldCount; ++f)
        if (m & FieldBit(f)) record.values[f] = triangle[f];
      TTriangleResults results{};
      benchmark::DoNotOptimize(Solve(record, results, AngleDegrees));
    }
  }
}
BENCHMARK(BM_TriangleDispatchRows)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithPeerRatios(
      argc, argv,
      {{"BM_ExplorerSketchSine", "BM_PlotKeySine", "sketch of SIN(X), Explorer / Plot key, one sine"},
       {"BM_ExplorerTraceStep", "BM_TraceStep", "trace step, Explorer / one sine"}});
}
