// The fields of the calculator object that the platform layer reads and writes.
//
// The calculator object lives above the platform layer, so it publishes this record through
// CalcServices when it is created and withdraws it (null) before it is destroyed. While no record
// is published the platform layer behaves as if no calculator existed: the calendar offsets count
// as 0 and the retained settings are neither read nor written.
#pragma once

#include <cstdint>

struct TZQObj;
struct TNumberModes;
class CApp;
class CProgram;

// One home variable: a name of at most 31 characters and its value (one reference held).
struct THomeVar {
  wchar_t name[32];
  TZQObj *value;
};

struct TCalcServices {
  // Calendar clock: added to the host's local time and date.
  int32_t timeOffset;  // seconds
  int32_t dateOffset;  // days
  // Identity, as the retained settings keep it.
  wchar_t name[32];        // the calculator's name; empty when none
  wchar_t secondName[32];  // the network chosen on the network page; empty for none
  char serial[16];         // 15 upper-case hexadecimal digits and a 0 byte; empty when not made yet
  uint8_t themeFlags;      // bit 0 the dark colour set, bits 1-3 the shade index, bits 4-7 other use
  uint32_t themeColors[12];
  // Run at the next idle pass of the main loop; null when nothing is pending.
  void (*pendingNotice)();
  // The first-start setup wizard, which is put into pendingNotice when it must run.
  void (*setupWizard)();
  // Applies a theme shade index (0 to 7) to the selection and highlight colours; null skips it.
  void (*setThemeShades)(int shade);
  // The idle hook: background work of the current view (a plot refined between key presses),
  // called with its argument once per pass of the outermost main loop while set, never inside a
  // modal window's loop; null when unused. Whoever sets it clears it before it goes.
  using TIdleHook = void (*)(uintptr_t argument);
  TIdleHook idleHook;
  uintptr_t idleArgument;

  // ---- Modes read by the parser ----------------------------------------------------------------
  uint8_t angleMode;       // effective angle mode: 0 radians, 1 degrees, 2 grads
  uint8_t integerBase;     // default base of "#" integers: 0 binary, 1 octal, 2 decimal, 3 hex
  int8_t integerWordSize;  // default word size of "#" integers: negative signed, 0 none
  // The number modes of the printer and the parser's decimal mark; null: the start-up modes.
  const TNumberModes *numberModes;

  // ---- Collections searched by the name resolution -----------------------------------------
  CApp *currentApp;  // null when no app is open
  CApp **apps;       // every app instance, in creation order
  long appCount;
  CProgram **programs;  // every program, in catalog order
  long programCount;
  THomeVar *homeVars;  // malloc'd; grows as variables are added
  long homeVarCount;
  long homeVarCapacity;
};

extern TCalcServices *CalcServices;

// Publishes (or, with null, withdraws) the calculator's record as the firmware thread builds and
// deletes the calculator. The resource files ask whether a calculator exists from any thread
// under their lock, so the record changes under that lock too.
void PublishCalcServices(TCalcServices *services);

// ---- Evaluation state ----------------------------------------------------------------------------
// The calculator's words that the evaluator, the window system and the host threads read and
// write. Unlike CalcServices this record always exists: the key-down mask, the one record of the
// keys held down, is written by the shell's input thread at any moment, so it is an atomic word
// that the firmware thread (the windows, the calculator and the evaluator) reads with relaxed
// loads; the idle byte is set by the message queue and cleared by the host's frame tick. They are
// not settings: the window system, the message queue and the host change them as keys come and go,
// so they live here, below every writer.
#include <atomic>

// Bit of the ON key in the key-down mask.
inline constexpr unsigned long long CalcOnKeyBit = 1ull << 46;
// Bit of the flag word set after an evaluation ended with ERUserBreak or 66.
inline constexpr uint32_t CalcFlagEvalBroken = 0x800;

struct TCalcEvalState {
  std::atomic<unsigned long long> keyDownMask;  // one bit per key held down
  wchar_t *pendingErrorText;                    // malloc'd; the message of the last failed evaluation, or null
  wchar_t *pendingErrorText2;                   // malloc'd; a second pending text, or null
  uint32_t flagWord;
  // Empties the firmware's message queue (the key presses of an interruption); null skips it.
  void (*clearMessageQueue)();
  // Set by the host while the firmware runs, when it wants the screen as drawn so far: a program
  // draws outside the draw passes. The evaluator presents it (presentScreen, filled by the
  // desktop; null skips it) at its next step and clears the wish.
  std::atomic<bool> screenWanted;
  void (*presentScreen)();
  // The key-mode state word (the kCalc* bits of ui/windows/calc_state_words.h); written and read
  // on the firmware thread.
  unsigned long stateWord;
  // The idle byte (kIdleWaiting, kIdleScreenStale of ui/events/event_host.h).
  std::atomic<unsigned char> idleByte;
};

extern TCalcEvalState CalcEvalState;

// Frees both pending texts and clears them.
void CalcClearPendingErrorTexts();
// ---- End of the evaluation state ----------------------------------------------------------------
