// Unit objects measured through the units table.
#include "objects/core/object.h"
#include "objects/units/unit.h"

// Measures a unit object by handing its factor bytes to the shared unit functions; the object's
// own value plays no part.
unsigned long long TZQObj::SUnit::GetUBaseMultiplier(zqreal *out) const {
  return UnitBaseMultiplier(Factors(), factorBytes, out);
}

Errors TZQObj::SUnit::GetMultiplierToUnit(const SUnit *other, zqreal *out) const {
  return UnitMultiplierToUnit(Factors(), factorBytes, other->Factors(), other->factorBytes, out);
}
