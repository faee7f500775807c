// The Geometry app through the calculator's loop, driven as the tests drive it: a redraw of 200
// prepared instructions beside the Function app's Plot key on ten sines, a pointer step among
// them, a drag step at the root of a 200-instruction chain (and the heap over 1,000 of them), a
// 200-line Instruction stored and read back, the app file of 200 instructions opened to a drawn
// frame, an animation tick moving 10 points among 200 instructions, the heap over 1,000
// completed commands, and the command menu's first frame.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_plot.h"
#include "bench/function_peers.h"
#include "bench/peer_ratio.h"
#include "bench/plot_bench.h"
#include "calc/core/calc.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

using plotbench::BM_PlotKeyTenSines;
using plotbench::PointAtTheBuildFonts;

constexpr long Instructions = 200;

// 200 lines of the text form: points with a segment from each to the origin and a circle about
// each, or a chain of points each a translation of the one before.
std::wstring Construction(bool chain) {
  std::wstring text;
  for (long i = 0; i < Instructions; ++i) {
    const std::wstring name = L"P" + std::to_wstring(i), point = L"P" + std::to_wstring(i - i % 3);
    std::wstring def;
    if (chain)
      def = i == 0 ? L"point(0,0)" : L"translation(1+i,P" + std::to_wstring(i - 1) + L")";
    else if (i % 3 == 0)
      def = L"point(" + std::to_wstring(i % 30 - 15) + L"," + std::to_wstring(i / 30 - 4) + L")";
    else if (i % 3 == 1)
      def = L"segment(" + point + L",point(0,0))";
    else
      def = L"circle(" + point + L",1)";
    text += name + L":=" + def + L";\n";
  }
  return text;
}

// The Geometry app started on its Plot view with the construction; false (the error set) when
// the construction did not load whole.
bool OpenConstruction(benchmark::State& state, CCalcHarness& harness, const std::wstring& text,
                      long count = Instructions) {
  bool whole = false;
  harness.RunOnCalc([&](CCalc& calc) {
    for (long i = 0; i < AppCount(); ++i)
      if (CApp* app = AppAt(i); app->record.type == GeometryAppType) calc.StartApp(app, false, true, true);
    TGeometry* g = GeometryDataOf(CurrentApp());
    if (g == nullptr) return;
    const wchar_t* p = text.c_str();
    while (*p != 0)
      if (TGeometry::CGeoData::FromText(p, g) == nullptr || *p == L'\n') ++p;
    g->instructionChanged(0, false, true);
    whole = g->Count() == count && g->plotView != nullptr;
  });
  harness.WaitIdle();
  if (!whole) state.SkipWithError("the construction did not load");
  return whole;
}

void BM_GeometryRedraw(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(false))) return;
  for (auto _ : state)
    harness.RunOnCalc([](CCalc&) {
      TGeometry* g = GeometryDataOf(CurrentApp());
      g->plotView->Draw();
    });
}
BENCHMARK(BM_GeometryRedraw)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlotKeyTenSines)->Unit(benchmark::kMillisecond);

// One pointer step among the 200 instructions: Right posted, the objects near the pointer found
// and the view drawn; the pointer goes back every 100 steps, untimed.
void BM_GeometryPointerStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(false))) return;
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Right);
    harness.WaitIdle();
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 100; ++i) harness.PostKey(K_Left);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GeometryPointerStep)->Unit(benchmark::kMillisecond);

// The same step with the segment tool waiting for its second point: the tool's candidates among
// the objects near the pointer, the preview command built, evaluated and drawn with the prompt.
void BM_GeometryToolPointerStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(false))) return;
  bool started = false;
  harness.RunOnCalc([&](CCalc&) {
    CGeoPlot2* view = GeometryDataOf(CurrentApp())->plotView;
    started = view != nullptr && view->ExecuteFunction(L"segment");
  });
  if (!started) {
    state.SkipWithError("no segment tool");
    return;
  }
  harness.PostKey(K_Enter);
  harness.WaitIdle();
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Right);
    harness.WaitIdle();
    if (++steps % 100 == 0) {
      state.PauseTiming();
      for (int i = 0; i < 100; ++i) harness.PostKey(K_Left);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_GeometryToolPointerStep)->Unit(benchmark::kMillisecond);

// One drag step of the chain's free point: its definition rewritten and the 200 instructions
// evaluated and rebuilt.
void BM_GeometryDragStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(true))) return;
  harness.RunOnCalc([](CCalc&) { GeometryDataOf(CurrentApp())->plotView->SelectObject(0, 1); });
  for (auto _ : state)
    harness.RunOnCalc([](CCalc&) { GeometryDataOf(CurrentApp())->plotView->MoveSelection(1L, 0L, true); });
}
BENCHMARK(BM_GeometryDragStep)->Unit(benchmark::kMillisecond);

// A 200-line Instruction stored and read back through the app's variable.
void BM_GeometryInstructionText(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(false))) return;
  std::wstring store = L"Instruction:=\"" + Construction(false) + L"\"";
  // The store answers 0 when every line read.
  bool read = false;
  harness.RunOnCalc([&](CCalc&) {
    TZQObj* answer = EvalText(store.c_str());
    double d = -1;
    read = answer != nullptr && !answer->IsError() && answer->GetDouble(d) && d == 0 &&
           GeometryDataOf(CurrentApp())->Count() == Instructions;
    if (answer != nullptr && answer->refCount == 0) answer->Delete();
  });
  if (!read) {
    state.SkipWithError("the construction's text did not read");
    return;
  }
  for (auto _ : state)
    harness.RunOnCalc([&](CCalc&) {
      for (const wchar_t* entry : {store.c_str(), L"Instruction"}) {
        TZQObj* value = EvalText(entry);
        if (value != nullptr && value->refCount == 0) value->Delete();
      }
    });
}
BENCHMARK(BM_GeometryInstructionText)->Unit(benchmark::kMillisecond);

size_t HeapInUse() { return mallinfo2().uordblks; }

// 1,000 drag steps of the chain's free point: the heap they leave behind, which stays as it was
// (the definitions are rewritten in place, the values and display items rebuilt in their room).
void BM_GeometryDragHeap(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(true))) return;
  const auto steps = [&](long n, long dx) {
    harness.RunOnCalc([&](CCalc&) {
      CGeoPlot2* view = GeometryDataOf(CurrentApp())->plotView;
      for (long i = 0; i < n; ++i) view->MoveSelection(dx, 0L, true);
    });
  };
  harness.RunOnCalc([](CCalc&) { GeometryDataOf(CurrentApp())->plotView->SelectObject(0, 1); });
  // A first step lets the caches of the engine and the view reach their size.
  steps(10, 1);
  size_t grown = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    steps(1000, (state.iterations() & 1) != 0 ? -1 : 1);
    grown = HeapInUse() - before;
  }
  state.counters["bytes_grown"] = double(long(grown));
}
BENCHMARK(BM_GeometryDragHeap)->Unit(benchmark::kMillisecond)->Iterations(3);

// The app file of 200 instructions opened to a drawn frame: the app's data read from its file,
// the construction evaluated and the Plot view drawn. Leaving to Home and freeing the data are
// untimed.
void BM_GeometryFileToFrame(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(false))) return;
  CApp* geometry = nullptr;
  harness.RunOnCalc([&](CCalc&) {
    geometry = CurrentApp();
    geometry->state |= AppStateSave;
  });
  for (auto _ : state) {
    state.PauseTiming();
    harness.PostKey(K_Home);
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc&) { geometry->unload(); });
    state.ResumeTiming();
    harness.RunOnCalc([&](CCalc& calc) { calc.StartApp(geometry, false, true, true); });
    harness.WaitIdle();
    bool drawn = false;
    harness.RunOnCalc([&](CCalc&) {
      const TGeometry* g = static_cast<const TGeometry*>(geometry->record.data);
      drawn = g != nullptr && g->Count() == Instructions && g->plotView != nullptr;
    });
    if (!drawn) {
      state.SkipWithError("the app file did not open to its Plot view");
      return;
    }
  }
}
BENCHMARK(BM_GeometryFileToFrame)->Unit(benchmark::kMillisecond);

// One animation tick with 10 sliders running among 200 instructions, each slider moving the
// points, segments and circles built on it: the sliders stepped, the construction evaluated
// from the first of them and the view drawn. The period of the timer is 62 ms.
void BM_GeometryAnimationTick(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::wstring text;
  for (long i = 0; i < 10; ++i) text += L"S" + std::to_wstring(i) + L":=element(-10,10,0.1);\n";
  for (long i = 10; i < Instructions; ++i) {
    const std::wstring slider = L"S" + std::to_wstring(i % 10), row = std::to_wstring(i / 30 - 3);
    const std::wstring def = i % 3 == 0   ? L"point(" + slider + L"," + row + L")"
                             : i % 3 == 1 ? L"segment(point(" + slider + L"," + row + L"),point(0,0))"
                                          : L"circle(point(" + slider + L"," + row + L"),1)";
    text += L"P" + std::to_wstring(i) + L":=" + def + L";\n";
  }
  if (!OpenConstruction(state, harness, text)) return;
  bool running = false;
  harness.RunOnCalc([&](CCalc&) {
    TGeometry* g = GeometryDataOf(CurrentApp());
    for (long i = 0; i < 10; ++i) g->GeoData[i]->BitField2 = uint16_t(GeoAnimWrapping | GeoAnimIncreasing);
    // The timer is stopped: the ticks are the benchmark's own.
    running = g->plotView->AnimationsDetect(false);
  });
  double moved = 0;
  harness.RunOnCalc([&](CCalc&) {
    TGeometry* g = GeometryDataOf(CurrentApp());
    const double before = g->GeoData[0]->AnimationPos();
    g->plotView->AnimationStep();
    moved = g->GeoData[0]->AnimationPos() - before;
  });
  if (!running || moved == 0) {
    state.SkipWithError("no slider runs");
    return;
  }
  for (auto _ : state)
    harness.RunOnCalc([](CCalc&) {
      CGeoPlot2* view = GeometryDataOf(CurrentApp())->plotView;
      view->AnimationStep();
      view->Draw();
    });
}
BENCHMARK(BM_GeometryAnimationTick)->Unit(benchmark::kMillisecond);

// 1,000 points made by the point tool, one per Enter at the pointer: the heap they hold per
// command while they stand, and the heap left once the construction is emptied again, which
// their instructions alone should account for (nothing held by the tool or the view).
void BM_GeometryCommandHeap(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, L"", 0)) return;
  size_t perCommand = 0, left = 0;
  for (auto _ : state) {
    const size_t before = HeapInUse();
    bool started = false;
    harness.RunOnCalc([&](CCalc&) { started = GeometryDataOf(CurrentApp())->plotView->ExecuteFunction(L"point"); });
    if (!started) {
      state.SkipWithError("no point tool");
      return;
    }
    for (long i = 0; i < 1000; ++i) {
      harness.RunOnCalc([i](CCalc&) {
        GeometryDataOf(CurrentApp())->plotView->MovePointer(double(i % 40 - 20) / 2, double(i / 40 % 25 - 12) / 2);
      });
      harness.PostKey(K_Enter);
      harness.WaitIdle();
    }
    long made = 0;
    harness.RunOnCalc([&](CCalc&) { made = GeometryDataOf(CurrentApp())->Count(); });
    const size_t standing = HeapInUse();
    harness.PostKey(K_Esc);
    harness.WaitIdle();
    harness.RunOnCalc([](CCalc&) {
      TZQObj* done = EvalText(L"DelInstruction");
      if (done != nullptr && done->refCount == 0) done->Delete();
    });
    harness.WaitIdle();
    if (made != 1000) {
      state.SkipWithError("the point tool did not make 1,000 points");
      return;
    }
    perCommand = (standing - before) / 1000;
    left = HeapInUse() - before;
  }
  state.counters["bytes_per_command"] = double(perCommand);
  state.counters["bytes_left"] = double(long(left));
}
BENCHMARK(BM_GeometryCommandHeap)->Unit(benchmark::kMillisecond)->Iterations(2);

// The command menu opened from the command bar and its first frame drawn, among the 200
// instructions; closing it is untimed.
void BM_GeometryCommandMenuFrame(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!OpenConstruction(state, harness, Construction(false))) return;
  for (auto _ : state) {
    bool opened = false;
    harness.RunOnCalc([&](CCalc&) {
      CGeoPlot2* view = GeometryDataOf(CurrentApp())->plotView;
      opened = view->menu != nullptr && view->menu->StartCommandMenu();
    });
    harness.WaitIdle();
    if (!opened) {
      state.SkipWithError("the command menu did not open");
      return;
    }
    state.PauseTiming();
    harness.PostKey(K_Esc);
    harness.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GeometryCommandMenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithPeerRatios(argc, argv, {{"BM_GeometryRedraw", "BM_PlotKeyTenSines", "Geometry redraw / ten sines"}});
}
