// The probability curve without a view: the formula text it writes through its getter and the x
// range it widens to, the 0.999 quantile of its distribution.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/data/stat_plot_kinds.h"
#include "decimal/zq.h"
#include "decimal/zqreal.h"

namespace {

// A getter of no data that keeps the formula text it is given.
class CCurveGetter : public ABCStatFitDataGetter {
 public:
  // The curve owns this getter through a unique_ptr, but the string stays the test's own. It is
  // held by reference, so it must be declared before the curve and outlive it.
  explicit CCurveGetter(std::wstring &text) : text(text) {}
  void *GetAppData() override { return nullptr; }
  TStatGet GetXAccessor() override { return nullptr; }
  TStatFreq GetFAccessor() override { return nullptr; }
  TStatGet GetXSortedAccessor() override { return nullptr; }
  TStatFreq GetFSortedAccessor() override { return nullptr; }
  long GetCount(long) override { return 0; }
  bool IsChecked(long) override { return true; }
  bool HasFreq() override { return false; }
  long GetPlotType(long) override { return 10; }
  long GetNbAnalyses() override { return 1; }
  void SetFormulaText(long analysis, long k, const wchar_t *t) override {
    // Only the first formula of the first analysis is kept. Each call replaces the whole text, so
    // one curve can run SetCurve again and the string shows the latest result.
    if (analysis == 0 && k == 0) text = t;
  }
  std::wstring &text;
};

std::wstring Printed(const zqreal &v) {
  wchar_t buffer[64] = L"";
  // The limit of 63 leaves the last of the 64 elements for the terminator, which is put at the
  // position the paste has moved to.
  const CStrScaff_NC s{63, buffer, buffer};
  s.Paste(v);
  *s.position = 0;
  return buffer;
}

TEST(StatProbCurve, TheCurveIsWrittenAsAFormulaAndWidensToItsUpperQuantile) {
  struct Case {
    int32_t kind;
    zqreal df1, df2;
    const wchar_t *text, *upper;
  };
  const Case cases[] = {
      {CStatPlotBaseUI::ProbCurve::ChiSquare, ZQLit("3"), ZQ_0, L"CHISQUARE(3,X)", L"16.2662361962"},
      {CStatPlotBaseUI::ProbCurve::Fisher, ZQLit("2"), ZQ_10, L"FISHER(2,10,X)", L"14.9053585277"},
      {CStatPlotBaseUI::ProbCurve::ChiSquare, ZQLit("2.5"), ZQ_0, L"CHISQUARE(2.5,X)", nullptr},
  };
  for (const Case &c : cases) {
    std::wstring text;
    CStatPlotBaseUI::ProbCurve curve(CStatPlotBaseUI::KindProbCurve, 0, 0xFF, std::make_unique<CCurveGetter>(text));
    curve.curveKind = c.kind;
    curve.df1 = c.df1;
    curve.df2 = c.df2;
    curve.SetCurve();
    EXPECT_EQ(text, c.text);
    // A case with no upper text, the one with the fractional 2.5, checks the formula alone.
    if (c.upper == nullptr) continue;
    // Both axes start at [1, 2], which holds neither 0 nor either quantile. For CHISQUARE(3,X) the
    // x range must therefore move at both ends, to [0, 16.2662361962].
    TDRect r{{ZQLit("1"), ZQLit("2")}, {ZQLit("1"), ZQLit("2")}};
    curve.IncorpNonFormulaInto(r);
    EXPECT_EQ(Printed(r.xX.lower), L"0") << c.text;
    EXPECT_EQ(Printed(r.xX.upper), c.upper) << c.text;
    EXPECT_EQ(Printed(r.yY.lower), L"0") << c.text;
  }
  // Another kind widens nothing.
  std::wstring text;
  CStatPlotBaseUI::ProbCurve other(CStatPlotBaseUI::KindProbCurve, 0, 0xFF, std::make_unique<CCurveGetter>(text));
  other.curveKind = 7;
  TDRect r{{ZQLit("1"), ZQLit("2")}, {ZQLit("1"), ZQLit("2")}};
  other.IncorpNonFormulaInto(r);
  EXPECT_EQ(Printed(r.xX.lower), L"1");
}

}  // namespace

#include "calc/core/calc.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

TEST(StatProbCurve, WithTheDecimalCommaTheArgumentsAreSeparatedBySemicolons) {
  CCalcFolder folder;
  CCalcHarness h;
  // The separator is a calculator setting, so this test needs the harness, while the one above
  // builds its curves without it.
  graphingapp::Value(h, L"HSeparator:=4");
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    CStatPlotBaseUI::ProbCurve curve(CStatPlotBaseUI::KindProbCurve, 0, 0xFF, std::make_unique<CCurveGetter>(text));
    // curveKind is left as constructed here; the expected text requires that to be the chi-square
    // kind.
    curve.df1 = ZQLit("2.5");
    curve.SetCurve();
    EXPECT_EQ(text, L"CHISQUARE(2,5;X)");
    curve.curveKind = CStatPlotBaseUI::ProbCurve::Fisher;
    curve.df1 = ZQLit("3");
    curve.df2 = ZQLit("12");
    curve.SetCurve();
    EXPECT_EQ(text, L"FISHER(3;12;X)");
  });
  graphingapp::Value(h, L"HSeparator:=0");
}

}  // namespace
