#include "calc/core/theme_shades.h"

#include "calc/core/calc.h"
#include "runtime/retained_settings.h"
#include "ui/gfx/theme.h"

namespace modes {

namespace {

// By theme (light, dark), colour and shade (red, orange, yellow, green, blue, purple).
constexpr uint32_t kSelectionColors[2][kShadeColours][kShadeCount] = {
    {{0xfeaba0, 0xfed897, 0xfbed8b, 0xcef6a6, 0xadccff, 0xedc9fd},
     {0xffb8af, 0xfddca4, 0xfdf2a8, 0xd4f7b0, 0xc2defe, 0xf0d8fb},
     {0xf7f1f0, 0xf7f3f0, 0xf7f7eb, 0xf0f7f0, 0xe8f1f6, 0xf7f0f7},
     {0xd72f19, 0xff8e00, 0xebce00, 0x6dda00, 0xadccff, 0xc30fda},
     {0xeb6654, 0xfdae4a, 0xf4de43, 0x8fe639, 0xadccff, 0xd34ee4},
     {0x0046d5, 0x0046d5, 0x0046d5, 0xb50126, 0xb50126, 0xb50126},
     {0xd33737, 0xd33737, 0xd33737, 0xd94254, 0xd94254, 0xd94254}},
    {{0x410808, 0x412c08, 0x454521, 0x0a3b08, 0x1d394b, 0x32134d},
     {0x350707, 0x352305, 0x3b3b1a, 0x073106, 0x173546, 0x2a0d43},
     {0x200909, 0x2a1c02, 0x313115, 0x052904, 0x092033, 0x1e0831},
     {0xc83838, 0xca8715, 0xdedc5b, 0x48f541, 0x588ab4, 0xa64ef3},
     {0x8b2525, 0x8f641a, 0x9d9c41, 0x349e30, 0x285478, 0x69309a},
     {0x3e55ff, 0x3e55ff, 0x3e55ff, 0xff4141, 0xff4141, 0xff4141},
     {0x3545ba, 0x3545ba, 0x3545ba, 0xaa2c2c, 0xaa2c2c, 0xaa2c2c}}};
static_assert(sizeof(kSelectionColors) / sizeof(uint32_t) == 84, "two themes of seven colours in six shades");

// Where shade colours 0-6 go among the twelve theme colours.
constexpr long kShadeTargets[kShadeColours] = {kThemeShade0, kThemeShade1, kThemeShade2, kThemeShade3,
                                               kThemeShade4, kThemeShade5, kThemeShade6};
constexpr uint8_t kDarkBit = 0x1, kShadeMask = 0xE;
constexpr long kBaseColours = 8;

}  // namespace

uint32_t ShadeColour(long theme, long k, long s) {
  if (theme < 0 || theme > 1 || k < 0 || k >= kShadeColours || s < 0 || s >= kShadeCount) return 0;
  return kSelectionColors[theme][k][s];
}

void SetThemeShades(long shade) {
  if (Calc == nullptr || shade < 0 || shade >= kShadeCount) return;
  TCalcServices &s = Calc->services;
  const long theme = s.themeFlags & kDarkBit;
  for (long k = 0; k < kShadeColours; ++k) s.themeColors[kShadeTargets[k]] = kSelectionColors[theme][k][shade];
  Calc->ClearThemePictures();
  Calc->ApplyTheme();
}

void SetTheme(bool dark) {
  if (Calc == nullptr) return;
  TCalcServices &s = Calc->services;
  const uint32_t *base = dark ? kRetainedDarkColors : kRetainedLightColors;
  for (long i = 0; i < kBaseColours; ++i) s.themeColors[i] = base[i];
  s.themeFlags = uint8_t((s.themeFlags & ~kDarkBit) | (dark ? kDarkBit : 0));
  SetThemeShades((s.themeFlags & kShadeMask) >> 1);
}

void SetShade(long shade) {
  if (Calc == nullptr || shade < 0 || shade >= kShadeCount) return;
  TCalcServices &s = Calc->services;
  s.themeFlags = uint8_t((s.themeFlags & ~kShadeMask) | (shade << 1));
  SetThemeShades(shade);
}

}  // namespace modes
