// Evaluate handlers of the unit commands (MKSA, CONVERT, UFACTOR, USIMPLIFY) and the helpers they
// share.
//
// The handlers work on evaluated arguments and never release them. The numeric work on a unit's
// value goes through the arithmetic operator handlers, so the value may be of any kind they take.
#pragma once

#include "objects/core/vardef.h"

// The unit value in SI base units.
TZQObj *CallMKSA(const TZQVarFuncDef *row, const TZQObj **args, long n);
// A unit value in another unit of the same quantity (temperature scales with their offsets), or
// the non-unit forms: digits in a base ("base"), a matrix as a list ("list", "listlist").
TZQObj *CallCONVERT(const TZQVarFuncDef *row, const TZQObj **args, long n);
// A unit value with the second unit as its first factor and coherent SI units for the rest.
TZQObj *CallUFACTOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
// A unit value with the fewest coherent SI units.
TZQObj *CallUSIMPLIFY(const TZQVarFuncDef *row, const TZQObj **args, long n);

// A new list of count reals made from packed words (with complex, count complex numbers from
// pairs of words); more than 10000 gives ERInsufisantMemory.
TZQObj *PackedToList(long count, const unsigned long long *elements, bool complex);

// Appends to factors (advancing *length, which the caller sets to 0 first) a greedy factorisation
// of the signature into coherent SI units.
void FactorSignature(unsigned char *factors, long *length, unsigned long long signature);
// The sum of the absolute exponents of a signature.
long SignatureWeight(unsigned long long signature);
