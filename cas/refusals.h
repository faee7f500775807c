// Calls of engine commands that the engine does not survive, refused before they reach it.
// Bridge-internal (names engine types).
#pragma once

#include "cas/bridge.h"

namespace zqcas {

// ERNone when the function may be applied to the values; otherwise the error its call is refused
// with: ERBadArguementCount when the command is called without arguments, or with several, and
// crashes on that, ERBadArguementType when an argument has a shape the command crashes on (or
// loops for ever or allocates without end on).
Errors RefusedCall(const giac::gen &function, const giac::vecteur &values);
// Makes the engine's own entries of those commands refuse the same calls with the engine's error;
// run once, before the first evaluation (the calculator's context does it when it is made).
void GuardRefusedCommands();

}  // namespace zqcas
