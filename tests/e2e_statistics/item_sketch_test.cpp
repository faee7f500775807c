// The item view's sketch on a running calculator, with items of the test's own in the slots of the
// one-variable Plot view: the search of up and down past empty slots and refusing items, the
// traced item drawn alone with its autoscale on a switch, Shift+Right and Shift+Left, Go To with
// nothing traced, and the trace value after a zoom on a traced curve.
#include <gtest/gtest.h>

#include <memory>

#include "apps/statistics/stat1_plot.h"
#include "calc/core/calc.h"
#include "decimal/zq.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;

// An item of ten points (k, slot) that stays or refuses as told and counts its steps and draws.
class CFakeItem : public CItemPlotUI::PlotData {
 public:
  CFakeItem(long slot, bool staysWhenArriving) : slot(slot), stays(staysWhenArriving) {}
  void SnapTrace(zqreal &x, zqreal &y) override {
    x = zq::FromLong(long(DataIndex()));
    y = zq::FromLong(slot);
  }
  bool Tracing_LeftRight(CItemPlotUI::CItemSketch &sketch, long d) override {
    ++steps;
    PlotItems::Step(sketch.Items(), d, 9);
    return true;
  }
  int Tracing_UpDown(CItemPlotUI::CItemSketch &, long, int info) override {
    return info == CItemPlotUI::TraceArrives ? (stays ? 0 : 1) : 1;
  }
  void Draw(CSketchPlotter &) override { ++draws; }
  bool TracesCurve() const override { return curve; }
  long slot;
  bool stays;
  bool curve = false;
  int steps = 0, draws = 0;
};

class ItemSketch : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 2);
    ASSERT_EQ(Value(h, L"D1:={1,2,3}"), L"{1,2,3}");
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  static CStat1VarPlotUI *View() { return dynamic_cast<CStat1VarPlotUI *>(ABCPlotUI::BaseThis()); }
  static CItemPlotUI::CItemSketch *Sketch() { return static_cast<CItemPlotUI::CItemSketch *>(View()->Sketch()); }
  // Fake items in the slots, each staying or refusing when the trace arrives.
  static void Fill(std::initializer_list<std::pair<long, bool>> slots) {
    CStat1VarPlotUI *v = View();
    v->DeleteItems();
    for (const auto &[slot, stays] : slots) v->SetItem(slot, std::make_unique<CFakeItem>(slot, stays));
  }
  static CFakeItem *Fake(long slot) { return dynamic_cast<CFakeItem *>(View()->Item(slot)); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(ItemSketch, UpAndDownSkipEmptySlotsAndItemsThatRefuseAndWrapAround) {
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(View(), nullptr);
    Fill({{0, true}, {2, true}, {4, false}});
    View()->setTracedIndex(2);
    Sketch()->Tracing_UpDown(1);
    EXPECT_EQ(View()->getTracedIndex(), 0u) << "4 refuses, so past the end to 0";
    EXPECT_EQ(Fake(2)->steps, 1) << "the old item stepped in place";
    Fill({{0, true}, {3, true}});
    View()->setTracedIndex(0);
    Sketch()->Tracing_UpDown(-1);
    EXPECT_EQ(View()->getTracedIndex(), 3u);
    // The only staying item is found again after a full turn.
    Fill({{1, true}, {3, false}});
    View()->setTracedIndex(1);
    Sketch()->Tracing_UpDown(1);
    EXPECT_EQ(View()->getTracedIndex(), 1u);
  });
}

TEST_F(ItemSketch, NothingTracedLeavesTheItemsAloneAndGoToDoesNothing) {
  h.RunOnCalc([](CCalc &) {
    Fill({{0, true}});
    View()->setTracedIndex(CItemPlotUI::NoItem);
    const zqreal x = View()->StrikeX();
    Sketch()->Tracing_UpDown(1);
    Sketch()->Tracing_LeftRight(1);
    EXPECT_FALSE(Sketch()->JumpToTrace(ZQLit("3"), false));
    EXPECT_EQ(View()->getTracedIndex(), CItemPlotUI::NoItem);
    EXPECT_EQ(Fake(0)->steps, 0);
    EXPECT_TRUE(zq::EQ(View()->StrikeX(), x) || (zqIsNaN(&x) && zqIsNaN(&View()->StrikeX())));
  });
}

TEST_F(ItemSketch, ShiftRightClampsToTheLastPointWithoutAWarningAndShiftLeftGoesToTheFirst) {
  h.RunOnCalc([](CCalc &) {
    Fill({{0, true}});
    View()->setTracedIndex(0);
    View()->setTracedDataIndex(4);
    Sketch()->Tracing_ShiftRight(0);
    EXPECT_EQ(View()->getTracedDataIndex(), 9u);
    EXPECT_TRUE(zq::EQ(View()->StrikeX(), zq::FromLong(9)));
    Sketch()->Tracing_ShiftLeft(0);
    EXPECT_EQ(View()->getTracedDataIndex(), 0u);
    EXPECT_TRUE(zq::EQ(View()->StrikeX(), ZQ_0));
  });
}

TEST_F(ItemSketch, OnlyTheTracedItemIsDrawnWhenAskedAndASwitchThenAsksForAnAutoscale) {
  h.RunOnCalc([](CCalc &) {
    Fill({{0, true}, {1, true}});
    View()->setTracedIndex(1);
    Sketch()->tracedOnly = true;
    Sketch()->Render();
    EXPECT_EQ(Fake(0)->draws, 0);
    EXPECT_EQ(Fake(1)->draws, 1);
    Sketch()->tracedOnly = false;
    Sketch()->Render();
    EXPECT_EQ(Fake(0)->draws, 1);
  });
  // With the autoscale on a switch the window follows the items, which widen nothing: the
  // autoscale warns instead of zooming, and the window stays.
  h.RunOnCalc([](CCalc &) {
    Sketch()->autoscaleOnSwitch = true;
    const TDRect before = Sketch()->Chart();
    Sketch()->Tracing_UpDown(1);
    EXPECT_EQ(View()->getTracedIndex(), 0u);
    EXPECT_TRUE(zq::EQ(Sketch()->Chart().xX.lower, before.xX.lower));
    EXPECT_FALSE(View()->WillAutoscale()) << "the request was carried out";
  });
}

TEST_F(ItemSketch, AZoomKeepsTheTraceOfACurveOnItsColumn) {
  h.RunOnCalc([](CCalc &) {
    Fill({{0, true}});
    Fake(0)->curve = true;
    View()->setTracedIndex(0);
    CItemPlotUI::CItemSketch *s = Sketch();
    // The middle column with the recentring flag.
    s->ZoomTo_UpdateDomain(CPlotUI::CSketch::ZoomToRecentre);
    EXPECT_TRUE(zq::EQ(View()->State().tracingValue, s->ColumnValue(s->width / 2)));
    // The column of V otherwise, the middle one when V lies off the plot.
    View()->SetV(s->ColumnValue(20));
    s->ZoomTo_UpdateDomain(0);
    EXPECT_TRUE(zq::EQ(View()->State().tracingValue, s->ColumnValue(20)));
    View()->SetV(ZQLit("1E100"));
    s->ZoomTo_UpdateDomain(0);
    EXPECT_TRUE(zq::EQ(View()->State().tracingValue, s->ColumnValue(s->width / 2)));
    // An item that traces no curve leaves V.
    Fake(0)->curve = false;
    View()->SetV(ZQLit("1E100"));
    s->ZoomTo_UpdateDomain(0);
    EXPECT_TRUE(zq::EQ(View()->State().tracingValue, ZQLit("1E100")));
  });
}

}  // namespace
