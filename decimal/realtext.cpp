// The number formatter's entry point and the print settings built from the calculator's modes.
#include "decimal/realtext.h"

#include "decimal/realtext_internal.h"
#include "runtime/calc_services.h"

namespace modes {
// The three tables run in parallel, so one index must be used for all of them. Where the decimal
// mark is a comma (4 to 8), the argument separator is a semicolon, which keeps the two apart.
const wchar_t *const DecSeparators[12] = {L".", L".", L".", L".", L",", L",", L",", L",", L",", L".", L".", nullptr};
const wchar_t *const ArgSeparators[12] = {L",", L",", L",", L",", L";", L";", L";", L";", L";", L",", L",", nullptr};
// Each entry is a sample number read from its right end: only the places of the separators count,
// not the digit values. "1,23,45,67,89,012" separates with 3, 5, 7, 9 and 11 digits to the right.
const wchar_t *const ThousandsSeparators[12] = {
    L"123\uFE50456\uFE50789\uFE50012",
    L"123'456'789'012",
    L"123\u2009456\u2009789\u2009012",
    L"123456789012",
    L"123\uFE52456\uFE52789\uFE52012",
    L"123'456'789'012",
    L"123\u2009456\u2009789\u2009012",
    L"123\u02D9456\u02D9789\u02D9012",
    L"123456789012",
    L"1234,5678,9012",
    L"1,23,45,67,89,012",
    nullptr,
};
}  // namespace modes

TNumberModes CurrentNumberModes() {
  if (CalcServices != nullptr && CalcServices->numberModes != nullptr) return *CalcServices->numberModes;
  const int set = modes::ThousandsNormalValue;
  return TNumberModes{modes::DecSeparators[set], modes::ArgSeparators[set], nullptr, 0, 11, 3};
}

CCalcPrintData::CCalcPrintData(bool standard) {
  const TNumberModes current = CurrentNumberModes();
  // Only the first character of each separator is taken, and the pointers are read unchecked, so
  // the modes must supply non-null strings.
  decimalMark = current.decimalSeparator[0];
  argumentSeparator = current.argumentSeparator[0];
  if (standard) {
    format = PrintStandardWord;
  } else {
    thousands = current.thousandsSeparator;
    // The standard notation ignores displayPrecision. Fixed with 2 digits gives 0x4 | 0x40 |
    // 0x2000 = 0x2044; the masks keep an oversized setting out of the neighbouring fields.
    const uint32_t digits = current.displayMode == NotationStandard ? 11 : current.displayPrecision;
    format = (current.displayMode << PrintNotationShift & PrintNotationMask) |
             (digits << PrintDigitsShift & PrintDigitsMask) | PrintLeadingZero;
  }
  format = (format & ~PrintFontMask) | (current.font << PrintFontShift & PrintFontMask);
}

namespace {

void Format(const zqreal *value, const CZQPrintData *s, realtext::TText *text, realtext::TOutcome *outcome) {
  if (!value || zqIsNaN(value)) {
    text->Put("NaN");
  } else if (value->kind == ZQKindPInf) {
    text->Put("+Inf");
  } else if (value->kind == ZQKindNInf) {
    text->Put("-Inf");
  } else if (!zqIsFinite(value)) {
    text->Put("NaN");
  } else if (!realtext::WriteFraction(value, s, text, outcome) && !realtext::WriteDegrees(value, s, text, outcome)) {
    const uint32_t notation = (s->format & PrintNotationMask) >> PrintNotationShift;
    const int digits = static_cast<int>((s->format & PrintDigitsMask) >> PrintDigitsShift);
    realtext::WriteGeneral(value, notation, digits, s, text, outcome);
  }
}

// Needs a capacity of at least 1. A longer text is cut: with capacity 4, three characters and the
// terminator are written, and the result points at that terminator.
wchar_t *CopyOut(const realtext::TText &text, wchar_t *buffer, long capacity) {
  const long n = text.n < capacity - 1 ? text.n : capacity - 1;
  for (long i = 0; i < n; ++i) buffer[i] = text.c[i];
  buffer[n] = 0;
  return buffer + n;
}

}  // namespace

wchar_t *RealToDisplayText(const zqreal *value, wchar_t *buffer, long capacity, CZQPrintData *settings) {
  // The cast selects the const overload; passing settings itself would call this function again
  // without end.
  if (!settings) return RealToDisplayText(value, buffer, capacity, static_cast<const CZQPrintData *>(nullptr));
  if (!buffer || capacity <= 0) return buffer;
  realtext::TText text;
  realtext::TOutcome outcome;
  Format(value, settings, &text, &outcome);
  // Status bits from an earlier call are replaced, not accumulated.
  settings->format = (settings->format & ~PrintStatusMask) | outcome.status;
  settings->resultFlags = static_cast<uint8_t>((settings->resultFlags & FractionKeptFlag) | outcome.flags);
  // Without a fraction the old positions stay, so they mean something only under their flags. They
  // are offsets into the text before CopyOut cuts it.
  if (outcome.flags) {
    for (int i = 0; i < FractionPositionCount; ++i) settings->positions[i] = outcome.positions[i];
  }
  return CopyOut(text, buffer, capacity);
}

wchar_t *RealToDisplayText(const zqreal *value, wchar_t *buffer, long capacity, const CZQPrintData *settings) {
  if (!buffer || capacity <= 0) return buffer;
  const CZQPrintData standard;
  realtext::TText text;
  realtext::TOutcome outcome;
  Format(value, settings ? settings : &standard, &text, &outcome);
  return CopyOut(text, buffer, capacity);
}
