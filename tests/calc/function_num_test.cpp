// The Num key of the Function app, end to end: the table of the checked functions, moving,
// zooming by key and by the Zoom menu, Go To, and the build-your-own table sorted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/framework/numview/num_view.h"
#include "calc/calc.h"
#include "tests/support/harness_calc.h"
#include "ui/events/key_codes.h"
#include "decimal/strscaff.h"
#include "apps/function/function_app.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/dialog/dialog.h"

namespace {

// Column 0 (x) and column 1 (f1) of one table row. A text the view does not supply becomes an
// empty string.
struct TRowText {
  std::wstring x, f1;
};

// The texts of the cursor row, read through the view on the firmware thread.
TRowText CursorRow(CCalcHarness &h) {
  TRowText out;
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = ABCNumView::current;
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    // Both calls get the same buffer, so x is copied into the result before the second call can
    // overwrite it.
    const wchar_t *x = v->TextFor(v->cursorRow, 0, ABCNumView::kForCell, 200, buffer);
    out.x = x ? x : L"";
    const wchar_t *f = v->TextFor(v->cursorRow, 1, ABCNumView::kForCell, 200, buffer);
    out.f1 = f ? f : L"";
  });
  return out;
}

// Gives the table's step as text, so tests can compare it with a literal such as 0.05. An ASSERT
// in the lambda leaves only the lambda; without a view the result stays empty and the caller's
// comparison fails.
std::wstring StepText(CCalcHarness &h) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = ABCNumView::current;
    ASSERT_NE(v, nullptr);
    TStrung s;
    s.Set(v->grating->step, LONG_MAX, 0);
    out = s.text;
  });
  return out;
}

// Runs one line from the command line and waits, so that the next line or key starts from its
// finished result.
void Enter(CCalcHarness &h, const wchar_t *text) {
  h.PostText(text);
  h.PostKey(K_Enter);
  h.WaitIdle();
}

TEST(FunctionNum, TableOfTheCheckedFunction) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  h.PostKey(K_Num);
  h.WaitIdle();
  EXPECT_EQ(CursorRow(h).x, L"0");
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = ABCNumView::current;
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    // The cursor row holds 0, so the next row is 0 + 0.1 with the value 0.1 * 0.1 = 0.01. Row 0 is
    // the header and gives the function's name.
    EXPECT_EQ(std::wstring(v->TextFor(v->cursorRow + 1, 0, ABCNumView::kForCell, 200, buffer)), L"0.1");
    EXPECT_EQ(std::wstring(v->TextFor(v->cursorRow + 1, 1, ABCNumView::kForCell, 200, buffer)), L"0.01");
    EXPECT_EQ(std::wstring(v->TextFor(0, 1, ABCNumView::kForCell, 200, buffer)), L"F1");
  });
  for (int i = 0; i < 5; ++i) h.PostKey(K_Down);
  h.WaitIdle();
  // Five steps of 0.1 from 0 reach 0.5, and 0.5 * 0.5 = 0.25.
  EXPECT_EQ(CursorRow(h).x, L"0.5");
  EXPECT_EQ(CursorRow(h).f1, L"0.25");
  // + zooms in about the cursor row.
  h.PostKey(K_Plus);
  h.WaitIdle();
  // One zoom halves the step from 0.1 to 0.05, while the cursor row must keep its x.
  EXPECT_EQ(StepText(h), L"0.05");
  EXPECT_EQ(CursorRow(h).x, L"0.5");
  // Zoom, then its last entry (Undo).
  h.PostKey(-1);
  // The count of five depends on the length of the Zoom menu; another entry in it would make Enter
  // choose something other than Undo.
  for (int i = 0; i < 5; ++i) h.PostKey(K_Down);
  h.PostKey(K_Enter);
  h.WaitIdle();
  // Undo brings back the step from before the zoom, not the start position.
  EXPECT_EQ(StepText(h), L"0.1");
  // Go To 3.
  h.PostKey(-3);
  h.PostText(L"3");
  h.PostKey(K_Enter);
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(CursorRow(h).x, L"3");
  EXPECT_EQ(CursorRow(h).f1, L"9");
  // Home and back: the start setting names the top row and the table comes back there.
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(ABCNumView::current, nullptr); });
}

TEST(FunctionNum, BuildYourOwnTableSorts) {
  CCalcFolder folder;
  CCalcHarness h;
  Enter(h, L"F1:=\"X^2\"");
  Enter(h, L"CHECK(1)");
  Enter(h, L"NumType:=1");
  // The values are out of order, so the sort has a visible effect.
  Enter(h, L"NumIndep:={3,1,2}");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = ABCNumView::current;
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->IsBYO());
    EXPECT_EQ(v->BYO_Rows(), 3u);
    // The row limit is larger than the three values entered, so it cannot be used as their count.
    EXPECT_EQ(v->MaxRows(), 5);
  });
  // Sort, ascending (its first entry).
  h.PostKey(-4);
  h.PostKey(K_Enter);
  h.WaitIdle();
  std::vector<std::wstring> xs, fs;
  h.RunOnCalc([&](CCalc &) {
    ABCNumView *v = ABCNumView::current;
    ASSERT_NE(v, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    // Values start at row 1, below the header. Each text is copied into its vector before the next
    // call reuses the buffer.
    for (long r = 1; r <= 3; ++r) {
      xs.push_back(v->TextFor(r, 0, ABCNumView::kForCell, 200, buffer));
      fs.push_back(v->TextFor(r, 1, ABCNumView::kForCell, 200, buffer));
    }
  });
  EXPECT_EQ(xs, (std::vector<std::wstring>{L"1", L"2", L"3"}));
  // 1, 4, 9 beside 1, 2, 3 shows that the function column follows the sorted x values; the entered
  // order would give 9, 1, 4.
  EXPECT_EQ(fs, (std::vector<std::wstring>{L"1", L"4", L"9"}));
}

TEST(FunctionNum, NumSetupTakesStartAndStepFromThePlot) {
  CCalcFolder folder;
  CCalcHarness h;
  h.PostKey(KS_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    // The shifted key opens a dialog rather than the table, and the dialog takes the keys.
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(std::wstring(d->GetEditFieldText(1)), L"0.1");
    // Item 3 is the fourth soft key, the one pressed with -4 below.
    EXPECT_NE(MenuBar->current.items[3], nullptr);
  });
  h.PostKey(-4);  // Get from Plot: the proposal
  h.WaitIdle();
  // The proposal is a message box over the dialog, and OK must close it before the dialog's fields
  // can be read through keyTarget again.
  h.RunOnCalc([](CCalc &) { EXPECT_NE(dynamic_cast<CMessageBox *>(Desktop->keyTarget), nullptr); });
  h.PostKey(-6);  // OK
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    auto *d = dynamic_cast<Cdialog *>(Desktop->keyTarget);
    ASSERT_NE(d, nullptr);
    // The calculator writes negative numbers with the minus sign U+2212; a plain hyphen would not
    // compare equal.
    EXPECT_EQ(std::wstring(d->GetEditFieldText(0)), L"\u221215.9");
    // The app's own data is checked as well as the field, so a change shown only in the dialog
    // would fail.
    TFunctionData *data = TFunctionData::Current();
    ASSERT_NE(data, nullptr);
    TStrung start, step;
    start.Set(data->numb.grating.start, LONG_MAX, 0);
    step.Set(data->numb.grating.step, LONG_MAX, 0);
    EXPECT_EQ(std::wstring(start.text), L"\u221215.9");
    EXPECT_EQ(std::wstring(step.text), L"0.1");
  });
}

}  // namespace
