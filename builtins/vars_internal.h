// Argument reading and result building shared by the variable and setting handlers.
#pragma once

#include "objects/eval/calc_state.h"
#include "objects/core/object.h"
#include "builtins/vars.h"

// A real value: a real, a complex with zero imaginary part, or an integer object read by the
// signedness of its word; false otherwise.
bool VarsRealValue(const TZQObj *o, zqreal *out);
// The common refusals of the setting stores: the calculator (ERInvalidInput when none exists), an
// integer value (47), in range (24). Returns null and the integer in *out when all hold.
TZQObj *VarsSettingValue(const TZQObj *value, long long low, long long high, long long *out);
// The answer of every setting and variable row while no calculator exists.
inline TZQObj *VarsNoCalculator() { return TZQObj::NewError(ERInvalidInput); }
