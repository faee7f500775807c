// Parsing speed: algebraic expressions, literals and RPN entries of typical home-screen size.
#include <benchmark/benchmark.h>

#include "objects/core/object.h"

namespace {

void Parse(benchmark::State &state, const wchar_t *text, bool rpn) {
  for (auto _ : state) {
    TZQObj *o = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, rpn, false);
    benchmark::DoNotOptimize(o);
    o->Delete();
  }
}

void BM_ParseExpression(benchmark::State &state) {
  Parse(state, L"3*SIN(X)^2+LOG(2,X+1)/(1-X)+\u221A(X\u00B2+Y\u00B2)-2AB", false);
}
BENCHMARK(BM_ParseExpression);

void BM_ParseLiterals(benchmark::State &state) {
  Parse(state, L"{1.5\u1D073,#FF:8h,(1,2),2\u222190,5_(km/s)^2,[[1,2],[3,4]],\"text\"}", false);
}
BENCHMARK(BM_ParseLiterals);

void BM_ParseRpn(benchmark::State &state) {
  Parse(state, L"3 4 + 5 * 2 LOG(2) SIN 1.25 -7 (1,2) #1Fh", true);
}
BENCHMARK(BM_ParseRpn);

}  // namespace
