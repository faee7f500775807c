// Equation-writer costs: typing an entry with layout and text output after every key, laying out
// and drawing a large tree, and scrolling a list of cached formulas. Each benchmark also reports
// the heap the trees hold (bytes in use after the work, less before), from the allocator.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "eqw/edit/cache.h"
#include "eqw/node.h"
#include "eqw/nodes/delimited.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "eqw/tree.h"
#include "runtime/fontstream.h"
#include "ui/gfx/bitmap.h"

namespace {

void PointAtTheBuildFonts() {
  char const* folders[] = {ZQ_FONTS_BUILD_DIR};
  FontSetSearchPaths(folders, 1);
}

size_t HeapInUse() { return mallinfo2().uordblks; }

CEqw5Tree::Attributes::Editor EditorSettings() {
  CEqw5Tree::Attributes::Editor editor = CEqw5Tree::ExpressionEditorDefaultSettings;
  editor.expressionDisplay = CEqw5Tree::Display2D;
  return editor;
}

// Types a 300-character entry key by key; after each key the tree is laid out for the screen and
// its text is written, as the command line does.
void TypeAnEntry(benchmark::State& state) {
  PointAtTheBuildFonts();
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  const std::wstring keys = [] {
    std::wstring s;
    while (s.size() < 300) s += L"SIN(2.5)+3*X^2-";
    return s.substr(0, 300);
  }();
  size_t held = 0;
  for (auto _ : state) {
    size_t before = HeapInUse();
    CEqw5Tree tree(EditorSettings());
    tree.Clear();
    tree.SetContainerSize(320, 20);
    for (wchar_t key : keys) {
      tree.PasteCharacter(key);
      tree.Calcwh(&screen);
      wchar_t* text = tree.GetText(false);
      benchmark::DoNotOptimize(text);
      free(text);
    }
    held = HeapInUse() - before;
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(keys.size()));
  state.counters["tree_bytes"] = static_cast<double>(held);
}
BENCHMARK(TypeAnEntry)->Unit(benchmark::kMillisecond);

// A line of n containers, each holding a line with a text: about 4n nodes.
CEqw5Node* LargeTree(int containers) {
  CEqw5NodeLine* line = new CEqw5NodeLine(new CEqw5NodeText(L"y="));
  for (int i = 0; i < containers; ++i) {
    CEqw5Node* inner = new CEqw5NodeLine(new CEqw5NodeText(L"a+b"));
    (new CEqw5NodeContainer(i % 2 ? L'(' : L'[', i % 2 ? L')' : L']', inner))
        ->AttachToParent(line, -1);
    (new CEqw5NodeText(L"+"))->AttachToParent(line, -1);
  }
  return line;
}

void LayOutALargeTree(benchmark::State& state) {
  PointAtTheBuildFonts();
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  CEqw5Tree tree(EditorSettings());
  size_t before = HeapInUse();
  tree.root = LargeTree(static_cast<int>(state.range(0)));
  tree.GoToEnd();
  tree.SetContainerSize(320, 240);
  tree.Calcwh(&screen);
  size_t held = HeapInUse() - before;
  for (auto _ : state) {
    tree.root->InvalidateAll();
    tree.Calcwh(&screen);
    benchmark::DoNotOptimize(tree.GetWidth());
  }
  state.counters["nodes"] = static_cast<double>(4 * state.range(0) + 1);
  state.counters["tree_bytes"] = static_cast<double>(held);
}
BENCHMARK(LayOutALargeTree)->Arg(1000)->Unit(benchmark::kMicrosecond);

void DrawALargeTreeWithin(benchmark::State& state) {
  PointAtTheBuildFonts();
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  Cbitmap window(&screen, 0, 0, 320, 240);
  CEqw5Tree tree(EditorSettings());
  tree.root = LargeTree(static_cast<int>(state.range(0)));
  tree.GoToEnd();
  tree.SetContainerSize(320, 240);
  tree.Calcwh(&window);
  for (auto _ : state) tree.DrawWithin(&window, tree.GetX(), 100, 0, 0, 320, 240, 0);
  state.counters["nodes"] = static_cast<double>(4 * state.range(0) + 1);
}
BENCHMARK(DrawALargeTreeWithin)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A history of 200 formulas scrolled from top to bottom, 13 rows visible, each row's tree taken
// from the cache (built on a miss) and drawn.
void ScrollCachedHistory(benchmark::State& state) {
  PointAtTheBuildFonts();
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  Cbitmap window(&screen, 0, 0, 320, 240);
  std::vector<std::wstring> history;
  for (int i = 0; i < 200; ++i)
    history.push_back(L"(" + std::to_wstring(i) + L"+X)*" + std::to_wstring(3 * i + 1));
  EqwCache.reset();
  size_t held = 0;
  for (auto _ : state) {
    for (size_t top = 0; top + 13 <= history.size(); ++top) {
      for (size_t row = 0; row < 13; ++row) {
        TEqwCacheEntry* entry = EqwCache.GetCache(history[top + row].c_str(), nullptr);
        entry->tree->Draw(&window, 2, static_cast<long>(row * 18), 0);
      }
    }
    size_t before = HeapInUse();
    EqwCache.reset();
    held = before - HeapInUse();
  }
  state.SetItemsProcessed(state.iterations() * (200 - 13 + 1));
  state.counters["cache_bytes"] = static_cast<double>(held);
}
BENCHMARK(ScrollCachedHistory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
