// Pieces of the printer shared between its files.
#pragma once

#include "objects/print/print.h"
#include "objects/core/vardef.h"

// A real under the print settings, its display flags given by the value's type byte; the fraction
// parentheses flag is cleared afterwards.
bool PrintRealValue(const zqreal *value, TPrintStruct *out);
// A complex value; flags are the object's display bits (degrees-minutes-seconds, polar).
bool PrintComplexValue(const ZQ_Complex *value, uint8_t flags, TPrintStruct *out);
bool PrintInteger(const TZQObj *obj, TPrintStruct *out);
bool PrintMatrix(const TZQObj *obj, TPrintStruct *out);
bool PrintString(const TZQObj *obj, TPrintStruct *out);
bool PrintUnit(const TZQObj *obj, TPrintStruct *out);

// Whether a complex value prints as a sum of a real and an imaginary part (a+b*i).
bool ComplexPrintsAsSum(const ZQ_Complex *value, uint8_t flags, const TPrintStruct *out);

// Fills a message template: "%%" a percent sign, "%n" (n 1 to 99) parameter n of the values that
// run from values to end (a record's values: kind byte and data each, a zero byte ending them),
// "%0" and missing or unreadable parameters "Bad Param", "%" before anything else a percent sign.
bool PrintTemplate(const wchar_t *text, const unsigned char *values, const unsigned char *end, TPrintStruct *out);
