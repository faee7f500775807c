// Differentiation of an expression through the derivative handlers of its rows.
#include "objects/eval/names.h"
#include "objects/eval/numserv.h"
#include "objects/core/vardef.h"
#include "decimal/constants.h"

namespace {

// Whether the call is the variable itself: calls of the same row without arguments, or calls of
// equal names.
bool IsTheVariable(const TZQObj *call, const TZQObj *var) {
  if (var->Kind() != ZQObjCall) return false;
  const TZQObj::SFunction *a = call->Function(), *b = var->Function();
  if (a->ArgCount() != 0 || b->ArgCount() != 0) return false;
  if (a->row) return a->row == b->row;
  return !b->row && a->callee && b->callee && TZQObj::CompareObjects(a->callee, b->callee) == 0;
}

}  // namespace

TZQObj *Derive(TZQObj *expr, TZQObj *var, bool symbolic) {
  if (!expr || !var) return ZQStaticError(ERInvalidInput);
  switch (expr->Kind()) {
    case ZQObjReal:
    case ZQObjInt:
    case ZQObjComplex:
    case ZQObjMatrix:
      return ZQStaticReal(&ZQ_0);
    case ZQObjCall:
      break;
    default:
      return ZQStaticError(ERInvalidInput);
  }
  if (IsTheVariable(expr, var)) return ZQStaticReal(&ZQ_1);
  TZQObj::SFunction *call = expr->Function();
  const TZQVarFuncDef *resolved = nullptr;
  if (!call->row && call->callee && call->callee->Kind() == ZQObjIdnt) {
    if (!GetUserObject(nullptr, call->callee->Idnt(), &resolved, true, false)) return ZQStaticError(ERInvalidInput);
    call->row = resolved;
  }
  TZQObj *result =
      call->row && call->row->derive ? call->row->derive(expr, var, symbolic) : ZQStaticError(ERInvalidInput);
  if (resolved) {
    call->row = nullptr;
    VarFuncDefFree(resolved);
  }
  return result;
}
