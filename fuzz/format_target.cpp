// The display formatter. The first byte picks the digit grouping (its low nibble the separator
// set, 0 to 10), the second the length limit (0 none, else 1 to 40 characters) and the size of the
// output buffer (an exactly sized heap buffer of 1 to 32 characters); the rest is a number as text,
// read by the number scanner (so the value may carry up to 15 digits). The value is formatted in
// every notation, digit count and fraction setting.
#include <cstdlib>

#include "decimal/realtext.h"
#include "fuzz/support/fuzz_support.h"
#include "objects/language/scanreal.h"

namespace {

// The fraction settings: none, fractions, mixed fractions with parentheses.
constexpr uint32_t FractionSettings[] = {0, PrintFraction, PrintFraction | PrintMixedFraction | PrintFractionParens};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  const std::wstring text = fuzz::Utf8Text(data + 2, size - 2);
  zqreal value{};
  if (ScanRealLiteral(text.c_str(), &value, nullptr, false, nullptr) > ERInexact) return 0;
  // The scanner leaves the exponent for its callers to clamp; values beyond the range never
  // reach the formatter.
  if (value.exp > 49999 || value.exp < -49999) return 0;
  const long set = (data[0] & 0xF) % 11;
  const long limit = data[1] % 41;
  const long capacity = 1 + (data[1] >> 3) % DisplayTextCapacity;
  CZQPrintData settings;
  settings.decimalMark = modes::DecSeparators[set][0];
  settings.thousands = modes::ThousandsSeparators[set];
  if (limit > 0) settings.lengthLimit = limit;
  wchar_t *buffer = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * size_t(capacity)));
  for (uint32_t notation = 0; notation < 8; ++notation) {
    for (uint32_t digits = 0; digits < 12; ++digits) {
      for (uint32_t fraction : FractionSettings) {
        settings.format = notation << PrintNotationShift | digits << PrintDigitsShift | fraction | PrintLeadingZero;
        wchar_t *end = RealToDisplayText(&value, buffer, capacity, &settings);
        if (end < buffer || end >= buffer + capacity || *end != 0)
          fuzz::Fail("the formatter's text does not end within its buffer", text.c_str());
      }
    }
  }
  free(buffer);
  return 0;
}
