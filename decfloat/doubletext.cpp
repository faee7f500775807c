// Axis numbers of plots.
#include <cmath>
#include <cwchar>

#include "decfloat/decfloat.h"
#include "decimal/convert.h"

namespace zqcas {

wchar_t *DoubleToText(double value, wchar_t *buffer, long size) {
  if (buffer == nullptr || size < 1) return buffer;
  if (std::fabs(value) >= 0.0001) {
    wchar_t plain[64];
    std::swprintf(plain, 64, L"%.5g", value);
    long n = 0;
    for (; plain[n] != 0 && n < size - 1; ++n) buffer[n] = plain[n];
    buffer[n] = 0;
    return buffer;
  }
  zqreal x, rounded;
  fDoubleToZQ(value, &x);
  firnd(&x, 5, &rounded, true);
  const CZQPrintData settings;  // ".", U+1D07, U+2212, no groups, no width limit, standard form
  RealToDisplayText(&rounded, buffer, size, &settings);
  return buffer;
}

}  // namespace zqcas
