// Decimal floats at the boundary of the computer-algebra engine.
//
// The engine computes with binary doubles; the calculator writes and shows 12-digit decimal reals.
// This library does the translating in both directions without knowing the engine: it scans
// numbers written in calculator syntax (the minus sign U+2212, the exponent mark U+1D07, a comma as
// decimal separator, degrees-minutes-seconds), prints decimal reals as the engine shows its floats,
// rewrites whole texts for the engine and back, and prints doubles compactly for the axes of plots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "decimal/zqreal.h"

namespace zqcas {

// ---- Print settings ---------------------------------------------------------------------------

// The print settings that every engine context keeps, and their defaults (also those of the
// process-wide record that serves when no context is given).
struct TCasPrintSettings {
  // The decimal point "." in the low byte, 0 in the next, the exponent mark "E" in the third and
  // a blank in the top byte.
  int decimalPoint = 0x2045002E;
  int mantissa = 0x0F0C;     // the significant digits shown (low byte), the digits worked with (times 256)
  int flags = 0;             // the notation and its digit count, as the format word holds them: standard
  bool printDouble = false;  // doubles print through the decimal printer
};
static_assert((TCasPrintSettings{}.mantissa & 0xFF) == 12, "the CAS shows the calculator's 12 digits");
static_assert((TCasPrintSettings{}.flags & PrintNotationMask) >> PrintNotationShift == NotationStandard,
              "the CAS prints in the standard notation");

// The settings of the scanner: the separators of the current separator mode, the exponent mark
// U+1D07, the minus sign U+2212, no digit groups, no width limit, the standard format word.
CCalcPrintData ScanSettings();
// The same with "e" as exponent mark: the settings of the float printer.
CCalcPrintData PrintSettings();

// ---- Scanning ---------------------------------------------------------------------------------

// Reads the UTF-8 number at text into *out, unrounded: "+Inf", "-Inf", "Inf", "NaN", or an optional
// minus sign of the settings, digits with at most one decimal separator, then degrees-minutes-
// seconds (12°30′15.5″) or an exponent ("e", "E" or the settings' mark, an optional minus sign,
// digits). end, when not null, receives where reading stopped; with wholeText a character left is
// error 22. Codes: 0, 19 exponent out of range, 20 second separator, 21 no number, 22 malformed
// degrees or text left over; on every error *out is not-a-number (all zero).
Errors parse_bcd_string(const char *text, zqreal *out, const char **end, bool wholeText, const CZQPrintData &settings);
// The whole text as a CAS float word rounded to 12 digits, scanned with ScanSettings(); the
// not-a-number word when it is not one number. code, when not null, receives the scanner's code.
giac_bcdfloat strtobcd(const char *text, const char **end, Errors *code = nullptr);

// ---- Printing ---------------------------------------------------------------------------------

// Room for the text of any word.
inline constexpr long FloatTextCapacity = 64;

// The display text of x under the settings, as UTF-8 into buffer (at most capacity - 1 bytes and
// a zero). Returns the position of the zero.
char *format_bcd(const zqreal *x, char *buffer, long capacity, const CZQPrintData &settings);
// The text of a word under PrintSettings(): "+Inf", "-Inf", "NaN", plain digits for exponents 0 to
// 11, "0." and zeros for small values that fit 12 places, else "d.ddde−n".
void print_float(giac_bcdfloat word, char (&buffer)[FloatTextCapacity]);
// The engine's text of a decimal float under a context's print settings: rounded to the digits
// shown (the low byte of the mantissa setting, 1 to 12; 12 for any other value), in the notation
// of the flags setting with its digit count; in the standard notation an integral value in the
// int range as "%d." ("3.", "-12."), anything else as print_float writes it. (The engine's library
// has a function of this name in its own namespace, for its own float type; this one is the
// bridge's.)
std::string print_FLOAT_(giac_bcdfloat word, const TCasPrintSettings &settings);

// ---- Texts for and from the engine --------------------------------------------------------------

// Rewrites the calculator's imaginary unit U+E003, outside string literals, as the engine's "%i"
// (which its parser reads in every mode, where it reads no U+E003), with a "*" before a name or a
// number that follows it. Other text is unchanged.
std::string UnitsForEngine(std::string_view utf8);
// Rewrites calculator number syntax for the engine, outside string literals: every number that
// uses the exponent mark U+1D07, the degree sign or (in a comma separator mode) a decimal comma is
// scanned and written back as an engine float ("1.25e3"); every U+2212 becomes "-"; the imaginary
// unit is written as UnitsForEngine writes it. Other text is unchanged.
std::string TextForEngine(std::string_view utf8);
// The decimal exponents within which a double holds a 12-digit decimal (the engine's doubles keep
// 47 bits, fewer below the normal range); approximate numbers beyond rest as long floats.
inline constexpr int32_t DoubleExponentLimit = 300;
// The digits of a number text that the engine reads as a long float.
inline constexpr int LongFloatDigits = 18;
// Rewrites number tokens beyond DoubleExponentLimit ("1e400") with LongFloatDigits digits, so that
// the engine reads them as long floats instead of an infinite or zero double. Other text is
// unchanged.
std::string WideRangeLiterals(std::string_view utf8);
// Rewrites the engine's printed floats (number tokens with a "." or an exponent, outside string
// literals; long floats too) as print_FLOAT_ prints their 12-digit decimals under the settings.
std::string TextFromEngine(std::string_view utf8, const TCasPrintSettings &settings);

// ---- Axis numbers -----------------------------------------------------------------------------

// A double compactly for the axes of plots: magnitudes from 1e-4 on as "%.5g"; smaller ones
// (zero, not-a-number) rounded to 5 significant digits in the standard display form with the
// exponent mark U+1D07 and the minus sign U+2212. Writes at most size - 1 characters and a zero
// (nothing when size < 1); returns buffer.
wchar_t *DoubleToText(double value, wchar_t *buffer, long size);

}  // namespace zqcas
