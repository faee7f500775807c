// The CAS text stored for a value: what images of CAS values hold, read back by parsing it.
#pragma once

#include <string>

#include "cas/value/giac_include.h"

// The engine's printed form of the value, except for the trees whose printed form the engine's
// parser reads back as another tree or not at all (a call whose head is not a name or is among
// its arguments, an index that is a list, a unit that is a list, an assignment to a name printed
// otherwise, the "." operator, the remainder operator, a quoted function, the imaginary unit, a
// function's parameter printed otherwise, functions taken as values on both sides of an
// operator's sign, modular numbers, functions and definitions whose body is a list, the number
// after an "@", and in the calculator's mode functions' blocks, local names' values, loops of one
// statement and RETURNs in lists): those are printed in a form that reads back as they are.
std::string StoredText(const giac::gen &value, const giac::context *ctx);
// Puts the printers of stored text in place of the engine's (StoredText does so on its first
// call); called where the calculator's context is made, before other threads print.
void InstallStoredTextPrinters();
