// The store handlers of the Finance worksheet variables: a real within the field's range, a date,
// and the percentages that also record which of the two was entered last. A refused store is the
// error of code 24 and changes nothing.
#include "apps/finance/finance_vars.h"

#include "apps/finance/finance_app.h"
#include "apps/framework/app.h"
#include "apps/framework/app_vars.h"
#include "decimal/constants.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "widgets/date/date_picker.h"

namespace Finance {

namespace {

// The real field of a row (its param the field's byte offset in the worksheet record / 4).
zqreal *FieldOf(TFinanceData &d, const TZQVarFuncDef *row) {
  return reinterpret_cast<zqreal *>(reinterpret_cast<unsigned char *>(&d.numb) + size_t(row->param) * 4);
}

}  // namespace

bool AnyReal(const TFinanceData::TNumb &, const zqreal &v) { return !zqIsNaN(&v); }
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

TZQObj *FieldSet(TFieldCheck accept, void (*after)(TFinanceData::TNumb &), const TZQVarFuncDef *row, TZQObj *value) {
  CApp *app = AppOfRow(row);
  TFinanceData *d = FinanceDataOf(app);
  zqreal v;
  if (d == nullptr || value == nullptr || !NumservGetReal(value, &v) || !accept(d->numb, v))
    return ZQStaticError(ERInvalidInput);
  v.refCount = 0;
  v.type = 0;
  *FieldOf(*d, row) = v;
  if (after != nullptr) after(d->numb);
  app->state |= AppStateSave | AppStatePlot;
  return TZQObj::NewReal(&v);
}

}  // namespace Finance
