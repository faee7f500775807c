// The data editor's Sort and Make dialogs as a user opens them from its soft keys: the candidates of
// the sort with their rules, the sort itself with its companions, and Make filling a column
// straight, whatever the column is named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/statistics/stat1_app.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_editor_dialogs.h"
#include "calc/core/calc.h"
#include "calc/views/help/help_viewer.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "widgets/dialog/dialog.h"

namespace {

using graphingapp::Value;
namespace D = StatEditorDialogs;

class StatEditorDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    graphingapp::StartAppOfType(h, 2);
    h.PostKey(K_Num);
    h.WaitIdle();
  }
  bool SortOpen() {
    bool open = false;
    h.RunOnCalc([&](CCalc &) { open = D::OpenSortDialog() != nullptr; });
    return open;
  }
  // The texts of a sort field's options.
  std::vector<std::wstring> Options(long field) {
    std::vector<std::wstring> texts;
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = D::OpenSortDialog();
      ASSERT_NE(d, nullptr);
      const TChoose2Obj *options = d->def->chooses[field].options;
      for (long i = 0; i < TChoose2Container::GetNbObjs(options); ++i)
        texts.emplace_back(TChoose2Container::GetNthItemText(options, i));
    });
    return texts;
  }
  void Choose(long field, long value) {
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = D::OpenSortDialog();
      ASSERT_NE(d, nullptr);
      d->SetCurrentField(kFieldChoose, field);
      d->ChangeChooseFieldValue(value);
    });
  }
  // Fills the Make dialog's fields (an empty text leaves a field empty) and presses OK; whether the
  // dialog closed.
  bool Make(const std::vector<const wchar_t *> &fields, long column) {
    softkeys::Tap(h, 5);
    bool closed = false;
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = D::OpenMakeDialog();
      ASSERT_NE(d, nullptr);
      for (long k = 0; k < long(fields.size()); ++k)
        if (fields[k][0] != 0) {
          const zqObj o(TZQObj::Parse(fields[k], nullptr, nullptr, nullptr, nullptr, false, true));
          d->InternalChangeEditFieldValue(k, o.Get());
        }
      d->ChangeChooseFieldValue(D::MakeColumn, column);
      d->OkCancel(true);
      closed = D::OpenMakeDialog() == nullptr;
    });
    return closed;
  }
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(StatEditorDialogs, SortIsOfferedOnlyWithAKeyOfTwoValues) {
  softkeys::Tap(h, 4);
  EXPECT_FALSE(SortOpen()) << "no data: only the warning";
  ASSERT_EQ(Value(h, L"D1:={5}"), L"{5}");
  softkeys::Tap(h, 4);
  EXPECT_FALSE(SortOpen()) << "a column of one value is never a key";
  ASSERT_EQ(Value(h, L"D2:={2,1}"), L"{2,1}");
  softkeys::Tap(h, 4);
  ASSERT_TRUE(SortOpen());
  EXPECT_EQ(Options(D::SortKey), (std::vector<std::wstring>{L"D2"}));
}

TEST_F(StatEditorDialogs, TheCandidatesFollowTheKeyAndTheDependentColumn) {
  ASSERT_EQ(Value(h, L"D1:={3,1,2,5,4}"), L"{3,1,2,5,4}");
  ASSERT_EQ(Value(h, L"D2:={30,10,20,50,40}"), L"{30,10,20,50,40}");
  ASSERT_EQ(Value(h, L"D3:={1,2,3,4}"), L"{1,2,3,4}");
  ASSERT_EQ(Value(h, L"D4:={7,6,5,4,3}"), L"{7,6,5,4,3}");
  softkeys::Tap(h, 4);
  ASSERT_TRUE(SortOpen());
  EXPECT_EQ(Options(D::SortKey), (std::vector<std::wstring>{L"D1", L"D2", L"D3", L"D4"}));
  const std::wstring none = Options(D::SortDependent)[0];
  EXPECT_EQ(Options(D::SortDependent), (std::vector<std::wstring>{none, L"D2", L"D4"}));
  Choose(D::SortDependent, 1);
  EXPECT_EQ(Options(D::SortFrequency), (std::vector<std::wstring>{none, L"D4"}));
  // A new key starts the dependent and frequency columns over.
  Choose(D::SortKey, 2);
  EXPECT_EQ(Options(D::SortDependent), (std::vector<std::wstring>{none}));
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(D::OpenSortDialog()->GetChooseValue(D::SortDependent), 0); });
}

TEST_F(StatEditorDialogs, SortOrdersTheKeyAndCarriesItsCompanions) {
  ASSERT_EQ(Value(h, L"D1:={3,1,2}"), L"{3,1,2}");
  ASSERT_EQ(Value(h, L"D2:={30,10,20}"), L"{30,10,20}");
  ASSERT_EQ(Value(h, L"D3:={3,2,1}"), L"{3,2,1}");
  softkeys::Tap(h, 4);
  ASSERT_TRUE(SortOpen());
  Choose(D::SortDependent, 1);  // D2
  Choose(D::SortFrequency, 1);  // D3
  h.RunOnCalc([](CCalc &) { D::OpenSortDialog()->OkCancel(true); });
  EXPECT_FALSE(SortOpen());
  EXPECT_EQ(Value(h, L"D1"), L"{1,2,3}");
  EXPECT_EQ(Value(h, L"D2"), L"{10,20,30}");
  EXPECT_EQ(Value(h, L"D3"), L"{2,1,3}");
  // Descending, alone.
  softkeys::Tap(h, 4);
  Choose(D::SortOrder, 1);
  h.RunOnCalc([](CCalc &) { D::OpenSortDialog()->OkCancel(true); });
  EXPECT_EQ(Value(h, L"D1"), L"{3,2,1}");
  EXPECT_EQ(Value(h, L"D2"), L"{10,20,30}");
}

TEST_F(StatEditorDialogs, MakeFillsTheChosenColumnItself) {
  EXPECT_TRUE(Make({L"X^2", L"X", L"1", L"5", L"1"}, 2));
  EXPECT_EQ(Value(h, L"D3"), L"{1,4,9,16,25}");
  // A column named like a list (as an older file may name it) is written as the column: the list
  // keeps its values.
  ASSERT_EQ(Value(h, L"L1:={9}"), L"{9}");
  h.RunOnCalc([](CCalc &) { ASSERT_TRUE(TStat1Data::Current()->numb.dat.data[2].SetName(L"L1")); });
  EXPECT_TRUE(Make({L"2*X", L"X", L"1", L"3", L"1"}, 2));
  EXPECT_EQ(Value(h, L"L1"), L"{9}");
  EXPECT_EQ(Value(h, L"D3"), L"{2,4,6}");
}

TEST_F(StatEditorDialogs, MakeWithAnEmptyFieldOrABadListChangesNothing) {
  ASSERT_EQ(Value(h, L"D1:={7}"), L"{7}");
  EXPECT_TRUE(Make({L"X", L"X", L"1", L"5", L""}, 0)) << "an empty step closes the dialog";
  EXPECT_EQ(Value(h, L"D1"), L"{7}");
  // Values that are not reals: the error shows over the dialog, which stays open.
  Make({L"\"A\"", L"X", L"1", L"3", L"1"}, 0);
  std::wstring message;
  h.RunOnCalc([&](CCalc &) { message = CResourceFile::StringFromID(ErrorMessageBaseId + ERInvalidInput, 0); });
  EXPECT_NE(h.KeyTargetText().find(message), std::wstring::npos) << h.KeyTargetText();
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = D::OpenMakeDialog();
    ASSERT_NE(d, nullptr);
    d->OkCancel(false);
  });
  EXPECT_EQ(Value(h, L"D1"), L"{7}");
}

// Each app's Numeric view is its own editor type, and the Make dialog opened from it shows the
// help page of the app: the one-variable app's own, the shared one in the two-variable app; both
// pages are topics of the help.
TEST_F(StatEditorDialogs, EachAppsEditorOpensTheMakeDialogWithItsOwnHelp) {
  struct TCase {
    long appType;
    bool oneVariable;
    THelpID help;
  };
  for (const TCase c : {TCase{2, true, 1630}, TCase{3, false, 1631}}) {
    graphingapp::StartAppOfType(h, c.appType);
    h.PostKey(K_Num);
    h.WaitIdle();
    h.RunOnCalc([&](CCalc &) {
      CStatEditor *e = CStatEditor::Current();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(dynamic_cast<Statistics1Var::CStat1Editor *>(e) != nullptr, c.oneVariable) << c.appType;
      EXPECT_EQ(dynamic_cast<Statistics2Var::CStat2Editor *>(e) != nullptr, !c.oneVariable) << c.appType;
    });
    softkeys::Tap(h, 5);
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = D::OpenMakeDialog();
      ASSERT_NE(d, nullptr) << c.appType;
      EXPECT_EQ(d->GetHelpID(), c.help) << c.appType;
      EXPECT_EQ(_help::SearchTopics(c.help - 1, L"Make column", false), c.help) << "the page has its topic";
      d->OkCancel(false);
    });
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(D::OpenMakeDialog(), nullptr); });
  }
}

}  // namespace
