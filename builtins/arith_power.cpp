// The ^ operator and NTHROOT.
#include "builtins/arith_internal.h"
#include "decimal/constants.h"
#include "decimal/transcendental.h"

namespace {

// Whether the operand is a real equal to e at user precision.
bool IsE(const TZQObj *o) {
  if (o->Kind() != ZQObjReal) return false;
  zqreal x = ZQ_0;
  ArithReal(o, &x);
  return fEQ(&x, &ZQ_E_L);
}

// A real or integer to a real power, with e to the x and the complex fallback.
TZQObj *RealPower(const TZQObj *a, const TZQObj *b, bool dms) {
  zqreal x = ZQ_0, y = ZQ_0, r = ZQ_0;
  ArithReal(a, &x);
  ArithReal(b, &y);
  if (IsE(a)) return ArithRealResult(fiexpm(&y, &r, nullptr), &r, false);
  const Errors e = ArithRealPower(&x, &y, &r);
  if ((e > ERInexact || zqIsNaN(&r)) && ArithComplexAllowed()) {
    const ZQ_Complex z{x, ZQ_0};
    const ZQ_Complex w{y, ZQ_0};
    ZQ_Complex c{ZQ_0, ZQ_0};
    return ArithComplexResult(cpow(&z, &w, &c, AngleRadians), &c, 0);
  }
  return ArithRealResult(e, &r, dms);
}

TZQObj *IntegerPower(const TZQObj *a, const TZQObj *b) {
  uint64_t base = a->Int()->word;
  uint64_t exponent = b->Int()->word;
  if (exponent == 0) {
    if (base == 0) return TZQObj::NewError(ERUndefinedResult);
    return ArithIntResult(1, a);
  }
  if (base == 0) return ArithIntResult(0, a);
  if (b->Int()->Bits() < 0 && static_cast<int64_t>(exponent) < 0) {
    zqreal x = ZQ_0, y = ZQ_0, r = ZQ_0;
    ArithReal(a, &x);
    ArithReal(b, &y);
    return ArithRealResult(fpow(&x, &y, &r, PowSpecialValues), &r, false);
  }
  uint64_t result = 1;
  while (exponent != 0) {
    if (exponent & 1) result *= base;
    base *= base;
    exponent >>= 1;
  }
  return ArithIntResult(result, a);
}

}  // namespace

TZQObj *CallPower(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  const TZQObj *b = args[1];
  const uint8_t ka = a->Kind();
  const uint8_t kb = b->Kind();
  if (ka == ZQObjInt && kb == ZQObjInt) return IntegerPower(a, b);
  if (ka == ZQObjReal && ArithIsScalarReal(b)) return RealPower(a, b, ArithHasDms(a));
  if (ka == ZQObjInt && kb == ZQObjReal) return RealPower(a, b, ArithHasDms(b));
  if (ka == ZQObjComplex && ArithIsScalarReal(b)) {
    ZQ_Complex z{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
    zqreal y = ZQ_0;
    ArithComplex(a, &z);
    ArithReal(b, &y);
    return ArithComplexResult(cpowr(&z, &y, &c, AngleRadians), &c, ArithDisplayBits(a));
  }
  if (ArithIsScalarReal(a) && kb == ZQObjComplex) {
    ZQ_Complex w{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
    ArithComplex(b, &w);
    if (IsE(a)) return ArithComplexResult(cExp(&w, &c, AngleRadians), &c, 0);
    zqreal x = ZQ_0;
    ArithReal(a, &x);
    return ArithComplexResult(crpow(&x, &w, &c, AngleRadians), &c, ArithDisplayBits(a));
  }
  if (ka == ZQObjComplex && kb == ZQObjComplex) {
    ZQ_Complex z{ZQ_0, ZQ_0}, w{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
    ArithComplex(a, &z);
    ArithComplex(b, &w);
    return ArithComplexResult(cpow(&z, &w, &c, AngleRadians), &c, ArithDisplayBits(a));
  }
  if (ka == ZQObjMatrix && ArithIsScalarReal(b)) {
    zqreal y = ZQ_0;
    ArithReal(b, &y);
    TZQMatrice *m = nullptr;
    return ArithMatrixResult(MatPow(a->Matrix(), &y, &m, true), &m);
  }
  if (ka == ZQObjUnit) return UnitPower(a, b, false);
  return TZQObj::NewError(ERBadArguementType);
}

TZQObj *CallNTHROOT(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *n = args[0];
  const TZQObj *x = args[1];
  if (ArithIsScalarReal(n) && ArithIsScalarReal(x)) {
    zqreal xr = ZQ_0, nr = ZQ_0, r = ZQ_0;
    ArithReal(n, &nr);
    ArithReal(x, &xr);
    const bool dms = n->Kind() == ZQObjReal ? ArithHasDms(n) : ArithHasDms(x);
    const Errors e = finthroot(&xr, &nr, &r);
    const bool bothReal = n->Kind() == ZQObjReal && x->Kind() == ZQObjReal;
    if (bothReal && (e > ERInexact || zqIsNaN(&r)) && ArithComplexAllowed()) {
      const ZQ_Complex z{xr, ZQ_0};
      const ZQ_Complex w{nr, ZQ_0};
      ZQ_Complex c{ZQ_0, ZQ_0};
      return ArithComplexResult(cpowinv(&z, &w, &c, AngleRadians), &c, 0);
    }
    return ArithRealResult(e, &r, dms);
  }
  if (ArithIsScalar(n) && ArithIsScalar(x)) {
    ZQ_Complex z{ZQ_0, ZQ_0}, w{ZQ_0, ZQ_0}, c{ZQ_0, ZQ_0};
    ArithComplex(x, &z);
    ArithComplex(n, &w);
    return ArithComplexResult(cpowinv(&z, &w, &c, AngleRadians), &c, ArithDisplayBits(n));
  }
  return TZQObj::NewError(ERBadArguementType);
}
