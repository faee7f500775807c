// Choosers of many entries: opening and drawing a list of 3500 entries, whose content runs past
// 65535 pixels, and scrolling to its end with shift Down and a draw pass. The first drawing of a
// table editor over a list of 10 and of 10,000 elements, which should cost the same. Opening the
// character chooser, which asks the font for every code point up to U+FFFE. Opening and drawing the
// whole command catalog (every entry built and sorted), the Toolbox's Catlg tab and a command menu
// built from the tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/views/menus/math_menu.h"
#include "kit/menus/catalog.h"
#include "kit/menus/menu_memory.h"
#include "kit/menus/vars_menu.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "tests/support/build_paths.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/charmap/char_chooser.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/table/table_edit.h"
#include "ui/windows/window_hooks.h"

namespace {

std::vector<std::wstring> texts;

const wchar_t* Text(CChoose2*, long index) { return texts[index].c_str(); }
long Count(CChoose2*, const TChoose2Obj*) { return long(texts.size()); }
const TChoose2Item kItem = {{Choose2Header(kChooseItem), nullptr}, Text, 0, nullptr};
const TChoose2Container kRoot = TChoose2Container::Clones<kItem>(Choose2Header(kChooseContainer), nullptr, Count);

struct Screen {
  CTimers timers{KeldaGetNow};
  CMessageQueue queue;
  CDesktop* desktop;
  Cmenu* bar;
  Cwindow* view;

  explicit Screen(long entries) {
    char const* folders[] = {buildpaths::kFontsBuildDir};
    FontSetSearchPaths(folders, 1);
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
    view = new Cwindow(desktop, 0, 0, 320, 219);
    desktop->SetTarget(view, nullptr, nullptr, 0, 0);
    texts.clear();
    for (long i = 0; i < entries; ++i) texts.push_back(L"Entry " + std::to_wstring(i));
  }
  ~Screen() {
    while (dynamic_cast<CChoose2*>(desktop->keyTarget)) delete desktop->keyTarget;
    delete view;
    WindowHooks.menuBar = nullptr;
    delete bar;
    delete desktop;
    MessageQueue = nullptr;
    Timerss = nullptr;
  }
};

void BM_OpenAndDrawLongChooser(benchmark::State& state) {
  Screen screen(state.range(0));
  for (auto _ : state) {
    CChoose2* chooser = new CChoose2Centered(screen.desktop, &kRoot, nullptr, 0, nullptr, 0);
    screen.desktop->DoDraw();
    benchmark::DoNotOptimize(chooser->layout.contentHeight);
    delete chooser;
  }
}
BENCHMARK(BM_OpenAndDrawLongChooser)->Arg(3500)->Unit(benchmark::kMillisecond);

void BM_ScrollLongChooserToEnd(benchmark::State& state) {
  Screen screen(state.range(0));
  CChoose2* chooser = new CChoose2Centered(screen.desktop, &kRoot, nullptr, 0, nullptr, 0);
  for (auto _ : state) {
    chooser->moveTop();
    TKeyEvent end{msgKey, KS_Down};
    chooser->KeyEvent(&end);
    screen.desktop->DoDraw();
    benchmark::DoNotOptimize(chooser->layout.scroll);
  }
}
BENCHMARK(BM_ScrollLongChooserToEnd)->Arg(3500)->Unit(benchmark::kMicrosecond);

// A one-column list of numbers with a fixed row of headers, as a list editor shows it.
class CListTable : public CTableEdit {
 public:
  explicit CListTable(long n) : CTableEdit(CPlan(on_desktop), 0, 1, 1, -1, 3), elements(n) {}
  CItem* GetCell(long row, long col) const override {
    if (row >= MaxRows() || col >= MaxCols()) return nullptr;
    if (row == 0) return CItem::OfText(col == 0 ? L"" : L"L1");
    return CItem::OfText(col == 0 ? std::to_wstring(row).c_str() : std::to_wstring(row * 7 % 1000).c_str());
  }
  long MaxRows() const override { return elements + 1; }
  long MaxCols() const override { return 2; }
  long elements;
};

void BM_TableFirstDraw(benchmark::State& state) {
  Screen screen(0);
  for (auto _ : state) {
    auto* table = new CListTable(state.range(0));
    screen.desktop->DoDraw();
    benchmark::DoNotOptimize(table->lastVisibleRow);
    delete table;
  }
}
BENCHMARK(BM_TableFirstDraw)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_OpenCharChooser(benchmark::State& state) {
  Screen screen(0);
  for (auto _ : state) {
    auto* chooser = new CCharChooser(screen.desktop, 0, 0, 320, 219);
    benchmark::DoNotOptimize(chooser->lastGlyph);
    delete chooser;
  }
}
BENCHMARK(BM_OpenCharChooser)->Unit(benchmark::kMillisecond);

}  // namespace

void BM_OpenCommandCatalog(benchmark::State& state) {
  Screen screen(0);
  for (auto _ : state) {
    CChoose2* chooser = DoChooseFuncFromBuildIns(5198, 1476, nullptr, true, true, true, 0, 4, true);
    screen.desktop->DoDraw();
    benchmark::DoNotOptimize(chooser->layout.count);
    chooser->CloseAll();
  }
}
BENCHMARK(BM_OpenCommandCatalog)->Unit(benchmark::kMillisecond);

// The Vars menu's Home page: eight groups gathered from the tables, opened with its first group.
void BM_OpenCommandMenu(benchmark::State& state) {
  Screen screen(0);
  for (auto _ : state) {
    CChoose2* chooser =
        DoChooseFromMenuIdRequirementsNew(1544, 1325, varsMenu::HomeDefs, 8, nullptr, 0, 0, nullptr, 0, false, 0);
    chooser->DispatchEvent(kChooseEvChoose, nullptr);
    screen.desktop->DoDraw();
    benchmark::DoNotOptimize(chooser->layout.count);
    chooser->GetTopOfChain()->CloseAll();
  }
}
BENCHMARK(BM_OpenCommandMenu)->Unit(benchmark::kMillisecond);

// The Toolbox's Catlg tab as the Toolbox key opens it: every built-in command and CAS function
// built, sorted and drawn, the five tab keys set, and the entry picked last (here the catalog's
// last one) selected and scrolled into view. It must fit in one 25 ms frame.
void BM_OpenToolboxCatalogTab(benchmark::State& state) {
  Screen screen(0);
  CChoose2* first = mathMenu::CatalogTab();
  const long last = first->layout.count - 1;
  first->CloseAll();
  SetMenuMemory16(kMemoryCatalogPosition, uint16_t(last));
  for (auto _ : state) {
    CChoose2* chooser = mathMenu::CatalogTab();
    screen.desktop->DoDraw();
    benchmark::DoNotOptimize(chooser->layout.scroll);
    chooser->CloseAll();
  }
  state.counters["entries"] = double(last + 1);
}
BENCHMARK(BM_OpenToolboxCatalogTab)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
