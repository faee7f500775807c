// The calculator's decimal reals as engine values. An approximate number rests in the engine as
// the double nearest to its 12-digit decimal (which reads back as that decimal) or, beyond the
// range where a double keeps 12 digits, as a long float; while an entry is evaluated its
// approximate numbers are the exact rationals of their decimals, so that the engine's exact
// arithmetic does the work and the result is rounded once, by the calculator's decimal walk.
#pragma once

#include "cas/bridge.h"
#include "decimal/zqreal.h"

namespace zqcas {

// Whether the value is an approximate number at rest: a double or a long float (not an interval).
bool IsDecimalValue(const giac::gen &g);
// The real that an approximate number at rest stands for, rounded to 12 digits (the calculator's
// range: beyond it clamped or flushed as the calculator does): the decimal read back from the
// engine value. (Not the engine's member of this name, which reads a float type this engine does
// not compute with.)
zqreal FLOAT_val(const giac::gen &g);
// The at-rest value of a real, rounded to 12 digits first: a double, a long float beyond the
// double's range, the double not-a-number or infinity for those.
giac::gen DecimalValue(zqreal x);
// The decimal walk's own form of a working real (15 digits, not rounded): a long float, which
// holds the 15 digits exactly; not-a-number and the infinities as doubles.
giac::gen WorkingValue(zqreal x);
// The real of an approximate number, not rounded: a working value's 15 digits, a double's.
zqreal WorkingOf(const giac::gen &g);
// The working value of an exact integer or quotient of integers, correctly rounded to 15 digits
// whatever its size; false, out untouched, for other values.
bool WorkingOfExact(const giac::gen &g, giac::gen &out);
// The exact rational (or integer) of a finite real's digits.
giac::gen ExactOf(const zqreal &x);
// The exact form of an approximate number at rest; false, out untouched, for other values and for
// infinite or not-a-number doubles.
bool ExactOfDecimal(const giac::gen &g, giac::gen &out);
// The value with each number that takes picks replaced by round's image of it: complex parts, list
// items and the arguments of calls are walked; a function's body is left as it is.
giac::gen RoundedNumbers(const giac::gen &g, bool (*takes)(const giac::gen &), giac::gen (*round)(const giac::gen &));

}  // namespace zqcas
