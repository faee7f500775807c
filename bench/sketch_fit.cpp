// Sketch-to-fit: the enumeration of the eight candidates on a stroke across the whole plot (ln
// tables filled on demand), one tick of the tabulator that fills those tables in the background,
// and a touch move added to the trail and repainted, timed on the firmware thread of a running
// calculator.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/plot/fit/fingerpaint.h"
#include "kit/plot/fit/fits.h"
#include "calc/core/calc.h"
#include "kit/plot/view/fingerpaint_factory.h"
#include "kit/plot/view/plot_ui.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
}

struct CStroke {
  TDustTrail trail{};
  Mapper mapping{};
  CStroke() {
    mapping.SetDomain({{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}});
    // A wave with a slope across all 320 columns, three pixels thick.
    long previous = -1;
    for (long x = 0; x < 320; ++x) {
      const long row = 110 + long(std::lround(60 * std::sin(x / 40.0))) - x / 8;
      const long c = TrailColumnOfX(x);
      if (previous >= 0)
        AddSegmentToTrail(trail.column, c - 1, previous, c, row);
      else
        AddStackToTrail(trail.column[c], row, row + 2);
      previous = row;
    }
  }
};

void BM_EnumerateFits(benchmark::State& state) {
  CStroke stroke;
  uint64_t scores[FitCount];
  for (auto _ : state) {
    CCaches caches;
    caches.Init(&stroke.mapping, 0, 1, 320);
    TFitStage stage;
    stage.trail = stroke.trail.column;
    stage.first = 1;
    stage.last = 320;
    stage.mapping = &stroke.mapping;
    stage.caches = &caches;
    CFits fits;
    EnumerateFits(stage, fits, scores);
    benchmark::DoNotOptimize(fits.Count());
  }
}
BENCHMARK(BM_EnumerateFits)->Unit(benchmark::kMillisecond);

// One tick of the tabulator on fresh tables (it stops once the clock moved by 2 ms).
void BM_TabulatorTick(benchmark::State& state) {
  CStroke stroke;
  for (auto _ : state) {
    state.PauseTiming();
    CCaches caches;
    caches.Init(&stroke.mapping, 0, 1, 320);
    state.ResumeTiming();
    benchmark::DoNotOptimize(caches.Tabulate(KeldaGetNow(), KeldaGetNow));
  }
}
BENCHMARK(BM_TabulatorTick)->Unit(benchmark::kMicrosecond);

// A touch move of one finger by 4 pixels, added to the trail and repainted, on the firmware
// thread of the calculator's Plot view with the tool open.
void BM_TouchMove(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  harness.PostText(L"F1:=\"\"");
  harness.PostKey(K_Enter);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  harness.PostKey(K_Enter);
  harness.WaitIdle();
  bool open = false;
  harness.RunOnCalc([&](CCalc&) {
    if (auto* view = dynamic_cast<CPlotUI*>(ABCPlotUI::BaseThis())) ABCFingerpaintingFactory::TryToStart(*view);
    open = ABCFingerpainting::Current() != nullptr;
  });
  if (!open) {
    state.SkipWithError("the tool did not open");
    return;
  }
  long x = 0;
  for (auto _ : state) {
    double seconds = 0;
    harness.RunOnCalc([&](CCalc&) {
      ABCFingerpainting* tool = ABCFingerpainting::Current();
      const long y = 110 + long(std::lround(60 * std::sin(x / 40.0)));
      const auto start = std::chrono::steady_clock::now();
      tool->AddFingerToTrail(0, x, y);
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    state.SetIterationTime(seconds);
    x = (x + 4) % 320;
  }
}
BENCHMARK(BM_TouchMove)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
