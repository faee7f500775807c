// Speed of the matrix algorithms on dense random matrices: the determinant by elimination and the
// Gauss-Jordan inverse, at 20 x 20 and 80 x 80.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "decimal/matrix.h"
#include "tests/decimal/zq_test_util.h"

namespace {

// A square matrix of twelve-digit values between -10 and 10, the same for every run of a size.
TZQMatrice *RandomMatrix(long n) {
  std::mt19937_64 rng{uint64_t(n)};
  TZQMatrice *m = MatNew(2, n, n, 1, false);
  for (long i = 0; i < n * n; ++i) {
    std::string t = std::to_string(100000000000ULL + rng() % 900000000000ULL);
    const std::string sign = rng() & 1 ? "-" : "";
    t = sign + t[0] + "." + t.substr(1) + "E" + std::to_string(int(rng() % 2) - 1);
    ZQ_Complex c{zqtest::Z(t), ZQ_0};
    m->put(i, &c);
  }
  return m;
}

void BM_MatDet(benchmark::State &state) {
  TZQMatrice *m = RandomMatrix(state.range(0));
  for (auto _ : state) {
    zqreal det;
    benchmark::DoNotOptimize(MatDet(m, &det, true));
    benchmark::DoNotOptimize(det);
  }
  MatOld(m);
}
BENCHMARK(BM_MatDet)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_MatInv(benchmark::State &state) {
  TZQMatrice *m = RandomMatrix(state.range(0));
  for (auto _ : state) {
    TZQMatrice *inverse = nullptr;
    benchmark::DoNotOptimize(MatInv(m, &inverse, true));
    MatOld(inverse);
  }
  MatOld(m);
}
BENCHMARK(BM_MatInv)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
