// Searches in object trees: dependence on a variable and occurrence of an object.
#include <cwchar>

#include "objects/core/object_internal.h"

namespace {

// The names match exactly, case included. Comparing the lengths first keeps wmemcmp within both
// names, and a callee that is missing or is no identifier never matches.
bool SameCalleeName(const TZQObj *a, const TZQObj *b) {
  if (a == nullptr || b == nullptr || a->Kind() != ZQObjIdnt || b->Kind() != ZQObjIdnt) return false;
  const TZQObj::SIdnt *x = a->Idnt();
  const TZQObj::SIdnt *y = b->Idnt();
  return x->NameLength() == y->NameLength() && wmemcmp(x->Name(), y->Name(), size_t(x->NameLength())) == 0;
}

}  // namespace

// A variable is a call object, so any other kind gives false. User function bodies are not entered
// here, whereas FindObjIn does search them.
bool TZQObj::DependsOnVariable(const TZQObj *tree, const TZQObj *var) {
  if (tree == nullptr || var == nullptr || var->Kind() != ZQObjCall) return false;
  switch (tree->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < tree->List()->Length(); ++i)
        if (DependsOnVariable(tree->List()->Item(i), var)) return true;
      return false;
    case ZQObjUnit:
      return DependsOnVariable(tree->Unit()->value, var);
    case ZQObjCall: {
      const SFunction *f = tree->Function();
      const SFunction *v = var->Function();
      // Two null rows do not count as the same variable; such calls can only match by callee name.
      if (f->row != nullptr && f->row == v->row && f->ArgCount() == 0 && v->ArgCount() == 0) return true;
      // The argument count plays no part in this test: a call F(2) whose callee is the identifier
      // F depends on a variable with the callee F.
      if (SameCalleeName(f->callee, v->callee)) return true;
      for (long i = 0; i < f->ArgCount(); ++i)
        if (DependsOnVariable(f->Arg(i), var)) return true;
      return false;
    }
    default:
      return false;
  }
}

bool TZQObj::FindObjIn(const TZQObj *tree, const TZQObj *what, bool elementwise) {
  if (tree == nullptr) return false;
  if (CompareObjects(tree, what) == 0) return true;
  // Each item is searched with the flag off, so an item that is itself a list is sought as a
  // whole. For {A,B} in A+1, the item A is found among the arguments.
  if (elementwise && what != nullptr && what->Kind() == ZQObjList) {
    for (long i = 0; i < what->List()->Length(); ++i)
      if (FindObjIn(tree, what->List()->Item(i), false)) return true;
  }
  // Each element of what has been looked for in the whole tree already.
  switch (tree->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      for (long i = 0; i < tree->List()->Length(); ++i)
        if (FindObjIn(tree->List()->Item(i), what, false)) return true;
      return false;
    case ZQObjCall:
      // Only the arguments are searched, not the callee, which matches what ReplaceInCall can
      // replace.
      for (long i = 0; i < tree->Function()->ArgCount(); ++i)
        if (FindObjIn(tree->Function()->Arg(i), what, false)) return true;
      return false;
    case ZQObjUnit:
      return FindObjIn(tree->Unit()->value, what, false);
    case ZQObjUserFunction:
      return FindObjIn(tree->UserFunction()->body, what, false);
    default:
      return false;
  }
}
