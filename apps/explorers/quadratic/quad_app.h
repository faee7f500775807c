// The quadratic explorer (app type 12): the family Y=a(X+h)²+v, changed by keys and touches in its
// full-screen Plot view, with the expanded form, the discriminant and the roots; a test draws a
// random target curve whose equation the user finds; SOLVE and DELTA work from Home and programs.
// All numbers of the equation are whole tenths.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "objects/core/vardef.h"

namespace quadexpapp {

struct TQuadExplorer {
  int32_t a[3];   // a, h, v of the current equation
  int32_t level;  // 0 Y=aX², 1 Y=(X+h)², 2 Y=X²+v, 3 Y=a(X+h)²+v
  int32_t test;   // bits 0-1: 0 no test, 1 running, 3 solved; bits 8 and up: the checks counted
  int32_t testa[3];
  int32_t increment;  // step of h and v: 0 one unit, 1 two, 2 a half
  uint8_t blink[4];   // replay the target, whole-unit targets, graph mode, changed since the last check

  static const TQuadExplorer defaults;
};
static_assert(sizeof(TQuadExplorer) == 40, "the quadratic explorer's record is 40 bytes");

enum : long { QuadType = 12, ParamA = 0, ParamH = 1, ParamV = 2, LevelCount = 4, IncrementCount = 3 };
enum : int32_t { TestNone = 0, TestRunning = 1, TestSolved = 3, TestStateMask = 3, CheckUnit = 256 };
enum : long { BlinkReplay = 0, BlinkWholeUnits = 1, BlinkGraph = 2, BlinkChanged = 3 };
inline constexpr int32_t HLimit = 50, VLimit = 70;

// The 15 values a takes, in tenths, and the index of a value t on them (values between entries
// go to the entry the ladder gives).
extern const int8_t AValues[15];
long LadderIndex(int64_t t);
// The step of h and v of an increment setting.
int32_t StepOf(int32_t increment);

// The app's default record and type, put in place once.
extern const TApp AppQuadExplorer;
void QuadExplorerInstall();
// The struct-record descriptor of the data block.
const TPersistedTypeBase *QuadRecordType();
// Brings every field of a record read from outside into its range.
void Sanitize(TQuadExplorer &r);

// The current app's record, null when the current app is no quadratic explorer.
TQuadExplorer *Current();

// The app functions.
TZQObj *QuadSolve(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *QuadDelta(const TZQVarFuncDef *def, const TZQObj **args, long count);

namespace Plot {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace Plot

// The soft-key menus for the record's test state (the test and solved menus turn equation mode on).
void SetMenuForRecord();
// The menu actions.
void NextLevel();
void NewTest();
void CheckAnswer();
void ShowAnswer();
void LeaveTest();
// a one step along the table away from 0, or toward it.
void GrowA();
void ShrinkA();

}  // namespace quadexpapp
