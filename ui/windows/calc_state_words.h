// The bits of the calculator's key-mode state word, which lives with the key-down mask and the
// idle byte in the evaluation state (CalcEvalState.stateWord, runtime/calc_services.h).
#pragma once

#include "runtime/calc_services.h"

// Bits of the calculator's state word.
inline constexpr unsigned long kCalcSoftKeysBlocked = 0x2;
inline constexpr unsigned long kCalcShift = 0x4;
inline constexpr unsigned long kCalcAlpha = 0x8;
inline constexpr unsigned long kCalcAlphaLock = 0x10;
inline constexpr unsigned long kCalcLowerAlpha = 0x20;
inline constexpr unsigned long kCalcDebugDisplay = 0x40;
inline constexpr unsigned long kCalcCasMode = 0x400;

// The argument separator in force: a comma in CAS mode, else the number modes'.
const wchar_t* CurrentArgSeparator();
