// The Linear Solver (app type 9): a system of two linear equations in X and Y, or three in X, Y
// and Z, kept as the augmented matrix of its coefficients. Its Numeric view is a dialog of the
// coefficients that shows the solution as they are typed and stores a unique solution into the
// home variables X, Y (and Z); programs reach the system through LSystem and LSolution and solve
// their own systems with Solve2x2, Solve3x3 and LinSolve.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/core/app_types.h"
#include "decimal/matrix.h"

class CApp;
struct TZQObj;

namespace linsolve {

// The app's data block: the memory image of a real matrix object, a header and room for twelve
// packed reals row by row. A 3 x 3 system is the 3 x 4 matrix [a b c d] of a*X+b*Y+c*Z=d; a 2 x 2
// system the 2 x 3 matrix [a b c] of a*X+b*Y=c in the first six slots (the other six keep what
// they held). Bit 0x10 of the header's type byte is the fraction display of the solution.
struct TLinearSolver {
  static constexpr long Slots = 12;
  static constexpr uint8_t MatrixKind = 0x04;
  static constexpr uint8_t FractionFlag = 0x10;
  TZQMatrice head;
  uint64_t words[Slots];

  static const TLinearSolver defaults;
  static const TPersistedTypeBase *const persisted_type;

  long Rows() const { return head.rows; }
  bool Fraction() const { return (head.type & FractionFlag) != 0; }
  // Whether the header is one of the two shapes the app knows (a damaged file may hold another).
  bool Sound() const;
  // A new real matrix object of the system (the caller's).
  TZQObj *NewMatrixObject() const;
  // Widens a 2 x 2 system to 3 x 3 (Z's column 0, the third row as the slots left it) or narrows
  // a 3 x 3 one to 2 x 2 (the Z column and the third row dropped); nothing when already so.
  void Widen();
  void Narrow();
};
static_assert(sizeof(TLinearSolver) == 112, "the Linear Solver's data block is 112 bytes");

// What a reduction of an n x (n + 1) augmented system found.
enum TSolveAnswer : long { SolvedUnique = 0, SolvedInfinite = 1, SolvedNone = 2 };
struct TSolveOutcome {
  // A reduction failure: its error code (ERNone when the reduction went through).
  Errors failure = ERNone;
  TSolveAnswer answer = SolvedNone;
  // Unique: the n values. Infinitely many with rows asked for: the first n - 1 reduced rows, all
  // n + 1 elements of each, row by row.
  std::vector<zqreal> values;
};

// Reduces the augmented matrix (n rows, n + 1 columns, real) to reduced row echelon form and reads
// the solution from it.
TSolveOutcome SolveAugmented(const TZQMatrice *system, bool rows);

// The equation of one reduced row of n + 1 elements: " 1*X+ 2*Y= 3"; empty when all are zero.
std::wstring EquationText(const zqreal *row, long n);
// The text the dialog shows under the fields for the outcome of an n x n system; a unique solution
// is printed as fractions when fraction is set.
std::wstring SolutionText(const TSolveOutcome &outcome, long n, bool fraction);
// Solves the system of the block, stores a unique solution into X, Y (and Z) and answers the text.
std::wstring SolveAndStore(const TLinearSolver &system);

// The data block of an app of type 9, loaded first; null for another type or no memory.
TLinearSolver *DataOf(CApp *app);
TLinearSolver *Current();

// The Numeric view: the dialog of the system's size.
void Open2x2();
void Open3x3();
void NumStart(const TView *view);
void NumExit(const TView *next);
// The open dialog's solution text (empty without one).
const std::wstring &ShownSolution();

// App variables and functions.
TZQObj *LSystemGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *LSystemSet(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
TZQObj *LSolutionGet(const TZQVarFuncDef *row, const TZQObj **args, long n);
// Solve2x2, Solve3x3 (n(n + 1) reals row by row) and LinSolve (an augmented matrix).
TZQObj *SolveReals(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *LinSolve(const TZQVarFuncDef *row, const TZQObj **args, long n);

}  // namespace linsolve

// The app type's default record.
extern const TApp AppLinearSolver;

// Puts the Linear Solver's type in place (once; later calls do nothing).
void LinearSolverAppInstall();
