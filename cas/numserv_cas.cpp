// The CAS's value of an expression for the numeric services.
#include "cas/numserv_cas.h"

#include "cas/bridge.h"
#include "cas/log_eval.h"

TZQObj *CasExpressionValue(const TZQObj *expr) {
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen value;
    if (!zqcas::ZQObjTogen(expr, true, value)) return TZQObj::NewError(ERInvalidInput);
    const giac::gen result = giac::log_protecteval(value, giac::eval_level(ctx), ctx);
    if (result.type == giac::_STRNG && result.subtype == -1) return TZQObj::NewError(ERInvalidInput);
    TZQObj *o = zqcas::genToZQObj(result, ctx, false);
    return o != nullptr ? o : TZQObj::NewError(ERInvalidInput);
  } catch (...) {
    return TZQObj::NewError(ERInvalidInput);
  }
}
