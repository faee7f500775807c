// SCALE, SCALEADD, SWAPCOL and SWAPROW: row operations on a copy of the matrix, stored back into
// the variable that the first argument names.
#include "builtins/matrix_internal.h"

namespace {

// A 1-based position from 1 to limit, as a 0-based index.
bool Index(const TZQObj *o, long limit, long *out) {
  long long pos;
  if (!MatInteger(o, &pos) || pos < 1 || pos > limit) return false;
  *out = long(pos - 1);
  return true;
}

// A copy of the matrix argument, complex when the factor is, or null when memory runs out.
TZQMatrice *Copy(const TZQObj *matrix, const ZQ_Complex &factor) {
  TZQMatrice *r = MatCopy(matrix->Matrix());
  if (r == nullptr) return nullptr;
  r->refCount = 0;
  if (!r->IsComplex() && !zqIsZero(&factor.im) && MatMakeComplex(&r) != ERNone) {
    MatOld(r);
    return nullptr;
  }
  return r;
}

// Row `to` becomes row `to` plus v times row `from` (without `from`, v times row `to`).
Errors CombineRows(TZQMatrice *m, const ZQ_Complex &v, long from, long to, bool add) {
  for (long j = 0; j < m->cols; ++j) {
    Errors e;
    if (m->IsComplex()) {
      ZQ_Complex a;
      ZQ_Complex b;
      ZQ_Complex r;
      m->get(from, j, &a);
      m->get(to, j, &b);
      e = cmul(&v, &a, &r);
      if (add && e <= ERInexact) e = cadd(&b, &r, &r);
      if (e <= ERInexact) e = m->put(to, j, &r);
    } else {
      zqreal a;
      zqreal b;
      zqreal r;
      fUnpack(m->Words()[from * m->cols + j], &a);
      fUnpack(m->Words()[to * m->cols + j], &b);
      e = fimul(&v.re, &a, &r);
      if (add && e <= ERInexact) e = firadd(&b, &r, &r);
      e = fNorm_L(e, &r);
      m->Words()[to * m->cols + j] = fPack(&r);
    }
    if (e > ERInexact) return e;
  }
  return ERNone;
}

// SCALE (from < 0) and SCALEADD.
TZQObj *Scale(const TZQObj *matrix, const TZQObj *factor, const TZQObj *fromArg, const TZQObj *toArg) {
  if (matrix->Kind() != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
  const long rows = matrix->Matrix()->rows;
  long from = -1;
  long to;
  ZQ_Complex v;
  if ((fromArg != nullptr && !Index(fromArg, rows, &from)) || !Index(toArg, rows, &to) || !MatNumber(factor, &v)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  TZQMatrice *r = Copy(matrix, v);
  if (r == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  const Errors e = CombineRows(r, v, from < 0 ? to : from, to, from >= 0);
  return ArithMatrixResult(e, &r);
}

TZQObj *Swap(const TZQObj **args, bool columns) {
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
  const long limit = columns ? args[0]->Matrix()->cols : args[0]->Matrix()->rows;
  long a;
  long b;
  if (!Index(args[1], limit, &a) || !Index(args[2], limit, &b)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  const ZQ_Complex noFactor{ZQ_0, ZQ_0};
  TZQMatrice *r = Copy(args[0], noFactor);
  if (r == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  if (columns) {
    r->ColSwap(a, b);
  } else {
    r->LineSwap(a, b);
  }
  return ArithMatrixResult(ERNone, &r);
}

}  // namespace

TZQObj *CallSCALE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Scale(args[0], args[1], nullptr, args[2]); });
}

TZQObj *CallSCALEADD(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Scale(args[0], args[1], args[2], args[3]); });
}

TZQObj *CallSWAPCOL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Swap(args, true); });
}

TZQObj *CallSWAPROW(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Swap(args, false); });
}
