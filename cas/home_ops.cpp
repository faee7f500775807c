// The operations of the CAS view on values: evaluating an entry, telling approximate values from
// exact ones, and the unevaluated command forms its history shows as entries.
#include <new>

#include "cas/bridge.h"
#include "cas/cas.h"
#include "cas/log_eval.h"
#include <giac/solve.h>

void CasEvaluateValue(const TCasValue *parsed, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    result = giac::log_protecteval(zqcas::AsGen(parsed), giac::eval_level(ctx), ctx);
  } catch (const std::exception &e) {
    result = zqcas::ErrorValue(e.what());
  }
}

bool CasHasFloat(const TCasValue *value) {
  try {
    return giac::has_num_coeff(zqcas::AsGen(value));
  } catch (...) {
    return false;
  }
}

void CasSymbolicOf(const char *command, const TCasValue *argument, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  giac::gen function;
  if (!zqcas::CasIsBuildInFunction(command, function) || function.type != giac::_FUNC) return;
  try {
    result = giac::symbolic(*function._FUNCptr, zqcas::AsGen(argument));
  } catch (...) {
    result = giac::gen(0);
  }
}
