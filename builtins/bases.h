// Handlers of the integer base and bitwise commands: making and inspecting based integers of a
// chosen word size and display base, and AND, OR, XOR, NOT and shifts on their bits.
//
// A based integer is a 64-bit word with a signed word size in its count byte (1 to 64 unsigned,
// -1 to -63 signed) and a display base code in the top bits of its type byte (0 the calculator's
// base, 1 binary, 2 octal, 3 decimal, 4 hexadecimal).
#pragma once

#include <cstdint>

#include "objects/core/vardef.h"

// SETBITS(x [, size]): x as an integer of that word size (the calculator's by default).
TZQObj *CallSETBITS(const TZQVarFuncDef *row, const TZQObj **args, long n);
// GETBITS(integer): its word size as a real (negative for a signed word).
TZQObj *CallGETBITS(const TZQVarFuncDef *row, const TZQObj **args, long n);
// SETBASE(x [, base]): x as an integer shown in that base code (0 by default).
TZQObj *CallSETBASE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// GETBASE(integer): its base code as an integer.
TZQObj *CallGETBASE(const TZQVarFuncDef *row, const TZQObj **args, long n);
// B→R(x): the value as a real.
TZQObj *CallBtoR(const TZQVarFuncDef *row, const TZQObj **args, long n);
// R→B(x [, size [, base]]): a real as an integer.
TZQObj *CallRtoB(const TZQVarFuncDef *row, const TZQObj **args, long n);

// Bitwise AND, OR and XOR of 1 to 16 operands (or of the elements of one list); strings combine
// character by character; several arguments with lists among them map over the lists.
TZQObj *CallBITAND(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBITOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBITXOR(const TZQVarFuncDef *row, const TZQObj **args, long n);
// The complement: within the word of an integer, within 39 bits for a real; NOT for a string.
TZQObj *CallBITNOT(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Shifts right and left by n bits (1 by default; a negative n shifts the other way).
TZQObj *CallBITSR(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *CallBITSL(const TZQVarFuncDef *row, const TZQObj **args, long n);

// A new integer of value in a word of size bits and the base code: size 0 becomes 64 for a
// non-negative value and -63 for a negative one, sizes are clamped to -63..64, and the value is
// cut to the word (a negative value in a signed word keeps every bit above it set).
TZQObj *BasesNewInt(int64_t value, long size, long base);
// The calculator's word size for new integers (64 while no calculator exists).
long BasesWordSize();
