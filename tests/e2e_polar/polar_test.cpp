// The Polar app driven through the harness: its settings, the checks of its curves, its older files
// cut short, and the angle search of Go To through the opposite direction and in degrees.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "apps/polar/polar_app.h"
#include "apps/polar/polar_plot_ui.h"
#include "kit/plot/view/zoom.h"
#include "decimal/constants.h"
#include "decimal/zq.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;

class PolarApp : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 6); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(PolarApp, SettingsOfAFreshAppAndTheChecksOfItsCurves) {
  const std::pair<const wchar_t *, const wchar_t *> steps[] = {
      {L"θmin", L"0"},
      {L"θmax", L"6.28318530718"},
      {L"θstep", L"0.1308996939"},
      {L"θstep:=0", L"error 18"},
      {L"Xzoom:=1", L"error 18"},
      {L"CHECK(2)", L"error 64"},
      {L"CHECK(1.5)", L"error 47"},
      {L"CHECK(-1)", L"error 18"},
      {L"R0:=\"2\"", L"2"},
      {L"CHECK(0)", L"1"},
      {L"ISCHECK(0)", L"1"},
      {L"ISCHECK(1)", L"0"},
  };
  for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
}

TEST_F(PolarApp, AnOlderRawBlockCutShortKeepsItsWindowAndDefaults) {
  h.RunOnCalc([](CCalc &) {
    std::vector<unsigned char> image(400, 0);
    const zqreal xmax = ZQLit("8"), thetaMax = ZQLit("99");
    memcpy(image.data() + 16, &xmax, sizeof xmax);
    memcpy(image.data() + 264 + 16, &thetaMax, sizeof thetaMax);
    for (const long cut : {200L, 290L, 0L}) {
      TApp record = AppPolar;
      record.data = nullptr;
      ASSERT_TRUE(TPolarData::Kit::Load(0, image.data(), cut, &record, TPolarData::RawTag));
      auto *d = static_cast<TPolarData *>(record.data);
      ASSERT_NE(d, nullptr);
      const zqreal &wantX = cut >= 32 ? xmax : TPolarData::defaults.grdata.r.xX.upper;
      EXPECT_TRUE(fEQ(&d->grdata.r.xX.upper, &wantX)) << cut;
      EXPECT_TRUE(fEQ(&d->plot.range.upper, &TPolarData::defaults.plot.range.upper)) << "θmax lies past " << cut;
      free(d);
    }
  });
}

TEST_F(PolarApp, GoToReachesAPointThroughItsOppositeDirection) {
  Value(h, L"R1:=\"-1\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    ASSERT_TRUE(view.IsTracing());
    view.SetV(ZQLit("3"));
    view.Gotoxy(ZQ_1, ZQ_0);
  });
  EXPECT_EQ(Value(h, L"θ"), L"3.14159265359") << "only -1 at π reaches (1, 0)";
}

TEST_F(PolarApp, TheAngleSearchKeepsTheNearestTurn) {
  Value(h, L"R1:=\"1\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  // {angle mode, trace value, found}: candidates a whole turn apart, the nearest wins.
  const struct {
    TAngleMode mode;
    zqreal from;
    const wchar_t *found;
  } cases[] = {{AngleRadians, ZQ_0, L"1.57079632679"},
               {AngleDegrees, ZQ_0, L"90"},
               {AngleDegrees, ZQLit("400"), L"450"},
               {AngleGrads, ZQLit("-350"), L"-300"}};
  for (const auto &c : cases) {
    std::wstring got;
    plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
      CFormulaDorm &dorm = view.Formulas();
      const zqreal theta = CPolarPlotUI::AngleNear(dorm, dorm.Bed(0).obj, {ZQ_0, ZQ_1}, c.from, c.mode);
      got = CStrung(theta).text;
      for (wchar_t &ch : got)
        if (ch == L'\u2212') ch = L'-';
    });
    EXPECT_EQ(got, c.found) << std::wstring(CStrung(c.from).text);
  }
}

}  // namespace

namespace {

// The zoom chooser offers Decimal alone after Autoscale; Autoscale samples the curve over θ (so the
// extent may lie a little inside the circle).
// The Plot view names its variable θ (the block's) and a copy of the trace takes θ along.
TEST_F(PolarApp, ThePlotViewIsOverθAndItsTraceCopiesθ) {
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPolarPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetVariableName(), L"θ");
    EXPECT_STREQ(view->TracedVariableName(), L"θ");
    EXPECT_EQ(view->Copy_Trace_NumItems(), 1);
  });
}

TEST_F(PolarApp, TheZoomChoicesAndAutoscaleOfACircle) {
  Value(h, L"R1:=\"3\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  long rows = 0;
  uint32_t after = 0;
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    TZoomChoices choices;
    choices.Init(*view);
    rows = choices.NumItems();
    after = choices.GetChoice(ZoomKindAutoscale + 1);
    ABCAutoscale *a = view->TheAutoscale();
    ASSERT_NE(a, nullptr);
    a->Request();
  });
  EXPECT_EQ(rows, 12) << "ten zooms, Autoscale and Decimal";
  EXPECT_EQ(after, uint32_t(ZoomKindDecimal));
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Xmax"), L"3");
  EXPECT_EQ(Value(h, L"Xmin>-3.01 AND Xmin<-2.8 AND Ymax<3.01 AND Ymax>2.8"), L"1") << Value(h, L"{Xmin,Ymin,Ymax}");
}

}  // namespace

namespace {

// A tap (Go To a point) on a curve that reaches the point at angles a turn apart: the angle is one
// of the θ range, the one nearest the trace, although the residuals differ by rounding.
TEST_F(PolarApp, AGoToPicksTheAngleWithinTheRangeNearestTheTrace) {
  Value(h, L"R1:=\"SIN(4*θ)\"");
  Value(h, L"R2:=\"0.1*θ\"");
  Value(h, L"CHECK(1)");
  Value(h, L"CHECK(2)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    ASSERT_TRUE(view.IsTracing());
    view.SetV(ZQLit("0.5"));
    // SIN(4θ) at θ = 1.0033488 and a turn earlier.
    view.Gotoxy(ZQLit("-0.411436622093"), ZQLit("-0.645519080695"));
  });
  const std::wstring theta = Value(h, L"θ");
  EXPECT_EQ(theta.substr(0, 7), L"1.00334") << theta;
  // The spiral 0.1θ reaches this point only at θ = -1, outside the range 0..2π: the angle taken
  // is one of the range, not -1.
  Value(h, L"UNCHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  plotsession::OnView(h, [&](CPlotUI &view, CPlotSketch &) {
    ASSERT_TRUE(view.IsTracing());
    view.SetV(ZQLit("0.5"));
    view.Gotoxy(ZQLit("-0.0540302305868"), ZQLit("0.0841470984808"));
  });
  EXPECT_EQ(Value(h, L"θ≥0 AND θ≤2*π"), L"1") << Value(h, L"θ");
}

// The rose SIN(4θ) reaches ±0.9285 on both axes; the autoscaled window holds all of it.
TEST_F(PolarApp, AutoscaleHoldsTheWholeRose) {
  Value(h, L"R1:=\"SIN(4*θ)\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    auto *view = dynamic_cast<CPlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ABCAutoscale *a = view->TheAutoscale();
    ASSERT_NE(a, nullptr);
    a->Request();
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  // The stored Xmin lies one column (a 319th of the width) right of the window's left edge.
  EXPECT_EQ(Value(h, L"Xmin-(Xmax-Xmin)/318<-0.927 AND Xmax>0.927 AND Ymin<-0.927 AND Ymax>0.927"), L"1")
      << Value(h, L"{Xmin,Xmax,Ymin,Ymax}");
}

}  // namespace

namespace {

// The colour of the pixel of the point (x, y) of the Plot view's sketch, or of any of its eight
// neighbours when one has the colour: the chords between the plotted angles and the rounding of
// a point to its pixel may put the curve one pixel off a point computed on it.
bool NearColour(CCalcHarness &h, const zqreal &x, const zqreal &y, unsigned colour) {
  const TPixL p = graphingapp::PixelOf(h, x, y);
  EXPECT_TRUE(p.x >= 1 && p.x < 319 && p.y >= 1 && p.y < 218) << p.x << "," << p.y;
  for (long dy = -1; dy <= 1; ++dy)
    for (long dx = -1; dx <= 1; ++dx)
      if ((h.Pixel(p.x + dx, p.y + dy) & 0xFFFFFF) == colour) return true;
  return false;
}

// The circle R1=3 lies in the first curve's colour on eight points of it, a quarter of the way
// round apart and between, and the paper shows inside and outside it, between the grid's lines.
TEST_F(PolarApp, TheCircleIsDrawnThroughItsPointsAndNowhereElse) {
  Value(h, L"R1:=\"3\"");
  Value(h, L"CHECK(1)");
  h.PostKey(K_Plot);
  h.WaitIdle();
  constexpr unsigned kFirstCurve = 0x0000FF, kPaper = 0xFFFFFF;
  constexpr zqreal r = ZQLit("3"), d = ZQLit("2.12132034356");  // 3 and 3 / √2
  const std::pair<zqreal, zqreal> on[] = {{r, ZQ_0}, {ZQ_0, r},       {zq::Neg(r), ZQ_0},       {ZQ_0, zq::Neg(r)},
                                          {d, d},    {zq::Neg(d), d}, {zq::Neg(d), zq::Neg(d)}, {d, zq::Neg(d)}};
  for (size_t i = 0; i < std::size(on); ++i)
    EXPECT_TRUE(NearColour(h, on[i].first, on[i].second, kFirstCurve)) << "point " << i << " of the circle";
  // Halfway to the centre, a little outside, and far outside, between the grid lines of the units.
  constexpr zqreal half = ZQLit("1.06"), out = ZQLit("2.4");
  const std::pair<zqreal, zqreal> off[] = {
      {half, half}, {zq::Neg(half), zq::Neg(half)}, {out, out}, {zq::Neg(out), out}, {ZQLit("6.5"), ZQLit("-4.5")}};
  for (size_t i = 0; i < std::size(off); ++i) {
    const TPixL p = graphingapp::PixelOf(h, off[i].first, off[i].second);
    EXPECT_EQ(h.Pixel(p.x, p.y) & 0xFFFFFF, kPaper) << "point " << i << " off the circle";
  }
}

}  // namespace
