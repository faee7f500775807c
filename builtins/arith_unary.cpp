// The unary operators √, !, the inverse, ² and NEG.
#include "builtins/arith_internal.h"
#include "decimal/constants.h"
#include "decimal/factorial.h"
#include "decimal/transcendental.h"

TZQObj *CallSQRT(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  if (ArithIsScalarReal(a)) {
    zqreal x = ZQ_0, r = ZQ_0;
    ArithReal(a, &x);
    // The root already rounded to twelve digits, which the result's rounding leaves as it is.
    if (!zqIsNeg(&x)) return ArithRealResult(fisqrt_L(&x, &r), &r, ArithHasDms(a));
    if (!ArithComplexAllowed()) return TZQObj::NewError(ERInvalidInput);
    ZQ_Complex z{x, ZQ_0};
    ZQ_Complex c{ZQ_0, ZQ_0};
    return ArithComplexResult(cSqrt(&z, &c), &c, 0);
  }
  if (a->Kind() == ZQObjComplex) {
    ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
    ArithComplex(a, &z);
    return ArithComplexResult(cSqrt(&z, &c), &c, ArithDisplayBits(a));
  }
  if (a->Kind() == ZQObjUnit) return UnitPower(a, nullptr, true);
  return TZQObj::NewError(ERBadArguementType);
}

TZQObj *CallFactorial(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  if (!ArithIsScalarReal(a)) return TZQObj::NewError(ERBadArguementType);
  zqreal x = ZQ_0, r = ZQ_0;
  ArithReal(a, &x);
  return ArithRealResult(fifact_L(&x, &r), &r, ArithHasDms(a));
}

TZQObj *CallInverse(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  switch (a->Kind()) {
    case ZQObjReal:
    case ZQObjInt: {
      zqreal x = ZQ_0, r = ZQ_0;
      ArithReal(a, &x);
      return ArithRealResult(fidiv(&ZQ_1, &x, &r), &r, ArithHasDms(a));
    }
    case ZQObjComplex: {
      ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
      ArithComplex(a, &z);
      return ArithComplexResult(crdiv(&ZQ_1, &z, &c), &c, ArithDisplayBits(a));
    }
    case ZQObjMatrix: {
      TZQMatrice *m = nullptr;
      return ArithMatrixResult(MatInv(a->Matrix(), &m, true), &m);
    }
    case ZQObjUnit:
      return UnitInverse(a);
    default:
      return TZQObj::NewError(ERBadArguementType);
  }
}

TZQObj *CallSquare(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  switch (a->Kind()) {
    case ZQObjReal:
    case ZQObjInt: {
      zqreal x = ZQ_0, r = ZQ_0;
      ArithReal(a, &x);
      return ArithRealResult(fimul(&x, &x, &r), &r, ArithHasDms(a));
    }
    case ZQObjComplex: {
      ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
      ArithComplex(a, &z);
      return ArithComplexResult(cmul(&z, &z, &c), &c, ArithDisplayBits(a));
    }
    case ZQObjMatrix: {
      TZQMatrice *m = nullptr;
      return ArithMatrixResult(MatMul(a->Matrix(), a->Matrix(), &m, true), &m);
    }
    case ZQObjUnit:
      return UnitPower(a, nullptr, false);
    default:
      return TZQObj::NewError(ERBadArguementType);
  }
}

namespace {

// Negation of one part of a complex number: a zero stays +0, infinities change sign and
// not-a-number stays as it is.
void NegatePart(const zqreal *x, zqreal *r) {
  *r = *x;
  if (zqIsNaN(x)) return;
  if (zqIsZero(x) && zqIsFinite(x)) {
    *r = ZQ_0;
    return;
  }
  r->kind = int8_t(-x->kind);
}

}  // namespace

TZQObj *CallNEG(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  switch (a->Kind()) {
    case ZQObjReal: {
      zqreal x = ZQ_0, r = ZQ_0;
      ArithReal(a, &x);
      const Errors e = fichs2(&x, &r);
      if (e > ERInexact) return TZQObj::NewError(e);
      if (zqIsNaN(&r)) return TZQObj::NewError(ERUndefinedResult);
      return TZQObj::NewReal(&r, ArithHasDms(a) ? 2 : 0);
    }
    case ZQObjInt:
      return ArithIntResult(0 - a->Int()->word, a);
    case ZQObjComplex: {
      ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
      ArithComplex(a, &z);
      NegatePart(&z.re, &c.re);
      NegatePart(&z.im, &c.im);
      return ArithComplexResult(ERNone, &c, ArithDisplayBits(a));
    }
    case ZQObjMatrix: {
      TZQMatrice *m = nullptr;
      return ArithMatrixResult(MatChs(a->Matrix(), &m), &m);
    }
    case ZQObjUnit:
      return UnitNegate(a);
    default:
      return TZQObj::NewError(ERBadArguementType);
  }
}
