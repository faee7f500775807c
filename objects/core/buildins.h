// The static table of built-in rows.
//
// BuildIns holds 387 rows in three segments, each closed by a row with an empty name:
//   rows 0-360    found by name: the 35 operators, the parenthesis row, the program statements,
//                 then commands, constants and system variables;
//   rows 362-371  the keywords of the program syntax, without handlers;
//   rows 373-385  hidden rows that are never found by name: the parser, the converters from CAS
//                 values and some handlers take them by their place.
// Handlers that are not built yet are null; evalGet answers a call of such a row with ERUndefinedNativeCall.
#pragma once

#include "objects/core/vardef.h"

inline constexpr long BuildInsCount = 387;
inline constexpr long BuildInsNumberOfOperators = 35;

// Places in BuildIns that the parser, the evaluator and the handlers use directly.
enum : long {
  BuildInsSqrtSymbol = 0,  // √; calls of SQRT are built on it
  BuildInsNthRoot = 6,
  BuildInsAdd = 7,
  BuildInsSubtract = 9,
  BuildInsMultiply = 12,
  BuildInsDivide = 14,
  BuildInsPower = 16,
  BuildInsAssign = 18,  // :=, evaluates its value
  BuildInsStore = 19,   // ▶
  BuildInsEqual = 25,   // =
  BuildInsAnd = 30,
  BuildInsOr = 31,
  BuildInsXor = 32,
  BuildInsWhere = 34,  // |
  BuildInsParenthesis = 35,
  BuildInsIf = 36,
  BuildInsWhile = 37,
  BuildInsReturn = 41,
  BuildInsBreak = 42,
  BuildInsContinue = 43,
  BuildInsKill = 44,
  BuildInsLocal = 45,
  BuildInsExport = 46,
  BuildInsCase = 47,
  BuildInsPartial = 48,   // ∂: first row considered by the identifier search
  BuildInsIntegral = 49,  // ∫
  BuildInsQuote = 50,
  BuildInsBackQuote = 51,
  BuildInsEval = 52,
  BuildInsCas = 54,
  BuildInsEvalList = 59,
  BuildInsSigma = 131,
  BuildInsSqrt = 107,
  BuildInsIfte = 170,
  BuildInsDebug = 241,
  BuildInsPrograms = 279,
  BuildInsAns = 314,
  BuildInsSegment1End = 361,
  BuildInsKeywords = 362,  // THEN ELSE END BEGIN END TO STEP DO REPEAT VIEW
  BuildInsSegment2End = 372,
  BuildInsAssignQuoted = 373,  // :=, stores its value as written
  BuildInsTo = 374,            // →, function literal
  BuildInsRange = 375,         // " .. "
  BuildInsNthRootSwapped = 376,
  BuildInsListToMat = 377,
  BuildInsFastVar = 378,
  BuildInsExpPower = 379,  // e^
  BuildInsPrime = 380,     // '
  BuildInsBitAndMapped = 381,
  BuildInsBitOrMapped = 382,
  BuildInsBitXorMapped = 383,
  BuildInsGet = 384,
  BuildInsPolarToCartesian = 385,
  BuildInsSegment3End = 386,
};

extern const TZQVarFuncDef BuildIns[BuildInsCount];
