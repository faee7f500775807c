// The stand-in number formatter of the axes labels.
#include "ui/gfx/double_text_standin.h"

#include <cmath>
#include <cwchar>

wchar_t* DoubleToTextStandIn(double value, wchar_t* buffer, long size) {
  if (!buffer || size < 1) return buffer;
  wchar_t plain[64];
  std::swprintf(plain, 64, L"%.5g", value);
  bool calculatorForm = value != 0 && std::fabs(value) < 1e-4;
  long n = 0;
  for (wchar_t const* p = plain; *p && n < size - 1; ++p) {
    wchar_t c = *p;
    if (calculatorForm) {
      if (c == L'e') {
        buffer[n++] = 0x1D07;
        ++p;  // the exponent's sign, always '-' here
        if (n < size - 1) buffer[n++] = 0x2212;
        while (p[1] == L'0') ++p;  // leading zeros of the exponent
        continue;
      }
      if (c == L'-') c = 0x2212;
    }
    buffer[n++] = c;
  }
  buffer[n] = 0;
  return buffer;
}
