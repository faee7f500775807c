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
      const wchar_t *first;                                    // the first value
    } cases[] = {{L"Depreciate(0,1000,0,4.2)", 5, 2, L"200"},  // a life rounded up to 5 years
                 {L"Depreciate(0,1000,100,4.2)", 5, 3, L"180"},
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
