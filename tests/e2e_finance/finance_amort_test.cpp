// The amortization table of the TVM worksheet on a running calculator: its groups, the limit of
// the rows it holds (with the message that says so), the checks of the amortization key, the jump
// to a typed group and the back key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "apps/finance/finance_schedule.h"
#include "runtime/resfile.h"
#include "ui/gfx/theme.h"
#include "tests/e2e_finance/finance_session.h"
#include "tests/support/soft_keys.h"

namespace {

using namespace financesession;

// The TVM record set as given, then the amortization key.
void Amortize(CCalcHarness &h, const wchar_t *n, const wchar_t *size, const wchar_t *ipyr = L"6",
              const wchar_t *ppyr = L"12") {
  // PPYR and CPYR get the same value, so interest is compounded once per payment. With the default
  // 6 % a year and 12 payments, the rate is 0.5 % a payment, and -1199.10105031 is what pays off
  // 200000 in 360 of them. Tests that pass another count keep this payment and amount, so their
  // loans are not paid off at the end.
  StartFinance(h);
  for (const auto &[name, value] : {std::pair{L"PPYR", ppyr},
                                    {L"CPYR", ppyr},
                                    {L"NbPmt", n},
                                    {L"IPYR", ipyr},
                                    {L"PV", L"200000"},
                                    {L"PMT", L"-1199.10105031"},
                                    {L"FV", L"0"}}) {
    // Each pair becomes an assignment on the home line, such as NbPmt:=360.
    const std::wstring entry = std::wstring(name) + L":=" + value;
    homeentry::EnterAndWait(h, entry.c_str());
  }
  // The group size is written into the record itself, before the amortization key reads it.
  h.RunOnCalc([&](CCalc &) {
    TZQObj *r = EvalText(size);
    zqreal v{};
    // A failed ASSERT returns from this lambda alone: GSize then stays unset and Amortize goes on
    // to tap the key.
    ASSERT_TRUE(r != nullptr && NumservGetReal(r, &v));
    // Delete the result only if nobody else holds a reference; its value is already copied to v.
    if (r->refCount == 0) r->Delete();
    Record().GSize = v;
  });
  h.PostKey(K_Num);
  h.WaitIdle();
  // Soft key 4 is the amortization key; the wait before it lets the calculator finish with K_Num
  // first.
  softkeys::Tap(h, 4);
}

// Null also when the app's window is another view, so the tests use it to ask whether the table is
// open.
Finance::CAmortization *Table() { return dynamic_cast<Finance::CAmortization *>(Finance::ViewWindowAny()); }

TEST(FinanceAmortization, YearlyGroupsOfAThirtyYearLoan) {
  CCalcFolder folder;
  CCalcHarness h;
  Amortize(h, L"360", L"12");
  EXPECT_FALSE(MessageShown(h));
  h.RunOnCalc([](CCalc &) {
    Finance::CAmortization *t = Table();
    ASSERT_NE(t, nullptr);
    // 360 payments in groups of 12 make 30 groups. The grid has one row more, because grid row 0
    // holds no group: group 30 is grid row 30 but rows[29].
    ASSERT_EQ(t->rows.size(), 30u) << t->code;
    EXPECT_EQ(t->MaxRows(), 31);
    // Paid out: negative, as the payment.
    EXPECT_TRUE(Is(t->rows[0][0], L"-2456.01"));
    // The columns are principal, interest and balance. Principal and interest add up to the year's
    // payments, 2456.01 + 11933.19 = 14389.20 = 12 * 1199.10, and the balance is 200000 - 2456.01
    // = 197543.99.
    EXPECT_TRUE(Is(t->rows[0][1], L"-11933.19"));
    EXPECT_TRUE(Is(t->rows[0][2], L"197543.99"));
    // Paid off but for what the payments rounded to cents leave (about a cent a year).
    const zqreal left = ZQLit("2");
    zqreal last;
    // Compare the magnitude: a negative remainder of any size would otherwise count as less than
    // 2.
    fiabs2(&t->rows[29][2], &last);
    EXPECT_TRUE(fLT(&last, &left));
    EXPECT_EQ(t->cursorRow, 1);
    // The first column numbers the groups.
    CTableEdit::CItem *number = t->GetCell(30, 0);
    ASSERT_NE(number->text, nullptr);
    EXPECT_STREQ(number->text, L"30");
    // GetCell hands the item over to the caller, who deletes it.
    delete number;
  });
}

TEST(FinanceAmortization, TheLastGroupMayBeShorter) {
  CCalcFolder folder;
  CCalcHarness h;
  Amortize(h, L"10", L"4", L"6", L"12");
  h.RunOnCalc([](CCalc &) {
    Finance::CAmortization *t = Table();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rows.size(), 3u) << "payments 1-4, 5-8, 9-10";
    // The principal of two payments is less than that of four.
    zqreal two, four;
    // Principal is negative here, so the signed values would compare the other way round: about
    // 415 for payments 9-10 against about 819 for payments 5-8.
    fiabs2(&t->rows[2][0], &two);
    fiabs2(&t->rows[1][0], &four);
    EXPECT_TRUE(fLT(&two, &four));
  });
}

TEST(FinanceAmortization, AThousandGroupsAtMostWithTheMessageThatSaysSo) {
  CCalcFolder folder;
  CCalcHarness h;
  // 1500 groups of one payment go past the limit. The message does not replace the table: it still
  // opens, cut to MaxGroups rows.
  Amortize(h, L"1500", L"1");
  EXPECT_TRUE(MessageShown(h)) << "the table does not show every group silently";
  h.RunOnCalc([](CCalc &) {
    Finance::CAmortization *t = Table();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rows.size(), size_t(Finance::CAmortization::MaxGroups));
  });
}

TEST(FinanceAmortization, TheKeyRefusesWhatCannotBeAmortized) {
  // Each case spoils one value: payments per year, number of payments, or a rate of -100. The
  // first has an otherwise acceptable 360 and 6, so its refusal comes from the zero alone.
  const struct {
    const wchar_t *n, *ipyr;
    bool zeroPerYear;
  } cases[] = {{L"360", L"6", true}, {L"0", L"6", false}, {L"360", L"-100", false}};
  for (const auto &c : cases) {
    CCalcFolder folder;
    CCalcHarness h;
    StartFinance(h);
    homeentry::EnterAndWait(h, (std::wstring(L"NbPmt:=") + c.n).c_str());
    homeentry::EnterAndWait(h, (std::wstring(L"IPYR:=") + c.ipyr).c_str());
    h.PostKey(K_Num);
    h.WaitIdle();
    // The zero goes straight into the record, so no check of a typed entry can stop it before the
    // key is tapped.
    if (c.zeroPerYear) h.RunOnCalc([](CCalc &) { Record().PPYR = ZQ_0; });
    softkeys::Tap(h, 4);
    EXPECT_TRUE(MessageShown(h)) << c.n << " " << c.ipyr;
    h.RunOnCalc([](CCalc &) { EXPECT_EQ(Table(), nullptr) << "no table opens"; });
  }
}

TEST(FinanceAmortization, ATypedGroupNumberMovesTheCursorAndTheBackKeyReopensTheWorksheet) {
  CCalcFolder folder;
  CCalcHarness h;
  Amortize(h, L"360", L"12");
  // Typed text is a group number only in column 0, so the cursor goes there first.
  h.RunOnCalc([](CCalc &) { Table()->SetCursor(1, 0, 0); });
  h.PostText(L"5");
  h.PostKey(K_Enter);
  h.WaitIdle();
  h.RunOnCalc([](CCalc &) { EXPECT_EQ(Table()->cursorRow, 5); });
  h.RunOnCalc([](CCalc &) {
    TStringID error = 0;
    long at = 0;
    // With 30 groups the whole numbers 1 to 30 are valid: 0 and 31 lie just outside, and 2.5 is
    // not whole. These are arrays because VerifyTextInput takes a non-const pointer.
    wchar_t zero[] = L"0", past[] = L"31", half[] = L"2.5";
    for (wchar_t *text : {zero, past, half}) {
      EXPECT_EQ(Table()->VerifyTextInput(text, 1, 0, &error, &at), nullptr) << text;
      EXPECT_EQ(error, Finance::ErrorTextBase + ERInvalidInput);
    }
    long row = 0, col = 0;
    bool collapse = false;
    // The position is passed by reference and corrected in place, here from row 0 to row 1.
    Table()->CanMoveCursor(row, col, collapse);
    EXPECT_EQ(row, 1) << "the empty corner is skipped";
  });
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_EQ(Table(), nullptr);
    ASSERT_NE(Finance::ViewWindow(), nullptr);
    EXPECT_EQ(Finance::ViewWindow()->def, &Finance::TVM::dialog);
  });
}

}  // namespace

namespace {

// The bottom line's text of the table (calculator thread only).
std::wstring BottomText(CTableEdit &t, bool forEdit) {
  // GetBottomText sets owned when the caller must free the text, so it is copied before that. A
  // null text becomes an empty string.
  bool owned = false;
  wchar_t *text = t.GetBottomText(forEdit, owned);
  std::wstring s = text != nullptr ? text : L"";
  if (owned) free(text);
  return s;
}

// The background the table gives the cell (calculator thread only).
unsigned Background(CTableEdit &t, long row, long col) {
  // 0x123456 stands for a background left alone: a cell that is not highlighted returns it
  // unchanged. The call returns false in both cases, so only the colour tells them apart.
  CTableEdit::CCellPresentation p{0x123456u, false, false, false, false};
  EXPECT_FALSE(t.InDrawCell(CTableEdit::kPhaseBackground, nullptr, row, col, 20, 40, 0, 0, p));
  return p.background;
}

TEST(FinanceAmortization, TheCursorOnAGroupNumberNamesItAndHighlightsIt) {
  CCalcFolder folder;
  CCalcHarness h;
  Amortize(h, L"360", L"12");
  h.RunOnCalc([](CCalc &) {
    Finance::CAmortization *t = Table();
    ASSERT_NE(t, nullptr);
    // The label comes from the resources, so the expected text follows them.
    const wchar_t *label = CResourceFile::StringFromID(0x162B, 0);
    ASSERT_NE(label, nullptr);
    t->SetCursor(3, 0, 0);
    EXPECT_EQ(BottomText(*t, false), std::wstring(label) + L": 3");
    EXPECT_EQ(BottomText(*t, true), L"3") << "an edit starts from the number itself";
    EXPECT_EQ(Background(*t, 3, 0), ThemeColour(kThemeSelection));
    EXPECT_EQ(Background(*t, 4, 0), 0x123456u) << "only the cursor's row";
    EXPECT_EQ(Background(*t, 3, 1), 0x123456u) << "only the number column";
    t->SetCursor(3, 2, 0);
    const std::wstring value = BottomText(*t, false);
    EXPECT_FALSE(value.empty());
    EXPECT_EQ(value.find(label), std::wstring::npos) << "a value cell shows its value";
    EXPECT_EQ(Background(*t, 3, 0), 0x123456u) << "no highlight away from the number column";
  });
}

TEST(FinanceAmortization, TheMoreMenuOffersTheSelectionAlone) {
  CCalcFolder folder;
  CCalcHarness h;
  Amortize(h, L"360", L"12");
  h.RunOnCalc([](CCalc &) {
    Finance::CAmortization *t = Table();
    ASSERT_NE(t, nullptr);
    // The first element spells out std::pair, which fixes the type of the list; the codes need
    // their L suffix to match it.
    for (const auto &[code, offered] :
         {std::pair{1L, false}, {11L, false}, {13L, false}, {21L, true}, {22L, true}, {30L, true}, {41L, false}}) {
      TStringID text = 0;
      THelpID help = 0;
      bool checked = false;
      EXPECT_EQ(t->MoreVisibleFunc(code, text, help, checked), offered) << code;
    }
  });
}

}  // namespace
