// Helpers shared by the recogniser's arithmetic and its rewriting in forms.
#pragma once

#include "decimal/transcendental.h"
#include "decimal/zqreal.h"

namespace recog {

// A coefficient counts as zero when it is a non-negative zero.
bool IsZeroCoeff(const zqreal &v);
// Equal once both are rounded to 12 digits.
bool Same(const zqreal &x, const zqreal &y);
// quarters quarter turns in the current angle mode.
zqreal Turn(long quarters);
// Sine or cosine, and the arctangent, in the current angle mode.
zqreal Trig(const zqreal &x, TTrigOp op);
zqreal Atan(const zqreal &x);

}  // namespace recog
