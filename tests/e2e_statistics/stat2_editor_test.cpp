// The two-variable app's Numeric view and results view driven by keys as a user drives them: two
// columns typed in, the Stats soft key, the three sets of rows, and an analysis at fault named.
#include <gtest/gtest.h>

#include <string>

#include "apps/statistics/stat2_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_results.h"
#include "calc/core/calc.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;

class Stat2Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 3);
    h.PostKey(K_Num);
    h.WaitIdle();
  }
  void TypeColumn(std::initializer_list<const wchar_t *> values) {
    for (const wchar_t *v : values) {
      ASSERT_TRUE(h.PostText(v));
      ASSERT_TRUE(h.PostKey(K_Enter));
      h.WaitIdle();
    }
  }
  // The text of a cell of the results view on the screen.
  std::wstring Cell(long row, long col) {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      const CNColResultsView *v = CNColResultsView::Current();
      ASSERT_NE(v, nullptr);
      wchar_t buffer[ABCNumView::kTextCapacity + 1];
      const wchar_t *t = v->TextFor(row, col, ABCNumView::kForCell, 200, buffer);
      text = t != nullptr ? t : L"";
    });
    return text;
  }
  long Rows() {
    long rows = 0;
    h.RunOnCalc([&](CCalc &) { rows = long(CNColResultsView::Current()->rowCount); });
    return rows;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat2Editor, TwoColumnsTypedInAndTheStatsKeyShowsTheFit) {
  TypeColumn({L"1", L"2", L"3", L"4", L"5"});
  // To the next column: the cursor stops on its first empty row.
  h.PostKey(K_Right);
  h.WaitIdle();
  TypeColumn({L"2", L"4", L"5", L"4", L"5"});
  EXPECT_EQ(Value(h, L"C1"), L"{1,2,3,4,5}");
  EXPECT_EQ(Value(h, L"C2"), L"{2,4,5,4,5}");
  h.PostKey(K_Num);
  h.WaitIdle();
  softkeys::Tap(h, 6);
  EXPECT_EQ(Cell(0, 1), L"S1");
  EXPECT_EQ(Cell(1, 1), L"5");
  EXPECT_EQ(Cell(2, 1), L"0.774596669241");
  EXPECT_EQ(Cell(3, 1), L"0.6");
  const long fitRows = Rows();
  // The X set: seven rows, the mean first; back to the fit set.
  softkeys::Tap(h, 2);
  EXPECT_EQ(Cell(1, 1), L"3");
  EXPECT_EQ(Rows(), fitRows + 1);
  softkeys::Tap(h, 3);
  EXPECT_EQ(Cell(1, 1), L"4");
  softkeys::Tap(h, 1);
  EXPECT_EQ(Cell(2, 1), L"0.774596669241");
  EXPECT_EQ(Rows(), fitRows);
  h.PostKey(K_Esc);
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"PredY(6)"), L"5.8");
}

TEST_F(Stat2Editor, UnequalColumnsNameTheAnalysisAndOpenNoResults) {
  ASSERT_EQ(Value(h, L"C1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"C2:={1,2}"), L"{1,2}");
  softkeys::Tap(h, 6);
  bool open = true;
  std::wstring message;
  h.RunOnCalc([&](CCalc &) {
    open = CNColResultsView::Current() != nullptr;
    message = CResourceFile::StringFromID(ErrorMessageBaseId + ERStatDataNotEqual, 0);
  });
  EXPECT_FALSE(open);
  EXPECT_NE(h.KeyTargetText().find(L"S1 - " + message), std::wstring::npos) << h.KeyTargetText();
}

TEST_F(Stat2Editor, AValueInAnEmptyColumnToTheRightMakesC10) {
  h.RunOnCalc([](CCalc &) {
    CStatEditor *e = CStatEditor::Current();
    std::wstring text = L"8";
    TStringID refusal = 0;
    long at = 0;
    if (TZQObj *v = e->VerifyTextInput(text.data(), 1, 11, &refusal, &at)) e->SetCell(1, 11, v);
    EXPECT_EQ(e->getter->GetColName(10), std::wstring(L"C10"));
  });
  EXPECT_EQ(Value(h, L"C10"), L"{8}");
}

TEST_F(Stat2Editor, TheEditorIsTitledAsTheAppsNumericViewAndOffersItsOwnMoreEntries) {
  h.RunOnCalc([](CCalc &) {
    CStatEditor *e = CStatEditor::Current();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->title, nullptr);
    // The app's name (cut to the room the title leaves) in place of the view title's mark.
    const std::wstring title = e->title, view = CResourceFile::StringFromID(50, 0);
    EXPECT_EQ(title.rfind(L"Zudadovazu", 0), 0u) << title;
    EXPECT_EQ(title.find(L'\u25C7'), std::wstring::npos) << title;
    EXPECT_NE(view.find(L'\u25C7'), std::wstring::npos) << view;
    struct TCase {
      long code;
      bool shown;
    };
    // Insert row and column, delete row, column and all, the row swap.
    for (const TCase c :
         {TCase{1, true}, TCase{2, false}, TCase{11, false}, TCase{12, true}, TCase{13, false}, TCase{41, false}}) {
      TStringID text = 0;
      THelpID help = 0;
      bool checked = false;
      EXPECT_EQ(e->MoreVisibleFunc(c.code, text, help, checked), c.shown) << c.code;
    }
  });
}

}  // namespace
