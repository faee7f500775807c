// The Spreadsheet's sheet on a calculator of its own: A10000 of the chain A(n) = A(n-1)+1 from an
// empty cache (evaluated by the evaluator's frames, without native recursion per reference), a
// 10,000-element list spread into one column, a sheet of 20,000 records loaded from its struct
// record, and the grid's cursor moved down one row at a time over cached cells with a draw after
// each step (as the Numeric view's BM_ThousandDownStepsDrawn does).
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
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "runtime/shell_workfolder.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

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

// A screen of the calculator's size with the soft-key bar, the timers and the message queue.
struct TScreen {
  CTimers timers{KeldaGetNow};
  CMessageQueue queue;
  CDesktop *desktop;
  Cmenu *bar;

  TScreen() {
    char const *folders[] = {ZQ_FONTS_BUILD_DIR};
    FontSetSearchPaths(folders, 1);
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
    bar = new Cmenu();
    MenuBar = bar;
  }
  ~TScreen() {
    delete bar;
    MenuBar = nullptr;
    delete desktop;
    MessageQueue = nullptr;
    Timerss = nullptr;
  }
};

void BM_ThousandDownStepsDrawn(benchmark::State &state) {
  TSheetCalc c;
  TScreen screen;
  TSpreadsheet *s = c.Sheet();
  for (long r = 1; r <= 1100; ++r)
    for (long col = 1; col <= 5; ++col) {
      TZQObjHolder v(TZQObj::NewReal(r * 10 + col));
      s->get(r, col, s)->SetParam(v.get(), spreadsheet::ParamContent, s);
    }
  auto *grid = new spreadsheet::CSpreadsheet();
  screen.desktop->DoDraw();
  for (auto _ : state) {
    state.PauseTiming();
    s->FirstRow[0] = s->FirstRow[2] = 1;
    s->scrollOffsetX[1] = 0;
    grid->flags |= Cwindow::kRepaint;
    screen.desktop->DoDraw();
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      TKeyEvent down{msgKey, K_Down};
      grid->KeyEvent(&down);
      screen.desktop->DoDraw();
    }
  }
  if (s->CursorRow() != 1001) state.SkipWithError("the cursor did not step down 1000 rows");
  delete grid;
}
BENCHMARK(BM_ThousandDownStepsDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
