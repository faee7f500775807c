// Drawing through a stack of overlapping windows: the cost of clipping plus painting.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ui/gfx/bitmap.h"

namespace {

// A 320 x 240 screen with a full-screen window at the bottom and 20 overlapping windows above it.
struct Screen {
  // Members are destroyed in reverse order, so the windows and the view go before the root they
  // were created on.
  Cbitmap root{nullptr, 0, 0, 320, 240};
  Cbitmap view{&root, 0, 0, 320, 240};
  std::vector<std::unique_ptr<Cbitmap>> windows;
  Screen() {
    for (long i = 0; i < 20; ++i) {
      // The remainders scatter the windows the same way in each run. Window 7 lands at (259, 181)
      // with size 81 by 39 and so reaches past the right edge at 320.
      windows.push_back(
          std::make_unique<Cbitmap>(&root, (i * 37) % 260, (i * 53) % 190, 40 + (i * 13) % 50, 30 + (i * 7) % 40));
      root.SetChildPos(windows.back().get(), 0);
    }
  }
};

void RectsThroughWindows(benchmark::State& state) {
  Screen s;
  // Both arguments use the same RGB value and differ only in the top byte, 0x80 against 0x00.
  unsigned const colour = state.range(0) ? 0x80336699u : 0x00336699u;
  long i = 0;
  for (auto _ : state) {
    // x stays below 200 and y below 150, so a 120 by 90 rectangle never leaves the view.
    long x = (i * 17) % 200, y = (i * 29) % 150;
    s.view.Rect(x, y, 120, 90, 0x00000000, colour);
    ++i;
  }
  benchmark::DoNotOptimize(s.root.pixels[0]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RectsThroughWindows)->Arg(0)->Arg(1);

void LinesThroughWindows(benchmark::State& state) {
  Screen s;
  bool const gradient = state.range(0) != 0;
  long i = 0;
  for (auto _ : state) {
    // Both ends stay on the screen; pass 0 runs from (0, 0) to (319, 239).
    long x1 = (i * 31) % 320, y1 = (i * 7) % 240, x2 = 319 - (i * 13) % 320, y2 = 239 - (i * 11) % 240;
    s.view.Line(x1, y1, 0, x2, y2, 0, 0x00000000, gradient ? 0x00FFFFFF : 0x00000000, nullptr);
    ++i;
  }
  benchmark::DoNotOptimize(s.root.pixels[0]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(LinesThroughWindows)->Arg(0)->Arg(1);

void PlotLinesThroughWindows(benchmark::State& state) {
  Screen s;
  long i = 0;
  for (auto _ : state) {
    // The wrap comes before the scaling by 128: pass 1 starts at 31 * 128 + 17 = 3985.
    long x1 = (i * 31) % 320 * 128 + 17, y1 = (i * 7) % 240 * 128 + 90;
    s.view.PlotLine(7, x1, y1, x1 + 900, y1 + 300, 0x00FF0000);
    ++i;
  }
  benchmark::DoNotOptimize(s.root.pixels[0]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlotLinesThroughWindows);

}  // namespace
