// The fraction and degree-minute-second forms of the number formatter.
#include <algorithm>

#include "decimal/convert.h"
#include "decimal/realtext_internal.h"
#include "decimal/transcendental.h"

namespace realtext {
namespace {

uint32_t NotationOf(const CZQPrintData *s) { return (s->format & PrintNotationMask) >> PrintNotationShift; }
int DigitsOf(const CZQPrintData *s) { return static_cast<int>((s->format & PrintDigitsMask) >> PrintDigitsShift); }

// Refuses a fraction where the value lies below the last decimal of the notation: with 2 fixed
// digits, 0.05 (exp -2) passes and 0.001 (exp -3) does not.
bool FractionAllowed(uint32_t notation, int digits, int32_t exp) {
  switch (notation) {
    case NotationStandard:
      return true;
    case NotationFixed:
    case NotationSignificant:
    case NotationTrimmedFixed:
      return exp >= -digits;
    case NotationScientific:
    case NotationEngineering:
      return digits != 0;
    default:
      return false;
  }
}

// The power of ten of the tolerance of a fraction; below 1, since a tolerance of 1 or more would
// ask for a count of digits instead.
int32_t TolerancePower(uint32_t notation, int digits, int32_t exp) {
  int32_t power;
  switch (notation) {
    case NotationFixed:
    case NotationTrimmedFixed:
      // From 1 up, integer digits and decimals together stay within 12: exp 2 with 11 digits gives
      // -9.
      power = exp >= 0 ? -std::min<int32_t>(digits, 11 - exp) : -digits;
      break;
    case NotationScientific:
      power = -(digits + 1);
      break;
    case NotationEngineering: {
      // The mantissa's integer digits less one: exp 4 gives 1, and exp -4 gives 2, since 10^-4 is
      // 100 times 10^-6.
      const int32_t group = exp >= 0 ? exp % 3 : (3 - (-exp) % 3) % 3;
      power = -(group + 1 + 1 + digits);
      break;
    }
    default:
      power = exp >= 0 ? exp + 1 - digits : -digits;
      break;
  }
  // Fixed with 0 digits yields power 0 here, which becomes -1.
  return power < -1 ? power : -1;
}

// One part of a fraction: trimmed fixed with the caller's digits, no limit, no fraction.
void WritePart(const zqreal *part, const CZQPrintData *s, TText *out, TOutcome *outcome, int start, int end,
               uint8_t flag) {
  // A fresh record keeps lengthLimit at PrintNoLimit, so a part is never shortened on its own.
  // Clearing the fraction bits leaves plain number settings.
  CZQPrintData plain;
  plain.decimalMark = s->decimalMark;
  plain.exponentMark = s->exponentMark;
  plain.minusSign = s->minusSign;
  plain.thousands = s->thousands;
  plain.format = s->format & ~(PrintFraction | PrintMixedFraction);
  TText text;
  TOutcome ignored;
  WriteGeneral(part, NotationTrimmedFixed, DigitsOf(s), &plain, &text, &ignored);
  // The offsets enclose just the part, its own minus sign included; the end is exclusive, and
  // parentheses, plus and slash stay outside.
  outcome->positions[start] = static_cast<uint16_t>(out->n);
  out->Append(text);
  outcome->positions[end] = static_cast<uint16_t>(out->n);
  outcome->flags |= flag;
}

}  // namespace

// Every refusal comes before out or outcome is touched, so the caller can go on to the next form
// after false.
bool WriteFraction(const zqreal *x, const CZQPrintData *s, TText *out, TOutcome *outcome) {
  if (!(s->format & PrintFraction) || fiInteger(x)) return false;
  const uint32_t notation = NotationOf(s);
  const int digits = DigitsOf(s);
  const int32_t exp = zqIsZero(x) ? 0 : x->exp;
  if (!FractionAllowed(notation, digits, exp)) return false;
  const int32_t power = TolerancePower(notation, digits, exp);
  const zqreal tolerance = ZQRaw(ZQKindPos, power, uint64_t(1) << 56);
  const bool mixed = (s->format & PrintMixedFraction) != 0;
  // These defaults print as "0" when the conversion below is skipped: scientific with 3 digits has
  // power -4, so 0.00002 (exp -5) takes that path.
  zqreal whole = ZQ_0, numerator = ZQ_0, denominator = ZQ_1;
  // A value below the tolerance is the fraction 0.
  if (exp >= power) fToFract_L(x, &tolerance, mixed ? &whole : nullptr, &numerator, &denominator);
  out->n = 0;
  const bool hasWhole = mixed && !zqIsZero(&whole);
  // Without a whole part the numerator is written even when zero, so the text is never empty.
  // Whole 2, numerator 1 and denominator 2 give "2+1/2", in parentheses if PrintFractionParens is
  // set.
  const bool hasNumerator = !hasWhole || !zqIsZero(&numerator);
  const bool parenthesised = hasWhole && hasNumerator && (s->format & PrintFractionParens);
  if (parenthesised) {
    out->Put(L'(');
    outcome->flags |= FractionMixedParen;
  }
  if (hasWhole) {
    WritePart(&whole, s, out, outcome, FractionWholeStart, FractionWholeEnd, FractionHasWhole);
    // A negative numerator brings its own minus sign, which then stands in place of the plus.
    if (hasNumerator && !zqIsNeg(&numerator)) out->Put(L'+');
  }
  if (hasNumerator) {
    WritePart(&numerator, s, out, outcome, FractionNumeratorStart, FractionNumeratorEnd, FractionHasNumerator);
    if (fNE(&denominator, &ZQ_1)) {
      out->Put(L'/');
      WritePart(&denominator, s, out, outcome, FractionDenominatorStart, FractionDenominatorEnd,
                FractionHasDenominator);
    }
  }
  if (parenthesised) out->Put(L')');
  // Set for every fraction, even a bare "0"; a non-zero flags value is what makes
  // RealToDisplayText copy the positions.
  outcome->flags |= FractionWritten;
  return true;
}

// Applies only to values with the degree type bit and an exponent from -8 to 10; others return
// false and fall through to the general notation. The settings' length limit is not consulted
// here.
bool WriteDegrees(const zqreal *x, const CZQPrintData *s, TText *out, TOutcome *outcome) {
  if (!(x->type & ZQTypeDegree)) return false;
  const int32_t exp = zqIsZero(x) ? 0 : x->exp;
  if (exp < -8 || exp > 10) return false;
  zqreal degrees, fraction;
  int minutes = 0, seconds = 0;
  const bool negative = fToHMS2(x, &degrees, &minutes, &seconds, &fraction);
  out->n = 0;
  // A zero degrees part prints without a sign, so the minus must be put here: minus half a degree
  // starts with the minus sign and "0".
  if (negative && zqIsZero(&degrees)) out->Put(s->minusSign);
  CZQPrintData plain;
  plain.decimalMark = s->decimalMark;
  plain.exponentMark = s->exponentMark;
  plain.minusSign = s->minusSign;
  plain.thousands = s->thousands;
  plain.format = s->format & ~(PrintNotationMask | PrintFraction | PrintMixedFraction);
  TText text;
  // The caller's outcome is passed on, so rounding of the degrees reaches the status, unlike the
  // parts of a fraction.
  WriteGeneral(&degrees, NotationStandard, DigitsOf(s), &plain, &text, outcome);
  out->Append(text);
  out->Put(L'\u00B0');
  // Minutes and seconds take two places each, so 5 is written "05".
  out->Put(static_cast<wchar_t>(L'0' + minutes / 10 % 10));
  out->Put(static_cast<wchar_t>(L'0' + minutes % 10));
  out->Put(L'\u2032');
  out->Put(static_cast<wchar_t>(L'0' + seconds / 10 % 10));
  out->Put(static_cast<wchar_t>(L'0' + seconds % 10));
  if (!zqIsZero(&fraction)) {
    out->Put(s->decimalMark);
    // Fills the places between the mark and the first non-zero digit: exp -1 needs no zero, exp -3
    // needs two.
    for (int32_t z = -1; z > fraction.exp; --z) out->Put(L'0');
    // The 15 BCD digits occupy the low 60 bits with the leading one at bit 56. Masking after each
    // shift drops the digit just written, and the loop ends once the rest is zero, so no trailing
    // zeros appear.
    uint64_t mant = fraction.mant & ((uint64_t(1) << 60) - 1);
    while (mant) {
      out->Put(static_cast<wchar_t>(L'0' + (mant >> 56)));
      mant = (mant << 4) & ((uint64_t(1) << 60) - 1);
    }
  }
  out->Put(L'\u2033');
  return true;
}

}  // namespace realtext
