// What the link's upper half needs from the calculator above it, published as a hook record that
// the calculator's wiring fills and empties. A null field means that part is missing and the link
// does without it.
#pragma once

#include <cstdint>

class Cbitmap;

struct TLinkHost {
  // Whether the running exam forbids link traffic now (never without the field).
  bool (*linkBlocked)();
  // The clock of the calculator's timers and deadlines (the millisecond clock without the field).
  uint32_t (*clock)();
  // Draws the transfer progress bar in the title bar of the screen (upper: at the top of the
  // strip): value of total.
  void (*drawProgress)(Cbitmap *screen, bool upper, long value, long total);
};
extern TLinkHost LinkHost;

// The host's answers, or what the link does without them.
bool LinkBlocked();
uint32_t LinkClock();
