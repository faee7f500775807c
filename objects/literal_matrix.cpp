// The numeric or deferred matrix of a vector or matrix literal.
#include "objects/literal_matrix.h"

#include "objects/buildins.h"

namespace {

// Turns the parsed elements of a literal into one object. If all are numbers they are packed into
// a matrix at once; a single other element defers the whole literal to a call evaluated later.
// Either way MakeMatrixLiteral releases the elements last, on failure too, so callers must not use
// them afterwards.
void ReleaseItems(TZQObj **items, long n) {
  for (long i = 0; i < n; ++i) items[i]->Delete();
}

bool IsNumber(const TZQObj *o) {
  const uint8_t k = o->Kind();
  return k == ZQObjReal || k == ZQObjInt || k == ZQObjComplex;
}

TZQObj *NumericMatrix(TZQObj **items, long n, long rows, long cols) {
  // The element type must be known before MatNew, hence two passes; a complex element whose
  // imaginary part is zero does not make the matrix complex.
  bool complex = false;
  ZQ_Complex z;
  for (long i = 0; i < n; ++i) {
    items[i]->GetComplex(&z);
    if (!zqIsZero(&z.im)) complex = true;
  }
  const bool vector = cols < 0;
  TZQMatrice *m = MatNew(vector ? 1 : 2, vector ? 1 : rows, vector ? n : cols, 1, complex);
  if (m == nullptr) return ZQStaticError(ERInsufisantMemory);
  for (long i = 0; i < n; ++i) {
    items[i]->GetComplex(&z);
    m->put(i, &z);
  }
  return TZQObj::FromMatrix(m);
}

TZQObj *DeferredMatrix(TZQObj **items, long n, long rows, long cols) {
  const bool vector = cols < 0;
  TZQObj *list = TZQObj::NewList(nullptr, n + 3, 0);
  if (list->IsError()) return list;
  TZQObj::SList *l = list->List();
  // A vector of 3 elements starts with 0, 1, 3 and a 2 x 2 matrix with 1, 2, 2; the elements
  // follow from index 3.
  TZQObj *head[] = {TZQObj::NewReal(vector ? 0 : 1), TZQObj::NewReal(vector ? 1L : rows),
                    TZQObj::NewReal(vector ? n : cols)};
  for (long i = 0; i < 3; ++i) {
    if (head[i]->IsError()) {
      list->Delete();
      return head[i];
    }
    l->Items()[i] = head[i];
    head[i]->IncRef();
  }
  for (long i = 0; i < n; ++i) {
    l->Items()[3 + i] = items[i];
    // The list needs its own reference, since ReleaseItems gives up the caller's afterwards.
    items[i]->IncRef();
  }
  TZQObj *evalList = TZQObj::NewFuncVar(&BuildIns[BuildInsEvalList], list);
  if (evalList->IsError()) {
    list->Delete();
    return evalList;
  }
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[BuildInsListToMat], evalList);
  if (call->IsError()) evalList->Delete();
  return call;
}

}  // namespace

TZQObj *MakeMatrixLiteral(TZQObj **items, long n, long rows, long cols) {
  bool numeric = true;
  for (long i = 0; i < n; ++i) numeric = numeric && IsNumber(items[i]);
  TZQObj *result =
      numeric ? NumericMatrix(items, n, rows, cols) : DeferredMatrix(items, n, rows, cols);
  // Elements taken into the deferred list are held there; the others go.
  ReleaseItems(items, n);
  return result;
}
