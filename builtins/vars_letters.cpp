// The built-in variables A-Z, θ, Z0-Z9, M0-M9 and L0-L9.
#include "builtins/vars_internal.h"
#include "decimal/constants.h"
#include "objects/eval/access.h"

namespace {

// The slot takes the value itself: one reference more on it, one less on the old object.
TZQObj *Replace(TZQObj **slot, TZQObj *value) {
  value->IncRef();
  TZQObj::Release(*slot);
  *slot = value;
  return value;
}

// Whether the slot's object may be overwritten: a heap object of that kind held by the slot alone.
bool OnlyHolder(const TZQObj *o, uint8_t kind) {
  return o != nullptr && o->IsHeap() && o->refCount == 1 && o->Kind() == kind;
}

}  // namespace

TZQObj *GetRealVar(const TZQVarFuncDef *row, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  return CalcState->RARZT[row->param];
}

// A real is kept as it is. A complex with zero imaginary part and an integer become a real, written
// into the variable's own object when nothing else holds it, so that a counter allocates nothing.
TZQObj *SetRealVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQObj **slot = &CalcState->RARZT[row->param];
  if (value->Kind() == ZQObjReal) return Replace(slot, value);
  if (value->Kind() != ZQObjComplex && value->Kind() != ZQObjInt) {
    return TZQObj::NewError(ERBadArguementType);
  }
  zqreal x;
  if (!VarsRealValue(value, &x)) return TZQObj::NewError(ERBadArguementType);
  fNorm_L(ERNone, &x);
  if (OnlyHolder(*slot, ZQObjReal)) {
    (*slot)->Real()->SetValue(&x);
    return *slot;
  }
  TZQObj *real = TZQObj::NewReal(&x);
  if (real->IsError()) return real;
  return Replace(slot, real);
}

TZQObj *GetZVar(const TZQVarFuncDef *row, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  return CalcState->Z0Z9[row->param];
}

// A complex is kept as it is; a real or an integer becomes a complex with zero imaginary part.
TZQObj *SetZVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQObj **slot = &CalcState->Z0Z9[row->param];
  if (value->Kind() == ZQObjComplex) return Replace(slot, value);
  if (value->Kind() != ZQObjReal && value->Kind() != ZQObjInt) {
    return TZQObj::NewError(ERBadArguementType);
  }
  ZQ_Complex z{{}, ZQ_0};
  VarsRealValue(value, &z.re);
  fNorm_L(ERNone, &z.re);
  if (OnlyHolder(*slot, ZQObjComplex)) {
    (*slot)->Complex()->SetValue(&z);
    return *slot;
  }
  TZQObj *complex = TZQObj::NewComplex(&z.re, &z.im);
  if (complex->IsError()) return complex;
  return Replace(slot, complex);
}

TZQObj *GetMVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQMatrice **slot = CalcState->MatriceGetData(long(row->param));
  if (slot == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  return DoRclOnMatrix(*slot, args, n, ZQStaticError(ERInvalidInput));
}

TZQObj *SetMVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQMatrice **slot = CalcState->MatriceGetData(long(row->param));
  if (slot == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  return DoStoOnMatrix(slot, value, args, n, 0);
}

TZQObj *GetLVar(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQObj **slot = CalcState->ListsGetList(long(row->param));
  if (slot == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  return DoRclOnList(*slot, args, n, ZQStaticError(ERInvalidInput));
}

TZQObj *SetLVar(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TZQObj **slot = CalcState->ListsGetList(long(row->param));
  if (slot == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  return DoStoOnList(slot, value, args, n);
}
