// The Finance worksheets besides TVM on a running calculator: values typed into their fields and
// the compute key on the focused field (interest conversion, dates, break-even, markup and percent
// change, bond, Black-Scholes), the entries the date fields refuse, and the messages of failures.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "tests/e2e_finance/finance_session.h"

namespace {

using namespace financesession;

// An entry to type: the index of the edit field in the open dialog and the text as a user would
// write it.
struct TEntry {
  long field;
  const wchar_t *text;
};
// A field index and the literal its value must equal exactly once evaluated.
struct TExpect {
  long field;
  const wchar_t *value;
};

// Types the entries, computes on the field given and checks the fields afterwards.
void Solve(CCalcHarness &h, std::initializer_list<TEntry> entries, long on, std::initializer_list<TExpect> expected) {
  // The entries are typed in the order given, which matters on the percent worksheet, where the
  // percentage entered last decides what is kept.
  for (const TEntry &e : entries) Type(h, e.field, e.text);
  Focus(h, kFieldEdit, on);
  Compute(h);
  // A failed computation opens a message box that takes the keys, so it is reported here before
  // the field comparisons.
  EXPECT_FALSE(MessageShown(h)) << "computed on field " << on;
  for (const TExpect &e : expected) {
    const zqreal v = FieldReal(h, e.field);
    // On a mismatch the mantissa is printed in hexadecimal, which shows digits that the display
    // would round away.
    EXPECT_TRUE(FieldIs(h, e.field, e.value)) << e.field << " " << e.value << " " << std::hex << v.mant;
  }
}

TEST(FinanceWorksheets, EachWorksheetNumberOpensItsDialog) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  const struct {
    long worksheet;
    bool change;
    const TDialogDef *dialog;
  } cases[] = {{Finance::WorksheetIConv, false, &Finance::IConv::dialog},
               {Finance::WorksheetDates, false, &Finance::DDays::dialog},
               {Finance::WorksheetBreakEven, false, &Finance::BrkEv::dialog},
               {Finance::WorksheetPercent, false, &Finance::PChange::markupDialog},
               {Finance::WorksheetPercent, true, &Finance::PChange::changeDialog},
               {Finance::WorksheetBond, false, &Finance::Bond::dialog},
               {Finance::WorksheetBlackScholes, false, &Finance::BS::dialog},
               {Finance::WorksheetTVM, false, &Finance::TVM::dialog}};
  for (const auto &c : cases) {
    // The percent worksheet has two dialogs under one number and this flag picks between them, so
    // it has to be set before the view opens.
    h.RunOnCalc([&](CCalc &) { Record().Set(Finance::PercentChangeVariant, c.change); });
    OpenWorksheet(h, c.worksheet);
    h.RunOnCalc([&](CCalc &) {
      ASSERT_NE(Finance::ViewWindow(), nullptr) << c.worksheet;
      EXPECT_EQ(Finance::ViewWindow()->def, c.dialog) << c.worksheet;
    });
  }
}

TEST(FinanceWorksheets, InterestConversionGoesBothWaysAndRefusesInconsistentRates) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetIConv);
  // 12 % a year in 12 periods is 1 % each: 1.01 to the 12th power less 1 gives 12.6825030132 %.
  // The 12 periods are the default.
  Solve(h, {{0, L"12"}}, 1, {{1, L"12.6825030132"}});
  // The periods back from the rates kept to 12 digits: 12 within the root finder's tolerance.
  Type(h, 2, L"4");
  // The 4 typed just before makes sure that the 12 found really comes from the solve and was not
  // already there.
  Focus(h, kFieldEdit, 2);
  Compute(h);
  const zqreal periods = FieldReal(h, 2);
  h.RunOnCalc([&](CCalc &) {
    EXPECT_TRUE(Is(Record().IntCPYR, L"12") || fEQ(&Record().IntCPYR, &periods));
    zqreal off;
    const zqreal twelve = ZQLit("12"), tolerance = ZQLit("0.000000001");
    // The last argument makes this a subtraction, so off is the distance of the result from 12.
    firadd(&periods, &twelve, &off, true);
    fiabs2(&off, &off);
    EXPECT_TRUE(fLT(&off, &tolerance));
  });
  // Types an exact 12 again in place of the root finder's result, so that the nominal rate comes
  // back as exactly 12.
  Solve(h, {{2, L"12"}}, 0, {{0, L"12"}});
  // Compounding cannot bring the effective rate below the nominal one, so 10 against 12 has no
  // number of periods, and the record must keep its 12.
  Type(h, 1, L"10");
  Focus(h, kFieldEdit, 2);
  Compute(h);
  EXPECT_TRUE(MessageShown(h)) << "an effective rate below the nominal one";
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().IntCPYR, L"12")); });
}

TEST(FinanceWorksheets, DatesCountDaysAndMoveByThem) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetDates);
  // Dates are written as year.month and day. From 1 January to 1 March 2017 there are 31 + 28 = 59
  // days; the first date is the default.
  Solve(h, {{1, L"2017.0301"}}, 2, {{2, L"59"}});
  h.RunOnCalc([](CCalc &) {
    Finance::ViewWindow()->SetCurrentField(kFieldCheck, 0);
    // Checking the box changes to months of 30 days, where the same two dates lie 2 * 30 = 60 days
    // apart.
    Finance::ViewWindow()->ChangeCheckValue(1);
    EXPECT_TRUE(Record().Has(Finance::Date360));
  });
  Solve(h, {}, 2, {{2, L"60"}});
  Focus(h, kFieldCheck, 0);
  h.RunOnCalc([](CCalc &) { Finance::ViewWindow()->ChangeCheckValue(0); });
  // Back on the real calendar, ten days before 1 January 2017 is 22 December 2016.
  Solve(h, {{2, L"-10"}}, 1, {{1, L"2016.1222"}});
  // Solves for the first date: 31 days before the 22 December just found is 21 November.
  Solve(h, {{2, L"31"}}, 0, {{0, L"2016.1121"}});
  // Ten days back on the 30/360 calendar, whose December has 30 days.
  Focus(h, kFieldCheck, 0);
  h.RunOnCalc([](CCalc &) { Finance::ViewWindow()->ChangeCheckValue(1); });
  // The first date is typed again because the solve before last replaced it, and the result is one
  // day earlier than on the real calendar.
  Solve(h, {{0, L"2017.0101"}, {2, L"-10"}}, 1, {{1, L"2016.1221"}});
}

TEST(FinanceWorksheets, DateFieldsRefuseWhatIsNoDate) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetDates);
  // 2016 is a leap year, so its 29 February is taken, while 30 February and month 13 are not. The
  // day count has to stay below 1,000,000, and a fraction of a day is refused.
  const struct {
    long field;
    const wchar_t *entry;
    bool taken;
  } entries[] = {{0, L"2017.0230", false}, {0, L"2017.1301", false}, {0, L"2016.0229", true},
                 {2, L"1000000", false},   {2, L"999999", true},     {2, L"0.000001", false}};
  for (const auto &e : entries) {
    h.RunOnCalc([&](CCalc &) {
      Cdialog *d = Finance::ViewWindow();
      zqreal v = ZQ_NaN;
      TZQObj *r = EvalText(e.entry);
      ASSERT_TRUE(r != nullptr && NumservGetReal(r, &v));
      if (r->refCount == 0) r->Delete();
      // The value is handed straight to the field, whose return value tells whether it was taken.
      EXPECT_EQ(d->ChangeEditFieldValue(e.field, &v), e.taken) << e.entry;
      // Works both ways: an accepted value must be in the record, and a refused one must not be.
      EXPECT_EQ(Is(e.field == 0 ? Record().DateOne : Record().DateDiff, e.entry), e.taken) << e.entry;
    });
  }
}

TEST(FinanceWorksheets, BreakEvenSolvesTheQuantity) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetBreakEven);
  // The fixed cost of 1000 divided by the margin of 10 - 5 per unit gives 200 units. At 300 units
  // the next line gets 300 * 5 - 1000 = 500 profit.
  Solve(h, {{0, L"1000"}, {2, L"5"}, {3, L"10"}, {4, L"0"}}, 1, {{1, L"200"}});
  Solve(h, {{1, L"300"}}, 4, {{4, L"500"}});
  // No margin per unit: the quantity cannot be found, and nothing changes.
  Type(h, 3, L"5");
  // Price and unit cost are now both 5, so the division would be by zero.
  Focus(h, kFieldEdit, 1);
  Compute(h);
  EXPECT_TRUE(MessageShown(h));
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().Quantity, L"300")) << "solved on copies"; });
}

TEST(FinanceWorksheets, MarkupAndMarginFollowThePercentageEnteredLast) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetPercent);
  // The difference of 20 is 25 % of the cost of 80 (markup, field 2) and 20 % of the price of 100
  // (margin, field 3).
  Solve(h, {{0, L"80"}, {1, L"100"}}, 2, {{2, L"25"}, {3, L"20"}});
  // Typing the margin makes it the one to keep: the price becomes 80 / (1 - 0.5) = 160, and the
  // markup is worked out from that.
  Solve(h, {{3, L"50"}}, 1, {{1, L"160"}, {2, L"100"}});
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Record().Has(Finance::MarginEntered)); });
  // Now the markup was typed last, so it leads instead: 80 * 1.25 = 100, and the margin follows as
  // 20.
  Solve(h, {{2, L"25"}}, 1, {{1, L"100"}, {3, L"20"}});
  Type(h, 0, L"0");
  Focus(h, kFieldEdit, 3);
  Compute(h);
  EXPECT_TRUE(MessageShown(h)) << "a markup on a zero cost";
}

TEST(FinanceWorksheets, PercentChangeFollowsThePercentageEnteredLast) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  // Selects the second dialog of the percent worksheet, so this must come before the worksheet is
  // opened.
  h.RunOnCalc([](CCalc &) { Record().Set(Finance::PercentChangeVariant, true); });
  OpenWorksheet(h, Finance::WorksheetPercent);
  // 75 is 150 % of 50 (field 2) and a change of 50 % (field 3). Either percentage can be typed,
  // and the other one follows.
  Solve(h, {{0, L"50"}, {1, L"75"}}, 3, {{2, L"150"}, {3, L"50"}});
  Solve(h, {{2, L"200"}}, 1, {{1, L"100"}, {3, L"100"}});
  // Solves for the old value: the new one is still 100 from the line before, so 100 / 1.1 =
  // 90.9090909091.
  Solve(h, {{3, L"10"}}, 0, {{0, L"90.9090909091"}, {2, L"110"}});
}

TEST(FinanceWorksheets, ABondAtParYieldsItsCoupon) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetBond);
  // At a price of 100 the yield must equal the coupon of 5, whatever the term.
  Solve(h, {{1, L"2027.0101"}, {2, L"5"}, {5, L"100"}}, 4, {{4, L"5"}});
  h.RunOnCalc([](CCalc &) {
    // Solving for the yield also fills in fields 6 to 8, so all four results are marked.
    EXPECT_EQ(Finance::ViewWindow()->highlight, (1u << 4) | (1u << 6) | (1u << 7) | (1u << 8));
    EXPECT_TRUE(Is(Record().Accrued, L"0")) << "settled on a coupon date";
    zqreal low = ZQLit("7"), high = ZQLit("9");
    EXPECT_TRUE(fLT(&low, &Record().Macaulay) && fLT(&Record().Macaulay, &high));
  });
  // No exact price is expected here, only a computation without a message; the direction is
  // checked next.
  Solve(h, {{4, L"4"}}, 5, {});
  h.RunOnCalc([](CCalc &) {
    const zqreal par = ZQLit("100");
    EXPECT_TRUE(fLT(&par, &Record().PriceBond)) << "a lower yield prices above par";
  });
  // Settlement after maturity: the routine's message, nothing stored.
  Type(h, 0, L"2030.0101");
  Focus(h, kFieldEdit, 4);
  Compute(h);
  EXPECT_TRUE(MessageShown(h));
  // The yield of 4 typed earlier must survive the failed solve.
  h.RunOnCalc([](CCalc &) { EXPECT_TRUE(Is(Record().YieldBond, L"4")); });
}

// The "Annual" box checked gives one coupon a year and leaves the semi-annual flag clear.
TEST(FinanceWorksheets, TheAnnualBoxSelectsAnnualCoupons) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetBond);
  const struct {
    long checked;
    bool semiAnnual;
    // All three prices lie below 100 because the yield of 6 is above the coupon of 5.
    const wchar_t *price;
  } cases[] = {{1, false, L"93.2907737679"}, {0, true, L"93.2317692817"}, {1, false, L"93.2907737679"}};
  // The annual case runs before and after the semi-annual one, so its price must come back exactly
  // once the box is checked again.
  for (const auto &c : cases) {
    Focus(h, kFieldCheck, 1);
    h.RunOnCalc([&](CCalc &) {
      Finance::ViewWindow()->ChangeCheckValue(c.checked);
      EXPECT_EQ(Record().Has(Finance::SemiAnnual), c.semiAnnual) << c.checked;
    });
    Solve(h, {{0, L"2018.0315"}, {1, L"2027.0101"}, {2, L"5"}, {4, L"6"}}, 5, {{5, c.price}});
  }
}

TEST(FinanceWorksheets, BlackScholesPricesTheCallAndThePut) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  OpenWorksheet(h, Finance::WorksheetBlackScholes);
  // Before the first computation both prices read 0, the put as the call.
  EXPECT_TRUE(FieldIs(h, 6, L"0"));
  EXPECT_TRUE(FieldIs(h, 7, L"0")) << "the put is no undefined result";
  // The computation does not depend on the focused field: the focus is on an input, and both
  // prices are filled in.
  Solve(h, {{0, L"100"}, {1, L"100"}, {2, L"1"}, {3, L"5"}, {4, L"20"}}, 0, {{6, L"10.4505835722"}});
  // The put from the normal tail function: 5.57352602226 within its accuracy.
  const zqreal put = FieldReal(h, 7);
  h.RunOnCalc([&](CCalc &) {
    EXPECT_EQ(Finance::ViewWindow()->highlight, (1u << 6) | (1u << 7));
    EXPECT_TRUE(fEQ(&put, &Record().BSPut));
    // Put-call parity gives the same figure: 10.4505835722 - 100 + 100 * e^-0.05 = 5.57352602. The
    // put is compared within a tolerance, unlike the call, which must match all its digits.
    const zqreal exact = ZQLit("5.57352602226"), tolerance = ZQLit("0.0000000001");
    zqreal off;
    firadd(&put, &exact, &off, true);
    fiabs2(&off, &off);
    EXPECT_TRUE(fLT(&off, &tolerance));
  });
}

}  // namespace
