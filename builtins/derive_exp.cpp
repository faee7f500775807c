// Derivatives of the hyperbolic, exponential and logarithmic functions.
#include "builtins/derive_internal.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

namespace {

// The shared constant object, so using it in several trees allocates nothing.
TZQObj *One() { return DeriveConstant(&ZQ_1); }
TZQObj *Square(TZQObj *x) { return DeriveCall(DeriveRowSquare, x); }
// A plain call without simplification: a zero du still gives a quotient with 0 on top, which
// remains if the tree is returned unevaluated.
TZQObj *Quotient(TZQObj *a, TZQObj *b) { return DeriveCall(BuildInsDivide, a, b); }
TZQObj *Root(TZQObj *x) { return DeriveCall(BuildInsSqrtSymbol, x); }

// u' * COSH(u). With du = 1 the product drops out and only COSH(u) is left; with du = 0 the new
// COSH call is discarded and the result is 0.
TZQObj *BuildSinh(TZQObj *u, TZQObj *du, TZQObj *) { return SimplifiedProduct(du, DeriveCall(DeriveRowCosh, u)); }
// u' * SINH(u), with no sign change, unlike the circular cosine.
TZQObj *BuildCosh(TZQObj *u, TZQObj *du, TZQObj *) { return SimplifiedProduct(du, DeriveCall(DeriveRowSinh, u)); }
TZQObj *BuildTanh(TZQObj *u, TZQObj *du, TZQObj *) {
  // u' * (1 / COSH(u))², built from the inverse and square rows.
  return SimplifiedProduct(du, Square(DeriveCall(DeriveRowInverse, DeriveCall(DeriveRowCosh, u))));
}
TZQObj *BuildASinh(TZQObj *u, TZQObj *du, TZQObj *) {
  // u' / √(u² + 1).
  return Quotient(du, Root(DeriveCall(BuildInsAdd, Square(u), One())));
}
TZQObj *BuildACosh(TZQObj *u, TZQObj *du, TZQObj *) {
  // u' / √(u² - 1); the order of the operands is what separates this from the ATANH denominator.
  return Quotient(du, Root(DeriveCall(BuildInsSubtract, Square(u), One())));
}
TZQObj *BuildATanh(TZQObj *u, TZQObj *du, TZQObj *) {
  // u' / (1 - u²), without a root.
  return Quotient(du, DeriveCall(BuildInsSubtract, One(), Square(u)));
}
// Reuses the call as a factor, since the derivative of 10^u contains 10^u: ln 10 * (u' * self).
// With du = 1 the inner product is the call itself, giving ln 10 * ALOG(u); with du = 0 both
// products collapse to 0.
TZQObj *BuildAlog(TZQObj *, TZQObj *du, TZQObj *self) {
  return SimplifiedProduct(DeriveConstant(&ZQ_ln10), SimplifiedProduct(du, self));
}
// The call is its own derivative apart from the factor u', so with du = 1 the result is the very
// call being differentiated. DeriveUnary holds it meanwhile.
TZQObj *BuildExp(TZQObj *, TZQObj *du, TZQObj *self) { return SimplifiedProduct(du, self); }
// u' / u, so LN(x) with du = 1 gives 1 / x.
TZQObj *BuildLn(TZQObj *u, TZQObj *du, TZQObj *) { return Quotient(du, u); }
// u' / (ln 10 * u), plain calls.
TZQObj *BuildLog(TZQObj *u, TZQObj *du, TZQObj *) {
  return Quotient(du, DeriveCall(BuildInsMultiply, DeriveConstant(&ZQ_ln10), u));
}

}  // namespace

TZQObj *DeriveSINH(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildSinh);
}
TZQObj *DeriveCOSH(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildCosh);
}
TZQObj *DeriveTANH(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildTanh);
}
TZQObj *DeriveASINH(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildASinh);
}
TZQObj *DeriveACOSH(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildACosh);
}
TZQObj *DeriveATANH(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildATanh);
}
TZQObj *DeriveALOG(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildAlog);
}
TZQObj *DeriveEXP(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildExp);
}
TZQObj *DeriveLN(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  return DeriveUnary(call, variable, unevaluated, BuildLn);
}

TZQObj *DeriveLOG(const TZQObj *call, const TZQObj *variable, bool unevaluated) {
  // Without a second argument the base is 10, which BuildLog covers with the constant ln 10.
  if (call->Function()->ArgCount() != 2) return DeriveUnary(call, variable, unevaluated, BuildLog);
  // LOG(x, b) = LN(x) / LN(b), differentiated as a quotient.
  const DeriveHold self(call);
  TZQObj *quotient =
      Quotient(DeriveCall(DeriveRowLn, DeriveOperand(call, 0)), DeriveCall(DeriveRowLn, DeriveOperand(call, 1)));
  // An error from either LN call or from the division ends up here, because DeriveCall passes
  // errors outwards.
  if (quotient->IsError()) return quotient;
  // The quotient is new and nothing else holds it. The derivative reuses its LN operands, so it
  // must survive DeriveDivide; DeriveLetGo gives this reference back once the result has its own.
  quotient->IncRef();
  return DeriveLetGo(DeriveDivide(quotient, variable, unevaluated), quotient);
}
