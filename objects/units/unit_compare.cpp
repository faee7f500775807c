// Comparison of unit values: both in SI base units, the difference's sign.
#include "decimal/zqreal.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "objects/units/unit.h"

// Orders two unit values by bringing the second into the unit of the first and taking the sign of
// the difference. The free CompareUnits forwards to SUnit::Compare, which first turns away °C and
// °F, because their scales have an offset that a multiplier alone cannot carry. Errors come back
// as positive codes, so they stay distinct from the results -2, -1 and 0.
bool UnitHasTemperature(const TZQObj *u) {
  const TZQObj::SUnit *unit = u->Unit();
  const signed char *f = unit->Factors();
  for (long i = 0; i + 2 < unit->factorBytes; i += 3) {
    // Read as unsigned: °C is row 134, stored as the signed byte -122, which would pass the range
    // check below and index before the table.
    const long r = static_cast<unsigned char>(f[i + 1]);
    if (r >= UnitDefsCount) continue;
    const wchar_t *name = UnitDefs[r].name;
    if (name[0] == L'\u00B0' && (name[1] == L'C' || name[1] == L'F') && name[2] == 0) return true;
  }
  return false;
}

long CompareUnits(const TZQObj *a, const TZQObj *b) { return a->Unit()->Compare(b->Unit()); }

long TZQObj::SUnit::Compare(const SUnit *other) const {
  const TZQObj *a = this, *b = other;
  if (UnitHasTemperature(a) || UnitHasTemperature(b)) return ERInvalidInput;
  unsigned long long pa, pb;
  if (!a->Unit()->value->GetReal(&pa) || !b->Unit()->value->GetReal(&pb)) {
    return ERBadArguementType;
  }
  zqreal ma, mb, ratio, va, vb, scaled, d;
  const unsigned long long sa = a->Unit()->GetUBaseMultiplier(&ma);
  const unsigned long long sb = b->Unit()->GetUBaseMultiplier(&mb);
  if (sa == UnitSignatureInvalid || sb == UnitSignatureInvalid) return EROverflow;
  if (sa != sb) return ERInconsistentUnits;
  const Errors e = fidiv(&mb, &ma, &ratio);
  if (e > ERInexact) return e;
  // Negated so that the fadd below subtracts. For 500 m against 1 km the ratio is 1000, scaled is
  // -1000 and d is -500, which returns -2.
  if (!zqIsZero(&ratio)) ratio.kind = int8_t(-ratio.kind);
  fUnpack(pa, &va);
  fUnpack(pb, &vb);
  // Rounded before the sum, so that surplus digits of the ratio do not make equal quantities
  // differ.
  fNorm_L(fmul(&ratio, &vb, &scaled), &scaled);
  fadd(&va, &scaled, &d);
  if (zqIsNaN(&d) || zqIsInf(&d)) return 0;
  if (zqIsZero(&d)) return -1;
  return zqIsNeg(&d) ? -2 : 0;
}
