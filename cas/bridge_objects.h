// Object helpers of the CAS bridge's converters.
#pragma once

#include <string>

#include <gmp.h>

#include "objects/core/object.h"
#include "objects/core/vardef.h"

namespace zqcas {

// The UTF-8 text of count wide characters (all up to the terminator for -1).
std::string Utf8(const wchar_t *text, long count = -1);
// The wide text of UTF-8 text (empty for null); the reverse of Utf8.
std::wstring Wide(const char *utf8);
// The static built-in row of exactly that name, or null.
const TZQVarFuncDef *RowNamed(const wchar_t *name);
// A call of the row on a and b (either may be null); the arguments are freed when the call cannot
// be made.
TZQObj *NewCall(const TZQVarFuncDef *row, TZQObj *a, TZQObj *b = nullptr);
// A call of a new identifier of that name (with the extra type bits) on n arguments; the
// identifier is freed when the call cannot be made.
TZQObj *CallOfName(const wchar_t *name, TZQObj *const *args, long n, uint8_t idBits = 0);
// Frees the first n objects of an array that nobody holds.
void DeleteObjects(TZQObj *const *objects, long n);
// A big integer as a user-precision real, rounded and clamped as fTomMathToZQ does.
Errors fMpzToZQ(const mpz_t n, zqreal *r);

}  // namespace zqcas
