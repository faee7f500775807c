// Comparison of unit objects in SI base units.
#include <cwchar>

#include "objects/treeops.h"
#include "objects/unit.h"

namespace {

// Whether a factor names degree Celsius or degree Fahrenheit, whose scales have offsets.
bool IsRelativeTemperature(const TZQObj::SUnit *u) {
  for (long i = 0; i + 3 <= u->factorBytes; i += 3) {
    const long row = uint8_t(u->Factors()[i + 1]);
    if (row >= UnitDefsCount) continue;
    const wchar_t *name = UnitDefs[row].name;
    if (wcscmp(name, L"°C") == 0 || wcscmp(name, L"°F") == 0) return true;
  }
  return false;
}

// The value of a real, an integer or a complex with zero imaginary part.
bool UnitValue(const TZQObj *v, zqreal *out) {
  ZQ_Complex z;
  if (!v->GetComplex(&z) || !zqIsZero(&z.im)) return false;
  *out = z.re;
  return true;
}

}  // namespace

int CompareUnits(const TZQObj *a, const TZQObj *b) {
  const TZQObj::SUnit *ua = a->Unit();
  const TZQObj::SUnit *ub = b->Unit();
  if (IsRelativeTemperature(ua) || IsRelativeTemperature(ub)) return ERInvalidInput;
  zqreal va, vb;
  if (!UnitValue(ua->value, &va) || !UnitValue(ub->value, &vb)) return ERBadArguementType;
  zqreal ma = ZQ_0, mb = ZQ_0;
  const unsigned long long sa = UnitBaseMultiplier(ua->Factors(), ua->factorBytes, &ma);
  const unsigned long long sb = UnitBaseMultiplier(ub->Factors(), ub->factorBytes, &mb);
  if (sa == UnitSignatureInvalid || sb == UnitSignatureInvalid) return EROverflow;
  if (sa != sb) return ERInconsistentUnits;
  // Both values in base units, compared at user precision so that working-digit noise of the
  // factors does not tell equal quantities apart.
  fNorm_L(fimul(&va, &ma, &va), &va);
  fNorm_L(fimul(&vb, &mb, &vb), &vb);
  if (fEQ(&va, &vb)) return -1;
  return fLT(&va, &vb) ? -2 : 0;
}
