// The one-variable statistics app on a running calculator: its analyses and statistics, its
// variables and functions with their refusals, and the names of its columns, as Home and programs
// use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/stat1_app.h"
#include "kit/data/data_app.h"
#include "kit/data/stat_import.h"
#include "calc/core/calc.h"
#include "decimal/convert.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/histogram_setup_check.h"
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

class Stat1Vars : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 2); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat1Vars, TheStatisticsOfOneColumn) {
  ASSERT_EQ(Value(h, L"D1:={1,2,3,4}"), L"{1,2,3,4}");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  ExpectAll(h, {{L"NbItem", L"4"},
                {L"MeanX", L"2.5"},
                {L"\u03A3X", L"10"},
                {L"\u03A3X2", L"30"},
                {L"sX", L"1.29099444874"},
                {L"\u03C3X", L"1.11803398875"},
                {L"ssX", L"5"},
                {L"MinVal", L"1"},
                {L"Q\u2081", L"1.5"},
                {L"MedVal", L"2.5"},
                {L"Q\u2083", L"3.5"},
                {L"MaxVal", L"4"}});
}

TEST_F(Stat1Vars, FrequenciesCountEveryValueThatManyTimes) {
  ASSERT_EQ(Value(h, L"D1:={1,2,3,4,5}"), L"{1,2,3,4,5}");
  ASSERT_EQ(Value(h, L"SetFreq(H1,2)"), L"1");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  EXPECT_EQ(Value(h, L"NbItem"), L"10");
  // A single data value is used for every row of the frequencies.
  ASSERT_EQ(Value(h, L"D2:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"SetSample(H1,7)"), L"1");
  ASSERT_EQ(Value(h, L"SetFreq(H1,D2)"), L"1");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  EXPECT_EQ(Value(h, L"NbItem"), L"6");
  EXPECT_EQ(Value(h, L"MeanX"), L"7");
  // Five values and four frequencies.
  ASSERT_EQ(Value(h, L"SetSample(H1,D1)"), L"1");
  ASSERT_EQ(Value(h, L"D2:={1,2,3,4}"), L"{1,2,3,4}");
  EXPECT_EQ(Value(h, L"Do1VStats(H1)"), L"error 63");
  // SetFreq(H1,1) leaves the analysis without frequencies.
  ASSERT_EQ(Value(h, L"SetFreq(H1,1)"), L"1");
  EXPECT_EQ(Value(h, L"H1(2)"), L"\"\"");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  EXPECT_EQ(Value(h, L"NbItem"), L"5");
}

// An analysis whose frequency is a single value holds that value in a list of its own; the app
// frees it with its data (the leak checker of the test build sees it otherwise).
TEST_F(Stat1Vars, TheValuesOfAnAnalysisGoWithTheApp) {
  ASSERT_EQ(Value(h, L"D1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"SetFreq(H1,3)"), L"1");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  EXPECT_EQ(Value(h, L"NbItem"), L"9");
}

TEST_F(Stat1Vars, TooLittleDataAndNoAnalysisAreRefused) {
  ASSERT_EQ(Value(h, L"D1:={3}"), L"{3}");
  EXPECT_EQ(Value(h, L"Do1VStats(H1)"), L"error 32");
  ASSERT_EQ(Value(h, L"UNCHECK(1)"), L"1");
  EXPECT_EQ(Value(h, L"Do1VStats()"), L"error 62");
}

TEST_F(Stat1Vars, TheResultsFollowTheDataOnlyAfterAComputation) {
  ASSERT_EQ(Value(h, L"D1:={1,2,3,4}"), L"{1,2,3,4}");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  ASSERT_EQ(Value(h, L"MeanX"), L"2.5");
  // The assignment stops the following: the stored value stays until computed again.
  ASSERT_EQ(Value(h, L"D1:={1,2,3}"), L"{1,2,3}");
  EXPECT_EQ(Value(h, L"MeanX"), L"2.5");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  EXPECT_EQ(Value(h, L"MeanX"), L"2");
  // A value written through the column variable stops the following again.
  EXPECT_EQ(Value(h, L"D1(4):=5"), L"error 24") << "only index 0 appends";
  ASSERT_EQ(Value(h, L"D1(0):=6"), L"6");
  EXPECT_EQ(Value(h, L"MeanX"), L"2");
  ASSERT_EQ(Value(h, L"Do1VStats(H1)"), L"1");
  EXPECT_EQ(Value(h, L"MeanX"), L"3");
}

TEST_F(Stat1Vars, ColumnsAreReadAndWrittenByIndexWithTheirRefusals) {
  ASSERT_EQ(Value(h, L"D1:={4,5,6}"), L"{4,5,6}");
  ExpectAll(h, {{L"D1(0)", L"6"},
                {L"D1(2)", L"5"},
                {L"D1(4)", L"error 24"},
                {L"D1(1.5)", L"error 47"},
                {L"D1(-1)", L"\"D1\""},
                {L"D0(-1)", L"\"D0\""},
                {L"D1(0):=7", L"7"},
                {L"D1", L"{4,5,6,7}"},
                {L"D1(6):=1", L"error 24"},
                {L"D1:={1,\"A\"}", L"error 24"},
                {L"D1(-1):=\"A;B\"", L"error 24"},
                {L"D1(-1):=\"2X\"", L"error 24"},
                {L"D1(-1)", L"\"D1\""}});
}

TEST_F(Stat1Vars, ANamedColumnReadsByItsNameAndOtherNamesStayHomes) {
  ASSERT_EQ(Value(h, L"D3:={10,20}"), L"{10,20}");
  ASSERT_EQ(Value(h, L"D3(-1):=\"AGES\""), L"\"AGES\"");
  ExpectAll(h, {{L"AGES", L"{10,20}"},
                {L"AGES(2)", L"20"},
                {L"AGES(-1)", L"\"AGES\""},
                {L"AGES(0):=30", L"30"},
                {L"D3", L"{10,20,30}"}});
  // An empty name gives back the default one.
  ASSERT_EQ(Value(h, L"D3(-1):=\"\""), L"\"\"");
  EXPECT_EQ(Value(h, L"D3(-1)"), L"\"D3\"");
}

TEST_F(Stat1Vars, AnalysesTakeTheirItemsWithinRange) {
  ExpectAll(h, {{L"H1(3)", L"1"},
                {L"H1(3):=11", L"error 24"},
                {L"H1(3):=10", L"10"},
                {L"H1(3)", L"10"},
                {L"H1(4):=0", L"0"},
                {L"H1(4):=1", L"error 24"},
                {L"H1(3):=2", L"2"},
                {L"H1(4):=2", L"2"},
                {L"H1(4)", L"2"},
                {L"H1(6)", L"error 24"},
                {L"H1(5)", L"#FF:24h"}});
  h.RunOnCalc([](CCalc &) {
    TStat1Data *d = TStat1Data::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->plot.fit[0]._fitType, 1) << "box and whisker";
    EXPECT_EQ(d->plot.fit[0]._fitSubType, 1);
  });
}

TEST_F(Stat1Vars, ChecksTakeTheFiveAnalyses) {
  ExpectAll(h, {{L"CHECK(2)", L"error 64"},
                {L"CHECK(6)", L"error 18"},
                {L"CHECK(0)", L"error 18"},
                {L"CHECK(1.5)", L"error 47"},
                {L"ISCHECK(1)", L"1"},
                {L"UNCHECK(1)", L"1"},
                {L"ISCHECK(1)", L"0"},
                {L"SetSample(H2,D4)", L"1"},
                {L"CHECK(2)", L"1"},
                {L"ISCHECK(2)", L"1"}});
}

}  // namespace

namespace {

TEST_F(Stat1Vars, OtherAppsImportTheColumnsOfTheCurrentApp) {
  ASSERT_EQ(Value(h, L"D1:={2,4,6}"), L"{2,4,6}");
  ASSERT_EQ(Value(h, L"D0:={7}"), L"{7}");
  ASSERT_EQ(Value(h, L"D0(-1):=\"ONE\""), L"\"ONE\"");
  h.RunOnCalc([](CCalc &) {
    // Through the type's column access, as another app reaches them.
    const TDataColumns *columns = DataColumnsOf(CurrentApp());
    ASSERT_NE(columns, nullptr);
    const TStatDat *set = columns->dataSet(CurrentApp());
    EXPECT_EQ(StatImport::ColCount(set), 10);
    EXPECT_EQ(StatImport::MaxLen(set), 3);
    EXPECT_EQ(StatImport::Length(set, 0), 3);
    EXPECT_EQ(StatImport::Length(set, 10), 0);
    EXPECT_EQ(StatImport::Length(set, -1), 0);
    EXPECT_EQ(std::wstring(StatImport::ColName(set, 9)), L"ONE");
    TTempStat temp{};
    zqreal mean, s, n;
    temp.index = 0;
    ASSERT_EQ(StatImport::ImportStat(set, temp, &mean, &s, &n), ERNone);
    long k = 0;
    fZQToInt(&mean, k);
    EXPECT_EQ(k, 4);
    fZQToInt(&s, k);
    EXPECT_EQ(k, 2);
    fZQToInt(&n, k);
    EXPECT_EQ(k, 3);
    temp.index = 9;
    ASSERT_LE(StatImport::ImportStat(set, temp, &mean, &s, &n), ERInexact) << "one value: the library's answer";
    fZQToInt(&n, k);
    EXPECT_EQ(k, 1);
    temp.index = 4;
    EXPECT_EQ(StatImport::ImportStat(set, temp, &mean, &s, &n), ERInsufisantData);
  });
}

}  // namespace

namespace {

// Plot Setup's first page of the one-variable app: the histogram's width, range and the window,
// with the refusal of a width that is not positive.
TEST(Stat1PlotSetup, ThePageWritesTheHistogramAndTheWindow) {
  CCalcFolder folder;
  CCalcHarness h;
  graphingapp::StartAppOfType(h, 2);
  graphingapp::ExpectHistogramSetupPageWrites(h);
}

}  // namespace
