// Storage of the theme colours.
#include "ui/gfx/theme.h"

#include "runtime/calc_services.h"

namespace {

struct Theme {
  unsigned foreground = 0x00000000;
  unsigned background = 0x00FFFFFF;
  unsigned gridLines = 0x00D8D8D8;
  unsigned gridPoints = 0x00909090;
};

// Separate from the indexed colours below: SetThemeColors changes what the four getters return but
// not ThemeColour.
Theme theme;

// Light-theme defaults of the calculator's theme colours, by colour index.
constexpr unsigned kDefaultThemeColours[12] = {0x000000, 0x808080, 0xFFFFFF, 0xF0F0F0, 0x9BC3F0, 0xD0D0D0,
                                               0xC0C0C0, 0xE0E0E0, 0x3478C8, 0xB0C8E8, 0x404040, 0x606060};
// ThemeColour uses one index for both tables, so they must have the same size.
static_assert(sizeof(kDefaultThemeColours) == sizeof(TCalcServices::themeColors));

}  // namespace

unsigned GetColorFG() { return theme.foreground; }
unsigned GetColorBG() { return theme.background; }
unsigned GetColorGridLines() { return theme.gridLines; }
unsigned GetColorGridPoints() { return theme.gridPoints; }

void SetThemeColors(unsigned foreground, unsigned background, unsigned gridLines, unsigned gridPoints) {
  theme = {foreground, background, gridLines, gridPoints};
}

// The index is not checked and must be 0 to 11. The source is chosen anew at each call, so a
// caller that keeps the result misses later theme changes.
unsigned ThemeColour(int index) {
  return CalcServices != nullptr ? CalcServices->themeColors[index] : kDefaultThemeColours[index];
}

// Bit 0 of the flags marks the dark theme; the null test must come first.
bool ThemeIsDark() { return CalcServices != nullptr && (CalcServices->themeFlags & 1) != 0; }
