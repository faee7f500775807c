// EVAL (evaluates its value once more), LNAME (the free names of an expression), TICKS (the
// millisecond clock) and TEVAL (the time an evaluation takes).
#include <cstdlib>
#include <cwchar>

#include "builtins/arith_internal.h"
#include "builtins/evalcmd.h"
#include "decimal/convert.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"
#include "objects/units/unit.h"
#include "runtime/clock.h"

namespace {

// Lists longer than this cannot be made.
constexpr long kMaxNames = 10000;

// The unit of seconds as one factor without prefix.
TZQObj *Seconds(TZQObj *value) {
  const wchar_t *text = L"s";
  const long unit = FindUnit(&text);
  if (unit < 0) {
    value->Delete();
    return TZQObj::NewError(ERInvalidInput);
  }
  const signed char factor[3] = {UnitNoPrefix, static_cast<signed char>(unit), 1};
  return TZQObj::NewUnit(nullptr, 0, factor, 3, value);
}

}  // namespace

TZQObj *CallEVAL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  if (teller.env == nullptr) return const_cast<TZQObj *>(args[0]);
  TEvalFrame *frame = teller.env->top;
  if (frame->handlerState == 0) {
    frame->handlerState = 1;
    return teller.EvalReq(args[0]);
  }
  return *teller.Result();
}

TZQObj *CallLNAME(const TZQVarFuncDef *, const TZQObj **args, long) {
  wchar_t *names = nullptr;
  const long count = ListIdnt(args[0], &names, ListIdntUnexpanded);
  if (count < 0) return TZQObj::NewError(ERInsufisantMemory);
  if (count > kMaxNames) {
    free(names);
    return TZQObj::NewError(ERInsufisantMemory);
  }
  TZQObj *list = TZQObj::NewList(count);
  if (list->IsError()) {
    free(names);
    return list;
  }
  const wchar_t *name = names;
  for (long i = 0; i < count; ++i) {
    // A reference to the variable: a call of the name without row and without arguments.
    TZQObj *reference = TZQObj::NewFuncVar(TZQObj::NewIdnt(name), nullptr, 0);
    list->List()->setVerify(i, reference);
    name += wcslen(name) + 1;
  }
  free(names);
  return list;
}

TZQObj *CallTICKS(const TZQVarFuncDef *, const TZQObj **, long) {
  return TZQObj::NewReal(static_cast<unsigned long long>(KeldaGetNow()));
}

TZQObj *CallTEVAL(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTellerT<uint32_t> teller(args, n);
  if (teller.env == nullptr) return TZQObj::NewError(ERInvalidInput);
  TEvalFrame *frame = teller.env->top;
  if (frame->handlerState == 0) {
    if (!teller.Step()) return TZQObj::NewError(ERInsufisantMemory);
    *teller.State() = KeldaGetNow();
    frame->handlerState = 1;
    return teller.EvalReq(args[0]);
  }
  TZQObj *value = *teller.Result();
  if (value->IsError()) return value;
  // The value is the handler's to release: only the time it took is returned.
  value->IncRef();
  TZQObj::Release(value);
  // The clock wraps at 2^32 milliseconds: the unsigned difference stays right across one wrap,
  // and the division runs on the 64-bit count.
  const uint64_t elapsed = uint32_t(KeldaGetNow() - *teller.State());
  zqreal ms{}, thousand{}, seconds{};
  fi64ToZQ(int64_t(elapsed), &ms);
  fi32ToZQ(1000, &thousand);
  const Errors e = fidiv(&ms, &thousand, &seconds);
  TZQObj *real = ArithRealResult(e, &seconds, false);
  if (real->IsError()) return real;
  return Seconds(real);
}
