// The printer of decimal floats: the display formatter's text, written as UTF-8.
#include <climits>
#include <cstdio>

#include "decfloat/decfloat.h"
#include "decimal/convert.h"
#include "runtime/textconv.h"

namespace zqcas {

// Turns decimal reals into UTF-8 text. A packed word is expanded, the display formatter writes it
// as wide characters, and format_bcd encodes those into the caller's buffer; print_FLOAT_ first
// applies a context's digit count and notation.
CCalcPrintData ScanSettings() { return CCalcPrintData(true); }

CCalcPrintData PrintSettings() {
  CCalcPrintData settings(true);
  settings.exponentMark = L'e';
  return settings;
}

char *format_bcd(const zqreal *x, char *buffer, long capacity, const CZQPrintData &settings) {
  if (capacity <= 0) return buffer;
  wchar_t wide[DisplayTextCapacity];
  RealToDisplayText(x, wide, DisplayTextCapacity, &settings);
  char *out = buffer;
  char *const last = buffer + capacity - 1;
  for (const wchar_t *p = wide; *p != 0; ++p) {
    char bytes[4];
    const long n = Utf8EncodeChar(uint32_t(*p), bytes);
    // A character that does not fit whole ends the text, so the buffer never closes on part of a
    // UTF-8 sequence.
    if (last - out < n) break;
    for (long i = 0; i < n; ++i) *out++ = bytes[i];
  }
  *out = 0;
  return out;
}

void print_float(giac_bcdfloat word, char (&buffer)[FloatTextCapacity]) {
  zqreal x;
  fExpand(word, &x);
  format_bcd(&x, buffer, FloatTextCapacity, PrintSettings());
}

namespace {

constexpr uint32_t NotationFields = PrintNotationMask | PrintDigitsMask;

// The significant digits a print shows.
long ShownDigits(const TCasPrintSettings &settings) {
  const long digits = settings.mantissa & 0xFF;
  return digits >= 1 && digits <= 12 ? digits : 12;
}

}  // namespace

std::string print_FLOAT_(giac_bcdfloat word, const TCasPrintSettings &settings) {
  zqreal x;
  fExpand(word, &x);
  // Rounding has to precede the integral test: with 3 digits shown, 2.9996 becomes 3.00 and prints
  // as "3.".
  if (zqIsFinite(&x) && ShownDigits(settings) < 12) firnd(&x, ShownDigits(settings), &x, true);
  CCalcPrintData print = PrintSettings();
  const uint32_t notation = uint32_t(settings.flags) & NotationFields;
  if ((notation & PrintNotationMask) != 0) {
    print.format = (print.format & ~NotationFields) | notation;
  } else if (zqIsFinite(&x)) {
    // Integral values in the int range keep the engine's mark of a float: a trailing point.
    const int whole = fZQToInt(&x);
    zqreal negated, fraction;
    fi32ToZQ(whole, &negated);
    fichs2(&negated, &negated);
    // The remainder decides, not the conversion: a value with a fraction or outside the int range
    // equals no int, so something is left and the formatter prints it.
    fNorm_L(fiadd(&x, &negated, &fraction), &fraction);
    if (zqIsZero(&fraction)) {
      char text[16];
      snprintf(text, sizeof text, "%d.", whole);
      return text;
    }
  }
  char buffer[FloatTextCapacity];
  format_bcd(&x, buffer, FloatTextCapacity, print);
  return buffer;
}

}  // namespace zqcas
