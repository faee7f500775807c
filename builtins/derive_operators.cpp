// Derivatives of the arithmetic operator rows, the where-bar and the parenthesis row.
#include "builtins/derive_internal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

namespace {

// An index into BuildIns, like the row numbers in derive_internal.h; it must follow the table if
// rows move, since DeriveWhere compares row addresses.
constexpr long EqualityRow = 24;  // ==

// The derivatives of both operands of a binary call; false (with *error set and nothing left
// over) when either fails.
bool DeriveBoth(const TZQObj *call, const TZQObj *variable, bool unevaluated, TZQObj **du, TZQObj **dv,
                TZQObj **error) {
  *du = DeriveOf(DeriveOperand(call, 0), variable, unevaluated);
  if ((*du)->IsError()) {
    *error = *du;
    // The second operand has not been differentiated yet, so there is nothing to discard and *dv
    // stays unset.
    return false;
  }
  *dv = DeriveOf(DeriveOperand(call, 1), variable, unevaluated);
  if ((*dv)->IsError()) {
    (*du)->Delete();
    *error = *dv;
    // The first derivative was discarded above, so the caller can return *error without releasing
    // anything.
    return false;
  }
  return true;
}

// u' / (2 * √u). Every step is a plain call, so factors of zero or one stay until the tree is
// evaluated.
TZQObj *BuildSqrt(TZQObj *u, TZQObj *du, TZQObj *) {
  TZQObj *root = DeriveCall(BuildInsSqrtSymbol, u);
  return DeriveCall(BuildInsDivide, du, DeriveCall(BuildInsMultiply, DeriveConstant(&ZQ_2), root));
}

TZQObj *BuildInverse(TZQObj *u, TZQObj *du, TZQObj *) {
  // -u' / u², from the derivative of 1 / u.
  return DeriveCall(BuildInsDivide, DeriveCall(DeriveRowNeg, du), DeriveCall(DeriveRowSquare, u));
}

TZQObj *BuildSquare(TZQObj *u, TZQObj *du, TZQObj *) {
  // The inner product gives 2 * u, the outer one brings in u'. For x² with du = 1 the outer
  // product vanishes and 2 * x remains; with du = 0 the whole result is 0.
  return SimplifiedProduct(du, SimplifiedProduct(DeriveConstant(&ZQ_2), u));
}

// Only the derivative is negated; the operand is not used.
TZQObj *BuildNeg(TZQObj *, TZQObj *du, TZQObj *) { return DeriveCall(DeriveRowNeg, du); }

// Parentheses do not change the value, so the derivative passes through and the parenthesis call
// is not rebuilt.
TZQObj *BuildSame(TZQObj *, TZQObj *du, TZQObj *) { return du; }

}  // namespace

TZQObj *DeriveSQRT(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildSqrt);
}

TZQObj *DeriveInverse(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildInverse);
}

TZQObj *DeriveSquare(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildSquare);
}

TZQObj *DeriveNEG(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildNeg);
}

TZQObj *DeriveParenthesis(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildSame);
}

TZQObj *DeriveAdd(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  TZQObj *du, *dv, *error;
  if (!DeriveBoth(call, variable, unevaluated, &du, &dv, &error)) return error;
  // Only the two derivatives enter the tree, not the operands themselves, so the call is not held
  // here as it is for products and quotients.
  return DeriveFinish(DeriveSum(du, dv), unevaluated);
}

TZQObj *DeriveSubtract(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  TZQObj *du, *dv, *error;
  if (!DeriveBoth(call, variable, unevaluated, &du, &dv, &error)) return error;
  // With du = 0 and dv = 1 the difference becomes NEG(1).
  return DeriveFinish(DeriveDifference(du, dv), unevaluated);
}

TZQObj *DeriveMultiply(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  // The operands u and v go into the new tree as they are, and a builder may discard them, so the
  // call that owns them is held until the tree is finished.
  const DeriveHold self(call);
  TZQObj *du, *dv, *error;
  if (!DeriveBoth(call, variable, unevaluated, &du, &dv, &error)) return error;
  TZQObj *u = DeriveOperand(call, 0), *v = DeriveOperand(call, 1);
  // u' * v + u * v'. For x * 3, du = 1 and dv = 0: the products reduce to 3 and 0, and the sum to
  // 3.
  return DeriveFinish(DeriveSum(SimplifiedProduct(du, v), SimplifiedProduct(u, dv)), unevaluated);
}

TZQObj *DeriveDivide(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  const DeriveHold self(call);
  TZQObj *du, *dv, *error;
  if (!DeriveBoth(call, variable, unevaluated, &du, &dv, &error)) return error;
  TZQObj *u = DeriveOperand(call, 0), *v = DeriveOperand(call, 1);
  // u' * v - u * v'; the order matters for the sign. For 1 / x, du = 0 and dv = 1, so the
  // numerator is NEG(1) and the result NEG(1) / x².
  TZQObj *numerator = DeriveDifference(SimplifiedProduct(du, v), SimplifiedProduct(u, dv));
  // v is used in the numerator and again here. If the first product discards it, for instance
  // because du is zero, the held call still keeps it alive for the square.
  return DeriveFinish(DeriveCall(BuildInsDivide, numerator, DeriveCall(DeriveRowSquare, v)), unevaluated);
}

TZQObj *DeriveWhere(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  const DeriveHold self(call);
  TZQObj *expr = DeriveOperand(call, 0), *condition = DeriveOperand(call, 1);
  // Both the == and the = row count as an equation. The kind and the argument count are tested
  // before the row, so Function() is only read on a call and Arg(0) and Arg(1) exist below.
  const bool equation =
      condition->Kind() == ZQObjCall && condition->Function()->ArgCount() == 2 &&
      (condition->Function()->row == &BuildIns[EqualityRow] || condition->Function()->row == &BuildIns[BuildInsEqual]);
  // Any other condition, such as an inequality, is refused before anything is differentiated.
  if (!equation) return ZQStaticError(ERInvalidInput);
  const TZQObj *left = condition->Function()->Arg(0);
  // expr | x = t, differentiated in t: the derivative of expr in x.
  if (DeriveSameVariable(condition->Function()->Arg(1), variable)) return DeriveOf(expr, left, unevaluated);
  // The derivative stays a tree until the condition binds its variable: evaluated on its own it
  // would take the variable's current value instead of the condition's.
  TZQObj *d = DeriveOf(expr, variable, true);
  if (d->IsError()) return d;
  // Puts the same condition object on the derivative, so x² | x = 3 differentiated in x becomes (2
  // * x) | x = 3, which evaluates to 6.
  return DeriveFinish(DeriveCall(BuildInsWhere, d, condition), unevaluated);
}
