// The import of sample statistics into the Inference app's mean procedures: the apps and columns
// offered, the statistics of the chosen samples, the copy into the inputs of the app the import
// started from, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "kit/core/app_core.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_import.h"
#include "apps/inference/inference_views.h"
#include "kit/data/stat_editor_import.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;

// The setup leaves two sources that can be imported, one of each kind, and makes app type 4
// current, since the import copies into the app it starts from. A fatal failure in SetUp keeps the
// test body from running.
class InferenceImport : public ::testing::Test {
 protected:
  // One-variable data: D1 of five values, D2 of one; two-variable data: C1 and C2.
  void SetUp() override {
    // The app is started before its columns are assigned, so D1 and D2 land in type 2 and C1 in
    // type 3.
    graphingapp::StartAppOfType(h, 2);
    ASSERT_EQ(Value(h, L"D1:={1,2,3,4,5}"), L"{1,2,3,4,5}");
    ASSERT_EQ(Value(h, L"D2:={7}"), L"{7}");
    graphingapp::StartAppOfType(h, 3);
    ASSERT_EQ(Value(h, L"C1:={2,4,4,4,5,5,7,9}"), L"{2,4,4,4,5,5,7,9}");
    graphingapp::StartAppOfType(h, 4);
  }
  // The dialog that has the keys (calculator thread only).
  static Cdialog *Dialog() { return Cdialog::GetFocusedDialog(); }
  // The cast is unchecked, so this holds only while the import's own dialog has the keys. Null
  // means that no dialog has them or that its data is null, which the refusal tests rely on.
  static Inference::CImport *Record() {
    Cdialog *d = Dialog();
    return d != nullptr ? static_cast<Inference::CImport *>(d->data) : nullptr;
  }
  // The wait lets the Numeric view come up first, so that the tap meets its soft keys.
  void OpenImport() {
    h.PostKey(K_Num);
    h.WaitIdle();
    softkeys::Tap(h, 4);
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceImport, OnlyColumnsOfTwoValuesOrMoreAreOffered) {
  OpenImport();
  h.RunOnCalc([](CCalc &) {
    Inference::CImport *r = Record();
    ASSERT_NE(r, nullptr);
    // The sizes are asserted before any index is used; a fatal failure leaves the lambda.
    ASSERT_EQ(r->sources.size(), 2u);
    EXPECT_TRUE(r->sources[0].is1Var != r->sources[1].is1Var);
    for (const StatImport::TSource &s : r->sources) ASSERT_EQ(s.columns.size(), 1u) << "D2 is not offered";
    EXPECT_EQ(CurrentApp()->record.type, 4) << "the scan leaves the app current";
  });
}

TEST_F(InferenceImport, AZImportCopiesTheMeanAndSizeOnly) {
  OpenImport();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    Inference::CImport *r = Record();
    // The order of the two sources is not assumed; the one-variable one is found by its flag.
    const long oneVar = r->sources[0].is1Var ? 0 : 1;
    // Choosing a source recomputes the statistics at once, before OK: 15 / 5 = 3 for the mean and
    // 5 for the size.
    d->ChangeChooseFieldValue(0, oneVar);
    EXPECT_EQ(fPack(&r->stats[0]), fPack(&ZQ_3));
    EXPECT_EQ(fPack(&r->stats[2]), fPack(&ZQ_5));
    // Each line reads "x̄: 3": the label before the field, the value in it.
    const wchar_t *label = d->def->labels[0].companion.Text(d, kDialogMaxFields);
    const wchar_t *value = d->def->labels[0].text.Text(d, 0);
    EXPECT_EQ(std::wstring(label != nullptr ? label : L""), L"x\u0304");
    EXPECT_EQ(std::wstring(value != nullptr ? value : L""), L"3");
    // The inputs are written on OK, so they are read only after this.
    d->OkCancel(true);
  });
  EXPECT_EQ(Value(h, L"Mean\u2081"), L"3");
  EXPECT_EQ(Value(h, L"n\u2081"), L"5");
  EXPECT_EQ(Value(h, L"\u03C3\u2081"), L"0.2887") << "sigma is not imported";
  EXPECT_EQ(Value(h, L"s\u2081"), L"0.2776");
  h.RunOnCalc([](CCalc &) { EXPECT_NE(Inference::Num::Current(), nullptr) << "the inputs show the values"; });
}

TEST_F(InferenceImport, ATwoSampleTImportTakesBothSamplesAndTheirDeviations) {
  ASSERT_EQ(Value(h, L"InfType:=5"), L"1");
  OpenImport();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    Inference::CImport *r = Record();
    const long oneVar = r->sources[0].is1Var ? 0 : 1;
    // Fields 0 and 2 choose the source of the first and second sample. With two sources, 1 -
    // oneVar is the other one, and field 3, the second sample's column, stays on its first row.
    d->ChangeChooseFieldValue(0, oneVar);
    d->ChangeChooseFieldValue(2, 1 - oneVar);
    EXPECT_EQ(d->GetChooseValue(3), 0);
    d->OkCancel(true);
  });
  EXPECT_EQ(Value(h, L"Mean\u2081"), L"3");
  // The deviation divides by n - 1: the squares 4+1+0+1+4 = 10 over 4 give 2.5, whose root is
  // 1.5811.
  EXPECT_EQ(Value(h, L"s\u2081"), L"1.58113883008");
  EXPECT_EQ(Value(h, L"Mean\u2082"), L"5");
  EXPECT_EQ(Value(h, L"n\u2082"), L"8");
  // For C1 the squares about the mean 5 add up to 32, and the root of 32 / 7 is 2.1381.
  EXPECT_EQ(Value(h, L"s\u2082"), L"2.1380899353");
}

TEST_F(InferenceImport, CancelLeavesTheInputsAndProportionsHaveNoImport) {
  OpenImport();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Dialog();
    ASSERT_NE(d, nullptr);
    d->OkCancel(false);
  });
  EXPECT_EQ(Value(h, L"Mean\u2081"), L"0.461368");
  ASSERT_EQ(Value(h, L"InfType:=2"), L"1");
  h.PostKey(K_Home);
  // The click handler is called directly and still returns true, so the refusal shows only in the
  // absence of a dialog, looked for once the calculator is idle.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Inference::ImportClick(nullptr, 0)); });
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Record(), nullptr) << "a proportion procedure imports nothing"; });
}

TEST_F(InferenceImport, WithNoColumnToImportAMessageShowsInstead) {
  // D2 keeps its single value from the setup, so with D1 empty and C1 of one value no column
  // reaches the two values needed.
  graphingapp::StartAppOfType(h, 2);
  ASSERT_EQ(Value(h, L"D1:={}"), L"{}");
  graphingapp::StartAppOfType(h, 3);
  ASSERT_EQ(Value(h, L"C1:={1}"), L"{1}");
  graphingapp::StartAppOfType(h, 4);
  OpenImport();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Record(), nullptr); });
  EXPECT_EQ(Value(h, L"Mean\u2081"), L"0.461368");
}

}  // namespace

namespace {

TEST_F(InferenceImport, TheEditorsImportKeyCopiesAColumnIntoTheCursorColumn) {
  ASSERT_EQ(Value(h, L"Method:=4"), L"1");
  h.PostKey(K_Num);
  h.WaitIdle();
  softkeys::Tap(h, 4);
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Cdialog::GetFocusedDialog();
    ASSERT_NE(d, nullptr);
    // This dialog's data is the list of sources itself, not an import record, so Record() must not
    // be used here.
    const auto *sources = static_cast<const std::vector<StatImport::TSource> *>(d->data);
    ASSERT_EQ(sources->size(), 2u);
    d->ChangeChooseFieldValue(0, (*sources)[0].is1Var ? 0 : 1);
    EXPECT_EQ(d->GetChooseValue(1), 0);
    d->OkCancel(true);
  });
  EXPECT_EQ(Value(h, L"I1"), L"{1,2,3,4,5}");
}

TEST(StatEditorImportText, BlanksBecomeUnderscores) {
  // Spaces are replaced in the app name and in the column name alike, and the dot and the := stay
  // as separators.
  EXPECT_EQ(StatEditorImport::CommandText(L"I1", L"My data 2", L"C 1"), L"I1:=My_data_2.C_1");
}

}  // namespace
