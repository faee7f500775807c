// The trigonometric explorer (app type 13): the family Y=A·SIN(B·X+C)+D (or COS) over two periods
// of the plain function, changed by keys and touches in its full-screen Plot view; a test at one
// of five levels draws a random target whose equation the user finds. A, B and D are whole tenths,
// C whole degrees.
#pragma once

#include <array>
#include <cstdint>

#include "kit/core/app_types.h"

class Cwindow;

namespace trigex {

struct TTrigExplorer {
  int32_t a[4];   // A, B, C, D
  int32_t level;  // 0 Y=A·SIN(X), 1 +B, 2 +C, 3 +B and D, 4 all
  int32_t test;   // bits 0-1: 0 no test, 1 running, 3 solved; bit 4: a check waits; bits 8 up: the checks
  int32_t testa[4];
  int32_t increment;     // phase step: 0 20°, 1 30°, 2 45°
  uint8_t sincos[4];     // sine, arrows shift (not stretch), equation mode, a verdict to show
  int32_t checkAllowed;  // a check may be counted (not stored)

  static const TTrigExplorer defaults;
};
static_assert(sizeof(TTrigExplorer) == 52, "the trigonometric explorer's record is 52 bytes");

enum : long { TrigType = 13, ParamA = 0, ParamB = 1, ParamC = 2, ParamD = 3, LevelCount = 5, IncrementCount = 3 };
enum : int32_t {
  TestNone = 0,
  TestRunning = 1,
  TestSolved = 3,
  TestStateMask = 3,
  CheckPending = 0x10,
  CheckUnit = 256
};
enum : long { SineFlag = 0, ShiftFlag = 1, EquationFlag = 2, VerdictFlag = 3 };
inline constexpr int32_t ALimit = 30, BLow = 3, BHigh = 50, CLimit = 720, DLimit = 30;

// The quarter wave: 65 entries of 256·sin(2πi/256) rounded, but 176 at 31 and 236 at 48.
extern const std::array<int16_t, 65> QuarterWave;
// The curve's height in pixels above the x axis at column x (integers only; 16 pixels a unit).
int64_t WaveOffset(int64_t x, int64_t A, int64_t B, int64_t C, int64_t D, bool sine);
// The phase step of an increment setting.
int32_t StepOf(int32_t increment);
// The four targets of four draws n (0-19 each) with the phase step s.
void TargetsOf(const long *n, int32_t s, int32_t *target);
// Whether the angle mode in effect is degrees.
bool Degrees();

extern const TApp AppTrigExplorer;
void TrigExplorerInstall();
const TPersistedTypeBase *TrigRecordType();
void Sanitize(TTrigExplorer &r);
TTrigExplorer *Current();

namespace Plot {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace Plot

void NewTest();
void NextLevel();
void CheckAnswer();
void ShowAnswer();
void LeaveTest();
void ConfirmClear(Cwindow *previous, bool ok, void *userData);
void HideCheckKeys(Cwindow *previous, bool ok, void *userData);

}  // namespace trigex
