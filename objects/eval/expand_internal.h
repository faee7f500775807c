// Shared by the files of the definition-expanding evaluator.
#pragma once

#include "objects/eval/expand.h"

// Returns result in place of obj: obj is freed when nobody holds it, and result survives even
// when obj was its only holder.
inline TZQObj *ExpandReplace(TZQObj *obj, TZQObj *result) {
  if (result == obj) return obj;
  result->IncRef();
  obj->Delete();
  result->DecRef();
  return result;
}

// The variables of an app function: the names of their rows, and how many arguments a call of
// the function gives.
struct TExpandVariables {
  const wchar_t *names[2];
  long count;
};
