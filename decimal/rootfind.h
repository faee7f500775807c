// Root finder on a real function of one real: from one or two starting guesses it searches for a
// sign change and narrows it down to two neighbouring 12-digit numbers, and classifies what it
// finds (a root, a pole, an extremum, a constant function, undefined stretches).
#pragma once

#include "decimal/zqreal.h"

// Evaluates the function at x into y. Not-a-number, an infinity or a value beyond 1E24999 in
// magnitude means the function is undefined at x.
using ZeroFinderFn = void (*)(const zqreal *x, void *data, zqreal *y);
// Called before each new trial point with two points in ascending order, their values and the
// running count of calls (1 at the first); returning true stops the search with code 30.
using ZeroFinderProgress = bool (*)(const zqreal *xa, const zqreal *xb, const zqreal *fa, const zqreal *fb, void *data,
                                    int count);

// Searches a root from the guesses x0 and x1; progress may be null; data is handed to both
// callbacks. out1 and out2 are set to 0 on entry and receive the result points:
//   0  a root: x, x for an exact zero; for a sign change narrowed to neighbouring numbers the one
//      with the smaller |f| first
//   30 stopped by the progress callback (outputs not meaningful)
//   39 no sign change found, the better point at a magnitude of 9.99999999999E498 or more
//   40 f undefined at both guesses, or nowhere defined between them
//   41 no sign change found: closed in on a minimum of |f|
//   42 f kept one value wherever the finder looked: outputs -inf and +inf (user precision)
//   43 a pole: the sign change narrowed while |f| more than doubled towards it on both sides
//   44 the sign change lies across a stretch where f is undefined: the two outer points
Errors ZeroFinder(const zqreal *x0, const zqreal *x1, ZeroFinderFn fn, ZeroFinderProgress progress, void *data,
                  zqreal *out1, zqreal *out2);
