// Calls of engine commands that the engine does not survive, refused before they reach it.
// Bridge-internal (names engine types).
#pragma once

#include "cas/bridge.h"

namespace zqcas {

// ERNone when the function may be applied to the values; otherwise the error its call is refused
// with: ERBadArguementCount when the command is called without arguments and crashes on that,
// ERBadArguementType when an argument has a shape the command crashes on.
Errors RefusedCall(const giac::gen &function, const giac::vecteur &values);

}  // namespace zqcas
