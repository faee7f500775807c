// The Fcn tools and the Symbolic view of the Function app through the calculator's own loop,
// driven as the tests drive it: Root from the Fcn menu on X^2-4 to its caption drawn, the Symbolic
// view with ten formulas drawn, one trace step of the signed-area band and of the slope caption
// from the posted key to the frame drawn.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "apps/function/function_plot_ui.h"
#include "apps/function/function_symb.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "runtime/fontstream.h"
#include "bench/plot_bench.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using plotbench::PointAtTheBuildFonts;

CFunctionPlotUI* View() { return dynamic_cast<CFunctionPlotUI*>(ABCPlotUI::BaseThis()); }

// The Plot view of the functions; false (the benchmark's error set) when it did not open.
bool OpenPlot(benchmark::State& state, CCalcHarness& harness, const std::vector<std::wstring>& texts) {
  plotbench::DefineFunctions(harness, texts);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool open = false;
  harness.RunOnCalc([&](CCalc&) { open = View() != nullptr && View()->FormulaCount() == texts.size(); });
  if (!open) state.SkipWithError("the Plot view did not open");
  return open;
}

void BM_RootFromFcn(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenPlot(state, harness, {L"X^2-4"})) return;
  harness.PostKey(-6);  // the full menu, with Fcn on its fifth key
  harness.WaitIdle();
  for (auto _ : state) {
    state.PauseTiming();
    harness.RunOnCalc([](CCalc&) { View()->Goto(ZQ_1); });
    state.ResumeTiming();
    // Fcn, then Root (the fourth row for one function), to the caption drawn.
    harness.PostKey(-5);
    harness.PostKey(K_4);
    harness.WaitIdle();
    state.PauseTiming();
    bool found = false;
    harness.RunOnCalc([&](CCalc&) {
      const zqreal two = ZQ_2;
      found = View()->Soln().shown && fEQ(&View()->State().tracingValue, &two);
    });
    if (!found) state.SkipWithError("no root was shown");
    harness.PostKey(K_Enter);  // out of the solution mode, the full menu back
    harness.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RootFromFcn)->Unit(benchmark::kMillisecond);

void BM_SymbolicViewTenFormulas(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  plotbench::DefineFunctions(
      harness, {L"X", L"X^2", L"SIN(X)", L"COS(X)", L"X^3-2*X", L"√X", L"e^X", L"LN(X)", L"1/X", L"ABS(X)"});
  harness.PostKey(K_Symb);
  harness.WaitIdle();
  bool open = false;
  harness.RunOnCalc([&](CCalc&) { open = FunctionSymb::Current() != nullptr; });
  if (!open) {
    state.SkipWithError("the Symbolic view did not open");
    return;
  }
  for (auto _ : state)
    harness.RunOnCalc([](CCalc&) {
      CEQList* list = FunctionSymb::Current();
      list->flags |= Cwindow::kRepaint;
      list->Draw();
    });
}
BENCHMARK(BM_SymbolicViewTenFormulas)->Unit(benchmark::kMillisecond);

// Trace steps to the right, the view going back untimed every 50 steps.
void StepLoop(benchmark::State& state, CCalcHarness& harness) {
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

void BM_SignedAreaBandStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenPlot(state, harness, {L"X^2/4-3"})) return;
  harness.RunOnCalc([](CCalc&) {
    View()->Fcn_Do(FcnSignedArea);
    View()->Goto(ZQ_0);
    View()->SignedArea_FirstEdgeOK(false);
  });
  StepLoop(state, harness);
}
BENCHMARK(BM_SignedAreaBandStep)->Unit(benchmark::kMicrosecond);

void BM_SlopeCaptionStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenPlot(state, harness, {L"SIN(X)"})) return;
  harness.RunOnCalc([](CCalc&) {
    View()->Goto(ZQ_0);
    View()->Fcn_Do(FcnSlope);
  });
  StepLoop(state, harness);
}
BENCHMARK(BM_SlopeCaptionStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
