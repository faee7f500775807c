// The constants, the names that stay symbolic, and the derivatives of constants and variables.
#include "builtins/vars_internal.h"
#include "decimal/complex.h"
#include "decimal/constants.h"
#include "objects/eval/evalteller.h"

TZQObj *CallConstant(const TZQVarFuncDef *row, const TZQObj **, long) {
  return ZQStaticReal(static_cast<const zqreal *>(row->paramAddress));
}

TZQObj *CallImaginaryUnit(const TZQVarFuncDef *, const TZQObj **, long) {
  return TZQObj::NewComplex(&ZQ_i.re, &ZQ_i.im);
}

// The call of the running frame; called from outside the evaluator, a new call of the row.
TZQObj *CallSelf(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  if (teller.env != nullptr && teller.env->top != nullptr) return teller.env->top->object;
  return TZQObj::NewFuncVar(row, const_cast<TZQObj *const *>(args), args != nullptr ? n : 0);
}

TZQObj *DeriveConstant(const TZQObj *, const TZQObj *, bool) { return ZQObjZero(); }

TZQObj *DeriveVariable(const TZQObj *call, const TZQObj *variable, bool) {
  const bool same =
      variable != nullptr && variable->Kind() == ZQObjCall && variable->Function()->row == call->Function()->row;
  return same ? ZQStaticReal(&ZQ_1) : ZQObjZero();
}
