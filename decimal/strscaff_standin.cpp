// The scratch buffer and text measuring of the display strings, until the calculator object and
// the desktop provide them.
#include "decimal/strscaff_standin.h"

namespace {
wchar_t scratch[CalcScratchCapacity + 1];
}  // namespace

wchar_t *CalcScratchBuffer() { return scratch; }

long DisplayTextAdvance(const wchar_t *text, long count, unsigned font) {
  long n = 0;
  while (text && n < count && text[n]) ++n;
  return n;
}
