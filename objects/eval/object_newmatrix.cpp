// Matrix objects built from element objects: numeric at once, or deferred to evaluation time
// when an element depends on variables that only exist then.
#include <cstdlib>

#include "decimal/matrix.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/core/object.h"
#include "objects/core/vardef.h"
#include "objects/eval/matrix_literal.h"

namespace {

bool IsNumber(const TZQObj *o) {
  const uint8_t k = o->Kind();
  return k == ZQObjReal || k == ZQObjInt || k == ZQObjComplex;
}

bool NeedsRunTime(const TZQObj *o);

bool AnyNeedsRunTime(const TZQObj *const *children, long n) {
  for (long i = 0; i < n; ++i)
    if (children[i] != nullptr && NeedsRunTime(children[i])) return true;
  return false;
}

// Whether the value of o can only be known when it is evaluated later: names, calls of
// variables or through a callee, and anything that holds one. Calls of plain rows whose
// arguments do not (constants such as pi) can be evaluated now.
bool NeedsRunTime(const TZQObj *o) {
  switch (o->Kind()) {
    case ZQObjIdnt:
      return true;
    case ZQObjCall: {
      const TZQObj::SFunction *f = o->Function();
      if (f->callee != nullptr) return true;
      if (f->row != nullptr && f->row->store != nullptr) return true;
      return AnyNeedsRunTime(f->Args(), f->ArgCount());
    }
    case ZQObjList:
    case ZQObjBlock:
      return AnyNeedsRunTime(o->List()->Items(), o->List()->Length());
    case ZQObjUnit:
      return o->Unit()->value != nullptr && NeedsRunTime(o->Unit()->value);
    default:
      return true;
  }
}

void ReleaseItems(TZQObj **items, long n) {
  for (long i = 0; i < n; ++i) items[i]->Delete();
}

// ListToMat(EVALLIST({shape code, rows, cols, items...})); the list takes its own references.
TZQObj *DeferredMatrix(TZQObj **items, long n, long rows, long cols, bool vector) {
  TZQObj *list = TZQObj::NewList(nullptr, n + 3, 0);
  if (list->IsError()) return list;
  TZQObj **slots = list->List()->Items();
  TZQObj *head[] = {TZQObj::NewReal(vector ? 0 : 1), TZQObj::NewReal(rows), TZQObj::NewReal(cols)};
  for (long i = 0; i < 3; ++i) {
    slots[i] = head[i];
    head[i]->IncRef();
  }
  for (long i = 0; i < n; ++i) {
    slots[3 + i] = items[i];
    items[i]->IncRef();
  }
  for (long i = 0; i < 3; ++i) {
    if (head[i]->IsError()) {
      list->Delete();
      return ZQStaticError(ERInsufisantMemory);
    }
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

// The number value of an item, evaluating it when it is not a number; false when the value is
// not a real, an integer or a complex.
bool ItemValue(const TZQObj *item, ZQ_Complex *out) {
  if (IsNumber(item)) return item->GetComplex(out);
  // The evaluation releases what it evaluates: hold the item, which the caller still owns.
  item->IncRef();
  TZQObj *value = EvalObject(item);
  const bool ok = IsNumber(value) && value->GetComplex(out);
  if (value != item) value->Delete();
  item->DecRef();
  return ok;
}

// The matrix of the items' values; null when one of them is infinite or not a number, which a
// matrix holds but whose print ("-Inf") no text reads as.
TZQObj *NumericMatrix(TZQObj **items, long n, long rows, long cols, bool vector) {
  const size_t count = size_t(n > 0 ? n : 1);
  ZQ_Complex *values = static_cast<ZQ_Complex *>(malloc(sizeof(ZQ_Complex) * count));
  if (values == nullptr) return ZQStaticError(ERInsufisantMemory);
  bool complex = false;
  for (long i = 0; i < n; ++i) {
    if (!ItemValue(items[i], &values[i])) {
      free(values);
      return ZQStaticError(ERInvalidInput);
    }
    if (!zqIsFinite(&values[i].re) || !zqIsFinite(&values[i].im)) {
      free(values);
      return nullptr;
    }
    if (!zqIsZero(&values[i].im)) complex = true;
  }
  TZQMatrice *m = MatNew(vector ? 1 : 2, rows, cols, 1, complex);
  if (m == nullptr) {
    free(values);
    return ZQStaticError(ERInsufisantMemory);
  }
  for (long i = 0; i < n; ++i) m->put(i, &values[i]);
  free(values);
  return TZQObj::FromMatrix(m);
}

TZQObj *BuildMatrix(TZQObj **items, long n, long rows, long cols, bool defer) {
  const bool vector = cols < 0;
  if (vector) {
    rows = 1;
    cols = n;
  }
  if (n < 0 || rows < 0 || cols < 0) return ZQStaticError(ERInvalidInput);
  // More items than the shape holds (the division keeps huge shapes from overflowing).
  if (n > 0 && (rows == 0 || cols == 0 || (n - 1) / cols >= rows)) return ZQStaticError(ERInvalidInput);
  if (defer) {
    for (long i = 0; i < n; ++i)
      if (!IsNumber(items[i]) && NeedsRunTime(items[i])) return DeferredMatrix(items, n, rows, cols, vector);
  }
  // A matrix of an infinite value is made when the literal is evaluated, so that the literal keeps
  // the text it was typed as.
  TZQObj *numeric = NumericMatrix(items, n, rows, cols, vector);
  return numeric != nullptr ? numeric : DeferredMatrix(items, n, rows, cols, vector);
}

}  // namespace

TZQObj *TZQObj::NewMatrix(TZQObj **items, long n, long rows, long cols, bool defer) {
  TZQObj *result = BuildMatrix(items, n, rows, cols, defer);
  // Items taken into a deferred list are held there; the others go.
  ReleaseItems(items, n);
  return result;
}

bool MatrixLiteralOf(const TZQObj *call, TMatrixLiteral *out) {
  if (call->Kind() != ZQObjCall || call->Function()->row != &BuildIns[BuildInsListToMat] ||
      call->Function()->ArgCount() != 1)
    return false;
  const TZQObj *evalList = call->Function()->Arg(0);
  if (evalList->Kind() != ZQObjCall || evalList->Function()->row != &BuildIns[BuildInsEvalList] ||
      evalList->Function()->ArgCount() != 1)
    return false;
  const TZQObj *list = evalList->Function()->Arg(0);
  if (list->Kind() != ZQObjList || list->List()->Length() < 3) return false;
  TZQObj *const *items = list->List()->Items();
  long rows = 0, cols = 0;
  if (!items[1]->GetInteger(&rows) || !items[2]->GetInteger(&cols) || cols <= 0) return false;
  out->vector = items[0]->Kind() == ZQObjReal && zqIsZero(items[0]->Real()->Value());
  if (out->vector) rows = 1;
  const long count = list->List()->Length() - 3;
  if (rows <= 0 || count % cols != 0 || count / cols != rows) return false;
  out->rows = rows;
  out->cols = cols;
  out->items = items + 3;
  return true;
}
