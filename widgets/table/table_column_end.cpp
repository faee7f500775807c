// The ends of the data columns of a table whose columns hold different numbers of values.
#include "ui/gfx/theme.h"
#include "widgets/table/table_edit.h"

namespace {

enum : int { kColorFG = 0, kColorSEL2 = 5 };

}  // namespace

bool CTableEdit::DrawColumnEnd(TDrawPhase phase, long row, int64_t length, int64_t nextLength, long height, long width,
                               long x, long y) {
  switch (phase) {
    case kPhaseBackground:
      if (row <= length + 1) return false;
      EraseArea(x, y, width, height);
      return true;
    case kPhaseContents:
      if (row == length + 1) SetPixels(x + 3, y + 3, width - 7, height - 7, ThemeColour(kColorSEL2));
      return false;
    case kPhaseGrid:
      if (row <= length + 1) return false;
      if (nextLength >= 0 && nextLength + 1 >= row) SetPixels(x + width - 1, y, 1, height, ThemeColour(kColorFG));
      return true;
    default:
      return false;
  }
}
