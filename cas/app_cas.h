// The CAS as the apps use it, without the engine's headers: text parsed and evaluated in the
// calculator's CAS context, values walked element by element and read as reals, systems of
// equations solved numerically (the engine's fsolve), and expressions tested for truth. The
// conversions between calculator objects and CAS values, their text and their release come with
// it (cas/cas.h, cas/value/casvalue.h).
//
// Every function is a boundary of the bridge: whatever the engine throws ends inside it. An out
// value must hold nothing beforehand and receives one engine reference (the integer 0 when the
// function fails without a value to give), which the caller gives up with CasValueRelease.
#pragma once

#include "cas/cas.h"
#include "cas/value/casvalue.h"
#include "decimal/zqreal.h"

// ---- Parsing text -------------------------------------------------------------------------------

// A CAS parser: parses UTF-8 text into *out. True on success; else the 1-based line of the error,
// the lexer's column in characters (just past the offending token) and the token's length in
// characters, -1 when it is the end of the input. And the numeric approximation of a value: true
// and the double when it is a number.
struct TCasParser {
  bool (*parse)(const char *utf8, TCasValue *out, long *line, long *column, long *tokenLength);
  bool (*approximate)(const TCasValue *value, double *out);
};
// The engine's, in the calculator's CAS context.
extern const TCasParser EngineCasParser;

// Parses at most maxLength characters of text in the CAS, the exponent mark U+1D07 read as "e"
// and the minus sign U+2212 as "-". Null on success (*out replaced); else the position of the
// error in text (*out unchanged), never beyond the text's end.
const wchar_t *CasParseString(const TCasParser &cas, const wchar_t *text, TCasValue *out, long maxLength);
// The numeric value of text parsed in the CAS: null and *out on success, the error position on a
// syntax error, notNumeric when the value is no number.
const wchar_t *CASDoubleFromString(const TCasParser &cas, const wchar_t *text, double &out, const wchar_t *notNumeric);

// ---- Evaluating ---------------------------------------------------------------------------------

// Parses the text (as CasParseString) and evaluates it, protected, at the context's evaluation
// level. ERSyntax when it does not parse (*out the integer 0); ERInvalidInput when the evaluation
// ends in the engine's error value, which *out then holds (CasIsError gives its message).
Errors CasEvaluateText(const wchar_t *text, TCasValue *out);

// ---- Walking values -----------------------------------------------------------------------------

// The elements of a list, vector, matrix (its rows) or sequence; -1 for any other value.
long CasElementCount(const TCasValue *value);
// Element i of such a value into *out; ERooBounds for i outside it or a value without elements.
Errors CasElementAt(const TCasValue *value, long i, TCasValue *out);
// The real number a value stands for, approximated and rounded to 12 digits; false (and *out
// untouched) for a value that is no real number.
bool CasRealOf(const TCasValue *value, zqreal *out);

// ---- Solving ------------------------------------------------------------------------------------

// Solves the n equations numerically for the m unknowns, each an identifier or an identifier = its
// starting value: the engine's fsolve([equations], [unknowns]), protected, at the context's
// evaluation level. The unknowns stay names in it even when they are calculator variables with
// values (every other name of the equations stands for its value). *out is what the engine
// answers (a vector of the unknowns' values for a system, a list of solutions, or an empty list).
// ERInvalidInput for n or m below 1, an unknown that is neither form, and when the engine fails:
// *out then holds its error value.
Errors CasSolveSystem(const TCasValue *equations, long n, const TCasValue *unknowns, long m, TCasValue *out);

// ---- Testing ------------------------------------------------------------------------------------

// What an expression (a comparison, an equation, a test command) evaluates to as a truth.
enum TCasTruth : int {
  CasUndecided = -1,  // symbolic, no number, or the engine failed
  CasFalse = 0,
  CasTrue = 1,
};
TCasTruth CasTest(const TCasValue *expression);

// ---- Geometry instructions ----------------------------------------------------------------------

// Whether the value is a call of the engine command of that name ("element", "lieu", "inter",
// ...), whichever of the command's names it was written with.
bool CasIsCallOf(const TCasValue *value, const char *command);
// The arguments of a call: the elements of its argument sequence, 1 for a single argument, -1 for
// a value that is no call.
long CasCallArgumentCount(const TCasValue *value);
// Argument i of a call into *out; ERooBounds outside its arguments.
Errors CasCallArgumentAt(const TCasValue *value, long i, TCasValue *out);
// A new call of the named command on the n arguments into *out; ERInvalidInput (and the integer 0)
// when the engine has no such command.
Errors CasMakeCall(const char *command, const TCasValue *arguments, long n, TCasValue *out);
// A list of the n values into *out.
Errors CasMakeList(const TCasValue *elements, long n, TCasValue *out);
// The double as a CAS value into *out.
void CasMakeReal(double d, TCasValue *out);
// The value evaluated once (level 1) in the calculator's CAS context, exactly or numerically; an
// engine failure gives its error value and ERInvalidInput.
Errors CasEvaluateOnce(const TCasValue *value, bool exact, TCasValue *out);
// The engine's undefined value into *out.
void CasMakeUndefined(TCasValue *out);
// Whether the value is the engine's undefined value.
bool CasIsUndefined(const TCasValue *value);
// The name of an identifier, at most capacity - 1 wide characters and terminated; false (out
// untouched) for a value that is no identifier.
bool CasIdentifierName(const TCasValue *value, wchar_t *out, long capacity);
// The parameter of the point of a geometric object nearest to (x, y), the object's own parameter
// of the engine's curves and polygons, into *out; ERInvalidInput (and the undefined value) when
// the engine cannot project onto it.
Errors CasProjectionParameter(const TCasValue *object, double x, double y, TCasValue *out);
// The value evaluated as CasEvaluateOnce does while the engine's history of inputs holds the
// entries of the list history (constructions that replay earlier steps read it); the history is
// as it was afterwards.
Errors CasEvaluateWithHistory(const TCasValue *value, bool exact, const TCasValue *history, TCasValue *out);
// Whether the value is a sum or a negation (arithmetic a construction passes through freely).
bool CasIsSumOrNegation(const TCasValue *value);
// The identifier of that name into *out (the integer 0 for an empty name).
void CasMakeIdentifier(const wchar_t *name, TCasValue *out);
// Whether the value is the engine's integer 0 (what a released value holds).
bool CasIsIntegerZero(const TCasValue *value);
// The value evaluated numerically at the evaluation level in the calculator's CAS context; an
// engine failure gives its error value and ERInvalidInput.
Errors CasEvaluateNumerically(const TCasValue *value, long level, TCasValue *out);
// The value evaluated numerically to a real: false when it is no double.
bool CasEvaluateToDouble(const TCasValue *value, double *out);
// The unevaluated difference a - b into *out.
void CasMakeDifference(const TCasValue *a, const TCasValue *b, TCasValue *out);
// Whether the value is an integer of the engine (not a double, not symbolic).
bool CasIsInteger(const TCasValue *value);
// The slope field of the expression over the grid x = x0..x1, y = y0..y1 with the two steps,
// normalised, unevaluated, into *out.
Errors CasMakePlotField(const TCasValue *expression, const TCasValue *x, double x0, double x1, double xstep,
                        const TCasValue *y, double y0, double y1, double ystep, TCasValue *out);
// For a slope field (plotfield of an expression and a list of at least two equations of its
// variables): the solution curve through (x, y), plotode(expression, [u, w], point(x, y), plan),
// into *out; ERInvalidInput (and the integer 0) for any other value.
Errors CasSolutionThrough(const TCasValue *field, double x, double y, TCasValue *out);

// ---- Geometry objects ---------------------------------------------------------------------------
// (The CAS reaches a construction's objects by name through CasNameHooks, cas/name_hooks.h.)

// The subtypes of a list that make it a straight object or a solid.
enum TCasListShape : long {
  CasListLine = 6,
  CasListVector = 7,
  CasListHalfLine = 9,
  CasListPolyhedron = 20,
};
// The object a graphic value draws: true and *object the first element of its pnt wrapper's
// arguments (a curve's sampled points in place of the curve); false for a value that is no pnt of
// a list (*object the integer 0).
bool CasGraphicObject(const TCasValue *value, TCasValue *object);
// The subtype of a list (TCasListShape among others); -1 for a value that is no list.
long CasListSubtype(const TCasValue *value);
// The real and imaginary parts of the value evaluated numerically; false when either is no double.
bool CasComplexParts(const TCasValue *value, double *x, double *y);
// A circle of the engine (its name "circle"): true, the ends of a diameter (x1, y1, x2, y2), and
// when it has exactly three arguments its two angles in radians (*angles true); false for any
// other value or ends that are no numbers.
bool CasCircleParts(const TCasValue *value, double ends[4], bool *angles, double *a1, double *a2);
