// The two-variable app's Plot view on a running calculator: a scatter item per checked analysis,
// the fitted curve as the lower level of the trace, Go To on the points and on the fit, the notes
// of a preparation that fails, and a sketched fit conferred to the first analysis without formulas.
#include <gtest/gtest.h>

#include <string>

#include "apps/statistics/stat2_app.h"
#include "apps/statistics/stat2_plot.h"
#include "calc/core/calc.h"
#include "decimal/zq.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

using graphingapp::Value;
using TScatter = CStatPlotBaseUI::ScatterData;
using CAT = Stats2VarConstantsAndTypes;

// Runs the Plot view of app type 3 on five points whose least squares line is Y = 2.2 + 0.6*X, so
// the expected predictions can be worked out by hand. Settings such as Fit and the checks are made
// through Value before Plot opens the view. The tests then act by keys or by direct calls on the
// view inside RunOnCalc, and read the outcome from the scatter items, the caption or a message
// box. View and Scatter look the objects up afresh, so no pointer is kept across a new plot.
class Stat2Plot : public ::testing::Test {
 protected:
  // A failed assertion here makes the test body not run, so no test works on other data than these
  // columns.
  void SetUp() override {
    graphingapp::StartAppOfType(h, 3);
    ASSERT_EQ(Value(h, L"C1:={1,2,3,4,5}"), L"{1,2,3,4,5}");
    ASSERT_EQ(Value(h, L"C2:={2,4,5,4,5}"), L"{2,4,5,4,5}");
  }
  void Plot() {
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  // Null when the current plot view is of another class or when there is none, as a dynamic_cast
  // of null gives null.
  static CStat2VarPlotUI *View() { return dynamic_cast<CStat2VarPlotUI *>(ABCPlotUI::BaseThis()); }
  // Slots count from 0, so slot 0 is S1 in these tests. Null also covers a slot whose item is not
  // a scatter.
  static TScatter *Scatter(long slot) {
    CStat2VarPlotUI *v = View();
    return v != nullptr ? dynamic_cast<TScatter *>(v->Item(slot)) : nullptr;
  }
  std::wstring Caption() {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      ABCCaption *caption = ABCPlotUI::BaseThis() ? ABCPlotUI::BaseThis()->Caption() : nullptr;
      // The assertion leaves only the lambda, so without a caption the function returns an empty
      // text and the caller's comparison fails as well.
      ASSERT_NE(caption, nullptr);
      wchar_t buffer[256] = L"";
      // The limit of 255 leaves one of the 256 characters for the zero written at the final
      // position after Drat.
      const CStrScaff_NC s{255, buffer, buffer};
      caption->Drat(&s);
      *s.position = 0;
      text = buffer;
    });
    // The caption may use the typographic minus U+2212; it is turned into a plain hyphen so that
    // expected texts can be typed normally.
    for (wchar_t &c : text)
      if (c == L'\u2212') c = L'-';
    return text;
  }
  std::wstring Note() {
    std::wstring text;
    h.RunOnCalc([&](CCalc &) {
      // The text stays empty unless a message box has the keys, so a match with an expected note
      // also shows that the box is open.
      if (auto *box = Desktop ? dynamic_cast<CMessageBox *>(Desktop->keyTarget) : nullptr) text = box->text;
    });
    return text;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(Stat2Plot, DownFromThePointsGoesToTheFitWhereGoToPredicts) {
  ASSERT_EQ(Value(h, L"Fit:=1"), L"1");
  Plot();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Scatter(0), nullptr);
    EXPECT_EQ(View()->getTracedIndex(), 0u);
    EXPECT_TRUE(Scatter(0)->showFit);
    EXPECT_EQ(View()->FormulaCount(), 1u) << "S1's fit";
  });
  EXPECT_NE(Caption().find(L"S1:1 X:"), std::wstring::npos) << Caption();
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Scatter(0)->traceFit); });
  h.RunOnCalc([](CCalc &) { View()->Goto(ZQLit("3")); });
  h.WaitIdle();
  const std::wstring caption = Caption();
  EXPECT_NE(caption.find(L"X: 3"), std::wstring::npos) << caption;
  // The line gives 2.2 + 0.6*3 = 4, while the data point at X = 3 has Y = 5, so this value can
  // only come from the fit.
  EXPECT_NE(caption.find(L"PREDY: 4"), std::wstring::npos) << caption;
}

// Down from a point traces the fit from the point's X; the arrows then step along the fit.
TEST_F(Stat2Plot, DownFromAPointTracesTheFitFromItsX) {
  ASSERT_EQ(Value(h, L"Fit:=1"), L"1");
  Plot();
  h.PostKey(K_Down);
  h.WaitIdle();
  std::wstring caption = Caption();
  EXPECT_NE(caption.find(L"X: 1"), std::wstring::npos) << caption;
  // The fit at X = 1 is 2.2 + 0.6 = 2.8; the point itself has Y = 2.
  EXPECT_NE(caption.find(L"PREDY: 2.8"), std::wstring::npos) << caption;
  zqreal before = ZQ_NaN;
  h.RunOnCalc([&](CCalc &) { before = View()->State().tracingValue; });
  // Two steps right and one left leave the trace one column to the right of where it began, which
  // the last comparison relies on.
  for (long key : {K_Right, K_Right, K_Left}) {
    h.PostKey(key);
    h.WaitIdle();
    caption = Caption();
    EXPECT_EQ(caption.find(L"NaN"), std::wstring::npos) << caption;
    EXPECT_NE(caption.find(L"PREDY: "), std::wstring::npos) << caption;
  }
  h.RunOnCalc([&](CCalc &) {
    const zqreal now = View()->State().tracingValue;
    EXPECT_TRUE(zqIsFinite(&now));
    EXPECT_TRUE(zq::LT(before, now)) << "one column to the right of the point";
  });
}

TEST_F(Stat2Plot, WithTheFitOffUpAndDownLeaveTheItemAndWithItOnTheFitIsTheLowerLevel) {
  // S2 plots C1 against itself, only to have a second item to move to.
  ASSERT_EQ(Value(h, L"SetIndep(S2,C1)"), L"1");
  ASSERT_EQ(Value(h, L"SetDepend(S2,C1)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(2)"), L"1");
  ASSERT_EQ(Value(h, L"Fit:=0"), L"0");
  Plot();
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(View()->getTracedIndex(), 1u);
    EXPECT_FALSE(Scatter(1)->traceFit);
  });
  // With two items and no fit level, Down from the last item wraps around to the first.
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(View()->getTracedIndex(), 0u);
    // From here on S1 and S2 have two levels each, points above fit, and the trace still stands on
    // the points of S1.
    View()->ToggleFit();
  });
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(View()->getTracedIndex(), 0u);
    EXPECT_TRUE(Scatter(0)->traceFit);
  });
  h.PostKey(K_Down);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(View()->getTracedIndex(), 1u);
    EXPECT_FALSE(Scatter(1)->traceFit) << "arriving from above lands on the points";
  });
  // Up onto S1 arrives on its fit, up again goes to its points.
  h.PostKey(K_Up);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(View()->getTracedIndex(), 0u);
    EXPECT_TRUE(Scatter(0)->traceFit);
  });
  h.PostKey(K_Up);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(View()->getTracedIndex(), 0u);
    EXPECT_FALSE(Scatter(0)->traceFit);
  });
}

TEST_F(Stat2Plot, TracingStepsOverThePointsAndAlongTheFitWithinTheSketch) {
  ASSERT_EQ(Value(h, L"C1:={1,2,2,4,5}"), L"{1,2,2,4,5}");
  ASSERT_EQ(Value(h, L"C2:={2,4,4,4,5}"), L"{2,4,4,4,5}");
  ASSERT_EQ(Value(h, L"Fit:=1"), L"1");
  Plot();
  h.RunOnCalc([](CCalc &) {
    CStat2VarPlotUI *v = View();
    TScatter *s = Scatter(0);
    ASSERT_NE(s, nullptr);
    // Two points at one place: the higher row.
    EXPECT_EQ(s->Trace_FindDataFromXY(*v, {ZQLit("2"), ZQLit("4")}), 2u);
    // Index 4 is the last of the five points.
    v->setTracedDataIndex(4);
    auto *sketch = static_cast<CItemPlotUI::CItemSketch *>(v->Sketch());
    EXPECT_FALSE(s->Tracing_LeftRight(*sketch, 1)) << "past the last point";
    EXPECT_EQ(v->getTracedDataIndex(), 4u);
    // A step of -10 from index 4 stops at index 0 and still counts as a move, unlike the step past
    // the end above, which changes nothing.
    EXPECT_TRUE(s->Tracing_LeftRight(*sketch, -10));
    EXPECT_EQ(v->getTracedDataIndex(), 0u);
    // On the fit at the last column, right does nothing.
    s->traceFit = true;
    // Places the trace exactly on the rightmost column, so that one step left must land on the
    // value of column width - 2.
    v->SetV(sketch->ColumnValue(sketch->width - 1));
    const zqreal before = v->State().tracingValue;
    EXPECT_FALSE(s->Tracing_LeftRight(*sketch, 1));
    EXPECT_TRUE(zq::EQ(v->State().tracingValue, before));
    EXPECT_TRUE(s->Tracing_LeftRight(*sketch, -1));
    EXPECT_TRUE(zq::EQ(v->State().tracingValue, sketch->ColumnValue(sketch->width - 2)));
  });
}

TEST_F(Stat2Plot, APreparationErrorIsTheStartNoteNamingTheAnalysis) {
  // S2 gets five X values and four Y values while S1 stays valid, so the note has to name S2.
  ASSERT_EQ(Value(h, L"C3:={1,2,3,4,5}"), L"{1,2,3,4,5}");
  ASSERT_EQ(Value(h, L"C4:={1,2,3,4}"), L"{1,2,3,4}");
  ASSERT_EQ(Value(h, L"SetIndep(S2,C3)"), L"1");
  ASSERT_EQ(Value(h, L"SetDepend(S2,C4)"), L"1");
  ASSERT_EQ(Value(h, L"CHECK(2)"), L"1");
  Plot();
  // The id of an error's message is 0x3400 plus the error code.
  EXPECT_EQ(Note(), L"S2 - " + std::wstring(CResourceFile::StringFromID(0x3400 + ERStatDataNotEqual, 0)));
  // Enter closes the note first; only then does Home go to the calculator.
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.PostKey(K_Home);
  h.WaitIdle();
  // With no analysis checked the error belongs to none of them, so the second note carries no name
  // in front.
  ASSERT_EQ(Value(h, L"UNCHECK(1)"), L"1");
  ASSERT_EQ(Value(h, L"UNCHECK(2)"), L"1");
  Plot();
  EXPECT_EQ(Note(), CResourceFile::StringFromID(0x3400 + ERNotEnoughDefinitions, 0));
}

TEST_F(Stat2Plot, ASketchedFitGoesToTheFirstEmptyAnalysisWithTheTracedColumns) {
  ASSERT_EQ(Value(h, L"Fit:=0"), L"0");
  Plot();
  h.RunOnCalc([](CCalc &) {
    CStat2VarPlotUI *v = View();
    ASSERT_NE(v, nullptr);
    // The target is an index from 0: S1 has its formulas, so the first empty analysis is S2, index
    // 1.
    EXPECT_EQ(v->NaturalConferree(), 1);
    // The new analysis takes C1 and C2 from the traced S1, is checked, gets the sketched formula
    // as its fit and turns the fit on, although Fit was 0.
    ASSERT_TRUE(v->DoConferFit(1, L"2*X+1"));
    TStat2Data *d = TStat2Data::Current();
    EXPECT_STREQ(d->symb.FormulaText(1, CAT::Indep, true), L"C1");
    EXPECT_STREQ(d->symb.FormulaText(1, CAT::Depen, true), L"C2");
    EXPECT_EQ(d->plot.fit[1]._fitType, CAT::UserFit);
    EXPECT_TRUE(d->symb.group[1].flags & FormulaChecked);
    EXPECT_TRUE(v->FitOn());
    ASSERT_NE(Scatter(1), nullptr);
    // The conferred formula is in use at once, without plotting again: 2*3 + 1 = 7.
    EXPECT_TRUE(zq::EQ(Scatter(1)->FitAt(ZQLit("3")), ZQLit("7")));
    EXPECT_EQ(v->NaturalConferree(), 2);
    // With nothing traced the fit has nowhere to come from.
    v->setTracedIndex(CItemPlotUI::NoItem);
    EXPECT_FALSE(v->DoConferFit(2, L"X"));
    EXPECT_TRUE(ABCFingerpaintingFactory::IsDisabledFor(*v));
  });
}

TEST_F(Stat2Plot, TheDefinitionNamesTheColumnsAndTheFrequencyColumnOnlyWhenThereIsOne) {
  ASSERT_EQ(Value(h, L"Fit:=1"), L"1");
  Plot();
  // Sets the trace level of the item before asking for its text and leaves it that way, so each
  // call states the level it needs. The result is copied before the buffer goes.
  const auto defn = [](bool onFit) {
    wchar_t buffer[100];
    const CStrScaff_NC s{99, buffer, buffer};
    TScatter *item = Scatter(0);
    item->traceFit = onFit;
    return std::wstring(item->DefnText(s));
  };
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(Scatter(0), nullptr);
    EXPECT_EQ(defn(false), L"S1: C1,C2");
    EXPECT_EQ(defn(true).rfind(L"S1: ", 0), 0u);
    EXPECT_NE(defn(true).find(L"X"), std::wstring::npos) << defn(true);
  });
  // The frequency column is set from outside the view and plotted again, so the text is read from
  // the item of the new plot.
  h.PostKey(K_Home);
  h.WaitIdle();
  ASSERT_EQ(Value(h, L"C3:={1,1,2,1,1}"), L"{1,1,2,1,1}");
  h.RunOnCalc([](CCalc &) {
    TStat2Data *d = TStat2Data::Current();
    ASSERT_TRUE(d->symb.group[0].formulas[CAT::Freq].Set(L"C3"));
  });
  Plot();
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(Scatter(0), nullptr);
    EXPECT_EQ(defn(false), L"S1: C1,C2,C3");
  });
}

TEST_F(Stat2Plot, WithEveryAnalysisDefinedThereIsNoTarget) {
  // An independent column alone is enough for an analysis to count as defined; with S1 that fills
  // all five, and -1 means no target.
  for (int a = 2; a <= 5; ++a) {
    ASSERT_EQ(Value(h, L"SetIndep(S" + std::to_wstring(a) + L",C1)"), L"1");
  }
  Plot();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->NaturalConferree(), -1);
  });
}

}  // namespace
