// The random state shared by every random command, and the handlers of RANDOM, RANDINT,
// RANDNORM and RANDSEED.
//
// Every random value of the calculator language comes from one 15-digit decimal generator whose
// state (TRandomState) belongs to the calculator's language state, whose settings save it. While
// no state is published in CalcState, the commands draw from a record of their own, so they work
// headless too.
#pragma once

#include "objects/core/vardef.h"
#include "objects/eval/calc_state.h"

// The record in use: the published language state's, else the commands' own.
TRandomState &CurrentRandomState();

// RANDOM(), RANDOM(x), RANDOM(a, b), RANDOM(k, a, b): reals in [0, 1), [0, x), [a, b), or a list
// of k of them.
TZQObj *CallRANDOM(const TZQVarFuncDef *row, const TZQObj **args, long n);
// RANDINT(), RANDINT(a), RANDINT(a, b), RANDINT(k, a, b): integers 0 or 1, 0 to a, between a and
// b, or a list of k of them.
TZQObj *CallRANDINT(const TZQVarFuncDef *row, const TZQObj **args, long n);
// RANDNORM([mean [, deviation]]), RANDNORM(k, mean, deviation): normally distributed values.
TZQObj *CallRANDNORM(const TZQVarFuncDef *row, const TZQObj **args, long n);
// RANDSEED([x]): seeds the generator from x, or from the clock; 0 restarts the default sequence.
TZQObj *CallRANDSEED(const TZQVarFuncDef *row, const TZQObj **args, long n);
