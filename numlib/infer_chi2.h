// Chi-square goodness-of-fit and two-way (independence) tests.
//
// Data come through the accessor of stats_types.h; the first value of each pair is an observed
// count. df, chi2 and P (rounded to 12 digits) may be null; they and the caller's arrays are set
// to not-a-number first.
#pragma once

#include "decimal/zqreal.h"
#include "numlib/stats_types.h"

// Goodness of fit over k categories: get returns (observed, expected count) for category i, or
// (observed, probability) with probabilities set, the expected counts then being the probabilities
// times the total observed. expected and contributions are arrays of k reals. df = k - 1,
// contribution (observed - expected)^2 / expected, chi2 their sum, P = 1 - CDF(df, chi2).
// Returns 32 for k = 0, 60 when the probabilities (rounded to 10 digits) do not add up to 1, the
// code of a failed division, or that of the distribution (for instance 24 for a single category).
Errors sChi2_GOF(const void *data, const void *context, unsigned k, TStatGet get, zqreal *expected, bool probabilities,
                 zqreal *contributions, zqreal *df, zqreal *chi2, zqreal *P);

// Test of independence on a rows x columns table: get(data, context, rows*columns, index) returns
// the observed count of cell row*columns + column as its first value. expected and contributions
// are arrays of rows*columns reals in the same order; the expected count of a cell is its row
// total times its column total over the grand total. df = (rows - 1)(columns - 1). Returns 32 for
// fewer than 2 rows or columns, the code of a failed division, or that of the distribution.
Errors sChi2_2way(const void *data, const void *context, unsigned rows, unsigned columns, TStatGet get,
                  zqreal *expected, zqreal *contributions, zqreal *df, zqreal *chi2, zqreal *P);
