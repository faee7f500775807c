// The settings of the calculator's engine context that the CAS Settings pages show and change,
// each read and written as a number (a flag as 0 or 1).
#pragma once

enum TCasSetting : long {
  kCasAngle,             // 0 radians, 1 degrees, 2 grads
  kCasFormat,            // number format 0-2
  kCasDigits,            // decimal digits
  kCasIntegerFormat,     // integer format 0-2
  kCasIntegerMode,       // exact integers
  kCasApprox,            // approximate results
  kCasComplexVariables,  // variables are complex
  kCasSqrt,              // quadratics factored with square roots
  kCasComplex,           // complex results
  kCasAllTrig,           // every solution of trigonometric equations
  kCasIncreasingPower,   // polynomials by increasing powers
  kCasEvalLevel,         // evaluation level (also the engine's default one when written)
  kCasProgEvalLevel,     // evaluation level inside programs
  kCasRecursion,         // maximum recursion level (global)
  kCasEpsilon,
  kCasProbaEpsilon,
  kCasNewton,  // Newton's default iterations (global)
  kCasSettingCount,
};

double CasSetting(TCasSetting setting);
void SetCasSetting(TCasSetting setting, double value);
