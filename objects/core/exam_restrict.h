// The calculator's exam-mode restriction sets.
//
// Each set is an active byte and a bitmap of 32-bit words indexed by id: id n is bit n mod 32 of
// word n / 32, ids 0 to 7935. One id space covers features (1 apps that are not base apps,
// 4 units, 5 matrices, 6 complex numbers, 7 CAS names, 9 and 13 program names, ...), app types
// and the command ids of the definition rows. A feature is refused when an active set has its bit.
#pragma once

#include <cstdint>

inline constexpr long ExamRestrictionWords = 248;
inline constexpr long ExamRestrictionIds = ExamRestrictionWords * 32;
inline constexpr long ExamRestrictionSetCount = 2;

struct TExamRestriction {
  uint8_t active;
  uint32_t bits[ExamRestrictionWords];

  // Whether the bitmap has the id's bit (ids outside the bitmap have none).
  bool Has(long id) const {
    if (id < 0 || id >= ExamRestrictionIds) return false;
    return (bits[id >> 5] >> (id & 31)) & 1;
  }
  // Sets or clears the id's bit; ids outside the bitmap are ignored.
  void Set(long id, bool on);
};

// The calculator's two restriction sets, kept here: the running exam publishes its active byte and
// restriction set into the first (its exam record stays their owner).
using TExamRestrictionSets = TExamRestriction[ExamRestrictionSetCount];
TExamRestrictionSets &ExamRestrictions();

// Whether an active restriction set has the id's bit: outside exam mode a test of two bytes, as
// the evaluator asks at every call.
bool ExamIdBlocked(long id);
