// Summation registers: a running two-variable data set kept as six sums, with its statistics.
//
// The registers are an array of six reals: n, sum of x, sum of x^2, sum of y, sum of y^2, sum of x*y.
// Outputs may be null; results are rounded to 12 digits.
#pragma once

#include "decimal/zqreal.h"

enum : int {
  RegN = 0,
  RegSumX = 1,
  RegSumX2 = 2,
  RegSumY = 3,
  RegSumY2 = 4,
  RegSumXY = 5,
  RegCount = 6,
};

// Adds the point (x, y) to the registers, or removes it when add is false (24 on empty registers,
// which then stay as they are). Each product and each register is rounded to 12 digits.
Errors RegStatsSigmaPlus(const zqreal *x, const zqreal *y, bool add, zqreal *regs);

// Means, population deviations sigma, sample deviations s and the mean of x weighted by y
// (sum of x*y over sum of y). 24 when n <= 0, or when n <= 1 and a sample deviation is asked for.
Errors RegStatsBasic(const zqreal *regs, zqreal *xMean, zqreal *yMean, zqreal *sigmaX, zqreal *sigmaY, zqreal *sx,
                     zqreal *sy, zqreal *xMeanWeighted);

// The least-squares line y = m*x + b and the correlation r. With both value pointers given, an
// estimate: direction 1 sets *y from *x, direction 0 sets *x from *y. 24 when n <= 1; otherwise
// the largest code of the arithmetic (for instance 4 for r of data without spread).
Errors RegStatsRegression(const zqreal *regs, zqreal *r, zqreal *b, zqreal *m, zqreal *x, zqreal *y, int direction);
