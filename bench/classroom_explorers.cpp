// The classroom explorers through the calculator's loop: a full redraw of each window (integer
// curves, one segment a column), the quadratic explorer's plus key from its post to the window
// drawn, and one drag step of its vertex handled and drawn.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "apps/explorers/classroom/classroom.h"
#include "apps/explorers/linear/lin_app.h"
#include "apps/explorers/quadratic/quad_app.h"
#include "apps/explorers/trig/trig_app.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "bench/plot_bench.h"
#include "calc/core/calc.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

namespace {

using plotbench::PointAtTheBuildFonts;

// A user's copy of the type written before the calculator starts, made current with its Plot view.
struct TSession {
  explicit TSession(long type) : harness([type](CCalc &) { delete new CApp(type, L"Bench"); }) {
    harness.RunOnCalc([](CCalc &calc) {
      for (long i = 0; i < AppCount(); ++i)
        if (AppNamesMatch(AppAt(i)->name, L"Bench")) calc.StartApp(AppAt(i), true, true, true);
    });
    harness.WaitIdle();
  }
  CCalcFolder folder;
  CCalcHarness harness;
};

void Redraw(benchmark::State &state, long type, void (*prepare)()) {
  PointAtTheBuildFonts();
  TSession session(type);
  session.harness.RunOnCalc([&](CCalc &) {
    Cwindow *w = classroom::ExplorerWindow();
    if (w == nullptr) return state.SkipWithError("the explorer's window did not open");
    prepare();
    for (auto _ : state) w->Draw();
  });
}

void BM_QuadRedraw(benchmark::State &state) {
  Redraw(state, quadexpapp::QuadType, [] {
    quadexpapp::TQuadExplorer *r = quadexpapp::Current();
    r->a[0] = -5;
    r->a[1] = 25;
    r->a[2] = -35;
  });
}
BENCHMARK(BM_QuadRedraw)->Unit(benchmark::kMillisecond);

void BM_LinRedraw(benchmark::State &state) {
  Redraw(state, linexpapp::LinType, [] {
    linexpapp::TLinExplorer *r = linexpapp::Current();
    r->a[0] = 20;
    r->a[1] = -15;
  });
}
BENCHMARK(BM_LinRedraw)->Unit(benchmark::kMillisecond);

void BM_TrigRedraw(benchmark::State &state) {
  Redraw(state, trigex::TrigType, [] {
    trigex::TTrigExplorer *r = trigex::Current();
    r->a[0] = 25;
    r->a[1] = 35;
    r->a[2] = -60;
    r->a[3] = 10;
  });
}
BENCHMARK(BM_TrigRedraw)->Unit(benchmark::kMillisecond);

// The plus key posted and the window drawn; the minus key that takes a back is untimed.
void BM_QuadPlusKey(benchmark::State &state) {
  PointAtTheBuildFonts();
  TSession session(quadexpapp::QuadType);
  for (auto _ : state) {
    session.harness.PostKey(K_Plus);
    session.harness.WaitIdle();
    state.PauseTiming();
    session.harness.PostKey(K_Minus);
    session.harness.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_QuadPlusKey)->Unit(benchmark::kMillisecond);

// One drag step of the vertex handled and the window drawn, the finger swinging over 60 pixels.
void BM_QuadDragStep(benchmark::State &state) {
  PointAtTheBuildFonts();
  TSession session(quadexpapp::QuadType);
  session.harness.RunOnCalc([&](CCalc &) {
    Cwindow *w = classroom::ExplorerWindow();
    if (w == nullptr) return state.SkipWithError("the explorer's window did not open");
    TMouseEvent down{msgTouchDown, 100, 100, 0, 0, 0, nullptr};
    w->MouseEvent(&down, false);
    long step = 0;
    for (auto _ : state) {
      const long dx = (step++ % 60) - 30;
      TMouseEvent drag{msgDrag, 1, 0, dx, dx / 2, 0, nullptr};
      w->MouseEvent(&drag, false);
      w->Draw();
    }
  });
}
BENCHMARK(BM_QuadDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
