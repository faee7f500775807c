// The cash-flow worksheet on a running calculator: flows typed into its editor, the entries it
// refuses, its results table, and the cash-flow variables with their cache of results.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "apps/finance/finance_cashflow.h"
#include "runtime/calc_services.h"
#include "runtime/resfile.h"
#include "tests/e2e_finance/finance_session.h"
#include "tests/support/soft_keys.h"
#include "ui/gfx/theme.h"
#include "ui/windows/message_box.h"

namespace {

using namespace financesession;

// Null when the results table or another view is open, so calls through it need the editor in
// front.
Finance::CCashFlow *Editor() { return dynamic_cast<Finance::CCashFlow *>(Finance::ViewWindowAny()); }

// Types the entry into the editor's cell.
void Enter(CCalcHarness &h, long row, long col, const wchar_t *text) {
  // The cursor must be in place before the text is posted, or the entry would land in whichever
  // cell had it.
  h.RunOnCalc([&](CCalc &) {
    ASSERT_NE(Editor(), nullptr);
    Editor()->SetCursor(row, col, 0);
  });
  h.WaitIdle();
  h.PostText(text);
  h.PostKey(K_Enter);
  h.WaitIdle();
}

// An open message box takes the keys, so it must be closed before a test types anything else.
void DismissMessage(CCalcHarness &h) {
  h.PostKey(K_Enter);
  h.WaitIdle();
}

TEST(FinanceCashFlow, FlowsTypedIntoTheEditorGiveTheirResults) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetCashFlow);
  // Flow k is at row FirstFlowRow + k. Of the rows above, row 0 takes the rate and row 2 the flows
  // per year.
  constexpr long Flow0 = Finance::CCashFlow::FirstFlowRow;
  Enter(h, Flow0, 2, L"-100");
  // Each amount is typed into the append row, which then moves down by one, so the flows have to
  // be entered in this order.
  Enter(h, Flow0 + 1, 2, L"60");
  Enter(h, Flow0 + 2, 2, L"60");
  Enter(h, 2, 2, L"1");
  EXPECT_FALSE(MessageShown(h));
  h.RunOnCalc([](CCalc &) {
    const Finance::TCashFlow &cf = Record().CashFlow;
    ASSERT_EQ(cf.FlowCount(), 3);
    EXPECT_TRUE(Is(Finance::FlowField(cf, 0, 0), L"-100"));
    EXPECT_TRUE(Is(Finance::FlowField(cf, 2, 1), L"1")) << "an appended flow counts once";
    EXPECT_TRUE(Is(cf.CFPYR, L"1"));
    // Three flows and one append row follow the Flow0 rows at the top, hence Flow0 + 4.
    EXPECT_EQ(Editor()->MaxRows(), Flow0 + 4) << "the flows and the append row";
  });
  // Counts and flows per year are whole numbers; the flows per year at least 1.
  for (const auto &[row, col, text] :
       {std::tuple{Flow0 + 1, 1L, L"2.5"}, {Flow0 + 1, 1L, L"-1"}, {2L, 2L, L"0"}, {0L, 2L, L"-100.01"}}) {
    Enter(h, row, col, text);
    EXPECT_TRUE(MessageShown(h)) << text;
    DismissMessage(h);
    // After the box is closed, Esc leaves the refused edit, so that the next case starts clear of
    // it.
    h.PostKey(K_Esc);
    h.WaitIdle();
  }
  h.RunOnCalc([](CCalc &) {
    EXPECT_TRUE(Is(Finance::FlowField(Record().CashFlow, 1, 1), L"1"));
    EXPECT_TRUE(Is(Record().CashFlow.CFPYR, L"1"));
  });
  // The limit itself is allowed in the editor: -100.01 was refused above and -100 passes. The
  // assignment InvestInt:=-100 on the home line is refused, as the next test checks.
  Enter(h, 0, 2, L"-100");
  EXPECT_FALSE(MessageShown(h)) << "a rate of -100 is taken";
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    EXPECT_NE(dynamic_cast<Finance::CCFResult *>(Finance::ViewWindowAny()), nullptr);
    // At one flow a year, 60 / 1.130662 + 60 / 1.130662^2 is about 53.07 + 46.93 = 100, which
    // balances the first flow. The total is -100 + 60 + 60 = 20.
    EXPECT_TRUE(Is(Record().CashFlow.IRR, L"13.0662386292"));
    EXPECT_TRUE(Is(Record().CashFlow.TotalCF, L"20"));
  });
}

TEST(FinanceCashFlow, TheVariablesKeepTheResultsACacheOfTheFlows) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // A flat list gives amounts only; each flow then counts once.
  homeentry::EnterAndWait(h, L"CFData:={-100,60,60}");
  homeentry::EnterAndWait(h, L"CFPYR:=1");
  h.RunOnCalc([](CCalc &) {
    // No worksheet has been opened here: evaluating the variable is enough to have the result
    // computed.
    TZQObj *r = EvalText(L"IRR");
    zqreal v{};
    ASSERT_TRUE(r != nullptr && NumservGetReal(r, &v));
    if (r->refCount == 0) r->Delete();
    EXPECT_TRUE(Is(v, L"13.0662386292"));
  });
  EXPECT_EQ(ErrorOf(h, L"CFPYR:=12"), 0);
  // NaN marks a result as not computed, so the next read of IRR works it out anew instead of
  // returning the rate for the old CFPYR.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(zqIsNaN(&Record().CashFlow.IRR)) << "a store forgets the results"; });
  h.RunOnCalc([](CCalc &) {
    TZQObj *r = EvalText(L"IRR");
    zqreal v{};
    ASSERT_TRUE(r != nullptr && NumservGetReal(r, &v));
    if (r->refCount == 0) r->Delete();
    // The rate per period is unchanged, and the yearly figure is that rate times CFPYR:
    // 13.0662386292 * 12 = 156.79486355.
    EXPECT_TRUE(Is(v, L"156.79486355"));
  });
  for (const wchar_t *refused : {L"CFPYR:=0", L"CFPYR:=2.5", L"InvestInt:=-100"})
    EXPECT_EQ(ErrorOf(h, refused), ERInvalidInput) << refused;
  // A refused store leaves the earlier value in place.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().CashFlow.CFPYR, L"12")); });
}

TEST(FinanceCashFlow, CFDataPlacesFlowsByTheirIndex) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // The steps build on each other: each starts from the flows the one before left, so their order
  // matters. The first index counts flows from 0, -1 inserts in front and an index past the end
  // appends. The second index picks the amount (1) or the count (2). A refused step changes
  // nothing, not even in part: {6,1.5} fails on its count, and the amount stays -8.
  const struct {
    const wchar_t *entry;
    long error;
    const wchar_t *flows;  // amount, count, ... afterwards
  } steps[] = {
      {L"CFData(-1):=5", 0, L"{5,1}"},  // on an empty list: appended
      {L"CFData(0):={7,3}", 0, L"{7,3}"},
      {L"CFData(5):=4", 0, L"{7,3,4,1}"},
      {L"CFData(-1):=2", 0, L"{2,1,7,3,4,1}"},  // in front
      {L"CFData(0,2):=-1", ERInvalidInput, L"{2,1,7,3,4,1}"},
      {L"CFData(1,1):=-8", 0, L"{2,1,-8,3,4,1}"},
      {L"CFData(0,3):=1", ERInvalidInput, L"{2,1,-8,3,4,1}"},
      {L"CFData(1):={6,1.5}", ERInvalidInput, L"{2,1,-8,3,4,1}"},
      {L"CFData:={}", 0, L"{}"},  // an empty list clears the flows
      {L"CFData:={-100,60}", 0, L"{-100,1,60,1}"},
  };
  for (const auto &s : steps) {
    EXPECT_EQ(ErrorOf(h, s.entry), s.error) << s.entry;
    h.RunOnCalc([&](CCalc &) {
      TZQObj *expected = EvalText(s.flows);
      ASSERT_NE(expected, nullptr);
      // The cast is unchecked, so every flows text in the table must evaluate to a list.
      const auto *list = static_cast<const TZQObj::SList *>(expected);
      const Finance::TCashFlow &cf = Record().CashFlow;
      // Each flow takes two places in the expected list. Comparing lengths first keeps the loop
      // below within the stored flows.
      ASSERT_EQ(2 * cf.FlowCount(), list->Length()) << s.entry;
      for (long k = 0; k < list->Length(); ++k) {
        zqreal v{};
        ASSERT_TRUE(NumservGetReal(list->Item(k), &v));
        // Even places hold amounts and odd ones counts: k = 3 is flow 1, field 1, its count.
        const zqreal f = Finance::FlowField(cf, k / 2, k % 2);
        EXPECT_TRUE(fEQ(&v, &f)) << s.entry << " " << k;
      }
      if (expected->refCount == 0) expected->Delete();
    });
  }
  // Two flows are left, at indexes 0 and 1. Reading past the end is an error, though storing there
  // appends.
  EXPECT_EQ(ErrorOf(h, L"CFData(1)"), 0);
  EXPECT_EQ(ErrorOf(h, L"CFData(3)"), ERInvalidInput);
  EXPECT_EQ(ErrorOf(h, L"CFData:={}"), 0);
  EXPECT_EQ(ErrorOf(h, L"CFData(0)"), ERInvalidInput) << "no flows left";
}

}  // namespace

namespace {

// The code a failed result holds; 0 when it is a number.
long FailedCode(const zqreal &r) { return zqIsNaN(&r) ? long(r.exp) : 0; }

TEST(FinanceCashFlow, TheOnKeyStopsTheRateSearchesWithTheBreakCode) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  homeentry::EnterAndWait(h, L"CFData:={-100,60,60}");
  homeentry::EnterAndWait(h, L"CFPYR:=1");
  h.RunOnCalc([](CCalc &) {
    Finance::TCashFlow &cf = Record().CashFlow;
    // The bit is set as if the ON key were held down during the computation. It has to be cleared
    // again, or the second computation would stop as well.
    CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit);
    Finance::ComputeCashFlowResults(cf);
    CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
    // The IRR is found by a search, which polls the key; the NPV needs none and comes out as a
    // number.
    EXPECT_EQ(FailedCode(cf.IRR), ERUserBreak);
    EXPECT_EQ(FailedCode(cf.NPV), 0) << "the results without a search are computed";
    // The break leaves nothing behind: with the bit cleared, the same record gives the rate.
    Finance::ComputeCashFlowResults(cf);
    EXPECT_TRUE(Is(cf.IRR, L"13.0662386292"));
  });
  // The bond's yield: the break code's message, the yield as it was.
  OpenWorksheet(h, Finance::WorksheetBond);
  Type(h, 1, L"2027.0101");
  Type(h, 2, L"5");
  Type(h, 5, L"101");
  Focus(h, kFieldEdit, 4);
  // Raised only now, after the fields are typed and the focus is set, so that it meets nothing but
  // the computation.
  h.RunOnCalc([](CCalc &) { CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit); });
  Compute(h);
  std::wstring text;
  h.RunOnCalc([&](CCalc &) {
    CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit);
    // The text is copied on the calculator's thread while the box is open, and compared
    // afterwards.
    if (auto *box = dynamic_cast<CMessageBox *>(Desktop->keyTarget)) text = box->text;
    EXPECT_TRUE(zqIsNaN(&Record().YieldBond) || !Is(Record().YieldBond, L"5"));
  });
  // The message for an error code is the string at ErrorTextBase plus that code.
  const wchar_t *expected = CResourceFile::StringFromID(Finance::ErrorTextBase + ERUserBreak, 0);
  ASSERT_NE(expected, nullptr);
  EXPECT_EQ(text, expected);
}

TEST(FinanceCashFlow, ALongSearchLeavesItsNoticeOnTheScreenAtPassTwoHundred) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  const std::vector<unsigned> before = h.Framebuffer();
  zqreal estimate = ZQ_0;
  // A false return tells the search to go on.
  h.RunOnCalc([&](CCalc &) { EXPECT_FALSE(Finance::CashFlowProgress(199, &estimate)); });
  EXPECT_EQ(h.Framebuffer(), before) << "no notice before pass 200";
  // The screen as the search goes on after the notice (the next draw pass puts back what is under it).
  std::vector<unsigned> during;
  h.RunOnCalc([&](CCalc &) {
    Cwindow *target = Desktop->keyTarget;
    EXPECT_FALSE(Finance::CashFlowProgress(200, &estimate));
    // The picture must be taken in the same call to the calculator, before a draw pass can run and
    // remove the notice.
    during = h.Framebuffer();
    EXPECT_EQ(Desktop->keyTarget, target) << "the notice takes no keys and is gone";
  });
  EXPECT_NE(during, before) << "the notice is on the screen";
}

}  // namespace

namespace {

TEST(FinanceCashFlow, TheEditorShowsCountsInTheStandardNotationAndHighlightsTheFlowNumber) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // In the nested form each flow brings its own count, here 5 and 1E12.
  homeentry::EnterAndWait(h, L"CFData:={{-100,5},{60,1E12}}");
  OpenWorksheet(h, Finance::WorksheetCashFlow);
  h.RunOnCalc([](CCalc &) {
    constexpr long Flow0 = Finance::CCashFlow::FirstFlowRow;
    Finance::CCashFlow *e = Editor();
    ASSERT_NE(e, nullptr);
    // The amounts in the app's fixed format of two decimals, the counts as the numbers they are.
    const std::pair<long, const wchar_t *> counts[] = {{Flow0, L"5"}, {Flow0 + 1, L"1\u1D0712"}};
    for (const auto &[row, shown] : counts) {
      CTableEdit::CItem *count = e->GetCell(row, 1);
      ASSERT_NE(count->text, nullptr);
      EXPECT_STREQ(count->text, shown);
      delete count;
    }
    // The cursor stays on the second flow's number while the cells vary: another flow, another
    // column and a row above the flows must all keep their background.
    e->SetCursor(Flow0 + 1, 0, 0);
    for (const auto &[row, col, highlighted] :
         {std::tuple{Flow0 + 1, 0L, true}, {Flow0, 0L, false}, {Flow0 + 1, 1L, false}, {2L, 0L, false}}) {
      CTableEdit::CCellPresentation p{0x123456u, false, false, false, false};
      EXPECT_FALSE(e->InDrawCell(CTableEdit::kPhaseBackground, nullptr, row, col, 20, 40, 0, 0, p));
      EXPECT_EQ(p.background == ThemeColour(kThemeSelection), highlighted) << row << "," << col;
    }
  });
}

TEST(FinanceCashFlow, TheMenusOfferRowsButNoColumns) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetCashFlow);
  h.RunOnCalc([](CCalc &) {
    Finance::CCashFlow *e = Editor();
    ASSERT_NE(e, nullptr);
    TStringID text = 0;
    THelpID help = 0;
    bool checked = false;
    // Codes 1 and 11 are offered while 2 and 12 are not, which is the difference between rows and
    // columns in the test's name.
    for (const auto &[code, offered] : {std::pair{1L, true},
                                        {2L, false},
                                        {11L, true},
                                        {12L, false},
                                        {13L, false},
                                        {21L, false},
                                        {41L, true},
                                        {42L, false}})
      EXPECT_EQ(e->MoreVisibleFunc(code, text, help, checked), offered) << "More " << code;
    for (const auto &[code, offered] : {std::pair{0L, true}, {10L, false}, {20L, true}})
      EXPECT_EQ(e->DelVisibleFunc(code, text, help), offered) << "Delete " << code;
  });
  // Soft key 6 replaces the editor with the results table, so e must not be used after it.
  softkeys::Tap(h, 6);
  h.RunOnCalc([](CCalc &) {
    auto *results = dynamic_cast<Finance::CCFResult *>(Finance::ViewWindowAny());
    ASSERT_NE(results, nullptr);
    TStringID text = 0;
    THelpID help = 0;
    bool checked = false;
    // The results table answers the other way round from the editor: it offers 21, which the
    // editor declines, and declines 1, 11 and 41.
    for (const auto &[code, offered] : {std::pair{1L, false}, {11L, false}, {21L, true}, {41L, false}})
      EXPECT_EQ(results->MoreVisibleFunc(code, text, help, checked), offered) << "results More " << code;
  });
}

}  // namespace
