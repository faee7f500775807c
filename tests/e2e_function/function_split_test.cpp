// The Function app's split views, opened as a user does (the View key and its chooser): Plot-Table
// with its table that follows the trace, and Plot-Detail with its detail sketch, the zooms that act
// on it and the test-system text of both.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "apps/function/function_plot_ui.h"
#include "calc/core/calc.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/split_table.h"
#include "kit/plot/view/zoom.h"
#include "decimal/zq.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/gfx/theme.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"
#include "widgets/chooser/choose2.h"

namespace {

using homeentry::Enter;
using namespace zq;
constexpr auto Eval = homeentry::EvalPlain;

constexpr unsigned kF1Blue = 0x0000FF;
constexpr long kViewsPlotDetail = 0, kViewsPlotTable = 1;

bool SameValue(const zqreal &a, const zqreal &b) { return fEQ(&a, &b); }

CPlotUI *View() { return dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis()); }

class FunctionSplitTest : public ::testing::Test {
 protected:
  void CheckSquare() {
    Enter(h, L"F1:=\"X^2\"");
    Enter(h, L"CHECK(1)");
  }

  // The View key, then row n of its chooser.
  void ChooseView(long n) {
    h.PostKey(K_View);
    h.WaitIdle();
    for (long i = 0; i < n; ++i) h.PostKey(K_Down);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }

  // The full Plot view with tracing switched off by its soft key.
  void PlotWithTracingOff() {
    h.PostKey(K_Plot);
    h.WaitIdle();
    h.PostKey(-6);
    h.PostKey(-2);
    h.WaitIdle();
    ASSERT_NE(h.KeyTargetText().find(L" TR:(0) "), std::wstring::npos) << h.KeyTargetText();
  }

  long ZoomChooserRows() {
    if (h.KeyTargetText().find(L"/CAP/") != std::wstring::npos) h.PostKey(-6);
    h.PostKey(-1);
    h.WaitIdle();
    long rows = -1;
    h.RunOnCalc([&](CCalc &) {
      if (auto *c = MessageQueue ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr)
        rows = c->GetNbObjs();
    });
    h.PostKey(K_Esc);
    h.WaitIdle();
    return rows;
  }

  void ZoomRow(long n) {
    if (h.KeyTargetText().find(L"/CAP/") != std::wstring::npos) h.PostKey(-6);
    h.PostKey(-1);
    h.WaitIdle();
    for (long i = 0; i < n; ++i) h.PostKey(K_Down);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }

  std::wstring HomeEval(const wchar_t *text) {
    h.PostKey(K_Home);
    h.WaitIdle();
    return Eval(h, text);
  }

  CCalcFolder folder;
  CCalcHarness h;
};

// Rows of screen column x in the F1 colour.
std::vector<long> CurveRows(CCalcHarness &h, long x) {
  std::vector<long> rows;
  for (long y = 0; y < 219; ++y)
    if ((h.Pixel(x, y) & 0xFFFFFF) == kF1Blue) rows.push_back(y);
  return rows;
}

}  // namespace

TEST_F(FunctionSplitTest, PlotTableTurnsTracingOnInTheTracedColumnAndHalvesTheSketch) {
  CheckSquare();
  PlotWithTracingOff();
  ChooseView(kViewsPlotTable);
  const std::wstring text = h.KeyTargetText();
  // One sketch and the table.
  EXPECT_EQ(text.rfind(L"+# #EQ:1", 0), 0u) << text;
  EXPECT_NE(text.find(L" TR:0 "), std::wstring::npos) << text;
  EXPECT_NE(text.find(L" /MENUS/"), std::wstring::npos) << text;

  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->Table(), nullptr);
    ASSERT_NE(view->Divider(), nullptr);
    EXPECT_EQ(view->Detail(), nullptr);
    EXPECT_EQ(view->Sketch()->width, 160);
    // The traced formula's column, on the row of the tracing value.
    EXPECT_EQ(view->Table()->cursorCol, 1);
    EXPECT_TRUE(SameValue(view->Table()->CurrentRowValue(), view->State().tracingValue));
  });

  // The divider's texture in its three columns.
  for (long x = 160; x < 163; ++x)
    for (long y = 0; y < 12; ++y)
      EXPECT_EQ(h.Pixel(x, y) & 0xFFFFFF, SplitLayout::PatternColour(SplitLayout::kTableDividerTexture, x, y))
          << x << "," << y;

  // The traced cell is marked although the keys stay the sketch's.
  long marked = 0;
  const std::vector<unsigned> screen = h.Framebuffer();
  for (long y = 0; y < 219; ++y)
    for (long x = 163; x < 320; ++x) marked += (screen[size_t(y * 320 + x)] & 0xFFFFFF) == (ThemeColour(4) & 0xFFFFFF);
  EXPECT_GT(marked, 100);

  // The half-width sketch keeps the pixel aspect: x by 0.2 a column, the y range doubled.
  for (long c : {20L, 45L, 60L, 100L, 115L, 140L}) {
    const double x = -15.9 + 0.2 * double(c);
    const double row = (21.8 - x * x) / 43.6 * 218.0;
    const std::vector<long> rows = CurveRows(h, c);
    if (row < 1 || row > 217) continue;
    ASSERT_FALSE(rows.empty()) << "column " << c << " expects row " << row;
    bool near = false;
    for (long y : rows) near |= std::abs(double(y) - row) <= 2.0;
    EXPECT_TRUE(near) << "column " << c << " expects row " << row << ", first " << rows.front();
  }
}

TEST_F(FunctionSplitTest, PlotTableRowsAndTheTraceMoveTogether) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  zqreal before = ZQ_NaN;
  h.RunOnCalc([&](CCalc &) { before = View()->State().tracingValue; });

  // Right moves the table one row and the trace with it, by the sketch's step.
  h.PostKey(K_Right);
  h.PostKey(K_Right);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    const zqreal moved = view->State().tracingValue;
    const zqreal expected = Round12(Add(before, ZQLit("0.4")));
    EXPECT_TRUE(fEQ(&moved, &expected));
    EXPECT_TRUE(SameValue(view->Table()->CurrentRowValue(), moved));
    EXPECT_EQ(view->Sketch()->Cursor().x, view->Sketch()->ColumnOf(moved));
  });

  // A row whose value is the trace's does not trace again: the sketch's cursor, put aside, stays.
  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    ABCPlotUI::ABCTable *table = view->Table();
    CPlotSketch *sketch = view->Sketch();
    sketch->SetCursorPosAndType({10, 10}, false);
    table->DoSetCursor(table->cursorRow, table->cursorCol, 0);
    EXPECT_EQ(sketch->Cursor().x, 10);
    EXPECT_EQ(sketch->Cursor().y, 10);
    // Another row does.
    table->DoSetCursor(table->cursorRow + 1, table->cursorCol, 0);
    EXPECT_EQ(sketch->Cursor().x, sketch->ColumnOf(view->State().tracingValue));
    EXPECT_TRUE(SameValue(table->CurrentRowValue(), view->State().tracingValue));
  });
}

TEST_F(FunctionSplitTest, PlotTableMoreOpensTheTablesMenu) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  h.PostKey(-2);
  h.WaitIdle();
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = MessageQueue && dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()); });
  EXPECT_TRUE(open);
  h.PostKey(K_Esc);
  h.WaitIdle();
}

TEST_F(FunctionSplitTest, PlotTableWithoutFormulasLeavesTracingOff) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.PostKey(K_Enter);  // the note that there is nothing to plot
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  h.PostKey(K_Enter);
  h.WaitIdle();
  const std::wstring text = h.KeyTargetText();
  EXPECT_EQ(text.rfind(L"+# #EQ:0", 0), 0u) << text;
  EXPECT_NE(text.find(L" TR:("), std::wstring::npos) << text;
}

TEST_F(FunctionSplitTest, ACopyOfThreeTableColumnsTakesTheFirstAndTheThird) {
  CheckSquare();
  Enter(h, L"F2:=\"X+1\"");
  Enter(h, L"CHECK(2)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  h.RunOnCalc([&](CCalc &) {
    ABCPlotUI::ABCTable *table = View()->Table();
    ASSERT_NE(table, nullptr);
    table->state |= CTableEdit::kStateSelecting;
    table->anchorRow = table->cursorRow;
    table->anchorCol = 0;
    table->cursorCol = 2;
    table->cursorRow = table->anchorRow + 1;
    std::unique_ptr<CTableEdit::CClipboardArea> area(table->GetClipboardArea());
    EXPECT_EQ(area->ColCount(), 2);
    EXPECT_EQ(area->RowCount(), 2);
    long row = 1, col = 0;
    EXPECT_TRUE(area->ToTable(row, col));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(row, table->anchorRow + 1);
    row = 0, col = 1;
    EXPECT_TRUE(area->ToTable(row, col));
    EXPECT_EQ(col, 2);
    EXPECT_EQ(row, table->anchorRow);
    EXPECT_FALSE(area->Contains(table->anchorRow, 1));
    EXPECT_TRUE(area->Contains(table->anchorRow, 2));
  });
}

TEST_F(FunctionSplitTest, SquareIsHalvedInASplitView) {
  Enter(h, L"Ymin:=-5");
  Enter(h, L"Ymax:=5");
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  ZoomRow(ZoomKindSquare);
  // y height = 31.8 x 218 / 159, halved: the pixel aspect of the full view.
  EXPECT_EQ(HomeEval(L"Ymin"), L"-10.9");
  EXPECT_EQ(Eval(h, L"Ymax"), L"10.9");
  EXPECT_EQ(Eval(h, L"Xmin"), L"-15.9");
}

TEST_F(FunctionSplitTest, PlotDetailShowsTwoSketchesAndWaitsForTheMainOne) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotDetail);
  const std::wstring text = h.KeyTargetText();
  EXPECT_EQ(text.rfind(L"++ #EQ:1", 0), 0u) << text;
  EXPECT_NE(text.find(L" /SEC/ cart:"), std::wstring::npos) << text;

  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    ASSERT_NE(view, nullptr);
    CPlotSketch *main = view->Sketch(), *detail = view->Detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(view->Table(), nullptr);
    EXPECT_TRUE(detail->SharesChartWith(*main));
    // No sculpting beside a second sketch.
    for (const uint8_t *item = view->Fcn_CurrentlyAvailable(); *item != FcnEnd; ++item) EXPECT_NE(*item, FcnSculpt);
    // Both marked: the detail sketch, drawn first, waits with the pattern. (The rows from 202 lie
    // under the empty command line, which GetPixel leaves out.)
    main->flags |= Cwindow::kRepaint;
    detail->flags |= Cwindow::kRepaint;
    detail->Draw();
    for (long y = 0; y < 202; y += 7)
      for (long x = 0; x < 155; x += 5)
        ASSERT_EQ(detail->GetPixel(x, y) & 0xFFFFFF, SplitLayout::PatternColour(SplitLayout::kWaitingTexture, x, y))
            << x << "," << y;
    EXPECT_NE(detail->flags & CPlotSketch::SF_CopyFromMain, 0u);

    // The main sketch's render copies itself into it, two columns to the left.
    main->Draw();
    EXPECT_EQ(detail->flags & CPlotSketch::SF_CopyFromMain, 0u);
    const TPixL cursor = main->Cursor();
    long curve = 0;
    for (long y = 0; y < 202; ++y)
      for (long x = 0; x < 155; ++x) {
        if (std::labs(x + 2 - cursor.x) <= 5 && std::labs(y - cursor.y) <= 5) continue;
        const unsigned d = detail->GetPixel(x, y) & 0xFFFFFF;
        ASSERT_EQ(d, main->GetPixel(x + 2, y) & 0xFFFFFF) << x << "," << y;
        if (d == kF1Blue) ++curve;
      }
    EXPECT_GT(curve, 100);
  });
}

TEST_F(FunctionSplitTest, ZoomOutInPlotDetailZoomsTheDetailAndOffersNoUndo) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ZoomRow(ZoomKindIn);
  // After a zoom of the full view, Undo is offered there.
  EXPECT_EQ(ZoomChooserRows(), 15);
  ChooseView(kViewsPlotDetail);
  EXPECT_EQ(ZoomChooserRows(), 14);

  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    ASSERT_NE(view, nullptr);
    const TDRect before = view->Sketch()->Chart();
    EXPECT_EQ(view->Zoom(CPlotSketch::ZoomX | CPlotSketch::ZoomY | CPlotSketch::ZoomOut), 3);
    // The overview stays; the detail shows twice the width.
    const TDRect after = view->Sketch()->Chart();
    EXPECT_TRUE(fEQ(&after.xX.lower, &before.xX.lower));
    EXPECT_TRUE(fEQ(&after.xX.upper, &before.xX.upper));
    const TDRect d = view->Detail()->Chart();
    const zqreal width = Sub(d.xX.upper, d.xX.lower), expected = ZQLit("31.8");
    EXPECT_TRUE(fEQ(&width, &expected)) << "the detail's width";
    EXPECT_FALSE(view->Detail()->SharesChartWith(*view->Sketch()));
  });
  // The app's window is the main sketch's.
  EXPECT_EQ(HomeEval(L"Xmin"), L"-7.95");
  EXPECT_EQ(Eval(h, L"Xmax"), L"7.95");
}

TEST_F(FunctionSplitTest, ACursorSavedInTheFullViewKeepsItsPlaceInASplitOne) {
  CheckSquare();
  PlotWithTracingOff();
  h.RunOnCalc([&](CCalc &calc) { calc.plotState.SaveCursor(300, 200, false); });
  ChooseView(kViewsPlotDetail);
  const std::wstring text = h.KeyTargetText();
  EXPECT_NE(text.find(L"curs:150,154 "), std::wstring::npos) << text;
}

TEST_F(FunctionSplitTest, TheKeypadPanOfPlotDetailMovesTheDetailSketch) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotDetail);
  // Alpha 6: a quarter of (zoom factor 2 - 1) of the 160 columns, 40 columns of 0.2 to the right.
  h.PostKey(KA_6);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    ASSERT_NE(view, nullptr);
    const TDRect main = view->Sketch()->Chart(), d = view->Detail()->Chart();
    EXPECT_TRUE(SameValue(main.xX.lower, ZQLit("-15.9")));
    EXPECT_TRUE(SameValue(d.xX.lower, ZQLit("-7.9")));
    EXPECT_TRUE(SameValue(d.xX.upper, ZQLit("23.9")));
    EXPECT_TRUE(SameValue(d.yY.lower, main.yY.lower));
    EXPECT_TRUE(SameValue(d.yY.upper, main.yY.upper));
  });
  EXPECT_EQ(HomeEval(L"Xmin"), L"-15.9");
}

TEST_F(FunctionSplitTest, ATapOnATableRowMovesTheTraceAndKeepsThePlotMenu) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  long rowY = -1;
  zqreal below = ZQ_NaN;
  h.RunOnCalc([&](CCalc &) {
    ABCPlotUI::ABCTable *table = View()->Table();
    ASSERT_NE(table, nullptr);
    // The middle of the row below the cursor's, in screen rows.
    long row = -1, col = -1;
    for (long y = 0; y < 219 && rowY < 0; ++y)
      if (table->GetTablePosition(60, y, row, col) && row == table->cursorRow + 1) rowY = y + 8;
    below = table->Aff_RowValue(table->IndexOf(table->cursorRow + 1), 0);
  });
  ASSERT_GE(rowY, 0);
  h.Touch(163 + 100, rowY, 0);
  h.Release(0);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    CPlotUI *view = View();
    EXPECT_TRUE(SameValue(view->State().tracingValue, below));
    EXPECT_EQ(view->Sketch()->Cursor().x, view->Sketch()->ColumnOf(below));
  });
  // The soft keys are still the view's: the first opens the plot's zoom chooser.
  EXPECT_EQ(ZoomChooserRows(), 14);
}

TEST_F(FunctionSplitTest, AutoscaleInPlotTableStoresTheWindowOfTheFullScreen) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  ZoomRow(ZoomKindAutoscale);
  // The half-width sketch samples X from -15.9 to 15.9: it shows Y from 0 to 15.9^2 = 252.81, and
  // the stored window is the middle half of that, which the full screen would show.
  EXPECT_NEAR(std::stod(HomeEval(L"Ymin")), 252.81 / 4, 0.05);
  EXPECT_NEAR(std::stod(Eval(h, L"Ymax")), 252.81 * 3 / 4, 0.05);
}

TEST_F(FunctionSplitTest, TheTangentIsTheMainSketchsAndIsNotCopiedIntoTheDetail) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotDetail);
  // Pixels where the detail sketch differs from the main one two columns to its right, away from
  // the cursors and the command line's rows.
  auto differences = [](CPlotSketch &main, CPlotSketch &detail) {
    const TPixL cursor = main.Cursor();
    long n = 0;
    for (long y = 0; y < 202; ++y)
      for (long x = 0; x < 155; ++x)
        if (!(std::labs(x + 2 - cursor.x) <= 5 && std::labs(y - cursor.y) <= 5))
          n += (detail.GetPixel(x, y) & 0xFFFFFF) != (main.GetPixel(x + 2, y) & 0xFFFFFF);
    return n;
  };
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CFunctionPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    CPlotSketch &main = *view->Sketch(), &detail = *view->Detail();
    view->ToggleTangent();
    main.flags |= Cwindow::kRepaint;
    detail.flags |= Cwindow::kRepaint;
    detail.Draw();
    main.Draw();
    EXPECT_GT(differences(main, detail), 20) << "the tangent shows on the main sketch only";
    view->ToggleTangent();
    // The main sketch takes its tangent off; the detail never had one.
    EXPECT_EQ(differences(main, detail), 0);
  });
}

TEST_F(FunctionSplitTest, AChooserOverTheViewLeavesNoTraceWhenItCloses) {
  CheckSquare();
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotDetail);
  const auto leftHalf = [&] {
    const std::vector<unsigned> screen = h.Framebuffer();
    std::vector<unsigned> out;
    for (long y = 0; y < 202; ++y)
      for (long x = 0; x < 165; ++x) out.push_back(screen[size_t(y * 320 + x)] & 0xFFFFFF);
    return out;
  };
  const std::vector<unsigned> before = leftHalf();
  // Zoom In acts on the detail sketch: the main one is not drawn again, yet the chooser that
  // stood over it is gone.
  ZoomRow(ZoomKindIn);
  EXPECT_TRUE(leftHalf() == before);
  ZoomChooserRows();
  EXPECT_TRUE(leftHalf() == before);
}

TEST_F(FunctionSplitTest, TheCopyChoosersLastRowCopiesTheTablesFirstAndLastColumn) {
  CheckSquare();
  Enter(h, L"F2:=\"X+1\"");
  Enter(h, L"CHECK(2)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  ChooseView(kViewsPlotTable);
  // X, F1 and F2 of the trace's row and the next one.
  h.RunOnCalc([&](CCalc &) {
    ABCPlotUI::ABCTable *table = View()->Table();
    ASSERT_NE(table, nullptr);
    table->state |= CTableEdit::kStateSelecting;
    table->anchorRow = table->cursorRow;
    table->anchorCol = 0;
    table->cursorCol = 2;
    table->cursorRow = table->anchorRow + 1;
  });
  h.PostKey(KS_View);
  h.WaitIdle();
  long rows = -1;
  h.RunOnCalc([&](CCalc &) {
    if (auto *c = MessageQueue ? dynamic_cast<CChoose2 *>(MessageQueue->ActiveCapture()) : nullptr)
      rows = c->GetNbObjs();
    else if (auto *k = Desktop ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr)
      rows = k->GetNbObjs();
  });
  EXPECT_EQ(rows, 12);
  // From the preselected X row to the last one.
  h.PostKey(K_Down);
  h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  std::wstring text;
  h.RunOnCalc([&](CCalc &calc) {
    TClipboard *c = calc.Clipboard();
    if (!c) return;
    bool owned = false;
    wchar_t *t = c->GetText(owned);
    text = t ? t : L"";
    if (owned) std::free(t);
  });
  EXPECT_NE(text.find(L"1.2"), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"0.04"), std::wstring::npos) << text;
}
