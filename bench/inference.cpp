// The Inference app through the calculator's own loop, driven as the tests drive it: a level step
// of the hypothesis plot (Up posted, alpha stepped, the test computed and the plot drawn), the Plot
// key to the drawn plot of the default Z test beside the Function app's Plot key of one sine as
// its peer, the regression's four plots of 10,000 pairs prepared, and the one-way ANOVA of 14
// groups of 10,000 values.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_plotui.h"
#include "bench/function_peers.h"
#include "bench/peer_ratio.h"
#include "bench/plot_bench.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using plotbench::PointAtTheBuildFonts;
using CAT = InferenceConstantsAndTypes;

using plotbench::BM_PlotKeySine;
using plotbench::PlotKeyLoop;

BENCHMARK(BM_PlotKeySine)->Unit(benchmark::kMillisecond);

void BM_InferencePlotKey(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 4);
  PlotKeyLoop(state, harness);
}
BENCHMARK(BM_InferencePlotKey)->Unit(benchmark::kMillisecond);

// Up posted on the plot of the default Z test with its level keys on: alpha stepped, the test
// computed and the plot drawn. Every 40 steps alpha goes back to 0.05, untimed.
void BM_InferenceLevelStep(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 4);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  softkeys::Tap(harness, 1);
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Up);
    harness.WaitIdle();
    if (++steps % 40 == 0) {
      state.PauseTiming();
      harness.RunOnCalc([](CCalc &) { TInferData::Current()->SetReal(CAT::alpha, ZQLit("0.05")); });
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_InferenceLevelStep)->Unit(benchmark::kMillisecond);

// The regression's four plots of 10,000 pairs prepared: the pairs with their fitted line, the
// residuals against X, their histogram and their normal probability plot, as the Plot view prepares
// them each time it draws them anew.
void BM_InferenceRegressionFourPlots(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 4);
  for (const wchar_t *entry : {L"Method:=3", L"Xlist:=MAKELIST(X,X,1,10000)", L"Ylist:=MAKELIST(2*X+SIN(X),X,1,10000)"})
    homeentry::Enter(harness, entry);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool four = false;
  harness.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
    four = view != nullptr && view->ItemCount() == 4 && view->StatItem(3) != nullptr;
  });
  if (!four) return state.SkipWithError("the regression's four plots are not there");
  for (auto _ : state)
    harness.RunOnCalc([&](CCalc &) {
      long failed = 0;
      auto *view = static_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
      if (view->Prepare(0, failed) > ERInexact) state.SkipWithError("not prepared");
    });
}
BENCHMARK(BM_InferenceRegressionFourPlots)->UseRealTime()->Unit(benchmark::kMillisecond);

// The one-way ANOVA of 14 groups of 10,000 values (I1 to I4 and ten further columns).
void BM_InferenceAnova14Groups(benchmark::State &state) {
  constexpr long Groups = 14, N = 10000;
  TInferData d;
  memcpy(static_cast<void *>(&d), &TInferData::defaults, sizeof d);
  d.numb.dat = TStatDat{};
  d.numb.dat.ResizeExtra(Groups - 4);
  std::vector<uint64_t> values(static_cast<size_t>(N));
  for (long g = 0; g < Groups; ++g) {
    for (long i = 0; i < N; ++i) {
      zqreal v;
      fi64ToZQ((i * 7 + g * 13) % 101, &v);
      values[size_t(i)] = fPack(&v);
    }
    d.numb.dat.Column(CAT::I1 + g)->SetValues(values.data(), N);
  }
  for (auto _ : state) benchmark::DoNotOptimize(Inference::Calc_Anova1Way(d));
  d.numb.dat.Clear();
}
BENCHMARK(BM_InferenceAnova14Groups)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  return RunWithPeerRatios(
      argc, argv, {{"BM_InferencePlotKey", "BM_PlotKeySine", "Plot key, hypothesis plot / Plot key, one sine"}});
}
