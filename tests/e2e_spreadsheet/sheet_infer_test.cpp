// The hypothesis tests and confidence intervals written as blocks around a formula's cell.
#include <gtest/gtest.h>

#include <string>

#include "runtime/resfile.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Evaluates the cell, and for a formula of this kind the evaluation also writes the block around
// it. It therefore has to come before any ContentOf check of the block. Strings are printed with
// their quotes.
std::wstring ValueOf(long row, long column) {
  zqObj v(EvalCell(row, column));
  return Printed(v.Get());
}

// Looks at the stored content without evaluating it. A missing record, an empty one and one
// without an error all give -1.
long ErrorIn(const TSpreadsheet *s, long row, long column) {
  const TSpreadsheet::TCell *c = s->find(row, column);
  return c != nullptr && c->content != nullptr && c->content->IsError() ? long(c->content->Error()->Code()) : -1;
}

// Takes the label from the resources and adds quotes, to match the printed form of a string cell.
std::wstring Label(TStringID id) { return L"\"" + std::wstring(CResourceFile::StringFromID(id, 0)) + L"\""; }

TEST(SheetInfer, OneMeanTestBlock) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:='HypT1mean(5.51666666667,0.426223728418,6,5,0.05,3)'");
    EXPECT_EQ(ValueOf(1, 1), L"\"HypT1mean\"");
    EXPECT_EQ(ContentOf(s, 2, 1), Label(5687));
    EXPECT_EQ(ContentOf(s, 6, 1), Label(3706));
    EXPECT_EQ(ContentOf(s, 1, 2), L"\"A\"") << "values given one by one are one numbered data set";
    const struct {
      long row;
      const wchar_t *value;
    } rows[] = {{2, L"0"}, {3, L"2.96926148421"}, {4, L"5.51666666667"}, {6, L"5"}};
    // Row 3 is the test statistic: (5.51666666667-5) divided by 0.426223728418/sqrt(6) gives
    // 2.96926148421.
    for (const auto &r : rows) EXPECT_EQ(ContentOf(s, r.row, 2), r.value) << "row " << r.row;
    EXPECT_NE(s->find(8, 2), nullptr);
    // Row 1 is the heading and each code takes one row, so the seven codes end at row 8.
    EXPECT_EQ(s->find(9, 2), nullptr) << "seven codes";
    EXPECT_EQ(ErrorOf(L"HypT1mean(5.5,0.4,6,5,0.05,3)"), ERInvalidInput) << "no cell under evaluation on Home";
  });
}

TEST(SheetInfer, DataSetsAndTheirErrors) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    // Three data sets down the columns: a good one, alternative 4, five values instead of six.
    EvalOn(L"A1:A6:={5.5,0.4,6,5,0.05,3}");
    EvalOn(L"B1:B6:={5.5,0.4,6,5,0.05,4}");
    EvalOn(L"C1:C5:={5.5,0.4,6,5,0.05}");
    // Each column of the range is one data set. C6 is left unset, which makes the third set one
    // value short. The codes set the rows of the block: "H" is the heading row, then "acc", then
    // "df".
    EvalOn(L"E1:='HypT1mean(A1:C6,\"H acc df\")'");
    EXPECT_EQ(ValueOf(1, 5), L"\"A\"");
    EXPECT_EQ(ContentOf(s, 1, 6), L"\"B\"");
    EXPECT_EQ(ContentOf(s, 1, 7), L"\"C\"");
    EXPECT_EQ(ContentOf(s, 3, 5), L"5") << "df of the first";
    // A bad data set puts the error in its own column only: column 5 keeps its result, df = 6-1 =
    // 5, beside the two failing ones.
    for (long column : {6L, 7L})
      for (long row : {2L, 3L}) EXPECT_EQ(ErrorIn(s, row, column), ERInvalidInput) << row << "," << column;
    // Storing the formula succeeds, hence -1; the repeated code is found when the cell is
    // evaluated.
    EXPECT_EQ(ErrorOf(L"E1:='HypT1mean(A1:A6,\"acc acc\")'"), -1);
    zqObj twice(EvalCell(1, 5));
    ASSERT_TRUE(twice->IsError()) << "a code given twice";
    EXPECT_EQ(twice->Error()->Code(), ERInvalidInput);
    // A failing routine (n of 0) gives its column the routine's error.
    EvalOn(L"E1:='HypZ1mean({{0.5,0,0.4,1,0.05,1}},\"acc\")'");
    // With "acc" as the only code there is no heading row, so the routine's error lands in the
    // anchor cell itself.
    zqObj failed(EvalCell(1, 5));
    ASSERT_TRUE(failed->IsError());
    EXPECT_EQ(failed->Error()->Code(), ERInvalidInput);
  });
}

// Several values can be checked by hand. HypZ1mean's "tZ" is (10.5-10)/(1.5/sqrt(36)) = 0.5/0.25 =
// 2, the pooled "df" is 30+40-2 = 68, and HypZ2prop's "tP" is 0.3-0.4 = -0.1. The bounds of
// ConfZ1mean lie 2.57582930355*0.2887/sqrt(50), about 0.105167, on either side of 0.461368.
TEST(SheetInfer, EachTestAndInterval) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    // The anchor shows the one code asked for.
    const struct {
      const wchar_t *formula;
      const wchar_t *value;
    } cases[] = {
        {L"ConfZ1mean(0.461368,50,0.2887,0.99,\"low\")", L"0.356201151128"},
        {L"ConfZ1mean(0.461368,50,0.2887,0.99,\"up\")", L"0.566534848872"},
        {L"ConfZ1mean(0.461368,50,0.2887,0.99,\"Z\")", L"-2.57582930355"},
        {L"ConfT1mean(10,2,16,0.95,\"df\")", L"15"},
        {L"ConfT1mean(10,2,16,0.95,\"T\")", L"-2.13144954556"},
        {L"ConfT1mean(10,2,16,0.95,\"low\")", L"8.93427522722"},
        {L"ConfZ1prop(30,100,0.95,\"p1\")", L"0.3"},
        {L"ConfZ2prop(30,40,100,100,0.95,\"p2\")", L"0.4"},
        {L"ConfZ2mean(10,9,30,40,2,3,0.95,\"up\")", L"2.17325306055"},
        {L"ConfT2mean(10,9,2,3,30,40,1,0.95,\"df\")", L"68"},
        {L"HypZ1mean(10.5,36,10,1.5,0.05,2,\"tZ\")", L"2"},
        {L"HypZ1mean(10.5,36,10,1.5,0.05,2,\"acc\")", L"0"},
        {L"HypZ1mean(10.5,36,10,1.5,0.05,1,\"acc\")", L"1"},
        {L"HypZ2mean(10,9,30,40,2,3,0.05,3,\"tM\")", L"1"},
        {L"HypZ1prop(60,100,0.5,0.05,3,\"tP\")", L"0.6"},
        {L"HypZ2prop(30,40,100,100,0.05,3,\"p1\")", L"0.3"},
        {L"HypZ2prop(30,40,100,100,0.05,3,\"tP\")", L"-0.1"},
        {L"HypT2mean(10,9,2,3,30,40,1,0.05,3,\"df\")", L"68"},
    };
    for (const auto &c : cases) {
      // Each case overwrites A1. A single code makes a block of one cell, so the value of A1 is
      // the whole result.
      EvalOn((L"A1:='" + std::wstring(c.formula) + L"'").c_str());
      EXPECT_EQ(ValueOf(1, 1), c.value) << c.formula;
    }
  });
}

}  // namespace
