// Storage of the theme colours.
#include "ui/gfx/theme.h"

namespace {

struct Theme {
  unsigned foreground = 0x00000000;
  unsigned background = 0x00FFFFFF;
  unsigned gridLines = 0x00D8D8D8;
  unsigned gridPoints = 0x00909090;
};

Theme theme;

}  // namespace

unsigned GetColorFG() { return theme.foreground; }
unsigned GetColorBG() { return theme.background; }
unsigned GetColorGridLines() { return theme.gridLines; }
unsigned GetColorGridPoints() { return theme.gridPoints; }

void SetThemeColors(unsigned foreground, unsigned background, unsigned gridLines,
                    unsigned gridPoints) {
  theme = {foreground, background, gridLines, gridPoints};
}
