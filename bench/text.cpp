// Drawing a full screen of text: 13 lines in font size index 3 on a 320 by 240 desktop.
#include "tests/support/build_paths.h"
#include "ui/gfx/text.h"

#include <benchmark/benchmark.h>

#include <climits>

#include "runtime/fontstream.h"
#include "ui/gfx/bitmap.h"

namespace {

// At most 13 rows, 16 pixels apart, are drawn from this table, so the last one starts at y = 192
// and stays on the 240-pixel desktop.
const wchar_t* const kLines[13] = {
    L"sin(\u03C0/6)+cos(\u03C0/3)",
    L"1",
    L"\u222B(X^2,X,0,3)",
    L"9",
    L"solve(X^2-2=0,X)",
    L"{-1.41421356237,1.41421356237}",
    L"2.5\u1D073*4",
    L"10000",
    L"(3+4\uE003)*(1-\uE003)",
    L"7+\uE003",
    L"[[1,2],[3,4]]\uE004",
    L"[[-2,1],[1.5,-0.5]]",
    L"Ans\u2192A",
};

// Call this before drawing or measuring, so that both benchmarks look for fonts in the same build
// folder.
void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
}

void DrawThirteenLines(benchmark::State& state) {
  PointAtTheBuildFonts();
  Cbitmap desktop(nullptr, 0, 0, 320, 240);
  CTextOutFlags flags{LONG_MAX, LONG_MAX, 3, 0x00000000, 0x00FFFFFF};
  for (auto _ : state) {
    for (long i = 0; i < 13; ++i) {
      flags.flags = 3 | (i % 2 ? kTextRight : 0);
      benchmark::DoNotOptimize(desktop.TextOut(kLines[i], 2, 16 * i, flags, nullptr, nullptr));
    }
  }
  // Counting 13 items per pass makes the reported rate one of lines, not of screens.
  state.SetItemsProcessed(state.iterations() * 13);
}
BENCHMARK(DrawThirteenLines);

void MeasureThirteenLines(benchmark::State& state) {
  PointAtTheBuildFonts();
  // One pixel is enough here because the loop only measures and never draws.
  Cbitmap desktop(nullptr, 0, 0, 1, 1);
  for (auto _ : state) {
    long total = 0;
    for (wchar_t const* line : kLines) {
      long width = 0;
      desktop.TextSize(line, &width, nullptr, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
      total += width;
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * 13);
}
BENCHMARK(MeasureThirteenLines);

}  // namespace
