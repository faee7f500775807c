// The numeric view of four functions SIN(X) .. SIN(4X): moving the cursor down one row at a
// time with a draw after each step, a full redraw of the table, and sorting a build-your-own
// table of 10,000 rows by the values of SIN(X).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/numview_peers.h"
#include "decimal/convert.h"
#include "decimal/packed.h"

namespace {

void BM_ThousandDownStepsDrawn(benchmark::State &state) {
  numbench::Screen screen;
  CNumView *view = screen.Open(0xF);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      view->DoSetCursor(view->cursorRow + 1, view->cursorCol, CTableEdit::kCollapse);
      screen.desktop->DoDraw();
    }
  }
  benchmark::DoNotOptimize(view->cursorRow);
  delete view;
}
BENCHMARK(BM_ThousandDownStepsDrawn)->Unit(benchmark::kMillisecond);

BENCHMARK(numbench::BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_SortTenThousandRows(benchmark::State &state) {
  numbench::Screen screen;
  const long n = 10000;
  screen.settings.table.type = 1;
  screen.settings.table.data = static_cast<uint64_t *>(malloc(sizeof(uint64_t) * n));
  screen.settings.table.count = n;
  CNumView *view = screen.Open(0x1);
  view->SetCursor(1, 1, CTableEdit::kCollapse);
  screen.desktop->DoDraw();
  for (auto _ : state) {
    state.PauseTiming();
    for (long i = 0; i < n; ++i) {
      zqreal x;
      fi64ToZQ((i * 7919) % n, &x);
      screen.settings.table.data[i] = fPack(&x);
    }
    state.ResumeTiming();
    view->BYO_Sort(true);
  }
  delete view;
}
BENCHMARK(BM_SortTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
