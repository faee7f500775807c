#include "apps/statistics/stat_analysis_vars.h"

#include "objects/core/vardef.h"

namespace StatAnalysisVars {

long AnalysisNamed(const TZQObj *arg, wchar_t letter) {
  if (arg == nullptr) return -1;
  const wchar_t *name = nullptr;
  // A call not yet bound to its row names it through its callee.
  if (arg->Kind() == ZQObjCall && arg->Function()->row != nullptr)
    name = arg->Function()->row->name;
  else if (arg->Kind() == ZQObjCall && arg->Function()->callee != nullptr &&
           arg->Function()->callee->Kind() == ZQObjIdnt)
    name = arg->Function()->callee->Idnt()->Name();
  else if (arg->Kind() == ZQObjIdnt)
    name = arg->Idnt()->Name();
  if (name == nullptr || name[0] != letter || name[1] < L'1' || name[1] > L'5' || name[2] != 0) return -1;
  return long(name[1] - L'1');
}

TZQObj *Quoted(TFormula &f) {
  TZQObj *obj = f.Obj();
  if (obj == nullptr) return TZQObj::NewString();
  static const TZQVarFuncDef *const quote = FindBuildInAll(L"QUOTE");
  return TZQObj::NewFuncVar(quote, obj);
}

bool IntegerOf(const TZQObj *v, long long *k) { return v != nullptr && v->IsAnInteger() && v->GetInteger(k, true); }

TFormulaStore StoreFormula(TFormula &f, TZQObj *value, bool data, TZQObj **refusal) {
  *refusal = nullptr;
  if (data && value->Kind() == ZQObjList) {
    f.SetData(value);
    return FormulaStored;
  }
  // The slot's store takes over one reference: give it one of its own.
  value->IncRef();
  TZQObj *stored = value;
  const int code = f.STO(stored);
  // The store dropped that reference when it replaced the value.
  if (stored == value) value->DecRef();
  if (code == FormulaRefused) *refusal = stored;
  return TFormulaStore(code);
}

}  // namespace StatAnalysisVars
