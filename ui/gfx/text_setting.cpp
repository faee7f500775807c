/*
 * Holds one process-wide font size index behind a getter and setter.
 */
#include "ui/gfx/text.h"

namespace {
long calcFontSizeIndex = 3;
}

long CalcFontSizeIndex() { return calcFontSizeIndex; }

void SetCalcFontSizeIndex(long index) { calcFontSizeIndex = index; }
