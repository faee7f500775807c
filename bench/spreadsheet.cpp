// The Spreadsheet's sheet on a calculator of its own: A10000 of the chain A(n) = A(n-1)+1 from an
// empty cache (evaluated by the evaluator's frames, without native recursion per reference), a
// 10,000-element list spread into one column, and a sheet of 20,000 records loaded from its
// struct record.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "apps/framework/app.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_app.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_view.h"
#include "calc/core/calc.h"
#include "objects/core/object_hold.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "runtime/shell_workfolder.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

namespace {

using spreadsheet::TSpreadsheet;

// A calculator on a work folder of its own with a Spreadsheet app as the current app.
struct TSheetCalc {
  QTemporaryDir folder;
  CCalc *calc;
  CApp *app;

  TSheetCalc() {
    ShellWorkFolder.init(folder.path() + "/work", nullptr);
    calc = new CCalc;
    app = new CApp(spreadsheet::AppType, nullptr);
    calc->services.currentApp = app;
  }
  ~TSheetCalc() {
    calc->services.currentApp = nullptr;
    delete app;
    delete calc;
  }
  TSpreadsheet *Sheet() { return spreadsheet::SheetOf(app); }
};

void BM_ChainOfTenThousandFromAnEmptyCache(benchmark::State &state) {
  TSheetCalc c;
  TSpreadsheet *s = c.Sheet();
  TZQObjHolder one(TZQObj::NewReal(1L));
  s->get(1, 1, s)->SetParam(one.get(), spreadsheet::ParamContent, s);
  for (long r = 2; r <= spreadsheet::MaxRows; ++r) {
    const std::wstring text = L"'A" + std::to_wstring(r - 1) + L"+1'";
    TZQObjHolder formula(EvalText(text.c_str()));
    s->get(r, 1, s)->SetParam(formula.get(), spreadsheet::ParamContent, s);
  }
  for (auto _ : state) {
    s->CacheInvalidate();
    TZQObjHolder v(spreadsheet::EvalCell(spreadsheet::MaxRows, 1));
    long n = 0;
    if (!v->GetInteger(&n) || n != spreadsheet::MaxRows) {
      state.SkipWithError("the chain does not give 10000");
      break;
    }
  }
}
BENCHMARK(BM_ChainOfTenThousandFromAnEmptyCache)->Unit(benchmark::kMillisecond);

void BM_ListOfTenThousandSpreadIntoAColumn(benchmark::State &state) {
  TSheetCalc c;
  TSpreadsheet *s = c.Sheet();
  for (auto _ : state) {
    state.PauseTiming();
    s->OnFree();
    s->MaxRowCell[0] = s->MaxRowCell[1] = 1;
    s->FirstRow[2] = s->FirstRow[3] = 1;
    s->SelectionOff();
    state.ResumeTiming();
    if (spreadsheet::StoreEntry(L"MAKELIST(X,X,1,10000)", false, true) != spreadsheet::EntrySpread ||
        s->Cells.count != 10000) {
      state.SkipWithError("the list is not spread");
      break;
    }
  }
}
BENCHMARK(BM_ListOfTenThousandSpreadIntoAColumn)->Unit(benchmark::kMillisecond);

void BM_TwentyThousandRecordsLoaded(benchmark::State &state) {
  TSheetCalc c;
  TSpreadsheet *s = c.Sheet();
  for (long r = 1; r <= 10000; ++r)
    for (long col = 1; col <= 2; ++col) {
      TZQObjHolder v(TZQObj::NewReal(r * col));
      s->get(r, col, s)->SetParam(v.get(), spreadsheet::ParamContent, s);
    }
  CPersistenceMemoryStream out;
  if (SaveStruct(out, spreadsheet::SheetRecord, s, nullptr) != 0) state.SkipWithError("not saved");
  for (auto _ : state) {
    CPersistenceMemoryStream in(out.Bytes(), out.Length());
    void *object = nullptr;
    LoadStruct(in, spreadsheet::SheetRecord, object, nullptr);
    auto *loaded = static_cast<TSpreadsheet *>(object);
    if (loaded == nullptr || loaded->Cells.count != 20000) {
      state.SkipWithError("the sheet is not loaded");
      break;
    }
    loaded->OnFree();
    free(loaded);
  }
}
BENCHMARK(BM_TwentyThousandRecordsLoaded)->Unit(benchmark::kMillisecond);

}  // namespace
