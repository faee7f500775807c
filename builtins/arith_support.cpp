// Operand conversion and result building shared by the arithmetic handlers.
#include "builtins/arith_internal.h"

#include "objects/eval/calc_state.h"
#include "decimal/constants.h"
#include "decimal/transcendental.h"
#include "objects/core/buildins.h"

bool ArithComplexAllowed() { return CalcComplexMode(); }

void ArithReal(const TZQObj *o, zqreal *out) {
  if (o->Kind() == ZQObjInt) {
    o->Int()->Value(out);
    return;
  }
  *out = *o->Real()->Value();
  out->refCount = 0;
  out->type = uint8_t(ZQTypeNormalised | (o->type & ZQTypeSpecialZero));
}

void ArithComplex(const TZQObj *o, ZQ_Complex *out) {
  if (o->Kind() == ZQObjComplex) {
    *out = *o->Complex()->Value();
    out->re.refCount = 0;
    out->re.type = ZQTypeNormalised;
    return;
  }
  ArithReal(o, &out->re);
  out->im = ZQ_0;
}

TZQObj *ArithRealResult(Errors e, zqreal *r, bool dms) {
  e = fNorm_L(e, r);
  if (e > ERInexact) return TZQObj::NewError(e);
  if (zqIsNaN(r)) return TZQObj::NewError(ERUndefinedResult);
  return TZQObj::NewReal(r, dms ? 2 : 0);
}

TZQObj *ArithComplexResult(Errors e, const ZQ_Complex *z, uint8_t flagsFrom) {
  if (e > ERInexact) return TZQObj::NewError(e);
  if (zqIsNaN(&z->re) || zqIsNaN(&z->im)) return TZQObj::NewError(ERUndefinedResult);
  const unsigned char flags = uint8_t(((flagsFrom & ZQObjDMS) ? 2 : 0) | ((flagsFrom & ZQObjPolar) ? 4 : 0));
  return TZQObj::NewComplex(z, flags);
}

TZQObj *ArithMatrixResult(Errors e, TZQMatrice *const *m) {
  if (e > ERInexact) {
    if (*m != nullptr) MatOld(*m);
    return TZQObj::NewError(e);
  }
  if (*m == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  return TZQObj::FromMatrix(*m);
}

TZQObj *ArithIntResult(uint64_t value, const TZQObj *first) {
  const int bits = first->Int()->Bits();
  // An unsigned narrow word keeps only its own bits, so a wrapped result with the top bit set
  // stays unsigned instead of being read back as a negative signed word.
  if (bits > 0 && bits < 64) value &= (uint64_t(1) << bits) - 1;
  return TZQObj::NewInt(static_cast<long long>(value), bits, first->Int()->Base());
}

Errors ArithRealPower(const zqreal *x, const zqreal *y, zqreal *r) {
  return fNorm_L(fpow(x, y, r, PowSpecialValues), r);
}

TZQObj *ArithCall(TZQEvaluate handler, const TZQObj *a, const TZQObj *b) {
  const TZQObj *args[] = {a, b};
  return handler(nullptr, args, 2);
}

TZQObj *ArithCall(TZQEvaluate handler, const TZQObj *a) {
  const TZQObj *args[] = {a};
  return handler(nullptr, args, 1);
}

TZQObj *ArithSymbolic(TZQObj *result, long row, const TZQObj *a, const TZQObj *b) {
  if (!result->IsError() || result->Error()->Code() != ERBadArguementType) return result;
  const bool symbolic = a->Kind() == ZQObjIdnt || a->Kind() == ZQObjCall ||
                        (b != nullptr && (b->Kind() == ZQObjIdnt || b->Kind() == ZQObjCall));
  if (!symbolic) return result;
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[row], const_cast<TZQObj *>(a), const_cast<TZQObj *>(b));
  return call != nullptr ? call : TZQObj::NewError(ERInsufisantMemory);
}
