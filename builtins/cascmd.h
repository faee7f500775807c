// The CAS as the built-in commands reach it: the CAS bridge lies above this library and
// publishes these functions; CAS and the integral row call them.
#pragma once

#include "objects/core/object.h"

struct TEvaluationEnvironment;

struct TCasCommands {
  // Evaluates the argument in the CAS (a string is read as CAS text) on behalf of the evaluation
  // env, whose locals and calculator variables the CAS then sees; the answer as a new object
  // (count 0), an error object (ERInvalidInput for CAS text with a syntax error or an answer
  // without calculator form).
  TZQObj *(*evaluate)(const TZQObj *argument, TEvaluationEnvironment *env);
  // The CAS's approximate value of an integral call (integrand, variable, bounds): a new object
  // (count 0), or null when the CAS gives nothing convertible.
  TZQObj *(*integral)(const TZQObj *call, TEvaluationEnvironment *env);
  // Applies the CAS's function of that name to the n arguments (strings read as CAS text), at
  // most CasCallMaxArgs of them, approximated when asked; the answer as a new object (count 0) or
  // an error object (ERInvalidInput for unreadable text or an answer without calculator form,
  // ERBadArguementCount for too many arguments).
  TZQObj *(*call)(const char *function, const TZQObj **args, long n, TEvaluationEnvironment *env, bool approximate);
};
// Arguments a CAS function call takes at most.
inline constexpr long CasCallMaxArgs = 16;
// Null until the bridge installs it; CAS then gives ERUndefinedNativeCall and the integral row
// integrates numerically only.
extern const TCasCommands *CasCommands;
