// Zoom and autoscale of the Function app's Plot view through the calculator's own loop: the + key
// from its post to the zoomed plot of SIN(X) drawn (in and out in turn, so the window stays), and
// the autoscale computation of ten functions (timed on the firmware thread, without the redraw it
// asks for).
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/calc.h"
#include "plot/autoscale.h"
#include "plot/plot_ui.h"
#include "runtime/fontstream.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

void PointAtTheBuildFonts() {
  char const* folders[] = {ZQ_FONTS_BUILD_DIR};
  FontSetSearchPaths(folders, 1);
}

void Enter(CCalcHarness& harness, const std::wstring& text) {
  harness.PostText(text.c_str());
  harness.PostKey(K_Enter);
}

// F1 to Fn hold the texts, checked, and the Plot view shows them; false (the benchmark's error
// set) otherwise.
bool PlotFunctions(benchmark::State& state, CCalcHarness& harness, const std::vector<std::wstring>& texts) {
  for (size_t i = 0; i < texts.size(); ++i) {
    const std::wstring n = std::to_wstring(i + 1 == 10 ? 0 : i + 1);
    Enter(harness, L"F" + n + L":=\"" + texts[i] + L"\"");
    Enter(harness, L"CHECK(" + n + L")");
  }
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  uint64_t plotted = 0;
  harness.RunOnCalc([&](CCalc&) {
    if (ABCPlotUI* view = ABCPlotUI::BaseThis()) plotted = view->FormulaCount();
  });
  if (plotted == texts.size()) return true;
  state.SkipWithError("the functions were not all plotted");
  return false;
}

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
