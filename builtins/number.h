// Handlers of the number commands.
//
// A real number argument is a real, an integer (read as a signed value when its word is signed
// and the value negative) or a complex whose imaginary part is zero. Real results are rounded to
// 12 digits; not-a-number gives error 56. Most rows map over lists through the evaluator.
#pragma once

#include "objects/core/vardef.h"

// MAX (param 0) and MIN (param 1): the greatest or smallest real of the arguments, of the
// elements of one list argument, or of the elements of one real matrix; the first on ties.
TZQObj *CallMAXMIN(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Parts of one real number: CEILING, FLOOR, IP, FP (sign of x), MANT (24 for a non-number) and
// XPON; HMS→ and →HMS clear and set the degrees-minutes-seconds mark.
TZQObj *CallCEILING(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFLOOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallIP(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallFP(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallMANT(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallXPON(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallHMSto(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CalltoHMS(const TZQVarFuncDef *row, const TZQObj **args, long n);

// COMB(n, k) and PERM(n, k).
TZQObj *CallCOMB(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPERM(const TZQVarFuncDef *row, const TZQObj **args, long n);
// %(x, y): x percent of y; %CHANGE(x, y): the change from x to y in percent; %TOTAL(x, y): y as
// a percentage of x.
TZQObj *CallPercent(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPercentCHANGE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPercentTOTAL(const TZQVarFuncDef *row, const TZQObj **args, long n);

// ROUND(x [, places]) and TRUNCATE(x [, places]) of reals, complex numbers and matrices:
// positive places after the point, 0 the integer, negative significant digits; the display
// precision by default.
TZQObj *CallROUND(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallTRUNCATE(const TZQVarFuncDef *row, const TZQObj **args, long n);

// SIGN(x): -1, 0 or 1, or x/|x| for a complex number.
TZQObj *CallSIGN(const TZQVarFuncDef *row, const TZQObj **args, long n);
// ABS(x): of reals, integers, complex numbers (the modulus), matrices (the Frobenius norm) and
// units (through an evaluation request of ABS on the unit's value).
TZQObj *CallABS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *DeriveSIGN(const TZQObj *call, const TZQObj *variable, bool unevaluated);
TZQObj *DeriveABS(const TZQObj *call, const TZQObj *variable, bool unevaluated);

// Dates written YYYY.MMDD: DDAYS(d1, d2) days from d1 to d2, DATEADD(d, k) the date k days
// later, DAYOFWEEK(d) 1 for Monday to 7 for Sunday. An invalid date gives error 24.
TZQObj *CallDDAYS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDATEADD(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallDAYOFWEEK(const TZQVarFuncDef *row, const TZQObj **args, long n);

// →Qπ(x [, digits]): the exact form of a real, complex or matrix within 10^-digits (10 by
// default).
TZQObj *CallToQpi(const TZQVarFuncDef *row, const TZQObj **args, long n);
// FNROOT(expression, variable [, guess [, guess]]): a root found numerically; partial results of
// the root finder come as a list that starts with the error.
TZQObj *CallSOLVE(const TZQVarFuncDef *row, const TZQObj **args, long n);

// IFTE(condition, then [, else]): only the branch chosen is evaluated; a list condition selects
// element by element. PIECEWISE(c1, v1, c2, v2, ... [, default]): the value of the first true
// condition. Both work through evaluation requests.
TZQObj *CallIFTE(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallPIECEWISE(const TZQVarFuncDef *row, const TZQObj **args, long n);
