// The random state shared by every random command, and the handlers of RANDOM, RANDINT,
// RANDNORM and RANDSEED.
//
// Every random value of the calculator language comes from one 15-digit decimal generator whose
// state is a single 64-bit word. The word belongs to the calculator's settings, which save it:
// the calculator publishes its record in RandomState while it exists. Until it does, the commands
// draw from a record of their own, so they work headless too.
#pragma once

#include "decimal/zqreal.h"
#include "objects/core/vardef.h"

struct TRandomState {
  // Up to 15 BCD digits; 0 means not seeded: the next draw starts from the default state.
  unsigned long long RandomSeed;
  // The second, unscaled value of the last pair of normal values drawn, or not-a-number when there
  // is none. RANDSEED leaves it alone; it is not stored.
  zqreal gaussSpare = ZQ_NaN;
};

// The calculator's record, or null while none is published.
extern TRandomState *RandomState;
// The record in use: the published one, else the commands' own.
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
