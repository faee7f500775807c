// ARG, CONJ, IM and RE: the parts of a number. Lists never reach these handlers (their rows map
// over lists).
#include "builtins/arith_internal.h"
#include "builtins/elem_internal.h"
#include "builtins/evalcmd.h"
#include "decimal/constants.h"

namespace {

// A part of a complex number as a real: not-a-number is an undefined result.
TZQObj *Part(const zqreal *x) {
  if (zqIsNaN(x)) return TZQObj::NewError(ERUndefinedResult);
  zqreal r = *x;
  return ArithRealResult(ERNone, &r, false);
}

}  // namespace

TZQObj *CallARG(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  if (a->Kind() == ZQObjComplex) {
    ZQ_Complex z;
    ArithComplex(a, &z);
    zqreal r;
    return ArithRealResult(cArg(&z, &r, ElemAngleMode()), &r, false);
  }
  if (!ArithIsScalarReal(a)) return TZQObj::NewError(ERBadArguementType);
  zqreal x;
  ArithReal(a, &x);
  if (zqIsNaN(&x)) return TZQObj::NewError(ERUndefinedResult);
  if (zqIsZero(&x) && zqIsFinite(&x)) return TZQObj::NewError(ERInvalidInput);
  if (!zqIsNeg(&x)) return TZQObj::NewReal(0);
  const TAngleMode mode = ElemAngleMode();
  zqreal half = mode == AngleDegrees ? ZQ_180 : mode == AngleGrads ? ZQ_200 : ZQ_PI;
  return ArithRealResult(ERNone, &half, false);
}

TZQObj *CallCONJ(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  if (ArithIsScalarReal(a)) return const_cast<TZQObj *>(a);
  if (a->Kind() != ZQObjComplex) return TZQObj::NewError(ERBadArguementType);
  ZQ_Complex z;
  ArithComplex(a, &z);
  // A zero imaginary part stays non-negative.
  if (zqIsZero(&z.im) && zqIsFinite(&z.im))
    z.im.kind = ZQKindPos;
  else
    z.im.kind = static_cast<decltype(z.im.kind)>(-z.im.kind);
  return ArithComplexResult(ERNone, &z, ArithDisplayBits(a));
}

TZQObj *CallIM(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  if (ArithIsScalarReal(a)) return TZQObj::NewReal(0);
  if (a->Kind() != ZQObjComplex) return TZQObj::NewError(ERBadArguementType);
  return Part(&a->Complex()->Value()->im);
}

TZQObj *CallRE(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  if (ArithIsScalarReal(a)) return const_cast<TZQObj *>(a);
  if (a->Kind() != ZQObjComplex) return TZQObj::NewError(ERBadArguementType);
  return Part(&a->Complex()->Value()->re);
}
