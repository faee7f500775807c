// AMORT: the amortization table written into a range of the sheet.
#include <gtest/gtest.h>

#include <string>

#include "runtime/resfile.h"
#include "tests/e2e_spreadsheet/sheet_session.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// Evaluates the cell instead of reading its stored content: the anchor stores the AMORT formula,
// so its part of the table shows only as a value.
std::wstring ValueOf(long row, long column) {
  zqObj v(EvalCell(row, column));
  return Printed(v.Get());
}

// Text prints with its quotes, so the resource string needs them to equal what ValueOf or
// ContentOf returns.
std::wstring Label(TStringID id) { return L"\"" + std::wstring(CResourceFile::StringFromID(id, 0)) + L"\""; }

TEST(SheetAmort, TableWithHeaderRow) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    // 360 payments at 12 to a row make 30 rows, which fill rows 2 to 31 under the header.
    EvalOn(L"A1:='AMORT(A1:F1,360,6,200000,-1199.10,12,12,12,0,2)'");
    EXPECT_EQ(ValueOf(1, 1), Label(6166)) << "the first header is the formula's value";
    const TStringID headers[] = {20, 27, 6168, 6164, 6165};
    for (long c = 0; c < 5; ++c) EXPECT_EQ(ContentOf(s, 1, c + 2), Label(headers[c])) << "column " << c + 2;
    EXPECT_EQ(ContentOf(s, 2, 1), Label(5675));
    EXPECT_EQ(ContentOf(s, 2, 2), L"1");
    EXPECT_EQ(ContentOf(s, 2, 3), L"12");
    // The balance after 12 payments at 0.5% a month: 200000 * 1.0616778 - 1199.10 * 12.335562,
    // about 197543.99.
    EXPECT_EQ(ContentOf(s, 2, 4),
              L"197\uFE50"
              L"543.99")
        << "printed with digit groups";
    // The 30th row begins at payment 29 * 12 + 1 = 349.
    EXPECT_EQ(ContentOf(s, 31, 2), L"349") << "30 rows of a year";
    EXPECT_EQ(ContentOf(s, 31, 3), L"360");
    EXPECT_EQ(s->find(32, 2), nullptr);
    zqObj raw(s->find(2, 2)->GetParam(ParamRawStrings));
    EXPECT_EQ(Printed(raw.Get()), L"-1") << "numbers are shown formatted";
    zqObj rawText(s->find(2, 1)->GetParam(ParamRawStrings));
    EXPECT_EQ(Printed(rawText.Get()), L"1") << "texts are shown raw";
  });
}

TEST(SheetAmort, RowsAndColumnsItStopsAt) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    // A range of one row: at most 1000 rows; of several rows: its last row.
    EvalOn(L"A1:='AMORT(A1:B1,1200,6,200000,-1199.10,12,12,1,0,2,\"SB\")'");
    EXPECT_EQ(ValueOf(1, 1), L"1");
    EXPECT_EQ(ContentOf(s, 1000, 1),
              L"1\uFE50"
              L"000");
    EXPECT_EQ(s->find(1001, 1), nullptr);
    EvalOn(L"ClearCell()");
    // The formula sits in H1, outside its range, and still takes the first header as its value.
    // Row 5 is the fourth row under the header, so it begins at payment 3 * 12 + 1 = 37.
    EvalOn(L"H1:='AMORT(A1:B5,360,6,200000,-1199.10,12,12,12,0,2,\"HSB\")'");
    EXPECT_EQ(ValueOf(1, 8), Label(20));
    EXPECT_EQ(ContentOf(s, 5, 1), L"37");
    EXPECT_EQ(s->find(6, 1), nullptr);
    // 800 codes: nothing past column 702.
    EvalOn(L"ClearCell()");
    // Without H, row 1 already holds data: 24 payments by 12 end at 12, then at 24.
    const std::wstring wide =
        L"A1:='AMORT(A1:A3,24,6,20000,-886.41,12,12,12,0,2,\"" + std::wstring(800, L'E') + L"\")'";
    EvalOn(wide.c_str());
    EXPECT_EQ(ValueOf(1, 1), L"12");
    EXPECT_EQ(ContentOf(s, 2, MaxCols), L"24");
    EXPECT_LE(s->MaxCol(), MaxCols);
    EXPECT_EQ(s->find(2, MaxCols + 1), nullptr);
  });
}

TEST(SheetAmort, RefusedArguments) {
  CCalcFolder folder;
  CCalcHarness h;
  StartSheet(h);
  h.RunOnCalc([](CCalc &) {
    // The refusals in turn: a number for the range, a whole column, a text payment, the unknown
    // code X, and half a payment to a row.
    const struct {
      const wchar_t *text;
      long error;
    } cases[] = {
        {L"AMORT(5,360,6,200000,-1199.10)", ERBadArguementType},
        {L"AMORT(A:A,360,6,200000,-1199.10)", ERInvalidInput},
        {L"AMORT(A1:F1,360,6,200000,\"x\")", ERInvalidInput},
        {L"AMORT(A1:F1,360,6,200000,-1199.10,12,12,12,0,2,\"HSX\")", ERInvalidInput},
        {L"AMORT(A1:F1,360,6,200000,-1199.10,12,12,0.5)", ERInvalidN},
    };
    for (const auto &c : cases) EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    EXPECT_EQ(CurrentSheet()->find(2, 1), nullptr) << "no table row written";
  });
}

}  // namespace
