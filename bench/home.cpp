// Speed of a home-screen entry: parse, evaluate with the built-in table, and print the result, for
// short expressions as users type them; saving and loading the CAS Home state with a full CAS
// history, and listing the stored objects of a calculator with many programs and CAS variables.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/object_lists.h"
#include "cas/caseval.h"
#include "cas/home_state.h"
#include "cas/variables.h"
#include "home/home_rpn.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "runtime/shell_workfolder.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace {

void ParseEvalPrint(benchmark::State &state, const wchar_t *text) {
  for (auto _ : state) {
    TZQObj *r = EvalText(text);
    if (r == nullptr || r->IsError()) {
      state.SkipWithError("the entry fails");
      if (r) r->Delete();
      break;
    }
    wchar_t *shown = r->print(nullptr, false);
    benchmark::DoNotOptimize(shown);
    free(shown);
    r->Delete();
  }
}

void BM_HomeSum(benchmark::State &state) { ParseEvalPrint(state, L"2+3"); }
BENCHMARK(BM_HomeSum);

void BM_HomeTrigIdentity(benchmark::State &state) { ParseEvalPrint(state, L"SIN(1)^2+COS(1)^2"); }
BENCHMARK(BM_HomeTrigIdentity);

// The sum of two 10-element lists, element by element.
void BM_HomeListSum(benchmark::State &state) {
  ParseEvalPrint(state, L"{1,2,3,4,5,6,7,8,9,10}+{10,9,8,7,6,5,4,3,2,1}");
}
BENCHMARK(BM_HomeListSum);

// A calculator on a work folder of its own with a full CAS history: 64 entries and their results.
struct TCasCalc {
  QTemporaryDir folder;
  CCalc calc;

  TCasCalc() {
    ShellWorkFolder().init(folder.path() + "/work", nullptr);
    CasStateForget();
    CasHistoryClear();
    for (int i = 0; i < CalcHistorySize / 2; ++i) {
      TCasValue entry{}, result{};
      CasEvaluate(("x^" + std::to_string(i) + "+" + std::to_string(i) + "/3").c_str(), &result);
      CasEvaluate(std::to_string(i).c_str(), &entry);
      CasPushEntry(&entry, &result);
      CasValueRelease(&entry);
      CasValueRelease(&result);
    }
  }
};

void BM_CasStateSave(benchmark::State &state) {
  TCasCalc c;
  long size = 0;
  for (auto _ : state) {
    unsigned char *image = CasStateImage(&size);
    benchmark::DoNotOptimize(image);
    free(image);
  }
  state.counters["bytes"] = double(size);
}
BENCHMARK(BM_CasStateSave)->Unit(benchmark::kMillisecond);

void BM_CasStateLoad(benchmark::State &state) {
  TCasCalc c;
  long size = 0;
  unsigned char *image = CasStateImage(&size);
  for (auto _ : state) {
    CPersistenceMemoryStream stream(image, size);
    if (!CasStateLoadFrom(stream, true)) state.SkipWithError("the state does not load");
  }
  free(image);
}
BENCHMARK(BM_CasStateLoad)->Unit(benchmark::kMillisecond);

// 1,000 programs and 100 CAS variables.
void BM_ListAllVars(benchmark::State &state) {
  TCasCalc c;
  for (int i = 0; i < 1000; ++i) c.calc.AddProgram(new CProgram((L"P" + std::to_wstring(i)).c_str(), true));
  for (int i = 0; i < 100; ++i) {
    TCasValue v{};
    CasEvaluate(("v" + std::to_string(i) + ":=[1,2," + std::to_string(i) + "]").c_str(), &v);
    CasValueRelease(&v);
  }
  int64_t listed = 0;
  for (auto _ : state) {
    TListStruct *list = ListAllVars(0, true, nullptr, true, true, false);
    listed = list->count;
    list->Free();
  }
  state.counters["listed"] = double(listed);
  PurgeAllCasVar();
}
BENCHMARK(BM_ListAllVars)->Unit(benchmark::kMillisecond);

// "3 4 +" entered on a full RPN stack of 128 items: two pushes that each drop the oldest item, the
// addition taking two levels, and the stack window's layout steps (plain-text display).
void BM_RpnEntryOnAFullStack(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  CCalc calc;
  calc.calcData.VariousFlagsBitField &= ~4u;  // plain-text display: no trees to build
  calc.SetEntryMode(CalcEntryRPN);
  HomeScreen::CHomeRPN stack(nullptr, 0, 0, 320, 220);
  for (long i = 0; i < CalcHistorySize; ++i) calc.AddToStack(TZQObj::NewReal(i + 1L), {uint32_t(i) << 3, 0}, true);
  long errorAt = 0;
  for (auto _ : state) {
    if (!stack.DoEnter(L"3 4 +", &errorAt, false, false)) {
      state.SkipWithError("the entry fails");
      break;
    }
  }
  state.counters["levels"] = double(calc.calcData.RPNstackSize);
}
BENCHMARK(BM_RpnEntryOnAFullStack)->Unit(benchmark::kMicrosecond);

// A field's text of 100 tokens evaluated in RPN on a private stack: 50 numbers and 49 additions
// and a last negation.
void BM_VirtualRpnEval100Tokens(benchmark::State &state) {
  QTemporaryDir folder;
  ShellWorkFolder().init(folder.path() + "/work", nullptr);
  CCalc calc;
  calc.SetEntryMode(CalcEntryRPN);
  std::wstring text = L"1";
  for (int i = 2; i <= 50; ++i) text += L" " + std::to_wstring(i) + L" +";
  text += L" NEG";
  for (auto _ : state) {
    TZQObj *value = VirtualRPN::virtualRpnEvalInner(text.c_str(), nullptr, true);
    if (value == nullptr || value->IsError()) {
      state.SkipWithError("the text fails");
      break;
    }
    value->Delete();
  }
}
BENCHMARK(BM_VirtualRpnEval100Tokens)->Unit(benchmark::kMicrosecond);

}  // namespace
