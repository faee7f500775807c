// The form of an engine value that its archive reads back. The archive names a function that its
// table lacks by the function's name, which the reader parses alone; the calculator's forms of
// the integral, the sum and the derivative (written "∫", "Σ" and "∂") do not parse alone, so a
// value holding them is archived with the engine's own commands of the same meaning in their
// place (int, sum and diff), which read back.
#pragma once

#include "cas/value/giac_include.h"

// The value itself when it holds none of those functions.
giac::gen ArchivableForm(const giac::gen &value);
