// The engine's binary archive of one value, checked before the engine reads it.
//
// The engine's archive reader trusts what the archive says: a list's element count is allocated
// as written, a function number indexes the engine's table unchecked, numbers and strings are
// handed to its parser, and some list kinds make it loop for ever. Archives that come from older
// files are outside bytes, so they are walked here first, and read only when every part has the
// layout the engine's writer gives it:
//
// - every value begins with an 8-byte word whose low five bits are its kind; an integer or a
//   double is that word alone (an integer of the least value, whose negation is itself, is
//   refused);
// - any other value follows the word with its whole size (32 bits, the 12 bytes so far
//   included), then its contents, which fill that size exactly;
// - a big integer is "0x" and hex digits (the engine's reader parses it: the writer's form of a
//   negative one, "0x-...", would come back as another expression and is refused); a long real
//   is a decimal numeral; both must be, byte for byte, what the writer gives the value their
//   text parses into (the reader counts further bytes from what it prints for them); a string is
//   quoted, without a zero byte; a name is one run of visible characters;
// - a list holds a 16-bit count, a 16-bit row length (0, or the count of each element that is a
//   list itself) and its elements; only the list kinds a value of a construction can hold;
// - an expression holds its arguments and a 16-bit function number of the engine's table, or 0
//   followed by the name of a function outside that table; a function value the same number or
//   name; no function of programs (blocks, loops, branches), whose printing trusts the shape of
//   their arguments; a function of sides (a sum, a power, a relation, a unit) over a list of its
//   sides, which the engine's arithmetic takes its argument for;
// - a complex number holds two numbers, a fraction two integers or complex numbers (a nonzero
//   denominator), a modular integer two integers;
// - values nest at most kCasArchiveMaxNesting deep.
#pragma once

#include "cas/value/casvalue.h"

inline constexpr long kCasArchiveMaxNesting = 128;

// The length of the well-formed archive of one value at the start of the size bytes, or 0 when
// they do not begin with one.
unsigned long CasArchiveWellFormedLength(const unsigned char *bytes, unsigned long size);

// Restores one value from bytes that come from outside: the archive at their start is checked
// first and the engine reads only its bytes. *out must hold nothing beforehand; it receives the
// value and *used the archive's length, or the engine's integer 0 and false when the archive is
// not well formed or the engine fails.
bool CasArchiveRestoreChecked(const unsigned char *bytes, unsigned long size, TCasValue *out, unsigned long *used);
