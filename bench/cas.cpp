// Speed of the CAS bridge: calculator objects to engine values and back for a large matrix and a
// long list, and the axis-number formatter.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "cas/cas.h"
#include "cas/decfloat/decfloat.h"
#include "objects/core/object.h"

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

BENCHMARK(BM_MatrixToCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatrixFromCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListToCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFromCas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleToText);

}  // namespace
