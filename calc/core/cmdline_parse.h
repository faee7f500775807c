// Parsing and evaluating the text of the command line, reporting errors the calculator's way (a
// message box with the error's text, and the command-line cursor put on the error), keeping the
// recent entries, and finding the command name under the cursor for the help key.
//
// The functions work on text; the command line they report to and the CAS parser they use are
// passed in, so tests pass their own (the CAS parsers and CasParseString are the bridge's,
// cas/app_cas.h).
#pragma once

#include <cstdint>

#include "calc/core/entry_line.h"
#include "cas/app_cas.h"
#include "decimal/zqreal.h"
#include "objects/core/vardef.h"

class CCalc;
struct TZQObj;

// The message of a CAS syntax error.
inline constexpr TStringID CasSyntaxErrorId = 0x3416;
// The help id of text that names no command.
inline constexpr THelpID NoCommandHelpId = 0x5C4;

// Parses text with the calculator parser and evaluates it. A syntax error shows its message box,
// puts the command-line cursor at the error and returns the error object (*errorAt: its offset);
// an evaluation error shows its message box; a success is remembered as the newest recent entry
// when asked. The result is the caller's (not held).
TZQObj *ParseEvalText(CCalc &calc, CEntryLine &line, const wchar_t *text, bool remember, long *errorAt = nullptr);
// The same on the command line's text.
TZQObj *ParseEvalCommandLine(CCalc &calc, CEntryLine &line, bool remember);

// For dialog fields and editors: parses text with the object parser; a statement block has every
// statement but the last evaluated (an error among them is shown and returned) and its last
// statement returned unevaluated; anything else is returned as parsed.
TZQObj *ParseTextO(CCalc &calc, CEntryLine &line, const wchar_t *text, bool remember, long *errorAt = nullptr);
TZQObj *ParseCommandLineO(CCalc &calc, CEntryLine &line, bool remember);

// The command line in the CAS: a syntax error shows its message box and puts the cursor at the
// error (false); a success is remembered and empties the command line.
bool CasParseCommandLine(CCalc &calc, CEntryLine &line, const TCasParser &cas, TCasValue *out);

// The command named at or before position (the help key's lookup): its help id, with *offset the
// name's start relative to position (0 or less) and *length its characters plus 1 when "(" and 2
// when "()" follows. NoCommandHelpId when no known name stands there.
THelpID FindHelpAt(const wchar_t *text, long position, long *offset, long *length);
