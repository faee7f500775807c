// Data access and mode types shared by the statistics and inference routines.
//
// The routines keep no data of their own: they read points through accessor callbacks and write
// their results to optional outputs (a null output pointer skips that result).
#pragma once

#include "decimal/zqreal.h"

// The point at index as a pair of reals, x first and y second. The pointer may refer to scratch
// storage that the next call reuses.
using TStatGet = const zqreal *(*)(const void *data, const void *context, unsigned count, unsigned index);
// The frequency of the point at index (same scratch rule).
using TStatFreq = const zqreal *(*)(const void *data, const void *context, unsigned count, unsigned index);
// Exchanges points i and j of the caller's data (used by the routines that sort).
using TStatSwap = void (*)(void *data, unsigned count, unsigned i, unsigned j);

// Which value of each pair a one-variable routine uses.
enum TSMode : int {
  SModeY = 0,
  SModeX = 1,
  SModeXY = 2,  // the product x*y
};

// The fit type of a regression.
enum STRegMode : int {
  RegLinear = 0,       // y = m*x + b
  RegLogarithmic = 1,  // y = m*ln(x) + b
  RegExponential = 2,  // y = b*e^(m*x)
  RegPower = 3,        // y = b*x^m
  RegExponent = 4,     // y = b*m^x
  RegInverse = 5,      // y = m/x + b
  RegLogistic = 6,
  RegQuadratic = 7,
  RegCubic = 8,
  RegQuartic = 9,
  RegTrigonometric = 10,
  RegMedMed = 11,  // predicted like the linear fit
};
