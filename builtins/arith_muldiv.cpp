// The * and / operators.
#include <cstdint>

#include "builtins/arith_internal.h"

// The decimal routines keep an output record's header bytes, so every operand and result record
// here starts as a written zero: a result's type byte is then never made from unwritten bytes.

namespace {

// A complex number times a real: each part multiplied by the real. An error of either product is
// reported rather than dropped.
TZQObj *ComplexTimesReal(const TZQObj *z, const TZQObj *x, uint8_t flagsFrom) {
  ZQ_Complex c{ZQ_0, ZQ_0}, r{ZQ_0, ZQ_0};
  zqreal f = ZQ_0;
  ArithComplex(z, &c);
  ArithReal(x, &f);
  const Errors e1 = fimul(&c.re, &f, &r.re);
  if (e1 > ERInexact) return TZQObj::NewError(e1);
  const Errors e2 = fimul(&c.im, &f, &r.im);
  return ArithComplexResult(e2, &r, flagsFrom);
}

TZQObj *MatrixTimesScalar(const TZQObj *m, const TZQObj *s) {
  TZQMatrice *out = nullptr;
  Errors e;
  if (s->Kind() == ZQObjComplex) {
    ZQ_Complex z{ZQ_0, ZQ_0};
    ArithComplex(s, &z);
    e = MatMulc(m->Matrix(), &z, &out);
  } else {
    zqreal x = ZQ_0;
    ArithReal(s, &x);
    e = MatMulr(m->Matrix(), &x, &out);
  }
  return ArithMatrixResult(e, &out);
}

}  // namespace

TZQObj *CallMultiply(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  const TZQObj *b = args[1];
  const uint8_t ka = a->Kind();
  const uint8_t kb = b->Kind();
  if (ka == ZQObjInt && kb == ZQObjInt) return ArithIntResult(a->Int()->word * b->Int()->word, a);
  if (ArithIsScalarReal(a) && ArithIsScalarReal(b)) {
    zqreal x = ZQ_0, y = ZQ_0, r = ZQ_0;
    ArithReal(a, &x);
    ArithReal(b, &y);
    const bool dms = ka == ZQObjReal ? ArithHasDms(a) : ArithHasDms(b);
    // The product already rounded to twelve digits, which the result's rounding leaves as it is.
    return ArithRealResult(fimul_L(&x, &y, &r), &r, dms);
  }
  if (ka == ZQObjComplex && ArithIsScalarReal(b)) return ComplexTimesReal(a, b, ArithDisplayBits(a));
  if (kb == ZQObjComplex && ArithIsScalarReal(a)) return ComplexTimesReal(b, a, ArithDisplayBits(a));
  if (ka == ZQObjComplex && kb == ZQObjComplex) {
    ZQ_Complex x{ZQ_0, ZQ_0}, y{ZQ_0, ZQ_0}, r{ZQ_0, ZQ_0};
    ArithComplex(a, &x);
    ArithComplex(b, &y);
    return ArithComplexResult(cmul(&x, &y, &r), &r, ArithDisplayBits(a));
  }
  if (ka == ZQObjMatrix && ArithIsScalar(b)) return MatrixTimesScalar(a, b);
  if (kb == ZQObjMatrix && ArithIsScalar(a)) return MatrixTimesScalar(b, a);
  if (ka == ZQObjMatrix && kb == ZQObjMatrix) {
    TZQMatrice *m = nullptr;
    return ArithMatrixResult(MatMul(a->Matrix(), b->Matrix(), &m, true), &m);
  }
  if (ka == ZQObjUnit && kb == ZQObjUnit) return UnitProduct(a, b, false);
  if (ka == ZQObjUnit) return UnitScalarProduct(a, b, false);
  if (kb == ZQObjUnit) return UnitScalarProduct(b, a, false);
  return TZQObj::NewError(ERBadArguementType);
}

namespace {

TZQObj *IntegerDivide(const TZQObj *a, const TZQObj *b) {
  const uint64_t x = a->Int()->word;
  const uint64_t y = b->Int()->word;
  if (y == 0) return TZQObj::NewError(ERDivZ);
  if (a->Int()->Bits() < 0) {
    const int64_t sx = static_cast<int64_t>(x);
    const int64_t sy = static_cast<int64_t>(y);
    // The one quotient that leaves the signed range wraps like the other results.
    if (sx == INT64_MIN && sy == -1) return ArithIntResult(x, a);
    return ArithIntResult(static_cast<uint64_t>(sx / sy), a);
  }
  return ArithIntResult(x / y, a);
}

// A scalar divided by a matrix: the inverse of the matrix times the scalar.
TZQObj *ScalarOverMatrix(const TZQObj *s, const TZQObj *m) {
  TZQMatrice *inverse = nullptr;
  const Errors e = MatInv(m->Matrix(), &inverse, true);
  if (e > ERInexact || inverse == nullptr) return ArithMatrixResult(e, &inverse);
  TZQMatrice *out = nullptr;
  Errors e2;
  if (s->Kind() == ZQObjComplex) {
    ZQ_Complex z{ZQ_0, ZQ_0};
    ArithComplex(s, &z);
    e2 = MatMulc(inverse, &z, &out);
  } else {
    zqreal x = ZQ_0;
    ArithReal(s, &x);
    e2 = MatMulr(inverse, &x, &out);
  }
  MatOld(inverse);
  return ArithMatrixResult(e2, &out);
}

}  // namespace

TZQObj *CallDivide(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *a = args[0];
  const TZQObj *b = args[1];
  const uint8_t ka = a->Kind();
  const uint8_t kb = b->Kind();
  if (ka == ZQObjInt && kb == ZQObjInt) return IntegerDivide(a, b);
  if (ArithIsScalarReal(a) && ArithIsScalarReal(b)) {
    zqreal x = ZQ_0, y = ZQ_0, r = ZQ_0;
    ArithReal(a, &x);
    ArithReal(b, &y);
    const bool dms = ka == ZQObjReal ? ArithHasDms(a) : ArithHasDms(b);
    return ArithRealResult(fidiv(&x, &y, &r), &r, dms);
  }
  if (ka == ZQObjComplex && ArithIsScalarReal(b)) {
    ZQ_Complex x{ZQ_0, ZQ_0}, r{ZQ_0, ZQ_0};
    zqreal y = ZQ_0;
    ArithComplex(a, &x);
    ArithReal(b, &y);
    return ArithComplexResult(cdivr(&x, &y, &r), &r, ArithDisplayBits(a));
  }
  if (ArithIsScalar(a) && kb == ZQObjComplex) {
    ZQ_Complex x{ZQ_0, ZQ_0}, y{ZQ_0, ZQ_0}, r{ZQ_0, ZQ_0};
    ArithComplex(a, &x);
    ArithComplex(b, &y);
    return ArithComplexResult(cdiv(&x, &y, &r), &r, ArithDisplayBits(a));
  }
  if (ka == ZQObjMatrix && ArithIsScalar(b)) {
    TZQMatrice *out = nullptr;
    Errors e;
    if (kb == ZQObjComplex) {
      ZQ_Complex z{ZQ_0, ZQ_0};
      ArithComplex(b, &z);
      e = MatDivc(a->Matrix(), &z, &out);
    } else {
      zqreal y = ZQ_0;
      ArithReal(b, &y);
      e = MatDivr(a->Matrix(), &y, &out);
    }
    return ArithMatrixResult(e, &out);
  }
  if (ArithIsScalar(a) && kb == ZQObjMatrix) return ScalarOverMatrix(a, b);
  if (ka == ZQObjMatrix && kb == ZQObjMatrix) {
    TZQMatrice *m = nullptr;
    return ArithMatrixResult(MatDiv(a->Matrix(), b->Matrix(), &m, true), &m);
  }
  if (ka == ZQObjUnit && kb == ZQObjUnit) return UnitProduct(a, b, true);
  if (ka == ZQObjUnit) return UnitScalarProduct(a, b, true);
  if (kb == ZQObjUnit) return UnitNumberDivide(a, b);
  return TZQObj::NewError(ERBadArguementType);
}
