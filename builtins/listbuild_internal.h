// What MAKELIST and ITERATE share.
#pragma once

#include "objects/eval/eval.h"

// Whether the argument, as written, is a variable that can be read and stored: a call without
// arguments of a row with evaluate and store handlers, or a user name that resolves to such a
// definition. The commands never read or store it: they put a value object in its place.
bool ListBuildIsVariable(const TZQObj *variable, TEvaluationEnvironment *env);
