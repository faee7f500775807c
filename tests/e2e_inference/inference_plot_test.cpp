// The Plot view of the Inference app's Z and T procedures with keys posted: the extents of the
// sampling distribution, the shaded region, the mode key and the level stepped by Up and Down, and
// the curve that follows extents a level step moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "apps/inference/inference_app.h"
#include "apps/inference/inference_plot.h"
#include "apps/inference/inference_plotui.h"
#include "kit/data/stat_plot_kinds.h"
#include "kit/plot/view/plot_ui.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "decimal/value_ops.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;
using Inference::CInfHypConfPlot;

class InferencePlot : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  void OpenPlot() {
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// The extents are counted in standard errors from mu0. Each side is at least 4, the side of the
// score grows to hold it, and growth ends at 30: a score of 7.3 gives -4 to 7.3, and 45 gives -4
// to 30.
TEST_F(InferencePlot, TheExtentsFollowALargeScore) {
  ASSERT_EQ(Value(h, L"AltHyp:=1"), L"1");
  OpenPlot();
  h.RunOnCalc([](CCalc &) {
    CInfHypConfPlot *plot = CInfHypConfPlot::Current();
    ASSERT_NE(plot, nullptr);
    TInferData *d = TInferData::Current();
    // The standard error and mu0 read next are results, so the block must be computed before they
    // are used.
    ASSERT_TRUE(d->IsComputed()) << "the plot computes what is not computed";
    const zqreal se = d->Real(CAT::plotStdDev), mu0 = d->Real(CAT::mu0);
    struct TCase {
      zqreal score, lower, upper;
    };
    for (const TCase &c : {TCase{ZQLit("2.1"), ZQ_4, ZQ_4}, TCase{ZQLit("7.3"), ZQ_4, ZQLit("7.3")},
                           TCase{ZQLit("45"), ZQ_4, ZQLit("30")}, TCase{ZQLit("-7.3"), ZQLit("7.3"), ZQ_4}}) {
      // The score is written straight into the block, so Layout meets it without a new computation
      // replacing it.
      d->SetReal(CAT::TestScore, c.score);
      CInfHypConfPlot::TLayout l;
      ASSERT_TRUE(plot->Layout(*d, l));
      const zqreal xmin = zqv::Sub(mu0, zqv::Mul(c.lower, se)), xmax = zqv::Add(mu0, zqv::Mul(c.upper, se));
      // Reals are compared by their packed images, and the packed score names the failing case.
      EXPECT_EQ(fPack(&l.xmin), fPack(&xmin)) << fPack(&c.score);
      EXPECT_EQ(fPack(&l.xmax), fPack(&xmax)) << fPack(&c.score);
    }
  });
}

TEST_F(InferencePlot, ThePValueRegionIsShadedLeftOfTheScoreLine) {
  OpenPlot();
  // The positions are found on the calculator thread and kept out here, because the pixels are
  // read through the harness after that call has ended.
  long left = 0, right = 0, row = 0, x0 = 0, y0 = 0;
  h.RunOnCalc([&](CCalc &) {
    CInfHypConfPlot *plot = CInfHypConfPlot::Current();
    ASSERT_NE(plot, nullptr);
    TInferData *d = TInferData::Current();
    CInfHypConfPlot::TLayout l;
    ASSERT_TRUE(plot->Layout(*d, l));
    // The score line stands at the sample mean; a column ten pixels to either side.
    const zqreal column = zqv::Div(zqv::Sub(d->Real(CAT::sampMean), l.xmin), l.step);
    long cs = 0;
    // The distance from xmin divided by the step is a pixel column counted from the window's left
    // edge.
    ASSERT_TRUE(fZQToInt(&column, cs));
    left = cs - 10;
    right = cs + 10;
    // The row lies a little above two lines of text at the bottom, low in the window, so that the
    // probe on the left falls under the curve and not above it.
    row = plot->height - 2 * FontGetHeight(CalcFontSizeIndex()) - 3 - 2;
    // The window's own origin turns its columns and rows into the screen positions that h.Pixel
    // takes.
    TBitmap *b = plot;
    x0 = b->x;
    y0 = b->y;
  });
  // The mask drops the top byte, so only the colour itself is compared.
  EXPECT_EQ(h.Pixel(x0 + left, y0 + row) & 0xFFFFFF, ThemeColour(5) & 0xFFFFFF) << "P is the area left of the score";
  EXPECT_EQ(h.Pixel(x0 + right, y0 + row) & 0xFFFFFF, ThemeColour(2) & 0xFFFFFF);
}

// The interval's bounds on the bottom row and its critical scores on the top row: each text fits
// the width, so neither end is cut off.
TEST_F(InferencePlot, BothValuesOfAnIntervalsTextsAreShown) {
  ASSERT_EQ(Value(h, L"Method:=1"), L"1");
  OpenPlot();
  softkeys::Tap(h, 1);
  h.RunOnCalc([](CCalc &) {
    CInfHypConfPlot *plot = CInfHypConfPlot::Current();
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(TInferData::Current()->IsComputed());
    // The window is marked for repaint and drawn here, so GetPixel reads a picture of the present
    // state.
    plot->flags |= Cwindow::kRepaint;
    plot->Draw();
    const long f = FontGetHeight(CalcFontSizeIndex()), width = plot->width;
    const unsigned fg = ThemeColour(0) & 0xFFFFFF;
    struct TBand {
      // Each band is one line of text high: the last line of the window and the first.
      const char *what;
      long top;
    } const bands[] = {{"the bounds", plot->height - f}, {"the critical scores", 0}};
    for (const TBand &band : bands) {
      // These start values make an empty band fail: with no text pixel, first stays at width and
      // last at -1, and both quarter checks below are missed.
      long first = width, last = -1;
      for (long y = band.top; y < band.top + f && y < plot->height; ++y)
        for (long x = 0; x < width; ++x)
          if ((plot->GetPixel(x, y) & 0xFFFFFF) == fg) {
            first = std::min(first, x);
            last = std::max(last, x);
          }
      // Each value within its half: the text spans both halves and stays inside the window.
      EXPECT_LT(first, width / 4) << band.what << ": the lower value in the left quarter";
      // With a width of 320, for example, the text must begin left of column 80 and end right of
      // column 240.
      EXPECT_GT(last, 3 * width / 4) << band.what << ": the upper value in the right quarter";
      // A text pixel in the first or last column would mean that the text runs up to the edge and
      // may be cut off there.
      EXPECT_GT(first, 0) << band.what;
      EXPECT_LT(last, width - 1) << band.what;
    }
  });
}

TEST_F(InferencePlot, UpStepsAlphaThroughTheModeKeyAndStopsAtTheEnd) {
  OpenPlot();
  // Before the mode key is tapped, Up must leave the level alone.
  h.PostKey(K_Up);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Alpha"), L"0.05") << "the level keys wait for the mode key";
  softkeys::Tap(h, 1);
  h.PostKey(K_Up);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Alpha"), L"0.06");
  // The critical score belongs to the new level, the 0.06 quantile of the normal distribution, so
  // the step also computes the results again.
  EXPECT_EQ(Value(h, L"CritScore"), L"-1.5547735946");
  // From 0.98 the first Up gives 0.99; the second would reach 1, which is no valid level, and
  // changes nothing.
  ASSERT_EQ(Value(h, L"Alpha:=0.98"), L"0.98");
  h.PostKey(K_Up);
  h.WaitIdle();
  h.PostKey(K_Up);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Alpha"), L"0.99");
  h.RunOnCalc([](CCalc &) {
    // The lower end is tested by a direct call: a step of -1 from 0.01 would give 0, so the
    // callback returns 0 and Alpha stays.
    TInferData::Current()->SetReal(CAT::alpha, ZQLit("0.01"));
    EXPECT_EQ(CInfHypConfPlot::StepLevelCB(CInfHypConfPlot::Current(), reinterpret_cast<void *>(intptr_t(-1)), K_Down),
              0u);
  });
  EXPECT_EQ(Value(h, L"Alpha"), L"0.01");
}

TEST_F(InferencePlot, TheCurveOfATIntervalFollowsTheExtentsALevelStepMoves) {
  ASSERT_EQ(Value(h, L"Method:=1"), L"1");
  ASSERT_EQ(Value(h, L"InfType:=4"), L"1");
  // Two values leave one degree of freedom, where t* is large and moves fast: about 12.7 at 0.95
  // and 15.9 at 0.96. Both lie between the limits of 4 and 30, so the extents can follow.
  ASSERT_EQ(Value(h, L"n\u2081:=2"), L"2");
  ASSERT_EQ(Value(h, L"Conf:=0.95"), L"0.95");
  OpenPlot();
  std::vector<long> before;
  // The old bound is kept by value, since the layout it comes from ends with the lambda.
  zqreal xmin;
  h.RunOnCalc([&](CCalc &) {
    CInfHypConfPlot *plot = CInfHypConfPlot::Current();
    ASSERT_NE(plot, nullptr);
    CInfHypConfPlot::TLayout l;
    ASSERT_TRUE(plot->Layout(*TInferData::Current(), l));
    xmin = l.xmin;
    // The heights are taken with the same arguments before and after the step, so only the layout
    // can make them differ. Equal heights would mean a curve kept from the old extents.
    before = plot->Heights(l, plot->height, 10, false);
  });
  softkeys::Tap(h, 1);
  h.PostKey(K_Up);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"Conf"), L"0.96");
  h.RunOnCalc([&](CCalc &) {
    CInfHypConfPlot *plot = CInfHypConfPlot::Current();
    CInfHypConfPlot::TLayout l;
    ASSERT_TRUE(plot->Layout(*TInferData::Current(), l));
    EXPECT_NE(fPack(&l.xmin), fPack(&xmin)) << "t* of one degree of freedom moved the extents";
    EXPECT_NE(plot->Heights(l, plot->height, 10, false), before);
  });
}

}  // namespace

namespace {

class InferenceItemPlot : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  // The View key, then row n of its chooser (0 Plot-detail, 1 Autoscale).
  void ChooseView(long n) {
    // The wait lets the chooser open before the Down keys are posted. The count of keys equals the
    // row only if the chooser opens on row 0.
    h.PostKey(K_View);
    h.WaitIdle();
    for (long i = 0; i < n; ++i) h.PostKey(K_Down);
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceItemPlot, TheTwoWayTestPlotsItsChiSquareCurveAtTheStatistic) {
  ASSERT_EQ(Value(h, L"Method:=2"), L"1");
  ASSERT_EQ(Value(h, L"InfType:=1"), L"1");
  // The statistic is 100 * (10*40 - 20*30)^2 / (30*70*40*60) = 0.79365, with (2-1)*(2-1) = 1
  // degree of freedom, the 1 in the formula text below.
  ASSERT_EQ(Value(h, L"ObsMat:=[[10,20],[30,40]]"), L"[[10,20],[30,40]]");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    // The dynamic cast also checks the kind of view; it gives null if another plot view is
    // current.
    auto *view = dynamic_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ItemCount(), 1);
    auto *curve = dynamic_cast<CStatPlotBaseUI::ProbCurve *>(view->StatItem(0));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->curveKind, CStatPlotBaseUI::ProbCurve::ChiSquare);
    const zqreal chi2 = ZQLit("0.793650793651");
    EXPECT_EQ(fPack(&curve->traceX), fPack(&chi2));
    EXPECT_STREQ(TInferData::Current()->symb.FormulaText(0, 0, true), L"CHISQUARE(1,X)");
  });
}

// The density curve and its statistic in view on entry, Autoscale fitting the window again after
// a window that does not show them, and Plot-detail splitting the view with its detail.
TEST_F(InferenceItemPlot, TheChiSquareCurveAndItsStatisticAreInView) {
  ASSERT_EQ(Value(h, L"Method:=2"), L"1");
  // The total is 200, so 50 is expected in each cell, and (36+36+144+144) / 50 gives the 7.2
  // looked for below, with 3 degrees of freedom.
  ASSERT_EQ(Value(h, L"ObsList:={44,56,38,62}"), L"{44,56,38,62}");
  ASSERT_EQ(Value(h, L"ProbList:={0.25,0.25,0.25,0.25}"), L"{0.25,0.25,0.25,0.25}");
  const auto inView = [&](const char *when) {
    h.RunOnCalc([&](CCalc &) {
      const TDRect &r = TInferData::Current()->grdata.r;
      // The density of 3 degrees of freedom peaks at x = 1 with about 0.242. An upper bound over
      // 0.2 keeps almost all of the hump, and one under 1 keeps the curve from being flattened.
      const zqreal chi2 = ZQLit("7.2"), peak = ZQLit("0.2");
      EXPECT_TRUE(fLT(&r.xX.lower, &ZQ_1) && fLT(&chi2, &r.xX.upper)) << when << ": the curve's hump and the statistic";
      EXPECT_TRUE(fLT(&peak, &r.yY.upper) && fLT(&r.yY.upper, &ZQ_1)) << when << ": the curve's height fills the view";
    });
    // The curve's blue on its way down, at (3, 0.15418).
    const TPixL p = graphingapp::PixelOf(h, ZQ_3, ZQLit("0.154180329804"));
    long blue = 0;
    // The limits keep the five by five square searched below on the screen. A failure here leaves
    // only this lambda, so the steps after it still run.
    ASSERT_TRUE(p.x >= 2 && p.x < 318 && p.y >= 2 && p.y < 215) << when << " " << p.x << "," << p.y;
    // The square allows the drawn curve to lie up to two pixels from the computed point.
    for (long dy = -2; dy <= 2; ++dy)
      for (long dx = -2; dx <= 2; ++dx) blue += (h.Pixel(p.x + dx, p.y + dy) & 0xFFFFFF) == 0x0000FF ? 1 : 0;
    EXPECT_GT(blue, 0) << when << ": the curve drawn at its top " << p.x << "," << p.y;
  };
  h.PostKey(K_Plot);
  h.WaitIdle();
  inView("on entry");
  h.PostKey(K_Home);
  h.WaitIdle();
  // The window is spoilt on purpose: a Ymax of 10 fails the check that the upper bound is below 1,
  // so the second look passes only if Autoscale fits the window anew.
  ASSERT_EQ(Value(h, L"Xmin:=-10"), L"-10");
  ASSERT_EQ(Value(h, L"Ymax:=10"), L"10");
  ChooseView(1);
  inView("after Autoscale");
  ChooseView(0);
  h.RunOnCalc([](CCalc &) {
    auto *view = dynamic_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->Detail(), nullptr) << "the split plot with its detail";
  });
}

TEST_F(InferenceItemPlot, TheRegressionPlotsItsFourItemsAndRefusesUnequalLists) {
  ASSERT_EQ(Value(h, L"Method:=3"), L"1");
  ASSERT_EQ(Value(h, L"Xlist:={1,2,3,4,5}"), L"{1,2,3,4,5}");
  // The means are 3 and 4, the sum of products 6 and that of squares 10, so the slope is 0.6 and
  // the intercept 4 - 0.6*3 = 2.2.
  ASSERT_EQ(Value(h, L"Ylist:={2,4,5,4,5}"), L"{2,4,5,4,5}");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *view = dynamic_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->ItemCount(), 4);
    for (long k = 0; k < 4; ++k) EXPECT_NE(view->StatItem(k), nullptr) << k;
    EXPECT_NE(dynamic_cast<CStatPlotBaseUI::ScatterData *>(view->StatItem(0)), nullptr);
    EXPECT_NE(dynamic_cast<CStatPlotBaseUI::HistData *>(view->StatItem(2)), nullptr);
    EXPECT_STREQ(TInferData::Current()->symb.FormulaText(0, 0, true), L"0.6*X+2.2");
    long failed = 0;
    // An inexact result counts as success, so every code up to ERInexact is accepted.
    EXPECT_LE(view->Prepare(0, failed), ERInexact);
  });
  h.PostKey(K_Home);
  ASSERT_EQ(Value(h, L"Ylist:={2,4}"), L"{2,4}");
  h.RunOnCalc([](CCalc &) {
    long failed = 0;
    // The check runs on a view built here from the current data, without opening the Plot screen.
    Inference::CInferencePlotUI view(*TInferData::Current());
    EXPECT_EQ(view.CheckDataErrors(failed), ERInvalidInput) << "unequal lists give the note of error 24";
  });
}

TEST_F(InferenceItemPlot, TheRegressionsFourthItemIsTheNormalProbabilityPlotOfItsResiduals) {
  ASSERT_EQ(Value(h, L"Method:=3"), L"1");
  ASSERT_EQ(Value(h, L"Xlist:={1,2,3,4,5}"), L"{1,2,3,4,5}");
  ASSERT_EQ(Value(h, L"Ylist:={2,4,5,4,5}"), L"{2,4,5,4,5}");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *view = dynamic_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    auto *npp = dynamic_cast<CStatPlotBaseUI::InferenceNPPResidData *>(view->StatItem(3));
    ASSERT_NE(npp, nullptr);
    // The residuals of y = 0.6x + 2.2 in increasing order against the normal scores of n = 5.
    const wchar_t *residuals[] = {L"\u22120.8", L"\u22120.6", L"\u22120.2", L"0.6", L"1"};
    // The scores are the normal quantiles of (i - 0.5) / n: 0.1, 0.3, 0.5, 0.7 and 0.9 for five
    // residuals.
    const wchar_t *scores[] = {L"\u22121.28155156554", L"\u22120.524400512708", L"0", L"0.524400512708",
                               L"1.28155156554"};
    ASSERT_EQ(npp->pairs.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      wchar_t value[64] = L"", score[64] = L"";
      // One of the 64 characters is held back for the terminator, which is written by hand at the
      // position Paste has moved to.
      const CStrScaff_NC v{63, value, value}, z{63, score, score};
      v.Paste(npp->pairs[i].value);
      *v.position = 0;
      z.Paste(npp->pairs[i].score);
      *z.position = 0;
      EXPECT_STREQ(value, residuals[i]) << i;
      EXPECT_STREQ(score, scores[i]) << i;
    }
    ABCCaption *caption = view->Caption();
    ASSERT_NE(caption, nullptr);
    wchar_t text[64] = L"";
    const CStrScaff_NC s{63, text, text};
    npp->Drat_Defn(*caption, &s);
    *s.position = 0;
    EXPECT_STREQ(text, L"I4: Resid(Ylist)");
  });
}

TEST_F(InferenceItemPlot, TheAnovaPlotsItsFCurve) {
  ASSERT_EQ(Value(h, L"Method:=4"), L"1");
  ASSERT_EQ(Value(h, L"I1:={1,2,3}"), L"{1,2,3}");
  // The group means 2 and 5 lie 1.5 from the overall 3.5, so the sum between groups is 6 * 2.25 =
  // 13.5 over 1 degree of freedom. Within them it is 4 over 4, which makes F = 13.5.
  ASSERT_EQ(Value(h, L"I2:={4,5,6}"), L"{4,5,6}");
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *view = dynamic_cast<Inference::CInferencePlotUI *>(ABCPlotUI::BaseThis());
    ASSERT_NE(view, nullptr);
    auto *curve = dynamic_cast<CStatPlotBaseUI::ProbCurve *>(view->StatItem(0));
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->curveKind, CStatPlotBaseUI::ProbCurve::Fisher);
    const zqreal f = ZQLit("13.5");
    EXPECT_EQ(fPack(&curve->traceX), fPack(&f));
  });
}

}  // namespace
