// The Finance TVM worksheet on a running calculator: values typed into its fields, the solve key
// on the focused field, the group size following N, P/YR setting C/YR, the End box and the resets.
#include <gtest/gtest.h>

#include <string>

#include "apps/finance/finance_sheets.h"
#include "numlib/finance_tvm.h"
#include "runtime/resfile.h"
#include "tests/e2e_finance/finance_session.h"
#include "tests/support/plot_session.h"
#include "tests/support/soft_keys.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"

namespace {

using namespace financesession;

// The indexes of the edit fields in the TVM dialog. They also serve as bit numbers in its
// highlight mask, so their values must match the dialog's order.
enum : long { N = 0, I = 1, PV = 2, PMT = 3, FV = 4, PPYR = 5, CPYR = 6, GSize = 7 };

// Leaves a new app in its Numeric view with the TVM dialog holding the keys, which the Type and
// Focus calls of the tests rely on.
void OpenTVM(CCalcHarness &h) {
  StartFinance(h);
  h.PostKey(K_Num);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Finance::ViewWindow();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->def, &Finance::TVM::dialog) << "a new app opens on the TVM worksheet";
    EXPECT_EQ(Desktop->keyTarget, d);
  });
}

TEST(FinanceTVM, TypedValuesAndTheSolveKeyGiveTheMonthlyPayment) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  // The defaults matter here: the payment below comes out only with 12 payments and 12 compounding
  // periods a year, paid at the end.
  EXPECT_TRUE(FieldIs(h, PPYR, L"12"));
  EXPECT_TRUE(FieldIs(h, CPYR, L"12"));
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Finance::ViewWindow()->GetCheck(0)) << "End is checked"; });
  Type(h, N, L"360");
  Type(h, I, L"6");
  Type(h, PV, L"200000");
  // The solve key works on the focused field, so the unknown has to be focused after the known
  // values are typed.
  Focus(h, kFieldEdit, PMT);
  EXPECT_EQ(softkeys::Label(h, 6), L"Solve");
  softkeys::Tap(h, 6);
  // The field holds all 12 digits; only its display is cut to two decimals.
  EXPECT_TRUE(FieldIs(h, PMT, L"-1199.10105031"));
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Finance::ViewWindow();
    EXPECT_EQ(Plain(d->GetEditFieldText(PMT)), L"-1199.10") << "the app's fixed format of two digits";
    // The mask has one bit per edit field, and only the solved one may be set.
    EXPECT_EQ(d->highlight, 1u << PMT) << "the solved field is marked";
    EXPECT_EQ(Desktop->keyTarget, d) << "no message";
    EXPECT_TRUE(Is(Record().PMT, L"-1199.10105031"));
  });
  h.PostKey(K_Home);
  h.WaitIdle();
  EXPECT_EQ(Plain(homeentry::Eval(h, L"PMT")), L"-1199.10");
}

TEST(FinanceTVM, AStoreTypedIntoAFieldGivesTheFieldItsValue) {
  // The store's value is a part of the typed entry, which is given back before the field reads it.
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  // The entry does two things: it stores 360 in PV and, as its value, puts 360 in N.
  Type(h, N, L"PV:=360");
  EXPECT_TRUE(FieldIs(h, N, L"360"));
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().PV, L"360")); });
}

TEST(FinanceTVM, TheGroupSizeFollowsNAndRefusesWhatDoesNotFit) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  // Each step starts from what the one before left. A change of N sets the group size again to
  // P/YR, but to no more than N and no less than 1: N = 6 gives 6, N = 400 gives 12 and N = 0.5
  // gives 1. A group size typed by hand must be a whole number from 1 to N.
  const struct {
    long field;
    const wchar_t *entry;
    const wchar_t *groupSize;
  } steps[] = {
      {N, L"360", L"12"},                              // a year of payments
      {N, L"6", L"6"},                                 // follows N down
      {N, L"400", L"12"},                              // grows back to P/YR
      {GSize, L"0", L"12"},                            // refused, snaps back
      {GSize, L"2.5", L"12"}, {GSize, L"401", L"12"},  // above N
      {GSize, L"24", L"24"},  {N, L"0.5", L"1"},       // at least 1
  };
  for (const auto &s : steps) {
    Type(h, s.field, s.entry);
    EXPECT_TRUE(FieldIs(h, GSize, s.groupSize)) << s.entry;
    // The record is compared as well as the field, so a refused entry must not have reached it
    // either.
    h.RunOnCalc([&](CCalc &) { EXPECT_TRUE(Is(Record().GSize, s.groupSize)) << s.entry; });
  }
}

TEST(FinanceTVM, PaymentsPerYearSetTheCompoundingPeriods) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  // C/YR starts at 12, so reading 4 afterwards shows that it followed.
  Type(h, PPYR, L"4");
  EXPECT_TRUE(FieldIs(h, CPYR, L"4"));
  Type(h, CPYR, L"2");
  EXPECT_TRUE(FieldIs(h, PPYR, L"4")) << "not the other way round";
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Is(Record().PPYR, L"4"));
    EXPECT_TRUE(Is(Record().CPYR, L"2"));
  });
}

TEST(FinanceTVM, TheSolveKeyIsBlankOffTheFiveSolvableFields) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  for (const long field : {N, I, PV, PMT, FV}) {
    Focus(h, kFieldEdit, field);
    EXPECT_EQ(softkeys::Label(h, 6), L"Solve") << field;
  }
  // These are inputs to the equation that the key cannot solve for, so its label is empty.
  for (const long field : {PPYR, CPYR, GSize}) {
    Focus(h, kFieldEdit, field);
    EXPECT_EQ(softkeys::Label(h, 6), L"") << field;
  }
  Focus(h, kFieldCheck, 0);
  EXPECT_EQ(softkeys::Label(h, 6), L"");
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().PPYR, L"12")); });
  // The check box still has the focus here, so the key has no field to solve.
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Desktop->keyTarget, Finance::ViewWindow()) << "the blank key does nothing"; });
}

TEST(FinanceTVM, UncheckingEndSolvesWithPaymentsAtTheBeginning) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  Type(h, N, L"12");
  Type(h, I, L"12");
  Type(h, PMT, L"-100");
  Focus(h, kFieldCheck, 0);
  h.RunOnCalc([](CCalc &) { Finance::ViewWindow()->ChangeCheckValue(0); });
  // BEG holds the state of the End box: 0 once it is unchecked, which the solve then takes as
  // payments at the beginning.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().BEG, L"0")); });
  Focus(h, kFieldEdit, PV);
  softkeys::Tap(h, 6);
  const zqreal n = ZQLit("12"), i = ZQLit("12"), pmt = ZQLit("-100"), fv = ZQ_0, p = ZQLit("12");
  zqreal due{}, end{};
  // A result that is merely inexact counts as a success, hence the comparison with ERInexact and
  // not with 0. The last argument selects payments at the beginning.
  ASSERT_LE(TVMPV(&n, &i, &due, &pmt, &fv, &p, &p, true), ERInexact);
  ASSERT_LE(TVMPV(&n, &i, &end, &pmt, &fv, &p, &p, false), ERInexact);
  // Makes sure that the two timings give different values; if they were equal, the match below
  // would prove nothing.
  ASSERT_FALSE(fEQ(&due, &end));
  const zqreal shown = FieldReal(h, PV);
  EXPECT_TRUE(fEQ(&shown, &due));
}

TEST(FinanceTVM, ResetLeavesTheEndBoxAndAFailedSolveLeavesTheFields) {
  CCalcFolder folder;
  CCalcHarness h;
  OpenTVM(h);
  Type(h, N, L"360");
  Type(h, PPYR, L"4");
  Focus(h, kFieldCheck, 0);
  h.RunOnCalc([](CCalc &) {
    // Unchecked before the reset, so that the check below can tell "left alone" from "set back to
    // checked".
    Finance::ViewWindow()->ChangeCheckValue(0);
    Finance::ViewWindow()->ResetData(kDlgEvUserReset);
  });
  h.WaitIdle();
  EXPECT_TRUE(FieldIs(h, N, L"0"));
  EXPECT_TRUE(FieldIs(h, PPYR, L"12"));
  EXPECT_TRUE(FieldIs(h, GSize, L"12"));
  h.RunOnCalc([](CCalc &) {
    EXPECT_FALSE(Finance::ViewWindow()->GetCheck(0)) << "End stays unchecked";
    EXPECT_TRUE(Is(Record().BEG, L"0"));
  });
  // N with nothing to pay or receive has no solution.
  Focus(h, kFieldEdit, N);
  // After the reset the amounts are all 0, so solving for N must fail with a message and leave
  // both the record and the field at 0.
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget);
    EXPECT_NE(box, nullptr) << "the message of the routine's code";
    EXPECT_TRUE(Is(Record().NbPmt, L"0"));
  });
  EXPECT_TRUE(FieldIs(h, N, L"0"));
}

}  // namespace
