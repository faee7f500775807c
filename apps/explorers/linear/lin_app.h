// The linear explorer (app type 11): lines Y=aX and Y=aX+b changed by keys and touches in its
// full-screen Plot view, with their intercepts; a test draws a random target line whose equation
// the user finds; SolveForSlope and SolveForYIntercept work from Home and programs. Slope and
// intercept are whole tenths.
#pragma once

#include <cstdint>

#include "kit/core/app_types.h"
#include "objects/core/vardef.h"

class Cwindow;

namespace linexpapp {

struct TLinExplorer {
  int32_t a[2];   // slope m and intercept b
  int32_t level;  // 0 Y=aX, 1 Y=aX+b
  int32_t test;   // bits 0-1: 0 no test, 1 running, 3 solved; bits 8 and up: the checks counted
  int32_t testa[2];
  int32_t increment;   // step of b: 0 one unit, 1 two, 2 a half
  uint8_t graph;       // graph mode (1) or equation mode (0)
  uint8_t ismodified;  // the equation changed since the last check
  uint8_t unused[2];

  static const TLinExplorer defaults;
};
static_assert(sizeof(TLinExplorer) == 32, "the linear explorer's record is 32 bytes");

enum : long { LinType = 11, ParamSlope = 0, ParamIntercept = 1, LevelCount = 2, IncrementCount = 3 };
enum : int32_t { TestNone = 0, TestRunning = 1, TestSolved = 3, TestStateMask = 3, CheckUnit = 256 };
inline constexpr int32_t BLimit = 50;

// The slopes in tenths (the last repeats 50).
extern const int8_t Slopes[16];
// The step of b of an increment setting.
int32_t StepOf(int32_t increment);
// A slope one magnitude away from 0, or toward it (0, 1, 2, 3, 5, 10, 20, 50 tenths; the sign
// stays, 0 grows positive).
int32_t GrownSlope(int32_t m);
int32_t ShrunkSlope(int32_t m);
// The target of a draw n (0-20) at a level: slope and intercept.
void TargetOf(long n, int32_t level, int32_t *target);

extern const TApp AppLinExplorer;
void LinExplorerInstall();
const TPersistedTypeBase *LinRecordType();
void Sanitize(TLinExplorer &r);
TLinExplorer *Current();

TZQObj *SolveForSlope(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *SolveForYIntercept(const TZQVarFuncDef *def, const TZQObj **args, long count);

namespace Plot {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace Plot

void NextLevel();
void NewTest();
void CheckAnswer();
void ShowAnswer();
void LeaveTest();
void GrowSlope();
void ShrinkSlope();
void HideCheckKeys(Cwindow *previous, bool ok, void *userData);
void ConfirmClear(Cwindow *previous, bool ok, void *userData);

}  // namespace linexpapp
