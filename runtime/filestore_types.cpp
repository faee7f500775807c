/*
 * Maps type numbers to file extensions and tells which types live in app folders. OT_FullPath
 * (255) lies beyond the table, so it must be handled before indexing.
 */
#include "runtime/filestore_types.h"

// The position is the type number: entry 6 serves OT_Program. An entry inserted in the middle
// would shift the types after it.
const wchar_t *const PersistenceExtentions[kPersistenceTypes] = {
    L"",                 // 0 the calculator's own files
    L".zqgraph",         // 1
    L".zqapp",           // 2
    L".zqlist",          // 3
    L".zqmat",           // 4
    L".zqnote",          // 5
    L".zqprgm",          // 6
    L".zqappnote",       // 7
    L".zqappprgm",       // 8
    L"",                 // 9 not used
    L"",                 // 10 not used
    L".zqexammode",      // 11
    L".zqpoll",          // 12
    L".zqresult",        // 13
    L".zqappvars",       // 14
    L".zqappdir",        // 15
    L".zqvar",           // 16
    L".zqcasvar",        // 17
    L"",                 // 18 plain name
    L".zqresource",      // 19
    L".txt",             // 20
    L".zqresourceMain",  // 21
};

bool IsAppOwnedType(TOType type) {
  return type == OT_App || type == OT_AppNote || type == OT_AppProgram || type == OT_AppVars;
}
