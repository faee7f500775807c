// The clock the apps' timed work reads: the numeric view's slices of background filling and its
// glyph's turns, the data streamer's frame times and the 3D benchmark's runs, with the ON key's
// state that ends a benchmark early and the pause between two looks at ON after a stopped plot.
// Tests replace a field and restore it afterwards, so each app made meanwhile reads the same fake.
#pragma once

#include <cstdint>

struct TAppClock {
  // Milliseconds, modulo 2^32 (the platform clock); called from any thread.
  uint32_t (*now)();
  // Whether the ON key is held down.
  bool (*onKeyDown)();
  // Sleeps for ms milliseconds.
  void (*pause)(unsigned ms);
};

extern TAppClock AppClock;
