// Speed of building a list element by element: MAKELIST of a square over the longest list.
#include <benchmark/benchmark.h>

#include "objects/eval/eval.h"
#include "objects/core/object.h"

namespace {

constexpr long kLength = 10000;

void BM_MakelistSquares(benchmark::State &state) {
  TZQObj *call = TZQObj::Parse(L"MAKELIST(X^2,X,1,10000)", nullptr, nullptr, nullptr, nullptr, false, false);
  if (call->IsError()) {
    state.SkipWithError("the call does not parse");
    return;
  }
  call->IncRef();
  for (auto _ : state) {
    TZQObj *list = EvalObject(call);
    const bool right = list->Kind() == ZQObjList && list->List()->Length() == kLength;
    list->Delete();
    if (!right) {
      state.SkipWithError("wrong list");
      break;
    }
  }
  TZQObj::Release(call);
  state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(BM_MakelistSquares)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
