// Test-only rows for the evaluator tests: stand-ins for "+", SIN, IF, WHILE and a few probes,
// written to the continuation protocol that the real command handlers follow.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/evalteller.h"
#include "runtime/calc_services.h"

namespace evaltest {

inline double Num(const TZQObj *o) {
  double d = NAN;
  o->GetDouble(d);
  return d;
}

inline long ErrorCode(const TZQObj *o) { return o && o->IsError() ? long(o->Error()->Code()) : -1; }

// Takes the value a request produced out of the teller.
inline double TakeNumber(EvalTeller &t) {
  TZQObj *r = *t.Result();
  const double v = Num(r);
  r->Delete();
  return v;
}

inline TZQObj *Add(const TZQVarFuncDef *, const TZQObj **args, long) {
  if (args[0]->Kind() == ZQObjCall || args[1]->Kind() == ZQObjCall) return ZQStaticError(ERBadArguementType);
  return TZQObj::NewReal(Num(args[0]) + Num(args[1]));
}

inline TZQObj *Sin(const TZQVarFuncDef *, const TZQObj **args, long) { return TZQObj::NewReal(std::sin(Num(args[0]))); }

// FAIL(code): the static error of the code.
inline TZQObj *Fail(const TZQVarFuncDef *, const TZQObj **args, long) {
  return ZQStaticError(Errors(long(Num(args[0]))));
}

// REC(k): 0 for k <= 0, else REC(k - 1) + 1, the inner call evaluated through a request.
inline TZQObj *Rec(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (t.Reentered()) return TZQObj::NewReal(long(TakeNumber(t)) + 1);
  const long k = long(Num(args[0]));
  if (k <= 0) return TZQObj::NewReal(0);
  TZQObj *inner = TZQObj::NewReal(k - 1);
  return t.EvalReq(TZQObj::NewFuncVar(row, &inner, 1));
}

// IF(c, a, b): c evaluated; the chosen branch is the call's result.
inline TZQObj *If(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  TZQObj *r = t.EvalReq(Num(args[0]) != 0 ? args[1] : args[2]);
  if (r->Kind() == ZQObjContinuation) t.env->top->state |= EvalStateFinishing;
  return r;
}

// WHILE(c, body): nothing evaluated before the call; 0 at the end.
inline TZQObj *While(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTellerT<long> t(args, n);
  const bool again = t.Reentered();
  if (!t.Step()) return ZQStaticError(ERInsufisantMemory);
  long *phase = t.State();
  if (!again) return t.EvalReq(args[0]);
  const double v = TakeNumber(t);
  if (*phase == 0 && v == 0) return TZQObj::NewReal(0);
  *phase = 1 - *phase;
  return t.EvalReq(args[*phase]);
}

// TRY(a, b): a, and on an error b; an error of b is the result.
inline TZQObj *Try(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (t.ErrorEntry()) {
    if (t.env->top->handlerState) return t.env->lastError;
    t.env->top->handlerState = 1;
    return t.EvalReq(args[1]);
  }
  if (!t.Reentered()) return t.EvalReq(args[0]);
  return *t.Result();
}

// TICK(): counts its calls and drives the ON key: pressed from call pressAt on, released from
// call releaseAt on (when releaseAt > 0). Past call limit it fails so that a fault cannot hang.
struct TickScript {
  long calls = 0;
  long releaseAt = 0;
  long pressAt = 0;
  long limit = 100000;
};
inline TickScript Script;

inline TZQObj *Tick(const TZQVarFuncDef *, const TZQObj **, long) {
  const long c = ++Script.calls;
  if (c > Script.limit) return ZQStaticError(ERInvalidInput);
  if (Script.releaseAt > 0 && c == Script.releaseAt)
    CalcEvalState.keyDownMask.fetch_and(~CalcOnKeyBit, std::memory_order_relaxed);
  if (c == Script.pressAt) CalcEvalState.keyDownMask.fetch_or(CalcOnKeyBit, std::memory_order_relaxed);
  return TZQObj::NewReal(1);
}

// A row record for a test handler.
inline TZQVarFuncDef Row(const wchar_t *name, TZQEvaluate h, int minArgs, int maxArgs, uint16_t mask,
                         uint16_t flags = 0) {
  TZQVarFuncDef r;
  memset(&r, 0, sizeof r);
  r.name = name;
  r.evaluate = h;
  r.minArgs = uint8_t(minArgs);
  r.maxArgs = uint8_t(maxArgs);
  r.evalMask = mask;
  r.flags = flags;
  return r;
}

// The printed text of the static error of a code.
inline std::wstring ErrorText(long code) {
  wchar_t *t = ZQStaticError(Errors(code))->print(nullptr, false);
  std::wstring s = t ? t : L"";
  free(t);
  return s;
}

}  // namespace evaltest
