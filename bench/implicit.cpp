// The Implicit plot's interval work: one cell of a relation evaluated, and relations carved out of
// the default window (320 by 218 pixels) to level 40 (squares of two pixels decided) and to the end.
#include <benchmark/benchmark.h>

#include "apps/implicit/carve/mine.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "decimal/zq.h"
#include "objects/core/object.h"

namespace {

struct TRelation {
  explicit TRelation(const wchar_t *text)
      : object(TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true)),
        compiled((object->IncRef(), object), false),
        crest(compiled) {}
  ~TRelation() { TZQObj::Release(object); }
  TZQObj *object;
  CCompiled compiled;
  CCrest crest;
};

void BM_ImplicitCellEvaluation(benchmark::State &state) {
  TRelation r(L"X^2+Y^2<4");
  double x = -3;
  for (auto _ : state) {
    r.crest.SetX({x, x + 0.1});
    r.crest.SetY({0.5, 0.6});
    benchmark::DoNotOptimize(r.crest.Evaluate());
    x = x > 3 ? -3 : x + 0.01;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_ImplicitCellEvaluation);

// Carves the relation until the top level left is at most `until` (0: the end).
void Carve(benchmark::State &state, const wchar_t *text, int until) {
  TRelation r(text);
  TInterval xl, xh, yl, yh;
  xl.SetTo(ZQLit("-15.9"));
  xh.SetTo(ZQLit("15.9"));
  yl.SetTo(ZQLit("-10.9"));
  yh.SetTo(ZQLit("10.9"));
  CGrid grid;
  grid.x.InitLinear(xl, xh, 320, false);
  grid.y.InitLinear(yl, yh, 218, true);
  COnion onion;
  onion.Resize(320, 218, 1);
  for (auto _ : state) {
    CMine mine;
    mine.Start({&r.crest}, &onion, &grid);
    while (mine.TopLevel() > until) mine.Chisel(0);
    benchmark::DoNotOptimize(onion.Skin(0).SetCount());
  }
}
void BM_ImplicitCircleToLevel40(benchmark::State &state) { Carve(state, L"X^2+Y^2=100", 40); }
void BM_ImplicitCircleToEnd(benchmark::State &state) { Carve(state, L"X^2+Y^2=100", 0); }
void BM_ImplicitSinCosToEnd(benchmark::State &state) { Carve(state, L"SIN(X)=COS(Y)", 0); }
BENCHMARK(BM_ImplicitCircleToLevel40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImplicitCircleToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImplicitSinCosToEnd)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
