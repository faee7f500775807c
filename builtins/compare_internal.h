// Operand tests and results shared by the comparison and logic handlers.
#pragma once

#include <cstdint>

#include "builtins/arith_internal.h"
#include "builtins/compare.h"

// The shared truth values.
inline TZQObj *CmpTruth(bool value) { return TZQObj::NewReal(value ? 1 : 0); }

// A decimal value is false only when it is the positive zero (a negative zero counts as true).
inline bool CmpIsTrue(const zqreal *x) { return !(x->kind == ZQKindPos && zqIsZero(x)); }

// A real or a complex with zero imaginary part; its real value in *out.
bool CmpRealValue(const TZQObj *o, zqreal *out);

// An integer result in a's base and word size (64 bits when a has none), value cut to that word.
TZQObj *CmpIntResult(uint64_t value, const TZQObj *a);

// The result of a unit comparison code: -1 equal, -2 less, 0 greater, anything else an error.
inline bool CmpUnitCode(int code) { return code == -1 || code == -2 || code == 0; }
