// The calculator's commands inside the engine: name checks, sequences, drawing and choice
// commands, modes, temperatures, the polar constructor, display names, small linear solvers and
// store checks. Bridge-internal (names engine types); each group lives in a source of its own.
#pragma once

#include <string>

#include "cas/bridge.h"
#include "cas/name_hooks.h"

namespace zqcas {

// ---- Error values (command_errors.cpp) ----------------------------------------------------------

// "Error: Bad Argument Value", "Error: Bad Argument Type" and "Error: Invalid dimension" as
// values, in the calculator's language.
giac::gen ArgumentValueError();
giac::gen ArgumentTypeError();
giac::gen DimensionError();

// ---- Calculator names (calc_names.cpp) ---------------------------------------------------------

// 3 for a home variable name (A-Z, θ, L0-L9, M0-M9, Z0-Z9); otherwise the hook's answer, or 0.
int IsKnownNameHome(const char *name);
// With a non-null name space only the hook decides.
int IsKnownNameHome(const char *nameSpace, const char *name);
// Whether g is an identifier named F0-F9, R0-R9, X0-X9 or Y0-Y9.
bool IsFunctionAppIdentifier(const giac::gen &g);
// Appends the function-app identifiers of g in the order of its identifier list.
void FunctionAppIdentifiers(const giac::gen &g, giac::vecteur &list);
giac::vecteur FunctionAppIdentifiers(const giac::gen &g);
// Rewrites each listed name in e as prefix::name.
void Qualify(giac::gen &e, const giac::vecteur &names, const giac::gen &prefix, const giac::context *ctx);
// A copy of its argument.
giac::gen TestFunc(const giac::gen &g, const giac::context *ctx);

// ---- Sequence definitions (sequence_prepare.cpp) -----------------------------------------------

// Answer codes of the preparations.
enum : int {
  SequenceRejected = 0,
  SequenceOrderOne = 1,
  SequenceOrderTwo = 2,
  SequenceExplicit = 3,
  SequenceNotAllowed = -10,  // minus the sequence number: -10 for U0 ... -19 for U9
};
// The number of the first sequence name used as a plain variable, or -1.
int HasUn(const giac::gen &e);
// 1 for N-1, 2 for N-2 in the accepted written forms, else 0.
int IsNMinusOneOrTwo(const giac::gen &argument);
// Appends the applications of identifiers found in e, each after those inside its argument.
void CollectSequenceCalls(const giac::gen &e, giac::vecteur &calls);
// One definition of one sequence (sequence -1: the one it names first).
int PrepareSequence(const giac::gen &definition, giac::gen &prepared, giac::vecteur &placeholders,
                    const giac::context *ctx, int sequence);
// Definitions of U0, U1, ... side by side, undef where a sequence has none.
int PrepareSequences(const giac::vecteur &definitions, giac::vecteur &prepared, giac::vecteur &placeholders,
                     const giac::context *ctx);

// ---- Sequence terms (sequence_terms.cpp) --------------------------------------------------------

giac::vecteur ComputeSequence(const giac::gen &prepared, const giac::vecteur &placeholders, const giac::gen &first,
                              const giac::gen &second, int start, int last, const giac::context *ctx);
giac::vecteur ComputeSequences(const giac::vecteur &prepared, const giac::vecteur &placeholders,
                               const giac::vecteur &firsts, const giac::vecteur &seconds, int start, int last,
                               const giac::context *ctx);
// The test command: preparation and terms 0 to 20 of its argument.
giac::gen SequenceTests(const giac::gen &g, const giac::context *ctx);

// ---- Drawing and choice (draw_commands.cpp) -----------------------------------------------------

giac::gen Choose(const giac::gen &g, const giac::context *ctx);
giac::gen EditMat(const giac::gen &g, const giac::context *ctx);
giac::gen PixOn(const giac::gen &g, const giac::context *ctx);
giac::gen PixOff(const giac::gen &g, const giac::context *ctx);
giac::gen Rect(const giac::gen &g, const giac::context *ctx);

// ---- The polar constructor (polar.cpp) ----------------------------------------------------------

giac::gen PolarComplex(const giac::gen &g, const giac::context *ctx);

// ---- NTHROOT printing and set-up (display_names.cpp; the display names are in cas/cas.h) --------

std::string PrintNthRoot(const giac::gen &argument, const char *op, const giac::context *ctx);
std::string TexNthRoot(const giac::gen &argument, const char *op, const giac::context *ctx);
// The 31 static identifiers: nsymbolic, then (uk_nm1, vk_nm2, Uk) for k = 0 to 9.
const giac::gen *StaticIdentifiers();
inline constexpr int kStaticIdentifierCount = 31;

// ---- Linear systems and store checks (linsolve_store.cpp) ---------------------------------------

// Classification results.
enum : int {
  LinsolveNoKernel = -1,
  LinsolveNone = 0,
  LinsolveOne = 1,
  LinsolveMany = 2,
};
int Linsolve(const giac::vecteur &rows, const giac::context *ctx);
int Linsolve2x2(const giac::gen &a, const giac::gen &b, const giac::gen &c, const giac::gen &d, const giac::gen &e,
                const giac::gen &f, const giac::context *ctx);
int Linsolve3x3(const giac::gen &a1, const giac::gen &a2, const giac::gen &a3, const giac::gen &a4, const giac::gen &a5,
                const giac::gen &a6, const giac::gen &a7, const giac::gen &a8, const giac::gen &a9,
                const giac::gen &a10, const giac::gen &a11, const giac::gen &a12, const giac::context *ctx);
// Whether a two-character name is a list or matrix variable (C, D, L or M and a digit).
bool CheckVect(const std::string &name);
// Whether value may be stored under the calculator name; value may be converted either way.
bool CheckSto(giac::gen &value, const char *name);

// ---- Definite integrals and sums of polynomials (polynomial_sums.cpp) ---------------------------

// For the arguments f, x, a, b of int (of sum) as they reach the command, f a polynomial in the
// variable x with rational coefficients and a, b rational (whole for sum): the exact integral (sum)
// from its coefficients, and true. False, out untouched, for every other call and for a variable
// that carries an assumption.
bool PolynomialIntegral(const giac::gen &args, const giac::context *ctx, giac::gen &out);
bool PolynomialSum(const giac::gen &args, const giac::context *ctx, giac::gen &out);
// A command of the engine (int, integrate, sum) that, inside an entry evaluated with its decimals
// exact, gives Exact's value where there is one; otherwise the engine's command. Made for those
// three in polynomial_sums.cpp.
template <bool (*Exact)(const giac::gen &, const giac::context *, giac::gen &),
          giac::gen (*Engine)(const giac::gen &, const giac::context *)>
giac::gen WithDecimals(const giac::gen &args, const giac::context *ctx);

// ---- Records (command_records.cpp) --------------------------------------------------------------

// Makes the calculator's commands reachable by name in the engine: names the engine's table has
// get their evaluator redirected, the others are registered. Runs once, before the refusal of
// the host commands, so that no registration brings a refused name back.
void InstallCalculatorCommands();

}  // namespace zqcas
