// ∫(integrand, variable, lower, upper): the CAS's value of the definite integral, checked against
// the calculator's own numeric integrator when the CAS answers with two estimates that disagree.
#include <utility>

#include "builtins/cascmd.h"
#include "builtins/evalcmd.h"
#include "builtins/prog_internal.h"
#include "objects/core/buildins.h"
#include "decimal/packed.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"

namespace {

// Relative tolerance of the numeric check.
constexpr zqreal kTolerance = ZQLit("1E-10");

TZQObj *NumericIntegral(const TZQObj **args, const zqreal *a, const zqreal *b) {
  zqreal lo, hi, r, tolerance = kTolerance;
  if (!ProgConditionValue(args[2], &lo) || !ProgConditionValue(args[3], &hi)) {
    return TZQObj::NewError(ERInvalidInput);
  }
  const Errors code = integrate(args[0], args[1], &lo, &hi, &r, &tolerance);
  if (code == ERBreakContinueKill) return TZQObj::NewError(code);
  if (code > ERInexact) return TZQObj::NewError(code);
  if (zqIsNaN(&r)) return TZQObj::NewError(ERUndefinedResult);
  if (a != nullptr && (fLT(&r, a) || fLT(b, &r))) return TZQObj::NewError(ERUndefinedResult);
  return TZQObj::NewReal(&r);
}

// Whether two estimates agree to about 9 significant digits.
bool Agree(const zqreal *a, const zqreal *b) {
  zqreal d;
  firadd(a, b, &d, true);
  if (zqIsZero(&d) && zqIsFinite(&d)) return true;
  return d.exp <= (a->exp > b->exp ? a->exp : b->exp) - 9;
}

}  // namespace

TZQObj *CallIntegral(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (CasCommands == nullptr || CasCommands->integral == nullptr) {
    return NumericIntegral(args, nullptr, nullptr);
  }
  EvalTeller teller(args, n);
  // The built-in row itself: the row the evaluator hands over may be a copy made by a name lookup.
  static const TZQVarFuncDef *const integral = FindBuildInAll(L"∫", 0);
  TZQObj *call = TZQObj::NewFuncVar(integral, const_cast<TZQObj *const *>(args), 4);
  if (call->IsError()) return call;
  call->IncRef();
  TZQObj *answer = CasCommands->integral(call, teller.env);
  TZQObj::Release(call);
  if (answer == nullptr) return TZQObj::NewError(ERInvalidInput);
  if (answer->Kind() == ZQObjReal || answer->Kind() == ZQObjComplex) return answer;
  if (answer->Kind() == ZQObjMatrix && !answer->Matrix()->IsComplex() && answer->Matrix()->Count() == 2) {
    zqreal a, b;
    fUnpack(answer->Matrix()->Words()[0], &a);
    fUnpack(answer->Matrix()->Words()[1], &b);
    answer->Delete();
    if (Agree(&a, &b)) return TZQObj::NewReal(&a);
    if (fLT(&b, &a)) std::swap(a, b);
    return NumericIntegral(args, &a, &b);
  }
  if (answer->IsHeap() && answer->refCount == 0) answer->Delete();
  return TZQObj::NewError(ERInvalidInput);
}
