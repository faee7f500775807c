// The colour theme: the light and dark base colours and the six shades of each, written into the
// calculator's theme colours (TCalcServices::themeColors).
#pragma once

#include <cstdint>

namespace modes {

inline constexpr long kShadeCount = 6;
inline constexpr long kShadeColours = 7;
inline constexpr long kDefaultShade = 4;

// Colour k (0-6) of shade s (0-5) of the light (0) or dark (1) theme.
uint32_t ShadeColour(long theme, long k, long s);
// Applies shade `shade` of the current theme: colours 0-2 to the accent, light accent and pale
// colour, 3-6 to theme colours 8-11; the cached theme pictures are cleared. Out of range: nothing.
void SetThemeShades(long shade);
// Writes the light or dark base colours, sets the theme bit and applies the current shade.
void SetTheme(bool dark);
// Keeps the shade in theme bits 1-3 and applies it.
void SetShade(long shade);

}  // namespace modes
