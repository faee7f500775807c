// Theme: the colour theme (1 light, 2 dark) and the shade (1-6) of the selection colours.
#include <cstring>

#include "builtins/vars_internal.h"
#include "runtime/retained_settings.h"

namespace {

constexpr uint8_t ThemeDark = 0x01;
constexpr int ThemeShadeShift = 1;
constexpr uint8_t ThemeShadeMask = 0x0E;
constexpr long ThemeShadeCount = 6;
constexpr long IntegerWordBits = 64;

long Theme(uint8_t flags) { return (flags & ThemeDark) + 1; }
long Shade(uint8_t flags) { return ((flags & ThemeShadeMask) >> ThemeShadeShift) + 1; }

TZQObj *Number(long value) { return TZQObj::NewInt(value, IntegerWordBits, ZQBaseDefault); }

bool InRange(const TZQObj *o, long low, long high, long *out) {
  return o->GetInteger(out) && *out >= low && *out <= high;
}

uint8_t WithTheme(uint8_t flags, long theme) { return uint8_t((flags & ~ThemeDark) | (theme - 1)); }
uint8_t WithShade(uint8_t flags, long shade) {
  return uint8_t((flags & ~ThemeShadeMask) | (shade - 1) << ThemeShadeShift);
}

// The flag byte that the stored value asks for; false when the value or the index is refused.
bool NewFlags(const TZQObj *value, const TZQObj **args, long n, uint8_t *flags) {
  long v, index = 0;
  if (n == 1 && !args[0]->GetInteger(&index)) return false;
  if (index == 1 && InRange(value, 1, 2, &v)) {
    *flags = WithTheme(*flags, v);
    return true;
  }
  if (index == 2 && InRange(value, 1, ThemeShadeCount, &v)) {
    *flags = WithShade(*flags, v);
    return true;
  }
  long shade;
  if (n != 0 || value->Kind() != ZQObjList || value->List()->Length() != 2 ||
      !InRange(value->List()->Item(0), 1, 2, &v) || !InRange(value->List()->Item(1), 1, ThemeShadeCount, &shade)) {
    return false;
  }
  *flags = WithShade(WithTheme(*flags, v), shade);
  return true;
}

}  // namespace

TZQObj *CallTheme(const TZQVarFuncDef *, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  const uint8_t flags = CalcState->services.themeFlags;
  if (n == 0) {
    TZQObj *theme = Number(Theme(flags));
    TZQObj *shade = Number(Shade(flags));
    return TZQObj::NewList(theme, shade);
  }
  long k;
  if (!args[0]->GetInteger(&k) || (k != 1 && k != 2)) return TZQObj::NewError(ERInvalidInput);
  return Number(k == 1 ? Theme(flags) : Shade(flags));
}

// Sets the flags, takes the colours of the theme and the shade, and keeps the choice in the
// retained settings at once.
TZQObj *SetTheme(const TZQVarFuncDef *, TZQObj *value, const TZQObj **args, long n) {
  if (CalcState == nullptr) return VarsNoCalculator();
  TCalcServices &services = CalcState->services;
  uint8_t flags = services.themeFlags;
  if (!NewFlags(value, args, n, &flags)) return TZQObj::NewError(ERInvalidInput);
  services.themeFlags = flags;
  memcpy(services.themeColors, (flags & ThemeDark) != 0 ? kRetainedDarkColors : kRetainedLightColors,
         sizeof services.themeColors);
  if (services.setThemeShades != nullptr) services.setThemeShades(Shade(flags) - 1);
  SaveRetainedSettingsFile();
  return value;
}
