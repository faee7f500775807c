// The CAS's symbolic derivative for the numeric services.
#include "cas/numserv_cas.h"

#include "cas/bridge.h"
#include "cas/log_eval.h"
#include <giac/derive.h>

TZQObj *CasSymbolicDerivative(const TZQObj *expr, const TZQObj *var) {
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen e, v;
    if (!zqcas::ZQObjTogen(expr, true, e) || !zqcas::ZQObjTogen(var, true, v)) return TZQObj::NewError(ERInvalidInput);
    // This only builds the unevaluated call, such as derive(x^2, x); the next statement has the
    // engine work it out.
    const giac::gen derivative = giac::symbolic(giac::at_derive, giac::makesequence(e, v));
    const giac::gen result = giac::log_protecteval(derivative, giac::eval_level(ctx), ctx);
    // Tested before the conversion, so that a failed evaluation is not converted like an answer.
    if (zqcas::IsErrorValue(result)) return TZQObj::NewError(ERInvalidInput);
    TZQObj *o = zqcas::genToZQObj(result, ctx, false);
    return o != nullptr ? o : TZQObj::NewError(ERInvalidInput);
  } catch (...) {
    // An exception thrown on the way also reaches the caller as an error object.
    return TZQObj::NewError(ERInvalidInput);
  }
}
