// The literal operands of the calculator language: numbers, polar and complex numbers, "#"
// integers, strings, lists, vectors and matrices, parentheses and pairs, quoted expressions and
// unit suffixes. Each reads at the parse position, advances it and pushes exactly one object, or
// returns an error code and pushes nothing.
#pragma once

#include "objects/language/parse.h"

// At a digit, the decimal separator or (RPN entry) a minus sign.
Errors ParseNumber(TParseData *pd);
// After the angle sign, with the modulus already scanned.
Errors ParsePolarAngle(TParseData *pd, const zqreal *modulus);
// At "#".
Errors ParseBasedInteger(TParseData *pd);
// At a double quote.
Errors ParseString(TParseData *pd);
// At "{".
Errors ParseList(TParseData *pd);
// At "[".
Errors ParseMatrix(TParseData *pd);
// At "(".
Errors ParseParenthesis(TParseData *pd);
// At "(" of an RPN item: a complex number.
Errors ParseRpnComplex(TParseData *pd);
// At "'" (and in RPN entry at a backquote).
Errors ParseQuoted(TParseData *pd);
// At "_" after an operand: wraps the value object, which it consumes.
Errors ParseUnitSuffix(TParseData *pd, TZQObj *value);

// Scans a real literal under the parse's separators, rounded to user precision; *dms tells
// whether it carried the degree mark. Moves the position to where the scan stopped.
Errors ScanParseReal(TParseData *pd, zqreal *value, bool *dms);
// The effective angle mode of the calculator (radians when none is published).
int ParseAngleMode();
