// SIGN and ABS with their derivatives.
#include "builtins/arith_internal.h"
#include "builtins/bases.h"
#include "builtins/derive_internal.h"
#include "builtins/number_internal.h"
#include "builtins/request.h"
#include "decimal/constants.h"
#include "objects/eval/eval.h"
#include "objects/eval/numserv.h"

namespace {

// The value of the call's argument, evaluated; kept alive by the caller's Release.
TZQObj *EvaluatedArgument(const TZQObj *call) {
  TZQObj *value = EvalObject(DeriveOperand(call, 0));
  value->IncRef();
  return value;
}

TZQObj *AbsOfReal(const TZQObj *x) {
  const zqreal *v = x->Real()->Value();
  // A positive kind needs no change, so the argument itself is returned without a new object.
  if (v->kind > 0) return const_cast<TZQObj *>(x);
  zqreal r = ZQ_0;
  Errors e = fichs2(v, &r);
  e = fNorm_L(e, &r);
  if (e > ERInexact) return TZQObj::NewError(e);
  if (zqIsNaN(&r)) return ZQStaticError(ERUndefinedResult);
  // The 2 carries the DMS display mark over to the new real.
  return TZQObj::NewReal(&r, ArithHasDms(x) ? 2 : 0);
}

// Under an evaluator this runs twice. The first entry requests ABS of the bare value and returns;
// the second picks up the result and puts the unit back on. Without an evaluator, CallABS is
// called directly. So -5 with a unit becomes 5 with the same unit.
TZQObj *AbsOfUnit(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  const TZQObj::SUnit *unit = args[0]->Unit();
  EvalTeller t(args, n);
  TZQObj *value;
  if (t.env == nullptr) {
    const TZQObj *inner[] = {unit->value, nullptr};
    value = CallABS(row, inner, 1);
  } else if (t.env->top->handlerState == 0) {
    TZQObj *call = TZQObj::NewFuncVar(row, unit->value);
    if (call->IsError()) return call;
    // The state must advance before the request is returned, or the next entry would issue the
    // same request again.
    t.env->top->handlerState = 1;
    return EvalReqNew(t, call);
  } else {
    value = *t.Result();
  }
  if (value->IsError()) return value;
  return TZQObj::NewUnit(unit->Text(), unit->TextLength(), unit->Factors(), unit->factorBytes, value);
}

}  // namespace

TZQObj *CallSIGN(const TZQVarFuncDef *, const TZQObj **args, long) {
  const TZQObj *x = args[0];
  if (!ArithIsScalar(x)) return ZQStaticError(ERBadArguementType);
  ZQ_Complex z;
  ArithComplex(x, &z);
  // A truly complex z gives z / |z|: for 3+4i the modulus is 5 and the result 0.6+0.8i. A zero
  // imaginary part falls through to the real rule.
  if (x->Kind() == ZQObjComplex && !zqIsZero(&z.im)) {
    zqreal modulus = ZQ_0;
    ZQ_Complex r;
    Errors e = cAbs(&z, &modulus);
    if (e <= ERInexact) e = MaxErr(e, cdivr(&z, &modulus, &r));
    if (e > ERInexact) return TZQObj::NewError(e);
    fNorm_L(e, &r.re);
    fNorm_L(e, &r.im);
    return ArithComplexResult(e, &r, x->type);
  }
  if (zqIsNeg(&z.re)) return TZQObj::NewReal(-1);
  // The finite test keeps an infinity from being taken for zero; positive infinity gives 1.
  return TZQObj::NewReal(zqIsZero(&z.re) && zqIsFinite(&z.re) ? 0 : 1);
}

TZQObj *CallABS(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  const TZQObj *x = args[0];
  switch (x->Kind()) {
    case ZQObjReal:
      return AbsOfReal(x);
    case ZQObjInt: {
      const TZQObj::SInt *i = x->Int();
      // With a width of zero or more the word counts as unsigned, so it is returned as it is even
      // with its top bit set.
      if (i->Bits() >= 0 || int64_t(i->word) >= 0) return const_cast<TZQObj *>(x);
      // Negating in unsigned arithmetic avoids signed overflow at the lowest 64-bit value; -5
      // gives 5.
      return BasesNewInt(int64_t(uint64_t(0) - i->word), i->Bits(), i->Base());
    }
    case ZQObjComplex: {
      zqreal r = ZQ_0;
      const Errors e = cAbs(x->Complex()->Value(), &r);
      return ArithRealResult(e, &r, (x->type & ZQObjDMS) != 0);
    }
    case ZQObjMatrix: {
      zqreal r = ZQ_0;
      const Errors e = MatAbs(x->Matrix(), &r);
      return ArithRealResult(e, &r, false);
    }
    case ZQObjUnit:
      return AbsOfUnit(row, args, n);
    default:
      return ZQStaticError(ERBadArguementType);
  }
}

TZQObj *DeriveSIGN(const TZQObj *call, const TZQObj *, bool) {
  TZQObj *value = EvaluatedArgument(call);
  // Only whether the value is real matters, so no output is asked for; the derivative is then 0.
  const bool real = NumservGetReal(value, nullptr);
  TZQObj::Release(value);
  return real ? TZQObj::NewReal(0) : ZQStaticError(ERBadArguementType);
}

TZQObj *DeriveABS(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  // The operand is derived first, so a failure there returns before anything is evaluated.
  TZQObj *d = DeriveOf(DeriveOperand(call, 0), variable, unevaluated);
  if (d->IsError()) return d;
  TZQObj *value = EvaluatedArgument(call);
  zqreal u;
  const bool real = NumberValue(value, &u);
  // u already holds the number, so the evaluated object can go before u is tested.
  TZQObj::Release(value);
  if (!real || zqIsZero(&u)) {
    // The derivative is still owned here and must be freed on refusal. A zero operand is refused
    // as a division by zero.
    d->Delete();
    return ZQStaticError(real ? ERDivZ : ERBadArguementType);
  }
  // The derivative of |u| is u' for positive u and -u' for negative u: an operand valued -3 wraps
  // d in a negation.
  if (zqIsNeg(&u)) d = DeriveCall(DeriveRowNeg, d);
  return DeriveFinish(d, unevaluated);
}
