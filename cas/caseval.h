// Evaluation of text in the CAS engine, in the engine context of the calculator, with the engine's
// output written to the calculator's terminal.
#pragma once

#include "cas/value/casvalue.h"

// Parses UTF-8 text as a CAS expression or program and evaluates it (protected: an engine error
// comes back as the engine's error value). Numbers in calculator syntax are rewritten for the
// engine first. *out must hold nothing beforehand and receives the value (one engine reference).
// False when the text could not be parsed or the evaluation gave the engine's error value.
bool CasEvaluate(const char *utf8, TCasValue *out);
// The engine's text of a value, UTF-8, malloc'd; null when memory runs out.
char *CasValueText(const TCasValue *value);
