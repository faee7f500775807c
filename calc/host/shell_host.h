// The calculator as the shell reaches it: every call the shell makes, the thread it makes it on
// and whether it blocks. The firmware thread is the one that runs the calculator's loop; the host
// thread is the window's. The shell includes no other header of the calculator.
#pragma once

#include <cstdint>

class CCalc;

// Firmware thread, before the loop: makes the calculator with the default settings and variables,
// published in Calc with every hook record installed. Does not block.
CCalc *HostMakeCalc();
// Firmware thread: start-up, then the main loop until the calculator is asked to stop (a soft
// reboot starts over). Blocks for the calculator's whole run.
void HostRunCalc(CCalc *calc);
// Firmware thread, after HostRunCalc returned: withdraws the publications and frees the
// calculator. Does not block.
void HostEndCalc(CCalc *calc);
// Firmware thread: the calculator, or null while none exists. Does not block.
CCalc *HostCalc();

// Host thread, once a second: the exam LEDs show their pattern from the plan the firmware
// published; only an exam whose time is up wakes the firmware. Does not block.
void HostUpkeep(CCalc *calc);
// Any thread: whether the plan of a running exam has the LEDs to show (an atomic read). Does not
// block.
bool HostLedPlanActive(const CCalc *calc);
// Host thread: the firmware saves its state and stops. Blocks up to timeoutMs; true when it
// stopped after saving.
bool HostSaveThenStop(CCalc *calc, unsigned timeoutMs);

// A pending callback: run on the firmware thread at the top of every pass until it clears itself.
using THostCallback = void (*)(uintptr_t argument);
// Any thread: sets callback (its argument replaced when already set) and wakes an idle loop. Does
// not block beyond the table's lock; false when the table is full and the callback is not kept.
bool HostSetPendingCallback(CCalc *calc, THostCallback callback, uintptr_t argument);
// Any thread, the firmware's as a callback clears itself: the callback's row goes. Does not block
// beyond the table's lock.
void HostClearPendingCallback(CCalc *calc, THostCallback callback);

// Firmware thread: the text the key target shows, for the host's Copy in the copy mode; malloc'd,
// or null when the window adds no text. Does not block.
wchar_t *HostCurrentText(CCalc *calc, long mode);
