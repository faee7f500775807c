// The candidate fits of sketched strokes on synthetic trails (no window): which families fit and
// score, the threshold that keeps candidates, the formula texts, the period search of the sine,
// and the sums that would leave their range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "kit/plot/fit/fits.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/value_ops.h"
#include "tests/support/calc_state.h"

namespace {

// Converts by way of the printed text. The printer's minus sign (U+2212) and exponent mark (U+1D07
// or E) are replaced by the ASCII forms that wcstod reads; without that a negative value would
// stop the parse at its first character and give 0.
double Double(const zqreal &v) {
  wchar_t text[64];
  fZQToStringBasic(&v, text);
  std::wstring s;
  for (wchar_t c : text) {
    if (!c) break;
    s += c == L'\u2212' ? L'-' : (c == L'\u1D07' || c == L'E') ? L'e' : c;
  }
  return std::wcstod(s.c_str(), nullptr);
}

// A trail over the full 320-column plot of the default window (x -15.9..15.9, y -10.9..10.9,
// 0.1 a pixel), with its ln tables.
struct CStage {
  // Zeroed, so every column starts as {0, 0}, the empty stack.
  TDustTrail trail{};
  Mapper mapping{};
  CCaches caches;
  TFitStage stage;

  // The stage only points at the trail, mapping and caches of this same object, so a CStage has to
  // stay where it was built: a copy's stage would still point into the original. The domain is set
  // before caches.Init, which is handed the mapping. Columns 1 to 320 are the plot; 0 and 321 are
  // the margins that TrailColumnOfX clamps to.
  CStage() {
    mapping.SetDomain({{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}});
    caches.Init(&mapping, 0, 1, 320);
    stage.trail = trail.column;
    stage.first = 1;
    stage.last = 320;
    stage.mapping = &mapping;
    stage.sketchLeft = 0;
    stage.caches = &caches;
  }

  // Paints y = f(x) (plot units) from window x x0 to x1 through the mapping, joined from column
  // to column.
  void Curve(long x0, long x1, const std::function<double(double)> &f) {
    // A previousColumn of -1 means there is no point to join to.
    long previousColumn = -1, previousRow = 0;
    for (long x = x0; x <= x1; ++x) {
      const double px = Double(mapping.horiz.ValueAt(x));
      zqreal py;
      fDoubleToZQ(f(px), &py);
      const long y = mapping.vert.MapToPix(mapping.vert.Quant(py));
      // A point above or below the plot breaks the stroke. The next visible point starts a new
      // stack, so no segment is drawn across the gap.
      if (y < 0 || y > 218) {
        previousColumn = -1;
        continue;
      }
      // The trail counts columns and rows in its own coordinates, not in window pixels: window x 0
      // is column 1.
      const long c = TrailColumnOfX(x), r = RowValueOfY(y);
      if (previousColumn >= 0)
        AddSegmentToTrail(trail.column, previousColumn, previousRow, c, r);
      else
        AddStackToTrail(trail.column[c], r, r);
      previousColumn = c;
      previousRow = r;
    }
  }

  // With letters the writer puts the names of the coefficients in place of their values, as in
  // A*X²+B*X+C.
  std::wstring Formula(const ABCFit &fit, bool letters = false) const {
    wchar_t text[200];
    TFitTextWriter writer(text, 200, letters);
    fit.WriteFormula(writer);
    return text;
  }
};

}  // namespace

TEST(Fits, AStraightStrokeGivesOnlyTheLine) {
  CStage s;
  s.Curve(40, 280, [](double x) { return 0.375 * x + 0.4; });
  CFits fits;
  uint64_t scores[FitCount];
  EnumerateFits(s.stage, fits, scores);
  // A line that scores 249 or less stands alone here. The parabola of the next test has to score
  // above 249 as a line, and there the curved families take part.
  EXPECT_LE(scores[FitLinear], 249u);
  ASSERT_EQ(fits.Count(), 1);
  EXPECT_EQ(fits.best, 0);
  auto *line = dynamic_cast<CLinLeaSquaFit *>(fits.fits[0].get());
  ASSERT_NE(line, nullptr);
  // Coefficients as short as a curve moved by at most 7 pixels (0.7 in y here) allows.
  EXPECT_NEAR(Double(line->first), 0.375, 0.1);
  EXPECT_NEAR(Double(line->second), 0.4, 0.7);
  const std::wstring text = s.Formula(*line);
  EXPECT_NE(text.find(L"*X"), std::wstring::npos) << text;
  // The exact 0.375*X+0.4 has 11 characters, so a limit of 10 shows that the coefficients were
  // shortened.
  EXPECT_LE(text.size(), 10u) << text;
}

TEST(Fits, ACurvedStrokeKeepsTheCandidatesNearTheBest) {
  CStage s;
  s.Curve(100, 220, [](double x) { return 0.25 * x * x - 5; });
  CFits fits;
  uint64_t scores[FitCount];
  EnumerateFits(s.stage, fits, scores);
  // The counterpart of the straight stroke: the line misses this curve by enough that the other
  // families are tried.
  EXPECT_GT(scores[FitLinear], 249u);
  ASSERT_GE(fits.Count(), 1);
  const ABCFit *best = fits.fits[fits.best].get();
  // The quadratic fits; the cubic fits as well but weighs three times as much.
  EXPECT_LT(scores[FitQuadratic], scores[FitCubic]);
  auto *quadratic = dynamic_cast<const CQuadraticFit *>(best);
  ASSERT_NE(quadratic, nullptr) << s.Formula(*best);
  EXPECT_NEAR(Double(quadratic->A), 0.25, 0.02);
  EXPECT_NEAR(Double(quadratic->C), -5, 0.3);
  long bestIndex;
  const std::vector<long> kept = KeptByScore(scores, FitCount, bestIndex);
  EXPECT_EQ(bestIndex, long(FitQuadratic));
  for (long i = 0; i < FitCount; ++i) {
    const bool in = std::find(kept.begin(), kept.end(), i) != kept.end();
    // Works the rule out again from the scores: a fit stays if it scores below one and a half
    // times the best, capped at 4000. The best stays even when the cap would exclude it.
    EXPECT_EQ(in, scores[i] < std::min<uint64_t>(scores[bestIndex] * 3 / 2, 4000) || i == bestIndex) << i;
  }
}

TEST(Fits, ScoreThreshold) {
  // The score of a fit that is not valid, as the cubic of the full-area scribble shows; such a fit
  // is not kept.
  constexpr uint64_t X = UINT64_MAX;
  struct Case {
    uint64_t scores[FitCount];
    long best;
    std::vector<long> kept;
  };
  // The comparison is strict: with a best of 2000, 2999 stays and 3000 goes. Integer division
  // gives 2667 * 3 / 2 = 4000, the first best that reaches the cap. A best of 4500 lies above the
  // cap and is kept alone.
  const Case cases[] = {
      // Best 2000: the threshold is 3000.
      {{2500, 2000, 2999, 3000, X, 5000, 2001, X}, 1, {0, 1, 2, 6}},
      // Best 2667 or more: the threshold is 4000.
      {{2667, 3999, 4000, X, X, X, X, X}, 0, {0, 1}},
      {{5000, 4500, 6000, X, X, X, X, X}, 1, {1}},
      // Equal scores: the lower index is the best.
      {{900, 700, 700, X, X, X, X, X}, 1, {0, 1, 2}},
      // A best of 0 (threshold 0) still keeps those that score 0.
      {{300, X, X, X, X, 0, 0, 1}, 5, {5, 6}},
  };
  for (const Case &c : cases) {
    long best;
    EXPECT_EQ(KeptByScore(c.scores, FitCount, best), c.kept);
    EXPECT_EQ(best, c.best);
  }
}

TEST(Fits, PaintInTwoColumnsMakesTheQuadraticAndCubicSingular) {
  CStage s;
  // Two painted columns give only two different x values. A line is settled by two, but a
  // quadratic needs three and a cubic four, so their equations have no single solution.
  s.trail.column[100] = {50, 90};
  s.trail.column[200] = {60, 100};
  const CQuadraticFit quadratic(s.stage);
  const CCubicFit cubic(s.stage);
  EXPECT_FALSE(quadratic.IsValid());
  EXPECT_FALSE(cubic.IsValid());
  const CLinLeaSquaFit line(s.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::IntegerLand);
  EXPECT_TRUE(line.IsValid());
}

TEST(Fits, AFullAreaScribbleMakesTheCubicInvalidWithoutOverflow) {
  CStage s;
  // Every row of every plot column is painted, which gives the largest sums the stage can produce.
  // The cubic has to report itself invalid and score UINT64_MAX, not fit numbers that wrapped.
  for (long c = 1; c <= 320; ++c) s.trail.column[c] = {1, 222};
  const CCubicFit cubic(s.stage);
  EXPECT_FALSE(cubic.IsValid());
  const CQuadraticFit quadratic(s.stage);
  EXPECT_TRUE(quadratic.IsValid());
  CFits fits;
  uint64_t scores[FitCount];
  EnumerateFits(s.stage, fits, scores);
  EXPECT_EQ(scores[FitCubic], UINT64_MAX);
}

TEST(Fits, LogarithmsAndExponentialsFitOnTheirSideOfTheAxes) {
  CStage right;
  // Window x 163 is about -15.9 + 16.3 = 0.4, just right of the y axis, so the logarithm is
  // defined along the whole stroke.
  right.Curve(163, 240, [](double x) { return 2 * std::log(x) + 1; });
  const CLinLeaSquaFit ln(right.stage, CLinLeaSquaFit::LnUnnegatedLand, CLinLeaSquaFit::IntegerLand);
  // This one takes ln(-x), which has no value to the right of the axis, so there is nothing to
  // fit.
  const CLinLeaSquaFit lnNeg(right.stage, CLinLeaSquaFit::LnNegatedLand, CLinLeaSquaFit::IntegerLand);
  EXPECT_TRUE(ln.IsValid());
  EXPECT_FALSE(lnNeg.IsValid());
  CFits fits;
  uint64_t scores[FitCount];
  EnumerateFits(right.stage, fits, scores);
  EXPECT_EQ(KeptByScore(scores, FitCount, fits.best).front() <= FitLn, true);
  long best;
  KeptByScore(scores, FitCount, best);
  EXPECT_EQ(best, long(FitLn)) << scores[0] << " " << scores[1] << " " << scores[5];
  // The straight line has the same class as the logarithm, so the cast alone does not tell them
  // apart; the weight of 2 and a factor above 1 do.
  for (auto &fit : fits.fits)
    if (auto *l = dynamic_cast<CLinLeaSquaFit *>(fit.get()); l && l->ComplexityWeight() == 2 && Double(l->first) > 1) {
      EXPECT_NEAR(Double(l->first), 2, 0.2);
      EXPECT_NE(right.Formula(*l).find(L"LN(X)"), std::wstring::npos);
    }

  CStage above;
  above.Curve(60, 260, [](double x) { return std::exp(0.2 * x); });
  // Rows grow downward, so a curve above the x axis lies at negative offsets from it, and the
  // negated logarithm is the one that applies.
  const CLinLeaSquaFit exp(above.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::LnNegatedLand);
  const CLinLeaSquaFit negExp(above.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::LnUnnegatedLand);
  EXPECT_TRUE(exp.IsValid());
  EXPECT_FALSE(negExp.IsValid());
  CLinLeaSquaFit shown(above.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::LnNegatedLand);
  // Converts the coefficients of this object in place, from the stage's units to plot units. The
  // two fits above are const and only checked for validity, hence a third one. Afterwards first is
  // the factor and second the rate in the exponent.
  shown.ToPlotCoefficients(TPlotFrame::Of(above.stage));
  EXPECT_NEAR(Double(shown.second), 0.2, 0.02);
  EXPECT_NEAR(Double(shown.first), 1, 0.15);
  // No constant term: the curve approaches the x axis.
  const std::wstring text = above.Formula(shown);
  // The first EXP( must directly follow a *, so a factor is written before it. If neither text
  // occurs, npos and npos + 1 differ and the check fails as well.
  EXPECT_EQ(text.find(L"EXP("), text.find(L"*EXP(") + 1) << text;
  EXPECT_EQ(text.back(), L')') << text;

  CStage left;
  // The stroke ends near x = -1.9, so -x is positive all along it.
  left.Curve(10, 140, [](double x) { return -std::log(-x); });
  CLinLeaSquaFit lnLeft(left.stage, CLinLeaSquaFit::LnNegatedLand, CLinLeaSquaFit::IntegerLand);
  ASSERT_TRUE(lnLeft.IsValid());
  lnLeft.ToPlotCoefficients(TPlotFrame::Of(left.stage));
  EXPECT_NE(left.Formula(lnLeft).find(L"LN(-X)"), std::wstring::npos) << left.Formula(lnLeft);
}

TEST(Fits, FormulaTexts) {
  CStage s;
  // The trail is empty and the fit itself does not matter; the object only carries coefficients to
  // the writer.
  CQuadraticFit q(s.stage);
  struct Case {
    zqreal a, b, c;
    const wchar_t *value;
  };
  // A coefficient of 1 or -1 is written as a bare sign and X, a zero term is left out, and if all
  // terms are zero a single 0 remains.
  const Case cases[] = {
      {ZQ_1, ZQ_0, ZQLit("-3"), L"X\u00B2-3"},
      {ZQ_0, ZQ_0, ZQ_0, L"0"},
      {ZQLit("2"), ZQLit("-1"), ZQLit("5"), L"2*X\u00B2-X+5"},
      {ZQ_0, ZQLit("-2.5"), ZQ_0, L"-2.5*X"},
  };
  for (const Case &c : cases) {
    q.A = c.a;
    q.B = c.b;
    q.C = c.c;
    EXPECT_EQ(s.Formula(q), c.value);
  }
  EXPECT_EQ(s.Formula(q, true), L"A*X\u00B2+B*X+C");
  CCubicFit cubic(s.stage);
  cubic.A = ZQ_1;
  cubic.B = cubic.D = cubic.C = ZQ_0;
  EXPECT_EQ(s.Formula(cubic), L"X^3");
  // An undefined coefficient is seen by the writer.
  q.A = ZQ_NaN;
  wchar_t text[200];
  // The writer is built here because Formula keeps its own to itself, and the undefined mark would
  // be lost with it.
  TFitTextWriter writer(text, 200, false);
  q.WriteFormula(writer);
  EXPECT_TRUE(writer.UndefinedSeen());
}

namespace {

// A candidate with a fixed formula, for the presentability test.
class CFixedFit : public ABCFit {
 public:
  CFixedFit(const TFitStage &stage, zqreal value) : ABCFit(stage), value(value) {}
  // The value already counts as a plot value, so there is nothing to convert.
  void ToPlotCoefficients(const TPlotFrame &) override {}
  // A not-a-number value goes through the writer like any other, and that makes the fit
  // unpresentable.
  void WriteFormula(TFitTextWriter &w) const override { w.ConstantTerm(value); }
  bool IsValid() const override { return true; }
  unsigned ComplexityWeight() const override { return 1; }
  void MarkCrossings(CCrossings &) const override {}
  zqreal EvaluateAt(const zqreal &) const override { return value; }
  zqreal value;
};

}  // namespace

TEST(Fits, WhenTheBestIsUnpresentableTheChoiceOpensOnTheBestLeft) {
  CStage s;
  CFits fits;
  fits.fits.push_back(std::make_unique<CFixedFit>(s.stage, ZQ_1));
  fits.fits.push_back(std::make_unique<CFixedFit>(s.stage, ZQ_NaN));
  fits.fits.push_back(std::make_unique<CFixedFit>(s.stage, ZQLit("2")));
  fits.best = 1;
  // The scores stand in the order of the fits before removal. The best one, 400, is dropped as
  // undefined; of 500 and 450 the latter wins, which was index 2 and is index 1 after the removal.
  fits.RemoveThoseWithoutPresentableCoefficients(TPlotFrame::Of(s.stage), {500, 400, 450});
  ASSERT_EQ(fits.Count(), 2);
  EXPECT_EQ(fits.best, 1);
  EXPECT_TRUE(zqv::Eq(static_cast<CFixedFit *>(fits.fits[1].get())->value, ZQLit("2")));
}

TEST(Fits, PeriodsOfAWaveAndTheirList) {
  CStage s;
  // Three full waves of period 2 pi (62.8 columns).
  s.Curve(65, 254, [](double x) { return 4 * std::sin(x); });
  const CLinLeaSquaFit line(s.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::IntegerLand);
  // The wave is measured against the straight line fitted to the same trail, so a slope or an
  // offset does not count as part of it.
  const CDetrended d(s.trail.column, 1, 320, line.meanRow);
  const long long m = DoubledRMSClippingMag(d);
  // An amplitude of 4 is 40 pixels at 0.1 a pixel.
  EXPECT_NEAR(double(m), 40, 6);
  // Periods are in 1/256 of a column, so 62.83 columns are about 16085 units.
  const double period = double(Period_ViaLobeCounting(d, m)) / 256;
  EXPECT_NEAR(period, 62.83, 3);
  // With a magnitude of 0 no lobe can be told from noise, and the result 0 stands for no period.
  EXPECT_EQ(Period_ViaLobeCounting(d, 0), 0u);

  CPeriodList list;
  // Periods less than 1024 units, that is 4 columns, apart count as one: 11023 is dropped and
  // 11024 is kept. The 0 is no period and is not added, so two remain.
  list.Add(10000);
  list.Add(11023);  // 1023 units away: the same period
  list.Add(11024);
  list.Add(0);
  EXPECT_EQ(list.count, 2);
  // Thirty more periods, 2000 units apart and so all different; the list stops at its capacity
  // instead of writing past it.
  for (uint64_t p = 20000; p < 20000 + 30 * 2000; p += 2000) list.Add(p);
  EXPECT_EQ(list.count, CPeriodList::kMax);

  CFits fits;
  uint64_t scores[FitCount];
  EnumerateFits(s.stage, fits, scores);
  long best;
  KeptByScore(scores, FitCount, best);
  EXPECT_EQ(best, long(FitSinusoidal));
  const CSinusoidalFit *sine = nullptr;
  for (auto &fit : fits.fits)
    if (auto *f = dynamic_cast<const CSinusoidalFit *>(fit.get())) sine = f;
  ASSERT_NE(sine, nullptr);
  // Only the size of A is checked, since a negative factor with the phase moved by half a turn is
  // the same curve.
  EXPECT_NEAR(std::fabs(Double(sine->A)), 4, 0.4);
  EXPECT_NEAR(Double(sine->B), 1, 0.05);
  // Radians: the phase lies in (-pi, pi].
  EXPECT_GT(Double(sine->C), -3.1416);
  EXPECT_LE(Double(sine->C), 3.1416);
  EXPECT_NE(s.Formula(*sine).find(L"SIN("), std::wstring::npos);
}

TEST(Fits, InDegreesTheSinePhaseLiesWithinAHalfTurn) {
  CTestCalcState calc;
  // Set before the fit is made and converted, because the angle mode decides the units of B and C.
  calc.calcData.angleMode = AngleDegrees;
  CStage s;
  s.Curve(65, 254, [](double x) { return 3 * std::sin(x) + 1; });
  const CLinLeaSquaFit line(s.stage, CLinLeaSquaFit::IntegerLand, CLinLeaSquaFit::IntegerLand);
  CCrossings crossings;
  CSinusoidalFit sine(s.stage, line, crossings);
  ASSERT_TRUE(sine.IsValid());
  // Until this call the coefficients are not in plot units, so B, C and EvaluateAt are used only
  // after it.
  sine.ToPlotCoefficients(TPlotFrame::Of(s.stage));
  // The wave advances one radian for each unit of x, which is 180 / pi = 57.2958 degrees.
  EXPECT_NEAR(Double(sine.B), 57.2958, 3);
  EXPECT_GT(Double(sine.C), -180);
  EXPECT_LE(Double(sine.C), 180);
  // The curve follows the stroke, evaluated in degrees.
  for (const char *x : {"-7", "2", "5"}) {
    zqreal v;
    fDoubleToZQ(std::atof(x), &v);
    EXPECT_NEAR(Double(sine.EvaluateAt(v)), 3 * std::sin(std::atof(x)) + 1, 0.4) << x << " " << s.Formula(sine);
  }
}
