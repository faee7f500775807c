// The engine's name-recognition hook, a published record outside the engine's headers so that
// every part may see it.
#pragma once

namespace zqcas {

// (name space or null, name) -> nonzero for a known name. Empty in this system; a test may point
// it somewhere.
extern int (*KnownNameHook)(const char *nameSpace, const char *name);

}  // namespace zqcas
