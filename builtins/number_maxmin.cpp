// MAX and MIN.
#include "builtins/arith_internal.h"
#include "builtins/number.h"

namespace {

// Whether candidate is better than best: greater for MAX, smaller for MIN.
bool Better(const zqreal *candidate, const zqreal *best, bool min) {
  return min ? fLT(candidate, best) : fLT(best, candidate);
}

// The best of count objects, each a real or an integer (47 otherwise): the object itself.
TZQObj *BestOf(const TZQObj *const *items, long count, bool min) {
  if (count == 0) return ZQStaticError(ERInvalidInput);
  long best = -1;
  zqreal bestValue;
  for (long i = 0; i < count; ++i) {
    if (!ArithIsScalarReal(items[i])) return ZQStaticError(ERBadArguementType);
    zqreal v;
    ArithReal(items[i], &v);
    if (best < 0 || Better(&v, &bestValue, min)) {
      best = i;
      bestValue = v;
    }
  }
  return const_cast<TZQObj *>(items[best]);
}

// The best element of a real matrix, as a new real.
TZQObj *BestOfMatrix(const TZQObj *matrix, bool min) {
  if (matrix->type & ZQObjComplexMatrix) return ZQStaticError(ERBadArguementType);
  const TZQMatrice *m = matrix->Matrix();
  const long count = m->Count();
  if (count == 0) return ZQStaticError(ERInvalidInput);
  zqreal best;
  for (long i = 0; i < count; ++i) {
    ZQ_Complex z;
    const Errors e = m->get(i, &z);
    if (e > ERInexact) return ZQStaticError(e);
    if (i == 0 || Better(&z.re, &best, min)) best = z.re;
  }
  return ArithRealResult(ERNone, &best, false);
}

}  // namespace

TZQObj *CallMAXMIN(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  const bool min = row->param != 0;
  if (n == 1 && args[0]->Kind() == ZQObjMatrix) return BestOfMatrix(args[0], min);
  if (n == 1 && args[0]->Kind() == ZQObjList) return BestOf(args[0]->List()->Items(), args[0]->List()->Length(), min);
  return BestOf(args, n, min);
}
