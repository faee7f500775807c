// Drawing the Home history with 128 two-dimensional items: the first draw, which lays out every
// group it shows and builds their trees, and a redraw from the layout cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "eqw/edit/cache.h"
#include "eqw/tree.h"
#include "home/home_list.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"

namespace {

constexpr long Items = 128;

void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
  FontSetSearchPaths(folders, 1);
}

// 64 entries, each with its result, newest first; every entry a fraction with a power and a root.
class CBenchHistory : public HomeScreen::CHomeList {
 public:
  CBenchHistory() : CHomeList(nullptr, 0, 0, 320, 220) {
    for (long n = 0; n < Items; ++n) {
      const long entry = (Items - n) / 2;
      const bool result = n % 2 == 0;
      texts.push_back(result ? std::to_wstring(entry) + L".25"
                             : L"(" + std::to_wstring(entry) + L"+X^2)/(\u221A(Y+" + std::to_wstring(entry) + L"))");
      tags.push_back({uint32_t(entry * 8 + (result ? 1 : 0)), 0});
    }
  }
  long DoGetStackSize() override { return Items; }
  TStackProperty* DoGetItemProperty(long n) override { return n >= 0 && n < Items ? &tags[n] : nullptr; }
  CEqw5Tree* DoGetEqw(long n) override {
    return new CEqw5Tree(CEqw5Tree::ExpressionViewerDefaultSettings, texts[n].c_str());
  }

  std::vector<std::wstring> texts;
  std::vector<TStackProperty> tags;
};

// Every pass starts with nothing laid out and an empty tree cache.
void BM_HistoryFirstDraw(benchmark::State& state) {
  PointAtTheBuildFonts();
  CBenchHistory list;
  for (auto _ : state) {
    list.ForceItemRecalculate(-1);
    SharedEqwCache().reset();
    benchmark::DoNotOptimize(list.Draw());
  }
}
BENCHMARK(BM_HistoryFirstDraw);

// The layout and the trees are cached; only drawing remains.
void BM_HistoryRedraw(benchmark::State& state) {
  PointAtTheBuildFonts();
  CBenchHistory list;
  list.Draw();
  for (auto _ : state) benchmark::DoNotOptimize(list.Draw());
}
BENCHMARK(BM_HistoryRedraw);

// Scrolled to the oldest items: the groups below are laid out once, then drawing starts higher up.
void BM_HistoryRedrawScrolledToTheOldest(benchmark::State& state) {
  PointAtTheBuildFonts();
  CBenchHistory list;
  list.SetCursor(Items - 1, 1);
  list.Draw();
  for (auto _ : state) benchmark::DoNotOptimize(list.Draw());
}
BENCHMARK(BM_HistoryRedrawScrolledToTheOldest);

}  // namespace

BENCHMARK_MAIN();
