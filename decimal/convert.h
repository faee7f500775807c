// Conversions between decimal reals and machine numbers, digit rounding, fractions.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

// ---- Machine numbers to decimal reals (each returns r) -----------------------------------------------

// Exact.
zqreal *fu32ToZQ(uint32_t v, zqreal *r);
// Exact, the most negative value included.
zqreal *fi32ToZQ(int32_t v, zqreal *r);
// Exact below 10^15 in magnitude; larger values keep fifteen digits, each dropped digit rounding
// half up.
zqreal *fi64ToZQ(int64_t v, zqreal *r);
// Exact below 10^14; larger values keep fourteen digits, each dropped digit rounding half up.
zqreal *fu64ToZQ(uint64_t v, zqreal *r);
// A binary64 double at user precision; NaN gives not-a-number, subnormals 2.2250738585072E-308.
zqreal *fDoubleToZQ(double d, zqreal *r);

// ---- Decimal reals to machine integers, checked ---------------------------------------------------------
// Each returns true when x lies within the type's range and stores the truncated value (toward zero).
// On failure the 8-, 16- and 32-bit forms store the type's largest value; the 64-bit forms leave out
// untouched. Not-a-number fails.

bool fZQToInt(const zqreal *x, unsigned char &out);
bool fZQToInt(const zqreal *x, signed char &out);
bool fZQToInt(const zqreal *x, unsigned short &out);
bool fZQToInt(const zqreal *x, short &out);
bool fZQToInt(const zqreal *x, unsigned int &out);
bool fZQToInt(const zqreal *x, int &out);
bool fZQToInt(const zqreal *x, unsigned long &out);
bool fZQToInt(const zqreal *x, unsigned long long &out);
bool fZQToInt(const zqreal *x, long &out);
bool fZQToInt(const zqreal *x, long long &out);
// Fails when x is not-a-number, negative or max < x; all ones from 1.84467440737095E19 on.
bool fZQToInt(const zqreal *x, unsigned long long &out, const zqreal *max);
// Fails when x is not-a-number, x < min or max < x; saturates beyond the 64-bit range.
bool fZQToInt(const zqreal *x, long long &out, const zqreal *min, const zqreal *max);

// ---- Decimal reals to machine integers, saturating ---------------------------------------------------

// Not-a-number and infinities give 2147483647; out-of-range values saturate by sign; else truncated.
int fZQToInt(const zqreal *x);

// Truncated toward zero, saturating at the type's limits; negative values give 0 for unsigned types.
template <typename T>
T fZQTo(const zqreal *x);
template <>
unsigned short fZQTo<unsigned short>(const zqreal *x);
template <>
unsigned int fZQTo<unsigned int>(const zqreal *x);
template <>
unsigned long fZQTo<unsigned long>(const zqreal *x);
template <>
unsigned long long fZQTo<unsigned long long>(const zqreal *x);
template <>
long fZQTo<long>(const zqreal *x);
template <>
long long fZQTo<long long>(const zqreal *x);

// Rounded away from zero, saturating at the type's limits.
template <typename T>
T fZQTo_RO(const zqreal *x);
template <>
int fZQTo_RO<int>(const zqreal *x);
template <>
long fZQTo_RO<long>(const zqreal *x);
template <>
long long fZQTo_RO<long long>(const zqreal *x);

// The truncated magnitude; all ones from 1.84467440737095E19 on. The sign is not looked at.
uint64_t fZQTou64(const zqreal *x);
// Truncated toward zero with the sign, saturating like fZQTo<long long>.
int64_t fZQToi64(const zqreal *x);

// ---- Digit rounding ------------------------------------------------------------------------------------

// Rounds half away from zero to n decimal places, or to n significant digits.
Errors firnd(const zqreal *x, long n, zqreal *r, bool significant = false);
// Truncates to n decimal places, or to n significant digits.
Errors fitrunc(const zqreal *x, long n, zqreal *r, bool significant = false);
// Common worker: mode bit 0 selects significant digits, bit 1 truncation.
enum : int { RoundDigitsSignificant = 1, RoundDigitsTruncate = 2 };
Errors fRoundDigits(const zqreal *x, long n, zqreal *r, int mode);

// r = x times 2^n, at user precision.
Errors fitimespow2(const zqreal *x, int n, zqreal *r);

// ---- Fractions -----------------------------------------------------------------------------------------

// Approximates x by num/den within tol, at user precision. tol 0 asks for the exact fraction; tol of
// 1 or more is a count of significant digits. With whole given, x = whole + num/den, |num| < den.
Errors fToFract_L(const zqreal *x, const zqreal *tol, zqreal *whole, zqreal *num, zqreal *den);
// The same at working precision.
Errors fToFract(const zqreal *x, const zqreal *tol, zqreal *whole, zqreal *num, zqreal *den);

// ---- Text ----------------------------------------------------------------------------------------------

// Plain text of x into out: "-", the integer digits (zeros beyond the fifteenth), and "." with the
// fraction digits up to the last non-zero one; below 1 the digits with an exponent ("1.25e-3").
// out must hold the exponent plus 20 characters. Returns the address of the terminating zero for
// finite values, one past it for "+Inf", "-Inf" and "NaN".
wchar_t *fZQToStringBasic(const zqreal *x, wchar_t *out);
