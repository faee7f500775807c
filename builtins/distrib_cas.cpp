// The distribution rows that the CAS computes: the geometric distribution and the inverse
// cumulative functions of the binomial and Poisson distributions.
#include "builtins/cascmd.h"
#include "builtins/distrib.h"
#include "builtins/prog_internal.h"
#include "objects/eval/evalteller.h"

namespace {

bool Installed() { return CasCommands != nullptr && CasCommands->call != nullptr; }

TZQObj *CasCall(const char *function, const TZQObj **args, long n, bool approximate) {
  if (!Installed()) return TZQObj::NewError(ERUndefinedNativeCall);
  EvalTeller teller(args, n);
  return CasCommands->call(function, args, n, teller.env, approximate);
}

// The inverses take numbers only; each argument goes to the CAS as its real value.
TZQObj *NumericCasCall(const char *function, const TZQObj **args, long n) {
  if (!Installed()) return TZQObj::NewError(ERUndefinedNativeCall);
  TZQObj *values[CasCallMaxArgs];
  if (n > CasCallMaxArgs) return TZQObj::NewError(ERBadArguementCount);
  for (long i = 0; i < n; ++i) {
    zqreal x;
    if (!ProgConditionValue(args[i], &x)) {
      for (long j = 0; j < i; ++j) TZQObj::Release(values[j]);
      return TZQObj::NewError(ERInvalidInput);
    }
    values[i] = TZQObj::NewReal(&x);
    values[i]->IncRef();
  }
  // These CAS calls need no running evaluation: no environment.
  TZQObj *answer = CasCommands->call(function, const_cast<const TZQObj **>(values), n, nullptr, true);
  for (long i = 0; i < n; ++i) TZQObj::Release(values[i]);
  return answer;
}

}  // namespace

TZQObj *CallGEOMETRIC(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return CasCall("geometric", args, n, false);
}

TZQObj *CallGEOMETRIC_CDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return CasCall("geometric_cdf", args, n, false);
}

TZQObj *CallGEOMETRIC_ICDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return CasCall("geometric_icdf", args, n, false);
}

TZQObj *CallBINOMIAL_ICDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return NumericCasCall("binomial_icdf", args, n);
}

TZQObj *CallPOISSON_ICDF(const TZQVarFuncDef *, const TZQObj **args, long n) {
  return NumericCasCall("poisson_icdf", args, n);
}
