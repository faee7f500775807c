// The term cache of a Sequence app: 200 packed terms shared by the sequences that have been
// computed, each holding a window of consecutive indexes that slides to its latest far write. The
// first window takes all 200 entries; every further one divides them anew (100, 66, 50 ...).
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

namespace Sequence {

struct TSequenceCache {
  static constexpr long Groups = 10;
  static constexpr long Entries = 200;

  int16_t start[Groups];  // the index of the first term of each group's window
  int8_t slot[Groups];    // the window of each group, -1 for none
  int8_t slotCount;       // windows in use
  uint16_t capacity;      // terms per window
  uint64_t terms[Entries];

  // An empty cache: no window.
  void Clear();
  // Stores a term; false (nothing stored) for an index below 1 or above 32767.
  bool Set(long group, long index, const zqreal &value);
  // The term of the index when the group's window holds it.
  bool Get(long group, long index, zqreal *value) const;
  // The entry of the index made empty, when the window holds it.
  void Forget(long group, long index);
  // The largest index of the group's window that holds a term; 0 for none.
  long GetLargestNonNaN(long group) const;

 private:
  uint64_t *Window(long group) { return terms + long(slot[group]) * capacity; }
  const uint64_t *Window(long group) const { return terms + long(slot[group]) * capacity; }
  void AddWindow(long group);
};

}  // namespace Sequence
