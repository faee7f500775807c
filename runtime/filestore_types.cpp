#include "runtime/filestore_types.h"

const wchar_t *const PersistenceExtentions[kPersistenceTypes] = {
    L"",           L".zqgraph", L".zqapp",      L".zqlist",     L".zqmat",        L".zqnote",
    L".zqprgm",    L".zqappnote", L".zqappprgm", L"",           L"",              L".zqexammode",
    L".zqpoll",    L".zqresult", L".zqappvars",  L".zqappdir",  L".zqvar",        L".zqcasvar",
    L"",           L".zqresource", L".txt",      L".zqresourceMain",
};

bool IsAppOwnedType(TOType type) {
  return type == OT_App || type == OT_AppNote || type == OT_AppProgram || type == OT_AppVars;
}
