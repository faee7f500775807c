// Equality (== and EQ) and inequality (<> and ≠).
#include <cwchar>

#include "builtins/compare_internal.h"
#include "builtins/unitcmd.h"
#include "objects/units/unit.h"

// CompareObjects answers 0 for equal and -1 for different; any other code is passed on as the
// error number.
TZQObj *CallEQ(const TZQVarFuncDef *, const TZQObj **args, long) {
  const int code = TZQObj::CompareObjects(args[0], args[1]);
  if (code == 0) return CmpTruth(true);
  if (code == -1) return CmpTruth(false);
  return TZQObj::NewError(Errors(code));
}

// A call on either side counts as symbolic, so the operands go unchanged into a new call of the
// same row; 2 = 2 has none and gives 1.
TZQObj *CallEqual(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (args[0]->Kind() != ZQObjCall && args[1]->Kind() != ZQObjCall) return CallEQ(row, args, n);
  TZQObj *equation = TZQObj::NewFuncVar(row, const_cast<TZQObj *>(args[0]), const_cast<TZQObj *>(args[1]));
  return equation != nullptr ? equation : TZQObj::NewError(ERInsufisantMemory);
}

namespace {

bool IsComplexPair(const TZQObj *a, const TZQObj *b) {
  return ArithIsScalar(a) && ArithIsScalar(b) && (a->Kind() == ZQObjComplex || b->Kind() == ZQObjComplex);
}

uint64_t IntWord(const TZQObj *o) { return o->Int()->word; }

}  // namespace

TZQObj *CallNotEqual(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  const TZQObj *b = args[1];
  // Must precede the real test: two integers give an integer 1 or 0 in the left operand's base,
  // not a shared real.
  if (a->Kind() == ZQObjInt && b->Kind() == ZQObjInt) {
    return CmpIntResult(IntWord(a) != IntWord(b) ? 1 : 0, a);
  }
  if (ArithIsScalarReal(a) && ArithIsScalarReal(b)) {
    zqreal x;
    zqreal y;
    ArithReal(a, &x);
    ArithReal(b, &y);
    return CmpTruth(fNE(&x, &y));
  }
  if (IsComplexPair(a, b)) {
    ZQ_Complex x;
    ZQ_Complex y;
    ArithComplex(a, &x);
    ArithComplex(b, &y);
    return CmpTruth(!cEQ(&x, &y));
  }
  if (a->Kind() == ZQObjString && b->Kind() == ZQObjString) {
    // The length test comes first, so wmemcmp stays within both texts; counting by length also
    // compares characters after an embedded zero.
    const bool same = a->length == b->length && wmemcmp(a->String()->Text(), b->String()->Text(), a->length) == 0;
    return CmpTruth(!same);
  }
  if (a->Kind() == ZQObjMatrix && b->Kind() == ZQObjMatrix) {
    return CmpTruth(!MatEQ(a->Matrix(), b->Matrix()));
  }
  if (a->Kind() == ZQObjUnit && b->Kind() == ZQObjUnit) {
    // Here -1 means equal, unlike in CallEQ, so both -2 (less) and 0 (greater) yield true.
    const int code = CompareUnits(a, b);
    if (!CmpUnitCode(code)) return TZQObj::NewError(Errors(code));
    return CmpTruth(code != -1);
  }
  return TZQObj::NewError(ERBadArguementType);
}
