// The operations of the CAS view on values: evaluating an entry, telling approximate values from
// exact ones, and the unevaluated command forms its history shows as entries.
#include <iterator>
#include <new>

#include "cas/bridge.h"
#include "cas/cas.h"
#include "cas/decimal_entry.h"
#include "cas/log_eval.h"
#include "cas/modes.h"
#include <giac/solve.h>

namespace {

// The engine's command that rewrites results at each simplification level; none at level 0.
constexpr const char *SimplificationCommands[] = {nullptr, "regroup", "simplify"};

// The value the CAS view evaluates: the entry itself without simplification, else the entry
// wrapped in the engine's automatic simplification of the calculator's level.
giac::gen WithSimplification(const giac::gen &entry, giac::context *ctx) {
  const long level =
      CasModeHost != nullptr && CasModeHost->simplification != nullptr ? CasModeHost->simplification() : 0;
  if (level <= 0 || level >= long(std::size(SimplificationCommands))) return entry;
  giac::autosimplify(SimplificationCommands[level], ctx);
  return giac::add_autosimplify(entry, ctx);
}

}  // namespace

void CasEvaluateValue(const TCasValue *parsed, TCasValue *out) {
  giac::gen &result = *new (out) giac::gen(0);
  const CCasPrintScope printing(CasPrintCasView);
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    result = zqcas::EvaluateWithDecimals(WithSimplification(zqcas::AsGen(parsed), ctx), giac::eval_level(ctx), ctx,
                                         giac::log_protecteval);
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
