// Formulas as plots and tables evaluate them: 10,000 values of X^3-2*X^2+SIN(X)/(1+X^2) by
// bytecode and by the evaluation accelerator, compiling the formula, and a formula set of ten such
// formulas built for a view.
#include <benchmark/benchmark.h>

#include "kit/formula/bike.h"
#include "kit/formula/dorm.h"
#include "decimal/constants.h"
#include "tests/support/calc_state.h"

namespace {

// Times one formula evaluated in bulk, compiled, and built ten at a time into a CFormulaDorm.
// TBound parses and binds the text, and the bytecode and accelerator loops work on that same bound
// object and the same sample points, so their times compare directly. Bytecode takes x as an
// argument, while the accelerator loop puts it in the bindery's cell1 first.
constexpr int Values = 10000;
constexpr const wchar_t *Formula = L"X^3-2*X^2+SIN(X)/(1+X^2)";

zqObj Parsed() { return zqObj(TZQObj::Parse(Formula, nullptr, nullptr, nullptr, nullptr, false, true)); }

// The sample points: -5 by steps of 0.001.
std::vector<zqreal> Points() {
  std::vector<zqreal> xs(Values);
  zqreal x = ZQLit("-5");
  const zqreal step = ZQLit("0.001");
  for (zqreal &v : xs) {
    // Stored before the step is added, so xs[0] is -5 and xs[9999] is 4.999.
    v = x;
    fNorm_L(firadd(&x, &step, &x), &x);
  }
  return xs;
}

struct TBound {
  CTestCalcState state;
  CFormulaBindery bindery;
  zqObj bound;
  TBound() {
    state.UpdateModes();
    bindery.var1 = zqObj::Variable(L"X");
    bound = bindery.Bound(Parsed());
  }
};

void BM_BytecodeTenThousandValues(benchmark::State &s) {
  TBound b;
  CFormulaBindery::CBike bike;
  // An error set before the timed loop makes the library run no iterations, so a failed bike is
  // not evaluated.
  if (!bike.Compile(b.bound.Get(), b.bindery.cell1.Obj(), nullptr)) s.SkipWithError("not compiled");
  const std::vector<zqreal> xs = Points();
  for (auto _ : s)
    for (const zqreal &x : xs) benchmark::DoNotOptimize(bike.Eval(x));
}
BENCHMARK(BM_BytecodeTenThousandValues)->Unit(benchmark::kMillisecond);

void BM_AcceleratorTenThousandValues(benchmark::State &s) {
  TBound b;
  zqObj::CEvalAccel accel;
  const std::vector<zqreal> xs = Points();
  for (auto _ : s)
    for (const zqreal &x : xs) {
      b.bindery.cell1.Set(x);
      benchmark::DoNotOptimize(accel.Eval(b.bound));
    }
}
BENCHMARK(BM_AcceleratorTenThousandValues)->Unit(benchmark::kMillisecond);

void BM_Compile(benchmark::State &s) {
  TBound b;
  for (auto _ : s) {
    // A new bike each iteration, so its construction and destruction are timed too.
    CFormulaBindery::CBike bike;
    benchmark::DoNotOptimize(bike.Compile(b.bound.Get(), b.bindery.cell1.Obj(), nullptr));
  }
}
BENCHMARK(BM_Compile)->Unit(benchmark::kMicrosecond);

// TenDefn has no parameter for the array, so it reads this pointer, which must be set before
// dorm.Set.
zqObj *TenFormulas = nullptr;
TZQObj *TenDefn(long slot, long) { return TenFormulas[slot].Get(); }

void BM_FormulaSetOfTen(benchmark::State &s) {
  CTestCalcState state;
  state.UpdateModes();
  zqObj formulas[10];
  for (zqObj &f : formulas) f = Parsed();
  TenFormulas = formulas;
  CFormulaDorm::TAccess access = CFormulaDorm::access_zeroes;
  access.GetDefn = TenDefn;
  const zqObj x = zqObj::Variable(L"X");
  for (auto _ : s) {
    CFormulaDorm dorm;
    // 0x3FF has bits 0 to 9 set, matching the ten slots of formulas.
    dorm.Set(&access, x, 0x3FF);
    benchmark::DoNotOptimize(dorm.Count());
  }
  TenFormulas = nullptr;
}
BENCHMARK(BM_FormulaSetOfTen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
