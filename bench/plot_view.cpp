// The Function app's Plot view through the calculator's own loop, driven as the tests drive it:
// the Plot key from its post to the plot drawn (one sine, and ten sines of growing frequency), a
// trace step from the posted key to the frame drawn, and the Plot key with a function the
// bytecode cannot compile (ROUND of the sine to 12 digits: the same curve) beside the compiled one;
// the Parametric and Polar apps' Plot key with ten curves, their trace step and Go To, each as a
// ratio to the ten sines of the same run; the Sequence app's Plot key with ten staircases, a
// cobweb drawn again, a term walked from an empty cache, a trace step, the Numeric view's first
// rows and the frame memory of a long walk; the Implicit app's Plot key to its first frame and a
// key handled while its refinement goes on; the 3D app's Plot key to its first frame.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "kit/plot/view/plot_ui.h"
#include "runtime/fontstream.h"
#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_types.h"
#include "kit/numview/base_num.h"
#include "kit/numview/num_view.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/sequence/sequence_app.h"
#include "apps/sequence/sequence_terms.h"
#include "apps/threed/app/threed_bench.h"
#include "apps/threed/app/threed_num.h"
#include "apps/threed/app/threed_plot.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "bench/peer_ratio.h"
#include "bench/function_peers.h"
#include "bench/plot_bench.h"
#include "decimal/constants.h"
#include "kit/plot/view/sketch_2d.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <vector>

namespace {

using plotbench::PointAtTheBuildFonts;

using plotbench::BM_PlotKeySine;
using plotbench::BM_PlotKeyTenSines;
using plotbench::BM_TraceStep;
using plotbench::PlotFunctionsFromHome;
using plotbench::PlotKeyLoop;
using plotbench::TimeTraceSteps;

BENCHMARK(BM_PlotKeySine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotKeyTenSines)->Unit(benchmark::kMillisecond);

void BM_PlotKeyUncompiled(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotFunctionsFromHome(state, harness, {L"ROUND(SIN(X),12)"})) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeyUncompiled)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_TraceStep)->Unit(benchmark::kMicrosecond);

// The built-in app of the type made current, the entries typed at Home, its Plot view opened on
// the checked curves and Home again; false (the benchmark's error set) when not all are plotted.
bool PlotCurvesOf(benchmark::State& state, CCalcHarness& harness, long type, const std::vector<std::wstring>& entries,
                  uint64_t formulas) {
  harness.RunOnCalc([type](CCalc& calc) {
    for (long i = 0; i < AppCount(); ++i)
      if (CApp* app = AppAt(i); app->record.type == type && app->record.base == BaseApps[type])
        calc.StartApp(app, false, false, true);
  });
  for (const std::wstring& entry : entries) homeentry::Enter(harness, entry);
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  uint64_t plotted = 0;
  harness.RunOnCalc([&](CCalc&) {
    if (ABCPlotUI* view = ABCPlotUI::BaseThis()) plotted = view->FormulaCount();
  });
  harness.PostKey(K_Home);
  harness.WaitIdle();
  if (plotted == formulas) return true;
  state.SkipWithError("the curves were not all plotted");
  return false;
}

// Ten pairs k*COS(T), k*SIN(k*T) at the default Tstep 0.05.
std::vector<std::wstring> TenPairs() {
  std::vector<std::wstring> entries;
  for (int k = 1; k <= 10; ++k) {
    const std::wstring n = std::to_wstring(k % 10), f = std::to_wstring(k);
    entries.push_back(L"X" + n + L":=\"" + f + L"*COS(T)\"");
    entries.push_back(L"Y" + n + L":=\"" + f + L"*SIN(" + f + L"*T)\"");
    entries.push_back(L"CHECK(" + n + L")");
  }
  return entries;
}

void BM_PlotKeyTenParametricPairs(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotCurvesOf(state, harness, 5, TenPairs(), 20)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeyTenParametricPairs)->Unit(benchmark::kMillisecond);

// Ten roses SIN(k*θ) over the default θ range.
void BM_PlotKeyTenPolarCurves(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> entries;
  for (int k = 1; k <= 10; ++k) {
    const std::wstring n = std::to_wstring(k % 10);
    entries.push_back(L"R" + n + L":=\"" + std::to_wstring(k) + L"*SIN(" + std::to_wstring(k) + L"*θ)\"");
    entries.push_back(L"CHECK(" + n + L")");
  }
  if (PlotCurvesOf(state, harness, 6, entries, 10)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeyTenPolarCurves)->Unit(benchmark::kMillisecond);

// One trace step along T on the circle, drawn; back to the start every 100 steps, untimed.
void BM_ParametricTraceStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 5, {L"X1:=\"8*COS(T)\"", L"Y1:=\"8*SIN(T)\"", L"CHECK(1)"}, 2)) return;
  TimeTraceSteps(state, harness, 100);
}
BENCHMARK(BM_ParametricTraceStep)->Unit(benchmark::kMicrosecond);

// Go To the point of the unit circle opposite the trace at T = 0: the search for T = π.
void BM_ParametricGotoOpposite(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 5, {L"X1:=\"COS(T)\"", L"Y1:=\"SIN(T)\"", L"CHECK(1)"}, 2)) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  for (auto _ : state) {
    harness.RunOnCalc([](CCalc&) {
      auto* view = dynamic_cast<CPlotUI*>(ABCPlotUI::BaseThis());
      if (view == nullptr || view->Sketch2D() == nullptr) return;
      view->Sketch2D()->JumpToTrace(ZQ_0, false);
      view->Gotoxy(ZQ_N1, ZQ_0);
    });
  }
}
BENCHMARK(BM_ParametricGotoOpposite)->Unit(benchmark::kMillisecond);

// The Sequence app: ten staircases U(N-1)+k over N 0..24 at the Plot key.
void BM_PlotKeyTenStaircases(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> entries;
  for (int k = 1; k <= 10; ++k) {
    const std::wstring n = std::to_wstring(k % 10);
    entries.push_back(L"U" + n + L":={\"U" + n + L"(N-1)+" + std::to_wstring(k) + L"\",0}");
    entries.push_back(L"CHECK(" + n + L")");
  }
  if (PlotCurvesOf(state, harness, 7, entries, 10)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_PlotKeyTenStaircases)->Unit(benchmark::kMillisecond);

// The Plot key on the cobweb of 0.5*U1(N-1)+1 over N 0..1000, its terms cached by the first plot.
void BM_SequenceCobwebRedraw(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 7, {L"U1:={\"0.5*U1(N-1)+1\",0}", L"CHECK(1)", L"Nmax:=1000"}, 1)) return;
  harness.RunOnCalc([](CCalc&) { TSequenceData::Current()->plot.nSeqPlotType = 1; });
  PlotKeyLoop(state, harness);
}
BENCHMARK(BM_SequenceCobwebRedraw)->Unit(benchmark::kMillisecond);

// U1(32767) of U1(N-1)+1 from an empty cache: the walk over every index.
void BM_SequenceTermFromEmptyCache(benchmark::State& state) {
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 7, {L"U1:={\"U1(N-1)+1\",1}", L"CHECK(1)"}, 1)) return;
  for (auto _ : state) {
    harness.RunOnCalc([](CCalc&) {
      Sequence::AnalyseDefinitions(*TSequenceData::Current());
      TZQObj* v = EvalText(L"U1(32767)");
      if (v != nullptr && v->refCount == 0) v->Delete();
    });
  }
}
BENCHMARK(BM_SequenceTermFromEmptyCache)->Unit(benchmark::kMillisecond);

// One trace step along the staircase of U1(N-1)*1.01, drawn.
void BM_SequenceTraceStep(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 7, {L"U1:={\"U1(N-1)*1.01\",1}", L"CHECK(1)"}, 1)) return;
  TimeTraceSteps(state, harness, 20);
}
BENCHMARK(BM_SequenceTraceStep)->Unit(benchmark::kMicrosecond);

// The Implicit app: the Plot key with X^2+Y^2<4 from Home to the first frame drawn, which shows the
// skin full before the background refinement carves it.
void BM_ImplicitPlotKey(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotCurvesOf(state, harness, 17, {L"V1:=\"X^2+Y^2<4\"", L"CHECK(1)"}, 1)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_ImplicitPlotKey)->Unit(benchmark::kMillisecond);

// A key posted while SIN(X)=COS(Y) is refined in the background: Right posted, handled and the
// moved cursor drawn. Before each key the refinement runs 2 ms untimed, so that the key arrives
// in the middle of its work; every 200 keys the Plot key is pressed again, untimed, so that the
// refinement (whose end takes seconds) is always under way. The counter "refining" is the share
// of keys that found it unfinished.
void BM_ImplicitKeyDuringRefinement(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 17, {L"V1:=\"SIN(X)=COS(Y)\"", L"CHECK(1)"}, 1)) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  long steps = 0, refining = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.ResumeTiming();
    harness.PostKey(K_Right);
    harness.WaitIdle();
    state.PauseTiming();
    harness.RunOnCalc([&](CCalc&) {
      auto* view = dynamic_cast<CImplicitPlotUI*>(ABCPlotUI::BaseThis());
      if (view != nullptr && view->Mine() != nullptr && !view->Mine()->Finished()) ++refining;
    });
    if (++steps % 200 == 0) {
      harness.PostKey(K_Home);
      harness.PostKey(K_Plot);
      harness.WaitIdle();
    }
    state.ResumeTiming();
  }
  state.counters["refining"] = steps > 0 ? double(refining) / double(steps) : 0;
}
BENCHMARK(BM_ImplicitKeyDuringRefinement)->Unit(benchmark::kMicrosecond);

// The 3D app: the Plot key with SIN(X)*COS(Y) from Home to the first frame drawn (the box; the
// surface fills in afterwards, in slices that give way to the next message).
void BM_ThreeDPlotKey(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (PlotCurvesOf(state, harness, 18, {L"FZ1:=\"SIN(X)*COS(Y)\"", L"CHECK(1)"}, 1)) PlotKeyLoop(state, harness);
}
BENCHMARK(BM_ThreeDPlotKey)->Unit(benchmark::kMillisecond);

// The 3D app's keyboard zoom: + (and - to come back) on SIN(X)*COS(Y) to the first frame of the
// new window, the samples forgotten and the walk started again.
void BM_ThreeDZoomKey(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 18, {L"FZ1:=\"SIN(X)*COS(Y)\"", L"CHECK(1)"}, 1)) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool in = true;
  for (auto _ : state) {
    harness.PostKey(in ? K_Plus : K_Minus);
    harness.WaitIdle();
    in = !in;
  }
}
BENCHMARK(BM_ThreeDZoomKey)->Unit(benchmark::kMillisecond);

// The 3D app's Numeric view: the spinner filling 30 rows of ten surfaces from an empty cache.
void BM_ThreeDNumericTenSurfaces(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::wstring> entries;
  for (int k = 1; k <= 10; ++k) {
    const std::wstring n = std::to_wstring(k % 10);
    entries.push_back(L"FZ" + n + L":=\"SIN(" + std::to_wstring(k) + L"*X)*COS(Y)\"");
    entries.push_back(L"CHECK(" + n + L")");
  }
  if (!PlotCurvesOf(state, harness, 18, entries, 10)) return;
  harness.PostKey(K_Num);
  harness.WaitIdle();
  for (auto _ : state) {
    harness.RunOnCalc([&](CCalc&) {
      auto* view = dynamic_cast<ThreeD::CNum3View_Base*>(BaseNum::Current());
      if (view == nullptr) return state.SkipWithError("no Numeric view");
      state.PauseTiming();
      view->ClearCache();
      view->cache.EnableSpinning(false);
      view->cache.SetPlace(0, 30, INT64_MAX, 10, true);
      state.ResumeTiming();
      while (view->cache.Active()) view->cache.Spin();
    });
  }
}
BENCHMARK(BM_ThreeDNumericTenSurfaces)->Unit(benchmark::kMillisecond);

// The 3D view's own rendering benchmark on the sketch: the triangles each of its sixteen
// configurations draws in its second, as counters c0 to c15 (one run takes sixteen seconds).
void BM_ThreeDBuiltInBenchmark(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 18, {L"FZ1:=\"X*Y/4\"", L"CHECK(1)"}, 1)) return;
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  for (auto _ : state) {
    harness.RunOnCalc([&](CCalc&) {
      auto* view = dynamic_cast<C3PlotUI*>(ABCPlotUI::BaseThis());
      if (view == nullptr || view->Sketch3() == nullptr) return state.SkipWithError("no 3D view");
      CBenchTriangles::CResults* results = ThreeDPlot::RunBenchmark(*view->Sketch3(), view->Zed());
      for (unsigned f = 0; f < CBenchTriangles::kConfigurations; ++f)
        state.counters["c" + std::to_string(f)] = double(results->mosaic->counts[f]);
      delete results;
    });
  }
}
BENCHMARK(BM_ThreeDBuiltInBenchmark)->Iterations(1)->Unit(benchmark::kSecond);

// The Num key on U1(N-1)+U1(N-2) from an empty cache, then the cells of its first 30 rows.
void BM_SequenceNumericRows(benchmark::State& state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 7, {L"U1:={\"U1(N-1)+U1(N-2)\",1,1}", L"CHECK(1)"}, 1)) return;
  for (auto _ : state) {
    state.PauseTiming();
    harness.RunOnCalc([](CCalc&) { Sequence::AnalyseDefinitions(*TSequenceData::Current()); });
    state.ResumeTiming();
    harness.PostKey(K_Num);
    harness.WaitIdle();
    harness.RunOnCalc([&](CCalc&) {
      ABCNumView* view = BaseNum::Current();
      if (view == nullptr) return state.SkipWithError("no Numeric view");
      zqObj::CEvalAccel accel;
      wchar_t buffer[ABCNumView::kTextCapacity + 1];
      for (long n = 1; n <= 30; ++n) {
        ABCNumView::CTextBundle b(buffer, 0, LONG_MAX, 0);
        b.x = zq::FromLong(n);
        b.dep = view->DepColEval(0, b, accel);
        view->DoDepColText(b, 0);
        benchmark::DoNotOptimize(buffer[0]);
      }
    });
    state.PauseTiming();
    harness.PostKey(K_Home);
    harness.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SequenceNumericRows)->Unit(benchmark::kMillisecond);

// U1(n) of U1(N-1)+1 from an empty cache in an evaluation environment of its own: the frame
// memory the walk takes at its deepest (the environment keeps what it grew to), in bytes.
void BM_SequenceTermFrameMemory(benchmark::State& state) {
  CCalcFolder folder;
  CCalcHarness harness;
  if (!PlotCurvesOf(state, harness, 7, {L"U1:={\"U1(N-1)+1\",1}", L"CHECK(1)"}, 1)) return;
  const std::wstring text = L"U1(" + std::to_wstring(state.range(0)) + L")";
  int64_t deepest = 0;
  for (auto _ : state) {
    harness.RunOnCalc([&](CCalc&) {
      Sequence::AnalyseDefinitions(*TSequenceData::Current());
      TZQObj* parsed = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, false);
      TEvaluationEnvironment env;
      if (parsed->IsError() || !env.init()) return state.SkipWithError("cannot evaluate");
      parsed->IncRef();
      TZQObj* result = SubEval(parsed, &env);
      result->IncRef();
      deepest = std::max(deepest, env.capacity * 4);
      env.Delete();
      TZQObj::Release(result);
      TZQObj::Release(parsed);
    });
  }
  state.counters["frame_bytes"] = double(deepest);
}
BENCHMARK(BM_SequenceTermFrameMemory)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return RunWithPeerRatios(
      argc, argv,
      {{"BM_PlotKeyTenParametricPairs", "BM_PlotKeyTenSines", "Plot key, ten parametric pairs / ten sines"},
       {"BM_PlotKeyTenPolarCurves", "BM_PlotKeyTenSines", "Plot key, ten polar curves / ten sines"},
       {"BM_PlotKeyTenStaircases", "BM_PlotKeyTenSines", "Plot key, ten staircases / ten sines"},
       {"BM_ImplicitPlotKey", "BM_PlotKeySine", "Plot key, one implicit relation / one sine"},
       {"BM_ThreeDPlotKey", "BM_PlotKeySine", "Plot key, one surface / one sine"}});
}
