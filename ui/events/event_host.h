// What the event code reads and writes of the desktop and of the calculator.
//
// Both live above the event code, so each publishes its part here when it is built and withdraws
// it (null) before it goes. A null field means that part is missing, and the event code does
// without it: with no desktop, touches find no window and messages without a target are dropped.
#pragma once

#include <atomic>

class Cwindow;

// Desktop flag: nothing to redraw; the last changes were drawn straight onto the screen.
inline constexpr unsigned kDesktopNothingToRedraw = 0x2000;

// Bits of the calculator's idle byte.
inline constexpr unsigned char kIdleWaiting = 0x2;      // the firmware waits for a message
inline constexpr unsigned char kIdleScreenStale = 0x4;  // the screen may have changed since copied

// Bits of the calculator's state word that a dispatch pass compares before and after: shift,
// alpha and the two alpha locks, which the title indicators show.
inline constexpr unsigned long kStateIndicatorBits = 0x3C;

struct TEventHost {
  // The root window: touches are hit-tested on it, it takes messages that find no key target, and
  // its flags word holds kDesktopNothingToRedraw.
  Cwindow* desktop;
  // The desktop's key target, or null.
  Cwindow* (*keyTarget)();
  // The desktop's key auto-repeat: true while one runs, with the repeating key code and the mask
  // of the physical keys whose being held keeps it alive.
  bool (*keyRepeat)(long* key, unsigned long long* mask);
  // The calculator's idle byte; the host's frame tick reads it and clears kIdleScreenStale.
  std::atomic<unsigned char>* idleByte;
  // The calculator's state word.
  unsigned long (*calcState)();
  // The text a key code types in the current shift state, or null.
  const wchar_t* (*keyText)(long code);
  // Hands the framebuffer to the host's screen copy; called before the firmware thread sleeps.
  void (*presentScreen)();
  // Tell the host's screen copy that the firmware thread goes idle (its idle byte set), and that
  // its wait ended, by a message posted meanwhile or by the wait's timeout.
  void (*wentIdle)();
  void (*waitEnded)(bool posted);
};

extern TEventHost EventHost;
