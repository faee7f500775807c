// Speed of the CAS bridge: calculator objects to engine values and back for a large matrix and a
// long list, the axis-number formatter, RREF through the engine, a CAS evaluation round trip, a
// sum of a million terms, the sequence terms of the calculator's commands and a Home setting
// command. Compiled as C++17 with the engine's headers, like the bridge.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "calc/calc.h"
#include "cas/cas.h"
#include "cas/calc_commands.h"
#include "cas/caseval.h"
#include "cas/decfloat/decfloat.h"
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
    if (back == nullptr) state.SkipWithError("conversion failed");
    else back->Delete();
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

// CAS text in, calculator object out: parse, evaluate with the log routed, convert back.
void BM_CasEvaluationRoundTrip(benchmark::State &state) {
  for (auto _ : state) {
    TCasValue v;
    if (!CasEvaluate("subst(expand((x+1)^6-x^6),x,1/3)", &v)) state.SkipWithError("evaluation failed");
    TZQObj *o = CasToObject(&v, false);
    if (o == nullptr) state.SkipWithError("conversion failed");
    else o->Delete();
    CasValueRelease(&v);
  }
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

BENCHMARK(BM_MatrixToCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixFromCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListToCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFromCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToText);
BENCHMARK(BM_Rref20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CasEvaluationRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SigmaMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TestsDoubling)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fibonacci100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeSettingCommand)->Unit(benchmark::kMicrosecond);

}  // namespace
