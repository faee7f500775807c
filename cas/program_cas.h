// CAS text as the calculator parses it (the CAS parse of the command line, dialog fields and the
// CAS sections of program files) and the evaluation of a program's CAS section.
#pragma once

#include "cas/value/casvalue.h"

struct TZQObj;

// Parses UTF-8 text in the calculator's CAS context without evaluating it. True with the value in
// *out (which must hold nothing beforehand). On a syntax error false, *out the engine's integer 0,
// and the error's place: its 1-based line, the lexer's column in characters (just past the
// offending token) and the token's length in characters, -1 when it is the end of the input.
bool CasParseWithPlace(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength);
// The value approximated numerically in the calculator's CAS context: true and the number when it
// is a real number.
bool CasApproximateDouble(const TCasValue *value, double *out);

// Evaluates a program's CAS section (a CAS object) once, at level 1, in the calculator's CAS
// context, behind the bridge's refused commands, its output in the terminal; the value is
// dropped. False when the object holds no CAS value or the evaluation gave the engine's error.
bool CasEvaluateSection(const TZQObj *section);
