// Operand conversion and result building shared by the arithmetic handlers.
#pragma once

#include <cstdint>

#include "builtins/arith.h"
#include "decimal/complex.h"
#include "decimal/matrix.h"

// Real or integer.
inline bool ArithIsScalarReal(const TZQObj *o) { return o->Kind() == ZQObjReal || o->Kind() == ZQObjInt; }
// Real, integer or complex.
inline bool ArithIsScalar(const TZQObj *o) { return ArithIsScalarReal(o) || o->Kind() == ZQObjComplex; }
inline bool ArithHasDms(const TZQObj *o) { return o->Kind() == ZQObjReal && (o->type & ZQObjDMS) != 0; }

// The display bits (degrees-minutes-seconds, polar) an operand lends a complex result: only reals
// and complexes have them; the same bits of an integer's type byte hold its number base.
inline uint8_t ArithDisplayBits(const TZQObj *o) {
  return o->Kind() == ZQObjReal || o->Kind() == ZQObjComplex ? o->type : 0;
}

// The value of a real or integer operand (an integer read by the signedness of its word), without
// the object's display bits.
void ArithReal(const TZQObj *o, zqreal *out);
// The value of a real, integer or complex operand as a complex number (imaginary part +0).
void ArithComplex(const TZQObj *o, ZQ_Complex *out);

// A real result: rounded to 12 digits, codes above 1 and not-a-number become errors, -9..9 the
// shared constants unless dms.
TZQObj *ArithRealResult(Errors e, zqreal *r, bool dms);
// A complex result rounded to 12 digits, carrying the display bits of the type byte flagsFrom (0
// for a plain result).
TZQObj *ArithComplexResult(Errors e, const ZQ_Complex *z, uint8_t flagsFrom);
// A matrix result: codes above 1 free m and become errors, a missing matrix is ERInsufisantMemory.
TZQObj *ArithMatrixResult(Errors e, TZQMatrice *const *m);
// An integer result in the word size and base of the integer operand first.
TZQObj *ArithIntResult(uint64_t value, const TZQObj *first);

// x to the y rounded to 12 digits, 0 to the 0 being 1.
Errors ArithRealPower(const zqreal *x, const zqreal *y, zqreal *r);

// Whether real operations may give complex results now.
bool ArithComplexAllowed();

// Calls an operator handler on two operands without an evaluation environment.
TZQObj *ArithCall(TZQEvaluate handler, const TZQObj *a, const TZQObj *b);
TZQObj *ArithCall(TZQEvaluate handler, const TZQObj *a);

// The result of an operator on a unit's value part: an ERBadArguementType with a symbolic operand becomes
// the unevaluated call of the operator row, as the evaluator does for any call.
TZQObj *ArithSymbolic(TZQObj *result, long row, const TZQObj *a, const TZQObj *b);

// Unit arithmetic (the operand named first or the only one is a unit unless stated).
TZQObj *UnitAddSubtract(const TZQObj *a, const TZQObj *b, bool subtract);
TZQObj *UnitProduct(const TZQObj *a, const TZQObj *b, bool divide);
// A unit u times or divided by a non-unit x; the unit's value stays the left operand.
TZQObj *UnitScalarProduct(const TZQObj *u, const TZQObj *x, bool divide);
// A non-unit x divided by a unit u: x times the inverse of u.
TZQObj *UnitNumberDivide(const TZQObj *x, const TZQObj *u);
TZQObj *UnitInverse(const TZQObj *u);
TZQObj *UnitNegate(const TZQObj *u);
// exponent: the real exponent operand, or null with squareRoot telling 1/2 from 2.
TZQObj *UnitPower(const TZQObj *u, const TZQObj *exponent, bool squareRoot);
