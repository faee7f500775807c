// The two-variable statistics app on a running calculator: its fits with their equation texts,
// predictions and residuals, its variables and functions with their refusals, and the names of its
// columns, as Home and programs use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/stat2_app.h"
#include "kit/core/app_core.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "decimal/constants.h"

namespace {

using graphingapp::Value;

struct TCase {
  const wchar_t *entry;
  const wchar_t *expected;
};

void ExpectAll(CCalcHarness &h, const std::vector<TCase> &cases) {
  for (const TCase &c : cases) EXPECT_EQ(Value(h, c.entry), c.expected) << std::wstring(c.entry);
}

class Stat2Vars : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 3); }
  // The fit formula's text of an analysis as the app wrote it.
  std::wstring FitText(long analysis) {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      const wchar_t *t =
          TStat2Data::Current()->symb.FormulaText(analysis, Stats2VarConstantsAndTypes::FitFormula, true);
      text = t != nullptr ? t : L"";
    });
    return text;
  }
  void Columns(const wchar_t *x, const wchar_t *y) {
    ASSERT_NE(Value(h, std::wstring(L"C1:=") + x).find(L"{"), std::wstring::npos);
    ASSERT_NE(Value(h, std::wstring(L"C2:=") + y).find(L"{"), std::wstring::npos);
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat2Vars, ALinearFitItsStatisticsPredictionsAndResiduals) {
  Columns(L"{1,2,3,4,5}", L"{2,4,5,4,5}");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_EQ(FitText(0), L"0.6*X+2.2");
  ExpectAll(h, {{L"NbItem", L"5"},
                {L"Corr", L"0.774596669241"},
                {L"CoefDet", L"0.6"},
                {L"sCov", L"1.5"},
                {L"\u03C3Cov", L"1.2"},
                {L"\u03A3XY", L"66"},
                {L"MeanX", L"3"},
                {L"\u03A3X", L"15"},
                {L"\u03A3X2", L"55"},
                {L"MeanY", L"4"},
                {L"\u03A3Y", L"20"},
                {L"\u03A3Y2", L"86"},
                {L"ssY", L"6"},
                {L"PredY(6)", L"5.8"},
                {L"PredX(5)", L"4.66666666667"}});
  EXPECT_EQ(Value(h, L"Resid()"), Value(h, L"{-0.8,0.6,1,-0.6,-0.2}"));
  EXPECT_EQ(Value(h, L"Resid(S1)"), Value(h, L"{-0.8,0.6,1,-0.6,-0.2}"));
}

TEST_F(Stat2Vars, ANegativeInterceptMergesItsSignIntoTheLine) {
  Columns(L"{1,2,3,4,5}", L"{-1,1,3,5,7}");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_EQ(FitText(0), L"2*X-3");
  EXPECT_EQ(Value(h, L"PredY(10)"), L"17");
}

TEST_F(Stat2Vars, TheResidualsOfAUserFitAreThoseOfTheUsersFormula) {
  Columns(L"{1,2,3,4,5}", L"{2,4,5,4,5}");
  ASSERT_EQ(Value(h, L"S1(4):=13"), L"13");
  ASSERT_EQ(Value(h, L"S1(5):='0.5*X+2'").find(L"error"), std::wstring::npos);
  EXPECT_EQ(Value(h, L"Resid(S1)"), Value(h, L"{-0.5,1,1.5,0,0.5}"));
  // The summary statistics are computed, the fit's are not, and the formula stays as typed.
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_EQ(Value(h, L"MeanY"), L"4");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(TStat2Data::Current()->numb.stats.Corr, PZQ_NaN); });
  EXPECT_EQ(FitText(0), L"0.5*X+2");
  // A user formula that gives no real at some X is an error, not a list of zeros.
  ASSERT_EQ(Value(h, L"S1(5):='1/(X-3)'").find(L"error"), std::wstring::npos);
  EXPECT_NE(Value(h, L"Resid(S1)").find(L"error"), std::wstring::npos);
}

TEST_F(Stat2Vars, EachFitTypeNeedsMoreRowsThanItsMinimum) {
  Columns(L"{1,2}", L"{3,5}");
  ASSERT_EQ(Value(h, L"S1(4):=8"), L"8");  // quadratic
  EXPECT_EQ(Value(h, L"Do2VStats(S1)"), L"error 32");
  Columns(L"{1,2,3}", L"{1,4,9}");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_EQ(Value(h, L"PredY(4)"), L"16");
  // A cubic prints every power down to the constant, without a trailing "+".
  Columns(L"{0,1,2,3,4}", L"{1,2,9,28,65}");
  ASSERT_EQ(Value(h, L"S1(4):=9"), L"9");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  const std::wstring cubic = FitText(0);
  EXPECT_NE(cubic.find(L"*X^3+"), std::wstring::npos) << cubic;
  EXPECT_NE(cubic.find(L"*X^2"), std::wstring::npos) << cubic;
  EXPECT_NE(cubic.back(), L'+') << cubic;
  EXPECT_EQ(Value(h, L"PredY(5)"), L"126");
}

TEST_F(Stat2Vars, ADecreasingLogisticPrintsTheRateWithoutItsSign) {
  Columns(L"{0,1,2,3,4,5}", L"{6.66666666667,4.23883281813,2.12964202891,0.90566041931,0.35315262049,0.13385659551}");
  ASSERT_EQ(Value(h, L"S1(4):=7"), L"7");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  const std::wstring text = FitText(0);
  EXPECT_NE(text.find(L"*e^("), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"e^(-"), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"e^(\u2212"), std::wstring::npos) << text;
}

TEST_F(Stat2Vars, UnequalOrMissingColumnsAreRefused) {
  Columns(L"{1,2,3,4,5}", L"{1,2,3,4}");
  EXPECT_EQ(Value(h, L"Do2VStats(S1)"), L"error 63");
  EXPECT_EQ(Value(h, L"MeanX"), L"error 63");
  // A single dependent value is used for every row.
  ASSERT_EQ(Value(h, L"SetDepend(S1,7)"), L"1");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_EQ(Value(h, L"NbItem"), L"5");
  EXPECT_EQ(Value(h, L"MeanY"), L"7");
  ASSERT_EQ(Value(h, L"UNCHECK(1)"), L"1");
  EXPECT_EQ(Value(h, L"Do2VStats()"), L"error 62");
  EXPECT_EQ(Value(h, L"Resid()"), L"error 62");
  EXPECT_EQ(Value(h, L"Resid(S1)"), L"error 24");
  EXPECT_EQ(Value(h, L"CHECK(2)"), L"error 64");
  EXPECT_EQ(Value(h, L"CHECK(6)"), L"error 18");
  EXPECT_EQ(Value(h, L"CHECK(1.5)"), L"error 47");
  EXPECT_EQ(Value(h, L"PredY(\"A\")"), L"error 47");
}

TEST_F(Stat2Vars, Do2VStatsOfTheAnalysisAlreadyDescribedAnswersAtOnce) {
  Columns(L"{1,2,3,4,5}", L"{2,4,5,4,5}");
  ASSERT_EQ(Value(h, L"C3:={5,4,3,2,1}"), L"{5,4,3,2,1}");
  ASSERT_EQ(Value(h, L"SetIndep(S2,C1)"), L"1");
  ASSERT_EQ(Value(h, L"SetDepend(S2,C3)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"Do2VStats(S2)"), L"1");
  EXPECT_EQ(Value(h, L"MeanY"), L"3");
  EXPECT_EQ(Value(h, L"Corr"), L"-1");
  h.RunOnCalc([](CCalc &) {
    // The second call finds the record describing S2 and computes nothing: a column changed
    // behind the record's back does not show.
    TStat2Data *d = TStat2Data::Current();
    d->numb.stats.MeanY = 0;
  });
  EXPECT_EQ(Value(h, L"Do2VStats(S2)"), L"1");
  EXPECT_EQ(Value(h, L"MeanY"), L"0");
  // Predictions follow the analysis the record describes.
  EXPECT_EQ(Value(h, L"PredY(0)"), L"6");
}

TEST_F(Stat2Vars, AnalysesAreReadAndWrittenByItem) {
  ExpectAll(h, {{L"S1(1)", L"QUOTE(C1)"},
                {L"S1(2)", L"QUOTE(C2)"},
                {L"S1(3)", L"\"\""},
                {L"S1(4)", L"1"},
                {L"S1(6)", L"#FF:24h"},
                {L"S1(7)", L"1"},
                {L"S2(7)", L"2"},
                {L"S1(9)", L"error 24"},
                {L"S1:={1,2,3,4,5,6,7,8,9}", L"error 24"},
                {L"S1(7):=10", L"error 18"},
                {L"S1(7):=1.5", L"error 24"},
                {L"S1(4):=14", L"error 18"}});
  ASSERT_EQ(Value(h, L"S2:={'C3','C4'}").find(L"error"), std::wstring::npos);
  EXPECT_EQ(Value(h, L"S2(1)"), L"QUOTE(C3)");
  EXPECT_EQ(Value(h, L"S2(2)"), L"QUOTE(C4)");
  // Choosing a fit type forgets the fit text.
  ASSERT_EQ(Value(h, L"C1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"C2:={2,4,6}"), L"{2,4,6}");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  EXPECT_EQ(Value(h, L"S1(5)"), L"QUOTE(2*X+0)");
  ASSERT_EQ(Value(h, L"S1(4):=13"), L"13");
  EXPECT_EQ(Value(h, L"S1(5)"), L"\"\"");
}

TEST_F(Stat2Vars, ColumnsAreReadAndWrittenByIndexWithTheirRefusals) {
  ASSERT_EQ(Value(h, L"C1:={3,4,5,6,7}"), L"{3,4,5,6,7}");
  ExpectAll(h, {{L"C1(0)", L"7"},
                {L"C1(2)", L"4"},
                {L"C1(6)", L"error 24"},
                {L"C1(-1)", L"\"C1\""},
                {L"C1(1.5)", L"error 47"},
                {L"C3(1):=7", L"error 24"},
                {L"C3:={7}", L"{7}"},
                {L"C3(1):=8", L"8"},
                {L"C3", L"{8}"},
                {L"C1(-1):=\"A;B\"", L"error 24"},
                {L"C1(-1):=\"L1\"", L"error 24"},
                {L"C1(-1)", L"\"C1\""}});
}

// Another app's export writes into the columns of the app named like the base app, whichever app
// is current, and every change forgets the stored statistics.
TEST_F(Stat2Vars, AnotherAppWritesIntoTheColumnsOfTheAppNamedLikeTheBase) {
  Columns(L"{1,2,3}", L"{2,4,6}");
  ASSERT_EQ(Value(h, L"C1(-1):=\"HT\""), L"\"HT\"");
  ASSERT_EQ(Value(h, L"Do2VStats(S1)"), L"1");
  const auto valid = [&] {
    bool v = false;
    h.RunOnCalc([&](CCalc &) {
      v = (TStat2Data::Current()->numb.stats.fitinfo & Stats2VarConstantsAndTypes::TCalcStatistics2Var::Valid) != 0;
    });
    return v;
  };
  ASSERT_TRUE(valid());
  struct TPut {
    long column, op, value;
    long answer;
  };
  const TPut puts[] = {{0, -2, 0, 3},    // the length, nothing changed
                       {0, -1, 9, -1},   // appended
                       {0, 3, 5, 3},     // inserted before row 2
                       {0, 1, 7, 1},     // position 0 appends
                       {0, 9, 8, 9},     // past the end: refused, the column kept
                       {20, -1, 1, -1},  // no such column
                       {1, -3, 1, -3}};  // no such operation
  h.RunOnCalc([&](CCalc &) {
    for (const TPut &p : puts) {
      zqreal v{};
      fi64ToZQ(p.value, &v);
      EXPECT_EQ(PutStat2VarCol(v, p.column, p.op), p.answer) << p.column << " " << p.op;
    }
  });
  EXPECT_FALSE(valid());
  EXPECT_EQ(Value(h, L"C1"), L"{1,5,2,3,9,7}");
  EXPECT_EQ(Value(h, L"C2"), L"{2,4,6}");
  // From another app, op 0 empties the column, its name with its values.
  graphingapp::StartAppOfType(h, 2);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(PutStat2VarCol(ZQ_0, 0, 0), 0); });
  graphingapp::StartAppOfType(h, 3);
  EXPECT_EQ(Value(h, L"C1"), L"{}");
  EXPECT_EQ(Value(h, L"C1(-1)"), L"\"C1\"");
}

TEST_F(Stat2Vars, OnlyItsColumnNamesAreClaimed) {
  // The app's name hook takes a name only when it is one of its columns', with or without a row.
  const auto claimed = [&](const wchar_t *name) {
    long n = -1;
    h.RunOnCalc([&](CCalc &) { n = AppStatistics2Var.base->CanYouMakeSenseOfCB(name, nullptr, CurrentApp()); });
    return n;
  };
  EXPECT_EQ(claimed(L"WEIGHTS"), 0);
  EXPECT_EQ(claimed(L"HEIGHT"), 0);
  // A column headed HEIGHT reads under that name, whole and by index.
  ASSERT_EQ(Value(h, L"C4:={150,160,170}"), L"{150,160,170}");
  ASSERT_EQ(Value(h, L"C4(-1):=\"HEIGHT\""), L"\"HEIGHT\"");
  EXPECT_EQ(claimed(L"HEIGHT"), 6);
  EXPECT_EQ(claimed(L"WEIGHTS"), 0);
  EXPECT_EQ(Value(h, L"HEIGHT"), L"{150,160,170}");
  EXPECT_EQ(Value(h, L"HEIGHT(2)"), L"160");
}

TEST_F(Stat2Vars, APredictionInsideTheComputationIsRefused) {
  Columns(L"{1,2,3,4,5}", L"{2,4,5,4,5}");
  // The dependent formula asks for a prediction while the fits are computed.
  ASSERT_EQ(Value(h, L"SetDepend(S1,PredY(1)+C2)"), L"1");
  EXPECT_EQ(Value(h, L"Do2VStats(S1)"), L"error 68");
}

}  // namespace

namespace {

TEST(Stat2PlotSetup, ThePageWritesTheWindowAndRefusesATickOfZero) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 3);
  h.PostKey(KS_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    const zqreal zero = ZQLit("0"), seven = ZQLit("7");
    EXPECT_FALSE(d->ChangeEditFieldValue(4, &zero)) << "an X tick of 0 is refused";
    d->error = 0;
    EXPECT_TRUE(d->ChangeEditFieldValue(1, &seven));
  });
  EXPECT_EQ(Value(h, L"Xmax"), L"7");
  EXPECT_EQ(Value(h, L"Xtick"), L"1");
}

}  // namespace
