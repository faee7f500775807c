// Argument readers and the store-back of the matrix commands.
#include "builtins/matrix_internal.h"

#include "objects/core/buildins.h"

// Reads command arguments into numbers and sends a new matrix back to the variable named in the
// call. The readers return false for a value of the wrong form and leave the error to their
// caller. A store-back spans two calls of the handler: MatStoreBack marks the frame and requests
// an assignment, and MatStoreBackDone finds that mark on the next call and returns the
// assignment's value.
bool MatNumber(const TZQObj *o, ZQ_Complex *out) {
  if (!ArithIsScalar(o)) return false;
  ArithComplex(o, out);
  return true;
}

bool MatRealNumber(const TZQObj *o, zqreal *out) {
  ZQ_Complex z;
  if (!MatNumber(o, &z) || !zqIsZero(&z.im)) return false;
  *out = z.re;
  return true;
}

bool MatInteger(const TZQObj *o, long long *out) { return o->GetInteger(out, false); }

bool MatIntegerPair(const TZQObj *o, long long *first, long long *second) {
  if (o->Kind() != ZQObjList || o->List()->Length() != 2) return false;
  return MatInteger(o->List()->Item(0), first) && MatInteger(o->List()->Item(1), second);
}

bool MatIsVariableReference(const TZQObj *o) {
  if (o == nullptr || o->Kind() != ZQObjCall) return false;
  const TZQObj::SFunction *call = o->Function();
  if (call->ArgCount() != 0) return false;
  if (call->row == nullptr) return call->callee != nullptr && call->callee->Kind() == ZQObjIdnt;
  return call->row->store != nullptr;
}

const TZQObj *MatFirstArgAsWritten(const EvalTeller &teller) {
  const TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr || frame->object == nullptr || frame->object->Kind() != ZQObjCall) {
    return nullptr;
  }
  const TZQObj::SFunction *call = frame->object->Function();
  return call->ArgCount() > 0 ? call->Arg(0) : nullptr;
}

TZQObj *MatStoreBackDone(EvalTeller &teller, uint8_t state) {
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame == nullptr || frame->handlerState != state) return nullptr;
  return *teller.Result();
}

TZQObj *MatStoreBack(EvalTeller &teller, TZQObj *made, uint8_t state) {
  if (made->IsError()) return made;
  const TZQObj *target = MatFirstArgAsWritten(teller);
  if (!MatIsVariableReference(target)) return made;
  TZQObj *assignment = TZQObj::NewFuncVar(&BuildIns[BuildInsAssignQuoted], const_cast<TZQObj *>(target), made);
  if (assignment->IsError()) {
    made->Delete();
    return assignment;
  }
  // The mark is what keeps the handler's next call from building the matrix again. The frame
  // cannot be null here, since the target was read from it.
  HandlerFrame(teller)->handlerState = state;
  return RequestMade(teller, assignment);
}

// The count is 1 only during the conversion and returns to 0 on whichever matrix *m then names,
// after a failure too.
Errors MatMakeComplex(TZQMatrice **m) {
  (*m)->refCount = 1;
  const Errors e = TZQObj::MatrixToComplex(m);
  (*m)->refCount = 0;
  return e;
}
