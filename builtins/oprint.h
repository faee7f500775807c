// Print handlers of the operator rows: how a call of an operator is written back as text, with
// the parentheses the parser needs to read the text back as the same tree.
//
// Each handler appends the text of one call to the print buffer, printing the operands through
// SubPrint, and returns false when the buffer cannot grow.
#pragma once

#include "objects/print/print.h"
#include "objects/core/vardef.h"

// √ and NOT: the name, then the operand (a blank before and after NOT).
bool PrintPrefix(const TZQObj *call, TPrintStruct *out);
// !, the inverse and ²: the operand, then the name.
bool PrintPostfix(const TZQObj *call, TPrintStruct *out);
// NEG: "-" and the operand.
bool PrintNEG(const TZQObj *call, TPrintStruct *out);
// Symbol operators: a, the name, b.
bool PrintInfix(const TZQObj *call, TPrintStruct *out);
// Word operators and dotted operators: a, blank, name, blank, b; other argument counts in function
// form name(a,b,...).
bool PrintNamedInfix(const TZQObj *call, TPrintStruct *out);
// The parenthesis row: "(", the arguments separated by the argument separator, ")".
bool PrintParenthesis(const TZQObj *call, TPrintStruct *out);
// The polar-pair row of a symbolic polar number: "(", the modulus, the argument separator, the
// angle sign and the angle, ")", the literal the parser reads as a call of that row.
bool PrintPolarPair(const TZQObj *call, TPrintStruct *out);
// The second NTHROOT row, whose operands are radicand first: written index NTHROOT radicand, so
// that the text reads back as a call of the same value.
bool PrintNthRootSwapped(const TZQObj *call, TPrintStruct *out);
