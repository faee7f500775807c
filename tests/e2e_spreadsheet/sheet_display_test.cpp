// What the grid shows: numbers wider than their column keep reading as the same number, a
// circular reference named as one, row headers and the content strip kept, and statistics blocks
// titled by their data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "kit/form/app_mode_page.h"
#include "apps/spreadsheet/sheet_view.h"
#include "runtime/resfile.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"
#include "tests/e2e_spreadsheet/sheet_session.h"
#include "tests/support/soft_keys.h"

namespace {

using namespace sheetsession;
using namespace spreadsheet;

// The text the grid draws for a cell: its value under the cell's format in the column's width.
std::wstring Shown(long row, long col, long *dim, long *width, long *textWidth) {
  const TSpreadsheet *s = CurrentSheet();
  zqObj value(EvalCell(row, col));
  TSpreadsheet::TCell format = s->Sheet;
  const TSpreadsheet::TCell fill = FormatDefaults();
  // The format starts as a copy of the sheet's own record and then takes the row's, the column's
  // and the cell's, in that order. A cell without a record gives a null pointer here.
  format.OverrideParams(s->find(row, 0), &fill);
  format.OverrideParams(s->find(0, col), nullptr);
  format.OverrideParams(s->find(row, col), nullptr);
  *width = ColWidthAt(s, col);
  const std::wstring text = CellValueText(value.Get(), format, format.font + 1, *width, dim);
  long th = 0;
  // The font is the one CellValueText was given. Measured in another, the text's width could not
  // be compared with the column's.
  GridWindow()->TextSize(text.c_str(), textWidth, &th, format.font + 1, LONG_MAX, LONG_MAX, 0, 0, 0);
  return text;
}

// A shown number read back: the exponent mark and minus sign as the C library reads them, the
// digit-group marks dropped.
double ReadBack(std::wstring text) {
  // Characters outside the listed ones are dropped, not refused. So "12", the small capital E and
  // "3" become 12E3, which reads as 12000.
  std::string plain;
  for (wchar_t c : text)
    if (c == L'\u1D07')
      plain += 'E';
    else if (c == L'\u2212')
      plain += '-';
    else if ((c >= L'0' && c <= L'9') || c == L'.')
      plain += char(c);
  char *end = nullptr;
  const double v = std::strtod(plain.c_str(), &end);
  // NAN stands for text that holds no complete number. It fails the comparison in the test below,
  // since a NAN is near to nothing.
  return end != nullptr && *end == 0 && !plain.empty() ? v : NAN;
}

TEST(SheetDisplay, ANumberWiderThanItsColumnReadsAsTheSameNumber) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"123456789");
  Type(h, L"98765432");
  Type(h, L"-35487");
  Type(h, L"1.5");
  // Each entry moves the cursor one row down, so four entries from A1 end on A5. One step right
  // and four up lead to B1, where the second column is typed.
  h.PostKey(K_Right);
  h.PostKey(K_Up);
  h.PostKey(K_Up);
  h.PostKey(K_Up);
  h.PostKey(K_Up);
  h.WaitIdle();
  Type(h, L"50015000");
  Type(h, L"=SUM(B1:B1)");
  struct {
    long row, col;
    double value;
  } const cases[] = {{1, 1, 123456789}, {2, 1, 98765432}, {3, 1, -35487},
                     {4, 1, 1.5},       {1, 2, 50015000}, {2, 2, 50015000}};
  h.RunOnCalc([&](CCalc &) {
    for (const auto &c : cases) {
      // The start value -2 counts as unmarked, because the check below takes only values from 0 up
      // as a mark.
      long dim = -2, width = 0, textWidth = 0;
      const std::wstring text = Shown(c.row, c.col, &dim, &width, &textWidth);
      SCOPED_TRACE(testing::PrintToString(text));
      EXPECT_LE(textWidth, width) << "the text fits its column";
      const double back = ReadBack(text);
      // The tolerance is a thousandth of the value. For 123456789 that is about 123457, so a text
      // reading 1.235E8 passes and one reading 1.23E8, off by 456789, fails.
      EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-3) << "row " << c.row << " column " << c.col;
      // This holds both ways: a rounded number without its mark fails, and so does an exact number
      // that carries one.
      EXPECT_EQ(dim >= 0, back != c.value) << "a rounded number is marked";
    }
  });
}

// Go To the reference through its soft key.
void GoTo(CCalcHarness &h, const wchar_t *where) {
  softkeys::Tap(h, 3);
  h.RunOnCalc([](CCalc &) { ASSERT_NE(dynamic_cast<Cdialog *>(Desktop->keyTarget), nullptr) << "Go To is open"; });
  ASSERT_TRUE(h.PostText(where));
  h.PostKey(K_Enter);
  h.WaitIdle();
  bool dialog = false;
  h.RunOnCalc([&](CCalc &) { dialog = dynamic_cast<Cdialog *>(Desktop->keyTarget) != nullptr; });
  // The second Enter is sent only while a dialog still holds the keys. Sent without this check, it
  // would reach the grid and could move the cursor off the cell just chosen.
  if (dialog) {
    h.PostKey(K_Enter);
    h.WaitIdle();
  }
}

TEST(SheetDisplay, ACircularReferenceIsReportedAsOne) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  GoTo(h, L"C7");
  Type(h, L"=C7+1");
  GoTo(h, L"AM1");
  // AN1 is still empty when this is entered, so the loop is closed only by the entry in AN1
  // further down. Both cells must then report it, not just the one typed last.
  Type(h, L"=AN1");
  GoTo(h, L"AN1");
  Type(h, L"=AM1");
  h.RunOnCalc([](CCalc &) {
    // Columns count from 1, so C is 3, AM is 26 + 13 = 39 and AN is 40.
    for (const auto &[row, col] : {std::pair{7L, 3L}, std::pair{1L, 39L}, std::pair{1L, 40L}}) {
      zqObj v(EvalCell(row, col));
      ASSERT_TRUE(v->IsError()) << row << "," << col;
      EXPECT_EQ(v->Error()->Code(), ERCircularReference) << row << "," << col;
    }
    zqObj v(EvalCell(7, 3));
    EXPECT_EQ(Printed(v.Get()), std::wstring(CResourceFile::StringFromID(ErrorMessageId(ERCircularReference), 0)));
  });
}

// The pixels of the row-header column over the first rows of the grid.
std::vector<unsigned> RowHeaders(CCalcHarness &h) {
  long w0 = 0, top = 0, bottom = 0;
  // The grid's measures are read on the calculator's side, the pixels afterwards through the
  // harness. The area starts one pixel under the column headers and covers three rows, each taken
  // as its height plus one pixel.
  h.RunOnCalc([&](CCalc &) {
    CSpreadsheet *g = GridWindow();
    w0 = g->CalcFirstColumnWidth(0);
    top = g->y + g->CalcFirstRowHeight() + 1;
    bottom = top + 3 * (RowHeightAt(CurrentSheet(), 1) + 1);
  });
  std::vector<unsigned> pixels;
  for (long y = top; y < bottom; ++y)
    for (long x = 0; x <= w0; ++x) pixels.push_back(h.Pixel(x, y));
  return pixels;
}

TEST(SheetDisplay, RowHeadersStayWhenTheGridScrollsRight) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  // Cells A1 to A3 get text, so that digits drawn over the row headers after scrolling would
  // change the pixels compared.
  for (const wchar_t *text : {L"111111", L"222222", L"333333"}) Type(h, text);
  GoTo(h, L"A1");
  const std::vector<unsigned> before = RowHeaders(h);
  // E1 is in the same row as A1, so the cursor's row is the same for both sets of pixels and only
  // the column differs.
  GoTo(h, L"E1");
  // Without this check the comparison below would also pass on a grid that had not scrolled at
  // all.
  h.RunOnCalc([](CCalc &) { EXPECT_LT(CurrentSheet()->scrollOffsetX[0], 0) << "a column cut at the left"; });
  EXPECT_EQ(RowHeaders(h), before) << "the row numbers are drawn over the cells scrolled under them";
}

TEST(SheetDisplay, TheContentStripStaysAfterGoToAndFormat) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  Type(h, L"=1+2");
  GoTo(h, L"A1");
  h.RunOnCalc([](CCalc &) {
    CSpreadsheet *g = GridWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_LT(g->CalcBottomY(), g->height) << "the strip has its line below the grid";
  });
  // Format, Number Format, a format chosen.
  softkeys::Tap(h, 2);
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.PostKey(K_Enter);
  h.WaitIdle();
  // Up to three Esc keys close what the choice left open. The loop stops as soon as the grid has
  // the keys, so that no Esc is sent to the grid itself.
  for (int i = 0; i < 3; ++i) {
    bool grid = false;
    h.RunOnCalc([&](CCalc &) { grid = Desktop->keyTarget == GridWindow(); });
    if (grid) break;
    h.PostKey(K_Esc);
    h.WaitIdle();
  }
  h.RunOnCalc([](CCalc &) {
    CSpreadsheet *g = GridWindow();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Desktop->keyTarget, g);
    EXPECT_LT(g->CalcBottomY(), g->height) << "the strip is still shown";
  });
}

TEST(SheetDisplay, StatisticsBlocksAreTitledByTheirDataColumns) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.RunOnCalc([](CCalc &) {
    EvalOn(L"H1:H6:={1,2,3,4,5,7}");
    EvalOn(L"I1:I6:={2,4,5,8,9,15}");
  });
  GoTo(h, L"A1");
  Type(h, L"=STAT2(H1:I6)");
  // The three formulas stand far apart, at A1, K1 and A60, to leave each block room for its
  // results.
  GoTo(h, L"K1");
  Type(h, L"=REGRS(H1:I6)");
  GoTo(h, L"A60");
  Type(h, L"=STAT1(H1:H6)");
  h.RunOnCalc([](CCalc &) {
    TSpreadsheet *s = CurrentSheet();
    // The cells are evaluated for their effect alone and the results dropped at once. The titles
    // are then read one column to the right of each formula: K is column 11, so its title is in
    // column 12.
    zqObj(EvalCell(1, 1));
    zqObj(EvalCell(1, 11));
    zqObj(EvalCell(60, 1));
    EXPECT_EQ(ContentOf(s, 1, 2), L"\"H:I\"");
    EXPECT_EQ(ContentOf(s, 1, 12), L"\"H:I\"");
    EXPECT_EQ(ContentOf(s, 60, 2), L"\"H\"");
  });
}

TEST(SheetDisplay, ShiftSymbOpensTheModePage) {
  CCalcFolder folder;
  CCalcHarness h;
  StartGrid(h);
  h.PostKey(KS_Symb);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_NE(AppModePage(), nullptr) << "the symbolic setup page is open"; });
}

}  // namespace
