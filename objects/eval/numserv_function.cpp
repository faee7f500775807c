// The function context: an expression evaluated as a real function of one variable.
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/numserv_internal.h"
#include "decimal/constants.h"

Errors TNumservFunction::Init(const TZQObj *expr, const TZQObj *var, bool equation) {
  x = TZQObj::NewReal(&ZQ_0, 0, true);
  body = nullptr;
  owned = false;
  if (!x || x->IsError()) {
    x = nullptr;
    return ERInsufisantMemory;
  }
  x->IncRef();
  TZQObj *tree = const_cast<TZQObj *>(expr);
  TZQObj *left, *right;
  // With equation set, X^2 = 4 is evaluated as X^2 - 4, so its roots are the solutions of the
  // equation. An expression that does not split is used as it is.
  if (equation && SplitOnEqual(tree, &left, &right)) {
    tree = TZQObj::NewFuncVar(&BuildIns[BuildInsSubtract], left, right);
    if (!tree || tree->IsError()) {
      Free();
      return ERInsufisantMemory;
    }
  }
  if (tree != expr) tree->IncRef();
  body = TZQObj::PointerReplace(tree, var, x);
  // The reference on body comes before the release of tree below, since body may be that same
  // tree.
  if (body) body->IncRef();
  // When body is expr itself it still belongs to the caller, so Free only lowers its count.
  owned = body != expr;
  if (tree != expr) TZQObj::Release(tree);
  if (body) return ERNone;
  Free();
  return ERInsufisantMemory;
}

void TNumservFunction::Free() {
  if (owned)
    TZQObj::Release(body);
  else if (body)
    body->DecRef();
  TZQObj::Release(x);
  body = x = nullptr;
}

void NumservEvaluate(const zqreal *xv, void *context, zqreal *y) {
  TNumservFunction *f = static_cast<TNumservFunction *>(context);
  // The replaced occurrences in body share this object, so one write changes the argument without
  // rebuilding the tree. Evaluations on one context must therefore not overlap.
  f->x->Real()->SetValue(xv);
  TZQObj *r = EvalObject(f->body);
  if (!NumservGetReal(r, y)) *y = ZQ_NaN;
  r->Delete();
}
