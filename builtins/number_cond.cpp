// IFTE and PIECEWISE: conditional values that evaluate only what they choose.
//
// Both keep their progress in the frame's state counter between evaluation requests. IFTE with a
// list condition evaluates each branch that some element selects (one request per branch,
// the value replacing the branch among the frame's arguments), then builds the list element by
// element; a branch typed as a list literal is never evaluated whole: its selected element
// expressions are put into the new list, which is then evaluated once as a list literal.
#include "builtins/compare_internal.h"
#include "builtins/number_internal.h"
#include "builtins/request.h"
#include "objects/core/buildins.h"

namespace {

// IFTE's state counter.
enum : uint8_t {
  IfteDone = 1,  // the next value is the result
  IfteList = 8,  // a list condition: the bits below say what is still to do
  IfteNeedThen = 0x01,
  IfteNeedElse = 0x02,
  IfteThenPending = 0x10,  // the value arriving is the then branch's
  IfteElsePending = 0x20,  // the value arriving is the else branch's
};
static_assert((IfteList & (IfteNeedThen | IfteNeedElse | IfteThenPending | IfteElsePending)) == 0,
              "the list mark is a bit of its own");

// A branch typed in place as a list literal: a call of EVALLIST on a list.
const TZQObj *LiteralList(const TZQObj *branch) {
  if (branch->Kind() != ZQObjCall || branch->Function()->row != &BuildIns[BuildInsEvalList]) {
    return nullptr;
  }
  const TZQObj *list = branch->Function()->Arg(0);
  return list->Kind() == ZQObjList ? list : nullptr;
}

bool Truth(const TZQObj *o, bool *ok) {
  zqreal v;
  *ok = NumberValue(o, &v);
  return *ok && CmpIsTrue(&v);
}

// The selected value for element j of a branch: element j of a list, else the whole value.
TZQObj *Pick(const TZQObj *branch, long j) {
  if (const TZQObj *literal = LiteralList(branch)) return literal->List()->Item(j);
  if (branch->Kind() == ZQObjList) return branch->List()->Item(j);
  return const_cast<TZQObj *>(branch);
}

bool LengthFits(const TZQObj *branch, long length) {
  const TZQObj *list = LiteralList(branch);
  if (list == nullptr && branch->Kind() == ZQObjList) list = branch;
  return list == nullptr || list->List()->Length() == length;
}

TZQObj *CombineLists(EvalTeller &t, TEvalFrame *f, const TZQObj **args, long n) {
  const TZQObj *cond = args[0];
  const long length = cond->List()->Length();
  const TZQObj *thenBranch = args[1];
  const TZQObj *elseBranch = n > 2 ? args[2] : TZQObj::NewReal(0);
  if (!LengthFits(thenBranch, length) || !LengthFits(elseBranch, length)) {
    return ZQStaticError(ERInvalidInput);
  }
  TZQObj *r = TZQObj::NewList(length);
  if (r->IsError()) return r;
  bool ok;
  for (long j = 0; j < length; ++j) {
    TZQObj *v = Pick(Truth(cond->List()->Item(j), &ok) ? thenBranch : elseBranch, j);
    v->IncRef();
    r->List()->Items()[j] = v;
  }
  if (LiteralList(thenBranch) == nullptr && LiteralList(elseBranch) == nullptr) return r;
  TZQObj *literal = TZQObj::NewFuncVar(&BuildIns[BuildInsEvalList], r);
  if (literal->IsError()) return literal;
  f->handlerState = IfteDone;
  return EvalReqNew(t, literal);
}

TZQObj *ListCondition(EvalTeller &t, TEvalFrame *f, const TZQObj **args, long n) {
  uint8_t &state = f->handlerState;
  if (state == 0) {
    const TZQObj::SList *cond = args[0]->List();
    if (cond->Length() == 0) return TZQObj::NewReal(0);
    bool someTrue = false, someFalse = false, ok;
    for (long j = cond->Length(); j-- > 0;) {
      (Truth(cond->Item(j), &ok) ? someTrue : someFalse) = true;
      if (!ok) return ZQStaticError(ERBadArguementType);
    }
    state = IfteList;
    if (someTrue && LiteralList(args[1]) == nullptr) state |= IfteNeedThen;
    if (someFalse && n > 2 && LiteralList(args[2]) == nullptr) state |= IfteNeedElse;
  } else if (state & (IfteThenPending | IfteElsePending)) {
    TZQObj *value = *t.Result();
    if (value->IsError()) return value;
    t.ReplaceParam((state & IfteThenPending) ? 1 : 2, value);
    state &= uint8_t(~(IfteThenPending | IfteElsePending));
  }
  if (state & IfteNeedThen) {
    state = uint8_t((state & ~IfteNeedThen) | IfteThenPending);
    return t.EvalReq(args[1]);
  }
  if (state & IfteNeedElse) {
    state = uint8_t((state & ~IfteNeedElse) | IfteElsePending);
    return t.EvalReq(args[2]);
  }
  return CombineLists(t, f, args, n);
}

}  // namespace

TZQObj *CallIFTE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (t.env == nullptr) return ZQStaticError(ERInvalidInput);
  TEvalFrame *f = t.env->top;
  if (f->handlerState == IfteDone) return *t.Result();
  if (args[0]->Kind() == ZQObjList) return ListCondition(t, f, args, n);
  bool ok;
  const bool choice = Truth(args[0], &ok);
  if (!ok) return ZQStaticError(ERBadArguementType);
  if (!choice && n < 3) return TZQObj::NewReal(0);
  f->handlerState = IfteDone;
  return t.EvalReq(args[choice ? 1 : 2]);
}

TZQObj *CallPIECEWISE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (t.env == nullptr) return ZQStaticError(ERInvalidInput);
  TEvalFrame *f = t.env->top;
  uint8_t &state = f->handlerState;
  if (state == 0) {
    state = 1;
    return t.EvalReq(args[0]);
  }
  if (state >= n) return *t.Result();
  const long s = state + 1;
  // The condition's value stays in the result slot, so the next request releases it.
  bool ok;
  const bool holds = Truth(f->Slots()[t.count + 1], &ok);
  if (!ok) return ZQStaticError(ERBadArguementType);
  if (holds) {
    state = uint8_t(n);
    return t.EvalReq(args[s - 1]);
  }
  if (s >= n) return ZQStaticError(ERInvalidInput);
  if (s == n - 1) {
    state = uint8_t(n);
    return t.EvalReq(args[n - 1]);
  }
  state = uint8_t(s + 1);
  return t.EvalReq(args[s]);
}
