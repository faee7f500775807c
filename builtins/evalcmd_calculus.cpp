// ∂ (the value of a derivative) and Σ (a finite sum), and the derivatives of both.
//
// ∂ stores the point of an equation into the variable for the length of the differentiation and
// stores the old value back afterwards. Σ never touches its variable: the term is evaluated with a
// placeholder call (FastVar) in its place, one term per evaluation request, so long sums need no
// host recursion and stop between terms when interrupted. The running sum (a call of +, whose
// first operand is the sum so far) and the placeholder take the places of the start and end
// arguments in the frame, so that the frame owns them and an interrupted sum frees them.
#include "builtins/derive_internal.h"
#include "builtins/evalcmd.h"
#include "builtins/prog_internal.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "objects/core/buildins.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/names.h"
#include "objects/eval/numserv.h"

namespace {

bool IsCallOf(const TZQObj *o, long row) { return o->Kind() == ZQObjCall && o->Function()->row == &BuildIns[row]; }

// A call of = or ==: the variable of ∂ given with its point.
bool IsEquation(const TZQObj *o) { return IsCallOf(o, BuildInsEqual) || IsCallOf(o, BuildInsEqual - 1); }

// Terms Σ adds at most (exclusive).
constexpr long long kMaxTerms = 100000000;

// The derivative of args[0] in the variable args[1], or in the left side of the equation args[1]
// at the point on its right side; the variable keeps its value.
TZQObj *PartialDerivative(const TZQObj *const *args, bool unevaluated) {
  TZQObj *expr = const_cast<TZQObj *>(args[0]);
  TZQObj *variable = const_cast<TZQObj *>(args[1]);
  TZQObj *saved = nullptr;
  if (IsEquation(variable)) {
    TZQObj *point = variable->Function()->Arg(1);
    variable = variable->Function()->Arg(0);
    saved = EvalObject(variable);
    if (saved == nullptr || saved->IsError()) {
      if (saved != nullptr) saved->Delete();
      return TZQObj::NewError(ERInvalidInput);
    }
    saved->IncRef();
    TZQObj *value = EvalObject(point);
    const bool stored = value != nullptr && !value->IsError() && UserStore(value, variable);
    if (value != nullptr && value->refCount == 0) value->Delete();
    if (!stored) {
      TZQObj::Release(saved);
      return TZQObj::NewError(ERInvalidInput);
    }
  }
  TZQObj *d = Derive(expr, variable, unevaluated);
  if (saved != nullptr) {
    UserStore(saved, variable);
    TZQObj::Release(saved);
  }
  return d;
}

}  // namespace

TZQObj *CallPartial(const TZQVarFuncDef *, const TZQObj **args, long) {
  TZQObj *d = PartialDerivative(args, false);
  if (d->Kind() == ZQObjReal) return d;
  if (d->IsHeap() && d->refCount == 0) d->Delete();
  return TZQObj::NewError(ERInvalidInput);
}

TZQObj *DerivePartial(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  const DeriveHold self(call);
  const TZQObj::SFunction *f = call->Function();
  TZQObj *d = PartialDerivative(f->Args(), true);
  if (d->IsError()) return d;
  // A derivative at a point keeps its point: d | v = a.
  if (IsEquation(f->Arg(1))) d = DeriveCall(BuildInsWhere, d, f->Arg(1));
  if (d->IsError()) return d;
  d->IncRef();
  return DeriveLetGo(DeriveOf(d, variable, unevaluated), d);
}

TZQObj *DeriveSigma(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  const DeriveHold self(call);
  const TZQObj::SFunction *f = call->Function();
  if (DeriveSameVariable(f->Arg(1), variable)) return ZQStaticReal(&ZQ_0);
  if (TZQObj::DependsOnVariable(f->Arg(2), variable) || TZQObj::DependsOnVariable(f->Arg(3), variable))
    return ZQStaticError(ERInvalidInput);
  if (!TZQObj::DependsOnVariable(f->Arg(0), variable)) return ZQStaticReal(&ZQ_0);
  TZQObj *d = DeriveOf(f->Arg(0), variable, true);
  if (d->IsError()) return d;
  TZQObj *const parts[4] = {d, f->Arg(1), f->Arg(2), f->Arg(3)};
  TZQObj *sum = TZQObj::NewFuncVar(&BuildIns[BuildInsSigma], parts, 4);
  if (sum->IsError()) d->Delete();
  return DeriveFinish(sum, unevaluated);
}

TZQObj *CallSigma(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTellerT<int64_t> teller(args, n);
  if (teller.env == nullptr) return TZQObj::NewError(ERInvalidInput);
  TEvalFrame *frame = teller.env->top;
  if (frame->handlerState != 0) {
    int64_t *left = teller.State();
    TZQObj *value = *teller.Result();
    if (value->IsError() || --*left == 0) return value;
    TZQObj *sum = const_cast<TZQObj *>(args[2]);
    TZQObj *placeholder = const_cast<TZQObj *>(args[3]);
    // The sum so far becomes the first operand; the placeholder moves on to the next value.
    TZQObj **operand = sum->Function()->Args();
    value->IncRef();
    TZQObj::Release(operand[0]);
    operand[0] = value;
    TZQObj **current = placeholder->Function()->Args();
    zqreal x{}, next{};
    NumservGetReal(current[0], &x);
    const Errors e = fNorm_L(firadd(&x, &ZQ_1, &next), &next);
    if (e > ERInexact) return TZQObj::NewError(e);
    TZQObj *following = TZQObj::NewReal(&next);
    following->IncRef();
    TZQObj::Release(current[0]);
    current[0] = following;
    return teller.EvalReq(sum);
  }
  zqreal start{}, end{};
  if (!ProgConditionValue(args[2], &start) || !ProgConditionValue(args[3], &end)) {
    return TZQObj::NewError(ERBadArguementType);
  }
  const TZQObj *variable = args[1];
  if (variable->Kind() != ZQObjCall) return TZQObj::NewError(ERBadArguementType);
  zqreal span{};
  firadd(&end, &start, &span, true);
  if (!zqIsFinite(&span) || (zqIsNeg(&span) && !zqIsZero(&span))) return TZQObj::NewError(ERInvalidInput);
  const long long whole = fZQToi64(&span);
  if (whole < 0 || whole >= kMaxTerms) return TZQObj::NewError(ERInvalidInput);
  if (!teller.Step()) return TZQObj::NewError(ERInsufisantMemory);
  *teller.State() = whole + 1;
  TZQObj *placeholder = TZQObj::NewFuncVar(&BuildIns[BuildInsFastVar], TZQObj::NewReal(&start));
  if (placeholder->IsError()) return placeholder;
  teller.ReplaceParam(3, placeholder);
  TZQObj *term = TZQObj::PointerReplace(const_cast<TZQObj *>(args[0]), variable, placeholder, false);
  TZQObj *sum = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], TZQObj::NewReal(0), term);
  if (sum->IsError()) return sum;
  teller.ReplaceParam(2, sum);
  frame->handlerState = 1;
  return teller.EvalReq(sum);
}
