// Speed of a home-screen entry: parse, evaluate with the built-in table, and print the result, for
// short expressions as users type them.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "objects/eval/eval.h"
#include "objects/core/object.h"
#include "objects/language/eval_text.h"

namespace {

void ParseEvalPrint(benchmark::State &state, const wchar_t *text) {
  for (auto _ : state) {
    TZQObj *r = EvalText(text);
    if (r == nullptr || r->IsError()) {
      state.SkipWithError("the entry fails");
      if (r) r->Delete();
      break;
    }
    wchar_t *shown = r->print(nullptr, false);
    benchmark::DoNotOptimize(shown);
    free(shown);
    r->Delete();
  }
}

void BM_HomeSum(benchmark::State &state) { ParseEvalPrint(state, L"2+3"); }
BENCHMARK(BM_HomeSum);

void BM_HomeTrigIdentity(benchmark::State &state) { ParseEvalPrint(state, L"SIN(1)^2+COS(1)^2"); }
BENCHMARK(BM_HomeTrigIdentity);

// The sum of two 10-element lists, element by element.
void BM_HomeListSum(benchmark::State &state) {
  ParseEvalPrint(state, L"{1,2,3,4,5,6,7,8,9,10}+{10,9,8,7,6,5,4,3,2,1}");
}
BENCHMARK(BM_HomeListSum);

}  // namespace
