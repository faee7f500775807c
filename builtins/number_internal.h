// Pieces shared by the number command handlers.
#pragma once

#include "builtins/number.h"
#include "decimal/zqreal.h"

// The value of a real number argument (real, integer, complex with zero imaginary part); false
// for any other object.
bool NumberValue(const TZQObj *o, zqreal *out);
// A real result: rounded to 12 digits keeping the display marks of r, codes above 1 as their
// error objects, not-a-number as error 56, -9..9 the shared reals.
TZQObj *NumberRealResult(Errors e, zqreal *r);
