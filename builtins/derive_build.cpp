// Builders of derivative trees, the simplifying product and the evaluation of a finished tree.
#include "builtins/arith_internal.h"
#include "builtins/derive_internal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/numserv.h"

namespace {

// The value of a real, integer or complex operand whose imaginary part is zero.
bool RealValue(const TZQObj *o, zqreal *out) {
  // Reals and integers are converted here; the complex case below needs an imaginary part of zero,
  // and anything else leaves out unset.
  if (ArithIsScalarReal(o)) {
    ArithReal(o, out);
    return true;
  }
  if (o->Kind() != ZQObjComplex || !zqIsZero(&o->Complex()->Value()->im)) return false;
  *out = o->Complex()->Value()->re;
  return true;
}

}  // namespace

TZQObj *DeriveCall(long row, TZQObj *a) {
  if (a->IsError()) return a;
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[row], a);
  // A failed NewFuncVar has not taken the operand, so it is discarded here to keep the promise
  // that builders consume their arguments.
  if (call->IsError()) a->Delete();
  return call;
}

TZQObj *DeriveCall(long row, TZQObj *a, TZQObj *b) {
  if (a->IsError() || b->IsError()) {
    // When both operands are errors the first one wins and the second is discarded.
    TZQObj *error = a->IsError() ? a : b;
    (error == a ? b : a)->Delete();
    return error;
  }
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[row], a, b);
  if (call->IsError()) {
    a->Delete();
    b->Delete();
  }
  return call;
}

// Reduces each side to a row and a name. A bare identifier has a null row, an argument-less call
// gives its row and callee, and a call with arguments gives neither, so it matches nothing.
bool DeriveSameVariable(const TZQObj *a, const TZQObj *b) {
  auto name = [](const TZQObj *o, const TZQVarFuncDef **row) -> const TZQObj * {
    *row = nullptr;
    if (o->Kind() == ZQObjIdnt) return o;
    if (o->Kind() != ZQObjCall || o->Function()->ArgCount() != 0) return nullptr;
    *row = o->Function()->row;
    return o->Function()->callee;
  };
  const TZQVarFuncDef *rowA, *rowB;
  const TZQObj *nameA = name(a, &rowA), *nameB = name(b, &rowB);
  // Once either side has a row only the rows count: a bare identifier never equals a call that has
  // a row, even if the names agree.
  if (rowA != nullptr || rowB != nullptr) return rowA == rowB;
  return nameA != nullptr && nameB != nullptr && nameA->Kind() == ZQObjIdnt &&
         TZQObj::CompareObjects(nameA, nameB) == 0;
}

TZQObj *DeriveConstant(const zqreal *value) { return ZQStaticReal(value); }

bool DeriveIsZero(const TZQObj *o) {
  zqreal v;
  // The pointer test settles the shared constant without reading a value; RealValue handles
  // separate objects that hold zero. Negative zero is rejected, so a -0 term or factor stays in
  // the tree.
  if (o == ZQStaticReal(&ZQ_0)) return true;
  return RealValue(o, &v) && zqIsFinite(&v) && zqIsZero(&v) && !zqIsNeg(&v);
}

bool DeriveIsOne(const TZQObj *o) {
  zqreal v;
  if (o == ZQStaticReal(&ZQ_1)) return true;
  return RealValue(o, &v) && zqIsFinite(&v) && fEQ(&v, &ZQ_1);
}

TZQObj *SimplifiedProduct(TZQObj *a, TZQObj *b) {
  // Errors go first, because the zero test below would otherwise discard an error multiplied by
  // zero and hide it.
  if (a->IsError() || b->IsError()) return DeriveCall(BuildInsMultiply, a, b);
  if (DeriveIsZero(a) || DeriveIsZero(b)) {
    a->Delete();
    b->Delete();
    return ZQStaticReal(&ZQ_0);
  }
  // Returns the other factor itself, not a copy: 1 * COS(x) gives the COS(x) object that was
  // passed in.
  if (DeriveIsOne(a)) {
    a->Delete();
    return b;
  }
  if (DeriveIsOne(b)) {
    b->Delete();
    return a;
  }
  return DeriveCall(BuildInsMultiply, a, b);
}

TZQObj *DeriveSum(TZQObj *s, TZQObj *t) {
  if (s->IsError() || t->IsError()) return DeriveCall(BuildInsAdd, s, t);
  if (DeriveIsZero(s)) {
    s->Delete();
    return t;
  }
  if (DeriveIsZero(t)) {
    t->Delete();
    return s;
  }
  return DeriveCall(BuildInsAdd, s, t);
}

// Zero on the left still needs a sign change: 0 - t becomes NEG(t), while s - 0 is s. When both
// are zero the result is NEG of zero, not the shared zero.
TZQObj *DeriveDifference(TZQObj *s, TZQObj *t) {
  if (s->IsError() || t->IsError()) return DeriveCall(BuildInsSubtract, s, t);
  if (DeriveIsZero(s)) {
    s->Delete();
    return DeriveCall(DeriveRowNeg, t);
  }
  if (DeriveIsZero(t)) {
    t->Delete();
    return s;
  }
  return DeriveCall(BuildInsSubtract, s, t);
}

TZQObj *DeriveOf(const TZQObj *operand, const TZQObj *variable, bool unevaluated) {
  // The flag is passed down, so when the final result is to be evaluated the operand derivatives
  // arrive evaluated too, and the zero and one tests can catch computed values.
  return Derive(const_cast<TZQObj *>(operand), const_cast<TZQObj *>(variable), unevaluated);
}

TZQObj *DeriveFinish(TZQObj *tree, bool unevaluated) {
  // An error must not be evaluated; this is the single check that lets builders nest calls without
  // testing each step.
  if (unevaluated || tree->IsError()) return tree;
  // The evaluation releases what it evaluates: the tree is held meanwhile, and the value is
  // held while the tree goes.
  tree->IncRef();
  TZQObj *value = EvalObject(tree);
  value->IncRef();
  TZQObj::Release(tree);
  // Drops the temporary reference without freeing, so the value reaches the caller with the count
  // it had before.
  value->DecRef();
  return value;
}

TZQObj *DeriveLetGo(TZQObj *result, const TZQObj *held) {
  // The result may be the held object or a part of it, so it needs its own reference before the
  // held one is released.
  result->IncRef();
  TZQObj::Release(held);
  result->DecRef();
  return result;
}

TZQObj *DeriveUnary(const TZQObj *call, const TZQObj *variable, bool unevaluated, DeriveBuilder build) {
  // A builder may put the call itself into the tree or discard it: for EXP with a zero du,
  // SimplifiedProduct calls Delete on it. This reference keeps the call, and with it the operand
  // u, alive until the tree is finished.
  const DeriveHold self(call);
  TZQObj *u = DeriveOperand(call, 0);
  TZQObj *du = DeriveOf(u, variable, unevaluated);
  // Leaves before build runs, so builders can rely on a du that is not an error.
  if (du->IsError()) return du;
  return DeriveFinish(build(u, du, const_cast<TZQObj *>(call)), unevaluated);
}
