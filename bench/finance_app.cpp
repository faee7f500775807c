// The Finance app through the calculator's own loop, driven as the tests drive it: the cash-flow
// results of 10,000 flows (the IRR search among them), the amortization table of 1,500 monthly
// payments (1,000 rows), the Plot key to the drawn 30-group amortization graph and a trace step
// over it beside the Function app's Plot key of one sine and its trace step as their peers, the
// Plot key to a cash-flow graph of 10,000 periods, and the refusal of a flow counted 10^12 times.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "calc/core/calc.h"
#include "apps/finance/finance_app.h"
#include "apps/finance/finance_cashflow.h"
#include "apps/finance/finance_plot.h"
#include "apps/finance/finance_schedule.h"
#include "bench/function_peers.h"
#include "bench/peer_ratio.h"
#include "decimal/zq.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using plotbench::BM_PlotKeySine;
using plotbench::BM_TraceStep;
using plotbench::PlotKeyLoop;
using plotbench::PointAtTheBuildFonts;
using TNumb = TFinanceData::TNumb;
constexpr long FinanceType = 8;

void Enter(CCalcHarness &harness, const std::vector<std::wstring> &entries) {
  for (const std::wstring &e : entries) homeentry::Enter(harness, e);
  harness.WaitIdle();
}

// The thirty-year loan of 200,000 at 6 %, monthly, in yearly groups.
void Loan(CCalcHarness &harness) {
  graphingapp::StartAppOfType(harness, FinanceType);
  Enter(harness, {L"NbPmt:=360", L"IPYR:=6", L"PV:=200000", L"PMT:=-1199.10105031", L"FV:=0", L"GSize:=12"});
}

// The cash-flow worksheet with the flows given as (amount, count) pairs.
void Flows(CCalcHarness &harness, const std::vector<std::pair<long, long>> &flows) {
  graphingapp::StartAppOfType(harness, FinanceType);
  harness.RunOnCalc([&](CCalc &) {
    TNumb &n = TFinanceData::Current()->numb;
    n.flags = (n.flags & ~TNumb::WorksheetMask) | uint32_t(Finance::WorksheetCashFlow);
    n.CashFlow.FreeFlows();
    for (size_t k = 0; k < flows.size(); ++k) {
      if (!Finance::InsertFlow(n.CashFlow, long(k))) return;
      Finance::SetFlowField(n.CashFlow, long(k), 0, zq::FromLong(flows[k].first));
      Finance::SetFlowField(n.CashFlow, long(k), 1, zq::FromLong(flows[k].second));
    }
  });
}

// The Plot view opened; false (the benchmark's error set) without a graph.
bool OpenGraph(benchmark::State &state, CCalcHarness &harness) {
  harness.PostKey(K_Plot);
  harness.WaitIdle();
  bool graph = false;
  harness.RunOnCalc([&](CCalc &) {
    if (auto *view = dynamic_cast<CFinancePlotUI *>(ABCPlotUI::BaseThis())) graph = view->Graph() != nullptr;
  });
  if (!graph) state.SkipWithError("the Plot view holds no graph");
  return graph;
}

// Steps right over count points, back to the first one untimed after each pass.
void TraceLoop(benchmark::State &state, CCalcHarness &harness, long count) {
  long steps = 0;
  for (auto _ : state) {
    harness.PostKey(K_Right);
    harness.WaitIdle();
    if (++steps % (count - 1) == 0) {
      state.PauseTiming();
      for (long i = 1; i < count; ++i) harness.PostKey(K_Left);
      harness.WaitIdle();
      state.ResumeTiming();
    }
  }
}

// ---- The peers ----------------------------------------------------------------------------------

BENCHMARK(BM_PlotKeySine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceStep)->Unit(benchmark::kMicrosecond);

// ---- The Finance app ----------------------------------------------------------------------------

// The nine results of 10,000 flows: an outlay, then 9,999 returns of varying size.
void BM_FinanceCashFlowResults10000(benchmark::State &state) {
  CCalcFolder folder;
  CCalcHarness harness;
  std::vector<std::pair<long, long>> flows{{-1000000, 1}};
  for (long k = 1; k < 10000; ++k) flows.push_back({100 + k % 97, 1});
  Flows(harness, flows);
  for (auto _ : state)
    harness.RunOnCalc([&](CCalc &) {
      Finance::TCashFlow &cf = TFinanceData::Current()->numb.CashFlow;
      Finance::ComputeCashFlowResults(cf);
      if (!zqIsFinite(&cf.IRR)) state.SkipWithError("no IRR");
    });
}
BENCHMARK(BM_FinanceCashFlowResults10000)->Unit(benchmark::kMillisecond);

// The amortization table of 1,500 monthly payments one by one: 1,000 rows.
void BM_FinanceAmortTable1500(benchmark::State &state) {
  CCalcFolder folder;
  CCalcHarness harness;
  Loan(harness);
  Enter(harness, {L"NbPmt:=1500", L"GSize:=1"});
  for (auto _ : state)
    harness.RunOnCalc([&](CCalc &) {
      Finance::CAmortization table(*TFinanceData::Current());
      if (table.rows.size() != size_t(Finance::CAmortization::MaxGroups)) state.SkipWithError("not 1,000 rows");
    });
}
BENCHMARK(BM_FinanceAmortTable1500)->Unit(benchmark::kMillisecond);

void BM_FinancePlotKeyAmortization(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  Loan(harness);
  if (!OpenGraph(state, harness)) return;
  harness.PostKey(K_Home);
  harness.WaitIdle();
  PlotKeyLoop(state, harness);
}
BENCHMARK(BM_FinancePlotKeyAmortization)->Unit(benchmark::kMillisecond);

void BM_FinanceTraceStep(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  Loan(harness);
  if (!OpenGraph(state, harness)) return;
  TraceLoop(state, harness, 30);
}
BENCHMARK(BM_FinanceTraceStep)->Unit(benchmark::kMicrosecond);

// The Plot key to the cash-flow graph of an outlay and 9,999 returns: 10,000 periods prepared and
// drawn.
void BM_FinancePlotKeyCashFlow10000(benchmark::State &state) {
  PointAtTheBuildFonts();
  CCalcFolder folder;
  CCalcHarness harness;
  Flows(harness, {{-1000000, 1}, {150, 9999}});
  if (!OpenGraph(state, harness)) return;
  harness.PostKey(K_Home);
  harness.WaitIdle();
  PlotKeyLoop(state, harness);
}
BENCHMARK(BM_FinancePlotKeyCashFlow10000)->Unit(benchmark::kMillisecond);

// The cash-flow graph's preparation of a flow counted 10^12 times: refused before anything is held.
void BM_FinanceRefuseHugeCount(benchmark::State &state) {
  CCalcFolder folder;
  CCalcHarness harness;
  Flows(harness, {{-100, 1}, {10, 1}});
  harness.RunOnCalc(
      [](CCalc &) { Finance::SetFlowField(TFinanceData::Current()->numb.CashFlow, 1, 1, ZQLit("1E12")); });
  for (auto _ : state)
    harness.RunOnCalc([&](CCalc &) {
      CFinancePlotUI::CashflowData graph(TFinanceData::Current()->numb.CashFlow, 0, 0);
      if (graph.Prepare(false) != ERInvalidInput) state.SkipWithError("not refused");
    });
}
BENCHMARK(BM_FinanceRefuseHugeCount)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
  return RunWithPeerRatios(
      argc, argv,
      {{"BM_FinancePlotKeyAmortization", "BM_PlotKeySine", "Plot key, 30-group amortization / Plot key, one sine"},
       {"BM_FinanceTraceStep", "BM_TraceStep", "trace step over amortization groups / over one sine"}});
}
