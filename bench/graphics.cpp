// Speed of the drawing commands of programs: a vertex pack of 1,000 vertices made and its 2,000
// triangles drawn again, by the pack's own routines and through TRIANGLE_P, and a FOR loop of
// 10,000 PIXON_P against the same loop of PIXON on G1.
// The run ends with the plot-coordinate loop's time as a ratio to the pixel loop's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics.h"
#include "builtins/graphics3d.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "tests/support/calc_state.h"
#include "ui/gfx/bitmap.h"

namespace {

// Times triangle packs and pixel loops on off-screen bitmaps. Vertices and Triangles build the
// input lists, which go either straight to the pack routines or into a TRIANGLE_P call run by
// EvalObject. The benchmarks that evaluate commands first point the graphics hook at Screen and
// clear the hooks when they finish. CRatioReporter picks the two PIXON loop times out of the
// normal reports, and main prints their ratio after the run.
constexpr long kVertices = 1000, kTriangles = 2000;

Cbitmap *Screen() {
  // Built on the first call and kept until the program ends, so the benchmarks share one bitmap
  // and its creation is not repeated.
  static Cbitmap screen(nullptr, 0, 0, 320, 240);
  return &screen;
}

// A ring of vertices with shaded colours, and triangles between neighbours.
TZQObj *Vertices() {
  TZQObj *list = TZQObj::NewList(kVertices);
  for (long i = 0; i < kVertices; ++i) {
    // The radius runs from 20 to 110 around the centre (160, 120), so x stays within 50 to 270 and
    // y within 10 to 230, inside the 320 by 240 screen.
    const double a = 2 * M_PI * double(i) / kVertices, r = 20 + 100 * double(i % 10) / 10;
    TZQObj *items[4] = {TZQObj::NewReal(160 + r * std::cos(a)), TZQObj::NewReal(120 + r * std::sin(a)),
                        TZQObj::NewReal(double(i % 50)), TZQObj::NewReal(long(i * 2654435761u & 0xFFFFFF))};
    TZQObj *vertex = TZQObj::NewList(items, 4, 4);
    // The item is written straight into the list's storage, so the reference the list holds on it
    // is counted by hand here.
    vertex->IncRef();
    list->List()->Items()[i] = vertex;
  }
  return list;
}

TZQObj *Triangles() {
  TZQObj *list = TZQObj::NewList(kTriangles);
  for (long i = 0; i < kTriangles; ++i) {
    // Vertex numbers start at 1 and wrap around the ring: i = 999 gives 1000, 1, 10. From i = 1000
    // the numbers repeat, so each triangle occurs twice in the list.
    TZQObj *t = TZQObj::NewList(TZQObj::NewReal(i % kVertices + 1), TZQObj::NewReal((i + 1) % kVertices + 1),
                                TZQObj::NewReal((i + 10) % kVertices + 1));
    t->IncRef();
    list->List()->Items()[i] = t;
  }
  return list;
}

void BM_TrianglePackMake(benchmark::State &state) {
  CTestCalcState calc;
  TZQObj *vertices = Vertices();
  // This reference keeps the list alive across the iterations, each of which makes a pack from it.
  vertices->IncRef();
  for (auto _ : state) {
    TZQObj *pack = T3DClippingDataPack::Create(vertices, nullptr, false);
    if (pack == nullptr) {
      state.SkipWithError("no pack");
      break;
    }
    // Deleting the pack is inside the timed loop, so the figure covers making and freeing it.
    pack->Delete();
  }
  TZQObj::Release(vertices);
}
BENCHMARK(BM_TrianglePackMake)->Unit(benchmark::kMillisecond);

void BM_TrianglePackRedraw(benchmark::State &state) {
  CTestCalcState calc;
  TZQObj *vertices = Vertices(), *triangles = Triangles();
  vertices->IncRef();
  triangles->IncRef();
  // Made once, outside the timed loop, so that only drawing is measured.
  TZQObj *pack = T3DClippingDataPack::Create(vertices, nullptr, false);
  pack->IncRef();
  for (auto _ : state) {
    if (!DrawPackTriangles(reinterpret_cast<T3DClippingDataPack *>(pack), Screen(), triangles, nullptr)) {
      state.SkipWithError("not drawn");
      break;
    }
  }
  TZQObj::Release(pack);
  TZQObj::Release(triangles);
  TZQObj::Release(vertices);
}
BENCHMARK(BM_TrianglePackRedraw)->Unit(benchmark::kMillisecond);

// TRIANGLE_P as a program calls it: given the vertices, it makes the pack and draws the triangles
// on the screen; given the pack it made, it draws them again.
TZQObj *TriangleCall(TZQObj *first, TZQObj *triangles) {
  TZQObj *args[2] = {first, triangles};
  TZQObj *call = TZQObj::NewFuncVar(FindBuildInAll(L"TRIANGLE_P"), args, 2);
  // The call is returned with one reference already counted, which the caller must give back with
  // Release.
  call->IncRef();
  return call;
}

void BM_TriangleCommandMakesAndDraws(benchmark::State &state) {
  CTestCalcState calc;
  BuiltinsHooks.graphics.screen = Screen;
  TZQObj *call = TriangleCall(Vertices(), Triangles());
  for (auto _ : state) {
    // The first argument is still the vertex list, so every evaluation makes a new pack as well as
    // drawing.
    TZQObj *pack = EvalObject(call);
    if (pack->IsError()) {
      state.SkipWithError("no pack");
      break;
    }
    pack->Delete();
  }
  TZQObj::Release(call);
  BuiltinsHooks.graphics = {};
}
BENCHMARK(BM_TriangleCommandMakesAndDraws)->Unit(benchmark::kMillisecond);

void BM_TriangleCommandRedraws(benchmark::State &state) {
  CTestCalcState calc;
  BuiltinsHooks.graphics.screen = Screen;
  TZQObj *triangles = Triangles();
  triangles->IncRef();
  TZQObj *first = TriangleCall(Vertices(), triangles);
  TZQObj *pack = EvalObject(first);
  // The pack is held here because it becomes the argument of the second call and is compared with
  // each result.
  pack->IncRef();
  TZQObj *call = pack->IsError() ? nullptr : TriangleCall(pack, triangles);
  if (call == nullptr) state.SkipWithError("no pack");
  for (auto _ : state) {
    if (call == nullptr) break;
    TZQObj *r = EvalObject(call);
    // A redraw must answer the very same object, so pointers are compared. That result is not
    // deleted, since pack is still in use for the next iteration.
    if (r != pack) {
      state.SkipWithError("the pack was not drawn again");
      r->Delete();
      break;
    }
  }
  TZQObj::Release(call);
  TZQObj::Release(pack);
  TZQObj::Release(first);
  TZQObj::Release(triangles);
  BuiltinsHooks.graphics = {};
}
BENCHMARK(BM_TriangleCommandRedraws)->Unit(benchmark::kMillisecond);

// Parses the program once and sizes G1 once before timing, so the loop measures evaluation alone.
// Both PIXON benchmarks go through here and so have the same setup.
void PixonLoop(benchmark::State &state, const wchar_t *text) {
  CTestCalcState calc;
  BuiltinsHooks.graphics.screen = Screen;
  TZQObj *program = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, false);
  program->IncRef();
  TZQObj *size = TZQObj::Parse(L"DIMGROB_P(G1,100,100)", nullptr, nullptr, nullptr, nullptr, false, false);
  size->IncRef();
  EvalObject(size)->Delete();
  for (auto _ : state) {
    TZQObj *r = EvalObject(program);
    if (r->IsError()) {
      state.SkipWithError("the loop failed");
      break;
    }
    r->Delete();
  }
  TZQObj::Release(size);
  TZQObj::Release(program);
  // Frees the bitmaps this run made, so that the next loop sizes G1 afresh.
  FreeGraphicsBitmaps();
  BuiltinsHooks.graphics = {};
}

void BM_PixonPixelsLoop(benchmark::State &state) {
  // The remainders stay within 0 to 99 and 0 to 96, inside the 100 by 100 G1. For example, k = 250
  // gives (50, 56).
  PixonLoop(state, L"LOCAL k; FOR k FROM 1 TO 10000 DO PIXON_P(G1,k MOD 100,k MOD 97); END");
}
BENCHMARK(BM_PixonPixelsLoop)->Unit(benchmark::kMillisecond);

void BM_PixonPlotLoop(benchmark::State &state) {
  // The same remainders divided by 10, so k = 250 gives (5, 5.6). The two divisions per pass are
  // part of this loop's time and therefore of the ratio.
  PixonLoop(state, L"LOCAL k; FOR k FROM 1 TO 10000 DO PIXON(G1,(k MOD 100)/10,(k MOD 97)/10); END");
}
BENCHMARK(BM_PixonPlotLoop)->Unit(benchmark::kMillisecond);

// Keeps each loop's time per iteration for the ratio printed at the end: the median of the
// repetitions when the run repeats, else the one run's time.
class CRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Other aggregates, such as the mean and the standard deviation, must not be taken for a
      // time of the loop.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.function_name;
      if (name == "BM_PixonPixelsLoop") Keep(pixels, pixelsFromMedian, run, median);
      if (name == "BM_PixonPlotLoop") Keep(plot, plotFromMedian, run, median);
    }
    // The whole list is passed on, so the skipping above affects the ratio but not the printed
    // table.
    ConsoleReporter::ReportRuns(runs);
  }
  double pixels = 0, plot = 0;

 private:
  // A median replaces whatever is stored, and a single run never replaces a median. Runs of 4, 6
  // and 5 ms leave 5 from the last run, then the median, also 5, is stored and stays.
  static void Keep(double &time, bool &fromMedian, const Run &run, bool median) {
    if (fromMedian && !median) return;
    // This time is in the benchmark's own unit, so the two loops must be registered with the same
    // unit for the ratio to hold.
    time = run.GetAdjustedRealTime();
    fromMedian = median;
  }
  bool pixelsFromMedian = false, plotFromMedian = false;
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  CRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // pixels stays 0 when the pixel loop was filtered out of the run, and then no ratio is printed
  // and nothing is divided by zero.
  if (reporter.pixels > 0) std::printf("PIXON / PIXON_P loop time: %.2f\n", reporter.plot / reporter.pixels);
  benchmark::Shutdown();
  return 0;
}
