// The store handlers of the Finance worksheet variables: a real within the field's range, a date,
// and the percentages that also record which of the two was entered last. A refused store is the
// error of code 24 and changes nothing.
#include "apps/finance/finance_vars.h"

#include <cstdlib>
#include <vector>

#include "apps/finance/finance_app.h"
#include "apps/finance/finance_cashflow.h"
#include "apps/finance/finance_functions.h"
#include "kit/core/app.h"
#include "kit/core/app_vars.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "widgets/date/date_picker.h"

namespace Finance {

namespace {

// The real field of a row (its param the field's byte offset in the worksheet record / 4).
zqreal *FieldOf(TFinanceData &d, const TZQVarFuncDef *row) {
  // The offset is added to a byte pointer, so a param of 3 reaches byte 12 of the record. Nothing
  // here checks the range: the row's param must lead to a real field.
  return reinterpret_cast<zqreal *>(reinterpret_cast<unsigned char *>(&d.numb) + size_t(row->param) * 4);
}

}  // namespace

// Only not-a-number is refused, so infinities pass here, unlike in the checks below that ask for a
// finite value.
bool AnyReal(const TFinanceData::TNumb &, const zqreal &v) { return !zqIsNaN(&v); }
// The bound itself is refused: -100 fails and -99.99 passes.
bool AboveMinus100(const TFinanceData::TNumb &, const zqreal &v) {
  const zqreal lowest = ZQLit("-100");
  return zqIsFinite(&v) && fLT(&lowest, &v);
}
bool Positive(const TFinanceData::TNumb &, const zqreal &v) { return zqIsFinite(&v) && fLT(&ZQ_0, &v); }
bool YearFirstDate(const TFinanceData::TNumb &, const zqreal &v) { return CDatePicker::VerifyDate(v, false); }

TZQObj *FieldGet(const TZQVarFuncDef *row, const TZQObj **, long) {
  TFinanceData *d = FinanceDataOf(AppOfRow(row));
  if (d == nullptr) return ZQStaticError(ERInvalidInput);
  return TZQObj::NewReal(FieldOf(*d, row));
}

// The value is converted and checked before the field is written, so a refusal leaves the record
// as it was. The result is built from the accepted value, so a change that after makes to the
// field does not show in it.
TZQObj *FieldSet(TFieldCheck accept, void (*after)(TFinanceData::TNumb &), const TZQVarFuncDef *row, TZQObj *value) {
  CApp *app = AppOfRow(row);
  TFinanceData *d = FinanceDataOf(app);
  zqreal v;
  if (d == nullptr || value == nullptr || !NumservGetReal(value, &v) || !accept(d->numb, v))
    return ZQStaticError(ERInvalidInput);
  // Clears the two members beside the number, so the field does not take over what the fetched
  // real carried there.
  v.refCount = 0;
  v.type = 0;
  *FieldOf(*d, row) = v;
  // Runs once the field holds the new value, because after sees only the record.
  if (after != nullptr) after(d->numb);
  app->state |= AppStateSave | AppStatePlot;
  return TZQObj::NewReal(&v);
}

TZQObj *CashFlowSet(TFieldCheck accept, const TZQVarFuncDef *row, TZQObj *value) {
  // Every store, even a refused one, first marks the results not computed.
  if (TFinanceData *d = FinanceDataOf(AppOfRow(row))) d->numb.CashFlow.ForgetResults();
  return FieldSet(accept, nullptr, row, value);
}

TZQObj *CashFlowResultGet(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TFinanceData *d = FinanceDataOf(AppOfRow(row));
  if (d == nullptr) return ZQStaticError(ERInvalidInput);
  // Not-a-number in the field is the mark for "not computed". A result that stays not-a-number is
  // therefore computed again at the next read.
  if (zqIsNaN(FieldOf(*d, row))) ComputeCashFlowResults(d->numb.CashFlow);
  return FieldGet(row, args, n);
}

// 1 and 12 pass; 0, 0.5 and infinity do not.
bool FlowsPerYear(const TFinanceData::TNumb &, const zqreal &v) {
  return zqIsFinite(&v) && fiInteger(&v) && !fLT(&v, &ZQ_1);
}

namespace {

// An index of CFData: a whole number.
bool IndexOf(const TZQObj *arg, long *out) {
  zqreal v;
  // Negative whole numbers pass, so each caller applies its own range. 2.5 is refused rather than
  // rounded, and out is then left unset.
  if (arg == nullptr || !NumservGetReal(arg, &v) || !zqIsFinite(&v) || !fiInteger(&v)) return false;
  *out = zq::FloorToLong(v);
  return true;
}

TZQObj *Pair(const TCashFlow &cf, long k) {
  const zqreal amount = FlowField(cf, k, 0), count = FlowField(cf, k, 1);
  TZQObj *items[2] = {TZQObj::NewReal(&amount), TZQObj::NewReal(&count)};
  return TZQObj::NewList(items, 2, -1);
}

// Zero is allowed, unlike in FlowsPerYear.
bool WholeCount(const zqreal &v) { return zqIsFinite(&v) && fiInteger(&v) && !zqIsNeg(&v); }

}  // namespace

// The number of indices n selects the shape of the result: the whole list, one pair or one field.
// Reading is strict about the flow index, whereas CFDataSet also takes negative ones and ones past
// the end.
TZQObj *CFDataGet(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TFinanceData *d = FinanceDataOf(AppOfRow(row));
  if (d == nullptr) return ZQStaticError(ERInvalidInput);
  const TCashFlow &cf = d->numb.CashFlow;
  if (n == 0) {
    std::vector<TZQObj *> items;
    for (long k = 0; k < cf.FlowCount(); ++k) items.push_back(Pair(cf, k));
    return TZQObj::NewList(items.data(), long(items.size()), -1);
  }
  long i = 0, j = 0;
  if (!IndexOf(args[0], &i) || i < 0 || i >= cf.FlowCount()) return ZQStaticError(ERInvalidInput);
  if (n == 1) return Pair(cf, i);
  if (!IndexOf(args[1], &j) || j < 1 || j > 2) return ZQStaticError(ERInvalidInput);
  // The second index counts from 1 and the fields from 0, so j = 2 reads field 1, the count.
  const zqreal v = FlowField(cf, i, j - 1);
  return TZQObj::NewReal(&v);
}

TZQObj *CFDataSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  CApp *app = AppOfRow(row);
  TFinanceData *d = FinanceDataOf(app);
  if (d == nullptr || value == nullptr) return ZQStaticError(ERInvalidInput);
  TCashFlow &cf = d->numb.CashFlow;
  // Done before the value is looked at, so the results are also recomputed after a store that is
  // refused below.
  cf.ForgetResults();
  app->state |= AppStateSave | AppStatePlot;
  if (n == 0) {
    // An empty list clears the flows.
    if (value->Kind() == ZQObjList && static_cast<const TZQObj::SList *>(value)->Length() == 0) {
      cf.FreeFlows();
      return value;
    }
    std::vector<zqreal> flows;
    if (!FlowsOf(value, flows)) return ZQStaticError(ERInvalidInput);
    // The packed copy is complete before the old flows are freed, so a value that does not convert
    // or a failed allocation keeps them. The record then owns the new block.
    auto *list = static_cast<uint64_t *>(malloc(flows.size() * sizeof(uint64_t)));
    if (list == nullptr) return ZQStaticError(ERInsufisantMemory);
    for (size_t k = 0; k < flows.size(); ++k) list[k] = fPack(&flows[k]);
    cf.FreeFlows();
    cf.flows = list;
    cf.count = int64_t(flows.size());
    return value;
  }
  // What flow i receives: both fields, or field j.
  long i = 0, j = 0;
  // A plain number stored with one index keeps this count of 1: storing 500 gives the flow {500,
  // 1}.
  zqreal amount = ZQ_0, count = ZQ_1;
  if (!IndexOf(args[0], &i)) return ZQStaticError(ERInvalidInput);
  if (n == 2) {
    // With two indices, amount carries the new value of whichever field j names, which is why the
    // next check tests it as a count when j is 2.
    if (!IndexOf(args[1], &j) || j < 1 || j > 2 || !NumservGetReal(value, &amount))
      return ZQStaticError(ERInvalidInput);
    if (j == 2 && !WholeCount(amount)) return ZQStaticError(ERInvalidInput);
  } else {
    std::vector<zqreal> one;
    if (value->Kind() == ZQObjList && static_cast<const TZQObj::SList *>(value)->Length() == 2) {
      const auto *list = static_cast<const TZQObj::SList *>(value);
      if (!NumservGetReal(list->Item(0), &amount) || !NumservGetReal(list->Item(1), &count))
        return ZQStaticError(ERInvalidInput);
    } else if (value->Kind() == ZQObjComplex) {
      // A complex value serves as a pair: 500+3i means amount 500, count 3.
      amount = value->Complex()->Value()->re;
      count = value->Complex()->Value()->im;
    } else if (!NumservGetReal(value, &amount)) {
      return ZQStaticError(ERInvalidInput);
    }
    if (!WholeCount(count)) return ZQStaticError(ERInvalidInput);
  }
  // Placement: past the end appends, a negative index inserts before flow -i-1.
  const long flows = cf.FlowCount();
  // With five flows, indices 7 and -5 both become 5 and append, while -2 inserts at position 1.
  // All value checks come earlier, so a refused value never leaves an inserted flow behind.
  if (i >= flows || -i >= flows) i = flows;
  if (i == flows) {
    if (!InsertFlow(cf, flows)) return ZQStaticError(ERInsufisantMemory);
  } else if (i < 0) {
    i = -i - 1;
    if (!InsertFlow(cf, i)) return ZQStaticError(ERInsufisantMemory);
  }
  if (n == 2) {
    SetFlowField(cf, i, j - 1, amount);
  } else {
    SetFlowField(cf, i, 0, amount);
    SetFlowField(cf, i, 1, count);
  }
  return value;
}

}  // namespace Finance
