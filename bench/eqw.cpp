// Equation-writer costs: typing an entry with layout and text output after every key, laying out
// and drawing a large tree, scrolling a list of cached formulas, and redrawing the graphic object
// viewer. The tree benchmarks also report the heap the trees hold (bytes in use after the work,
// less before), from the allocator.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "eqw/build/parser.h"
#include "eqw/edit/cache.h"
#include "eqw/node.h"
#include "eqw/nodes/delimited.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/text.h"
#include "eqw/tree.h"
#include "eqw/viewer/graphic_gen.h"
#include "eqw/viewer/graphic_viewer.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/bitmap.h"

namespace {

void PointAtTheBuildFonts() {
  char const* folders[] = {buildpaths::kFontsBuildDir};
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
    (new CEqw5NodeContainer(i % 2 ? L'(' : L'[', i % 2 ? L')' : L']', inner))->AttachToParent(line, -1);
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
  for (int i = 0; i < 200; ++i) history.push_back(L"(" + std::to_wstring(i) + L"+X)*" + std::to_wstring(3 * i + 1));
  SharedEqwCache().reset();
  size_t held = 0;
  for (auto _ : state) {
    for (size_t top = 0; top + 13 <= history.size(); ++top) {
      for (size_t row = 0; row < 13; ++row) {
        TEqwCacheEntry* entry = SharedEqwCache().GetCache(history[top + row].c_str(), nullptr);
        entry->tree->Draw(&window, 2, static_cast<long>(row * 18), 0);
      }
    }
    size_t before = HeapInUse();
    SharedEqwCache().reset();
    held = before - HeapInUse();
  }
  state.SetItemsProcessed(state.iterations() * (200 - 13 + 1));
  state.counters["cache_bytes"] = static_cast<double>(held);
}
BENCHMARK(ScrollCachedHistory)->Unit(benchmark::kMillisecond);

// One keystroke in a note of 20,000 characters (words of six letters, paragraphs of 60 words),
// wrapped in the screen's width: the character is typed in the middle of the note, the tree is
// laid out again (the changed paragraph reflows) and the visible part is drawn. The keystrokes
// alternate between typing a letter and Backspace, so that the note keeps its size.
void KeystrokeInALongNote(benchmark::State& state) {
  PointAtTheBuildFonts();
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  std::wstring text;
  for (int word = 0; text.size() < 20000; ++word) {
    text += L"abcdef";
    text += word % 60 == 59 ? L"\n" : L" ";
  }
  text.resize(20000);
  CEqw5Tree::Attributes attributes = CEqw5Tree::NotesDefaultAttributes;
  attributes.document.wrapWidth = 318;
  CEqw5Tree tree(attributes, text.c_str());
  tree.SetContainerSize(320, 219);
  tree.Calcwh(&screen);
  tree.SetCursorPosition(10000);
  bool typing = true;
  for (auto _ : state) {
    if (typing) {
      wchar_t typed[] = L"x";
      TTextEvent key{};
      key.type = msgText;
      key.text = typed;
      tree.TextEvent(&key, nullptr);
    } else {
      TKeyEvent key{};
      key.key = K_Bksp;
      tree.KeyEvent(&key, nullptr);
    }
    typing = !typing;
    tree.Calcwh(&screen);
    tree.Draw(&screen);
  }
}
BENCHMARK(KeystrokeInALongNote)->Unit(benchmark::kMicrosecond);

}  // namespace

// A 300-character entry with fractions, powers, roots, calls and a matrix.
std::wstring LongExpression() {
  std::wstring s;
  while (s.size() < 300) s += L"(a+b)/(c-d)+x^2*\u221A(y+1)-abs(z)+[[1,2],[3,4]]+";
  return s.substr(0, 300);
}

// Builds the tree of the entry, and measures it with the probes the text output runs.
void ParseAndMeasure(benchmark::State& state) {
  const std::wstring text = LongExpression();
  for (auto _ : state) {
    CEqw5NodeLine* line = ParseToLine(text.c_str(), true);
    benchmark::DoNotOptimize(line);
    delete line;
    benchmark::DoNotOptimize(LowestTopLevelPrecedence(text.c_str()));
    benchmark::DoNotOptimize(LastOperandStart(text.c_str()));
    benchmark::DoNotOptimize(LastTokenKind(text.c_str()));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size() * sizeof(wchar_t)));
}
BENCHMARK(ParseAndMeasure)->Unit(benchmark::kMicrosecond);

// Fractions nested to the depth limit, a character typed in the innermost numerator after each
// of which the whole text is written: every fraction measures its slots again.
void TextOfNestedFractions(benchmark::State& state) {
  for (auto _ : state) {
    CEqw5Tree tree(EditorSettings());
    tree.Set(L"a/b/c/d/e/f/g/h/i/j");
    CEqw5Node* innermost = tree.root;
    while (CEqw5Node* f = innermost->firstChild ? innermost->firstChild->next : nullptr) {
      if (f->GetType() != Eqw5Fraction) break;
      innermost = f->firstChild;
    }
    tree.cursor = CEqw5Tree::CCursor(CEqw5NodeText::FindFirstTextNode(innermost), 0);
    for (int key = 0; key < 20; ++key) {
      tree.PasteCharacter(L'x');
      wchar_t* text = tree.GetText(false);
      benchmark::DoNotOptimize(text);
      free(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(TextOfNestedFractions)->Unit(benchmark::kMicrosecond);

// Writes a large tree in the serialised form and reads it back.
void SerialiseAndReadBack(benchmark::State& state) {
  std::wstring text;
  for (int i = 0; i < state.range(0); ++i) text += L"(a+b)/(c-d)+x^2*[[1,2],[3,4]]+";
  CEqw5Tree tree(EditorSettings());
  tree.Set(text.c_str());
  for (auto _ : state) {
    unsigned short* units = tree.Serialize();
    CEqw5Tree* back = CEqw5Tree::Deserialize(units);
    benchmark::DoNotOptimize(back);
    delete back;
    free(units);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SerialiseAndReadBack)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The graphic object viewer redrawing a curve of 10,000 points: axes, grid, labels and the
// shapes, as one frame of panning or zooming draws them (one 25 ms frame is the budget).
void RedrawAGraphicOf10000Points(benchmark::State& state) {
  PointAtTheBuildFonts();
  auto* graphic = new TIsAGraphicGen;
  std::vector<TGraphicPoint>& curve = graphic->shapes.polylines.emplace_back();
  for (int i = 0; i < 10000; ++i) curve.push_back({i / 1000.0, std::sin(i / 300.0)});
  graphic->Measure();
  CGraphicGenViewer viewer(nullptr, 0, 0, 320, 219, graphic);
  for (auto _ : state) {
    viewer.Draw();
    benchmark::DoNotOptimize(viewer.pixels[0]);
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(RedrawAGraphicOf10000Points)->Unit(benchmark::kMicrosecond);
