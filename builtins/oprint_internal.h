// Operand rules shared by the operator print handlers.
#pragma once

#include "objects/print/print.h"

// How tightly the printed text of an operand holds together, for the parentheses of an infix
// operator. A larger value binds more loosely.
struct OperandPrecedence {
  // None: the text is an atom (a number, a name, a call in function form).
  static constexpr long None = -1;
  // A polar constant: its angle would take in what follows, so it is always grouped.
  static constexpr long Always = 1000;
  long value = None;
  // A one-argument operator call or a number printed with its sign in front: on the right of an
  // infix operator it reads back as written without parentheses.
  bool unary = false;
};

// The precedence of an operand: a call of an operator row (rows 0-34) has the magnitude of its
// row's number; a complex constant in sum form 4, in product form 3; a negative number that of
// NEG.
OperandPrecedence PrecedenceOf(const TZQObj *o, const TPrintStruct *out);

// The precedence of a call's own operator row, None outside rows 0-34.
long CallPrecedence(const TZQObj *call);

// Whether the text of an operand would take in an operator written after it: a unit, whose unit
// expression reads on through "^", "*", "/" and the postfix powers. Such an operand is grouped
// when an operator follows it.
bool TakesInFollowingOperator(const TZQObj *o);

// Whether a prefix or postfix operator puts its operand in parentheses: complex constants (but those
// printed as pairs, which carry their own) and calls of rows NTHROOT to |.
bool UnaryOperandGrouped(const TZQObj *o, const TPrintStruct *out);

// Prints an operand, in parentheses when grouped. With operandFlag the number formatter puts a
// number shown as a fraction in parentheses; the flag does not outlive the operand.
bool PrintOperand(const TZQObj *o, bool grouped, bool operandFlag, TPrintStruct *out);
