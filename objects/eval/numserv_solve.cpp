// Root search and integration of an expression in one variable.
#include <atomic>

#include "decimal/integrate.h"
#include "decimal/rootfind.h"
#include "decimal/zq.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/expand.h"
#include "objects/eval/numserv_internal.h"
#include "runtime/calc_services.h"
#include "decimal/constants.h"

namespace {

struct SolveContext {
  TNumservFunction function;
  bool display;         // the progress display is on
  bool displayKeyHeld;  // the display key was down at the start and has not been released yet
};

void SolveEvaluate(const zqreal *x, void *data, zqreal *y) {
  NumservEvaluate(x, &static_cast<SolveContext *>(data)->function, y);
}

bool CasInterrupted() { return EvalHooks.numserv.casInterrupted && EvalHooks.numserv.casInterrupted(); }

void DropQueuedKeys() {
  if (CalcEvalState.clearMessageQueue) CalcEvalState.clearMessageQueue();
}

bool SolveProgress(const zqreal *xa, const zqreal *xb, const zqreal *fa, const zqreal *fb, void *data, int count) {
  SolveContext *c = static_cast<SolveContext *>(data);
  const unsigned long long keys = CalcEvalState.keyDownMask.load(std::memory_order_relaxed);
  const bool displayKey = (keys & NumservDisplayKeyBit) != 0;
  if (c->displayKeyHeld) {
    c->displayKeyHeld = displayKey;
  } else if (displayKey && !c->display) {
    c->display = true;
    DropQueuedKeys();
  }
  if (c->display && EvalHooks.numserv.showProgress) EvalHooks.numserv.showProgress(count, xa, fa, xb, fb);
  if ((keys & CalcOnKeyBit) != 0 || CasInterrupted()) {
    DropQueuedKeys();
    return true;
  }
  return false;
}

// Expansion filter of the search: every name is expanded except the variable.
bool ExpandAllButVariable(const TZQObj *obj, long *, void *var) {
  return TZQObj::CompareObjects(obj, static_cast<const TZQObj *>(var)) != 0;
}

// A starting value: the guess when given and a number, else the fallback.
zqreal StartingValue(const zqreal *guess, const zqreal *fallback) {
  if (guess && zqIsFinite(guess)) return *guess;
  return *fallback;
}

// The extremum's refinement: the root of the central difference f(x + h) - f(x - h), which
// changes sign where f turns, even where f itself is too flat for its values to tell the point.
struct TSlope {
  SolveContext *context;
  zqreal h;
};

void SlopeEvaluate(const zqreal *x, void *data, zqreal *y) {
  TSlope *s = static_cast<TSlope *>(data);
  const zqreal right = zq::Add(*x, s->h), left = zq::Sub(*x, s->h);
  zqreal fr{}, fl{};
  SolveEvaluate(&right, s->context, &fr);
  SolveEvaluate(&left, s->context, &fl);
  *y = zq::Sub(fr, fl);
}

bool SlopeProgress(const zqreal *xa, const zqreal *xb, const zqreal *fa, const zqreal *fb, void *data, int count) {
  return SolveProgress(xa, xb, fa, fb, static_cast<TSlope *>(data)->context, count);
}

// Moves an extremum found by closing in on a minimum of |f| to where f turns, to the 12 digits of
// the root search, when that point is at least as good.
void RefineExtremum(SolveContext &c, zqreal *root, const zqreal &other) {
  constexpr zqreal kRelativeStep = ZQLit("1E-4"), kSmallestScale = ZQLit("1E-2");
  zqreal scale = zq::Abs(*root);
  const zqreal apart = zq::Abs(zq::Sub(other, *root));
  if (fLT(&scale, &apart)) scale = apart;
  if (fLT(&scale, &kSmallestScale)) scale = kSmallestScale;
  TSlope slope{&c, zq::Mul(kRelativeStep, scale)};
  const zqreal a = zq::Sub(*root, slope.h), b = zq::Add(*root, slope.h);
  zqreal turn{}, beside{};
  if (ZeroFinder(&a, &b, SlopeEvaluate, SlopeProgress, &slope, &turn, &beside) != ERNone) return;
  zqreal before{}, after{};
  SolveEvaluate(root, &c, &before);
  SolveEvaluate(&turn, &c, &after);
  zqreal was = zq::Abs(before), now = zq::Abs(after);
  if (!zqIsFinite(&now) || !fLE(&now, &was)) return;
  *root = turn;
  // The differences resolve the turn to about a millionth of the scale: closer to 0 than that,
  // it is 0 when f is no worse there.
  const zqreal resolution = zq::Mul(ZQLit("1E-6"), scale), off = zq::Abs(turn);
  if (!fLE(&off, &resolution)) return;
  zqreal atZero{};
  SolveEvaluate(&ZQ_0, &c, &atZero);
  was = now;
  now = zq::Abs(atZero);
  if (zqIsFinite(&now) && fLE(&now, &was)) *root = ZQ_0;
}

}  // namespace

Errors Solve(TZQObj *expr, const TZQObj *var, const zqreal *guess1, const zqreal *guess2, zqreal *root, zqreal *value) {
  if (!expr || !var || !root || !value) return ERInvalidInput;
  CEvalFunctionality expansion;
  expansion.objectCallback = ExpandAllButVariable;
  expansion.userData = const_cast<TZQObj *>(var);
  TZQObj *expanded = expansion.Eval(expr, NumservExpansionDepth);
  if (!expanded) return ERInsufisantMemory;
  expanded->IncRef();
  SolveContext c;
  const Errors ready = c.function.Init(expanded, var, true);
  if (expanded != expr)
    TZQObj::Release(expanded);
  else
    expanded->DecRef();
  if (ready != ERNone) return ready;
  const zqreal x0 = StartingValue(guess1, &ZQ_0);
  const zqreal x1 = StartingValue(guess2, &x0);
  if (EvalHooks.numserv.clearCasInterrupt) EvalHooks.numserv.clearCasInterrupt();
  c.display = false;
  c.displayKeyHeld = (CalcEvalState.keyDownMask.load(std::memory_order_relaxed) & NumservDisplayKeyBit) != 0;
  zqreal other;
  Errors e = ZeroFinder(&x0, &x1, SolveEvaluate, SolveProgress, &c, root, &other);
  if (e == ERZeroFinderExtemumFound && !CasInterrupted()) RefineExtremum(c, root, other);
  if (CasInterrupted()) e = ERUserBreak;
  if (e != ERUserBreak) {
    SolveEvaluate(root, &c, value);
    fNorm_L(ERNone, root);
    fNorm_L(ERNone, value);
  }
  c.function.Free();
  return e;
}

Errors integrate(const TZQObj *expr, const TZQObj *var, const zqreal *lo, const zqreal *hi, zqreal *result,
                 zqreal *tolerance) {
  if (!expr || !var || !lo || !hi || !result) return ERInvalidInput;
  zqreal tol = ZQ_1;
  if (tolerance) {
    tol = *tolerance;
  } else {
    const long digits = EvalHooks.numserv.displayDigits ? EvalHooks.numserv.displayDigits() : 12;
    tol.exp = int32_t(-digits);
  }
  TNumservFunction f;
  if (f.Init(expr, var, false) != ERNone) return ERInsufisantMemory;
  zqreal err;
  const Errors e = Integrate(NumservEvaluate, &f, &tol, lo, hi, result, &err);
  if (tolerance && e == ERNone) *tolerance = err;
  f.Free();
  return e;
}
