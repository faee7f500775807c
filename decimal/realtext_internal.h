// Shared pieces of the number formatter: the text being composed and the general notations.
#pragma once

#include <cstdint>

#include "decimal/realtext.h"

namespace realtext {

// A text being composed; longer than any display text. Characters beyond its room are dropped.
struct TText {
  static constexpr int Room = 160;
  wchar_t c[Room];
  int n = 0;
  void Put(wchar_t ch) {
    if (n < Room) c[n++] = ch;
  }
  void Put(const char *s) {
    while (*s) Put(static_cast<wchar_t>(*s++));
  }
  void Append(const TText &other) {
    for (int i = 0; i < other.n; ++i) Put(other.c[i]);
  }
  int64_t Width(const CZQPrintData *settings) const {
    int64_t w = 0;
    for (int i = 0; i < n; ++i) w += settings->CharWidth(c[i], false);
    return w;
  }
};

// What one formatting job reports besides its text.
struct TOutcome {
  uint32_t status = 0;
  uint8_t flags = 0;
  uint16_t positions[FractionPositionCount] = {};
};

// The text of a finite real by the general rules of the notation and digit count given, with the
// settings' marks, grouping and length limit. Adds the status bits to outcome.
void WriteGeneral(const zqreal *x, uint32_t notation, int digits, const CZQPrintData *settings, TText *out,
                  TOutcome *outcome);
// Writes x as a fraction; false (nothing written) when the settings ask for none or x is an integer.
bool WriteFraction(const zqreal *x, const CZQPrintData *settings, TText *out, TOutcome *outcome);
// Writes a real that carries the degree mark as degrees, minutes and seconds; false when its
// exponent is out of the range of that form.
bool WriteDegrees(const zqreal *x, const CZQPrintData *settings, TText *out, TOutcome *outcome);

}  // namespace realtext
