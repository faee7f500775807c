// Saving the calculator's whole state when its main loop goes idle after a change, at most once a
// period, so that a crash or a kill of the program loses only the last seconds of work. Every
// file goes through the safe whole-file write, so an interrupted save keeps the previous files.
#pragma once

#include <cstdint>

class CCalc;

class CIdleSave {
 public:
  // The least time between two saves, in milliseconds.
  static constexpr uint32_t kPeriod = 3000;

  // Something that may change the state reached the calculator (a key, a text, a touch).
  void Changed() { changed = true; }
  // The outermost loop is about to wait at time now; idle when no message waits either. Saves
  // when a change is waiting and the period since the last save has passed. Returns how long the
  // loop may wait before a save comes due (0xFFFFFFFF: no save waits).
  uint32_t BeforeWait(CCalc &calc, uint32_t now, bool idle);

 private:
  bool changed = false;
  bool savedOnce = false;
  uint32_t lastSave = 0;
};
