// EXPR: a text parsed and evaluated inside the running evaluation, so that it sees the locals of
// the running program.
#include <cwchar>

#include "builtins/assign_request.h"
#include "builtins/strcmd.h"
#include "objects/eval/names.h"

namespace {

constexpr uint8_t ExprEvaluating = 1;
// Names are compared on at most this many characters.
constexpr long ExprNameChars = 31;
// Name kinds for the parser: the low byte the fewest arguments, the next the most.
constexpr long ExprLocalVariable = 512;
constexpr long ExprFunctionPerParameter = 257;

}  // namespace

long ExprLocalNameKind(const wchar_t *name, long length, TEvaluationEnvironment *env) {
  if (env == nullptr) return -1;
  wchar_t copy[ExprNameChars + 1];
  const long n = length < ExprNameChars ? length : ExprNameChars;
  wmemcpy(copy, name, size_t(n));
  copy[n] = 0;
  const TZQVarFuncDef *row = nullptr;
  long kind = -1;
  if (FindLocal(env, copy, &row)) {
    kind = ExprLocalVariable;
  } else if (FindInCurrentProgram(env, copy, &row, false)) {
    kind = row->evaluate == ProgramFunctionEval ? ExprFunctionPerParameter * row->minArgs : ExprLocalVariable;
  }
  VarFuncDefFree(row);
  return kind;
}

TZQObj *CallEXPR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  EvalTeller teller(args, n);
  TEvalFrame *frame = HandlerFrame(teller);
  if (frame != nullptr && frame->handlerState == ExprEvaluating) return *teller.Result();
  if (args[0]->Kind() != ZQObjString) return TZQObj::NewError(ERBadArguementType);
  TZQObj *parsed =
      TZQObj::Parse(args[0]->String()->Text(), nullptr, nullptr, ExprLocalNameKind, teller.env, false, false);
  if (parsed->IsError()) return parsed;
  if (frame == nullptr) {
    parsed->Delete();
    return TZQObj::NewError(ERInvalidInput);
  }
  frame->handlerState = ExprEvaluating;
  return RequestMade(teller, parsed);
}
