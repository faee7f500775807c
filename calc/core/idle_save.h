// Saving the calculator's whole state when its main loop goes idle after a change, at most once a
// period, so that a crash or a kill of the program loses only the last seconds of work. Every
// file goes through the safe whole-file write, so an interrupted save keeps the previous files.
// The save goes piece by piece (a few files each) and stops between two pieces when a message
// came in, so that a key pressed during it waits for one piece at most; it goes on at the next
// idle wait. A change during a save is saved by the next one.
#pragma once

#include <cstdint>

class CCalc;

class CIdleSave {
 public:
  // The least time between the starts of two saves, in milliseconds.
  static constexpr uint32_t kPeriod = 3000;
  // What BeforeWait returns when no save waits.
  static constexpr uint32_t kNothingDue = 0xFFFFFFFF;

  // Something that may change the state reached the calculator (a key, a text, a touch).
  void Changed() { changed = true; }
  // The outermost loop is about to wait at time now; waiting(context) tells whether a message
  // waits. Starts a save when a change is waiting, the period since the last start has passed and
  // no message waits, and goes on with one under way until it is done or a message waits.
  // Returns how long the loop may wait before a save comes due (0: at once, kNothingDue: none).
  uint32_t BeforeWait(CCalc &calc, uint32_t now, bool (*waiting)(void *context), void *context);

 private:
  bool changed = false;
  bool savedOnce = false;
  uint32_t lastSave = 0;
  // The next piece of the save under way; -1 when none is.
  long nextPiece = -1;
};
