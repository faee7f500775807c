// Speed of the statistics data set and analyses: the sort of 10,000 values in four orders, the
// one-variable statistics of 10,000 values, the linear and quartic fits of 10,000 pairs, 10,000
// appends and a whole-column store, the stored record of ten full columns written and read, and
// the Numeric view's Stats key to the drawn results view of five analyses of 10,000 values each.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_results.h"
#include "bench/plot_bench.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/statistics/stat2_app.h"
#include "kit/data/stat_column_vars.h"
#include "decimal/convert.h"
#include "decimal/packed.h"

namespace {

constexpr long N = 10000;

uint64_t Packed(long v) {
  zqreal r;
  fi64ToZQ(v, &r);
  return fPack(&r);
}

std::vector<uint64_t> Values(long order) {
  std::vector<uint64_t> v(static_cast<size_t>(N));
  for (long i = 0; i < N; ++i) {
    long x = i;
    if (order == 1) x = N - i;
    if (order == 2) x = 5;
    if (order == 3) x = i < N / 2 ? i : N - i;
    v[size_t(i)] = Packed(x);
  }
  return v;
}

// Orders: 0 sorted, 1 reversed, 2 equal, 3 organ pipe.
void BM_StatQuickSort(benchmark::State &state) {
  const std::vector<uint64_t> source = Values(long(state.range(0)));
  std::vector<uint64_t> key(source.size()), companion(source.size());
  for (auto _ : state) {
    key = source;
    companion = source;
    StatQuickSort(key.data(), companion.data(), nullptr, 0, N - 1, false);
    benchmark::DoNotOptimize(key.data());
  }
}
BENCHMARK(BM_StatQuickSort)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The analyses' interface over a block of the bench's own, not an app's.
class CBlockGetter final : public ABCStatFitDataGetter {
 public:
  explicit CBlockGetter(TStat1Data &d) : d(d) {}
  void *GetAppData() override { return &d; }
  TStatGet GetXAccessor() override { return Statistics1Var::Stat1VarGetter::GetDataX; }
  TStatFreq GetFAccessor() override { return nullptr; }
  TStatGet GetXSortedAccessor() override { return Statistics1Var::Stat1VarGetter::GetDataXSorted; }
  TStatFreq GetFSortedAccessor() override { return nullptr; }
  long GetCount(long a) override { return d.plot.fit[a].count; }
  bool IsChecked(long) override { return true; }
  bool HasFreq() override { return false; }
  long GetPlotType(long) override { return 0; }
  long GetNbAnalyses() override { return 5; }
  TStat1Data &d;
};

TStat1Data *Block() {
  auto *d = static_cast<TStat1Data *>(malloc(sizeof(TStat1Data)));
  memcpy(static_cast<void *>(d), &TStat1Data::defaults, sizeof *d);
  for (auto &g : d->symb.group)
    for (TFormula &f : g.formulas) f.DropText();
  return d;
}
void Free(TStat1Data *d) {
  d->InitPointers();
  d->numb.dat.Clear();
  free(d);
}

void BM_OneVariableStatistics(benchmark::State &state) {
  TStat1Data *d = Block();
  std::vector<uint64_t> v(static_cast<size_t>(N));
  unsigned seed = 1;
  for (long i = 0; i < N; ++i) v[size_t(i)] = Packed(long((seed = seed * 1103515245u + 12345u) >> 16) % 1000);
  d->numb.dat.data[0].SetValues(v.data(), N);
  d->plot.fit[0].dataColumn = 0;
  d->plot.fit[0].count = N;
  CBlockGetter getter(*d);
  for (auto _ : state) {
    Statistics1Var::TStats out{};
    benchmark::DoNotOptimize(Statistics1Var::CalculateStatData1Var(getter, 0, 0, &out, nullptr));
  }
  Free(d);
}
BENCHMARK(BM_OneVariableStatistics)->Unit(benchmark::kMillisecond);

// The pairs' interface over a two-variable block of the bench's own.
class CPairGetter final : public ABCStatFitDataGetter {
 public:
  explicit CPairGetter(TStat2Data &d) : d(d) {}
  void *GetAppData() override { return &d; }
  TStatGet GetXAccessor() override { return Statistics2Var::Stat2VarGetter::GetDataXY; }
  TStatFreq GetFAccessor() override { return nullptr; }
  TStatGet GetXSortedAccessor() override { return Statistics2Var::Stat2VarGetter::GetDataXYSorted; }
  TStatFreq GetFSortedAccessor() override { return nullptr; }
  long GetCount(long a) override { return d.plot.fit[a].count; }
  bool IsChecked(long) override { return true; }
  bool HasFreq() override { return false; }
  long GetPlotType(long a) override { return d.plot.fit[a]._fitType; }
  long GetNbAnalyses() override { return 5; }
  TStat2Data &d;
};

// Fit types: 0 linear, 9 quartic; the summary statistics, the fit and its equation text.
void BM_TwoVariableFit(benchmark::State &state) {
  auto *d = static_cast<TStat2Data *>(malloc(sizeof(TStat2Data)));
  memcpy(static_cast<void *>(d), &TStat2Data::defaults, sizeof *d);
  for (auto &g : d->symb.group)
    for (TFormula &f : g.formulas) f.DropText();
  std::vector<uint64_t> x(static_cast<size_t>(N)), y(static_cast<size_t>(N));
  unsigned seed = 1;
  for (long i = 0; i < N; ++i) {
    x[size_t(i)] = Packed(i % 100);
    y[size_t(i)] = Packed(3 * (i % 100) + long((seed = seed * 1103515245u + 12345u) >> 16) % 10);
  }
  d->numb.dat.data[0].SetValues(x.data(), N);
  d->numb.dat.data[1].SetValues(y.data(), N);
  d->plot.fit[0].column[0] = 0;
  d->plot.fit[0].column[1] = 1;
  d->plot.fit[0].count = N;
  d->plot.fit[0]._fitType = uint16_t(state.range(0));
  CPairGetter getter(*d);
  for (auto _ : state) {
    Statistics2Var::TStats out{};
    wchar_t *text = nullptr;
    benchmark::DoNotOptimize(Statistics2Var::CalculateStatData(getter, 0, out, false, &text));
    free(text);
  }
  d->numb.dat.Clear();
  free(d);
}
BENCHMARK(BM_TwoVariableFit)->Arg(0)->Arg(9)->Unit(benchmark::kMillisecond);

void BM_ColumnAppends(benchmark::State &state) {
  for (auto _ : state) {
    TStatColumn c{};
    for (long i = 0; i < N; ++i) {
      zqreal r;
      fi64ToZQ(i, &r);
      c.SetFromReal(0, &r);
    }
    benchmark::DoNotOptimize(c.nums);
    c.Clear();
  }
}
BENCHMARK(BM_ColumnAppends)->Unit(benchmark::kMillisecond);

void BM_ColumnStoreList(benchmark::State &state) {
  TZQObj *list = TZQObj::NewList(N);
  for (long i = 0; i < N; ++i) list->List()->setVerify(i, TZQObj::NewRealP(Packed(i)));
  list->IncRef();
  TStatColumn c{};
  for (auto _ : state) benchmark::DoNotOptimize(StatColumnVars::StoreList(c, list));
  c.Clear();
  TZQObj::Release(list);
}
BENCHMARK(BM_ColumnStoreList)->Unit(benchmark::kMillisecond);

// Ten full columns through the stored record: written (arg 0) and read back (arg 1).
void BM_DataSetRecord(benchmark::State &state) {
  TStatDat d{};
  const std::vector<uint64_t> v = Values(0);
  for (TStatColumn &c : d.data) c.SetValues(v.data(), N);
  CPersistenceMemoryStream saved;
  SaveStruct(saved, TStatDat::persisted_type, &d, nullptr);
  for (auto _ : state) {
    if (state.range(0) == 0) {
      CPersistenceMemoryStream out;
      benchmark::DoNotOptimize(SaveStruct(out, TStatDat::persisted_type, &d, nullptr));
    } else {
      CPersistenceMemoryStream in(saved.Bytes(), saved.Length());
      void *loaded = nullptr;
      benchmark::DoNotOptimize(LoadStruct(in, TStatDat::persisted_type, loaded, nullptr));
      static_cast<TStatDat *>(loaded)->Clear();
      free(loaded);
    }
  }
  d.Clear();
}
BENCHMARK(BM_DataSetRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The one-variable app's Numeric view over D1..D5 of 10,000 values each, H1..H5 checked on them;
// an iteration is the Stats key tapped until the results view of the five analyses is drawn, and
// Esc back to the editor untimed. The work runs on the calculator's thread, so the iterations are
// counted by the wall clock.
void BM_StatsKeyFiveAnalyses(benchmark::State &state) {
  plotbench::PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  graphingapp::StartAppOfType(harness, 2);
  for (int a = 1; a <= 5; ++a) {
    const std::wstring k = std::to_wstring(a);
    homeentry::Enter(harness, L"D" + k + L":=MAKELIST(ROUND(" + k + L"*100*SIN(X),2),X,1,10000)");
    homeentry::Enter(harness, L"SetSample(H" + k + L",D" + k + L")");
    homeentry::Enter(harness, L"CHECK(" + k + L")");
  }
  harness.PostKey(K_Num);
  harness.WaitIdle();
  for (auto _ : state) {
    softkeys::Tap(harness, 6);
    state.PauseTiming();
    long columns = -1;
    harness.RunOnCalc([&](CCalc &) {
      if (const CNColResultsView *v = CNColResultsView::Current()) columns = v->NumDepCols();
    });
    if (columns != 5) {
      state.SkipWithError("the Stats key did not show the results of five analyses");
      break;
    }
    harness.PostKey(K_Esc);
    harness.WaitIdle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StatsKeyFiveAnalyses)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
