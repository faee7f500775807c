/*
 * Implements the app functions ROOT, EXTREMUM, ISECT, AREA and SLOPE. Each turns its leading
 * arguments into one expression through Operand, binds it to X in a CFormulaForEval, and solves,
 * integrates or differentiates it. ROOT, EXTREMUM and SLOPE find their number already evaluated.
 * ISECT and AREA ask for theirs with EvalReq and are entered again with the result.
 */
#include "apps/function/function_funcs.h"

#include "kit/formula/napier.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/eval/evalteller.h"
#include "objects/eval/numserv.h"

namespace {

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

// A complex or integer argument passes too, provided NumservGetReal can give a real for it.
bool RealArg(const TZQObj *arg, zqreal *out) {
  const uint8_t k = arg->Kind();
  return (k == ZQObjReal || k == ZQObjInt || k == ZQObjComplex) && NumservGetReal(arg, out);
}

TZQObj *NewResult(const zqreal &v) {
  zqreal r = v;
  return TZQObj::NewReal(&r);
}

// The function an app function works on: argument 0 (a formula's name gives its formula), or
// argument 0 minus argument 1 when two is set. An error is the result then.
zqObj Operand(const EvalTeller &t, bool two) {
  const TZQObj *f = t.ResolveNamedFormula(0);
  const TZQObj *g = two ? t.ResolveNamedFormula(1) : nullptr;
  if (f == nullptr || (two && g == nullptr)) return zqObj(ZQStaticError(ERInvalidInput));
  const zqObj a(const_cast<TZQObj *>(f));
  if (!two || a.Err() != nullptr) return a;
  return a.Binary(BuildInsSubtract, zqObj(const_cast<TZQObj *>(g)));
}

// The solver step shared by ROOT, EXTREMUM and ISECT.
TZQObj *SolverStep(int designation, bool strict, const zqObj &f, const zqreal &guess) {
  if (TZQObj *e = f.Err()) return e;
  CFormulaForEval bound(L"X", f);
  const TSoln s = bound.SolnOf(designation, bound.formula, guess);
  // ISECT is strict and takes only the kind it asked for. ROOT and EXTREMUM also accept
  // neighbouring kinds, so ROOT returns the value of a solution of kind 1 where ISECT reports that
  // none was found.
  const bool found = strict ? s.kind == designation : (s.kind == 0 || s.kind == 1 || s.kind == 3);
  return found ? NewResult(s.value) : Fail(ERZeroFinderNoSolutionFound);
}

// ROOT and EXTREMUM: the formula stays as written, the guess comes evaluated.
TZQObj *RootOrExtremum(int designation, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  zqreal guess;
  if (!RealArg(args[1], &guess)) return Fail(ERBadArguementType);
  return SolverStep(designation, false, Operand(t, false), guess);
}

}  // namespace

TZQObj *FunctionROOT(const TZQVarFuncDef *, const TZQObj **args, long n) { return RootOrExtremum(0, args, n); }

TZQObj *FunctionEXTREMUM(const TZQVarFuncDef *, const TZQObj **args, long n) { return RootOrExtremum(1, args, n); }

TZQObj *FunctionISECT(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  // The first entry checks the count and requests the guess, which is the last argument; the
  // second entry finds it in Result.
  if (!t.Reentered()) {
    if (n < 2 || n > 3) return Fail(ERBadArguementCount);
    return t.EvalReq(args[n - 1]);
  }
  const TZQObj *last = *t.Result();
  if (last->IsError()) return const_cast<TZQObj *>(last);
  zqreal guess;
  if (!RealArg(last, &guess)) return Fail(ERBadArguementType);
  // With three arguments the root of the first minus the second is sought; with two, the first is
  // solved as it stands.
  return SolverStep(0, true, Operand(t, n == 3), guess);
}

TZQObj *FunctionAREA(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTellerT<int64_t> t(args, n);
  if (n < 3 || n > 4) return Fail(ERBadArguementCount);
  // The limits are the last two arguments: 2 and 3 when n is 4, 1 and 2 when n is 3.
  const long low = n - 2, high = n - 1;
  if (!t.Reentered()) {
    if (!t.Step()) return Fail(ERInsufisantMemory);
    *t.State() = 1;
    return t.EvalReq(args[low]);
  }
  int64_t *phase = t.State();
  TZQObj *value = *t.Result();
  if (value->IsError()) return value;
  // Phase 1 has just received the low limit. It is stored back among the parameters, because
  // Result will hold the high limit on the next entry and the last step reads the low one from
  // args.
  if (*phase == 1) {
    t.ReplaceParam(low, value);
    *phase = 2;
    return t.EvalReq(args[high]);
  }
  zqreal lo, hi;
  if (!RealArg(args[low], &lo) || !RealArg(value, &hi)) return Fail(ERBadArguementType);
  const zqObj integrand = Operand(t, n == 4);
  if (TZQObj *e = integrand.Err()) return e;
  CFormulaForEval bound(L"X", integrand);
  const zqreal area = bound.IntegrateToNumber(bound.formula, lo, hi);
  // An undefined area is returned as a real that carries the error code, not as a plain error
  // object.
  return zqIsNaN(&area) ? TZQObj::NewReal(ERUndefinedResult, &area) : NewResult(area);
}

TZQObj *FunctionSLOPE(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller t(args, n);
  if (const TZQObj *e = t.ParamsErr()) return const_cast<TZQObj *>(e);
  zqreal x;
  if (!RealArg(args[1], &x)) return Fail(ERBadArguementType);
  const zqObj f = Operand(t, false);
  if (TZQObj *e = f.Err()) return e;
  CFormulaForEval bound(L"X", f);
  const zqObj derivative = bound.DerivativeOf(bound.formula);
  if (TZQObj *e = derivative.Err()) return e;
  // X is set only after the derivative has been formed, and before Eval reads it.
  bound.cell1.Set(x);
  zqObj::CEvalAccel accel;
  const zqreal slope = accel.Eval(derivative);
  return zqIsNaN(&slope) ? TZQObj::NewReal(ERUndefinedResult, &slope) : NewResult(slope);
}
