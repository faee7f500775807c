// Derivatives of powers and roots.
#include "builtins/derive_internal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

namespace {

// A derivative that decides whether a term is kept: evaluated first unless unevaluated.
TZQObj *SettledDerivative(const TZQObj *operand, const TZQObj *variable, bool unevaluated) {
  return DeriveFinish(DeriveOf(operand, variable, unevaluated), unevaluated);
}

// The derivative of 1/n, through the inverse row's own derivative.
TZQObj *InverseDerivative(TZQObj *n, const TZQObj *variable, bool unevaluated) {
  TZQObj *inverse = DeriveCall(DeriveRowInverse, n);
  if (inverse->IsError()) return inverse;
  inverse->IncRef();
  return DeriveLetGo(DeriveFinish(DeriveOf(inverse, variable, unevaluated), unevaluated), inverse);
}

}  // namespace

TZQObj *DerivePower(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  const DeriveHold self(call);
  TZQObj *u = DeriveOperand(call, 0), *v = DeriveOperand(call, 1);
  TZQObj *du = DeriveOf(u, variable, unevaluated);
  if (du->IsError()) return du;
  TZQObj *dv = SettledDerivative(v, variable, unevaluated);
  if (dv->IsError()) {
    du->Delete();
    return dv;
  }
  // v * u^(v + -1) * u'
  TZQObj *lowered = DeriveCall(BuildInsPower, u, DeriveCall(BuildInsAdd, v, DeriveConstant(&ZQ_N1)));
  TZQObj *tree = SimplifiedProduct(SimplifiedProduct(v, lowered), du);
  if (DeriveIsZero(dv)) {
    dv->Delete();
  } else {
    // + u^v * LN(u) * v'
    TZQObj *power = DeriveCall(BuildInsPower, u, v);
    tree = DeriveSum(tree, SimplifiedProduct(SimplifiedProduct(power, DeriveCall(DeriveRowLn, u)), dv));
  }
  return DeriveFinish(tree, unevaluated);
}

TZQObj *DeriveNTHROOT(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  const DeriveHold self(call);
  // The second NTHROOT row takes the radicand first.
  const bool swapped = call->Function()->row == &BuildIns[BuildInsNthRootSwapped];
  TZQObj *n = DeriveOperand(call, swapped ? 1 : 0), *x = DeriveOperand(call, swapped ? 0 : 1);
  TZQObj *dx = DeriveOf(x, variable, unevaluated);
  if (dx->IsError()) return dx;
  TZQObj *w = InverseDerivative(n, variable, unevaluated);
  if (w->IsError()) {
    dx->Delete();
    return w;
  }
  TZQObj *root = DeriveCall(BuildInsNthRoot, n, x);
  if (root->IsError()) {
    dx->Delete();
    w->Delete();
    return root;
  }
  // The root appears in both terms.
  root->IncRef();
  // NTHROOT(n, x) / x / n * x'
  TZQObj *tree = SimplifiedProduct(DeriveCall(BuildInsDivide, DeriveCall(BuildInsDivide, root, x), n), dx);
  if (DeriveIsZero(w)) {
    w->Delete();
  } else {
    // + NTHROOT(n, x) * LN(x) * w
    tree = DeriveSum(tree, SimplifiedProduct(SimplifiedProduct(root, DeriveCall(DeriveRowLn, x)), w));
  }
  return DeriveLetGo(DeriveFinish(tree, unevaluated), root);
}
