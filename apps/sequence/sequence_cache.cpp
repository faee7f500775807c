/*
 * Packs sequence terms into one shared array, cut into equal windows, one for each group that has
 * stored a term. Set opens a group's window on its first store and slides it when an index falls
 * outside; Get, Forget and GetLargestNonNaN work only inside the window as it stands. An entry
 * equal to PZQ_NaN counts as empty, and slot must hold -1 for a group without a window, which
 * Clear sets up.
 */
#include "apps/sequence/sequence_cache.h"

#include <algorithm>
#include <cstring>

#include "apps/sequence/sequence_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"

namespace Sequence {

static_assert(LargestTermIndex <= INT16_MAX, "a window's start fits 16 bits");

void TSequenceCache::Clear() {
  slotCount = 0;
  for (int8_t &s : slot) s = -1;
}

void TSequenceCache::AddWindow(long group) {
  // The loop runs upwards and needs the old capacity, so capacity changes only after it. Going
  // from two windows to three, c drops from 100 to 66 and window 1 moves from entry 100 to entry
  // 66, overlapping its old place.
  const long c = Entries / (slotCount + 1);
  // Window 0 keeps its place; the others move down to their new places, keeping their lowest c.
  for (long w = 1; w < slotCount; ++w) memmove(terms + w * c, terms + w * capacity, size_t(c) * sizeof(uint64_t));
  std::fill(terms + slotCount * c, terms + (slotCount + 1) * c, PZQ_NaN);
  slot[group] = slotCount;
  start[group] = 1;
  capacity = uint16_t(c);
  ++slotCount;
}

bool TSequenceCache::Set(long group, long index, const zqreal &value) {
  if (group < 0 || group >= Groups || index < 1 || index > LargestTermIndex) return false;
  if (slot[group] < 0) AddWindow(group);
  uint64_t *w = Window(group);
  const long cap = capacity, k = index - start[group];
  if (k < 0) {
    const long by = std::min(-k, cap);
    memmove(w + by, w, size_t(cap - by) * sizeof(uint64_t));
    std::fill(w, w + by, PZQ_NaN);
    start[group] = int16_t(index);
    w[0] = fPack(&value);
  } else if (k >= cap) {
    // With start 1 and 100 entries, index 103 gives k = 102 and by = 3: the three lowest terms
    // drop out, start becomes 4 and the term lands in entry 99.
    const long by = std::min(k - cap + 1, cap);
    memmove(w, w + by, size_t(cap - by) * sizeof(uint64_t));
    std::fill(w + cap - by, w + cap, PZQ_NaN);
    start[group] = int16_t(index + 1 - cap);
    w[cap - 1] = fPack(&value);
  } else {
    w[k] = fPack(&value);
  }
  return true;
}

bool TSequenceCache::Get(long group, long index, zqreal *value) const {
  if (group < 0 || group >= Groups || slot[group] < 0) return false;
  const long k = index - start[group];
  if (k < 0 || k >= capacity) return false;
  const uint64_t p = Window(group)[k];
  if (p == PZQ_NaN) return false;
  fUnpack(p, value);
  return true;
}

void TSequenceCache::Forget(long group, long index) {
  if (group < 0 || group >= Groups || slot[group] < 0) return;
  const long k = index - start[group];
  if (k >= 0 && k < capacity) Window(group)[k] = PZQ_NaN;
}

long TSequenceCache::GetLargestNonNaN(long group) const {
  if (group < 0 || group >= Groups || slot[group] < 0) return 0;
  const uint64_t *w = Window(group);
  // A result of 0 cannot be mistaken for an index, since start is never below 1.
  for (long k = capacity; k-- > 0;)
    if (w[k] != PZQ_NaN) return start[group] + k;
  return 0;
}

}  // namespace Sequence
