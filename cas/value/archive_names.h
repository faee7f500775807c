// The form of an engine value that its archive reads back. The archive names a function that its
// table lacks by the function's name, which the reader parses alone; the calculator's forms of
// the integral, the sum and the derivative (written "∫", "Σ" and "∂") do not parse alone, so a
// value holding them is archived with the engine's own commands of the same meaning in their
// place (int, sum and diff), which read back.
#pragma once

#include "cas/value/giac_include.h"

// The value itself when it holds none of those functions.
giac::gen ArchivableForm(const giac::gen &value);

// The value an archive's reader gave, with the names it changed as they were written. The engine
// keeps a name with a space (its own parameters are named " x") between backquotes, "` x`", and
// the archive holds it so; its reader makes a name of that and puts it between another pair,
// "`` x``", one more at every save and read. The value itself when it holds no such name.
giac::gen RestoredForm(const giac::gen &value);
