// The Finance Symbolic view's worksheet chooser, the app variables that read and write its fields
// and the checks of the TVM variables.
#include <gtest/gtest.h>

#include "tests/e2e_finance/finance_session.h"

namespace {

using namespace financesession;
constexpr auto Enter = homeentry::EnterAndWait;

TEST(FinanceSymb, TheSecondListIsTheWorksheetsOwn) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  h.PostKey(K_Symb);
  h.WaitIdle();
  const struct {
    long worksheet;
    // One bit per list, bit 0 being the worksheet chooser itself. 0b011 adds the second list, for
    // the depreciation method, and 0b101 the third, for the percent variant.
    uint32_t mask;
  } cases[] = {{Finance::WorksheetDepreciation, 0b011},
               {Finance::WorksheetPercent, 0b101},
               {Finance::WorksheetBond, 0b001},
               {Finance::WorksheetTVM, 0b001}};
  // All cases run on the one open dialog, so the mask must also drop the list that the worksheet
  // before had shown.
  for (const auto &c : cases)
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = Finance::ViewWindow();
      ASSERT_NE(d, nullptr);
      ASSERT_EQ(d->def, &Finance::Symb::dialog);
      d->ChangeChooseFieldValue(0, c.worksheet);
      EXPECT_EQ(d->live->chooseMask, c.mask) << c.worksheet;
      EXPECT_EQ(Record().Worksheet(), c.worksheet);
    });
  h.RunOnCalc([](CCalc &) {
    Cdialog *d = Finance::ViewWindow();
    d->ChangeChooseFieldValue(0, Finance::WorksheetDepreciation);
    // A method is chosen first and the percent variant after it on another worksheet, so that the
    // later check can tell whether the second choice overwrote the first.
    d->ChangeChooseFieldValue(1, 4);
    EXPECT_EQ(Record().DepreciationMethod(), 4);
    d->ChangeChooseFieldValue(0, Finance::WorksheetPercent);
    d->ChangeChooseFieldValue(2, 1);
    EXPECT_TRUE(Record().Has(Finance::PercentChangeVariant));
    EXPECT_EQ(Record().DepreciationMethod(), 4) << "each list keeps its own field";
    d->ResetData(kDlgEvUserReset);
    EXPECT_EQ(Record().flags, 0u) << "reset gives the defaults of the three fields";
    // With the flags back at 0 the worksheet is TVM again, which has no second list.
    EXPECT_EQ(d->live->chooseMask, 1u);
  });
}

TEST(FinanceSymb, MethodAndFinTypeReadAndWriteTheChoices) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  const struct {
    const wchar_t *entry;
    long error;
    // The steps build on each other. The worksheet sits in the low four bits and the depreciation
    // method above them, so worksheet 4 with method 5 gives 4 + 5 * 16 = 84; moving to worksheet 6
    // keeps the method and gives 86.
    uint32_t flags;  // the flags word afterwards
  } steps[] = {
      {L"Method:=9", ERInvalidInput, 0},
      {L"Method:=2.5", ERInvalidInput, 0},
      {L"Method:=-1", ERInvalidInput, 0},
      {L"FinType:=3", 0, 0},  // TVM: nothing stored, no error
      {L"Method:=4", 0, 4},
      {L"FinType:=6", ERInvalidInput, 4},
      {L"FinType:=5", 0, 4 | 5u << 4},
      {L"Method:=6", 0, 6 | 5u << 4},
      {L"FinType:=2", ERInvalidInput, 6 | 5u << 4},
      {L"FinType:=1", 0, 6 | 5u << 4 | Finance::PercentChangeVariant},
  };
  for (const auto &s : steps) {
    EXPECT_EQ(ErrorOf(h, s.entry), s.error) << s.entry;
    // Checked after refused entries too: these must leave the word as the step before left it.
    h.RunOnCalc([&](CCalc &) { EXPECT_EQ(Record().flags, s.flags) << s.entry; });
  }
  EXPECT_EQ(homeentry::Eval(h, L"FinType"), L"1.00") << "the percent variant on worksheet 6";
  // Going back to worksheet 4 shows that the method 5 outlived the time spent on the percent
  // worksheet.
  Enter(h, L"Method:=4");
  EXPECT_EQ(homeentry::Eval(h, L"FinType"), L"5.00") << "the depreciation method elsewhere";
  EXPECT_EQ(homeentry::Eval(h, L"Method"), L"4.00") << "the app's fixed format of two digits";
}

TEST(FinanceSymb, TheTVMVariablesCheckWhatTheyStore) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  const struct {
    const wchar_t *entry;
    long error;
  } stores[] = {{L"PPYR:=0", ERooBounds},
                {L"PPYR:=\"a\"", ERBadArguementType},
                {L"CPYR:=1.5", ERooBounds},
                {L"GSize:=-2", ERooBounds},
                {L"PPYR:=4", 0},
                {L"NbPmt:=360", 0},
                {L"BEG:=5", 0},
                {L"NbPmt:=\"x\"", ERBadArguementType}};
  // The stores run in order on one record, the refused P/YR entries before the good one, so the
  // checks below see what was left at the end.
  for (const auto &s : stores) EXPECT_EQ(ErrorOf(h, s.entry), s.error) << s.entry;
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Is(Record().PPYR, L"4"));
    // This differs from typing P/YR into the worksheet's field, where C/YR follows it.
    EXPECT_TRUE(Is(Record().CPYR, L"12")) << "a variable stores only its own field";
    EXPECT_TRUE(Is(Record().NbPmt, L"360"));
    // The 5 was accepted without an error but is kept as 1.
    EXPECT_TRUE(Is(Record().BEG, L"1"));
  });
}

}  // namespace
