/*
 * Carries a built-in handler through repeated calls by the evaluator. EvalReq parks a zero in the
 * slot after the arguments and returns the continuation; on the next call the constructor sees
 * EvalMarkRequest on the frame and takes charge of the value now in that slot. Result passes it
 * on, or the destructor drops it, and TellerNoResult keeps the reference from being dropped twice.
 */
#include "objects/eval/evalteller.h"

#include "objects/eval/names.h"

// A negative n is the complement of the count: -3 gives 2 arguments, with the environment in
// args[2].
EvalTeller::EvalTeller(const TZQObj **args, long n)
    : count(n >= 0 ? n : -1 - n), tellerFlags(n < 0 ? TellerErrorCount : 0), env(nullptr) {
  if (!args) {
    tellerFlags |= TellerNoResult;
    return;
  }
  env = reinterpret_cast<TEvaluationEnvironment *>(const_cast<TZQObj *>(args[count]));
  if (env && env->marker != EvalEnvironmentMarker) env = nullptr;
  TEvalFrame *f = Frame();
  if (f && (f->extra & EvalMarkRequest))
    tellerFlags |= TellerReentered;
  else
    tellerFlags |= TellerNoResult;
}

EvalTeller::~EvalTeller() {
  // The constructor leaves this bit clear only when it found a frame, so Frame() isn't null below.
  if (tellerFlags & TellerNoResult) return;
  tellerFlags |= TellerNoResult;
  TZQObj *obj = Frame()->Slots()[count + 1];
  obj->DecRef();
  obj->Delete();
}

bool EvalTeller::Reserve(long units) {
  TEvalFrame *f = Frame();
  if (!f) return false;
  // The room starts right past the frame; anything reserved before is reused.
  const int64_t frameEnd = (reinterpret_cast<uint32_t *>(f) - env->stack) + f->Bytes() / 4;
  const int64_t have = env->used - frameEnd;
  // Only the shortfall is requested: with 1 unit there and 4 wanted, 3 are gained.
  return have >= units || env->GainMem(long(units - have));
}

bool EvalTeller::Step() {
  if (tellerFlags & TellerReentered) return true;
  return Reserve(4);
}

TZQObj **EvalTeller::Result() {
  TEvalFrame *f = Frame();
  if (!f) return nullptr;
  TZQObj **slot = &f->Slots()[count + 1];
  if (!(tellerFlags & TellerNoResult)) {
    (*slot)->DecRef();
    tellerFlags |= TellerNoResult;
  }
  return slot;
}

TZQObj *EvalTeller::EvalReq(const TZQObj *obj) {
  TEvalFrame *f = Frame();
  if (!f || f->object->Kind() != ZQObjCall) return ZQStaticError(ERInvalidInput);
  if (count + 1 > EvalMaxArgs) return ZQStaticError(ERBadArguementCount);
  TZQObj **slot = &f->Slots()[count + 1];
  if (!(tellerFlags & TellerNoResult)) {
    TZQObj *old = *slot;
    tellerFlags |= TellerNoResult;
    TZQObj::Release(old);
  }
  *slot = ZQObjZero();
  // Growing the stack may move the frame, so slot must not be used after this.
  if (!Step()) return ZQStaticError(ERInsufisantMemory);
  env->continuation.next = const_cast<TZQObj *>(obj);
  return &env->continuation;
}

const TZQObj *EvalTeller::ParamsErr() const {
  TEvalFrame *f = Frame();
  if (!f) return nullptr;
  for (long i = 0; i < count; ++i)
    if (f->Slots()[i]->IsError()) return f->Slots()[i];
  return nullptr;
}

void EvalTeller::ReplaceParam(long i, const TZQObj *obj) {
  TEvalFrame *f = Frame();
  if (!f || i < 0 || i >= count) return;
  obj->IncRef();
  TZQObj::Release(f->Slots()[i]);
  f->Slots()[i] = const_cast<TZQObj *>(obj);
}

const TZQObj *EvalTeller::ResolveNamedFormula(long i) const {
  TEvalFrame *f = Frame();
  if (!f || i < 0 || i >= count) return nullptr;
  const TZQObj *arg = f->Slots()[i];
  if (arg->Kind() != ZQObjCall || arg->Function()->ArgCount() != 0) return arg;
  const TZQObj *callee = arg->Function()->callee;
  if (!callee || callee->Kind() != ZQObjIdnt) return arg;
  const TZQVarFuncDef *row = nullptr;
  if (!GetUserObject(env, callee->Idnt(), &row, false, false) || !row) return arg;
  const TZQObj *result = arg;
  if (row->flags & VarFuncNamedFormula) result = evalGet(row, nullptr, 0);
  // evalGet works from the row, so it is freed only once the value has been obtained.
  VarFuncDefFree(row);
  return result;
}
