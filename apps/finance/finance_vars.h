// The Finance app's variables that need handlers of their own (the TVM and plot-window ones use
// the framework's handlers on the data block).
#pragma once

#include "apps/finance/finance_app.h"
#include "objects/core/vardef.h"

namespace Finance {

// Method (param 0) and FinType (param 1): the worksheet number, and the depreciation method or the
// percent variant of the current worksheet.
TZQObj *WorksheetGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *WorksheetSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// A real field of the worksheet record, the row's param its byte offset in the record / 4. A store
// takes a real that accept takes (else the error of code 24, nothing changed), then runs after.
using TFieldCheck = bool (*)(const TFinanceData::TNumb &n, const zqreal &v);
TZQObj *FieldGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FieldSet(TFieldCheck accept, void (*after)(TFinanceData::TNumb &), const TZQVarFuncDef *row, TZQObj *value);
template <TFieldCheck Accept, void (*After)(TFinanceData::TNumb &) = nullptr>
TZQObj *FieldSetIf(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return FieldSet(Accept, After, row, value);
}

// The cash-flow rates and flows per year: every store first marks the results not computed. The
// results: computed first when not computed. CFData: the flows, whole (no index), one flow {amount,
// count} (one index from 0) or one field (a second index, 1 the amount, 2 the count).
TZQObj *CashFlowSet(TFieldCheck accept, const TZQVarFuncDef *row, TZQObj *value);
template <TFieldCheck Accept>
TZQObj *CashFlowSetIf(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return CashFlowSet(Accept, row, value);
}
TZQObj *CashFlowResultGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CFDataGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CFDataSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
// A whole number of flows per year from 1.
bool FlowsPerYear(const TFinanceData::TNumb &n, const zqreal &v);

bool AnyReal(const TFinanceData::TNumb &n, const zqreal &v);
bool AboveMinus100(const TFinanceData::TNumb &n, const zqreal &v);
bool Positive(const TFinanceData::TNumb &n, const zqreal &v);
// A valid date of the form YYYY.MMDD.
bool YearFirstDate(const TFinanceData::TNumb &n, const zqreal &v);
// The fiscal years of a depreciation schedule: the life rounded up, one more when the first year is
// prorated (a first month after January; for the dated methods an acquisition date, day first,
// after 1 January, which the degressive method with a life of 3 years or more spreads within its
// life). Within 1 to most.
long DepreciationYears(long method, const zqreal &life, const zqreal &firstMonth, const zqreal *dayFirstDate,
                       long most);
// What the depreciation worksheet takes into its field k (0 cost, 1 salvage, 2 life, 3 first
// month, 4 factor, 5 acquisition date).
bool DepreciationFits(const TFinanceData::TNumb &n, long k, const zqreal &v);
template <long K>
bool DepreciationField(const TFinanceData::TNumb &n, const zqreal &v) {
  return DepreciationFits(n, K, v);
}

}  // namespace Finance
