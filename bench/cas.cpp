// Speed of the CAS bridge: calculator objects to engine values and back for a large matrix and a
// long list, the axis-number formatter, RREF through the engine, a CAS evaluation round trip and a
// CAS program's loop each beside the engine alone, a sum of a million terms, the sequence terms of
// the calculator's commands, a Home setting command, a system of three equations solved, and CAS
// view entries with decimals and exact ones, and a CAS program's loop over decimals, beside the old
// binary road.
// Compiled as C++17 with the engine's headers, like the bridge.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "bench/peer_ratio.h"

#include "calc/core/calc.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "cas/calc_commands.h"
#include "cas/caseval.h"
#include "decfloat/decfloat.h"
#include "cas/log_eval.h"
#include "cas/matrix_cas.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"

namespace {

TZQObj *Matrix100() {
  static TZQObj *items[100 * 100];
  for (long i = 0; i < 100 * 100; ++i) items[i] = TZQObj::NewReal(double(i % 977) / 7.0);
  return TZQObj::NewMatrix(items, 100 * 100, 100, 100, false);
}

TZQObj *List10000() {
  TZQObj *list = TZQObj::NewList(10000);
  for (long i = 0; i < 10000; ++i) list->List()->setVerify(i, TZQObj::NewReal(double(i) / 3.0));
  return list;
}

void ToCas(benchmark::State &state, TZQObj *(*make)()) {
  TZQObj *o = make();
  for (auto _ : state) {
    TCasValue v;
    if (CasFromObject(o, true, &v) != ERNone) state.SkipWithError("conversion failed");
    CasValueRelease(&v);
  }
  o->Delete();
}

void FromCas(benchmark::State &state, TZQObj *(*make)()) {
  TZQObj *o = make();
  TCasValue v;
  if (CasFromObject(o, true, &v) != ERNone) state.SkipWithError("conversion failed");
  o->Delete();
  for (auto _ : state) {
    TZQObj *back = CasToObject(&v, false);
    if (back == nullptr)
      state.SkipWithError("conversion failed");
    else
      back->Delete();
  }
  CasValueRelease(&v);
}

void BM_MatrixToCas(benchmark::State &state) { ToCas(state, Matrix100); }
void BM_MatrixFromCas(benchmark::State &state) { FromCas(state, Matrix100); }
void BM_ListToCas(benchmark::State &state) { ToCas(state, List10000); }
void BM_ListFromCas(benchmark::State &state) { FromCas(state, List10000); }

void BM_DoubleToText(benchmark::State &state) {
  const double values[] = {3.14159265, -0.000012345, 1.23456e-9, 12345.678, 0.0};
  wchar_t buffer[40];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zqcas::DoubleToText(values[i++ % 5], buffer, 40));
  }
}

// RREF of a 20x20 matrix of integers: conversion to the engine, rref and conversion back.
void BM_Rref20(benchmark::State &state) {
  static TZQObj *items[20 * 20];
  for (long i = 0; i < 20 * 20; ++i) items[i] = TZQObj::NewReal(double((i * 37 + i / 20) % 19) - 9);
  TZQObj *m = TZQObj::NewMatrix(items, 20 * 20, 20, 20, false);
  for (auto _ : state) {
    TZQObj *r = CasMatrixRref(m);
    if (r == nullptr) {
      state.SkipWithError("rref failed");
      break;
    }
    r->Delete();
  }
  m->Delete();
}

constexpr char kRoundTripText[] = "subst(expand((x+1)^6-x^6),x,1/3)";

// An engine context of its own in the engine's default mode: no store-and-recall hook, no
// calculator names, no log routing. Made after the calculator's context, so that both see the same
// commands.
giac::context *EngineAlone() {
  zqcas::CalculatorContext();
  static giac::context *ctx = new giac::context;
  return ctx;
}

// The engine's evaluation of text in that context; false on a syntax or engine error.
bool EngineEvaluate(const std::string &text, giac::gen &result) {
  giac::context *ctx = EngineAlone();
  bool ok;
  const giac::gen parsed = ParseEngineText(text, ctx, &ok);
  if (!ok) return false;
  giac::ctrl_c = giac::interrupted = false;
  result = giac::protecteval(parsed, 1, ctx);
  return !zqcas::IsErrorValue(result);
}

// CAS text in, calculator object out: parse, evaluate with the log routed, convert back.
void BM_CasEvaluationRoundTrip(benchmark::State &state) {
  for (auto _ : state) {
    TCasValue v;
    if (!CasEvaluate(kRoundTripText, &v)) state.SkipWithError("evaluation failed");
    TZQObj *o = CasToObject(&v, false);
    if (o == nullptr)
      state.SkipWithError("conversion failed");
    else
      o->Delete();
    CasValueRelease(&v);
  }
}

// Its peer: the same text parsed and evaluated by the engine alone.
void BM_EngineEvaluation(benchmark::State &state) {
  for (auto _ : state) {
    giac::gen result;
    if (!EngineEvaluate(kRoundTripText, result)) state.SkipWithError("evaluation failed");
  }
}

// A CAS program's loop: the sum of 1..n with a local sum and loop variable, in the calculator's
// context, where the engine offers every name it reads to the store-and-recall hook.
constexpr long kLoopCount = 200000;

void BM_CasLoopThroughBridge(benchmark::State &state) {
  TCasValue v;
  if (!CasEvaluate("zqbenchsum(n):=BEGIN LOCAL s,k; s:=0; FOR k FROM 1 TO n DO s:=s+k; END; RETURN s; END;", &v)) {
    state.SkipWithError("the CAS program does not compile");
    return;
  }
  CasValueRelease(&v);
  const std::string call = "zqbenchsum(" + std::to_string(kLoopCount) + ")";
  const std::string sum = std::to_string(kLoopCount * (kLoopCount + 1) / 2);
  for (auto _ : state) {
    const bool ok = CasEvaluate(call.c_str(), &v);
    char *text = CasValueText(&v);
    const bool right = ok && text != nullptr && text == sum;
    free(text);
    CasValueRelease(&v);
    if (!right) {
      state.SkipWithError("wrong sum");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLoopCount);
}

// Its peer: the same program run by the engine alone.
void BM_EngineLoopUnhooked(benchmark::State &state) {
  giac::gen result;
  if (!EngineEvaluate("zqbenchsum(n):={local s,k; s:=0; for(k:=1;k<=n;k++) s:=s+k; return s;}", result)) {
    state.SkipWithError("the CAS program does not compile");
    return;
  }
  const std::string call = "zqbenchsum(" + std::to_string(kLoopCount) + ")";
  const giac::gen sum(kLoopCount * (kLoopCount + 1) / 2);
  for (auto _ : state) {
    if (!EngineEvaluate(call, result) || result != sum) {
      state.SkipWithError("wrong sum");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLoopCount);
}

// A million terms added by the evaluator, one request per term.
void BM_SigmaMillion(benchmark::State &state) {
  CCalc calc;
  for (auto _ : state) {
    TZQObj *r = EvalText(L"Σ(K,K,1,1000000)");
    if (r == nullptr || r->IsError()) state.SkipWithError("sum failed");
    if (r != nullptr) r->Delete();
  }
}

// The test command: preparation and 21 terms of a doubling sequence.
void BM_TestsDoubling(benchmark::State &state) {
  CCalc calc;
  for (auto _ : state) {
    TCasValue v;
    if (!CasEvaluate("tests(2*U1(N-1))", &v)) state.SkipWithError("tests failed");
    CasValueRelease(&v);
  }
}

// 100 terms of the Fibonacci sequence from a prepared definition.
void BM_Fibonacci100(benchmark::State &state) {
  giac::context *ctx = zqcas::CalculatorContext();
  giac::gen prepared;
  giac::vecteur placeholders;
  if (zqcas::PrepareSequence(giac::gen("U1(N-1)+U1(N-2)", ctx), prepared, placeholders, ctx, -1) != 2)
    state.SkipWithError("preparation failed");
  for (auto _ : state)
    benchmark::DoNotOptimize(zqcas::ComputeSequence(prepared, placeholders, giac::gen(1), giac::gen(1), 0, 99, ctx));
}

// A Home setting command evaluated in the CAS: parse, the command, its hook and the modes.
void BM_HomeSettingCommand(benchmark::State &state) {
  CCalc calc;
  for (auto _ : state) {
    TCasValue v;
    if (!CasEvaluate("HFormat(1)", &v)) state.SkipWithError("HFormat failed");
    CasValueRelease(&v);
  }
}

// A system of three equations in the calculator variables X, Y and Z solved numerically through
// the apps' entry (the unknowns kept names in the engine) from starting values near one root.
void BM_SolveThreeEquations(benchmark::State &state) {
  CCalc calc;
  const char *equationTexts[] = {"X^2+Y^2+Z^2=14", "X+Y+Z=6", "X*Y*Z=6"};
  const char *unknownTexts[] = {"X=0.8", "Y=2.3", "Z=3.2"};
  TCasValue equations[3], unknowns[3];
  for (int i = 0; i < 3; ++i)
    if (!CasParseText(equationTexts[i], &equations[i]) || !CasParseText(unknownTexts[i], &unknowns[i]))
      state.SkipWithError("parse failed");
  for (auto _ : state) {
    TCasValue solution;
    if (CasSolveSystem(equations, 3, unknowns, 3, &solution) != ERNone || CasElementCount(&solution) != 3)
      state.SkipWithError("no solution");
    CasValueRelease(&solution);
  }
  for (int i = 0; i < 3; ++i) {
    CasValueRelease(&equations[i]);
    CasValueRelease(&unknowns[i]);
  }
}

// CAS view entries: parsed once, then evaluated and shown as the CAS view does, beside the old
// binary road (the engine's own evaluation of the same parsed entries, its doubles shown at 12
// digits) in the same run.
constexpr const char *kApproximateEntries[] = {
    "1.1*1.1-1.21",
    "sin(0.5)+cos(1.2)",
    "sum(0.1*k,k,1,20)",
    "solve(x^2-3.1*x+2.2=0,x)",
    "det([[1.1,2.2],[3.3,4.5]])",
    "int(x^2,x,0,1.5)",
    "exp(1.2)*ln(2.5)",
    "2.0^0.5",
    "inv([[1.5,2],[3,4.5]])",
    "fsolve(x^3-1.1*x-1=0,x)",
};
constexpr const char *kExactEntries[] = {"x+x", "int(x^2,x)", "factor(x^4-1)", "solve(x^2=2,x)", "1/3+1/6"};

template <size_t N>
void CasViewEntries(benchmark::State &state, const char *const (&entries)[N], bool binaryRoad) {
  TCasValue parsed[N];
  for (size_t i = 0; i < N; ++i)
    if (!CasParseText(entries[i], &parsed[i])) state.SkipWithError("parse failed");
  giac::context *ctx = zqcas::CalculatorContext();
  for (auto _ : state) {
    for (size_t i = 0; i < N; ++i) {
      TCasValue result;
      if (binaryRoad)
        new (&result) giac::gen(giac::log_protecteval(zqcas::AsGen(&parsed[i]), giac::eval_level(ctx), ctx));
      else
        CasEvaluateValue(&parsed[i], &result);
      wchar_t *text = CasToText(&result);
      if (text == nullptr) state.SkipWithError("no result");
      free(text);
      CasValueRelease(&result);
    }
  }
  for (TCasValue &p : parsed) CasValueRelease(&p);
}

// A CAS program's loop over decimals whose exact digits double at each turn (the logistic map, 200
// turns), in the CAS view's decimals beside the binary road.
void CasDecimalLoop(benchmark::State &state, bool binaryRoad) {
  TCasValue v;
  if (!CasEvaluate("zqbenchlogistic(n):=BEGIN LOCAL x,k; x:=0.5; FOR k FROM 1 TO n DO x:=3.7*x*(1-x); END; "
                   "RETURN x; END;",
                   &v)) {
    state.SkipWithError("the CAS program does not compile");
    return;
  }
  CasValueRelease(&v);
  CasViewEntries(state, {"zqbenchlogistic(200)"}, binaryRoad);
}

void BM_CasDecimalLoop(benchmark::State &state) { CasDecimalLoop(state, false); }
void BM_BinaryDecimalLoop(benchmark::State &state) { CasDecimalLoop(state, true); }

void BM_CasApproximateEntries(benchmark::State &state) { CasViewEntries(state, kApproximateEntries, false); }
void BM_BinaryApproximateEntries(benchmark::State &state) { CasViewEntries(state, kApproximateEntries, true); }
void BM_CasExactEntries(benchmark::State &state) { CasViewEntries(state, kExactEntries, false); }
void BM_BinaryExactEntries(benchmark::State &state) { CasViewEntries(state, kExactEntries, true); }

BENCHMARK(BM_MatrixToCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixFromCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListToCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFromCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToText);
BENCHMARK(BM_Rref20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CasEvaluationRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineEvaluation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CasLoopThroughBridge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineLoopUnhooked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SigmaMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestsDoubling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fibonacci100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeSettingCommand)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveThreeEquations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CasDecimalLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BinaryDecimalLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CasApproximateEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BinaryApproximateEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CasExactEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BinaryExactEntries)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  return RunWithPeerRatios(
      argc, argv,
      {{"BM_CasEvaluationRoundTrip", "BM_EngineEvaluation", "CAS evaluation round trip / the engine's own evaluation"},
       {"BM_CasLoopThroughBridge", "BM_EngineLoopUnhooked",
        "CAS program loop through the bridge / the unhooked engine"},
       {"BM_CasApproximateEntries", "BM_BinaryApproximateEntries",
        "approximate CAS entries in decimals / the binary road (at most 2)"},
       {"BM_CasExactEntries", "BM_BinaryExactEntries", "exact CAS entries / the binary road (about 1)"},
       {"BM_CasDecimalLoop", "BM_BinaryDecimalLoop", "a CAS program's loop over decimals / the binary road"}});
}
