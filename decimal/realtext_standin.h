// The number-print settings and the number formatter, as the firmware calls them.
//
// The calculator's full formatter (fixed, scientific, engineering, fraction and degree forms, digit
// grouping) and the calculator's modes come with the calculator core; until then this file gives
// their declarations with the standard format only, and the calculator's start-up number modes.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

// Fields of the format word of the print settings.
enum : uint32_t {
  PrintNotationShift = 2,
  PrintNotationMask = 0x1C,  // 0 the standard format
  PrintDigitsShift = 5,
  PrintDigitsMask = 0x1E0,
  PrintFractionParens = 0x800,
  PrintLeadingZero = 0x2000,   // "0" before the decimal mark of a number below 1
  PrintAlwaysMark = 0x4000,    // the decimal mark even with no digits after it
  PrintFontShift = 15,
  PrintFontMask = 0x7F8000,
  PrintStandardWord = 0x2160,  // the standard format with 11 digits and the leading zero
};

constexpr int64_t PrintNoLimit = INT64_MAX;
constexpr wchar_t PrintExponentMark = 0x1D07;
constexpr wchar_t PrintMinusSign = 0x2212;

// The settings of one formatting job. The default record holds the fixed standard settings: the
// decimal point, no thousands separator, no length limit, the standard format word.
class CZQPrintData {
 public:
  wchar_t decimalMark = L'.';
  wchar_t exponentMark = PrintExponentMark;
  wchar_t minusSign = PrintMinusSign;
  const wchar_t *thousands = nullptr;  // the digit-grouping entry; null for none
  int64_t lengthLimit = PrintNoLimit;  // in the units of CharWidth
  uint32_t format = PrintStandardWord;

  CZQPrintData() = default;
  virtual ~CZQPrintData() = default;
  // The width of one character against the length limit: 1, so the limit counts characters.
  virtual long CharWidth(wchar_t character, bool other) const { return 1; }
};

// The settings from the calculator's modes.
class CCalcPrintData : public CZQPrintData {
 public:
  wchar_t argumentSeparator = L',';
  const void *blankAfterSeparator = nullptr;  // non-null asks for a blank after argument separators

  // standard true: the fixed standard settings with the current separators; false: the current
  // number format, digits and thousands separator. Both put the current font into the format word.
  explicit CCalcPrintData(bool standard);
};

// The calculator's number modes as the print settings read them.
struct TNumberModes {
  const wchar_t *decimalSeparator;
  const wchar_t *argumentSeparator;
  const wchar_t *thousandsSeparator;  // null for none
  uint32_t displayMode;               // 0 the standard format
  uint32_t displayPrecision;          // 11 with the standard format
  uint32_t font;                      // the font size setting
};

// The current modes. Until the calculator object holds them these are its start-up values, with the
// separator set that groups no digits.
TNumberModes CurrentNumberModes();

// Writes the display text of value into buffer, at most capacity - 1 characters and a terminator
// (nothing when capacity <= 0): "+Inf", "-Inf" or "NaN" for the special values, else the standard
// format with the settings' decimal mark, exponent mark and minus sign: rounded half away from zero
// to digit count + 1 (at most 12) significant digits, no trailing zeros, positional from 1E-4 to
// below 1E12 and with the exponent mark otherwise. With a length limit fewer digits are shown until
// the text fits; when none fits the full text is written. Returns the end of the text written.
wchar_t *RealToDisplayText(const zqreal *value, wchar_t *buffer, long capacity,
                           const CZQPrintData *settings);

// Room for the longest display text and its terminator.
constexpr long DisplayTextCapacity = 32;
