// The locals list of a parse: LOCAL calls and the user function being parsed.
#include <cstdlib>

#include "objects/language/statement_internal.h"

Errors StatementPushLocal(TParseData *pd, TZQObj *object) {
  if (pd->localCount == pd->localCapacity) {
    const long capacity = pd->localCapacity + 10;
    void *grown = realloc(pd->locals, sizeof(TZQObj *) * size_t(capacity));
    if (grown == nullptr) return ERInsufisantMemory;
    pd->locals = static_cast<TZQObj **>(grown);
    pd->localCapacity = capacity;
  }
  pd->locals[pd->localCount++] = object;
  pd->NoteScopeChange();
  return ERNone;
}
