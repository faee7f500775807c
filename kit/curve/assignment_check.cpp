/*
 * Walks a formula's calls depth first, each call before its arguments, and returns the first that
 * stores.
 */
#include "kit/curve/assignment_check.h"

#include "objects/core/buildins.h"
#include "objects/core/object.h"

const TZQObj *AssignmentIn(const TZQObj *formula) {
  // Null or a non-call ends the recursion, so Function() is asked of calls only.
  if (formula == nullptr || formula->Kind() != ZQObjCall) return nullptr;
  const TZQObj::SFunction *f = formula->Function();
  if (f->IsStore() || f->row == &BuildIns[BuildInsAssign] || f->row == &BuildIns[BuildInsStore] ||
      f->row == &BuildIns[BuildInsAssignQuoted])
    return formula;
  for (long i = 0; i < f->ArgCount(); ++i)
    if (const TZQObj *found = AssignmentIn(f->Arg(i))) return found;
  return nullptr;
}
