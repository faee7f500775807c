// The formula home of an app with ten formula groups of one formula and one brush each (Function,
// Polar, Sequence ...): the checked flags, colours and formulas, the cache of their texts in the
// current number format, and the operations the apps share on it.
#pragma once

#include <cstdint>

#include "apps/formula/brush.h"
#include "apps/formula/formula.h"
#include "apps/framework/xfer.h"
#include "objects/persist/persist.h"

struct TFormulaGroup {
  uint32_t flags;  // FormulaChecked, FormulaReaped
  TBrush brush;
  TFormula formula;
};
static_assert(sizeof(TFormulaGroup) == 24, "a formula group is 24 bytes");

struct TFormulaHome {
  static constexpr long Groups = 10;

  uint32_t format;       // the number format the cached texts were made in (not stored)
  uint32_t displayMask;  // bit n: group n's cached text is the display form (not stored)
  TFormulaGroup group[Groups];

  // The text of group a's formula b in the edit or display form, cached until the number format
  // changes; null without a formula.
  const wchar_t *FormulaText(long a, long b, bool edit);
  // The first group without a formula object, -1 when all ten have one.
  long FirstEmptyFormula() const;
  // The older packed form: a checked-bit word, then each group's brush and formula flag byte.
  void PackUnpack(XferBytewise &x, const TFormulaHome &defaults);
  void ReapDefaults();
  void FreeFormulas();
  // The mask of checked groups (bit n group n).
  uint32_t CheckedMask() const;
};
static_assert(sizeof(TFormulaHome) == 248, "the formula home is 248 bytes");

// The struct record "TFormulaHome_k".
extern const TPersistedTypeBase *const FormulaHomePersistedType;
inline constexpr unsigned FormulaHomeTypeId = 316;
