// Argument readers, limits and the store-back shared by the matrix and matrix editing commands.
#pragma once

#include "builtins/arith_internal.h"
#include "builtins/assign_request.h"
#include "builtins/matrix.h"

// A matrix that a command makes has fewer elements than this (error 38 otherwise).
inline constexpr long MatMaxElements = 20000;

// A number: a real, an integer or a complex, as a complex (imaginary part 0 for the others).
bool MatNumber(const TZQObj *o, ZQ_Complex *out);
// A real number: a real, an integer, or a complex whose imaginary part is zero.
bool MatRealNumber(const TZQObj *o, zqreal *out);
// An integral real number (a position or a size).
bool MatInteger(const TZQObj *o, long long *out);
// A list of exactly two integral values.
bool MatIntegerPair(const TZQObj *o, long long *first, long long *second);

// Whether the object, as written in a call, names a variable that a value can be stored into: a
// call without arguments of a row with a store handler, or of a user name.
bool MatIsVariableReference(const TZQObj *o);
// The first argument of the call that the handler's frame evaluates, as written; null without a
// frame.
const TZQObj *MatFirstArgAsWritten(const EvalTeller &teller);

// Store-back. The value of the assignment requested in the frame state `state`, or null when the
// handler has not requested it yet.
TZQObj *MatStoreBackDone(EvalTeller &teller, uint8_t state);
// made (count 0) goes to the variable that the first argument as written names, through a request
// of the assignment := (the frame's state becomes `state`); without such a variable, or when made
// is an error, made is the result.
TZQObj *MatStoreBack(EvalTeller &teller, TZQObj *made, uint8_t state);

// Turns a matrix that nobody holds yet into a complex one in place; 38 when memory runs out (the
// real matrix then stays in *m).
Errors MatMakeComplex(TZQMatrice **m);

// The protocol of the store-back editing commands: on the second call the assignment's value; on
// the first the new matrix that make() builds, stored back when the first argument names a
// variable.
template <typename Make>
TZQObj *MatEdit(const TZQObj **args, long n, Make make) {
  constexpr uint8_t stored = 1;
  EvalTeller teller(args, n);
  if (TZQObj *value = MatStoreBackDone(teller, stored)) return value;
  return MatStoreBack(teller, make(), stored);
}
