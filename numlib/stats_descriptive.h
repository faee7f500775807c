// One-variable statistics: sums, mean and deviations, sorting, the five-number summary, and normally
// distributed random numbers.
//
// Data come through the accessors of stats_types.h; the routines pass the count they were given on
// to the accessors. Every output pointer may be null, which skips that result; outputs that may
// stay uncomputed are set to not-a-number first.
#pragma once

#include "decimal/zqreal.h"
#include "numlib/stats_types.h"

// Sums, mean and deviations of the value chosen by mode, weighted by the frequencies when freq is
// given. Outputs: sum, sum of squares, mean, sample deviation s, sample variance s^2, population
// deviation sigma, population variance sigma^2, sum of squared deviations from the mean, standard
// error of the mean s/sqrt(n), and the total count n (the sum of the frequencies). The results are
// left at working precision. Returns 0, 61 (a negative frequency; nothing is stored) or 32 (a total
// count of zero).
Errors sMean(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TSMode mode,
             zqreal *sum, zqreal *sumSq, zqreal *mean, zqreal *sampleDev, zqreal *sampleVar, zqreal *popDev,
             zqreal *popVar, zqreal *sumSqDev, zqreal *stdErr, zqreal *total);
// sMean with a trailing flag kept for callers of the wider form; it changes nothing.
Errors sMeanInternal(const void *data, const void *context, unsigned count, TStatGet get, TStatFreq freq, TSMode mode,
                     zqreal *sum, zqreal *sumSq, zqreal *mean, zqreal *sampleDev, zqreal *sampleVar, zqreal *popDev,
                     zqreal *popVar, zqreal *sumSqDev, zqreal *stdErr, zqreal *total, bool flag);

// Sorts the points start + low ... start + high ascending by the value chosen by mode, exchanging
// points through swap. Equal values may end in any order.
void qsort(void *data, const void *context, unsigned count, TStatGet get, TStatSwap swap, unsigned low, unsigned high,
           unsigned start, TSMode mode);

// The five-number summary of the count points from start. With swap given the range is sorted
// first (with every output null the routine only sorts); without it the range must be sorted.
// Without frequencies the quartiles are the medians of the lower and upper halves (the median
// itself left out for an odd count); with frequencies a quartile is the first value whose running
// frequency passes its share of the total, or the mean of two neighbours when it meets it exactly.
// A single value without frequencies is its own summary. Returns 0, 24 (no point of positive
// frequency), 32 (no data) or 61 (a negative frequency, or a total of 0 with frequencies).
Errors sQuartiles(void *data, const void *context, unsigned count, unsigned start, TStatGet get, TStatFreq freq,
                  TStatSwap swap, zqreal *minimum, zqreal *q1, zqreal *median, zqreal *q3, zqreal *maximum,
                  TSMode mode);

// A normally distributed random number of the given mean and standard deviation (polar method).
// The method makes two numbers a draw: with spare given, the second is kept there (unscaled) and
// used by the next call, which marks the spare used (not-a-number). Advances *state.
zqreal frandG(const zqreal *mean, const zqreal *sd, unsigned long long *state, zqreal *spare);
