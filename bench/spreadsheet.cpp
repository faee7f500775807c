// The Spreadsheet's sheet on a calculator of its own: A10000 of the chain A(n) = A(n-1)+1 from an
// empty cache (evaluated by the evaluator's frames, without native recursion per reference), a
// 10,000-element list spread into one column, a sheet of 20,000 records loaded from its struct
// record, and the grid's cursor moved down one row at a time over cached cells with a draw after
// each step (as the Numeric view's BM_ThousandDownStepsDrawn does); one copied cell pasted down a
// column of 10,000 rows and a copied block of 100 x 100 cells pasted; STAT1 over 10,000 values and
// REGRS over 10,000 pairs; 10,000 rows sorted by a column (against the Numeric view's
// BM_SortTenThousandRows); and redraws of a sheet of one value and of a screen of formulas whose
// values are known, with the evaluations each asks for.
// The firmware's headers come before Qt's, whose keyword macros (slots) would clash with them.
#include "kit/core/app.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_app.h"
#include "apps/spreadsheet/sheet_clipboard.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_sort.h"
#include "apps/spreadsheet/sheet_view.h"
#include "calc/core/calc.h"
#include "objects/eval/zqobj.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "runtime/clock.h"
#include "runtime/fontstream.h"
#include "runtime/shell_workfolder.h"
#include "tests/support/build_paths.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/window_hooks.h"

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
    ShellWorkFolder().init(folder.path() + "/work", nullptr);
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
  zqObj one(TZQObj::NewReal(1L));
  s->get(1, 1, s)->SetParam(one.Get(), spreadsheet::ParamContent, s);
  for (long r = 2; r <= spreadsheet::MaxRows; ++r) {
    const std::wstring text = L"'A" + std::to_wstring(r - 1) + L"+1'";
    zqObj formula(EvalText(text.c_str()));
    s->get(r, 1, s)->SetParam(formula.Get(), spreadsheet::ParamContent, s);
  }
  for (auto _ : state) {
    s->CacheInvalidate();
    zqObj v(spreadsheet::EvalCell(spreadsheet::MaxRows, 1));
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
      zqObj v(TZQObj::NewReal(r * col));
      s->get(r, col, s)->SetParam(v.Get(), spreadsheet::ParamContent, s);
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
    char const *folders[] = {buildpaths::kFontsBuildDir};
    FontSetSearchPaths(folders, 1);
    Timerss = &timers;
    MessageQueue = &queue;
    desktop = new CDesktop(320, 240);
    bar = new Cmenu();
    WindowHooks.menuBar = bar;
  }
  ~TScreen() {
    delete bar;
    WindowHooks.menuBar = nullptr;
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
      zqObj v(TZQObj::NewReal(r * 10 + col));
      s->get(r, col, s)->SetParam(v.Get(), spreadsheet::ParamContent, s);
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

// Redraws of the grid with nothing changed between them, the evaluations each one asks for as a
// counter: a sheet holding one value, and a screen of formulas that all read A1.
void Redraws(benchmark::State &state, bool formulas) {
  TSheetCalc c;
  TScreen screen;
  TSpreadsheet *s = c.Sheet();
  zqObj one(TZQObj::NewReal(5L));
  s->get(1, 1, s)->SetParam(one.Get(), spreadsheet::ParamContent, s);
  for (long r = 1; formulas && r <= 12; ++r)
    for (long col = 2; col <= 6; ++col) {
      const std::wstring text = L"'A1*" + std::to_wstring(r) + L"+" + std::to_wstring(col) + L"'";
      zqObj formula(EvalText(text.c_str()));
      s->get(r, col, s)->SetParam(formula.Get(), spreadsheet::ParamContent, s);
    }
  auto *grid = new spreadsheet::CSpreadsheet();
  screen.desktop->DoDraw();
  const long before = spreadsheet::CellEvaluations();
  for (auto _ : state) {
    grid->flags |= Cwindow::kRepaint;
    screen.desktop->DoDraw();
  }
  state.counters["evaluations_per_redraw"] =
      benchmark::Counter(double(spreadsheet::CellEvaluations() - before), benchmark::Counter::kAvgIterations);
  delete grid;
}

void BM_OneValueSheetRedrawn(benchmark::State &state) { Redraws(state, false); }
BENCHMARK(BM_OneValueSheetRedrawn)->Unit(benchmark::kMicrosecond);

void BM_ScreenOfFormulasRedrawn(benchmark::State &state) { Redraws(state, true); }
BENCHMARK(BM_ScreenOfFormulasRedrawn)->Unit(benchmark::kMicrosecond);

// Values r * 7 mod 101 + c down rows 1..rows of columns 1..cols.
void FillValues(TSpreadsheet *s, long rows, long cols) {
  for (long r = 1; r <= rows; ++r)
    for (long col = 1; col <= cols; ++col) {
      zqObj v(TZQObj::NewReal(r * 7 % 101 + col));
      s->get(r, col, s)->SetParam(v.Get(), spreadsheet::ParamContent, s);
    }
}

// Pastes a block of the range r1..r2 by c1..c2 into the target rectangle as values, each round on
// an emptied target.
void PasteRounds(benchmark::State &state, long r1, long c1, long r2, long c2, long t1, long tc1, long t2, long tc2,
                 long expected) {
  TSheetCalc c;
  TScreen screen;
  TSpreadsheet *s = c.Sheet();
  FillValues(s, r2, c2);
  TClipboard *block = spreadsheet::EncodeSheetBlock(s, L"{}", r1, c1, r2, c2);
  auto *grid = new spreadsheet::CSpreadsheet();
  const long before = long(s->Cells.count);
  for (auto _ : state) {
    state.PauseTiming();
    for (long r = t1; r <= t2; ++r)
      for (long col = tc1; col <= tc2; ++col) s->del(r, col);
    s->Begin(t1, tc1, 0);
    s->End(t2, tc2);
    s->FirstRow[2] = int32_t(t1);
    s->FirstRow[3] = int32_t(tc1);
    state.ResumeTiming();
    block->pasteType = 0;
    grid->PasteEvent(block);
  }
  if (long(s->Cells.count) != before + expected) state.SkipWithError("the paste did not fill the target");
  delete grid;
  free(block);
}

void BM_OneCellPastedDownTenThousandRows(benchmark::State &state) {
  PasteRounds(state, 1, 1, 1, 1, 1, 2, spreadsheet::MaxRows, 2, spreadsheet::MaxRows);
}
BENCHMARK(BM_OneCellPastedDownTenThousandRows)->Unit(benchmark::kMillisecond);

void BM_HundredByHundredBlockPasted(benchmark::State &state) {
  PasteRounds(state, 1, 1, 100, 100, 1, 101, 100, 200, 10000);
}
BENCHMARK(BM_HundredByHundredBlockPasted)->Unit(benchmark::kMillisecond);

// A block formula over 10,000 rows evaluated in its cell, the cache emptied each round.
void BlockRounds(benchmark::State &state, long cols, const wchar_t *formula, const wchar_t *expected) {
  TSheetCalc c;
  TSpreadsheet *s = c.Sheet();
  FillValues(s, spreadsheet::MaxRows, cols);
  zqObj f(EvalText(formula));
  s->get(1, 5, s)->SetParam(f.Get(), spreadsheet::ParamContent, s);
  for (auto _ : state) {
    s->CacheInvalidate();
    zqObj v(spreadsheet::EvalCell(1, 5));
    wchar_t *text = v->print(nullptr);
    const bool ok = text != nullptr && std::wstring(text) == expected;
    free(text);
    if (!ok) {
      state.SkipWithError("the block's anchor is not its name");
      break;
    }
  }
}

void BM_Stat1OverTenThousandValues(benchmark::State &state) {
  BlockRounds(state, 1, L"'STAT1(A1:A10000)'", L"\"STAT1\"");
}
BENCHMARK(BM_Stat1OverTenThousandValues)->Unit(benchmark::kMillisecond);

void BM_RegrsOverTenThousandPairs(benchmark::State &state) {
  BlockRounds(state, 2, L"'REGRS(A1:B10000)'", L"\"REGRS\"");
}
BENCHMARK(BM_RegrsOverTenThousandPairs)->Unit(benchmark::kMillisecond);

void BM_TenThousandRowsSorted(benchmark::State &state) {
  TSheetCalc c;
  TSpreadsheet *s = c.Sheet();
  FillValues(s, spreadsheet::MaxRows, 3);
  s->Begin(1, 1, 0);
  s->End(spreadsheet::MaxRows, 3);
  bool descending = false;
  for (auto _ : state) {
    spreadsheet::SortBlock(s, 2, descending);
    descending = !descending;
  }
  if (s->Cells.count != 3 * spreadsheet::MaxRows) state.SkipWithError("rows were lost");
}
BENCHMARK(BM_TenThousandRowsSorted)->Unit(benchmark::kMillisecond);

}  // namespace
