// Print settings measured on the screen: the number formatter's width limit in pixels.
#pragma once

#include "decimal/realtext.h"

// CCalcPrintData measured on the screen: CharWidth is the glyph's advance in pixels, in the font of
// the size index of bits 15-22 of the format word, bold with bit 23, italic with bit 24 and
// monospaced with bit 25 (the plain face's glyph when the styled face lacks it).
class CCalcScreenPrintData : public CCalcPrintData {
 public:
  explicit CCalcScreenPrintData(bool standard) : CCalcPrintData(standard) {}
  long CharWidth(wchar_t c, bool) const override;
};
