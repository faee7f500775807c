// The form of an engine value that its archive reads back, and the value its archive's reader
// gives back as it was written.
#pragma once

#include "cas/value/giac_include.h"

// The archive names a function that its table lacks by the function's name, which the reader
// parses alone; the calculator's forms of the integral, the sum and the derivative (written "∫",
// "Σ" and "∂") do not parse alone, so a value holding them is archived with the engine's own
// commands of the same meaning in their place (int, sum and diff), which read back. The archive
// holds no uncertain number ("1.5?"; its reader gives the list of the bounds): one is archived as
// a name of the digits it reads from. The value itself when it holds none of those.
giac::gen ArchivableForm(const giac::gen &value, const giac::context *ctx);

// The value an archive's reader gave, with the parts it changed as they were written: uncertain
// numbers for the names of their digits, and names with a space. The engine keeps a name with a
// space (its own parameters are named " x") between backquotes, "` x`", and the archive holds it
// so; its reader makes a name of that and puts it between another pair, "`` x``", one more at
// every save and read. The value itself when it holds no such part.
giac::gen RestoredForm(const giac::gen &value, const giac::context *ctx);
