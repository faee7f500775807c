// The statistics Plot views through the calculator's own loop, driven as the tests drive it: a
// prepared view of five scatter analyses of 2,000 points with their linear fits drawn again, a
// trace step over the points, each kind prepared and drawn from 10,000 values by the Plot key,
// the histogram of 0 and 10^6 by bins of 0.001 and a dot plot of a frequency of 10^9; beside them
// the Function app's ten sines and trace step as the peers of the ratios.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_plot_base.h"
#include "bench/function_peers.h"
#include "bench/peer_ratio.h"
#include "bench/plot_bench.h"
#include "kit/plot/sketch/sketch.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using plotbench::PointAtTheBuildFonts;

void Enter(CCalcHarness &harness, const std::vector<std::wstring> &entries) {
  for (const std::wstring &e : entries) homeentry::Enter(harness, e);
  harness.WaitIdle();
}

// The Plot view opened; false (the benchmark's error set) without an item view holding items.
bool OpenItems(benchmark::State &state, CCalcHarness &harness) {
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool items = false;
  harness.RunOnCalc([&](CCalc &) {
    if (auto *view = dynamic_cast<CItemPlotUI *>(ABCPlotUI::BaseThis()))
      items = view->FirstItem() != CItemPlotUI::NoItem;
  });
  if (!items) state.SkipWithError("the Plot view holds no items");
  return items;
}

// ---- The peers ----------------------------------------------------------------------------------

using plotbench::BM_PlotKeyTenSines;
using plotbench::BM_TraceStep;
using plotbench::PlotKeyLoop;

BENCHMARK(BM_PlotKeyTenSines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMicrosecond);

// ---- The statistics views -----------------------------------------------------------------------

// Five analyses S1..S5 of the column pairs (C1, C2) .. (C9, C0), 2,000 points each, Fit on.
void FiveScatters(CCalcHarness &harness) {
  graphingapp::StartAppOfType(harness, 3);
  const wchar_t *names[] = {L"C1", L"C2", L"C3", L"C4", L"C5", L"C6", L"C7", L"C8", L"C9", L"C0"};
  for (int a = 0; a < 5; ++a) {
    const std::wstring x = names[2 * a], y = names[2 * a + 1], s = L"S" + std::to_wstring(a + 1);
    Enter(harness, {x + L":=MAKELIST(X,X,1,2000)", y + L":=MAKELIST(" + std::to_wstring(a + 1) + L"*X+SIN(X),X,1,2000)",
                    L"SetIndep(" + s + L"," + x + L")", L"SetDepend(" + s + L"," + y + L")",
                    L"CHECK(" + std::to_wstring(a + 1) + L")"});
  }
  Enter(harness, {L"Fit:=1"});
}

void BM_StatScatterRedraw(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  FiveScatters(harness);
  if (!OpenItems(state, harness)) return;
  for (auto _ : state)
    harness.RunOnCalc([](CCalc &) {
      if (CPlotSketch *sketch = ABCPlotUI::BaseThis()->Sketch()) sketch->Render();
    });
}
BENCHMARK(BM_StatScatterRedraw)->Unit(benchmark::kMillisecond);

void BM_StatTraceStep(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  FiveScatters(harness);
  if (!OpenItems(state, harness)) return;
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
BENCHMARK(BM_StatTraceStep)->Unit(benchmark::kMicrosecond);

// The one-variable kind of the argument (its plot type) from 10,000 values: the Plot key prepares
// and draws it. The work runs on the calculator's thread, so the iterations are counted by the wall
// clock: by this thread's processor time the run would take thousands of untimed Home keys.
void BM_StatKindFromTenThousand(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 2);
  Enter(harness, {L"D1:=MAKELIST(ROUND(100*SIN(X),1)+101,X,1,10000)", L"H1(3):=" + std::to_wstring(state.range(0) + 1),
                  L"Hmin:=0", L"Hmax:=202", L"Hwidth:=5"});
  if (!OpenItems(state, harness)) return;
  harness.PostKey(K_Home);
  harness.WaitIdle();
  PlotKeyLoop(state, harness);
}
BENCHMARK(BM_StatKindFromTenThousand)->DenseRange(0, 9)->UseRealTime()->Unit(benchmark::kMillisecond);

// The histogram of 0 and 10^6 by bins of 0.001: its preparation.
void BM_StatHistogramWideRange(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 2);
  Enter(harness, {L"D1:={0,1000000}", L"Hwidth:=0.001", L"Hmin:=0", L"Hmax:=1000000.001"});
  if (!OpenItems(state, harness)) return;
  for (auto _ : state)
    harness.RunOnCalc([&](CCalc &) {
      auto *view = static_cast<CStatPlotBaseUI *>(ABCPlotUI::BaseThis());
      if (view->StatItem(0)->Prepare(false) > ERInexact) state.SkipWithError("not prepared");
    });
}
BENCHMARK(BM_StatHistogramWideRange)->Unit(benchmark::kMillisecond);

// A dot plot of a frequency of 10^9: the Plot key prepares and draws it (iterations counted as
// above).
void BM_StatDotHugeFrequency(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 2);
  Enter(harness, {L"D1:={1,2,3}", L"D2:={1,1,1000000000}", L"SetFreq(H1,D2)", L"H1(3):=8"});
  if (!OpenItems(state, harness)) return;
  harness.PostKey(K_Home);
  harness.WaitIdle();
  PlotKeyLoop(state, harness);
}
BENCHMARK(BM_StatDotHugeFrequency)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
  return RunWithPeerRatios(
      argc, argv,
      {{"BM_StatScatterRedraw", "BM_PlotKeyTenSines", "five scatters of 2,000 points redrawn / Plot key, ten sines"},
       {"BM_StatTraceStep", "BM_TraceStep", "trace step over scatter points / over one sine"}});
}
