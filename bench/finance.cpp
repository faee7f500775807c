// Cost of the finance solvers: the closed-form TVM solvers, the TVM rate search (ordinary loans,
// an odd first period, a far-off starting estimate) and the IRR search over grouped and single
// cash flows.
#include <benchmark/benchmark.h>

#include <vector>

#include "numlib/finance_cashflow.h"
#include "numlib/finance_tvm.h"
#include "tests/decimal/zq_test_util.h"

namespace {

using zqtest::Z;

struct Loan {
  zqreal N, I, PV, PMT, FV, P;
};

const Loan kMortgage{Z("360"), Z("6.5"), Z("200000"), Z("-1264.14"), Z("0"), Z("12")};

void BM_TVMN(benchmark::State &state) {
  const Loan &l = kMortgage;
  for (auto _ : state) {
    zqreal N;
    benchmark::DoNotOptimize(TVMN(&N, &l.I, &l.PV, &l.PMT, &l.FV, &l.P, &l.P, false));
    benchmark::DoNotOptimize(N);
  }
}
BENCHMARK(BM_TVMN);

void BM_TVMPMT(benchmark::State &state) {
  const Loan &l = kMortgage;
  for (auto _ : state) {
    zqreal PMT;
    benchmark::DoNotOptimize(TVMPMT(&l.N, &l.I, &l.PV, &PMT, &l.FV, &l.P, &l.P, false));
    benchmark::DoNotOptimize(PMT);
  }
}
BENCHMARK(BM_TVMPMT);

// The rate of a loan from no estimate (arg 0) or from a close one (arg 1).
void BM_TVMI(benchmark::State &state) {
  const Loan &l = kMortgage;
  const zqreal start = state.range(0) ? Z("6") : ZQ_NaN;
  for (auto _ : state) {
    zqreal I = start;
    benchmark::DoNotOptimize(TVMI(&l.N, &I, &l.PV, &l.PMT, &l.FV, &l.P, &l.P, false, nullptr, TVMOddNone));
    benchmark::DoNotOptimize(I);
  }
}
BENCHMARK(BM_TVMI)->Arg(0)->Arg(1);

void BM_TVMIOddPeriod(benchmark::State &state) {
  const zqreal N = Z("36.25"), PV = Z("5000"), PMT = Z("-150"), FV = Z("-1000"), P = Z("12");
  for (auto _ : state) {
    zqreal I = ZQ_NaN;
    benchmark::DoNotOptimize(TVMI_Vesk(&N, &I, &PV, &PMT, &FV, &P, &P, true, true, nullptr));
    benchmark::DoNotOptimize(I);
  }
}
BENCHMARK(BM_TVMIOddPeriod);

struct Flows {
  std::vector<zqreal> cells;
  static const zqreal *Get(void *data, void *, unsigned, unsigned index) {
    return &static_cast<Flows *>(data)->cells[2 * index];
  }
};

// An investment followed by arg(0) yearly returns, as one group (grouped) or one group per year.
Flows Investment(int years, bool grouped) {
  Flows f{{Z("-10000"), ZQ_1}};
  if (grouped) {
    f.cells.push_back(Z("1500"));
    f.cells.push_back(Z(std::to_string(years)));
  } else {
    for (int y = 0; y < years; ++y) {
      f.cells.push_back(Z("1500"));
      f.cells.push_back(ZQ_1);
    }
  }
  return f;
}

void RunIRR(benchmark::State &state, bool grouped) {
  Flows f = Investment(int(state.range(0)), grouped);
  const unsigned n = unsigned(f.cells.size() / 2);
  const zqreal P = ZQ_1;
  for (auto _ : state) {
    zqreal irr = ZQ_NaN;
    benchmark::DoNotOptimize(IRRIRR(&f, nullptr, n, Flows::Get, &P, &irr, nullptr));
    benchmark::DoNotOptimize(irr);
  }
}

void BM_IRRGrouped(benchmark::State &state) { RunIRR(state, true); }
BENCHMARK(BM_IRRGrouped)->Arg(10)->Arg(100);

void BM_IRRSingleFlows(benchmark::State &state) { RunIRR(state, false); }
BENCHMARK(BM_IRRSingleFlows)->Arg(10)->Arg(100);

}  // namespace
