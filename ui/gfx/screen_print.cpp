#include "ui/gfx/screen_print.h"

#include "ui/gfx/text_advance.h"

long CCalcScreenPrintData::CharWidth(wchar_t c, bool) const {
  const long font = long(format >> 15 & 0xFF);
  return TextCharAdvance(c, font, long(format >> 23 & 1), long(format >> 24 & 1), long(format >> 25 & 1));
}
