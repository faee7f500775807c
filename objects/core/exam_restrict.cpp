/*
 * Keeps the bitmaps in one shared static array, edited by reference and queried by id.
 */
#include "objects/core/exam_restrict.h"

namespace {

// Static storage starts zeroed, so nothing is blocked at first.
TExamRestrictionSets sets;

}  // namespace

TExamRestrictionSets &ExamRestrictions() { return sets; }

bool ExamIdBlocked(long id) {
  for (const TExamRestriction &set : sets)
    if (set.active && set.Has(id)) return true;
  return false;
}

void TExamRestriction::Set(long id, bool on) {
  if (id < 0 || id >= ExamRestrictionIds) return;
  // Id 37 gives bit 5 of word 1.
  uint32_t bit = uint32_t(1) << (id & 31);
  if (on)
    bits[id >> 5] |= bit;
  else
    bits[id >> 5] &= ~bit;
}
