// The number scanner. The first byte picks the settings (bit 0 the comma as decimal mark, bit 1
// the letter "e" as the only extra exponent mark instead of the display's, bit 2 the ASCII minus,
// bit 3 whole-text mode), the rest is UTF-8 text. The end the scanner reports must lie within the
// text, and what it accepts must be a well-formed real once rounded to user precision, as every
// caller rounds it (the scanner itself leaves the exponent unclamped).
#include "decimal/realtext.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/pending_faults.h"
#include "objects/language/scanreal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::wstring text = fuzz::Utf8Text(data + 1, size - 1);
  CZQPrintData settings;
  if (mode & 1) settings.decimalMark = L',';
  if (mode & 2) settings.exponentMark = L'e';
  if (mode & 4) settings.minusSign = L'-';
  zqreal value{};
  const wchar_t *end = nullptr;
  const Errors e = ScanRealLiteral(text.c_str(), &value, &end, (mode & 8) != 0, &settings);
  if (end != nullptr && (end < text.c_str() || end > text.c_str() + text.size()))
    fuzz::Fail("the scanner's end lies outside the text", text.c_str());
  if (e > ERInexact) {
    if (!zqIsNaN(&value)) fuzz::Fail("a failed scan left a number", text.c_str());
    return 0;
  }
  fNorm_L(ERNone, &value);
  if (fuzz::MalformedReal(&value)) fuzz::Fail("the scanner made a malformed real", text.c_str());
  wchar_t shown[DisplayTextCapacity];
  RealToDisplayText(&value, shown, DisplayTextCapacity, &settings);
  return 0;
}
