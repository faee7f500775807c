// Derivatives of the trigonometric functions and their inverses, in the calculator's angle mode.
#include "builtins/derive_internal.h"
#include "builtins/elem_internal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

namespace {

// e times the factor of the angle mode; the factors given for degrees and grads.
TZQObj *AngleFactor(TZQObj *e, const zqreal *degrees, const zqreal *grads) {
  if (e->IsError()) return e;
  // The mode is read while the derivative is built, so the factor becomes a constant of the tree
  // and a later change of mode does not reach it.
  switch (ElemAngleMode()) {
    case AngleRadians:
      return e;
    case AngleDegrees:
      return DeriveCall(BuildInsMultiply, e, DeriveConstant(degrees));
    case AngleGrads:
      return DeriveCall(BuildInsMultiply, e, DeriveConstant(grads));
    default:
      // No product takes e over on this path, so it is deleted before the error replaces it.
      e->Delete();
      return ZQStaticError(ERInvalidInput);
  }
}

TZQObj *One() { return DeriveConstant(&ZQ_1); }
TZQObj *Square(TZQObj *x) { return DeriveCall(DeriveRowSquare, x); }
TZQObj *Neg(TZQObj *x) { return DeriveCall(DeriveRowNeg, x); }
TZQObj *Quotient(TZQObj *a, TZQObj *b) { return DeriveCall(BuildInsDivide, a, b); }

// The builders share one signature so that DeriveUnary can take each of them: u is the operand, du
// its derivative, and the third argument is used by BuildCsc and BuildSec alone.
TZQObj *BuildSin(TZQObj *u, TZQObj *du, TZQObj *) {
  return TrigDerivativeAngleFactor(SimplifiedProduct(du, DeriveCall(DeriveRowCos, u)));
}
TZQObj *BuildCos(TZQObj *u, TZQObj *du, TZQObj *) {
  return TrigDerivativeAngleFactor(SimplifiedProduct(du, Neg(DeriveCall(DeriveRowSin, u))));
}
TZQObj *BuildTan(TZQObj *u, TZQObj *du, TZQObj *) {
  return TrigDerivativeAngleFactor(SimplifiedProduct(du, Square(DeriveCall(DeriveRowSec, u))));
}
TZQObj *BuildCot(TZQObj *u, TZQObj *du, TZQObj *) {
  return TrigDerivativeAngleFactor(SimplifiedProduct(du, Neg(Square(DeriveCall(DeriveRowCsc, u)))));
}
// CSC(u) is a factor of its own derivative, so self goes into the product instead of a newly built
// call.
TZQObj *BuildCsc(TZQObj *u, TZQObj *du, TZQObj *self) {
  return TrigDerivativeAngleFactor(Neg(SimplifiedProduct(SimplifiedProduct(du, DeriveCall(DeriveRowCot, u)), self)));
}
TZQObj *BuildSec(TZQObj *u, TZQObj *du, TZQObj *self) {
  return TrigDerivativeAngleFactor(SimplifiedProduct(SimplifiedProduct(du, DeriveCall(DeriveRowTan, u)), self));
}

// u' / √(1 - u²)
TZQObj *ArcSinQuotient(TZQObj *u, TZQObj *du) {
  // For u = 0.6 this is u' / √(1 - 0.36) = u' / 0.8.
  return Quotient(du, DeriveCall(BuildInsSqrtSymbol, DeriveCall(BuildInsSubtract, One(), Square(u))));
}
// u' / (u² + 1)
TZQObj *ArcTanQuotient(TZQObj *u, TZQObj *du) { return Quotient(du, DeriveCall(BuildInsAdd, Square(u), One())); }
// u' / (s * √((s - 1) / s)), s = u², one subtree in three places.
TZQObj *ArcSecQuotient(TZQObj *u, TZQObj *du) {
  TZQObj *s = Square(u);
  if (s->IsError()) {
    // du is in no tree yet, so this exit has to delete it.
    du->Delete();
    return s;
  }
  // The extra reference keeps s alive across its three uses; DeriveLetGo gives it back once the
  // quotient is built.
  s->IncRef();
  // The divisor equals |u| * √(u² - 1) and needs no absolute value, as u enters only squared: u =
  // 2 and u = -2 both give 4 * √(3 / 4), about 3.464.
  TZQObj *ratio = Quotient(DeriveCall(BuildInsSubtract, s, One()), s);
  TZQObj *q = Quotient(du, SimplifiedProduct(s, DeriveCall(BuildInsSqrtSymbol, ratio)));
  return DeriveLetGo(q, s);
}

TZQObj *BuildASin(TZQObj *u, TZQObj *du, TZQObj *) { return InverseTrigDerivativeAngleFactor(ArcSinQuotient(u, du)); }
TZQObj *BuildACos(TZQObj *u, TZQObj *du, TZQObj *) {
  return InverseTrigDerivativeAngleFactor(Neg(ArcSinQuotient(u, du)));
}
TZQObj *BuildATan(TZQObj *u, TZQObj *du, TZQObj *) { return InverseTrigDerivativeAngleFactor(ArcTanQuotient(u, du)); }
TZQObj *BuildACot(TZQObj *u, TZQObj *du, TZQObj *) {
  return InverseTrigDerivativeAngleFactor(Neg(ArcTanQuotient(u, du)));
}
TZQObj *BuildACsc(TZQObj *u, TZQObj *du, TZQObj *) {
  return InverseTrigDerivativeAngleFactor(Neg(ArcSecQuotient(u, du)));
}
TZQObj *BuildASec(TZQObj *u, TZQObj *du, TZQObj *) { return InverseTrigDerivativeAngleFactor(ArcSecQuotient(u, du)); }

}  // namespace

// A trigonometric function takes its angle as input, so the chain rule multiplies by radians per
// unit: in degrees SIN(X) gives COS(X) * π / 180.
TZQObj *TrigDerivativeAngleFactor(TZQObj *e) { return AngleFactor(e, &ZQ_PIDiv180, &ZQ_PIDiv200); }

// Here the angle is the result, so the factor is the reciprocal: in degrees the slope of ASIN at 0
// is 180 / π, about 57.3.
TZQObj *InverseTrigDerivativeAngleFactor(TZQObj *e) { return AngleFactor(e, &ZQ_180DivPI, &ZQ_200DivPI); }

// This entry and the eleven below differ only in the builder handed to DeriveUnary; the angle
// factor is already applied inside the builder.
TZQObj *DeriveSIN(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildSin);
}
TZQObj *DeriveCOS(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildCos);
}
TZQObj *DeriveTAN(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildTan);
}
TZQObj *DeriveCOT(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildCot);
}
TZQObj *DeriveCSC(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildCsc);
}
TZQObj *DeriveSEC(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildSec);
}
TZQObj *DeriveASIN(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildASin);
}
TZQObj *DeriveACOS(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildACos);
}
TZQObj *DeriveATAN(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildATan);
}
TZQObj *DeriveACOT(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildACot);
}
TZQObj *DeriveACSC(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildACsc);
}
TZQObj *DeriveASEC(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildASec);
}
