// ADDCOL, ADDROW, DELCOL, DELROW and REDIM: a new matrix of another shape, stored back into the
// variable that the first argument names.
#include <algorithm>

#include "builtins/matrix_internal.h"

namespace {

// Insert positions and REDIM sizes are read up to this before they meet the matrix.
constexpr long long EditMaxPosition = 65536;
constexpr long EditMaxElements = 19999;

// A complex value with a zero imaginary part counts as real, so inserting it leaves a real vector
// real.
bool IsComplexNumber(const ZQ_Complex &z) { return !zqIsZero(&z.im); }

// ADDCOL (column) or ADDROW.
TZQObj *Insert(const TZQObj **args, bool column) {
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
  long long pos;
  if (!MatInteger(args[2], &pos) || pos < 1 || pos > EditMaxPosition) {
    return TZQObj::NewError(ERInvalidInput);
  }
  const TZQMatrice *m = args[0]->Matrix();
  TZQMatrice *r = nullptr;
  // On a vector both commands insert a single number, whatever column says; pos may be cols + 1,
  // which appends.
  if (m->dims == 1) {
    ZQ_Complex v;
    if (pos > m->cols + 1 || !MatNumber(args[1], &v)) return TZQObj::NewError(ERBadArguementType);
    // The range pos - 1 to pos opens one place, 2 to 3 for position 3. The steps after it touch r
    // only while e holds no failure, and r has to be complex before put stores an imaginary part.
    Errors e = MatGrow(m, long(pos - 1), long(pos), 0, 0, &r);
    if (e <= ERInexact && !r->IsComplex() && IsComplexNumber(v)) e = MatMakeComplex(&r);
    if (e <= ERInexact) e = r->put(long(pos - 1), &v);
    return ArithMatrixResult(e, &r);
  }
  const TZQObj *v = args[1];
  if (v->Kind() != ZQObjMatrix || (v->Matrix()->dims != 1 && v->Matrix()->rows != 1)) {
    return TZQObj::NewError(ERBadArguementType);
  }
  const long limit = column ? m->cols : m->rows;
  if (v->Matrix()->dims != 1 || pos > limit + 1) return TZQObj::NewError(ERInvalidInput);
  Errors e = column ? MatGrow(m, 0, 0, long(pos - 1), long(pos), &r) : MatGrow(m, long(pos - 1), long(pos), 0, 0, &r);
  if (e <= ERInexact && !r->IsComplex() && v->Matrix()->IsComplex()) e = MatMakeComplex(&r);
  if (e > ERInexact) return ArithMatrixResult(e, &r);
  // A vector of another length is not refused: with 5 values for a column of 3 rows the last 2 are
  // dropped, and with 2 values the third place stays as MatGrow made it.
  const long count = std::min<long>(v->Matrix()->cols, column ? r->rows : r->cols);
  for (long k = 0; k < count; ++k) {
    if (column) {
      r->Move(k, long(pos - 1), v->Matrix(), 0, k);
    } else {
      r->Move(long(pos - 1), k, v->Matrix(), 0, k);
    }
  }
  return ArithMatrixResult(ERNone, &r);
}

// Removes one column (column) or row at a 1-based position; false when the position is refused.
bool RemoveOne(TZQMatrice **m, const TZQObj *position, bool column) {
  long long pos;
  // Read anew for each removal, so a position is checked against the matrix as already reduced.
  const long limit = column ? (*m)->cols : (*m)->rows;
  if (!MatInteger(position, &pos) || pos < 1 || pos > limit) return false;
  TZQMatrice *r = nullptr;
  Errors e;
  // A vector has a single row, so deleting that row leaves a vector of no elements.
  if ((*m)->dims == 1 && !column) {
    r = MatNew(1, 1, 0, 1, (*m)->IsComplex());
    e = r != nullptr ? ERNone : ERInsufisantMemory;
  } else if ((*m)->dims == 1) {
    e = MatDel(*m, long(pos - 1), long(pos), -1, 0, &r);
  } else if (column) {
    e = MatDel(*m, -1, 0, long(pos - 1), long(pos), &r);
  } else {
    e = MatDel(*m, long(pos - 1), long(pos), -1, 0, &r);
  }
  // *m is replaced only on success; after a failure it is still the caller's to release.
  if (e > ERInexact) return false;
  MatOld(*m);
  *m = r;
  return true;
}

// DELCOL (column) or DELROW; a list of positions is applied from its last element to its first.
TZQObj *Remove(const TZQObj **args, bool column) {
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
  TZQMatrice *m = MatCopy(args[0]->Matrix());
  if (m == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  const TZQObj *positions = args[1];
  const bool list = positions->Kind() == ZQObjList;
  const long count = list ? positions->List()->Length() : 1;
  // Going backwards keeps the positions of an ascending list valid: {1,3} removes column 3 and
  // then column 1, while going forwards the 3 would hit the former column 4. An empty list gives
  // an unchanged copy.
  for (long i = count - 1; i >= 0; --i) {
    if (!RemoveOne(&m, list ? positions->List()->Item(i) : positions, column)) {
      MatOld(m);
      return TZQObj::NewError(ERInvalidInput);
    }
  }
  return ArithMatrixResult(ERNone, &m);
}

TZQObj *Redim(const TZQObj **args) {
  if (args[0]->Kind() != ZQObjMatrix) return TZQObj::NewError(ERInvalidInput);
  const TZQObj *size = args[1];
  long long rows = 1;
  long long cols = 0;
  long dims = 1;
  // Two sizes make a matrix; a one-element list or a plain number makes a vector, with rows left
  // at 1.
  if (size->Kind() == ZQObjList && size->List()->Length() == 2) {
    dims = 2;
    if (!MatIntegerPair(size, &rows, &cols)) return TZQObj::NewError(ERInvalidInput);
  } else if (size->Kind() == ZQObjList && size->List()->Length() == 1) {
    if (!MatInteger(size->List()->Item(0), &cols)) return TZQObj::NewError(ERInvalidInput);
  } else if (size->Kind() == ZQObjList || !MatInteger(size, &cols)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  if (rows < 1 || cols < 1 || rows > EditMaxPosition || cols > EditMaxPosition) {
    return TZQObj::NewError(ERInvalidInput);
  }
  // Both factors are at most 65536 here, so the product fits a long long; 100 by 200 is 20000 and
  // already too large.
  if (rows * cols > EditMaxElements) return TZQObj::NewError(ERInsufisantMemory);
  const TZQMatrice *m = args[0]->Matrix();
  TZQMatrice *r = MatNew(dims, long(rows), long(cols), 1, m->IsComplex());
  if (r == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  // Elements keep their row and column instead of flowing on: from 2 by 3 to 3 by 2 only the top
  // left 2 by 2 part is copied, and the rest stays as MatNew made it.
  for (long i = 0; i < std::min<long>(m->rows, r->rows); ++i) {
    for (long j = 0; j < std::min<long>(m->cols, r->cols); ++j) r->Move(i, j, m, i, j);
  }
  return ArithMatrixResult(ERNone, &r);
}

}  // namespace

// The lambda refers to this call's args, so it may only be run before MatEdit returns; the same
// holds for the commands below.
TZQObj *CallADDCOL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Insert(args, true); });
}

TZQObj *CallADDROW(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Insert(args, false); });
}

TZQObj *CallDELCOL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Remove(args, true); });
}

TZQObj *CallDELROW(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Remove(args, false); });
}

TZQObj *CallREDIM(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return MatEdit(args, n, [&] { return Redim(args); });
}
