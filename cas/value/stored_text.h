// The CAS text stored for a value: what images of CAS values hold, read back by parsing it.
#pragma once

#include <string>

#include "cas/value/giac_include.h"

// The engine's printed form of the value, except for the trees whose printed form the engine's
// parser reads back as another tree or not at all (a call whose head is not a name or is among
// its arguments, an index that is a list or holds a function, a unit that is a list, an
// assignment to a name printed otherwise, the "." operator, the remainder operator, a quoted
// function, the imaginary unit, a function's parameter printed otherwise, functions in sums and
// products, operands of lower precedence in sums, products and equations, modular numbers,
// functions and definitions whose body is a list, the number after an "@", and in the
// calculator's mode functions' blocks, local names' values, loops of one statement and RETURNs in
// lists, names that are no plain names, the "." operator taken as a value, uncertain numbers read
// from digits before a "?"): those are printed in a form that reads back as they are.
std::string StoredText(const giac::gen &value, const giac::context *ctx);
// Whether the stored text of the value reads back as it: false for a value holding a name no text
// writes (backquotes within it, or a space without the backquotes the parser gives such a name)
// or an uncertain number no digits before a "?" read as (one read from more digits than its
// bounds print with, or zero), which a reader refuses rather than hand on a value whose next save
// would not read back as it.
bool StoredTextWrites(const giac::gen &value, const giac::context *ctx);
// Puts the printers of stored text in place of the engine's (StoredText does so on its first
// call); called where the calculator's context is made, before other threads print.
void InstallStoredTextPrinters();
