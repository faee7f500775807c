// The Parametric app driven through the harness: its settings and their checks, the checks of its
// pairs, its older files cut short, the circle it plots, and Go To of a point on and off the curve.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "apps/parametric/parametric_app.h"
#include "apps/framework/graphing/graphing_symb.h"
#include "apps/parametric/parametric_plot_ui.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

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
  h.RunOnCalc([](CCalc &) { ParametricPlot::StartTable(nullptr); });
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
  h.PostKey(K_Down);
  h.WaitIdle();
  uint32_t traced = 1;
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) { traced = view.LastTracedEQ(); });
  EXPECT_EQ(traced, 2u) << "the X formula of the second pair";
  EXPECT_EQ(Value(h, L"ROUND(X-2*COS(0.05),9)"), L"0");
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
