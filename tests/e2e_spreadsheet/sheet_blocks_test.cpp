// The result blocks written around a formula's cell, their code strings and data sets, and the
// predictors of the fitted models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/spreadsheet/sheet_blocks.h"
#include "runtime/resfile.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// The value of a cell, printed.
std::wstring ValueOf(long row, long column) {
  // The anchor stores its formula, so the part of the block it shows must be evaluated; ContentOf
  // reads what was written to the other cells.
  zqObj v(EvalCell(row, column));
  return Printed(v.Get());
}

TEST(SheetBlocks, CodeStrings) {
  // H turns on titles and h labels; the other codes are numbered from 0 in this order, so cd is
  // slot 3.
  const wchar_t *defaults = L"H h a b c cd";
  const struct {
    const wchar_t *codes;
    bool ok;
    std::vector<int> slots;
    bool labels, titles;
  } cases[] = {
      {L"", true, {0, 1, 2, 3}, true, true}, {L"cd a", true, {3, 0}, false, false}, {L"Hcd", true, {3}, false, true},
      {L"h  b", true, {1}, true, false},     {L"a a", false, {}, false, false},     {L"A", false, {}, false, false},
      {L"ab", false, {}, false, false},
  };
  // Slots keep the order asked for, so "cd a" gives 3, 0, and an empty string takes all the
  // defaults. Extra spaces are skipped, but "ab" is one unknown code, not a and b.
  for (const auto &c : cases) {
    TResultCodes out;
    EXPECT_EQ(ParseResultCodes(c.codes, defaults, out), c.ok) << c.codes;
    if (!c.ok) continue;
    EXPECT_EQ(out.slots, c.slots) << c.codes;
    EXPECT_EQ(out.labels, c.labels) << c.codes;
    EXPECT_EQ(out.titles, c.titles) << c.codes;
  }
}

TEST(SheetBlocks, DataSets) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &) {
    // Layout 1 means each inner list is a data set, and the lists may differ in length or be
    // empty. Layout -1 is a column of one-element rows, gathered into a single set. Layout 0
    // refuses the input.
    const struct {
      const wchar_t *text;
      int layout;
      std::vector<size_t> sizes;
    } cases[] = {
        {L"{1,2,3}", 1, {3}}, {L"{{1,2},{3,4,5}}", 1, {2, 3}}, {L"{{1},{2},{3}}", -1, {3}}, {L"{{1,2},{}}", 1, {2, 0}},
        {L"{}", 0, {}},       {L"{1,\"a\"}", 0, {}},           {L"{{1},{2,3}}", 0, {}},     {L"5", 0, {}},
    };
    for (const auto &c : cases) {
      zqObj o(EvalText(c.text));
      std::vector<std::vector<zqreal>> columns;
      EXPECT_EQ(ReadDataSets(o.Get(), columns), c.layout) << c.text;
      if (c.layout == 0) continue;
      // Must stop here on a mismatch, since the loop below indexes both vectors together.
      ASSERT_EQ(columns.size(), c.sizes.size()) << c.text;
      for (size_t i = 0; i < columns.size(); ++i) EXPECT_EQ(columns[i].size(), c.sizes[i]) << c.text;
    }
  });
}

TEST(SheetBlocks, OneVariableBlock) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:A4:={1,2,3,4}");
    EvalOn(L"C1:='STAT1(A1:A4)'");
    EXPECT_EQ(ValueOf(1, 3), L"\"STAT1\"");
    EXPECT_EQ(ContentOf(s, 1, 4), L"\"A\"") << "the title of the data set";
    EXPECT_EQ(ContentOf(s, 11, 3), L"\"" + std::wstring(CResourceFile::StringFromID(5640, 0)) + L"\"");
    // For 1, 2, 3, 4 the mean is 10/4, the sum 10 and the sum of squares 30. The squared
    // deviations add to 5, so the sample deviation is sqrt(5/3) = 1.29099444874.
    const struct {
      long row;
      const wchar_t *value;
    } rows[] = {{2, L"2.5"}, {3, L"10"}, {4, L"30"},   {5, L"1.29099444874"},
                {11, L"4"},  {12, L"1"}, {14, L"2.5"}, {16, L"4"}};
    for (const auto &r : rows) EXPECT_EQ(ContentOf(s, r.row, 4), r.value) << "row " << r.row;
    EXPECT_EQ(s->find(17, 4), nullptr) << "15 values";
    zqObj raw(s->find(2, 3)->GetParam(ParamRawStrings));
    EXPECT_EQ(Printed(raw.Get()), L"1") << "labels are shown raw";

    // One code: the anchor alone shows it.
    EvalOn(L"ClearCell(-1,{2,702})");
    EvalOn(L"A1:A4:={1,2,3,4}");
    // With neither H nor h there is no title row or label column, so the count stays in F1 itself.
    EvalOn(L"F1:='STAT1(A1:A4,\"n\")'");
    EXPECT_EQ(ValueOf(1, 6), L"4");
    EXPECT_EQ(s->find(1, 7), nullptr);
    EXPECT_EQ(s->find(2, 6), nullptr);
    // A code twice or unknown: error 24, nothing written.
    EvalOn(L"F1:='STAT1(A1:A4,\"n n\")'");
    // Keeps the object rather than its printed text, because the error code is what matters.
    zqObj twice(EvalCell(1, 6));
    ASSERT_TRUE(twice->IsError());
    EXPECT_EQ(twice->Error()->Code(), ERInvalidInput);
    EXPECT_EQ(s->find(2, 6), nullptr);
    // Two columns are values and frequencies unless mode 1 asks for two data sets.
    EvalOn(L"B1:B4:={1,1,1,5}");
    // B holds the frequencies, so the count is 1 + 1 + 1 + 5 = 8, not 4.
    EvalOn(L"F1:='STAT1(A1:B4,\"H n\")'");
    EXPECT_EQ(ValueOf(1, 6), L"\"A:B\"");
    EXPECT_EQ(ContentOf(s, 2, 6), L"8");
    EvalOn(L"F1:='STAT1(A1:B4,1,\"H n\")'");
    EXPECT_EQ(ValueOf(1, 6), L"\"A\"");
    EXPECT_EQ(ContentOf(s, 1, 7), L"\"B\"");
    EXPECT_EQ(ContentOf(s, 2, 7), L"4");
    EXPECT_EQ(ErrorOf(L"STAT1(A1:A4)"), ERInvalidInput) << "no cell under evaluation on Home";
    // The refused formulas above must leave nothing on the sheet's stack either.
    EXPECT_EQ(s->StackDepth(), 0);
  });
}

TEST(SheetBlocks, UnequalColumnsMakeAnErrorColumn) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:A5:={1,2,3,4,5}");
    EvalOn(L"B1:B4:={2,4,5,4}");
    EvalOn(L"C1:C5:={1,2,3,4,5}");
    EvalOn(L"D1:D5:={2,4,5,4,5}");
    // Columns pair up as x and y: A with B, C with D. The bad first pair spoils only its own
    // result column, G; H is still filled.
    EvalOn(L"F1:='STAT2(A1:D5)'");
    EXPECT_EQ(ValueOf(1, 6), L"\"STAT2\"");
    EXPECT_EQ(ContentOf(s, 1, 7), L"\"A:B\"");
    EXPECT_EQ(ContentOf(s, 1, 8), L"\"C:D\"");
    zqObj bad(TZQObj::New(s->find(2, 7)->content));
    ASSERT_TRUE(bad->IsError()) << "A1:A5 against B1:B4";
    EXPECT_EQ(bad->Error()->Code(), ERInvalidInput);
    // For C:D the means are 15/5 = 3 and 20/5 = 4, and the products 2 + 8 + 15 + 16 + 25 make 66.
    EXPECT_EQ(ContentOf(s, 2, 8), L"3") << "the mean of x in C:D";
    EXPECT_EQ(ContentOf(s, 12, 8), L"4") << "the mean of y";
    EXPECT_EQ(ContentOf(s, 21, 8), L"66") << "the sum of x*y";
    EvalOn(L"F1:='REGRS(A1:D5)'");
    EXPECT_EQ(ValueOf(1, 6), L"\"REGRS\"");
    zqObj fit(TZQObj::New(s->find(2, 7)->content));
    EXPECT_TRUE(fit->IsError());
    // The slope is (66 - 5*3*4) / (55 - 5*9) = 0.6, the intercept 4 - 0.6*3 = 2.2, and the
    // correlation 6 / sqrt(10*6) = 0.7746.
    EXPECT_EQ(ContentOf(s, 2, 8), L"0.6");
    EXPECT_EQ(ContentOf(s, 3, 8), L"2.2");
    EXPECT_EQ(ContentOf(s, 4, 8), L"0.774596669241");
  });
}

TEST(SheetBlocks, FitsAndPredictions) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    EvalOn(L"A1:A5:={1,2,3,4,5}");
    // These are exactly 2x^2 + 3x + 1 for x = 1 to 5, so model 9 must return the coefficients 1,
    // 3, 2 and a determination of 1.
    EvalOn(L"B1:B5:={6,15,28,45,66}");
    EvalOn(L"D1:='REGRS(A1:B5,9,\"a b c cd\")'");
    EXPECT_EQ(ValueOf(1, 4), L"1") << "the constant term first";
    EXPECT_EQ(ContentOf(s, 2, 4), L"3");
    EXPECT_EQ(ContentOf(s, 3, 4), L"2");
    EXPECT_EQ(ContentOf(s, 4, 4), L"1");
    EXPECT_EQ(ErrorOf(L"REGRS(A1:B5,12)"), ERInvalidInput);
    // Model 1 takes the slope first: 3*2 + 4 = 10, and back (10 - 4)/3 = 2. Model 9 takes the
    // constant first: 1 + 0*3 + 2*9 = 19. Model 10 adds a cubic term: 1 + 2 + 4 + 8 = 15.
    // Coefficients may come as a list or as separate arguments.
    const struct {
      const wchar_t *text;
      const wchar_t *value;
    } cases[] = {
        {L"PredY(1,2,{3,4})", L"10"}, {L"PredY(1,2,3,4)", L"10"},     {L"PredX(1,10,3,4)", L"2"},
        {L"PredY(9,3,1,0,2)", L"19"}, {L"PredY(9,3,{1,0,2})", L"19"}, {L"PredY(10,2,1,1,1,1)", L"15"},
    };
    for (const auto &c : cases) EXPECT_EQ(EvalOn(c.text), c.value) << c.text;
    // Refused are too few coefficients for the model (one for 1, two for 9), a model number that
    // is unknown or not whole, and text among the numbers.
    for (const wchar_t *bad : {L"PredY(1,2,3)", L"PredY(12,2,3,4)", L"PredY(1.5,2,3,4)", L"PredY(1,2,{3,\"a\"})",
                               L"PredY(1,\"x\",3,4)", L"PredY(9,2,1,2)"})
      EXPECT_EQ(ErrorOf(bad), ERInvalidInput) << bad;
  });
}

}  // namespace
