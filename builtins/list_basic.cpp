// CONCAT, ΔLIST, ΠLIST, ΣLIST, POS, REVERSE and SIZE.
#include "builtins/arith_internal.h"
#include "builtins/list_internal.h"
#include "builtins/request.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

// Joins, measures, searches, reverses and folds lists, and takes differences and folds of matrices
// as well. Matrices go to MatrixDifferences and MatrixFold, which compute on their numbers
// directly, while lists go element by element through the arithmetic handlers or the evaluator.
// CallSigmaLIST alone works over several calls: it requests one addition, returns, and is entered
// again with the sum, its progress held in the frame's counter. ListItemsOf lets callers treat a
// lone object as a list of one; its items pointer is then the argument slot itself, so it must not
// outlive that slot.
TListItems ListItemsOf(const TZQObj *const *arg) {
  const TZQObj *a = *arg;
  if (a->Kind() == ZQObjList) return {a->List()->Items(), a->List()->Length()};
  return {const_cast<TZQObj *const *>(arg), 1};
}

TZQObj *ListOf(TZQObj *const *items, long count) {
  if (count > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  return TZQObj::NewList(items, count, -1);
}

namespace {

// Element (r, c + 1) minus element (r, c) of a matrix with at least two columns.
TZQObj *MatrixDifferences(const TZQMatrice *m) {
  if (m->cols < 2) return ZQStaticError(ERInvalidDimention);
  // The result has one column fewer, because each element pairs a column with the next: the row 1,
  // 4, 9 gives 3, 5.
  TZQMatrice *r = MatNew(m->dims, m->rows, m->cols - 1, 0, m->IsComplex());
  if (r == nullptr) return ZQStaticError(ERInsufisantMemory);
  for (long i = 0; i < m->rows; ++i) {
    for (long j = 0; j < r->cols; ++j) {
      ZQ_Complex a{}, b{}, d{};
      m->get(i, j, &a);
      m->get(i, j + 1, &b);
      const Errors e = m->IsComplex() ? csub(&b, &a, &d) : firadd(&b.re, &a.re, &d.re, true);
      if (!m->IsComplex()) d.im = ZQ_0;
      fNorm_L(e, &d.re);
      fNorm_L(e, &d.im);
      r->put(i, j, &d);
    }
  }
  return TZQObj::FromMatrix(r);
}

// The product (or sum) of every element of a matrix.
TZQObj *MatrixFold(const TZQMatrice *m, bool product) {
  const long count = m->Count();
  if (!m->IsComplex()) {
    zqreal acc = product ? ZQ_1 : ZQ_0;
    Errors e = ERNone;
    for (long k = 0; k < count; ++k) {
      ZQ_Complex z{};
      // The product runs from the last element back to the first, the sum forwards.
      m->get(product ? count - 1 - k : k, &z);
      zqreal next{};
      e = product ? fimul(&acc, &z.re, &next) : firadd(&acc, &z.re, &next);
      e = fNorm_L(e, &next);
      // Statuses up to ERInexact still carry a usable number, so only a higher one ends the fold
      // with an error. The real branch normalizes after each step, the complex branch once after
      // the loop.
      if (e > ERInexact) return TZQObj::NewError(e);
      acc = next;
    }
    return ArithRealResult(e, &acc, false);
  }
  ZQ_Complex acc{product ? ZQ_1 : ZQ_0, ZQ_0};
  for (long k = 0; k < count; ++k) {
    ZQ_Complex z{}, next{};
    m->get(product ? count - 1 - k : k, &z);
    const Errors e = product ? cmul(&acc, &z, &next) : cadd(&acc, &z, &next);
    if (e > ERInexact) return TZQObj::NewError(e);
    acc = next;
  }
  fNorm_L(ERNone, &acc.re);
  fNorm_L(ERNone, &acc.im);
  return ArithComplexResult(ERNone, &acc, 0);
}

}  // namespace

TZQObj *CallCONCAT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // The arguments are walked twice, first to count and check the limit, then to fill, so the list
  // is allocated once at its final size. CONCAT({1, 2}, 3) counts 2 + 1 = 3.
  long total = 0;
  for (long i = 0; i < n; ++i) total += ListItemsOf(&args[i]).count;
  if (total > ZQObjMaxListLength) return ZQStaticError(ERInsufisantMemory);
  TZQObj *r = TZQObj::NewList(total);
  if (r->IsError()) return r;
  TZQObj **out = r->List()->Items();
  for (long i = 0; i < n; ++i) {
    const TListItems part = ListItemsOf(&args[i]);
    for (long k = 0; k < part.count; ++k) {
      // The new list owns one reference to each element, since the argument lists go on holding
      // the same objects.
      part.items[k]->IncRef();
      *out++ = part.items[k];
    }
  }
  return r;
}

TZQObj *CallDeltaLIST(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  if (x->Kind() == ZQObjMatrix) return MatrixDifferences(x->Matrix());
  if (x->Kind() != ZQObjList) return ZQStaticError(ERBadArguementType);
  const long length = x->List()->Length();
  if (length < 2) return ZQStaticError(ERInvalidDimention);
  TZQObj *r = TZQObj::NewList(length - 1);
  if (r->IsError()) return r;
  for (long i = 0; i + 1 < length; ++i) {
    TZQObj *d = ArithCall(CallSubtract, x->List()->Item(i + 1), x->List()->Item(i));
    if (d->IsError()) {
      // An element that cannot be subtracted ends the command: the differences gathered so far go
      // with r, and the error object becomes the result.
      r->Delete();
      return d;
    }
    d->IncRef();
    r->List()->Items()[i] = d;
  }
  return r;
}

TZQObj *CallPiLIST(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  if (x->Kind() == ZQObjMatrix) return MatrixFold(x->Matrix(), true);
  if (x->Kind() != ZQObjList) return ZQStaticError(ERBadArguementType);
  const long length = x->List()->Length();
  if (length < 2) return ZQStaticError(ERInvalidDimention);
  TZQObj *p = x->List()->Item(0);
  p->IncRef();
  for (long i = 1; i < length; ++i) {
    TZQObj *next = ArithCall(CallMultiply, p, x->List()->Item(i));
    // The new product is referenced before the old one is released, because a handler may hand
    // back one of its arguments, and then next and p are the same object.
    next->IncRef();
    TZQObj::Release(p);
    p = next;
    if (p->IsError()) break;
  }
  // Gives up the reference held by the loop without freeing, as p is the result handed to the
  // caller.
  p->DecRef();
  return p;
}

TZQObj *CallSigmaLIST(const TZQVarFuncDef *, const TZQObj **args, long n) {
  const TZQObj *x = args[0];
  if (x->Kind() == ZQObjMatrix) return MatrixFold(x->Matrix(), false);
  if (x->Kind() != ZQObjList) return const_cast<TZQObj *>(x);
  const long length = x->List()->Length();
  if (length == 0) return ZQStaticError(ERInvalidDimention);
  if (length == 1) return x->List()->Item(0);
  EvalTeller t(args, n);
  if (t.env == nullptr) return ZQStaticError(ERInvalidInput);
  TEvalFrame *f = t.env->top;
  TZQObj *left = x->List()->Item(0);
  // A nonzero counter means this is a later entry, and the evaluator's result is the sum so far.
  // For {a, b, c} the first entry sets the counter to 1 and requests a+b, the second sets it to 2
  // and requests (a+b)+c, and the third finds 2+1 >= 3 and returns the sum.
  if (f->counter != 0) {
    left = *t.Result();
    if (left->IsError() || f->counter + 1 >= length) return left;
  }
  const long next = f->counter + 1;
  // The counter must be stored before the request is made, as it is what tells the next entry
  // which element was added last.
  f->counter = uint16_t(next);
  TZQObj *sum = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], left, x->List()->Item(next));
  if (sum->IsError()) return sum;
  return EvalReqNew(t, sum);
}

TZQObj *CallPOS(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjList) return ZQStaticError(ERBadArguementType);
  const TZQObj::SList *list = args[0]->List();
  for (long i = 0; i < list->Length(); ++i) {
    if (ListEqual(list->Item(i), args[1])) return TZQObj::NewReal(i + 1);
  }
  return TZQObj::NewReal(0);
}

TZQObj *CallREVERSE(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() != ZQObjList) return ZQStaticError(ERBadArguementType);
  const TZQObj::SList *list = args[0]->List();
  const long length = list->Length();
  // The copy takes its own references, so the loop below only swaps pointers and no count changes.
  // With an odd length the middle element stays where it is.
  TZQObj *r = TZQObj::NewList(list->Items(), length, -1);
  if (r->IsError()) return r;
  TZQObj **items = r->List()->Items();
  for (long i = 0, j = length - 1; i < j; ++i, --j) {
    TZQObj *swap = items[i];
    items[i] = items[j];
    items[j] = swap;
  }
  return r;
}

TZQObj *CallSIZE(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  switch (x->Kind()) {
    case ZQObjString:
      return TZQObj::NewReal(long(x->length));
    case ZQObjList:
      return TZQObj::NewReal(x->List()->Length());
    case ZQObjError:
      return const_cast<TZQObj *>(x);
    case ZQObjMatrix: {
      const TZQMatrice *m = x->Matrix();
      // A vector reports its length as a list of one, which keeps it distinct from the plain
      // number given for a list or string.
      if (m->dims == 1) return TZQObj::NewList(TZQObj::NewReal(long(m->cols)));
      return TZQObj::NewList(TZQObj::NewReal(long(m->rows)), TZQObj::NewReal(long(m->cols)));
    }
    default:
      return TZQObj::NewReal(1);
  }
}
