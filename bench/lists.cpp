// Speed of the lists: SORT of a large list of random reals, and a list filled slot by slot with
// fresh values through the checked store that the apps' columns and commands use.
#include <benchmark/benchmark.h>

#include "builtins/list.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "objects/core/vardef.h"

namespace {

// A list of count reals from the calculator's own generator, always the same ones.
TZQObj *RandomList(long count) {
  TZQObj *list = TZQObj::NewList(count);
  unsigned long long state = 0;
  for (long i = 0; i < count; ++i) {
    const zqreal u = fRand(&state);
    TZQObj *v = TZQObj::NewReal(&u, 0, true);
    v->IncRef();
    list->List()->Items()[i] = v;
  }
  list->IncRef();
  return list;
}

void BM_SortRandomList(benchmark::State &state) {
  TZQObj *list = RandomList(long(state.range(0)));
  const TZQVarFuncDef *row = FindBuildInAll(L"SORT");
  const TZQObj *args[] = {list, nullptr};
  for (auto _ : state) {
    TZQObj *sorted = evalGet(row, args, 1);
    benchmark::DoNotOptimize(sorted);
    sorted->Delete();
  }
  TZQObj::Release(list);
}
BENCHMARK(BM_SortRandomList)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FillListSlotBySlot(benchmark::State &state) {
  const long count = long(state.range(0));
  for (auto _ : state) {
    TZQObj *list = TZQObj::NewList(count);
    list->IncRef();
    for (long i = 0; i < count; ++i) list->List()->setVerify(i, TZQObj::NewReal(double(i) / 3.0));
    benchmark::DoNotOptimize(list);
    TZQObj::Release(list);
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_FillListSlotBySlot)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
