// The Inference app's views with keys posted: the Symbolic view's choices and the fields each
// procedure shows, the Numeric view's input dialogs with their checks and resets, and the Calc key
// that opens the results view only after a successful computation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_views.h"
#include "kit/numview/formula_table.h"
#include "kit/data/stat_editor.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/histogram_setup_check.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;
namespace Symb = Inference::Symb;

class InferenceViews : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  // The dialog that has the keys (calculator thread only).
  static Cdialog *Dialog() { return Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr; }
  CCalcFolder folder;
  CCalcHarness h;
};

// VisibleFields depends on the selector word alone, so this test needs no fixture and no running
// calculator.
TEST(InferenceSymbFields, EachProcedureShowsItsOwnFields) {
  struct TCase {
    uint32_t method, type, alternative, chi2, regression;
    uint32_t fields;
  };
  // Turns field numbers into a mask with one bit per field: {0, 1, 3} becomes 1 + 2 + 8 = 11.
  constexpr auto Bits = [](std::initializer_list<int> fields) {
    uint32_t m = 0;
    for (int f : fields) m |= 1u << f;
    return m;
  };
  // Field 0 shows for every method. Under method 0 the type decides which one of fields 3 to 6
  // joins field 1; method 1 shows field 2 instead of both. Chi-square type 1 drops field 8, and
  // regression type 2 drops field 10.
  const std::vector<TCase> cases = {
      {0, 0, 0, 0, 0, Bits({0, 1, 3})}, {0, 3, 1, 0, 0, Bits({0, 1, 6})},  {0, 5, 0, 0, 0, Bits({0, 1, 4})},
      {0, 2, 0, 0, 0, Bits({0, 1, 5})}, {1, 5, 0, 0, 0, Bits({0, 2})},     {2, 0, 0, 1, 0, Bits({0, 7})},
      {2, 0, 0, 0, 0, Bits({0, 7, 8})}, {3, 0, 0, 0, 0, Bits({0, 9, 10})}, {3, 0, 0, 0, 2, Bits({0, 9})},
      {4, 0, 0, 0, 0, Bits({0, 11})},
  };
  for (const TCase &c : cases) {
    // The word is built up from 0 one field at a time; With returns the changed word, so each
    // result must be passed on to the next call.
    uint32_t word = CAT::MethodField.With(0, c.method);
    word = CAT::TypeField.With(word, c.type);
    word = CAT::AltField.With(word, c.alternative);
    word = CAT::Chi2TypeField.With(word, c.chi2);
    word = CAT::RegTypeField.With(word, c.regression);
    EXPECT_EQ(Symb::VisibleFields(word), c.fields) << c.method << " " << c.type;
  }
}

TEST_F(InferenceViews, TheSymbolicViewWritesEachChoiceAndResetsOneFieldOrAll) {
  // Method comes first because InfType writes the type field of whichever method is current; here
  // the 2 lands in the regression type.
  ASSERT_EQ(Value(h, L"Method:=3"), L"1");
  ASSERT_EQ(Value(h, L"InfType:=2"), L"1");
  h.RunOnCalc([](CCalc &) { TInferData::Current()->numb.flags |= CAT::Computed; });
  h.PostKey(K_Symb);
  // PostKey only queues the key. Without the wait the lambda below could run before the view is
  // open.
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->def, &Symb::dialog);
    TInferData *data = TInferData::Current();
    EXPECT_FALSE(data->IsComputed()) << "opening the view forgets the results";
    EXPECT_EQ(d->GetChooseValue(0), 3);
    EXPECT_EQ(d->GetChooseValue(9), 2);
    // Regression type 2 shows fields 0 and 9 only; the mask gains field 10 further down, once the
    // type is back at 0.
    EXPECT_EQ(d->live->chooseMask, 1u | 1u << 9);
    // Each change acts on the app's data at once and recomputes the visible fields. Method 0
    // brings in field 1, type 5 then brings in field 4, and field 4 writes the alternative, so the
    // three calls must come in this order.
    d->ChangeChooseFieldValue(0, 0);
    d->ChangeChooseFieldValue(1, 5);
    d->ChangeChooseFieldValue(4, 2);
    EXPECT_EQ(data->Method(), 0u);
    EXPECT_EQ(data->Type(), 5u);
    EXPECT_EQ(data->Alt(), 2u);
    EXPECT_EQ(d->live->chooseMask, 1u | 1u << 1 | 1u << 4);
    // Going back to method 3 finds the regression type still 2, because each method keeps its type
    // in its own field. That gives the reset below something to change.
    d->ChangeChooseFieldValue(0, 3);
    d->Send(kDlgEvFieldReset, DialogFieldId(kFieldChoose, 9));
    EXPECT_EQ(CAT::RegTypeField.Of(data->numb.flags), 0u);
    EXPECT_EQ(data->Method(), 3u) << "one field's reset leaves the others";
    EXPECT_EQ(d->live->chooseMask, 1u | 1u << 9 | 1u << 10);
    // The id -1 names no single field and resets them all, where the event above carried the id of
    // one field.
    d->Send(kDlgEvUserReset, -1);
    EXPECT_EQ(data->numb.flags & ~CAT::Computed, 0u);
    EXPECT_EQ(d->GetChooseValue(1), 0);
  });
}

TEST_F(InferenceViews, TheInputDialogRefusesValuesOutOfTheirRangeWithTheirMessages) {
  struct TCase {
    uint32_t method, type;
    long field;
    zqreal value;
    TStringID message;  // 0: accepted
  };
  // Field numbers are local to each dialog: field 2 accepts -4 under method 0, type 0, but refuses
  // 1 under type 4, where 2 is the first value accepted. The same message covers several causes,
  // so 0 and 1.5 both give 3704. The rows with message 0 show that negative values are not refused
  // everywhere.
  const std::vector<TCase> cases = {
      {0, 0, 1, ZQLit("0"), 3704},   {0, 0, 1, ZQLit("1.5"), 3704}, {0, 0, 4, ZQLit("1"), 3703},
      {0, 0, 3, ZQLit("0"), 3705},   {0, 0, 2, ZQLit("-4"), 0},     {0, 4, 2, ZQLit("1"), 3707},
      {0, 4, 2, ZQLit("1.5"), 3707}, {0, 4, 2, ZQLit("2"), 0},      {0, 2, 0, ZQLit("0"), 3704},
      {0, 2, 2, ZQLit("1"), 3703},   {1, 0, 3, ZQLit("1"), 3703},   {1, 0, 0, ZQLit("-7"), 0},
  };
  for (const TCase &c : cases) {
    ASSERT_EQ(Value(h, L"Method:=" + std::to_wstring(c.method)), L"1");
    ASSERT_EQ(Value(h, L"InfType:=" + std::to_wstring(c.type)), L"1");
    h.PostKey(K_Num);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = Inference::Num::Current();
      ASSERT_NE(d, nullptr);
      // Methods 0 and 1 share one type field but have separate dialog tables, both indexed by that
      // type. Checking the definition first makes sure that the field number below is applied to
      // the intended dialog.
      const TDialogDef *expected = c.method == 0 ? &Inference::HypDialogs[c.type] : &Inference::ConfDialogs[c.type];
      ASSERT_EQ(d->def, expected);
      const bool taken = d->ChangeEditFieldValue(c.field, &c.value);
      EXPECT_EQ(taken, c.message == 0) << c.method << " " << c.type << " " << c.field;
      // The dialog's error is compared only after a refusal; for an accepted value the true return
      // is the whole check.
      if (c.message != 0) {
        EXPECT_EQ(d->error, c.message);
      }
    });
    // Leaves the Numeric view, so that the next K_Num opens the dialog of the next method and
    // type.
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

TEST_F(InferenceViews, EditsStoreAtOnceAndResetsRestoreTheDefaults) {
  ASSERT_EQ(Value(h, L"InfType:=5"), L"1");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Inference::Num::Current();
    ASSERT_NE(d, nullptr);
    TInferData *data = TInferData::Current();
    const zqreal v = ZQLit("12");
    // Set by hand so that the edit on the next line has a bit to clear.
    data->numb.flags |= CAT::Computed;
    ASSERT_TRUE(d->ChangeEditFieldValue(4, &v));
    EXPECT_FALSE(data->IsComputed());
    ASSERT_TRUE(d->ChangeEditFieldValue(5, &v));
    // The app keeps its inputs in packed form, so the value is packed before it is compared with
    // the stored one.
    EXPECT_EQ(data->numb.stats[CAT::n], fPack(&v));
    // ChangeCheckValue takes no field number and acts on the current field, so the check box has
    // to be selected first.
    d->SetCurrentField(kFieldCheck, 0);
    d->ChangeCheckValue(1);
    EXPECT_NE(data->numb.flags & CAT::Pooled, 0u);
    // Fields 4 and 5 both hold 12 at this point. Resetting field 4 alone must bring back its
    // default and leave field 5 and the check box as they are; the full reset below then clears
    // those too.
    d->Send(kDlgEvFieldReset, DialogFieldId(kFieldEdit, 4));
    EXPECT_EQ(data->numb.stats[CAT::n], TInferData::defaults.numb.stats[CAT::n]);
    EXPECT_EQ(data->numb.stats[CAT::n2], fPack(&v)) << "only the field reset";
    EXPECT_NE(data->numb.flags & CAT::Pooled, 0u);
    d->Send(kDlgEvUserReset, -1);
    EXPECT_EQ(data->numb.stats[CAT::n2], TInferData::defaults.numb.stats[CAT::n2]);
    EXPECT_EQ(data->numb.flags & CAT::Pooled, 0u);
  });
}

TEST_F(InferenceViews, CalcOpensTheResultsOfTheDefaultTest) {
  h.PostKey(K_Num);
  h.WaitIdle();
  // Soft key 6 is Calc. It computes from the inputs and, on success, replaces the input dialog
  // with the results view.
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_NE(Inference::CurrentResultsView(), nullptr);
    EXPECT_EQ(Inference::Num::Current(), nullptr);
    EXPECT_TRUE(TInferData::Current()->IsComputed());
  });
  // The probability of about 0.172 is above the default Alpha of 0.05, so H0 is not rejected and
  // Result is 0.
  EXPECT_EQ(Value(h, L"Prob"), L"0.172021922639");
  EXPECT_EQ(Value(h, L"Result"), L"0");
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Inference::CurrentResultsView(), nullptr);
    EXPECT_NE(Inference::Num::Current(), nullptr) << "Esc goes back to the inputs";
  });
  // Calc runs a second time because Esc closed the results; Home must now close them from the open
  // state.
  softkeys::Tap(h, 6);
  h.PostKey(K_Home);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Inference::CurrentResultsView(), nullptr) << "it leaves with its view"; });
}

// The text of result row k (from 0) of the open results view, in its cell or on the bottom line.
std::wstring ResultText(CCalcHarness &h, long k, long col, bool bottom) {
  std::wstring text;
  // ASSERT_NE returns from its function without a value, so it could not stand directly in
  // ResultText, which returns a string. Inside the lambda it only ends the lambda, and the caller
  // then gets an empty text.
  h.RunOnCalc([&](CCalc &) {
    const auto *view = dynamic_cast<const ABCNumView *>(Inference::CurrentResultsView());
    ASSERT_NE(view, nullptr);
    wchar_t buffer[ABCNumView::kTextCapacity + 1];
    const wchar_t *t = view->TextFor(k, col, bottom ? ABCNumView::kForBottom : ABCNumView::kForCell, 400, buffer);
    // The pointer may refer to the local buffer, so the text is copied into the outer string
    // before the lambda ends. Null becomes an empty string.
    text = t != nullptr ? t : L"";
  });
  return text;
}

// The Z and T results: the critical score of an interval or a two-sided test as plus or minus,
// the descriptions on the bottom line, the decision in words with its level, the level in percent.
TEST_F(InferenceViews, TheResultsTableWritesTheCriticalScoreTheDescriptionsAndTheDecision) {
  const struct {
    const wchar_t *method, *alternative, *alpha;
    long row, col;
    bool bottom;
    const wchar_t *text;
  } cases[] = {
      {L"1", L"0", L"0.05", 0, 1, false, L"0.99"},
      {L"1", L"0", L"0.05", 0, 1, true, L"99%"},
      {L"1", L"0", L"0.05", 0, 0, true, L"Confidence level"},
      {L"1", L"0", L"0.05", 1, 1, false, L"\u00B12.57582930355"},
      {L"1", L"0", L"0.05", 1, 0, true, L"Critical value of Z"},
      {L"0", L"2", L"0.05", 0, 0, false, L"Result"},
      {L"0", L"2", L"0.05", 0, 1, false, L"0"},
      {L"0", L"2", L"0.05", 0, 1, true, L"Fail to reject H0 at \u03B1=0.05"},
      {L"0", L"2", L"0.5", 0, 1, false, L"1"},
      {L"0", L"2", L"0.5", 0, 1, true, L"Reject H0 at \u03B1=0.5"},
      {L"0", L"2", L"0.05", 4, 1, false, L"\u00B11.95996398454"},
      {L"0", L"0", L"0.05", 4, 1, false, L"\u22121.64485362695"},
      {L"0", L"0", L"0.05", 4, 0, true, L"Critical value of Z"},
  };
  for (const auto &c : cases) {
    ASSERT_EQ(Value(h, std::wstring(L"Method:=") + c.method), L"1");
    ASSERT_EQ(Value(h, std::wstring(L"AltHyp:=") + c.alternative), L"1");
    // Alpha answers the stored value, so the entry's own text is expected back; the two mode
    // stores above answer 1.
    ASSERT_EQ(Value(h, std::wstring(L"Alpha:=") + c.alpha), c.alpha);
    h.PostKey(K_Num);
    h.WaitIdle();
    softkeys::Tap(h, 6);
    EXPECT_EQ(ResultText(h, c.row, c.col, c.bottom), c.text)
        << c.method << " " << c.alternative << " " << c.row << "," << c.col << (c.bottom ? " bottom" : "");
    // Closes the results so that the next round starts from the input dialog, where soft key 6 is
    // Calc.
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

TEST_F(InferenceViews, AFailedComputationShowsItsErrorAndNoResults) {
  ASSERT_EQ(Value(h, L"x\u2081:=0"), L"0");
  ASSERT_EQ(Value(h, L"InfType:=2"), L"1");
  ASSERT_EQ(Value(h, L"x\u2081:=60"), L"60");
  h.PostKey(K_Num);
  h.WaitIdle();
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Inference::CurrentResultsView(), nullptr) << "more successes than trials";
    EXPECT_FALSE(TInferData::Current()->IsComputed());
  });
}

}  // namespace

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;

class InferenceEditors : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  // Sets the method before the type, whose range depends on it, then goes Home before K_Num so
  // that an editor left open by an earlier call is closed and opened again for the new method.
  void OpenNum(const wchar_t *method, const wchar_t *type) {
    ASSERT_EQ(Value(h, std::wstring(L"Method:=") + method), L"1");
    ASSERT_EQ(Value(h, std::wstring(L"InfType:=") + type), L"1");
    h.PostKey(K_Home);
    h.PostKey(K_Num);
    h.WaitIdle();
  }
  // The editor's column names and lengths, as it shows them.
  static std::vector<std::wstring> Names() {
    // Reads the live editor, so it has to run on the calculator. Without an open editor it returns
    // an empty list, which fails the comparison instead of crashing.
    std::vector<std::wstring> names;
    CStatEditor *e = CStatEditor::Current();
    for (long k = 0; e != nullptr && k < e->getter->GetNbCols(); ++k) names.push_back(e->getter->GetColName(k));
    return names;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceEditors, EachMethodEditsItsOwnLists) {
  OpenNum(L"2", L"0");
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"ObsList", L"ProbList"}));
    CStatEditor *e = CStatEditor::Current();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->getter->CanAddColumns());
    // Writes row 0 of the second column through the editor's getter; reading ProbList from Home
    // then shows that the editor works on the app's own column, not on a copy.
    e->getter->GetColumn(1)->SetFromReal(0, &ZQ_1);
  });
  EXPECT_EQ(Value(h, L"ProbList"), L"{1}");
  // The editor stays open during this store. Its getter must take the column choice from the
  // current data type at each call, as the names change without reopening.
  ASSERT_EQ(Value(h, L"DataType:=1"), L"1");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Names(), (std::vector<std::wstring>{L"ObsList", L"ExpList"})); });
  OpenNum(L"3", L"0");
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Names(), (std::vector<std::wstring>{L"Xlist", L"Ylist"})); });
  OpenNum(L"4", L"0");
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"I1", L"I2", L"I3", L"I4"}));
    CStatEditor *e = CStatEditor::Current();
    // The four fixed columns have indices 0 to 3, so the added one is index 4. It gets the name I5
    // only with its first value.
    ASSERT_TRUE(e->getter->AddColumn());
    EXPECT_EQ(std::wstring(e->getter->GetColName(4)), L"") << "a further column without values has no name";
    e->getter->GetColumn(4)->SetFromReal(0, &ZQ_2);
    EXPECT_EQ(std::wstring(e->getter->GetColName(4)), L"I5");
    // DeleteColumn counts among the added columns alone, unlike GetColumn, which counts them all.
    // With one added column 3 is out of range, and I4 at overall index 3 must survive.
    e->getter->DeleteColumn(3);
    EXPECT_EQ(e->getter->GetNbCols(), 5) << "deleting further column 3 of 1 changes nothing";
    TInferData::Current()->numb.flags |= CAT::Computed;
    // Fetching a column is enough to clear the bit, even if nothing is written, since the caller
    // could change the values through it.
    e->getter->GetColumn(0);
    EXPECT_FALSE(TInferData::Current()->IsComputed()) << "what the editor reaches is no longer computed";
  });
}

TEST_F(InferenceEditors, CalcOfAnEditorShowsTheMethodsTable) {
  ASSERT_EQ(Value(h, L"I1:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"I2:={4,5,6}"), L"{4,5,6}");
  OpenNum(L"4", L"0");
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_NE(Inference::CurrentResultsView(), nullptr);
    EXPECT_EQ(CStatEditor::Current(), nullptr);
  });
  EXPECT_EQ(Value(h, L"Fval"), L"13.5");
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_NE(CStatEditor::Current(), nullptr) << "Esc goes back to the editor"; });
}

TEST_F(InferenceEditors, ARegressionIntervalAsksForItsLevelFirst) {
  ASSERT_EQ(Value(h, L"Xlist:={1,2,3,4,5}"), L"{1,2,3,4,5}");
  ASSERT_EQ(Value(h, L"Ylist:={2,4,5,4,5}"), L"{2,4,5,4,5}");
  OpenNum(L"3", L"1");
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    // Calc on this type opens a dialog for the confidence level instead of the results, which
    // appear only after OK.
    EXPECT_EQ(Inference::CurrentResultsView(), nullptr);
    Cdialog *d = Desktop != nullptr ? dynamic_cast<Cdialog *>(Desktop->keyTarget) : nullptr;
    ASSERT_NE(d, nullptr);
    const zqreal level = ZQLit("0.95");
    ASSERT_TRUE(d->ChangeEditFieldValue(0, &level));
    // A level of 1 is refused and leaves the accepted 0.95 in place, as Conf shows at the end.
    EXPECT_FALSE(d->ChangeEditFieldValue(0, &ZQ_1));
    EXPECT_EQ(d->error, 3703u);
    // OK computes and opens the results within this call, so they can be checked on the next line
    // without waiting.
    d->OkCancel(true);
    EXPECT_NE(Inference::CurrentResultsView(), nullptr);
  });
  EXPECT_EQ(Value(h, L"CritVal1"), L"-0.300131745291");
  EXPECT_EQ(Value(h, L"Conf"), L"0.95");
  // The slope's bounds are named as bounds, with their descriptions on the bottom line.
  EXPECT_EQ(ResultText(h, 5, 0, false), L"Lower bound");
  EXPECT_EQ(ResultText(h, 6, 0, false), L"Upper bound");
  EXPECT_EQ(ResultText(h, 5, 0, true), L"Lower bound of the slope");
}

}  // namespace

namespace {

using graphingapp::Value;

class InferenceTwoWay : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceTwoWay, TheObservedMatrixIsEditedInPlaceAndCalcTestsIt) {
  ASSERT_EQ(Value(h, L"Method:=2"), L"1");
  ASSERT_EQ(Value(h, L"InfType:=1"), L"1");
  ASSERT_EQ(Value(h, L"ObsMat:=[[10,20],[30,40]]"), L"[[10,20],[30,40]]");
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { ASSERT_NE(Inference::Num::MatrixEditor(), nullptr); });
  // A value typed into the editor's cell (1, 1) goes straight into the app's matrix.
  h.PostText(L"15");
  // Enter commits the typed digits to the cell; only the first element changes, from 10 to 15.
  h.PostKey(K_Enter);
  h.WaitIdle();
  EXPECT_EQ(Value(h, L"ObsMat"), L"[[15,20],[30,40]]");
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_NE(Inference::CurrentResultsView(), nullptr);
    EXPECT_EQ(Inference::Num::MatrixEditor(), nullptr);
  });
  EXPECT_EQ(Value(h, L"DF"), L"1");
  EXPECT_EQ(Value(h, L"SIZE(ExpMat)"), L"{2,2}");
}

}  // namespace

namespace {

using graphingapp::Value;

class InferenceGOFView : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceGOFView, TheKeysShowTheExpectedCountsAndContributions) {
  ASSERT_EQ(Value(h, L"Method:=2"), L"1");
  ASSERT_EQ(Value(h, L"ObsList:={20,30,50,10,40}"), L"{20,30,50,10,40}");
  ASSERT_EQ(Value(h, L"ProbList:={0.2,0.2,0.2,0.2,0.2}"), L"{0.2,0.2,0.2,0.2,0.2}");
  h.PostKey(K_Num);
  h.WaitIdle();
  softkeys::Tap(h, 6);
  // Reads the row count of the open results view. It stays -1 when there is no such view, a value
  // that no expected count can match.
  const auto rows = [&] {
    long n = -1;
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<CResultsView *>(Inference::CurrentResultsView());
      if (view != nullptr) n = long(view->rowCount);
    });
    return n;
  };
  EXPECT_EQ(rows(), 3) << "chi-square, P and the degrees of freedom";
  // Soft keys 4 and 5 change what the same results view lists, and key 3 returns it to the three
  // statistics; the view itself stays open throughout.
  softkeys::Tap(h, 4);
  EXPECT_EQ(rows(), 5) << "one row per observed value";
  softkeys::Tap(h, 5);
  EXPECT_EQ(rows(), 5);
  softkeys::Tap(h, 3);
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(Value(h, L"ExpList"), L"{30,30,30,30,30}");
}

}  // namespace

namespace {

class InferenceTwoWayView : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 4); }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceTwoWayView, TheExpectedMatrixOpensInAViewer) {
  ASSERT_EQ(graphingapp::Value(h, L"Method:=2"), L"1");
  ASSERT_EQ(graphingapp::Value(h, L"InfType:=1"), L"1");
  ASSERT_EQ(graphingapp::Value(h, L"ObsMat:=[[10,20],[30,40]]"), L"[[10,20],[30,40]]");
  h.PostKey(K_Num);
  h.WaitIdle();
  softkeys::Tap(h, 6);
  // The viewer opens as a child of the results view, so CurrentResultsView stays set while the
  // keys go to the viewer.
  softkeys::Tap(h, 3);
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Inference::CurrentResultsView(), nullptr);
    EXPECT_NE(Desktop->keyTarget, Inference::CurrentResultsView()) << "the viewer has the keys";
    EXPECT_EQ(Desktop->keyTarget->parent, Inference::CurrentResultsView());
  });
  // A view key is refused while the viewer is up; Esc closes it and goes back to the results.
  h.PostKey(K_Plot);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Inference::CurrentResultsView(), nullptr);
    EXPECT_EQ(Desktop->keyTarget->parent, Inference::CurrentResultsView()) << "the viewer stays";
  });
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    ASSERT_NE(Inference::CurrentResultsView(), nullptr) << "back to the results, not Home";
    EXPECT_EQ(Desktop->keyTarget, Inference::CurrentResultsView());
  });
  // Key 4 opens a viewer as well. If it did not, this Esc would close the results and go back to
  // the inputs, and the check below would fail.
  softkeys::Tap(h, 4);
  h.PostKey(K_Esc);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, Inference::CurrentResultsView()); });
}

}  // namespace

namespace {

// Plot Setup's first page, laid out as the one-variable statistics app's: the histogram's bar
// width (a width that is not positive refused), its range, then the window.
TEST_F(InferenceViews, PlotSetupsFirstPageWritesTheHistogramAndTheWindow) {
  // The steps and checks live in a shared helper. The fixture InferenceViews is still visible
  // because all unnamed namespaces of one source file are the same namespace.
  graphingapp::ExpectHistogramSetupPageWrites(h);
}

}  // namespace

namespace {

// Every row of every results table is shown whole: each label fits its column and each value its
// cell (less the margins a cell draws in), and the texts of the bottom line fit it. The Z and T
// results open on the first row's value, whose bottom line gives a test's decision in words with
// its level, or an interval's level in percent.
TEST_F(InferenceViews, EveryResultsRowIsShownWhole) {
  // The last two entries are bare numbers, the type and the alternative; the entries before them
  // are complete commands, with Method first.
  struct TProcedure {
    std::vector<const wchar_t *> entries;
    const wchar_t *firstBottom;  // the end of the bottom line at the opening, or null when not checked
  };
  std::vector<TProcedure> procedures;
  // Six types with three alternatives each, plus one interval per type, make 24 procedures. The
  // tests are matched only on the end of the line, as the decision itself depends on the type and
  // the alternative.
  for (const wchar_t *type : {L"0", L"1", L"2", L"3", L"4", L"5"}) {
    for (const wchar_t *alt : {L"0", L"1", L"2"})
      procedures.push_back({{L"Method:=0", L"Alpha:=0.05", type, alt}, L" H0 at \u03B1=0.05"});
    procedures.push_back({{L"Method:=1", L"Conf:=0.99", type, L"0"}, L"99%"});
  }
  // The order matters, since stores carry over: the later regression rows reuse the Xlist and
  // Ylist of the first one. Conf:=0.95 comes after the interval rows above, which expect 99%. In
  // the last row I3 is left empty between filled columns.
  const std::vector<TProcedure> others = {
      {{L"Method:=2", L"ObsList:={20,30,50}", L"ProbList:={0.25,0.25,0.5}", L"0", L"0"}, nullptr},
      {{L"Method:=2", L"ObsMat:=[[10,20],[30,40]]", L"1", L"0"}, nullptr},
      {{L"Method:=3", L"Xlist:={1,2,3,4,5}", L"Ylist:={2,4,5,4,5}", L"0", L"2"}, nullptr},
      {{L"Method:=3", L"Conf:=0.95", L"1", L"0"}, nullptr},
      {{L"Method:=3", L"2", L"0"}, nullptr},
      {{L"Method:=3", L"Xval:=3", L"3", L"0"}, nullptr},
      {{L"Method:=3", L"4", L"0"}, nullptr},
      {{L"Method:=4", L"I1:={1,2,3}", L"I2:={4,5,6}", L"I4:={100,200,300}", L"0", L"0"}, nullptr},
  };
  procedures.insert(procedures.end(), others.begin(), others.end());
  for (const TProcedure &p : procedures) {
    // The entries: settings, then the type and the alternative.
    const size_t n = p.entries.size();
    // rfind with position 0 matches only at the start, so npos means that the answer does not
    // begin with the word error.
    for (size_t k = 0; k + 2 < n; ++k) ASSERT_EQ(Value(h, p.entries[k]).rfind(L"error", 0), std::wstring::npos);
    ASSERT_EQ(Value(h, std::wstring(L"InfType:=") + p.entries[n - 2]), L"1");
    ASSERT_EQ(Value(h, std::wstring(L"AltHyp:=") + p.entries[n - 1]), L"1");
    // Joins the entries into a narrow string for the failure trace, with a question mark for each
    // character outside ASCII.
    const std::string what = [&] {
      std::string w;
      for (const wchar_t *e : p.entries)
        for (const wchar_t *c = e; *c; ++c) w += *c < 128 ? char(*c) : '?';
      return w;
    }();
    SCOPED_TRACE(what);
    h.RunOnCalc([](CCalc &) {
      // Computes and opens the view directly instead of pressing Calc, which for a regression
      // interval would stop at the level dialog. A code up to ERInexact still counts as a usable
      // result.
      ASSERT_LE(Inference::Compute(*TInferData::Current()), ERInexact);
      Inference::OpenResultsView();
    });
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      auto *view = dynamic_cast<ABCNumView *>(Inference::CurrentResultsView());
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->cursorRow, 0);
      EXPECT_EQ(view->cursorCol, 1) << "on the first row's value";
      const long bottomRoom = view->width - 3;
      wchar_t buffer[ABCNumView::kTextCapacity + 1];
      if (p.firstBottom != nullptr) {
        const wchar_t *bottom =
            view->TextFor(view->cursorRow, view->cursorCol, ABCNumView::kForBottom, bottomRoom, buffer);
        const std::wstring shown = bottom != nullptr ? bottom : L"", end = p.firstBottom;
        // The size is compared first because the subtraction is unsigned and would wrap around for
        // a text shorter than the expected end.
        EXPECT_TRUE(shown.size() >= end.size() && shown.compare(shown.size() - end.size(), end.size(), end) == 0)
            << std::wstring(shown);
        // Tells a test from an interval by length: 99% has three characters and the decision's
        // ending is longer, so only tests must begin with Reject or Fail to reject.
        if (end.size() > 4) {
          EXPECT_TRUE(shown.rfind(L"Reject", 0) == 0 || shown.rfind(L"Fail to reject", 0) == 0) << shown;
        }
      }
      // Makes sure the loops below have rows to measure, as an empty table would pass them without
      // checking anything.
      ASSERT_GT(view->MaxRows(), 2);
      for (long r = 0; r < view->MaxRows(); ++r)
        for (long c = 0; c < 2; ++c) {
          // Measures a text in the view's own font with no limit on its size, so that a text too
          // wide is reported at its full width. A null text counts as 0.
          const auto width = [&](const wchar_t *text) {
            long w = 0;
            if (text != nullptr) view->TextSize(text, &w, nullptr, view->fontSize, LONG_MAX, LONG_MAX, 0, 0, 0);
            return w;
          };
          const long cell = view->VerifyColWidth(c);
          const wchar_t *text = view->CellText(r, c, cell, buffer);
          ASSERT_NE(text, nullptr) << r << "," << c;
          EXPECT_LE(width(text), cell - 5) << r << "," << c << " " << std::wstring(text);
          // The bottom text reuses the same buffer, so the cell's text has to be measured before
          // this call. A null is allowed here but not for a cell.
          text = view->TextFor(r, c, ABCNumView::kForBottom, bottomRoom, buffer);
          EXPECT_LE(width(text), bottomRoom) << r << "," << c << " bottom " << std::wstring(text ? text : L"");
        }
    });
    h.PostKey(K_Home);
    h.WaitIdle();
  }
}

}  // namespace
