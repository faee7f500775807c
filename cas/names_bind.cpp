// Rows for names known only to the CAS. The row keeps its CAS value (a command or an identifier)
// in its help-id word, which VarFuncDefFree gives up: the row says so by VarFuncHoldsCasValue.
#include "cas/names_bind.h"

#include <new>

#include "builtins/derive_internal.h"
#include "cas/bridge_objects.h"
#include "cas/cascall.h"
#include "cas/home_state.h"
#include "cas/log_eval.h"
#include "objects/core/buildins.h"
#include "objects/eval/evalteller.h"
#include <giac/derive.h>

namespace {

// Arguments a CAS name takes at most (the run-time rows' limit).
constexpr uint8_t kMaxArgs = 16;

const giac::gen &RowValue(const TZQVarFuncDef *row) { return *reinterpret_cast<const giac::gen *>(&row->helpId); }

bool IsCallOf(const TZQObj *o, long row) { return o->Kind() == ZQObjCall && o->Function()->row == &BuildIns[row]; }

// A store into the CAS identifier (with indexes: into its call form) of the row.
TZQObj *CasNameStore(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  if (n < 0 || n > kMaxArgs) return TZQObj::NewError(ERBadArguementCount);
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen stored;
    if (!zqcas::ZQObjTogen(value, true, stored)) return TZQObj::NewError(ERInvalidInput);
    giac::gen target = RowValue(row);
    if (n > 0) {
      giac::vecteur indexes;
      for (long i = 0; i < n; ++i) {
        giac::gen index;
        if (!zqcas::ZQObjTogen(args[i], true, index)) return TZQObj::NewError(ERInvalidInput);
        indexes.push_back(index);
      }
      target = giac::symbolic(giac::at_of, giac::makesequence(target, giac::gen(indexes, giac::_SEQ__VECT)));
    }
    const giac::gen result =
        giac::log_protecteval(giac::symbolic(giac::at_sto, giac::makesequence(stored, target)), 1, ctx);
    TZQObj *converted = zqcas::genToZQObj(result, ctx, false);
    return converted != nullptr ? converted : TZQObj::NewError(ERInvalidInput);
  } catch (...) {
    return TZQObj::NewError(ERInvalidInput);
  }
}

// The derivative handler of those rows: the CAS's derivative of the call with respect to the
// variable, one level of evaluation with the symbolic flag, else approximated and evaluated once
// more by the calculator.
TZQObj *CasNameDerive(const TZQObj *call, const TZQObj *variable, bool symbolic) {
  try {
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen function, var;
    {
      // The row hidden, so that the callee is converted.
      TZQObj::SFunction *f = const_cast<TZQObj *>(call)->Function();
      const TZQVarFuncDef *row = f->row;
      if (f->callee != nullptr) f->row = nullptr;
      const bool converted = zqcas::ZQObjTogen(call, true, function);
      f->row = row;
      if (!converted || !zqcas::ZQObjTogen(variable, true, var)) return TZQObj::NewError(ERInvalidInput);
    }
    giac::gen result =
        giac::log_protecteval(giac::symbolic(giac::at_derive, giac::makesequence(function, var)), 1, ctx);
    if (!symbolic && !zqcas::IsErrorValue(result)) result = giac::evalf(result, 1, ctx);
    if (zqcas::IsErrorValue(result)) return TZQObj::NewError(ERInvalidInput);
    TZQObj *converted = zqcas::genToZQObj(result, ctx, false);
    return converted != nullptr ? DeriveFinish(converted, symbolic) : TZQObj::NewError(ERInvalidInput);
  } catch (...) {
    return TZQObj::NewError(ERInvalidInput);
  }
}

}  // namespace

bool CasBindName(const wchar_t *name, bool needValue, const TZQVarFuncDef **out) {
  *out = nullptr;
  // The CAS variables of the state file are known before the first name is bound.
  CasStateLoad();
  try {
    const std::string utf8 = zqcas::Utf8(name);
    if (utf8.empty()) return false;
    giac::context *ctx = zqcas::CalculatorContext();
    giac::gen value;
    const bool command = zqcas::CasIsBuildInFunction(utf8.c_str(), value);
    if (command && value.type != giac::_FUNC) return false;
    if (!command) {
      value = giac::gen(giac::identificateur(utf8));
      if (needValue) {
        const giac::gen evaluated = giac::protecteval(value, 1, ctx);
        if (zqcas::IsErrorValue(evaluated) || evaluated == value) return false;
      }
    }
    TZQVarFuncDef *row = VarFuncDefMalloc();
    if (row == nullptr) return false;
    row->flags = VarFuncRunTime | VarFuncHoldsCasValue;
    row->name = name;
    row->evaluate = CasNameCall;
    row->store = command ? nullptr : CasNameStore;
    row->derive = CasNameDerive;
    row->minArgs = 0;
    row->maxArgs = kMaxArgs;
    row->evalMask = 0;
    new (&row->helpId) giac::gen(value);
    *out = row;
    return true;
  } catch (...) {
    return false;
  }
}

TZQObj *CasNameCall(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  if (n < 0 || n > kMaxArgs) return TZQObj::NewError(ERBadArguementCount);
  EvalTeller teller(args, n);
  TEvalFrame *frame = teller.env != nullptr ? teller.env->top : nullptr;
  try {
    // An argument evaluated on request takes the place of its list literal.
    if (frame != nullptr && frame->handlerState != 0) {
      const long i = long(frame->handlerState) - 1;
      frame->handlerState = 0;
      TZQObj *value = *teller.Result();
      if (value->IsError()) return value;
      teller.ReplaceParam(i, value);
    }
    giac::context *ctx = zqcas::CalculatorContext();
    giac::vecteur values;
    for (long i = 0; i < n; ++i) {
      const TZQObj *arg = args[i];
      if (frame != nullptr && (IsCallOf(arg, BuildInsEvalList) || IsCallOf(arg, BuildInsListToMat))) {
        frame->handlerState = uint8_t(i + 1);
        return teller.EvalReq(arg);
      }
      giac::gen v;
      if (!zqcas::ArgumentValue(arg, ctx, v)) return TZQObj::NewError(ERInvalidInput);
      values.push_back(v);
    }
    return zqcas::CallCasValue(RowValue(row), values, teller.env, false);
  } catch (...) {
    return TZQObj::NewError(ERInvalidInput);
  }
}
