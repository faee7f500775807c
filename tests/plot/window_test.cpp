// The plot window's range checks, the angle of a point and the digit counter of zoom steps.
#include "kit/core/quant.h"
#include "kit/plot/window.h"
#include "tests/support/plot_support.h"

using plottest::SameReal;

// Checks a range in steps: a bound that is NaN or infinite makes it invalid, equal bounds are out
// of order, and a width too small for its bounds is refused. Near 1 a width of 1E-9 is too small
// while 1E-8 passes; around zero 2E-497 is too small. The x and y checks agree on every row and
// differ only in the message.
TEST(PlotWindow, RangeChecks) {
  struct Case {
    zqreal lower, upper;
    TPlotRangeMessage x, y;
  } cases[] = {
      {ZQ_5, ZQ_5, PlotXMinNotBelowMax, PlotYMinNotBelowMax},
      {ZQ_1, ZQLit("1.000000001"), PlotXRangeTooSmall, PlotYRangeTooSmall},
      {ZQLit("-1E-497"), ZQLit("1E-497"), PlotXRangeTooSmall, PlotYRangeTooSmall},
      {ZQ_NaN, ZQ_5, PlotXRangeInvalid, PlotYRangeInvalid},
      {ZQ_N10, ZQ_PInf, PlotXRangeInvalid, PlotYRangeInvalid},
      {ZQLit("-15.9"), ZQLit("15.9"), PlotRangeOK, PlotRangeOK},
      {ZQLit("-1.00000001"), ZQ_N1, PlotRangeOK, PlotRangeOK},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(PlotWindow::PlotSetupErrMessage_xX({c.lower, c.upper}, false), c.x) << plottest::Text(c.lower);
    EXPECT_EQ(PlotWindow::PlotSetupErrMessage_yY({c.lower, c.upper}, false), c.y) << plottest::Text(c.lower);
  }
  const TDRect badY{{ZQ_N10, ZQ_10}, {ZQ_5, ZQ_5}};
  EXPECT_EQ(PlotWindow::PlotSetupErrMessage(badY, true, true, false), PlotYMinNotBelowMax);
  // With the third argument false the y range is left out, so the same bad window passes.
  EXPECT_EQ(PlotWindow::PlotSetupErrMessage(badY, true, false, false), PlotRangeOK);
  EXPECT_FALSE(PlotWindow::CanZoomTo(badY, false));
  EXPECT_TRUE(PlotWindow::CanZoomTo({PlotWindow::decimal_xX, PlotWindow::decimal_yY}, true));
}

TEST(PlotWindow, StoredAndExtentForms) {
  const TRange<zqreal> x = PlotWindow::D2P_X(PlotWindow::decimal_xX, false);
  // The extent starts one step of 0.1 before the stored lower bound, and P2D_X takes that step
  // back.
  EXPECT_TRUE(SameReal(x.lower, ZQLit("-16")));
  EXPECT_TRUE(SameReal(PlotWindow::P2D_X(x, false).lower, ZQLit("-15.9")));
  // A split view shows the stored y range doubled about its centre, and P2D_Y undoes it.
  const TRange<zqreal> y = PlotWindow::D2P_Y({ZQ_N10, ZQ_10}, true);
  EXPECT_TRUE(SameReal(y.lower, ZQLit("-20")));
  EXPECT_TRUE(SameReal(y.upper, ZQLit("20")));
  // Worked: the centre of 1 to 2.5 is 1.75, so doubling gives 0.25 to 3.25, and halving about the
  // same centre returns the stored bounds exactly.
  const TRange<zqreal> stored = PlotWindow::P2D_Y(PlotWindow::D2P_Y({ZQ_1, ZQLit("2.5")}, true), true);
  EXPECT_TRUE(SameReal(stored.lower, ZQ_1));
  EXPECT_TRUE(SameReal(stored.upper, ZQLit("2.5")));
  // Doubling 9E499 passes the largest number, and the bound becomes infinity.
  EXPECT_TRUE(SameReal(PlotWindow::D2P_Y({ZQLit("-9E499"), ZQLit("9E499")}, true).upper, ZQ_PInf_L));
  EXPECT_TRUE(SameReal(PlotWindow::XStep({PlotWindow::decimal_xX, PlotWindow::decimal_yY}), ZQLit("0.1")));
  TDRect trig{};
  PlotWindow::SetToTrig(trig, AngleGrads);
  EXPECT_TRUE(SameReal(trig.xX.upper, ZQLit("795")));
}

TEST(PlotWindow, PointAngleAndRadius) {
  // The origin has no direction, so its angle is NaN and not 0.
  EXPECT_TRUE(zqIsNaN(&(const zqreal &)PointAngle({ZQ_0, ZQ_0}, AngleDegrees)));
  // The negative x axis gives 180, while points below the axis get negative angles.
  EXPECT_TRUE(SameReal(PointAngle({ZQ_N1, ZQ_0}, AngleDegrees), ZQLit("180")));
  EXPECT_TRUE(SameReal(PointAngle({ZQ_N1, ZQ_N1}, AngleDegrees), ZQLit("-135")));
  EXPECT_TRUE(SameReal(PointAngle({ZQ_0, ZQ_N2}, AngleGrads), ZQLit("-100")));
  EXPECT_TRUE(SameReal(PointRadius({ZQ_3, ZQ_4}), ZQ_5));
}

TEST(PlotWindow, NumSigDigits) {
  EXPECT_EQ(NumSigDigits(ZQ_1p5), 2);
  // Zeros at the end do not count, so 100 has one digit, and zero itself has none.
  EXPECT_EQ(NumSigDigits(ZQLit("100")), 1);
  EXPECT_EQ(NumSigDigits(ZQ_0), 0);
  EXPECT_EQ(NumSigDigits(ZQLit("1.23456789012345")), 15);
}
