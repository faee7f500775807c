// The Parametric app driven through the harness: its settings and their checks, the checks of its
// pairs, its older files cut short, the circle it plots, Go To of a point on and off the curve, the
// copies of its Plot-Table and autoscale pair by pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "apps/parametric/parametric_app.h"
#include "kit/curve/graphing_symb.h"
#include "apps/parametric/parametric_plot_ui.h"
#include "decimal/constants.h"
#include "kit/plot/view/caption.h"
#include "decimal/zq.h"
#include "tests/support/cas_ranges.h"
#include "tests/support/graphing_app_session.h"
#include "kit/core/app_clock.h"
#include "runtime/calc_services.h"
#include "ui/events/key_codes.h"
#include "ui/windows/screen_copy.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "ui/windows/message_box.h"

namespace {

using graphingapp::Value;

class ParametricApp : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 5); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ParametricApp, SettingsOfAFreshAppAndTheirChecks) {
  const std::pair<const wchar_t *, const wchar_t *> values[] = {
      {L"Tmin", L"0"},    {L"Tmax", L"12"},     {L"Tstep", L"0.05"},   {L"Xmin", L"-15.9"},
      {L"Ymax", L"10.9"}, {L"NumStep", L"0.1"}, {L"ISCHECK(1)", L"0"},
  };
  for (const auto &[name, shown] : values) EXPECT_EQ(Value(h, name), shown) << name;
  EXPECT_EQ(Value(h, L"Tstep:=0"), L"error 18");
  EXPECT_EQ(Value(h, L"Xzoom:=1"), L"error 18");
  EXPECT_EQ(Value(h, L"Tstep"), L"0.05") << "a refused store changes nothing";
  EXPECT_EQ(Value(h, L"Tstep:=0.1"), L"0.1");
}

TEST_F(ParametricApp, PairsAreCheckedWhenBothFormulasAreThere) {
  // {entry, result}: CHECK names a pair by its digit, 0 the tenth.
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"X2:=\"T\"", L"T"},           {L"CHECK(2)", L"error 64"},     {L"ISCHECK(2)", L"0"},
      {L"CHECK(1.5)", L"error 47"},   {L"CHECK(-1)", L"error 18"},    {L"CHECK(10)", L"error 18"},
      {L"X0:=\"COS(T)\"", L"COS(T)"}, {L"Y0:=\"SIN(T)\"", L"SIN(T)"}, {L"CHECK(0)", L"1"},
      {L"ISCHECK(0)", L"1"},          {L"UNCHECK(0)", L"1"},          {L"ISCHECK(0)", L"0"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
}

TEST_F(ParametricApp, TheSymbolicViewChecksAPairOnceBothAreDefined) {
  h.PostKey(K_Symb);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    using Symb = TGraphingSymb<TParametricData>;
    zqObj x, y;
    ASSERT_TRUE(x.Parse(L"T"));
    ASSERT_TRUE(y.Parse(L"T^2"));
    ASSERT_TRUE(Symb::SetFormulaCB(2, 2, x.Get()));
    EXPECT_FALSE(Symb::IsCheckedCB(2)) << "X3 alone";
    ASSERT_TRUE(Symb::SetFormulaCB(2, 6, y.Get()));
    EXPECT_TRUE(Symb::IsCheckedCB(2)) << "Y3 after X3 checks pair 3";
    ASSERT_TRUE(Symb::SetFormulaCB(2, 2, nullptr));
    EXPECT_FALSE(Symb::IsCheckedCB(2)) << "clearing X3 unchecks it";
  });
}

TEST_F(ParametricApp, AnOlderRawBlockCutShortKeepsItsWindowAndDefaults) {
  h.RunOnCalc([](CCalc &) {
    std::vector<unsigned char> image(480, 0);
    const wchar_t *window[] = {L"-2", L"8", L"-1", L"5"};
    for (int i = 0; i < 4; ++i) {
      zqObj o;
      ASSERT_TRUE(o.Parse(window[i]));
      zqreal r = o.AsReal();
      memcpy(image.data() + 16 * i, &r, sizeof r);
    }
    const zqreal tmax = ZQLit("99");
    memcpy(image.data() + 344 + 16, &tmax, sizeof tmax);
    TApp record = AppParametric;
    record.data = nullptr;
    ASSERT_TRUE(TParametricData::Kit::Load(0, image.data(), 200, &record, TParametricData::RawTag));
    auto *d = static_cast<TParametricData *>(record.data);
    ASSERT_NE(d, nullptr);
    const zqreal eight = ZQLit("8");
    EXPECT_TRUE(fEQ(&d->grdata.r.xX.upper, &eight)) << "the window is in the first 128 bytes";
    EXPECT_TRUE(fEQ(&d->plot.range.upper, &TParametricData::defaults.plot.range.upper)) << "Tmax lies past byte 200";
    EXPECT_TRUE(fEQ(&d->plot.step, &TParametricData::defaults.plot.step));
    d->symb.FreeFormulas();
    free(d);
  });
}

// The Plot view names its variable T (the block's) and a copy of the trace takes T along.
TEST_F(ParametricApp, ThePlotViewIsOverTAndItsTraceCopiesT) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CParametricPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetVariableName(), L"T");
    EXPECT_STREQ(view->TracedVariableName(), L"T");
    EXPECT_EQ(view->Copy_Trace_NumItems(), 1);
  });
}

TEST_F(ParametricApp, TheCircleIsDrawnInTheFirstColour) {
  EXPECT_EQ(Value(h, L"X1:=\"8*COS(T)\""), L"8*COS(T)");
  EXPECT_EQ(Value(h, L"Y1:=\"8*SIN(T)\""), L"8*SIN(T)");
  EXPECT_EQ(Value(h, L"CHECK(1)"), L"1");
  h.PostKey(K_Plot);
  h.WaitIdle();
  const TPixL right = graphingapp::PixelOf(h, ZQLit("8"), ZQ_0);
  const TPixL top = graphingapp::PixelOf(h, ZQ_0, ZQLit("8"));
  const TPixL inside = graphingapp::PixelOf(h, ZQLit("2.5"), ZQLit("2.5"));
  ASSERT_GE(right.x, 0);
  EXPECT_EQ(h.Pixel(right.x, right.y) & 0xFFFFFF, 0x0000FFu) << "(8, 0)";
  EXPECT_EQ(h.Pixel(top.x, top.y) & 0xFFFFFF, 0x0000FFu) << "(0, 8)";
  EXPECT_NE(h.Pixel(inside.x, inside.y) & 0xFFFFFF, 0x0000FFu) << "(2.5, 2.5) lies inside";
}

TEST_F(ParametricApp, GoToAPointFindsTheNearestParameter) {
  Value(h, L"X1:=\"COS(T)\"");
  Value(h, L"Y1:=\"SIN(T)\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    ASSERT_TRUE(view.IsTracing());
    EXPECT_TRUE(zqIsZero(&view.State().tracingValue)) << "the trace starts at Tmin";
    // No point of the circle is nearer (100, 0) than the trace's own.
    view.Gotoxy(ZQLit("100"), ZQ_0);
  });
  EXPECT_EQ(Value(h, L"ROUND(COS(T),6)"), L"1") << "the trace stays on (1, 0)";
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) { view.Gotoxy(ZQ_0, ZQ_1); });
  EXPECT_EQ(Value(h, L"T"), L"1.57079632679");
  EXPECT_EQ(Value(h, L"ROUND(Y,6)"), L"1") << "the strike point is on (0, 1)";
}

}  // namespace

namespace {

// The app list holds the app with the type's own record, and starting it opens its first view.
TEST(ParametricAppList, StartingTheListedAppOpensItsSymbolicView) {
  CCalcFolder folder;
  CCalcHarness h;
  bool listed = false, started = false;
  h.RunOnCalc([&](CCalc &calc) {
    for (long i = 0; i < AppCount(); ++i)
      if (CApp *app = AppAt(i); app->record.type == 5) {
        listed = app->record.base == AppParametric.base;
        calc.StartApp(app, true, true, true);
        started = CurrentApp() == app;
      }
  });
  h.WaitIdle();
  EXPECT_TRUE(listed);
  EXPECT_TRUE(started);
}

}  // namespace

namespace {

// Plot-Table shows the table beside the plot, its rows T by Tstep from the trace.
TEST_F(ParametricApp, PlotTableShowsTheValuesOfThePair) {
  Value(h, L"X1:=\"COS(T)\"");
  Value(h, L"Y1:=\"SIN(T)\"");
  Value(h, L"CHECK(1)");
  h.RunOnCalc([](CCalc &) {
    const TView &row = BaseApps[5]->views[ViewPlotTable];
    row.Start(&row);
  });
  h.WaitIdle();
  bool table = false;
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &sketch) {
    table = view.HasSplitTable();
    const zqreal step = sketch.VStep(), tstep = ZQLit("0.05");
    EXPECT_TRUE(fEQ(&step, &tstep)) << "the sketch steps by Tstep";
  });
  EXPECT_TRUE(table);
}

}  // namespace

namespace {

// A trace step moves T by Tstep and the point along the pair; up and down step over whole pairs.
TEST_F(ParametricApp, TheTraceStepsAlongTAndFromPairToPair) {
  for (const wchar_t *entry :
       {L"X1:=\"COS(T)\"", L"Y1:=\"SIN(T)\"", L"X2:=\"2*COS(T)\"", L"Y2:=\"2*SIN(T)\"", L"CHECK(1)", L"CHECK(2)"})
    Value(h, entry);
  h.PostKey(K_Plot);
  h.PostKey(K_Right);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"T"), L"0.05");
  EXPECT_EQ(Value(h, L"ROUND(X-COS(0.05),9)"), L"0") << "the point of X1, Y1 at T";
  // The caption: the parameter, then the traced point as a coordinate pair.
  std::wstring caption;
  h.RunOnCalc([&](CCalc &) {
    ABCCaption *c = ABCPlotUI::BaseThis() ? ABCPlotUI::BaseThis()->Caption() : nullptr;
    ASSERT_NE(c, nullptr);
    wchar_t buffer[128] = L"";
    const CStrScaff_NC text{127, buffer, buffer};
    c->Drat(&text);
    *text.position = 0;
    caption = buffer;
  });
  EXPECT_EQ(caption.rfind(L"T: 0.05 (0.99875", 0), 0u) << caption;
  EXPECT_NE(caption.find(L",\u20094.997"), std::wstring::npos) << caption;
  EXPECT_EQ(caption.back(), L')') << caption;
  h.PostKey(K_Down);
  h.WaitIdle();
  uint32_t traced = 1;
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) { traced = view.LastTracedEQ(); });
  EXPECT_EQ(traced, 2u) << "the X formula of the second pair";
  EXPECT_EQ(Value(h, L"ROUND(X-2*COS(0.05),9)"), L"0");
}

// The caption lays T and the point out in the room it draws in, within its insets: the whole text,
// the closing parenthesis too, fits there, whatever digits the coordinates take.
TEST_F(ParametricApp, TheTracedPointFitsTheCaptionItIsDrawnIn) {
  struct TCase {
    const wchar_t *x, *y;
    int steps;
  };
  const TCase cases[] = {
      {L"3*COS(T)", L"3*SIN(2*T)", 5},
      {L"3*COS(T)", L"3*SIN(2*T)", 17},
      {L"-1234.56789*COS(T)", L"-9876.54321*SIN(T)", 3},
      {L"T/7", L"-T/3", 1},
  };
  for (const TCase &c : cases) {
    Value(h, std::wstring(L"X1:=\"") + c.x + L"\"");
    Value(h, std::wstring(L"Y1:=\"") + c.y + L"\"");
    Value(h, L"CHECK(1)");
    h.PostKey(K_Plot);
    for (int i = 0; i < c.steps; ++i) h.PostKey(K_Right);
    h.WaitIdle();
    std::wstring caption;
    long advance = 0, room = 0;
    h.RunOnCalc([&](CCalc &) {
      ABCCaption *caption_ = ABCPlotUI::BaseThis() ? ABCPlotUI::BaseThis()->Caption() : nullptr;
      ASSERT_NE(caption_, nullptr);
      wchar_t buffer[128] = L"";
      const CStrScaff_NC text{127, buffer, buffer};
      {
        const ABCCaption::CInsetDraw inset(*caption_, caption_->LeftInset(), caption_->RightInset());
        caption_->Drat(&text);
        room = caption_->width;
      }
      *text.position = 0;
      caption = buffer;
      advance = ABCCaption::DratTextAdvance(buffer);
    });
    EXPECT_EQ(caption.back(), L')') << caption;
    EXPECT_LE(advance, room) << caption;
    h.PostKey(K_Symb);
    h.WaitIdle();
  }
}

}  // namespace

namespace {

// Drawing commands of programs follow the app's window: PIXON lights the pixel the Plot view's
// mapper gives for the point.
TEST_F(ParametricApp, PixonFollowsThePlotWindow) {
  for (const wchar_t *entry :
       {L"Xmin:=0", L"Xmax:=10", L"Ymin:=0", L"Ymax:=10", L"X1:=\"T\"", L"Y1:=\"1\"", L"CHECK(1)"})
    Value(h, entry);
  h.PostKey(K_Plot);
  h.WaitIdle();
  const TPixL p = graphingapp::PixelOf(h, ZQLit("5"), ZQLit("5"));
  ASSERT_GE(p.x, 0);
  EXPECT_NE(h.Pixel(p.x, p.y) & 0xFFFFFF, 0xFF0000u);
  Value(h, L"PIXON(5,5,#FF0000h)");
  h.WaitIdle();
  EXPECT_EQ(h.Pixel(p.x, p.y) & 0xFFFFFF, 0xFF0000u) << p.x << "," << p.y;
}

}  // namespace

namespace {

// The window, as Home reads it after the Plot view's change.
std::wstring Window(CCalcHarness &h) { return Value(h, L"{Xmin,Xmax,Ymin,Ymax}"); }

// The CAS's graphics ranges follow the window once the app changes view.
TEST_F(ParametricApp, TheCasXMinimumFollowsXminAfterAViewChange) {
  h.PostKey(K_Cas);
  h.WaitIdle();
  EXPECT_EQ(casranges::XMin(h), -15.9);
  h.PostKey(K_Home);
  h.WaitIdle();
  graphingapp::StartAppOfType(h, 5);
  Value(h, L"Xmin:=-2");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.PostKey(K_Cas);
  h.WaitIdle();
  EXPECT_EQ(casranges::XMin(h), -2);
}

// Typed into the Symbolic view, X1 then Y1 (the cursor moves on to Y1), the pair is checked and
// the Plot key draws the circle in the first colour.
TEST_F(ParametricApp, APairTypedInTheSymbolicViewIsPlotted) {
  h.PostKey(K_Symb);
  h.WaitIdle();
  for (const wchar_t *formula : {L"8*COS(T)", L"8*SIN(T)"}) {
    h.PostText(formula);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
  EXPECT_EQ(Value(h, L"ISCHECK(1)"), L"1");
  h.PostKey(K_Plot);
  h.WaitIdle();
  const TPixL right = graphingapp::PixelOf(h, ZQLit("8"), ZQ_0);
  const TPixL top = graphingapp::PixelOf(h, ZQ_0, ZQLit("8"));
  const TPixL inside = graphingapp::PixelOf(h, ZQLit("2.5"), ZQLit("2.5"));
  ASSERT_GE(right.x, 0);
  EXPECT_EQ(h.Pixel(right.x, right.y) & 0xFFFFFF, 0x0000FFu) << "(8, 0)";
  EXPECT_EQ(h.Pixel(top.x, top.y) & 0xFFFFFF, 0x0000FFu) << "(0, 8)";
  EXPECT_NE(h.Pixel(inside.x, inside.y) & 0xFFFFFF, 0x0000FFu) << "(2.5, 2.5)";
}

using Table = CParametricPlotUI::CParametricTable;

// The Plot-Table of two pairs, the trace at T = 0.5.
class ParametricTable : public ParametricApp {
 protected:
  void SetUp() override {
    ParametricApp::SetUp();
    for (const wchar_t *entry :
         {L"Tmin:=0.5", L"X1:=\"COS(T)\"", L"Y1:=\"SIN(T)\"", L"X2:=\"T\"", L"Y2:=\"2*T\"", L"CHECK(1)", L"CHECK(2)"})
      Value(h, entry);
    // Plot, then the second row of the View key's list.
    h.PostKey(K_Plot);
    h.PostKey(K_View);
    h.WaitIdle();
    h.PostKey(K_Down);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
  // Runs job with the table on the calculator's thread.
  void OnTable(const std::function<void(Table &)> &job) {
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
      auto *table = view ? dynamic_cast<Table *>(view->Table()) : nullptr;
      ASSERT_NE(table, nullptr);
      job(*table);
    });
  }
  // The texts a copy of the table's area takes, row by row.
  std::vector<std::vector<std::wstring>> Copied() {
    std::vector<std::vector<std::wstring>> rows;
    OnTable([&](Table &table) {
      std::unique_ptr<CTableEdit::CClipboardArea> area(table.GetClipboardArea());
      for (long r = 0; r < area->RowCount(); ++r) {
        rows.emplace_back();
        for (long c = 0; c < area->ColCount(); ++c) {
          bool owned = false;
          const wchar_t *text = CTableEdit::CClipboardArea::GetClipboardItemCB(r, c, area.get(), owned);
          rows.back().push_back(text ? text : L"(none)");
          if (owned) std::free(const_cast<wchar_t *>(text));
        }
      }
    });
    return rows;
  }
  // Puts the cursor on column col of the trace's row, with or without a selection from column from.
  void Cursor(long col, long from = -1) {
    OnTable([&](Table &table) {
      table.cursorCol = col;
      if (from < 0) return;
      table.state |= CTableEdit::kStateSelecting;
      table.anchorRow = table.cursorRow;
      table.anchorCol = from;
    });
  }
};

using Rows = std::vector<std::vector<std::wstring>>;

TEST_F(ParametricTable, ThePairsStandSideBySideWithTInTheBottomLine) {
  OnTable([](Table &table) {
    EXPECT_EQ(table.HasVariableColumn(), 0);
    EXPECT_EQ(table.MaxCols(), 4) << "X1, Y1, X2, Y2";
    EXPECT_EQ(table.cursorCol, 0) << "the traced X1";
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    const wchar_t *bottom = table.TextFor(table.cursorRow, table.cursorCol, ABCNumView::kForBottom, LONG_MAX, buffer);
    EXPECT_STREQ(bottom, L"T: 0.5");
  });
}

TEST_F(ParametricTable, ACopyOfOneCellTakesItsPairAndWithTheTColumnItsT) {
  EXPECT_EQ(Copied(), (Rows{{L"0.87758256189", L"0.479425538604"}})) << "X1 and Y1 of T = 0.5";
  Cursor(3);
  EXPECT_EQ(Copied(), (Rows{{L"0.5", L"1"}})) << "from Y2: X2 and Y2";
  bool checked = true;
  OnTable([&](Table &table) {
    TStringID text = 0;
    THelpID help = 0;
    EXPECT_TRUE(table.MoreVisibleFunc(Table::kMoreTColumn, text, help, checked));
    EXPECT_FALSE(checked);
    table.MoreClickFunc(Table::kMoreTColumn);
    EXPECT_TRUE(table.MoreVisibleFunc(Table::kMoreTColumn, text, help, checked));
  });
  EXPECT_TRUE(checked) << "Include T is checked once on";
  EXPECT_EQ(Copied(), (Rows{{L"0.5", L"0.5", L"1"}})) << "T, X2, Y2";
  Cursor(0);
  EXPECT_EQ(Copied(), (Rows{{L"0.5", L"0.87758256189", L"0.479425538604"}})) << "T, X1, Y1";
}

TEST_F(ParametricTable, WithTheHeadingsTheCopyStartsWithTheQuotedT) {
  OnTable([](Table &table) {
    table.MoreClickFunc(Table::kMoreTColumn);
    table.flags |= ABCNumView::kCopyHeadings;
  });
  Cursor(1, 0);
  const Rows rows = Copied();
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].size(), 3u);
  EXPECT_EQ(rows[0][0], L"\"T\"");
  EXPECT_NE(rows[0][1].find(L"X1"), std::wstring::npos) << rows[0][1];
  EXPECT_EQ(rows[1], (std::vector<std::wstring>{L"0.5", L"0.87758256189", L"0.479425538604"}));
  // The copy as the clipboard holds it, column by column: the T column first.
  std::wstring text;
  h.RunOnCalc([&](CCalc &calc) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    view->CopyTableSelection();
    TClipboard *c = calc.Clipboard();
    ASSERT_NE(c, nullptr);
    bool owned = false;
    wchar_t *t = c->GetText(owned);
    text = t ? t : L"";
    if (owned) std::free(t);
  });
  EXPECT_EQ(text.rfind(L"{ { \"T\", 0.5 }, { \"X1\"", 0), 0u) << text;
}

// Autoscale offers one row per pair, X's definition cut short, and samples both of its formulas.
TEST_F(ParametricApp, AutoscaleTakesThePairChosen) {
  for (const wchar_t *entry :
       {L"X1:=\"8*COS(T)\"", L"Y1:=\"8*SIN(T)\"", L"X2:=\"T\"", L"Y2:=\"2*T\"", L"CHECK(1)", L"CHECK(2)"})
    Value(h, entry);
  h.PostKey(K_Plot);
  h.WaitIdle();
  std::wstring row;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ABCAutoscale *a = view->TheAutoscale();
    ASSERT_NE(a, nullptr);
    row = a->Item_Text_OnePlot(0);
    ABCAutoscale::Item_Chosen(a, 0, true, nullptr);
  });
  EXPECT_EQ(row, L"X1(T)=8*COS\u2026, Y1(T)=8*SIN(T)");
  h.PostKey(K_Home);
  h.WaitIdle();
  const std::wstring window = Window(h);
  EXPECT_EQ(Value(h, L"Xmax"), L"8") << window;
  EXPECT_EQ(Value(h, L"Ymax<8.01 AND Ymin>-8.01 AND Xmin<-7.9"), L"1") << window << ": the circle alone";
}

}  // namespace

namespace {

TEST_F(ParametricApp, PlotSetupHoldsTheRangeAndStepAboveTheWindowRows) {
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->def->editCount, 9);
    // Each field: its row, its column and the label of its line (0: none, on the line before).
    const struct {
      long x, y;
      TStringID label;
    } fields[] = {{62, 24, 0x3C00},  {191, 24, 0},  {62, 50, 0x3C01},  {62, 76, 0x1C06}, {191, 76, 0},
                  {62, 102, 0x1C07}, {191, 102, 0}, {62, 128, 0x2001}, {62, 154, 0x2003}};
    for (long i = 0; i < 9; ++i) {
      EXPECT_EQ(d->def->edits[i].x, fields[i].x) << i;
      EXPECT_EQ(d->def->edits[i].y, fields[i].y) << i;
      EXPECT_EQ(d->def->edits[i].label.id, fields[i].label) << i;
    }
    EXPECT_EQ(d->def->next->chooseCount, 2) << "the cursor and the graphing method";
  });
}

}  // namespace

namespace {

// A formula that stores into a name is refused where it is typed: it would run at every plot.
TEST_F(ParametricApp, AFormulaTypedAsAnAssignmentIsRefused) {
  for (const wchar_t *typed : {L"Tmin:=5", L"T+(Tmax:=5)", L"5\u25B6Tstep"}) {
    h.PostKey(K_Symb);
    h.WaitIdle();
    h.PostText(typed);
    h.PostKey(K_Enter);
    h.WaitIdle();
    bool boxed = false;
    h.RunOnCalc(
        [&](CCalc &) { boxed = Desktop != nullptr && dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr; });
    EXPECT_TRUE(boxed) << "the refusal is told";
    h.PostKey(K_Esc);
    h.PostKey(K_Esc);
    h.WaitIdle();
    EXPECT_EQ(Value(h, L"X1"), L"error 64") << "X1 stays undefined: " << std::wstring(typed);
  }
  h.PostKey(K_Plot);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Tmin"), L"0");
  EXPECT_EQ(Value(h, L"Tmax"), L"12");
  EXPECT_EQ(Value(h, L"Tstep"), L"0.05");
}

}  // namespace

namespace {

// A clock that moves 1 ms at each look. At the given look it takes a copy of the screen the host
// shows and presses ON; the first pause for ON's release lets it go.
struct TLongPlotClock {
  static inline long looks = 0, snapshotAt = 0;
  static inline std::vector<unsigned> shown;
  static uint32_t Now() {
    if (++looks == snapshotAt) {
      shown.assign(320 * 240, 0);
      SharedScreenCopy().CopyTo(shown.data(), 320, 240);
      CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
    }
    return uint32_t(looks);
  }
  static void Pause(unsigned) { CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit); }
};

long BlueIn(const std::vector<unsigned> &frame) {
  return std::count_if(frame.begin(), frame.end(), [](unsigned p) { return (p & 0xFFFFFF) == 0x0000FFu; });
}

}  // namespace

// A plot of a billion steps of T shows what it has drawn while it runs (the screen the host shows
// holds the curve after two seconds of drawing), and ON stops it, leaving the sketch incomplete so
// that it is drawn again.
TEST_F(ParametricApp, ALongPlotShowsItsProgressAndOnStopsIt) {
  Value(h, L"X1:=\"8*COS(T)\"");
  Value(h, L"Y1:=\"8*SIN(T)\"");
  Value(h, L"CHECK(1)");
  Value(h, L"Tmax:=100000");
  Value(h, L"Tstep:=0.0001");
  const TAppClock saved = AppClock;
  h.RunOnCalc([](CCalc &) {
    TLongPlotClock::looks = 0;
    TLongPlotClock::snapshotAt = 2000;
    TLongPlotClock::shown.clear();
    AppClock.now = TLongPlotClock::Now;
    AppClock.pause = TLongPlotClock::Pause;
  });
  h.PostKey(K_Plot);
  h.WaitIdle();
  bool incomplete = false;
  h.RunOnCalc([&](CCalc &) {
    AppClock = saved;
    if (auto *view = dynamic_cast<CParametricPlotUI *>(ABCPlotUI::BaseThis()))
      incomplete = (view->Sketch()->flags & CPlotSketch::SF_Incomplete) != 0;
  });
  ASSERT_EQ(TLongPlotClock::shown.size(), 320u * 240u) << "the plot ran past the look that presses ON";
  EXPECT_GT(BlueIn(TLongPlotClock::shown), 100) << "the curve drawn so far is on the screen";
  EXPECT_TRUE(incomplete) << "ON stopped the plot";
  EXPECT_EQ(CalcEvalState.keyDownMask.load() & CalcOnKeyBit, 0u);
}
