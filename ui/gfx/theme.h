// The theme colours the drawing code reads. They belong to the calculator object, which sets
// them from its settings; until it does they hold the light theme's defaults.
#pragma once

unsigned GetColorFG();          // text and outlines (default opaque black)
unsigned GetColorBG();          // backgrounds (default opaque white)
unsigned GetColorGridLines();   // grid lines of the axes drawing
unsigned GetColorGridPoints();  // grid points of the axes drawing

void SetThemeColors(unsigned foreground, unsigned background, unsigned gridLines, unsigned gridPoints);

// The calculator's theme colour of an index (0-11: text, second text, background, second
// background, selection, second selection, shadow, separators, ...); the light theme's defaults
// before the calculator publishes its colours.
unsigned ThemeColour(int index);

// The indices of the colours the soft keys, title bar, scroll bars and dialogs read.
inline constexpr int kThemeMenuText = 1;       // soft-key labels
inline constexpr int kThemeMenuSelection = 3;  // the selected title tab
inline constexpr int kThemeSelection = 4;      // selections and marks over text
inline constexpr int kThemeDisabledText = 6;   // disabled labels, the title bar's line, scroll thumbs
// The seven shade colours the chosen selection shade installs, in the order of its rows.
inline constexpr int kThemeShade0 = kThemeSelection;
inline constexpr int kThemeShade1 = 5;
inline constexpr int kThemeShade2 = kThemeMenuSelection;  // also the caption and menu background
inline constexpr int kThemeShade3 = 8;
inline constexpr int kThemeShade4 = 9;
inline constexpr int kThemeShade5 = 10;
inline constexpr int kThemeShade6 = 11;

// Whether the calculator's dark theme is on; false before the calculator publishes its colours.
bool ThemeIsDark();
