// The Triangle Solver (app type 10): any of the sides a, b, c and the angles A, B, C of a triangle
// (side a opposite angle A, and so on) in, the missing ones out, extra given values checked
// against the computed ones, both triangles of the ambiguous two-sides-and-an-angle case, and a
// right-triangle mode that fixes C. Its Numeric view is a dialog of the six values; app variables
// and functions give programs the same solvers. Angles follow the effective angle mode.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "decimal/transcendental.h"
#include "decimal/zqreal.h"

class CApp;
struct TZQObj;

namespace trisolveapp {

// The six values in field order; a value is given when its kind is positive (a finite
// non-negative number, plus infinity or a date), the value -1 stands for not given.
enum TField : long { SideA = 0, SideB, SideC, AngleA, AngleB, AngleC, FieldCount };
// A field's bit in the masks of given and computed values: SideA bit 5 down to AngleC bit 0.
constexpr uint64_t FieldBit(long field) { return uint64_t(1) << (FieldCount - 1 - field); }
inline constexpr uint32_t RightTriangleFlag = 0x1;

struct TTriangleSolver {
  zqreal values[FieldCount];
  uint32_t flags;

  static const TTriangleSolver defaults;
  static const TPersistedTypeBase *const persisted_type;

  bool Right() const { return (flags & RightTriangleFlag) != 0; }
};
static_assert(sizeof(TTriangleSolver) == 104, "the Triangle Solver's data block is 104 bytes");
static_assert(offsetof(TTriangleSolver, flags) == 96, "the flag word follows the six reals");

// The results of a solve: the computed values in field order at the front of each set (the first
// triangle's from 0, the second's from 3), whether a second triangle exists, and which fields
// were computed.
struct TTriangleResults {
  zqreal results[6];
  uint8_t second;
  uint64_t computed;
};

bool Given(const zqreal &x);
// The straight angle and the right angle of an angle mode.
zqreal Straight(TAngleMode mode);
zqreal RightAngle(TAngleMode mode);

// How close two values must be to count as equal: sides within 0.01 x min(1, the largest given
// side), angles within 0.01 of a degree in the angle unit.
struct TTolerance {
  zqreal side;
  zqreal angle;
  static TTolerance For(const zqreal *sides, long count, TAngleMode mode);
};

// The solvers: each fills results 0 to 2 (SSA also 3 to 5 and *second) and answers ERNone, or the
// code of the operation that failed (56 when two sides and an angle make no triangle).
struct TSolverContext {
  TAngleMode mode;
  TTolerance tolerance;
};
// s opposite P: the side opposite Q, the side opposite R, then R (the two sides swapped with swap).
Errors SolveAAS(const TSolverContext &c, const zqreal &P, const zqreal &Q, const zqreal &s, bool swap, zqreal *r);
// s between P and Q: the side opposite P, the side opposite Q, then R.
Errors SolveASA(const TSolverContext &c, const zqreal &P, const zqreal &Q, const zqreal &s, zqreal *r);
// Sides u and v around P: the third side, then the angles opposite v and u (opposite u and v with
// swap).
Errors SolveSAS(const TSolverContext &c, const zqreal &P, const zqreal &u, const zqreal &v, bool swap, zqreal *r);
// The angles opposite x, y and z.
Errors SolveSSS(const TSolverContext &c, const zqreal &x, const zqreal &y, const zqreal &z, zqreal *r);
// u opposite P, v the other side: the third side w, then the angle Q opposite v and the third
// angle R (R, Q with swap); the second triangle likewise in 3 to 5 when there is one.
Errors SolveSSA(const TSolverContext &c, const zqreal &P, const zqreal &u, const zqreal &v, bool swap, zqreal *r,
                bool *second);

// What Solve answers.
enum TSolveAnswer : long {
  AnswerAnglesTooLarge = 0,
  AnswerAllSidesZero = 1,
  AnswerNotEnough = 2,
  AnswerNoSide = 3,
  AnswerNoTriangle = 4,
  AnswerSolved = 5,
};
// Solves the record: the computed values go into the record's missing fields and the results.
TSolveAnswer Solve(TTriangleSolver &record, TTriangleResults &results, TAngleMode mode);
// The number of rows of the dispatch table (for the benchmark).
long DispatchRowCount();

// The data block of an app of type 10, loaded first; null for another type or no memory.
TTriangleSolver *DataOf(CApp *app);
TTriangleSolver *Current();

// The Numeric view.
void NumStart(const TView *view);
void NumExit(const TView *next);
// The status the open dialog shows (a string id, 0 without a dialog).
TStringID Status();

// App functions.
TZQObj *FunctionAAS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionASA(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionSAS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionSSA(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionSSS(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *FunctionDoSolve(const TZQVarFuncDef *row, const TZQObj **args, long n);

}  // namespace trisolveapp

// The app type's default record.
extern const TApp AppTriangleSolver;

// Puts the Triangle Solver's type in place (once; later calls do nothing).
void TriangleSolverAppInstall();
