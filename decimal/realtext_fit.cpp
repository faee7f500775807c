// Fitting the display text of a real into a width: fewer digits with an exponent, or the overflow
// mark, never a text cut into the digits of another number.
#include <algorithm>

#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "decimal/realtext_internal.h"

namespace {

constexpr int MostDecimals = 11;  // a scientific mantissa shows at most 12 digits

int64_t WidthOf(const wchar_t *text, const CZQPrintData *settings) {
  int64_t w = 0;
  for (; *text; ++text) w += settings->CharWidth(*text, false);
  return w;
}

// The decimals a scientific text needs to show the value's 12 rounded digits without trailing zeros.
int NeededDecimals(const zqreal *x) {
  zqreal m;
  firnd(x, MostDecimals + 1, &m, true);
  if (zqIsZero(&m)) return 0;
  int count = 15;
  while (count > 1 && ((m.mant >> (4 * (15 - count))) & 0xF) == 0) --count;
  return std::min(count - 1, MostDecimals);
}

wchar_t *Put(const realtext::TText &text, wchar_t *buffer, long capacity) {
  const long n = std::min<long>(text.n, capacity - 1);
  for (long i = 0; i < n; ++i) buffer[i] = text.c[i];
  buffer[n] = 0;
  return buffer + n;
}

wchar_t *Overflow(wchar_t *buffer, long capacity, CZQPrintData *settings) {
  const long mark = std::max<long>(settings->CharWidth(PrintOverflowMark, false), 1);
  const long n = std::clamp<long>(settings->lengthLimit / mark, 1, capacity - 1);
  std::fill(buffer, buffer + n, PrintOverflowMark);
  buffer[n] = 0;
  settings->format = (settings->format & ~PrintStatusMask) | PrintStatusDidNotFit;
  return buffer + n;
}

}  // namespace

wchar_t *RealToFittedText(const zqreal *value, wchar_t *buffer, long capacity, CZQPrintData *settings) {
  wchar_t *end = RealToDisplayText(value, buffer, capacity, settings);
  if (!settings || !buffer || capacity <= 0 || settings->lengthLimit == PrintNoLimit) return end;
  if (WidthOf(buffer, settings) <= settings->lengthLimit) return end;
  if (!value || !zqIsFinite(value)) return Overflow(buffer, capacity, settings);
  zqreal x = *value;
  fNorm(ERNone, &x);
  const int64_t limit = settings->lengthLimit;
  settings->lengthLimit = PrintNoLimit;
  const int needed = NeededDecimals(&x);
  for (int decimals = needed; decimals >= 0; --decimals) {
    realtext::TText text;
    realtext::TOutcome outcome;
    realtext::WriteGeneral(&x, NotationScientific, decimals, settings, &text, &outcome);
    if (text.Width(settings) <= limit) {
      settings->lengthLimit = limit;
      const uint32_t rounded =
          decimals < needed || (outcome.status & PrintStatusRounded) ? uint32_t(PrintStatusRounded) : 0u;
      settings->format = (settings->format & ~PrintStatusMask) | rounded;
      return Put(text, buffer, capacity);
    }
  }
  settings->lengthLimit = limit;
  return Overflow(buffer, capacity, settings);
}
