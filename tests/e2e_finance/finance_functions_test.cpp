// The Finance app's functions from Home: each worksheet's computation from arguments, the forms
// the flows of the cash-flow functions take, and the errors of what they refuse.
#include <gtest/gtest.h>

#include "tests/e2e_finance/finance_session.h"

namespace {

using namespace financesession;

// The real an entry gives, not-a-number when it gives none.
zqreal RealOf(const wchar_t *entry) {
  zqreal v = ZQ_NaN;
  TZQObj *r = EvalText(entry);
  if (r != nullptr && !r->IsError()) NumservGetReal(r, &v);
  if (r != nullptr && r->refCount == 0) r->Delete();
  return v;
}

TEST(FinanceFunctions, EachComputesItsWorksheetsResult) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  const struct {
    const wchar_t *entry, *value;
  } cases[] = {
      {L"TvmNbPmt(5,-1000,0,2000)", L"166.701656749"},
      {L"TvmNbPmt(5,-1000,0,2000,1)", L"14.2066990829"},
      {L"TvmPMT(360,6,200000,0)", L"-1199.10105031"},
      {L"TvmFV(10,0,0,-100,1)", L"1000"},
      {L"IntConvEff(12,12)", L"12.6825030132"},
      {L"DateDays(2017.0101,2017.0301)", L"59"},
      {L"DateDays(2017.0101,2017.0301,1)", L"60"},
      {L"CashFlowIRR([-100,60,60])", L"13.0662386292"},
      {L"CashFlowIRR({-100,60,60})", L"13.0662386292"},
      {L"CashFlowIRR({-100,{60,2}})", L"13.0662386292"},
      {L"CashFlowIRR([[-100,1],[60,2]])", L"13.0662386292"},
      {L"CashFlowIRR({-100,60,60},12)", L"156.79486355"},
      {L"CashFlowTotal({-100,60,60})", L"20"},
      {L"BrkEvQuant(1000,5,10,0)", L"200"},
      {L"BrkEvProfit(1000,300,5,10)", L"500"},
      {L"PercentMarkup(80,100)", L"20"},  // of the price
      {L"PercentMargin(80,100)", L"25"},  // of the cost
      {L"ChangePrice(80,25,0)", L"100"},
      {L"ChangePrice(80,50,1)", L"160"},
      {L"ChangeNew(50,150,0)", L"75"},
      {L"PercentChange(50,75)", L"50"},
      {L"BondYield(2017.0101,2027.0101,5,100,100,0,0)", L"5"},
  };
  for (const auto &c : cases) h.RunOnCalc([&](CCalc &) { EXPECT_TRUE(Is(RealOf(c.entry), c.value)) << c.entry; });
}

TEST(FinanceFunctions, ListsComeBackAsRowsOrPairs) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *entry;
      long rows, columns;
      const wchar_t *first;                                              // the first value
    } cases[] = {{L"Depreciate(0,1000,0,4.2)", 5, 2, L"238.095238095"},  // a life of 4.2 years in 5 rows
                 {L"Depreciate(0,1000,100,4.2)", 5, 3, L"214.285714286"},
                 {L"Depreciate(0,1000,0,4,7)", 5, 2, L"125"},  // six months of the first year
                 {L"BlackScholes(100,100,1,5,20,0)", 2, 0, L"10.4505835722"}};
    for (const auto &c : cases) {
      TZQObj *r = EvalText(c.entry);
      ASSERT_NE(r, nullptr) << c.entry;
      ASSERT_EQ(r->Kind(), ZQObjList) << c.entry;
      const auto *list = static_cast<const TZQObj::SList *>(r);
      EXPECT_EQ(list->Length(), c.rows) << c.entry;
      for (long i = 0; c.columns > 0 && i < list->Length(); ++i) {
        ASSERT_EQ(list->Item(i)->Kind(), ZQObjList) << c.entry;
        EXPECT_EQ(static_cast<const TZQObj::SList *>(list->Item(i))->Length(), c.columns) << c.entry;
      }
      const TZQObj *first = c.columns > 0 ? static_cast<const TZQObj::SList *>(list->Item(0))->Item(0) : list->Item(0);
      zqreal v = ZQ_NaN;
      EXPECT_TRUE(NumservGetReal(first, &v) && Is(v, c.first)) << c.entry;
      if (r->refCount == 0) r->Delete();
    }
  });
}

// Value (row, column) of the list of lists an entry gives (counted from 1), not-a-number when it
// has none; rows receives the number of rows.
zqreal CellOf(const wchar_t *entry, long row, long column, long &rows) {
  zqreal v = ZQ_NaN;
  rows = 0;
  TZQObj *r = EvalText(entry);
  if (r != nullptr && r->Kind() == ZQObjList) {
    const auto *list = static_cast<const TZQObj::SList *>(r);
    rows = list->Length();
    const TZQObj *line = row <= rows ? list->Item(row - 1) : nullptr;
    if (line != nullptr && line->Kind() == ZQObjList) {
      const auto *cells = static_cast<const TZQObj::SList *>(line);
      if (column <= cells->Length()) NumservGetReal(cells->Item(column - 1), &v);
    }
  }
  if (r != nullptr && r->refCount == 0) r->Delete();
  return v;
}

// A prorated first year makes the schedule one fiscal year longer than the life, the methods with
// an acquisition date taking their first month from it, and the last row ends at the salvage.
TEST(FinanceFunctions, DepreciateRunsToTheSalvageValue) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *entry;
      long rows, row, column;
      const wchar_t *value;
    } cases[] = {
        {L"Depreciate(4,1000,0,5,2017.0401)", 6, 1, 1, L"150"},
        {L"Depreciate(4,1000,0,5,2017.0401)", 6, 6, 1, L"50"},
        {L"Depreciate(4,1000,0,5,2017.0401)", 6, 6, 2, L"0"},
        {L"Depreciate(4,1000,100,5,2017.0401)", 6, 6, 3, L"100"},
        {L"Depreciate(4,1000,100,5,2017.0101)", 5, 5, 3, L"100"},  // a whole first year
        {L"Depreciate(4,1000,100,5)", 5, 1, 1, L"180"},            // the default date, 1 January
        {L"Depreciate(5,1000,0,2,2017.0401)", 3, 3, 1, L"125"},    // straight line under 3 years
        {L"Depreciate(5,1000,0,5,2017.0401)", 5, 5, 2, L"0"},      // degressive within its life
        {L"Depreciate(0,1000,0,4.2)", 5, 1, 1, L"238.095238095"},
        {L"Depreciate(0,1000,0,4.2)", 5, 5, 1, L"47.619047619"},
        {L"Depreciate(0,1000,0,4.2)", 5, 5, 2, L"0"},
        {L"Depreciate(0,1000,0,4.2,4)", 6, 6, 1, L"11.9047619048"},
        {L"Depreciate(0,1000,0,4.2,4)", 6, 6, 2, L"0"},
    };
    for (const auto &c : cases) {
      long rows = 0;
      const zqreal v = CellOf(c.entry, c.row, c.column, rows);
      EXPECT_EQ(rows, c.rows) << c.entry;
      EXPECT_TRUE(Is(v, c.value)) << c.entry << " " << c.row << "," << c.column;
    }
  });
}

// Both prices to 12 digits, also where each is a small difference of large terms: a short expiry,
// a strike far from the spot.
TEST(FinanceFunctions, BlackScholesKeepsTwelveDigits) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  h.RunOnCalc([](CCalc &) {
    const struct {
      const wchar_t *entry, *call, *put;
    } cases[] = {
        {L"BlackScholes(100,100,0.0001,5,20,0)", L"0.0800384920247", L"0.0795384932747"},
        {L"BlackScholes(100,100,0.000001,5,20,2)", L"0.00798034540518", L"0.00797734540529"},
        {L"BlackScholes(100,100,1,5,20,0)", L"10.4505835722", L"5.57352602226"},
        {L"BlackScholes(200,100,1,5,20,0)", L"104.877724234", L"0.000666684395113"},
        {L"BlackScholes(100,60,0.5,3,25,0)", L"40.898945782", L"0.00566215813653"},
        {L"BlackScholes(100,70,0.25,3,20,0)", L"30.5233107172", L"0.000274554516243"},
        {L"BlackScholes(50,100,1,5,20,0)", L"0.00239941755331", L"45.1253418676"},
    };
    for (const auto &c : cases) {
      TZQObj *r = EvalText(c.entry);
      ASSERT_TRUE(r != nullptr && r->Kind() == ZQObjList) << c.entry;
      const auto *list = static_cast<const TZQObj::SList *>(r);
      ASSERT_EQ(list->Length(), 2) << c.entry;
      zqreal call = ZQ_NaN, put = ZQ_NaN;
      NumservGetReal(list->Item(0), &call);
      NumservGetReal(list->Item(1), &put);
      EXPECT_TRUE(Is(call, c.call)) << c.entry;
      EXPECT_TRUE(Is(put, c.put)) << c.entry;
      if (r->refCount == 0) r->Delete();
    }
  });
}

TEST(FinanceFunctions, WhatTheyRefuse) {
  CCalcFolder folder;
  CCalcHarness h;
  StartFinance(h);
  const struct {
    const wchar_t *entry;
    long code;
  } cases[] = {
      {L"CashFlowIRR({})", ERInvalidInput},
      {L"CashFlowIRR({-100,{60,1.5}})", ERInvalidInput},
      {L"CashFlowIRR({-100,{60,-1}})", ERInvalidInput},
      {L"CashFlowIRR([[-100,1,1],[60,2,1]])", ERInvalidInput},
      {L"CashFlowIRR({-100,60},0)", ERInvalidInput},
      {L"CashFlowIRR({100,60})", ERNoSol},
      {L"TvmNbPmt(5,-1000,0,2000,0)", ERInvalidPPYR},
      {L"Depreciate(6,1000,0,5)", ERInvalidInput},
      {L"Depreciate(4,1000,0,5,2017.0101,200)", ERInvalidInput},
      {L"Depreciate(0,1000,0,10000)", ERInvalidInput},
      {L"DateDays(2017.0230,2017.0301)", ERInvalidInput},
      {L"BrkEvQuant(1000,5,5,0)", ERDivZ},
  };
  for (const auto &c : cases) EXPECT_EQ(ErrorOf(h, c.entry), c.code) << c.entry;
}

}  // namespace
