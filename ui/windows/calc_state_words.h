// The words the window system and the host threads write for the calculator: the key-mode state
// word, the idle byte and the windows the calculator remembers (the keys held down are the
// evaluation state's one key-down mask).
//
// They are not settings: the window system itself, the message queue and the host change them as
// keys and windows come and go, so they live here, below every writer, in one record.
#pragma once

#include <atomic>

class Cwindow;

// Bits of the calculator's state word.
inline constexpr unsigned long kCalcSoftKeysBlocked = 0x2;
inline constexpr unsigned long kCalcShift = 0x4;
inline constexpr unsigned long kCalcAlpha = 0x8;
inline constexpr unsigned long kCalcAlphaLock = 0x10;
inline constexpr unsigned long kCalcLowerAlpha = 0x20;
inline constexpr unsigned long kCalcDebugDisplay = 0x40;
inline constexpr unsigned long kCalcCasMode = 0x400;

struct TCalcStateWords {
  // The state word (kCalc* bits); written and read on the firmware thread.
  unsigned long state;
  // The idle byte (kIdleWaiting, kIdleScreenStale): set by the message queue, cleared by the host.
  std::atomic<unsigned char> idleByte;
  // Windows the calculator remembers; a dying window clears the ones that name it.
  Cwindow* rememberedWindows[3];
};

extern TCalcStateWords CalcStateWords;

// The argument separator in force: a comma in CAS mode, else the number modes'.
const wchar_t* CurrentArgSeparator();
