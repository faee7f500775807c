// Entries evaluated with their decimals exact: the approximate numbers of the entry, of the CAS
// variables it names and of the calculator values that enter it while it runs become the exact
// rationals of their 12-digit decimals, the engine computes exactly, and a result that held one
// is approximated at the end by the calculator's decimal walk, correctly rounded at 12 digits.
#pragma once

#include "cas/bridge.h"

namespace zqcas {

// The engine's evaluation of an entry at a level in the calculator's context.
using TEntryEvaluation = giac::gen (*)(const giac::gen &entry, int level, giac::context *ctx);

// The value of the entry evaluated by evaluate at level with its decimals exact. Variables that the entry
// stores while decimals take part in it rest as decimals again; the variables it names get back
// their values at rest. A result of an entry without decimals is the engine's, its doubles rounded
// to 12 digits.
giac::gen EvaluateWithDecimals(const giac::gen &entry, int level, giac::context *ctx, TEntryEvaluation evaluate);

// Whether an entry that holds decimals is being evaluated with them exact.
bool EvaluatingDecimals();

// While an entry is evaluated with its decimals exact: the exact form of a calculator real that
// enters it (marking the entry approximate), and true. False, out untouched, outside such an
// evaluation or for a real that has no exact form.
bool ExactCalculatorReal(const zqreal *x, giac::gen &out);

// The same for a value that enters such an evaluation from outside it (the CAS view's answer):
// its exact form, true when it held decimals.
bool ExactEnteringValue(const giac::gen &g, giac::gen &out);

// While an entry that holds decimals is evaluated: the value a store is about to keep, each
// quotient in it that has outgrown every working decimal of the calculator's range (a loop's
// x:=3.7*x*(1-x) doubles its digits at each turn) rounded to its 15-digit working decimal, as
// the calculator's range takes it, and true. False, out untouched, outside such an evaluation
// and when no quotient in the value outgrew a decimal: exact values stay as they are.
bool BoundedStoreValue(const giac::gen &value, giac::gen &out);

}  // namespace zqcas
