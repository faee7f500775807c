// The two-variable numeric view: its cache filled cell by cell by the spinner, kept while
// scrolling and cleared by new inputs, the spinner's glyph and timer, the two-field Go To and the
// zoom of x, y or both.
#include <gtest/gtest.h>

#include <map>

#include "kit/core/app_clock.h"
#include "kit/numview/xy_num_view.h"
#include "tests/numview/numview_test_util.h"
#include "ui/events/timers.h"

namespace {

using CCache = ABCXYNumView::CCache;

// It sits at namespace scope so that the capture-free clock lambda in SetUp can read it. Time
// moves only when a test adds to it.
uint32_t fakeNow = 0;

// Two columns computed by the spinner: x + y and x * y; the spinner's calls are counted per row.
class TSums : public ABCXYNumView {
 public:
  TSums(const CPlan &plan, TSettings &x, TGrating &y)
      : ABCXYNumView(plan, CRowSource{&x.grating, &x.table}, x.grating, y) {}
  bool BYO_Active() const override { return IsBYO(); }
  long NumDepCols() const override { return 2; }
  void DepColTitle(CTextBundle &b, long col) const override { b.scaffold.Append(col == 0 ? L'S' : L'P'); }
  void PlaceCache() override {
    // The cache is placed by index, not by screen row. The visible rows are an inclusive range,
    // hence the + 1: rows 3 to 7 make 5.
    cache.SetPlace(IndexOf(firstRow), lastVisibleRow - firstRow + 1, INT64_MAX, NumDepCols(), false);
  }
  void SpinAt(const TSpinInfo &info) override {
    ++spins;
    ++spinsAt[info.index];
    const zqreal x = Aff_RowValue(info.index, 0), y = Aff_RowValue(info.index, 1);
    // info.col counts the computed columns alone, so 0 here is column 2 in Cell, after the x and y
    // columns. Without this store the cell would stay undone and Fill would spin in vain.
    cache.SetTo(info.index, info.col, info.col == 0 ? NumAdd(x, y) : NumMul(x, y));
  }
  void CacheCleared() override { ++cleared; }
  std::wstring Cell(long row, long col) const {
    wchar_t buffer[kTextCapacity + 1];
    const wchar_t *t = TextFor(row, col, kForCell, 200, buffer);
    // The text may lie in the local buffer, so it is copied into the result before the buffer
    // goes. A null becomes an empty string, so callers can't tell the two apart.
    return t ? t : L"";
  }
  long spins = 0, cleared = 0;
  std::map<int64_t, long> spinsAt;
};

class XYNumView : public NumViewFixture {
 protected:
  void SetUp() override {
    NumViewFixture::SetUp();
    // The variable outlives a test and some tests advance it, so it is set again here.
    fakeNow = 1000;
    AppClock.now = [] { return fakeNow; };
  }
  void TearDown() override {
    AppClock.now = KeldaGetNow;
    NumViewFixture::TearDown();
  }
  TSums *OpenSums() {
    TSums *v;
    {
      const Cbitmap::CPlan plan = TablePlan(ABCNumView::kZoomable);
      // The view works on the fixture's own x and y, which is why tests can read the effect of a
      // Go To or a zoom straight from them.
      v = new TSums(plan, x, y);
    }
    Draw();
    return v;
  }
  // Fills the window: slices until the spinner is done (the fake clock never ends a slice).
  void Fill(TSums *v) {
    // The bound keeps a spinner that never finishes from hanging the run; the expectations after
    // it then fail instead.
    for (int i = 0; i < 1000 && v->cache.Active(); ++i) v->cache.Spin();
  }
  TSettings x{"0", "1", "2"};
  // Both inputs start at 0 with step 1, so index n has x = y = n, its sum is 2n and its product n
  // * n. Index 3 gives 6 and 9.
  TGrating y{ZQ_0, ZQ_1, ZQ_2, ZQ_NaN, ZQ_NaN};
};

TEST_F(XYNumView, CellsShowTheSpinnerOrAnEllipsisUntilTheyAreComputed) {
  TSums *v = OpenSums();
  const long top = v->firstRow;
  ASSERT_TRUE(v->cache.Active());
  EXPECT_EQ(v->Cell(top, 0), L"0") << "x of index 0";
  EXPECT_EQ(v->Cell(top + 2, 1), L"2") << "y of index 2";
  EXPECT_EQ(v->Cell(top, 2), L"/") << "the spinner's cell shows the glyph of phase 0";
  EXPECT_EQ(v->Cell(top, 3), L"\u2026");
  EXPECT_EQ(v->Cell(top + 1, 2), L"\u2026");
  Fill(v);
  EXPECT_EQ(v->Cell(top + 3, 2), L"6") << "3 + 3";
  EXPECT_EQ(v->Cell(top + 3, 3), L"9") << "3 * 3";
  EXPECT_FALSE(v->cache.Active());
}

TEST_F(XYNumView, TheGlyphTurnsAtMostEvery300ms) {
  TSums *v = OpenSums();
  const long top = v->firstRow;
  // Pinning the last turn to the current time makes 299 ms fall just short of the limit.
  v->cache.lastTurn = fakeNow;
  fakeNow += 299;
  v->cache.TurnSpinner();
  EXPECT_EQ(v->Cell(top, 2), L"/");
  // The refused turn left the last turn at 1000, so the first step here is 599 ms after it; the
  // later ones are exactly 300 ms apart, which is enough. Four turns lead back to the first glyph.
  const wchar_t *glyphs[] = {L"-", L"\\", L"\u2758", L"/"};
  for (const wchar_t *g : glyphs) {
    fakeNow += 300;
    v->cache.TurnSpinner();
    EXPECT_EQ(v->Cell(top, 2), g);
  }
}

TEST_F(XYNumView, ScrollingOneRowComputesOnlyTheNewRowAndANewStepClearsAll) {
  TSums *v = OpenSums();
  Fill(v);
  const long rows = v->cache.rows;
  ASSERT_GT(rows, 2);
  const long before = v->spins;
  // The index just below the cached window, which scrolling by one row brings in.
  const int64_t newIndex = v->cache.firstIndex + rows;
  v->SetCursor(v->lastVisibleRow + 1, 2, CTableEdit::kCollapse);
  Draw();
  Fill(v);
  EXPECT_EQ(v->spins - before, 2) << "one new row of two columns";
  EXPECT_EQ(v->spinsAt[newIndex], 1 + 1);
  EXPECT_EQ(v->cleared, 1) << "only the first placing cleared the cache";

  // A new x step changes the x behind the cached results, so none of them can be kept.
  v->PerformZoomXY(ABCXYNumView::ZoomXIn);
  Draw();
  EXPECT_EQ(v->cleared, 2);
  uint64_t cell;
  ASSERT_TRUE(v->cache.Cell(v->cache.firstIndex, 0, cell));
  // Nothing has spun since the Draw, so the cell still carries its marker.
  EXPECT_EQ(cell, CCache::PZQ_NotYet) << "every cell is to be computed again";
}

TEST_F(XYNumView, MarkersAndBlanksShowTheirTexts) {
  TSums *v = OpenSums();
  const int64_t first = v->cache.firstIndex;
  v->cache.SetRaw(first, 0, CCache::PZQ_NoValue);
  v->cache.BlankRestOfRow(first, 1);
  v->cache.BlankRestOfCols(first + 1, 1, 1);
  EXPECT_EQ(v->Cell(v->RowOf(first), 3), L"") << "a blank cell is empty";
  EXPECT_EQ(v->Cell(v->RowOf(first + 4), 3), L"");
  EXPECT_NE(v->Cell(v->RowOf(first), 2), L"") << "no value shows its message";
  EXPECT_NE(v->Cell(v->RowOf(first), 2), L"\u2026");
  // The marker and the blank settle both cells of the first row, so the next open cell is column 0
  // of the row after it.
  EXPECT_EQ(v->cache.spinRow, 1) << "the spinner moved on past what was decided";
  EXPECT_EQ(v->cache.spinCol, 0);
}

TEST_F(XYNumView, TheSpinnerTimerRunsOnlyWithTheFocus) {
  CTimers timers;
  CTimers *saved = Timerss;
  // The global must point at the local timers before the view opens, so that the timer it starts
  // lands there.
  Timerss = &timers;
  TSums *v = OpenSums();
  v->ClearCache();
  EXPECT_NE(v->cache.timer, 0) << "work is left and the view has the keys";
  v->FocusChange(false);
  EXPECT_EQ(v->cache.timer, 0);
  v->FocusChange(true);
  EXPECT_NE(v->cache.timer, 0);
  Fill(v);
  // The callback is called by hand; its 0 ends the timer, and the view forgets the id too.
  EXPECT_EQ(CCache::SpinCB(v->cache.timer, v), 0u) << "a full window stops the timer";
  EXPECT_EQ(v->cache.timer, 0);
  // The view goes first, while the global still points at the timers it has used; they die with
  // this test.
  delete v;
  Timerss = saved;
}

TEST_F(XYNumView, GoToStartsTheRowsAtBothValues) {
  TSums *v = OpenSums();
  v->GotoXY(ZQ_1, ZQ_2);
  EXPECT_EQ(Text(x.grating.start), L"1");
  EXPECT_EQ(Text(y.start), L"2");
  Draw();
  const long row = v->RowOf(0);
  EXPECT_EQ(v->Cell(row, 0), L"1");
  EXPECT_EQ(v->Cell(row, 1), L"2");
  EXPECT_EQ(v->Cell(row + 1, 0), L"2") << "x steps by its own step";
}

TEST_F(XYNumView, ZoomingXHalvesOnlyTheXStepAndUndoRestoresBoth) {
  TSums *v = OpenSums();
  EXPECT_EQ(v->NumZoomXYItems(), 9) << "nothing to undo yet";
  v->PerformZoomXY(ABCXYNumView::ZoomXIn);
  EXPECT_EQ(Text(x.grating.step), L"0.5");
  EXPECT_EQ(Text(y.step), L"1");
  EXPECT_EQ(v->NumZoomXYItems(), 10);
  v->PerformZoomXY(ABCXYNumView::ZoomYOut);
  EXPECT_EQ(Text(x.grating.step), L"0.5");
  EXPECT_EQ(Text(y.step), L"2");
  v->PerformZoomXY(ABCXYNumView::ZoomIn);
  EXPECT_EQ(Text(x.grating.step), L"0.25");
  EXPECT_EQ(Text(y.step), L"1");
  v->PerformZoomXY(ABCXYNumView::ZoomUndo);
  // Undo takes back the last zoom alone: the steps return to 0.5 and 2, not to the 1 and 1 they
  // began with.
  EXPECT_EQ(Text(x.grating.step), L"0.5");
  EXPECT_EQ(Text(y.step), L"2");
  const long before = warnings;
  v->ZoomByKey(false);
  EXPECT_EQ(warnings, before + 1) << "the + and - keys only warn";
}

TEST_F(XYNumView, AValueTypedInTheYColumnKeepsTheCursorRowsX) {
  TSums *v = OpenSums();
  v->SetCursor(v->RowOf(3), 1, CTableEdit::kCollapse);
  Draw();
  // The cursor's row holds x = 3 and y = 3. Typing 7 makes the pair (3, 7) the new start, so x
  // moves from 0 to 3 although y was edited.
  v->Aff_Set(R("7"), 0);
  EXPECT_EQ(Text(y.start), L"7");
  EXPECT_EQ(Text(x.grating.start), L"3") << "x of the cursor's row";
}

}  // namespace
