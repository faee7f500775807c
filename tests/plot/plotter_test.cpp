// The sampling engines drawing into a bitmap of the standard plot area: evaluation counts, gaps at
// jumps and undefined stretches, dots and joined steps, the ON key and the progressive copies.
#include <cmath>
#include <memory>

#include "kit/core/app_clock.h"
#include "decimal/transcendental.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "decimal/zq.h"
#include "runtime/calc_services.h"
#include "tests/support/plot_support.h"
#include "ui/gfx/bitmap.h"

using plottest::CCountingEvaluator;

namespace {

constexpr unsigned kBlue = 0x000000FF;

zqreal Zero(const zqreal &) { return ZQ_0; }
zqreal Reciprocal(const zqreal &x) { return zq::Div(ZQ_1, x); }
zqreal Root(const zqreal &x) {
  if (zqIsNeg(&x)) return ZQ_NaN;
  zqreal r;
  fisqrt(&x, &r);
  return zq::Round12(r);
}
zqreal Sine(const zqreal &x) {
  zqreal r;
  fitrig(&x, &r, TrigSin, AngleRadians);
  return zq::Round12(r);
}
zqreal Steep(const zqreal &x) { return zq::Mul(Sine(x), ZQ_10); }

// Tests share global key state as well as the bitmap. Some store the ON bit in keyDownMask and one
// ends with it still set, so both SetUp and TearDown clear it; otherwise a later plot could start
// with the key down.
class PlotterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The domain fits the 320 by 220 bitmap at 0.1 per pixel: x = 0 falls in column 160, -15.9 in
    // column 1 and 15.9 in column 319. The column and row numbers in the tests depend on these
    // limits.
    mapper.SetDomain({{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}});
    background = target.GetPixel(0, 0);
    CalcEvalState.keyDownMask.store(0);
  }
  void TearDown() override { CalcEvalState.keyDownMask.store(0); }

  std::unique_ptr<CSketchPlotter> Plotter(const TRange<zqreal> &range, const zqreal &step, Cbitmap *visible = nullptr) {
    auto p = std::make_unique<CSketchPlotter>(mapper, target, visible, range, step);
    p->colour = kBlue;
    return p;
  }
  // Both bounds are inclusive, so (1, 319, 110, 110) covers 319 pixels of one row. Only exact
  // kBlue counts, which is why Plotter sets that colour.
  int Coloured(long x0, long x1, long y0, long y1) {
    int n = 0;
    for (long x = x0; x <= x1; ++x)
      for (long y = y0; y <= y1; ++y) n += target.GetPixel(x, y) == kBlue;
    return n;
  }

  Mapper mapper{};
  Cbitmap target{nullptr, 0, 0, 320, 220};
  unsigned background = 0;
  const TRange<zqreal> decimal{ZQLit("-15.9"), ZQLit("15.9")};
};

}  // namespace

// A flat function needs no subdivision, so the evaluations equal the 320 samples asked for. The
// line starts at column 1 because -15.9 lies one pixel right of the bitmap's edge.
TEST_F(PlotterTest, HorizontalLineCostsExactlyTheFirstSamples) {
  CCountingEvaluator f(Zero);
  Plotter(decimal, ZQLit("0.1"))->AdaptivePlot(decimal, f, 320, 4);
  EXPECT_EQ(f.calls, 320);
  EXPECT_EQ(Coloured(1, 319, 110, 110), 319);
  EXPECT_EQ(Coloured(0, 319, 0, 109) + Coloured(0, 319, 111, 219), 0);
}

// 10000 is halved twice, to 5000 and then 2500, and the flat function adds no evaluations of its
// own.
TEST_F(PlotterTest, LargeSampleCountsAreHalvedBeforeSampling) {
  CCountingEvaluator f(Zero);
  Plotter(decimal, ZQLit("0.1"))->AdaptivePlot(decimal, f, 10000, 4);
  EXPECT_EQ(f.calls, 2500);
}

TEST_F(PlotterTest, NoLineJoinsTheBranchesOfAPole) {
  CCountingEvaluator f(Reciprocal);
  Plotter(decimal, ZQLit("0.1"))->AdaptivePlotVariable(f, 1, 4);
  EXPECT_GT(Coloured(0, 150, 0, 219), 100);
  EXPECT_GT(Coloured(170, 319, 0, 219), 100);
  // Near x = 0 the branches are far off the plot; a joining line would cross the middle rows.
  EXPECT_EQ(Coloured(156, 164, 90, 130), 0);
}

TEST_F(PlotterTest, UndefinedStretchCopiesItsOddSamples) {
  CCountingEvaluator f(Root);
  // 321 samples over 32 units are 0.1 apart, so sample 160 falls on x = 0 and the defined half
  // starts on an even sample.
  Plotter(decimal, ZQLit("0.1"))->AdaptivePlot({ZQLit("-16"), ZQLit("16")}, f, 321, 4);
  EXPECT_EQ(Coloured(0, 159, 0, 219), 0);
  EXPECT_GT(Coloured(160, 319, 0, 219), 100);
  // 160 intervals left of 0: the 80 even samples and a few subdivisions at the edge, no odd ones.
  EXPECT_LE(f.negativeCalls, 86);
  EXPECT_GE(f.negativeCalls, 80);
}

TEST_F(PlotterTest, FirstAdaptiveCounts) {
  // The small counts fit doubling the steps until there are at least 16, then adding one for the
  // end point: 3 goes 6, 12, 24 and gives 25; 1 goes up to 16 and gives 17. An empty range also
  // gets 17.
  struct Case {
    zqreal upper, step;
    uint64_t count;
  } cases[] = {
      {ZQLit("319"), ZQ_1, 320},
      {ZQ_3, ZQ_1, 25},
      {ZQ_1, ZQ_1, 17},
      {ZQ_0, ZQ_1, 17},
      // No finite, non-negative number of steps: the two ends only.
      {ZQ_NaN, ZQ_1, 2},
      {ZQ_N10, ZQ_1, 2},
      {ZQ_PInf, ZQ_1, 2},
      {ZQ_1, ZQ_0, 2},
  };
  for (const Case &c : cases)
    EXPECT_EQ(AdaptiveSampleCount({ZQ_0, c.upper}, c.step, 1), c.count) << plottest::Text(c.upper);
}

TEST_F(PlotterTest, MethodChoosesDotsOrJoinedSteps) {
  CCountingEvaluator dots(Steep);
  // From -15.9 in steps of 1 the last sample within the range is 15.1, which makes 32. The
  // temporary plotter lives until the end of the statement, so DrawFunction can use it.
  DrawFunction(*Plotter(decimal, ZQ_1), dots, PlotFixedDots);
  EXPECT_EQ(dots.calls, 32);
  const int dotPixels = Coloured(0, 319, 0, 219);
  EXPECT_LE(dotPixels, 32);
  CCountingEvaluator joined(Steep);
  DrawFunction(*Plotter(decimal, ZQ_1), joined, PlotFixedJoined);
  // The joined plot is drawn over the dots in the same bitmap, so this count includes them. Steep
  // swings by up to 100 pixels either way, so its joining lines far outnumber the dots.
  EXPECT_GT(Coloured(0, 319, 0, 219), 10 * dotPixels);
  CCountingEvaluator both(Steep);
  Cbitmap other{nullptr, 0, 0, 320, 220};
  CSketchPlotter p(mapper, other, nullptr, decimal, ZQ_1);
  DrawFunction(p, both, PlotFixedDots | PlotFixedJoined);
  // With both flags set each step is still evaluated once, not once per style.
  EXPECT_EQ(both.calls, 32);
}

TEST_F(PlotterTest, SineLiesOnItsRows) {
  CCountingEvaluator f(Sine);
  DrawFunction(*Plotter(decimal, ZQLit("0.1")), f, PlotAdaptive);
  for (long c : {150L, 160L, 176L}) {
    zqreal x = zq::Div(zq::FromLong(c - 160), ZQ_10);
    // Rows grow downwards, hence the minus sign. Column 176 is x = 1.6, where the sine is about 1,
    // so the curve is expected near row 99.
    double expected = 109.0 - 10.0 * std::sin(double(c - 160) / 10.0);
    int rows = 0;
    for (long y = 0; y < 220; ++y)
      if (target.GetPixel(c, y) == kBlue) {
        ++rows;
        EXPECT_LE(std::abs(double(y) - expected), 1.5) << "column " << c << " row " << y << plottest::Text(x);
      }
    // Without this check a column with no blue pixel would pass, since the distance test above
    // runs only for blue ones.
    EXPECT_GT(rows, 0) << "column " << c;
  }
}

// Adding 1E-20 to 1 leaves 1 unchanged at the variable's precision, so a loop waiting to reach 2
// would never end. The plot has to stop after its first sample.
TEST_F(PlotterTest, StepBelowThePrecisionOfTheVariableEnds) {
  CCountingEvaluator f(Zero);
  Plotter(decimal, ZQ_1)->FixedStepPlot({ZQ_1, ZQ_2}, f, ZQLit("1E-20"), true);
  EXPECT_EQ(f.calls, 1);
}

TEST_F(PlotterTest, OnHeldAtTheStartDoesNotAbort) {
  CalcEvalState.keyDownMask.store(CalcOnKeyBit);
  CCountingEvaluator f(Sine);
  auto p = Plotter(decimal, ZQLit("0.1"));
  p->FixedStepPlot(decimal, f, ZQLit("0.1"), true);
  EXPECT_EQ(f.calls, 319);
  EXPECT_FALSE(p->Aborted());
}

TEST_F(PlotterTest, NewPressOfOnStopsThisAndLaterPlots) {
  CalcEvalState.keyDownMask.store(CalcOnKeyBit);
  auto p = Plotter(decimal, ZQLit("0.1"));
  // The plotter has to see the release at call 10 before the press at call 20 counts as new. It
  // stops right after that evaluation, hence exactly 20 calls.
  CCountingEvaluator f(Sine, [](int call) {
    if (call == 10) CalcEvalState.keyDownMask.store(0);
    if (call == 20) CalcEvalState.keyDownMask.store(CalcOnKeyBit);
  });
  p->AdaptivePlotVariable(f, 1, 4);
  EXPECT_TRUE(p->Aborted());
  EXPECT_EQ(f.calls, 20);
  CCountingEvaluator next(Sine);
  // The abort stays with the plotter: all three entry points return without evaluating anything.
  DrawFunction(*p, next, PlotAdaptive);
  p->FixedStepPlot(decimal, next, ZQ_1, true);
  p->FixedStepPlotColumns({0, 319}, next, ZQLit("0.1"), true);
  EXPECT_EQ(next.calls, 0);
}

TEST_F(PlotterTest, ColumnsStepOnePixelEach) {
  CCountingEvaluator f(Zero);
  // Column bounds are inclusive, so 0 to 319 gives 320 evaluations. Column 0 is painted too,
  // although it lies left of the domain's -15.9.
  Plotter(decimal, ZQLit("0.1"))->FixedStepPlotColumns({0, 319}, f, ZQLit("0.1"), true);
  EXPECT_EQ(f.calls, 320);
  EXPECT_EQ(Coloured(0, 319, 110, 110), 320);
}

namespace {

uint32_t fakeNow = 0;
uint32_t FakeClock() { return fakeNow; }

}  // namespace

TEST_F(PlotterTest, VisibleCopyAtMostEvery100Ms) {
  const auto saved = AppClock.now;
  // The clock is replaced before the plotter is built, so no real time can enter its interval.
  AppClock.now = FakeClock;
  fakeNow = 1000;
  Cbitmap visible{nullptr, 0, 0, 320, 220};
  auto p = Plotter(decimal, ZQ_1, &visible);
  // A coordinate of 128 * n + 2112 lands on pixel n, here 3392 on pixel 10.
  p->PlotPixel({128 * 10 + 2112, 128 * 10 + 2112});
  fakeNow = 1099;
  p->PlotPixel({128 * 11 + 2112, 128 * 10 + 2112});
  EXPECT_NE(visible.GetPixel(10, 10), kBlue);
  // At 1100 the full 100 ms have passed, and the copy brings along the earlier pixel as well as
  // the new one. The next interval counts from here, so the plot at 1150 stays hidden.
  fakeNow = 1100;
  p->PlotPixel({128 * 12 + 2112, 128 * 10 + 2112});
  EXPECT_EQ(visible.GetPixel(10, 10), kBlue);
  EXPECT_EQ(visible.GetPixel(12, 10), kBlue);
  fakeNow = 1150;
  p->PlotPixel({128 * 13 + 2112, 128 * 10 + 2112});
  EXPECT_NE(visible.GetPixel(13, 10), kBlue);
  // The clock is global and must be put back for other tests. Failed EXPECT checks do not leave
  // the function, so this line is still reached.
  AppClock.now = saved;
}
