// Numeric services on expressions: an expression treated as a real function of one variable, to
// find a root of it, integrate it, differentiate it through the rows' derivative handlers or the
// CAS, and to list the names it depends on.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/core/object.h"

// What the services need from parts above them. Every hook may be null: the search then runs
// without progress display, nothing interrupts it from the CAS side, and the integration tolerance
// follows 12 displayed digits.
struct TNumservHooks {
  // Whether the CAS interrupt flag is set, and clearing it before a search.
  bool (*casInterrupted)();
  void (*clearCasInterrupt)();
  // Draws the three top text lines of the progress display: the iteration number, then each point
  // with its function value.
  void (*showProgress)(int iteration, const zqreal *xa, const zqreal *fa, const zqreal *xb, const zqreal *fb);
  // The current display precision in digits.
  long (*displayDigits)();
  // The date picker's check of a date the user typed (YYYY.MMDD): true, with the date turned into
  // the picker's month-first form, when it is a valid date.
  bool (*checkUserDate)(zqreal *date);

  // The CAS's symbolic derivative of expr in var, which stays a name in it: converted to CAS
  // values, derived and evaluated at the CAS context's evaluation level and converted back; a new
  // object (count 0) or an error object.
  TZQObj *(*casDerivative)(const TZQObj *expr, const TZQObj *var);
};

// Key bit that switches the progress display of a root search on.
inline constexpr unsigned long long NumservDisplayKeyBit = 1ull << 30;

// The real value of a real, of an integer (by value, signed when marked signed and negative), or of
// a complex whose imaginary part is exactly zero; false for every other kind. A null out only
// answers.
bool NumservGetReal(const TZQObj *obj, zqreal *out);

// The date a user gave as obj (a real YYYY.MMDD), in the date picker's month-first form; false when
// obj has no real value, it is no valid date, or no date picker is there to check it.
bool GetDate(const TZQObj *obj, zqreal *out);

// When obj is a call of the "=" row: its two sides and true; otherwise false.
bool SplitOnEqual(TZQObj *obj, TZQObj **left, TZQObj **right);

// A root of expr (or of left - right for an equation) in the variable var, a call without
// arguments or a name. Missing or non-numeric guesses start from 0 and from the first guess.
// root and value are rounded to 12 digits. Returns the root finder's code; 30 when the search was
// interrupted by the ON key or the CAS.
Errors Solve(TZQObj *expr, const TZQObj *var, const zqreal *guess1, const zqreal *guess2, zqreal *root, zqreal *value);

// The integral of expr in var over [lo, hi]. tolerance, when given, is the relative tolerance and
// receives the error estimate; otherwise the tolerance is 10 to the minus the display precision.
Errors integrate(const TZQObj *expr, const TZQObj *var, const zqreal *lo, const zqreal *hi, zqreal *result,
                 zqreal *tolerance);

// The derivative of expr in var through the derivative handlers of the rows; numbers give 0, the
// variable itself 1, and what has no handler the error object of code 24. A new object or a
// shared static.
TZQObj *Derive(TZQObj *expr, TZQObj *var, bool symbolic);

// The integral of expr in var over [lo, hi] as the integral row computes it (the CAS, checked by
// the numeric integrator): not-a-number when it gives no real number.
zqreal IntegrateToNumber(TZQObj *expr, TZQObj *var, const zqreal *lo, const zqreal *hi);

// The symbolic derivative of expr in var by the CAS, in which var stays a name even when a
// variable of that name has a value; a new object (count 0), an error object when the CAS fails,
// ERUndefinedNativeCall without the CAS.
TZQObj *SymbolicDerive(TZQObj *expr, TZQObj *var);

// Levels of definitions the services expand before they work on an expression.
inline constexpr long NumservExpansionDepth = 40;

// Bit of ListIdnt's flags: scan the expression as it is, without expanding its definitions.
inline constexpr unsigned ListIdntUnexpanded = 1;

// The free names of expr, in order of first appearance, as one malloc'd buffer of zero-terminated
// texts ("qualifier.name" for qualified names) in *names, null when there is none. Returns their
// count, or -1 (with *names null) when memory runs out.
long ListIdnt(const TZQObj *expr, wchar_t **names, unsigned flags);
