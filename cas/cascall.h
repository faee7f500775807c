// CAS calls on behalf of a running calculator evaluation. Bridge-internal (names engine types).
#pragma once

#include "cas/bridge.h"

struct TEvaluationEnvironment;

namespace zqcas {

// The engine value of a command argument: a string is read as CAS text, anything else converted;
// false when it has no CAS form or the text does not parse.
bool ArgumentValue(const TZQObj *argument, giac::context *ctx, giac::gen &value);

// Applies the function to the values and converts the answer into a new object (count 0), or an
// error object; a call the engine would not survive is refused (cas/refusals.h). function is an
// engine function, or an identifier (or integer) naming a function defined in the CAS, which is
// applied through the engine's function application and, with no values, stands for its own value.
// For the length of the call the context's extra pointer names env and its top frame is marked,
// the engine's main variable follows the current app (X, T or θ), and the answer is approximated
// when asked or when env carries the approximate flag.
TZQObj *CallCasValue(const giac::gen &function, const giac::vecteur &values, TEvaluationEnvironment *env,
                     bool approximate);

}  // namespace zqcas
