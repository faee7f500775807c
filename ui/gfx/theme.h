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
