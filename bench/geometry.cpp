// The Geometry app through the calculator's loop, driven as the tests drive it: a redraw of 200
// prepared instructions beside the Function app's Plot key on ten sines, a pointer step among
// them, a drag step at the root of a 200-instruction chain, and a 200-line Instruction stored and
// read back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_plot.h"
#include "bench/peer_ratio.h"
#include "bench/plot_bench.h"
#include "calc/core/calc.h"
#include "objects/language/eval_text.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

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
bool OpenConstruction(benchmark::State& state, CCalcHarness& harness, const std::wstring& text) {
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
    whole = g->Count() == Instructions && g->plotView != nullptr;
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

void BM_PlotKeyTenSines(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> texts;
  for (int k = 1; k <= 10; ++k) texts.push_back(k == 1 ? L"SIN(X)" : L"SIN(" + std::to_wstring(k) + L"*X)");
  if (!plotbench::PlotFunctions(state, harness, texts)) return;
  harness.PostKey(K_Home);
  harness.WaitIdle();
  for (auto _ : state) {
    harness.PostKey(K_Plot);
    harness.WaitIdle();
    state.PauseTiming();
    harness.PostKey(K_Home);
    harness.WaitIdle();
    state.ResumeTiming();
  }
}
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

}  // namespace

int main(int argc, char** argv) {
  return RunWithPeerRatios(argc, argv, {{"BM_GeometryRedraw", "BM_PlotKeyTenSines", "Geometry redraw / ten sines"}});
}
