// The statistics data editor as the one-variable app's Numeric view: values and names typed into
// its cells, the column to the right and the further columns, deletions, and the Stats soft key
// with its results view, driven by keys as a user drives them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_results.h"
#include "calc/core/calc.h"
#include "decimal/convert.h"
#include "decimal/packed.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"

namespace {

using graphingapp::Value;

// The tests act on the editor that the Num key opens, through CStatEditor::Current() or through
// posted keys. Cell positions count from 1, with row 0 for the column names, while Column() counts
// columns from 0.
class Stat1Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 2);
    h.PostKey(K_Num);
    h.WaitIdle();
  }
  // Types the text into the cell as the command line's entry does; the refusal's string id or 0.
  TStringID Type(long row, long col, const wchar_t *text) {
    TStringID refusal = 0;
    h.RunOnCalc([&](CCalc &) {
      CStatEditor *e = CStatEditor::Current();
      ASSERT_NE(e, nullptr);
      // The input check takes a writable buffer, so the literal is copied first.
      std::wstring copy = text;
      long at = 0;
      if (TZQObj *value = e->VerifyTextInput(copy.data(), row, col, &refusal, &at))
        e->SetCell(row, col, value);
      else if (refusal == 0)
        refusal = TStringID(-1);
    });
    return refusal;
  }
  // The packed numbers are converted to integers, so this helper suits whole-number test data
  // only. A missing column gives an empty vector, the same as an empty one.
  std::vector<long> Column(long index) {
    std::vector<long> values;
    h.RunOnCalc([&](CCalc &) {
      const TStatColumn *c = TStat1Data::Current()->numb.dat.Column(index);
      for (int64_t i = 0; c != nullptr && i < c->count; ++i) {
        zqreal r;
        fUnpack(c->nums[i], &r);
        long v = 0;
        fZQToInt(&r, v);
        values.push_back(v);
      }
    });
    return values;
  }
  // Counts the columns the app stores. The empty column that the editor offers to the right is not
  // included.
  long ColumnCount() {
    long n = 0;
    h.RunOnCalc([&](CCalc &) { n = TStat1Data::Current()->numb.dat.ColumnCount(); });
    return n;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

// A column has no gaps: with two values present, a 6 typed into row 5 becomes the third value. An
// entry is evaluated before it is stored, so 2+3*3 puts 11 in row 2, and a refused string leaves
// the column as it was.
TEST_F(Stat1Editor, AValueBelowAColumnsEndIsAppended) {
  ASSERT_EQ(Type(1, 1, L"4"), 0u);
  ASSERT_EQ(Type(2, 1, L"5"), 0u);
  ASSERT_EQ(Type(5, 1, L"6"), 0u);
  EXPECT_EQ(Column(0), (std::vector<long>{4, 5, 6}));
  ASSERT_EQ(Type(2, 1, L"2+3*3"), 0u);
  EXPECT_EQ(Column(0), (std::vector<long>{4, 11, 6}));
  EXPECT_EQ(Type(1, 1, L"\"text\""), 13336u) << "only reals";
  EXPECT_EQ(Column(0), (std::vector<long>{4, 11, 6}));
}

// The app starts with ten columns, so editor column 11 is the empty one to the right. Its first
// value creates the column with index 10.
TEST_F(Stat1Editor, TheEmptyColumnToTheRightMakesAFurtherColumn) {
  EXPECT_EQ(ColumnCount(), 10);
  ASSERT_EQ(Type(1, 11, L"8"), 0u);
  EXPECT_EQ(ColumnCount(), 11);
  EXPECT_EQ(Value(h, L"D10"), L"{8}");
  std::wstring name;
  h.RunOnCalc([&](CCalc &) { name = CStatEditor::Current()->getter->GetColName(10); });
  EXPECT_EQ(name, L"D10");
  // Deleting the only value of D10 removes it; of D1 it leaves an empty D1.
  h.RunOnCalc([](CCalc &) { CStatEditor::Current()->DelValue(1, 11); });
  // The further column disappears with its last value, so the count is back at ten. D1 keeps its
  // place and name when emptied, as the checks below show.
  EXPECT_EQ(ColumnCount(), 10);
  ASSERT_EQ(Type(1, 1, L"3"), 0u);
  h.RunOnCalc([](CCalc &) { CStatEditor::Current()->DelValue(1, 1); });
  EXPECT_EQ(ColumnCount(), 10);
  EXPECT_EQ(Value(h, L"D1"), L"{}");
  EXPECT_EQ(Value(h, L"D1(-1)"), L"\"D1\"");
}

// Row 0 is the name cell. A semicolon or a leading digit is refused and the old name stays, while
// a blank is repaired instead of refused.
TEST_F(Stat1Editor, NamesMustBeIdentifiers) {
  EXPECT_EQ(Type(0, 2, L"A;B"), 13336u);
  EXPECT_EQ(Type(0, 2, L"2ND"), 13336u);
  EXPECT_EQ(Value(h, L"D2(-1)"), L"\"D2\"");
  ASSERT_EQ(Type(0, 2, L"MY AGES"), 0u) << "a blank becomes an underscore";
  EXPECT_EQ(Value(h, L"D2(-1)"), L"\"MY_AGES\"");
}

TEST_F(Stat1Editor, TheBottomLineCuesAValueBelowAnEmptyCell) {
  ASSERT_EQ(Type(1, 1, L"12"), 0u);
  std::wstring onValue, onEmpty, cue;
  h.RunOnCalc([&](CCalc &) {
    CStatEditor *e = CStatEditor::Current();
    // The flag reports whether the returned text belongs to the caller. It is looked at after each
    // call, because a text may be freed only when it is set.
    bool owned = false;
    e->cursorRow = 1, e->cursorCol = 1;
    wchar_t *text = e->GetBottomText(false, owned);
    onValue = text != nullptr ? text : L"";
    if (owned) free(text);
    // Row 2 is the first empty cell below the single value, where the cue takes the place of a
    // value.
    e->cursorRow = 2;
    text = e->GetBottomText(false, owned);
    onEmpty = text != nullptr ? text : L"";
    if (owned) free(text);
    cue = CResourceFile::StringFromID(4623, 0);
  });
  EXPECT_EQ(onValue, L"12");
  EXPECT_EQ(onEmpty, cue);
  // Guards the comparison above, which would also pass if both texts were empty.
  EXPECT_FALSE(cue.empty());
}

// CanMoveCursor corrects the row and column it is given by reference. With one value in the
// column, a move to row 7 ends on row 2, the place for the next value.
TEST_F(Stat1Editor, TheCursorStopsOneRowBelowAColumnsEnd) {
  ASSERT_EQ(Type(1, 1, L"1"), 0u);
  h.RunOnCalc([](CCalc &) {
    CStatEditor *e = CStatEditor::Current();
    long row = 7, col = 1;
    bool collapse = true;
    e->CanMoveCursor(row, col, collapse);
    EXPECT_EQ(row, 2);
    row = 3, col = 11;
    e->CanMoveCursor(row, col, collapse);
    EXPECT_EQ(col, 11);
    EXPECT_EQ(row, 1) << "the empty column to the right has its first row only";
  });
}

// For 1, 2, 3, 4 the mean is 10/4 = 2.5. The squared deviations add up to 5, and the root of 5/3
// is 1.29099444874, so s divides by n - 1.
TEST_F(Stat1Editor, KeysFillAColumnAndTheStatsKeyShowsItsStatistics) {
  for (const wchar_t *v : {L"1", L"2", L"3", L"4"}) {
    ASSERT_TRUE(h.PostText(v));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
  }
  EXPECT_EQ(Column(0), (std::vector<long>{1, 2, 3, 4}));
  softkeys::Tap(h, 6);
  bool open = false;
  h.RunOnCalc([&](CCalc &) { open = CNColResultsView::Current() != nullptr; });
  ASSERT_TRUE(open);
  // Row 0 heads the value columns; rows 1 on are n, minimum ... in their order.
  std::wstring heading, n, mean, s;
  h.RunOnCalc([&](CCalc &) {
    const CNColResultsView *v = CNColResultsView::Current();
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    // The text may lie in the shared buffer, so it is copied into a string before the next call
    // can overwrite it.
    const auto text = [&](long row, long col) {
      const wchar_t *t = v->TextFor(row, col, ABCNumView::kForCell, 200, buffer);
      return std::wstring(t != nullptr ? t : L"");
    };
    heading = text(0, 1);
    n = text(1, 1);
    mean = text(9, 1);
    s = text(10, 1);
  });
  EXPECT_EQ(heading, L"H1");
  EXPECT_EQ(n, L"4");
  EXPECT_EQ(mean, L"2.5");
  EXPECT_EQ(s, L"1.29099444874");
  // Esc goes back to the editor; Home reads the statistics.
  h.PostKey(K_Esc);
  h.WaitIdle();
  // Esc closes only the results view, so the editor below it must still be the current one.
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(CNColResultsView::Current(), nullptr);
    EXPECT_NE(CStatEditor::Current(), nullptr);
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"MeanX"), L"2.5");
}

// Home ends the editor and its results view; the Num key opens the editor again, whose Stats key
// opens one results view, and Esc goes back to it.
TEST_F(Stat1Editor, TheEditorAndItsResultsAfterHome) {
  for (const wchar_t *v : {L"1", L"2", L"3"}) {
    ASSERT_TRUE(h.PostText(v));
    ASSERT_TRUE(h.PostKey(K_Enter));
    h.WaitIdle();
  }
  // Counts the windows on the desktop instead of asking Current(), so a window left behind or
  // opened twice shows up.
  const auto shown = [&] {
    long editors = 0, results = 0;
    h.RunOnCalc([&](CCalc &) {
      for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling) {
        editors += dynamic_cast<CStatEditor *>(w) != nullptr ? 1 : 0;
        results += dynamic_cast<CNColResultsView *>(w) != nullptr ? 1 : 0;
      }
    });
    return std::pair{editors, results};
  };
  softkeys::Tap(h, 6);
  EXPECT_EQ(shown(), (std::pair{1L, 1L}));
  h.PostKey(K_Home);
  h.WaitIdle();
  // Both windows must be gone from the desktop, and the Current() pointers below must be cleared
  // as well, otherwise they would refer to closed windows.
  EXPECT_EQ(shown(), (std::pair{0L, 0L}));
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(CStatEditor::Current(), nullptr);
    EXPECT_EQ(CNColResultsView::Current(), nullptr);
  });
  h.PostKey(K_Num);
  h.WaitIdle();
  EXPECT_EQ(shown(), (std::pair{1L, 0L}));
  // The editor opens on the first row again.
  ASSERT_TRUE(h.PostText(L"9"));
  ASSERT_TRUE(h.PostKey(K_Enter));
  h.WaitIdle();
  // The 9 replaces the first value and the other two stay, which shows both that the cursor
  // started at row 1 and that the data outlived the editor.
  EXPECT_EQ(Column(0), (std::vector<long>{9, 2, 3})) << "the editor takes the keys again";
  // The key is tapped twice on purpose: the second tap must not put another results view on top of
  // the first.
  softkeys::Tap(h, 6);
  softkeys::Tap(h, 6);
  EXPECT_EQ(shown(), (std::pair{1L, 1L})) << "one results view at a time";
  h.PostKey(K_Esc);
  h.WaitIdle();
  EXPECT_EQ(shown(), (std::pair{1L, 0L}));
  h.RunOnCalc([](CCalc &) { EXPECT_NE(CStatEditor::Current(), nullptr); });
}

// A single value is too little for the analysis. The flag starts as true, so the test cannot pass
// unless the lambda has read the real state.
TEST_F(Stat1Editor, AnAnalysisAtFaultIsNamedAndNoResultsOpen) {
  ASSERT_EQ(Value(h, L"D1:={5}"), L"{5}");
  softkeys::Tap(h, 6);
  bool open = true;
  std::wstring message;
  h.RunOnCalc([&](CCalc &) {
    open = CNColResultsView::Current() != nullptr;
    // The message of an error code has the string id of the base plus the code. It is searched for
    // inside the shown text, which may name the analysis too.
    message = CResourceFile::StringFromID(ErrorMessageBaseId + ERInsufisantData, 0);
  });
  EXPECT_FALSE(open);
  EXPECT_NE(h.KeyTargetText().find(message), std::wstring::npos) << h.KeyTargetText();
}

}  // namespace
