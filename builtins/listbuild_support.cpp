/*
 * Decides by its handlers whether an argument is a variable: a call with a row is judged from that
 * row directly, a user name only after a lookup in env.
 */
#include "builtins/listbuild_internal.h"

#include "objects/eval/names.h"

bool ListBuildIsVariable(const TZQObj *variable, TEvaluationEnvironment *env) {
  if (variable->Kind() != ZQObjCall || variable->Function()->ArgCount() != 0) return false;
  const TZQObj::SFunction *call = variable->Function();
  if (call->row != nullptr) return call->row->evaluate != nullptr && call->row->store != nullptr;
  if (call->callee == nullptr || call->callee->Kind() != ZQObjIdnt) return false;
  const TZQVarFuncDef *row = nullptr;
  if (!GetUserObject(env, call->callee->Idnt(), &row, false, false) || row == nullptr) {
    return false;
  }
  const bool storable = row->evaluate != nullptr && row->store != nullptr;
  // GetUserObject's row is given back here, so the handlers have to be read first.
  VarFuncDefFree(row);
  return storable;
}
