// The direct trigonometric functions and their reciprocals.
#include "builtins/arith_internal.h"
#include "builtins/elem.h"
#include "builtins/elem_internal.h"
#include "objects/eval/calc_state.h"
#include "decimal/transcendental.h"

namespace {

using ComplexTrig = Errors (*)(const ZQ_Complex *, ZQ_Complex *, TAngleMode);

Errors ComplexTan(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) { return cTan(z, r, m, true); }
Errors ComplexCot(const ZQ_Complex *z, ZQ_Complex *r, TAngleMode m) { return cTan(z, r, m, false); }

// The packed SI signature of a plane angle: radian to the power 1 and nothing else.
constexpr unsigned long long kPlaneAngle = 0x0001000000000000ULL;

// An angle unit is converted to radians; the result is a plain real. A unit of another quantity,
// or one whose value is not a real value, is invalid input.
TZQObj *UnitTrig(const TZQObj *a, TTrigOp op) {
  const TZQObj *value = a->Unit()->value;
  zqreal x = ZQ_0;
  if (value == nullptr) return TZQObj::NewError(ERInvalidInput);
  if (ArithIsScalarReal(value)) {
    ArithReal(value, &x);
  } else if (value->Kind() == ZQObjComplex && zqIsZero(&value->Complex()->Value()->im)) {
    x = value->Complex()->Value()->re;
  } else {
    return TZQObj::NewError(ERInvalidInput);
  }
  zqreal factor = ZQ_0, radians = ZQ_0, r = ZQ_0;
  if (a->Unit()->GetUBaseMultiplier(&factor) != kPlaneAngle) {
    return TZQObj::NewError(ERInvalidInput);
  }
  const Errors e = fimul(&x, &factor, &radians);
  if (e > ERInexact) return TZQObj::NewError(e);
  return ArithRealResult(fitrig(&radians, &r, op, AngleRadians), &r, false);
}

// A real argument carrying the degrees-minutes-seconds flag is an angle in degrees; complex
// arguments are always taken in radians.
TZQObj *DirectTrig(const TZQObj *a, TTrigOp op, ComplexTrig complexRoutine) {
  if (ArithIsScalarReal(a)) {
    zqreal x = ZQ_0, r = ZQ_0;
    ArithReal(a, &x);
    const TAngleMode mode = ArithHasDms(a) ? AngleDegrees : ElemAngleMode();
    return ArithRealResult(fitrig(&x, &r, op, mode), &r, false);
  }
  if (a->Kind() == ZQObjComplex) {
    ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
    ArithComplex(a, &z);
    return ArithComplexResult(complexRoutine(&z, &c, AngleRadians), &c, 0);
  }
  if (a->Kind() == ZQObjUnit) return UnitTrig(a, op);
  return TZQObj::NewError(ERBadArguementType);
}

// 1/f(x): an error of f is returned as it is; a division by an exact zero is an infinite result.
TZQObj *Reciprocal(TZQEvaluate f, const TZQObj **args, long n) {
  TZQObj *r = f(nullptr, args, n);
  if (r->IsError()) return r;
  r->IncRef();
  TZQObj *inv = ArithCall(CallInverse, r);
  TZQObj::Release(r);
  if (inv->IsError() && inv->Error()->Code() == ERDivZ) {
    TZQObj::Release(inv);
    return TZQObj::NewError(ERInfiniteResult);
  }
  return inv;
}

// f(1/x): the error of the reciprocal (division by zero for 0) is returned as it is.
TZQObj *OfReciprocal(TZQEvaluate f, const TZQObj **args) {
  TZQObj *inv = ArithCall(CallInverse, args[0]);
  if (inv->IsError()) return inv;
  inv->IncRef();
  TZQObj *r = ArithCall(f, inv);
  TZQObj::Release(inv);
  return r;
}

}  // namespace

TAngleMode ElemAngleMode() { return CalcAngleMode(); }

TZQObj *CallSIN(const TZQVarFuncDef *, const TZQObj **args, long) { return DirectTrig(args[0], TrigSin, cSin); }
TZQObj *CallCOS(const TZQVarFuncDef *, const TZQObj **args, long) { return DirectTrig(args[0], TrigCos, cCos); }
TZQObj *CallTAN(const TZQVarFuncDef *, const TZQObj **args, long) { return DirectTrig(args[0], TrigTan, ComplexTan); }
TZQObj *CallCOT(const TZQVarFuncDef *, const TZQObj **args, long) { return DirectTrig(args[0], TrigCot, ComplexCot); }
TZQObj *CallCSC(const TZQVarFuncDef *, const TZQObj **args, long n) { return Reciprocal(CallSIN, args, n); }
TZQObj *CallSEC(const TZQVarFuncDef *, const TZQObj **args, long n) { return Reciprocal(CallCOS, args, n); }
TZQObj *CallACSC(const TZQVarFuncDef *, const TZQObj **args, long) { return OfReciprocal(CallASIN, args); }
TZQObj *CallASEC(const TZQVarFuncDef *, const TZQObj **args, long) { return OfReciprocal(CallACOS, args); }
