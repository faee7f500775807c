// RANDMAT: a vector or matrix of random numbers, or of the values of an expression evaluated once
// per element, stored back into a target variable when the call names one first.
//
// In the per-element form the matrix being filled replaces the first argument in the frame (no
// later step reads that argument), so the frame owns it and releases it when an element's
// evaluation fails; the frame's counter holds the element's index.
#include "builtins/matrix_internal.h"
#include "builtins/random.h"
#include "decimal/convert.h"
#include "decimal/factorial.h"

namespace {

enum : uint8_t {
  RandStateStart = 0,
  RandStateElements = 1,        // the per-element form asked for an element's value
  RandStateStored = 2,          // the store-back was asked for
  RandStateElementsTarget = 3,  // as RandStateElements, in the target form
};

constexpr long RandMaxElements = 19999;

// How each random value u becomes an element: u * multiplier - offset, truncated when asked.
struct TRandomForm {
  zqreal multiplier;
  zqreal offset;
  bool truncate;
  bool perElement;  // the elements are the values of the last argument instead
};

// The range arguments (count of them from first on) read into the form; false when refused.
bool ReadRange(const TZQObj **range, long count, TRandomForm *form) {
  form->truncate = true;
  form->perElement = false;
  if (count == 0) {
    form->multiplier = ZQLit("200");
    form->offset = ZQLit("99");
    return true;
  }
  if (count == 1) {
    form->offset = ZQ_0;
    form->perElement = !MatRealNumber(range[0], &form->multiplier);
    return true;
  }
  zqreal lo;
  zqreal hi;
  if (count > 2 || !MatRealNumber(range[0], &lo) || !MatRealNumber(range[1], &hi)) return false;
  fNorm_L(firadd(&hi, &lo, &form->multiplier, true), &form->multiplier);
  fichs2(&lo, &form->offset);
  form->truncate = false;
  return true;
}

// Fills the matrix with random values of the form.
Errors Fill(TZQMatrice *m, const TRandomForm &form) {
  for (long i = 0; i < m->Count(); ++i) {
    const zqreal u = fRand(&CurrentRandomState().RandomSeed);
    zqreal scaled;
    zqreal x;
    fimul(&u, &form.multiplier, &scaled);
    Errors e = fNorm_L(firadd(&scaled, &form.offset, &x, true), &x);
    if (form.truncate && e <= ERInexact) e = fitrunc(&x, 0, &x);
    if (e > ERInexact) return e;
    m->Words()[i] = fPack(&x);
  }
  return ERNone;
}

// The filled matrix (count 0) as the result, through the store-back in the target form.
TZQObj *Finish(EvalTeller &teller, TZQObj *matrix, bool target) {
  if (!target) return matrix;
  return MatStoreBack(teller, matrix, RandStateStored);
}

// Whether the call has the target form: a matrix value named by a variable reference.
bool HasTarget(const EvalTeller &teller, const TZQObj **args, long n) {
  return n > 1 && args[0]->Kind() == ZQObjMatrix && MatIsVariableReference(MatFirstArgAsWritten(teller));
}

TZQObj *Start(EvalTeller &teller, const TZQObj **args, long n) {
  const bool target = HasTarget(teller, args, n);
  const TZQObj **rest = args + (target ? 1 : 0);
  const long k = n - (target ? 1 : 0);
  if (k == 0) return TZQObj::NewError(ERInvalidInput);
  long long rows = 1;
  long long cols;
  if (!MatInteger(rest[0], k == 1 ? &cols : &rows)) return TZQObj::NewError(ERInvalidInput);
  if (k >= 2 && !MatInteger(rest[1], &cols)) return TZQObj::NewError(ERInvalidInput);
  if (rows < 1 || cols < 1) return TZQObj::NewError(ERInvalidInput);
  if (rows > RandMaxElements || cols > RandMaxElements || rows * cols > RandMaxElements) {
    return TZQObj::NewError(ERInsufisantMemory);
  }
  TRandomForm form;
  if (!ReadRange(rest + 2, k > 2 ? k - 2 : 0, &form)) return TZQObj::NewError(ERInvalidInput);
  TZQObj *matrix = TZQObj::FromMatrix(MatNew(k == 1 ? 1 : 2, long(rows), long(cols), 1, false));
  if (matrix->IsError()) return matrix;
  if (!form.perElement) {
    const Errors e = Fill(matrix->Matrix(), form);
    if (e != ERNone) {
      matrix->Delete();
      return TZQObj::NewError(e);
    }
    return Finish(teller, matrix, target);
  }
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr) {
    matrix->Delete();
    return TZQObj::NewError(ERInvalidInput);
  }
  teller.ReplaceParam(0, matrix);
  frame->handlerState = target ? RandStateElementsTarget : RandStateElements;
  frame->counter = 0;
  return teller.EvalReq(args[n - 1]);
}

}  // namespace

TZQObj *CallRANDMAT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  if (TZQObj *stored = MatStoreBackDone(teller, RandStateStored)) return stored;
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr ||
      (frame->handlerState != RandStateElements && frame->handlerState != RandStateElementsTarget)) {
    return Start(teller, args, n);
  }

  TZQObj *matrix = const_cast<TZQObj *>(args[0]);
  TZQObj *value = *teller.Result();
  zqreal x;
  const bool number = MatRealNumber(value, &x);
  value->Delete();
  if (!number) return TZQObj::NewError(ERInvalidInput);
  const long index = frame->counter;
  matrix->Matrix()->Words()[index] = fPack(&x);
  if (index + 1 < matrix->Matrix()->Count()) {
    frame->counter = uint16_t(index + 1);
    return teller.EvalReq(args[n - 1]);
  }
  // The frame keeps the matrix alive until the store-back or the caller takes it.
  return Finish(teller, matrix, frame->handlerState == RandStateElementsTarget);
}
