// Speed of the evaluator: calls through rows, and handler recursion on the frame stack.
#include "objects/eval/eval.h"

#include <benchmark/benchmark.h>

#include <cstring>

#include "objects/eval/evalteller.h"

namespace {

// Starts from 0, which is what the caller gets if GetInteger writes nothing.
long Value(const TZQObj *o) {
  long v = 0;
  o->GetInteger(&v, true);
  return v;
}

TZQObj *Add(const TZQVarFuncDef *, const TZQObj **args, long) {
  return TZQObj::NewReal(Value(args[0]) + Value(args[1]));
}

// DEPTH(k): DEPTH(k - 1) + 1 through an evaluation request, 0 at k = 0.
TZQObj *Depth(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  // Each level above 0 enters this handler twice: first to request the inner call, then with its
  // result. DEPTH(2) requests DEPTH(1), which requests DEPTH(0); that gives 0, and the re-entries
  // return 1 and 2.
  EvalTeller t(args, n);
  if (t.Reentered()) {
    TZQObj *r = *t.Result();
    // The number is read out before the inner result is deleted.
    const long v = Value(r);
    r->Delete();
    return TZQObj::NewReal(v + 1);
  }
  const long k = Value(args[0]);
  if (k <= 0) return TZQObj::NewReal(0);
  TZQObj *inner = TZQObj::NewReal(k - 1);
  return t.EvalReq(TZQObj::NewFuncVar(row, &inner, 1));
}

// Fields not set here stay zero; equal minimum and maximum fix the argument count, which must fit
// in eight bits.
TZQVarFuncDef MakeRow(const wchar_t *name, TZQEvaluate h, int args) {
  TZQVarFuncDef r;
  memset(&r, 0, sizeof r);
  r.name = name;
  r.evaluate = h;
  r.minArgs = uint8_t(args);
  r.maxArgs = uint8_t(args);
  r.evalMask = 0xFFFF;
  return r;
}

const TZQVarFuncDef AddRow = MakeRow(L"+", Add, 2);
const TZQVarFuncDef DepthRow = MakeRow(L"DEPTH", Depth, 1);

void BM_EvalNestedSums(benchmark::State &state) {
  // ((1+1)+1)+... of the given depth, evaluated argument first.
  TZQObj *tree = TZQObj::NewReal(1, true);
  // The old tree becomes the first argument, so 10 passes give 10 additions and the value 11.
  for (long i = 0; i < state.range(0); ++i) tree = TZQObj::NewFuncVar(&AddRow, tree, TZQObj::NewReal(1, true));
  // Held across the loop, because every iteration evaluates this same tree.
  tree->IncRef();
  for (auto _ : state) {
    TZQObj *r = EvalObject(tree);
    benchmark::DoNotOptimize(r);
    r->Delete();
  }
  TZQObj::Release(tree);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvalNestedSums)->Arg(10)->Arg(1000);

void BM_EvalHandlerRecursion(benchmark::State &state) {
  TZQObj *arg = TZQObj::NewReal(long(state.range(0)), true);
  TZQObj *call = TZQObj::NewFuncVar(&DepthRow, &arg, 1);
  call->IncRef();
  for (auto _ : state) {
    TZQObj *r = EvalObject(call);
    benchmark::DoNotOptimize(r);
    r->Delete();
  }
  TZQObj::Release(call);
  // Counts the requests: DEPTH(100) makes 100, the closing DEPTH(0) none.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EvalHandlerRecursion)->Arg(100)->Arg(100000);

}  // namespace
