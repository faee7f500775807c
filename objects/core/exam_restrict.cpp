#include "objects/core/exam_restrict.h"

namespace {

TExamRestriction Sets[ExamRestrictionSetCount];

}  // namespace

bool TExamRestriction::Has(long id) const {
  if (id < 0 || id >= ExamRestrictionIds) return false;
  return (bits[id >> 5] >> (id & 31)) & 1;
}

void TExamRestriction::Set(long id, bool on) {
  if (id < 0 || id >= ExamRestrictionIds) return;
  uint32_t bit = uint32_t(1) << (id & 31);
  if (on)
    bits[id >> 5] |= bit;
  else
    bits[id >> 5] &= ~bit;
}

TExamRestriction *ExamRestrictions() { return Sets; }

bool ExamIdBlocked(long id) {
  for (const TExamRestriction &set : Sets)
    if (set.active && set.Has(id)) return true;
  return false;
}
