// The rows made for local and home variables, and the evaluation of such rows.
#include "objects/eval/access.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_internal.h"

TZQVarFuncDef *NameNewRow(const wchar_t *name, TZQEvaluate evaluate, TZQStore store) {
  TZQVarFuncDef *row = VarFuncDefMalloc();
  if (row == nullptr) return nullptr;
  row->flags = VarFuncRunTime;
  row->name = name;
  row->evaluate = evaluate;
  row->store = store;
  row->minArgs = 0;
  row->maxArgs = NameAnyArgs;
  row->evalMask = 0xFFFF;
  return row;
}

TZQVarFuncDef *NameSlotRow(const wchar_t *name, TZQObj **slot) {
  const TZQObj *value = *slot;
  const bool function = value != nullptr && value->Kind() == ZQObjUserFunction;
  TZQVarFuncDef *row = NameNewRow(name, LocalVarEvaluate, function ? nullptr : StoreIntoSlot);
  if (row == nullptr) return nullptr;
  row->paramAddress = slot;
  if (function) {
    const long p = value->UserFunction()->ParamCount();
    row->minArgs = uint8_t(p);
    row->maxArgs = uint8_t(p);
  }
  return row;
}

TZQObj *LocalVarEvaluate(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  TZQObj *const *slot = static_cast<TZQObj *const *>(row->paramAddress);
  if (slot == nullptr || *slot == nullptr) return ZQStaticError(ERInvalidInput);
  TZQObj *value = *slot;
  if (value->Kind() == ZQObjUserFunction && value->UserFunction()->ParamCount() == n) {
    // The row now stands for the function itself, as a row of a program function does.
    TZQVarFuncDef *bound = const_cast<TZQVarFuncDef *>(row);
    bound->helpId = reinterpret_cast<uint64_t>(value);
    bound->param = 0;
    if (EvalHooks.nameRows.programFunctionCall == nullptr) return ZQStaticError(ERUndefinedNativeCall);
    return EvalHooks.nameRows.programFunctionCall(row, args, n);
  }
  return DoRclOnObj(value, args, n, ZQStaticError(ERInvalidInput));
}
