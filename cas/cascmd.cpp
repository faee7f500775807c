// CAS evaluation on behalf of a running calculator evaluation. For the length of the engine call
// the context's extra pointer names the calculator's environment (so that the engine's access to
// calculator variables finds the running program's locals) and the environment's top frame is
// marked, so that an evaluation the engine starts on it stops when it gets back there. Both are
// restored on every path out.
#include "cas/cascmd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "builtins/cascmd.h"

#include "cas/bridge.h"
#include "cas/cas.h"
#include "cas/cascall.h"
#include "cas/bridge_objects.h"
#include "cas/decimal_entry.h"
#include "cas/log_eval.h"
#include "cas/refusals.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "runtime/calc_services.h"
#include <giac/intg.h>

using namespace zqcas;

namespace {

// The evaluation level of the CAS command.
constexpr int kCasLevel = 25;

// App type ids whose main variable the CAS follows.
constexpr long kFunctionApp = 0;
constexpr long kParametricApp = 5;
constexpr long kPolarApp = 6;

class OnBehalfOf {
 public:
  OnBehalfOf(TEvaluationEnvironment *env, giac::context *ctx) : ctx_(ctx), saved_(giac::extra_ptr(ctx)) {
    giac::extra_ptr(ctx) = env;
    if (env != nullptr && env->top != nullptr) {
      frame_ = env->top;
      mark_ = frame_->link & 1;
      frame_->link |= 1;
    }
  }
  ~OnBehalfOf() {
    giac::extra_ptr(ctx_) = saved_;
    if (frame_ != nullptr) frame_->link = (frame_->link & ~1) | mark_;
  }
  OnBehalfOf(const OnBehalfOf &) = delete;
  OnBehalfOf &operator=(const OnBehalfOf &) = delete;

 private:
  giac::context *ctx_;
  void *saved_;
  TEvalFrame *frame_ = nullptr;
  int32_t mark_ = 0;
};

// The engine's main variable follows the current app for its lifetime: X in the Function app,
// T in the Parametric app, θ in the Polar app; other apps leave it.
class MainVariableOfApp {
 public:
  MainVariableOfApp() : saved_(giac::vx_var) {
    const TCalcServices *calc = CalcServices;
    if (calc == nullptr || calc->currentApp == nullptr || NameHost == nullptr) return;
    const TAppTypeInfo *type = NameHost->appType(calc->currentApp);
    if (type == nullptr) return;
    static const giac::gen x("X", nullptr), t("T", nullptr), theta("θ", nullptr);
    if (type->id == kFunctionApp) giac::vx_var = x;
    if (type->id == kParametricApp) giac::vx_var = t;
    if (type->id == kPolarApp) giac::vx_var = theta;
  }
  ~MainVariableOfApp() { giac::vx_var = saved_; }
  MainVariableOfApp(const MainVariableOfApp &) = delete;
  MainVariableOfApp &operator=(const MainVariableOfApp &) = delete;

 private:
  giac::gen saved_;
};

// An approximate answer is asked for by the caller or by the environment's approximate flag, which
// stays cleared while the engine runs, so that calculator evaluations it starts are exact.
class ApproximateScope {
 public:
  ApproximateScope(TEvaluationEnvironment *env, bool asked)
      : env_(env != nullptr && (env->flags & EvalFlagApproximate) != 0 ? env : nullptr),
        approximate_(asked || env_ != nullptr) {
    if (env_ != nullptr) env_->flags &= uint8_t(~EvalFlagApproximate);
  }
  ~ApproximateScope() {
    if (env_ != nullptr) env_->flags |= EvalFlagApproximate;
  }
  ApproximateScope(const ApproximateScope &) = delete;
  ApproximateScope &operator=(const ApproximateScope &) = delete;
  bool Approximate() const { return approximate_; }

 private:
  TEvaluationEnvironment *env_;
  bool approximate_;
};

// Commands that the calculator's values reach as whole numbers only: the greatest common divisor
// of reals is that of integers, as the Implicit app's plot takes it (whose cells hold the gcd of
// the truncated coordinates); a real with a fraction is refused rather than answered with the
// engine's gcd of rationals. Polynomials and other values still go to the engine.
constexpr const char *kWholeNumberCommands[] = {"gcd", "igcd"};

// Whether the value is a real number with a fractional part (a fraction or a decimal).
bool HasFraction(const giac::gen &v) {
  switch (v.type) {
    case giac::_FRAC:
      return true;
    case giac::_DOUBLE_:
    case giac::_REAL:
    case giac::_FLOAT_: {
      const double d = v.evalf_double(1, CalculatorContext())._DOUBLE_val;
      return std::floor(d) != d;
    }
    default:
      return false;
  }
}

Errors WholeNumbersRefused(const giac::gen &function, const giac::vecteur &values) {
  if (function.type != giac::_FUNC) return ERNone;
  const char *command = function._FUNCptr->ptr()->s;
  const auto named = [command](const char *name) { return std::strcmp(name, command) == 0; };
  if (std::none_of(std::begin(kWholeNumberCommands), std::end(kWholeNumberCommands), named)) return ERNone;
  return std::any_of(values.begin(), values.end(), HasFraction) ? ERBadArguementType : ERNone;
}

// Who calls the CAS through env: a calculator program when one of its blocks runs there, else
// Home. The engine prints with that caller's settings for the length of the call.
TCasPrintContext CallerOf(TEvaluationEnvironment *env) {
  if (env == nullptr || EvalHooks.frameReader == nullptr) return CasPrintHome;
  TNameFrame frame;
  for (long i = 0; EvalHooks.frameReader(env, i, &frame); ++i)
    if (frame.kind == ZQObjBlock && frame.program != nullptr) return CasPrintProgram;
  return CasPrintHome;
}

TZQObj *Converted(const giac::gen &g, giac::context *ctx) {
  int code = ConvertImpossible;
  TZQObj *o = genToZQObj(g, ctx, false, &code);
  return o != nullptr ? o : TZQObj::NewError(ERInvalidInput);
}

// The answer of the expression evaluated at level on behalf of env, with the engine's main
// variable following the current app, approximated when asked or when env carries the flag.
TZQObj *EvaluatedOnBehalf(const giac::gen &expression, int level, TEvaluationEnvironment *env, bool approximate,
                          giac::context *ctx) {
  const CCasPrintScope printing(CallerOf(env));
  giac::gen result;
  {
    OnBehalfOf scope(env, ctx);
    MainVariableOfApp mainVariable;
    ApproximateScope approximateScope(env, approximate);
    // Decimals of the calculator's objects are exact while the engine works, as in the CAS view.
    result = zqcas::EvaluateWithDecimals(expression, level, ctx, giac::log_protecteval);
    if (approximateScope.Approximate() && !zqcas::IsErrorValue(result)) result = giac::evalf(result, level, ctx);
  }
  return Converted(result, ctx);
}

}  // namespace

namespace zqcas {

bool ArgumentValue(const TZQObj *argument, giac::context *ctx, giac::gen &value) {
  if (argument->Kind() != ZQObjString) return ZQObjTogen(argument, true, value);
  bool ok = false;
  const wchar_t *text = argument->String()->Text();
  const std::string utf8 = argument->length == 0 ? std::string() : Utf8(text, long(argument->length));
  value = ParseEngineText(TextForEngine(utf8), ctx, &ok);
  return ok;
}

TZQObj *CallCasValue(const giac::gen &function, const giac::vecteur &values, TEvaluationEnvironment *env,
                     bool approximate) {
  Errors refused = RefusedCall(function, values);
  if (refused == ERNone) refused = WholeNumbersRefused(function, values);
  if (refused != ERNone) return TZQObj::NewError(refused);
  giac::context *ctx = CalculatorContext();
  const size_t n = values.size();
  const giac::gen sequence = n == 1 ? values.front() : giac::gen(values, giac::_SEQ__VECT);
  giac::gen expression;
  if (function.type == giac::_FUNC) {
    expression = giac::symbolic(*function._FUNCptr, sequence);
  } else if (n == 0) {
    expression = function;
  } else {
    expression = giac::symbolic(giac::at_of, giac::makesequence(function, sequence));
  }
  return EvaluatedOnBehalf(expression, 1, env, approximate, ctx);
}

}  // namespace zqcas

TZQObj *CasCommandCall(const char *function, const TZQObj **args, long n, TEvaluationEnvironment *env,
                       bool approximate) {
  // The count is checked before any argument is converted.
  if (n < 0 || n > CasCallMaxArgs) return TZQObj::NewError(ERBadArguementCount);
  try {
    giac::context *ctx = CalculatorContext();
    giac::gen f;
    if (!zqcas::CasIsBuildInFunction(function, f) || f.type != giac::_FUNC) {
      return TZQObj::NewError(ERUndefinedNativeCall);
    }
    giac::vecteur values;
    for (long i = 0; i < n; ++i) {
      giac::gen v;
      if (!ArgumentValue(args[i], ctx, v)) return TZQObj::NewError(ERInvalidInput);
      values.push_back(v);
    }
    return CallCasValue(f, values, env, approximate);
  } catch (...) {
    return TZQObj::NewError(ERInvalidInput);
  }
}

TZQObj *CasCommandEvaluate(const TZQObj *argument, TEvaluationEnvironment *env) {
  try {
    giac::context *ctx = CalculatorContext();
    giac::gen value;
    if (!ArgumentValue(argument, ctx, value)) return TZQObj::NewError(ERInvalidInput);
    return EvaluatedOnBehalf(value, kCasLevel, env, false, ctx);
  } catch (...) {
    return TZQObj::NewError(ERInvalidInput);
  }
}

TZQObj *CasCommandIntegral(const TZQObj *call, TEvaluationEnvironment *env) {
  try {
    giac::context *ctx = CalculatorContext();
    // The engine's integrate applied to the four converted arguments.
    const TZQObj::SFunction *f = call->Function();
    if (f->ArgCount() != 4) return nullptr;
    giac::vecteur parts;
    for (long i = 0; i < 4; ++i) {
      giac::gen part;
      if (!ZQObjTogen(f->Arg(i), true, part)) return nullptr;
      parts.push_back(part);
    }
    const giac::gen value = giac::symbolic(giac::at_integrate, giac::gen(parts, giac::_SEQ__VECT));
    const CCasPrintScope printing(CallerOf(env));
    giac::gen result;
    {
      OnBehalfOf scope(env, ctx);
      // Decimal bounds and coefficients enter as their exact decimals; the value is the
      // calculator's decimal approximation of the engine's answer.
      result = zqcas::EvaluateWithDecimals(value, giac::eval_level(ctx), ctx, giac::log_protecteval);
      if (zqcas::IsErrorValue(result)) return nullptr;
      result = zqcas::evalf2bcd(result, 1, ctx);
      if (zqcas::IsErrorValue(result)) return nullptr;
    }
    int code = ConvertImpossible;
    return genToZQObj(result, ctx, false, &code);
  } catch (...) {
    return nullptr;
  }
}
