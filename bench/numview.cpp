// The numeric view of four functions SIN(X) .. SIN(4X): moving the cursor down one row at a
// time with a draw after each step, a full redraw of the table, and sorting a build-your-own
// table of 10,000 rows by the values of SIN(X).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "apps/framework/numview/formula_table.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "tests/support/calc_state.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace {

const wchar_t *const kDefinitions[4] = {L"SIN(X)", L"SIN(2*X)", L"SIN(3*X)", L"SIN(4*X)"};

void Name(long slot, long, wchar_t *text, long room) {
  if (room > 2) {
    text[0] = L'F';
    text[1] = wchar_t(L'1' + slot);
    text[2] = 0;
  }
}
const wchar_t *DefnText(long slot, long) { return kDefinitions[slot]; }
TZQObj *Defn(long slot, long) { return TZQObj::ParseO(kDefinitions[slot], nullptr, nullptr, nullptr, nullptr, false); }
const CFormulaDorm::TAccess kAccess = {0, Name, DefnText, Defn, nullptr, nullptr, nullptr, nullptr, nullptr};

struct Screen {
  CTestCalcState state;
  CTimers timers{KeldaGetNow};
  CMessageQueue queue;
  CDesktop *desktop;
  Cmenu *bar;
  TNumView settings{};

  Screen() {
    char const *folders[] = {ZQ_FONTS_BUILD_DIR};
    FontSetSearchPaths(folders, 1);
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
    bar = new Cmenu();
    MenuBar = bar;
    settings.grating = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_NaN, ZQ_NaN};
  }
  ~Screen() {
    delete bar;
    MenuBar = nullptr;
    delete desktop;
    free(settings.table.data);
    MessageQueue = nullptr;
    Timerss = nullptr;
  }
  CNumView *Open(unsigned mask) {
    CNumView *view;
    {
      Cbitmap::CPlan plan(Cbitmap::on_desktop);
      plan.flags = ABCNumView::kZoomable;
      view = new CNumView(plan, ABCNumView::CRowSource{&settings.grating, &settings.table}, L"X", 0);
    }
    view->Set(&kAccess, mask);
    desktop->DoDraw();
    return view;
  }
};

void BM_ThousandDownStepsDrawn(benchmark::State &state) {
  Screen screen;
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

void BM_FullRedraw(benchmark::State &state) {
  Screen screen;
  CNumView *view = screen.Open(0xF);
  for (auto _ : state) {
    view->flags |= Cwindow::kRepaint;
    view->Draw();
  }
  delete view;
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

void BM_SortTenThousandRows(benchmark::State &state) {
  Screen screen;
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
