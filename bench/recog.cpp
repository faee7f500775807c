// Recognising X^2+2X+1 (parsed once) and building its three forms with nice coefficients for the
// default Function window: what the sculpting popup does when the user asks for the forms.
#include "kit/plot/recog/recog.h"

#include <benchmark/benchmark.h>

#include "decimal/constants.h"
#include "objects/core/object.h"
#include "kit/plot/recog/nice_coeff.h"

namespace {

void RecogniseQuadraticAndItsForms(benchmark::State &state) {
  TZQObj *parsed = TZQObj::Parse(L"X^2+2*X+1", nullptr, nullptr, nullptr, nullptr, false, true);
  const CCoeffRounder rounder(ZQ_1, {ZQ_10, ZQ_N10, 320},
                              {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}});
  for (auto _ : state) {
    const CRecog s = CRecog::From(parsed);
    CRecog::CForms forms;
    s.EnumerateForms(forms);
    CRecog::CObj obj(s, &rounder);
    for (int64_t i = 0; i < forms.count; ++i) {
      TZQObj *o = obj.Obj(forms.forms[i], true);
      benchmark::DoNotOptimize(o);
      o->Delete();
    }
  }
  parsed->Delete();
}
BENCHMARK(RecogniseQuadraticAndItsForms)->Unit(benchmark::kMicrosecond);

}  // namespace
