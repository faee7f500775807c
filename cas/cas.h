// The CAS bridge as the rest of the firmware sees it: calculator objects to engine values and
// back, engine values as calculator text, names the engine knows, and decimal approximation.
//
// Every function here is a boundary: whatever the engine throws ends inside it as a result code
// (ERInvalidInput) or the engine's error value, never as an exception in the caller's frames.
// Values travel as TCasValue words (cas/value/casvalue.h); an out value must hold nothing
// beforehand and receives one engine reference, which the caller gives up with CasValueRelease.
#pragma once

#include "cas/value/casvalue.h"
#include "decimal/zqreal.h"

struct TZQObj;

// Result codes of CasToObject.
enum : int {
  CasConverted = 0,
  CasConvertedPartsKept = 3,  // parts kept as CAS objects or as their printed text
  CasConvertNoMemory = 1,     // out of memory or over a size limit
  CasNotConvertible = 2,
};

// The engine value of an object: the calculator's = becomes the test == with equality set. A
// CAS object gives the value it holds. ERInvalidInput, with the engine's integer 0 in *out, when
// the object or a part of it has no engine form (statement blocks, user functions).
Errors CasFromObject(const TZQObj *obj, bool equality, TCasValue *out);
// A new object (count 0) of an engine value, or null when it cannot be converted; code, when not
// null, receives the result code. keepCas keeps exact integers and values without calculator form
// as CAS objects (the equation writer's way); otherwise everything becomes numeric and
// calculator-like, and values without calculator form become their text.
TZQObj *CasToObject(const TCasValue *value, bool keepCas, int *code = nullptr);
// The calculator text of a value, malloc'd; null when the text is empty. decimalDoubles prints
// doubles as 12-digit decimals; separatorMode 0-10 forces a separator mode for the call, -1 keeps
// the current one.
wchar_t *CasToText(const TCasValue *value, bool decimalDoubles = true, long separatorMode = -1);

// Who the calculator's CAS prints for. Each keeps its own four print settings of decimal floats
// (what the engine knows as bcd_decpoint, bcd_mantissa, bcd_flags and bcd_printdouble of the
// calculator's context): the CAS view (its entries and history), Home's calls of the CAS, a
// running program's calls and CAS sections, and the conversions of CAS values into calculator
// objects and text that anyone else asks for.
enum TCasPrintContext : int {
  CasPrintConversion = 0,  // in force outside the others
  CasPrintCasView,
  CasPrintHome,
  CasPrintProgram,
  CasPrintContextCount,
};
// While it lives, the calculator's CAS prints with the settings of a context, and the engine's
// accessors of the settings answer that context's; the context before it comes back at its end.
class CCasPrintScope {
 public:
  explicit CCasPrintScope(TCasPrintContext context);
  ~CCasPrintScope();
  CCasPrintScope(const CCasPrintScope &) = delete;
  CCasPrintScope &operator=(const CCasPrintScope &) = delete;

 private:
  TCasPrintContext saved_;
};

// Whether the engine knows the name as a built-in command (out: the command) or as a named
// constant (out: its integer); out is left untouched when it does not.
bool CasIsBuiltinName(const char *name, TCasValue *out);

// The value with its numbers approximated as 12-digit decimals. A not-a-number result becomes the
// engine error "Undefined", an infinite one "Infinity error". ERInvalidInput when the engine fails.
Errors CasApproximate(const TCasValue *value, TCasValue *out);
// Applies the engine's built-in command of that name to the value. ERInvalidInput when the name
// is no command, the engine throws or the result is the engine's error value.
Errors CasApply(const char *command, const TCasValue *argument, TCasValue *out);

// Parses UTF-8 engine text without evaluating it; false (out the integer 0) on a syntax error.
bool CasParseText(const char *utf8, TCasValue *out);
// Whether two values are the same expression, compared structurally.
bool CasSameValue(const TCasValue *a, const TCasValue *b);
// Whether the value is the engine's error value; message (when not null) receives its UTF-8 text,
// malloc'd.
bool CasIsError(const TCasValue *value, char **message = nullptr);
// The engine's type tag of a value (0 an integer, 1 a double, 7 a vector, ...): what a dialog's
// CAS field checks against the types it allows.
long CasValueType(const TCasValue *value);
// The upper-case calculator form of an engine command name ("sin" and "Sin" give "SIN"), or null
// for a name without one. Points into one buffer that the next call overwrites.
char *CasDisplayName(const char *name);

// ---- The CAS view's operations ------------------------------------------------------------------

// Evaluates a parsed value with the calculator's simplification setting (TCasModeHost): the
// result rewritten by the engine's "regroup" or "simplify", or as the engine gives it. Protected:
// an engine error comes back as the engine's error value, which is a result like any other.
// *out must hold nothing beforehand.
void CasEvaluateValue(const TCasValue *parsed, TCasValue *out);
// Whether the value has approximate (floating) numbers in it.
bool CasHasFloat(const TCasValue *value);
// The value of the engine's command applied to the argument, unevaluated ("approx(x)"); the
// integer 0 for a name that is no command. *out must hold nothing beforehand.
void CasSymbolicOf(const char *command, const TCasValue *argument, TCasValue *out);
