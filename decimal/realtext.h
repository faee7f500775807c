// The number-print settings and the number formatter that turns a real into its display text.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

// Fields of the format word of the print settings.
enum : uint32_t {
  PrintStatusRounded = 0x1,    // set by the formatter: the digits written lost information
  PrintStatusDidNotFit = 0x2,  // set by the formatter: no form met the length limit
  PrintStatusMask = 0x3,
  PrintNotationShift = 2,
  PrintNotationMask = 0x1C,
  PrintDigitsShift = 5,
  PrintDigitsMask = 0x1E0,
  PrintFraction = 0x200,        // a non-integer is written as a fraction
  PrintMixedFraction = 0x400,   // the whole part of a fraction apart
  PrintFractionParens = 0x800,  // parentheses around a fraction with a power-of-ten factor
  PrintLeadingZero = 0x2000,    // "0" before the decimal mark of a number below 1
  PrintAlwaysMark = 0x4000,     // the decimal mark even with no digits after it
  PrintFontShift = 15,
  PrintFontMask = 0x7F8000,
  PrintStandardWord = 0x2160,  // the standard notation with 11 digits and the leading zero
};

// The notations of the format word.
enum : uint32_t {
  NotationStandard = 0,
  NotationFixed = 1,
  NotationScientific = 2,
  NotationEngineering = 3,
  NotationSignificant = 4,
  NotationTrimmedFixed = 5,
  NotationStandardNoFraction = 6,  // 6 and 7: standard, never written as a fraction
};

// The result flags written for a fraction, and the indexes of its positions.
enum : uint8_t {
  FractionWritten = 0x01,
  FractionOpenParen = 0x02,
  FractionMixedParen = 0x04,
  FractionHasWhole = 0x08,
  FractionHasNumerator = 0x10,
  FractionHasDenominator = 0x20,
  FractionHasFactor = 0x40,
  FractionKeptFlag = 0x80,  // left as it was
};
enum : int {
  FractionWholeStart,
  FractionWholeEnd,
  FractionNumeratorStart,
  FractionNumeratorEnd,
  FractionDenominatorStart,
  FractionDenominatorEnd,
  FractionFactorStart,
  FractionFactorEnd,
  FractionPositionCount,
};

constexpr int64_t PrintNoLimit = INT64_MAX;
constexpr wchar_t PrintExponentMark = 0x1D07;
constexpr wchar_t PrintMinusSign = 0x2212;

// The settings of one formatting job. The default record holds the fixed standard settings: the
// decimal point, no digit grouping, no length limit, the standard format word.
class CZQPrintData {
 public:
  wchar_t decimalMark = L'.';
  wchar_t exponentMark = PrintExponentMark;
  wchar_t minusSign = PrintMinusSign;
  const wchar_t *thousands = nullptr;  // the grouping template; null for none
  int64_t lengthLimit = PrintNoLimit;  // in the units of CharWidth
  uint32_t format = PrintStandardWord;
  uint8_t resultFlags = 0;                         // fraction result flags
  uint16_t positions[FractionPositionCount] = {};  // character offsets of the parts of a fraction

  CZQPrintData() = default;
  virtual ~CZQPrintData() = default;
  // The width of one character against the length limit: 1, so the limit counts characters.
  virtual long CharWidth(wchar_t, bool) const { return 1; }
};

// The settings from the calculator's modes.
class CCalcPrintData : public CZQPrintData {
 public:
  wchar_t argumentSeparator = L',';
  const void *blankAfterSeparator = nullptr;  // non-null asks for a blank after argument separators

  // standard true: the fixed standard settings with the current separators; false: the current
  // notation, digits and grouping template. Both put the current font into the format word.
  explicit CCalcPrintData(bool standard);
};

// The calculator's number modes as the print settings read them.
struct TNumberModes {
  const wchar_t *decimalSeparator;
  const wchar_t *argumentSeparator;
  const wchar_t *thousandsSeparator;  // the grouping template; null for none
  uint32_t displayMode;               // the notation
  uint32_t displayPrecision;          // 11 with the standard notation
  uint32_t font;                      // the font size setting
};

// The current modes: those the calculator publishes (calc_services.h), else its start-up values
// with the separator set that groups no digits.
TNumberModes CurrentNumberModes();

namespace modes {
// Indexed by the separator setting 0-10; a null entry ends each table.
extern const wchar_t *const DecSeparators[12];
extern const wchar_t *const ArgSeparators[12];
extern const wchar_t *const ThousandsSeparators[12];
// The set with "." and "," and no grouping.
constexpr int ThousandsNormalValue = 3;
}  // namespace modes

// Writes the display text of value into buffer, at most capacity - 1 characters and a terminator
// (nothing when capacity <= 0): "+Inf", "-Inf" or "NaN" for the special values, else the number in
// the notation of the settings, fractions and degrees-minutes-seconds included. Updates the status
// bits of the format word and, for fractions, the result flags and positions. Returns the end of
// the text written.
wchar_t *RealToDisplayText(const zqreal *value, wchar_t *buffer, long capacity, CZQPrintData *settings);
// The same for settings whose status the caller does not read.
wchar_t *RealToDisplayText(const zqreal *value, wchar_t *buffer, long capacity, const CZQPrintData *settings);

// Room for the longest display text and its terminator.
constexpr long DisplayTextCapacity = 32;

// The mark that fills a width too narrow for any text of a number.
constexpr wchar_t PrintOverflowMark = L'#';

// Writes value within the settings' length limit so that the text never reads as another number:
// the text of RealToDisplayText when it fits; else the value in scientific notation with as many
// digits as fit (PrintStatusRounded set when digits were dropped); else, and for an infinity or
// not-a-number that does not fit, the overflow mark repeated over the width (at least once) with
// PrintStatusDidNotFit set. Without a length limit the same as RealToDisplayText.
wchar_t *RealToFittedText(const zqreal *value, wchar_t *buffer, long capacity, CZQPrintData *settings);
