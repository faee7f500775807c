// Speed of programs: a sum of 1..n in a FOR loop of the calculator language, and the same sum as
// a program of the CAS engine. The run ends with the calculator's time as a ratio to the CAS's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/cas_sum_program.h"
#include "cas/caseval.h"
#include "objects/eval/eval.h"
#include "objects/core/object.h"

namespace {

constexpr long kCount = 1000000;

// The calculator's program: the loop variable and the sum are locals of the entry.
const wchar_t kCalculatorSum[] = L"LOCAL s:=0; LOCAL k; FOR k FROM 1 TO 1000000 DO s:=s+k; END; s";

void BM_CalculatorForLoopSum(benchmark::State &state) {
  TZQObj *program = TZQObj::Parse(kCalculatorSum, nullptr, nullptr, nullptr, nullptr, false, false);
  if (program->IsError()) {
    state.SkipWithError("the program does not parse");
    return;
  }
  program->IncRef();
  for (auto _ : state) {
    TZQObj *sum = EvalObject(program);
    long value = 0;
    if (!sum->GetInteger(&value, true) || value != kCount * (kCount + 1) / 2) {
      state.SkipWithError("wrong sum");
      break;
    }
    sum->Delete();
  }
  TZQObj::Release(program);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CalculatorForLoopSum)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CasForLoopSum(benchmark::State &state) {
  TCasValue value;
  if (!CasEvaluate(kCasSumDefinition, &value)) {
    state.SkipWithError("the CAS program does not compile");
    return;
  }
  CasValueRelease(&value);
  for (auto _ : state) {
    const bool ok = CasEvaluate("zqsum(1000000)", &value);
    char *text = CasValueText(&value);
    const bool right = ok && text != nullptr && std::string(text) == "500000500000";
    free(text);
    CasValueRelease(&value);
    if (!right) {
      state.SkipWithError("wrong sum");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_CasForLoopSum)->Unit(benchmark::kMillisecond)->Iterations(3);

// The console report, then the calculator's time per loop as a ratio to the CAS engine's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.benchmark_name();
      if (name.rfind("BM_CalculatorForLoopSum", 0) == 0) calculator_ = run.GetAdjustedRealTime();
      if (name.rfind("BM_CasForLoopSum", 0) == 0) cas_ = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (calculator_ > 0 && cas_ > 0)
      std::printf("\nsum of 1..%ld in a FOR loop: calculator/CAS time ratio %.2f\n", kCount, calculator_ / cas_);
  }

 private:
  double calculator_ = 0;
  double cas_ = 0;
};

}  // namespace

int main(int argc, char **argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
