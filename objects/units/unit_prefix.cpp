// The SI prefixes: their characters, the string ids of their names and their decimal exponents.
#include "objects/units/unit.h"

const wchar_t UnitModifiers[UnitModifiersCount + 1] = L"YZEPTGMkhDdcmµnpfazy";

const TStringID UnitModifiersSID[UnitModifiersCount] = {
    0x40A4, 0x40A5, 0x40A6, 0x40A7, 0x40A8, 0x40A9, 0x40AA, 0x40AB, 0x40AC, 0x40AD,
    0x40AE, 0x40AF, 0x40B0, 0x40B1, 0x40B2, 0x40B3, 0x40B4, 0x40B5, 0x40B6, 0x40B7,
};

// Deca is D and deci d.
const signed char UnitModifierToMultiplier[UnitModifiersCount] = {
    24, 21, 18, 15, 12, 9, 6, 3, 2, 1, -1, -2, -3, -6, -9, -12, -15, -18, -21, -24,
};

namespace {

constexpr long kMicro = 13;
constexpr wchar_t kGreekMu = L'\u03BC';

}  // namespace

long FindUnitModifier(const wchar_t **text) {
  if (text == nullptr || *text == nullptr) return -1;
  const wchar_t c = **text;
  if (c == 0) return -1;
  long code = -1;
  if (c == kGreekMu) {
    code = kMicro;
  } else {
    for (long i = 0; i < UnitModifiersCount; ++i) {
      if (UnitModifiers[i] == c) {
        code = i;
        break;
      }
    }
  }
  if (code >= 0) ++*text;
  return code;
}
