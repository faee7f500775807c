// Printing of reals, integers, complex numbers and matrices.
#include "decimal/complex.h"
#include "decimal/constants.h"
#include "decimal/transcendental.h"
#include "objects/print/print_internal.h"
#include "runtime/calc_services.h"

namespace {

// Turns numeric values into text at the end of the output buffer. Reals go through
// RealToDisplayText; a complex value is written as a pair, in polar form or as a sum, each part
// again as a real; a matrix prints its elements by the same two routes, while integers are
// converted digit by digit here. The object's display bits reach the formatter in the type byte of
// a copied real. The fraction parentheses flag lasts for one number: PrintPart sets it and
// PrintRealValue clears it.
constexpr wchar_t ImaginaryUnit = 0xE003;
constexpr wchar_t AngleSign = 0x2221;
constexpr wchar_t MinusSign = 0x2212;
constexpr int MaxWordBits = 64;

// The sign is not compared, so -1 passes as well; PrintSum tests the sign separately.
bool IsOne(const zqreal *x) { return zqIsFinite(x) && x->exp == ZQ_1.exp && x->mant == ZQ_1.mant; }

// The value with the object's display flags put into its type byte.
zqreal Flagged(const zqreal *x, uint8_t flags) {
  zqreal r = *x;
  r.type = uint8_t((r.type & ~(ZQObjDMS | ZQObjPolar)) | (flags & (ZQObjDMS | ZQObjPolar)));
  return r;
}

bool PrintPart(const zqreal *x, uint8_t flags, TPrintStruct *out) {
  // Set again for each part, because PrintRealValue clears the flag after the previous one.
  out->printData->format |= PrintFractionParens;
  const zqreal v = Flagged(x, flags);
  return PrintRealValue(&v, out);
}

bool PairsWanted(const TPrintStruct *out) { return (out->flags & PrintComplexPairs) != 0; }

bool PrintPair(const ZQ_Complex *value, uint8_t flags, TPrintStruct *out) {
  return out->Add(L'(') && PrintPart(&value->re, flags, out) && out->Add(out->printData->argumentSeparator) &&
         PrintPart(&value->im, flags, out) && out->Add(L')');
}

bool PrintPolar(const ZQ_Complex *value, uint8_t flags, TPrintStruct *out) {
  ZQ_Complex polar;
  // Degrees-minutes-seconds display forces degrees; otherwise the calculator's angle setting
  // applies, or radians when no services are installed.
  const int mode = (flags & ZQObjDMS) != 0   ? int(AngleDegrees)
                   : CalcServices != nullptr ? int(CalcServices->angleMode)
                                             : int(AngleRadians);
  cComplexInPolar(value, &polar, TAngleMode(mode));
  fNorm_L(ERNone, &polar.re);
  fNorm_L(ERNone, &polar.im);
  // With a zero angle only the magnitude is written, without angle sign or parentheses. The
  // degrees-minutes-seconds bit is removed from the magnitude here and below, since only the angle
  // is an angle.
  if (zqIsZero(&polar.im)) return PrintPart(&polar.re, uint8_t(flags & ~ZQObjDMS), out);
  const bool parens = PairsWanted(out);
  return (!parens || out->Add(L'(')) && PrintPart(&polar.re, uint8_t(flags & ~ZQObjDMS), out) && out->Add(AngleSign) &&
         PrintPart(&polar.im, flags, out) && (!parens || out->Add(L')'));
}

bool PrintSum(const ZQ_Complex *value, uint8_t flags, TPrintStruct *out) {
  const bool hasReal = !zqIsZero(&value->re);
  if (hasReal && !PrintPart(&value->re, flags, out)) return false;
  if (zqIsZero(&value->im)) return true;
  const bool negative = zqIsNeg(&value->im);
  // A coefficient of one is left out: 3+1i gives "3+" and the unit, -1i without a real part gives
  // "-" and the unit.
  if (IsOne(&value->im)) {
    if ((negative || hasReal) && !out->Add(negative ? L'-' : L'+')) return false;
    return out->Add(ImaginaryUnit);
  }
  if (hasReal) {
    zqreal magnitude = value->im;
    // The sign is written as the operator, so the number itself must be positive: 3-2i gives
    // "3-2*" and the unit, where the unchanged value would bring a second minus.
    if (negative) magnitude.kind = ZQKindPos;
    if (!out->Add(negative ? L'-' : L'+') || !PrintPart(&magnitude, flags, out)) return false;
  } else if (!PrintPart(&value->im, flags, out)) {
    return false;
  }
  return out->Add(L'*') && out->Add(ImaginaryUnit);
}

}  // namespace

bool PrintRealValue(const zqreal *value, TPrintStruct *out) {
  wchar_t text[DisplayTextCapacity];
  RealToDisplayText(value, text, DisplayTextCapacity, out->printData);
  // Cleared before the text is added, so the flag does not stay set when Add fails.
  out->printData->format &= ~uint32_t(PrintFractionParens);
  return out->Add(text);
}

bool ComplexPrintsAsSum(const ZQ_Complex *value, uint8_t flags, const TPrintStruct *out) {
  if ((flags & ZQObjPolar) != 0 || PairsWanted(out)) return false;
  return !zqIsZero(&value->re) && !zqIsZero(&value->im);
}

bool PrintComplexValue(const ZQ_Complex *value, uint8_t flags, TPrintStruct *out) {
  // This must come before the zero test, or a complex zero would print as 0 instead of the pair
  // (0,0).
  if ((flags & ZQObjPolar) == 0 && zqIsZero(&value->im) && (out->flags & PrintComplexKind) != 0)
    return PrintPair(value, flags, out);
  if (zqIsZero(&value->re) && zqIsZero(&value->im)) return out->Add(L'0');
  if ((flags & ZQObjPolar) != 0) return PrintPolar(value, flags, out);
  if (!PairsWanted(out)) return PrintSum(value, flags, out);
  if (zqIsZero(&value->im)) return PrintPart(&value->re, flags, out);
  return PrintPair(value, flags, out);
}

bool PrintInteger(const TZQObj *obj, TPrintStruct *out) {
  const TZQObj::SInt *n = obj->Int();
  const TCalcServices *calc = CalcServices;
  const int baseCode = n->Base();
  // Base codes are one above the index into Radix and "bodh"; without a code the calculator's base
  // is used, or index 2, decimal, without services.
  const int base = baseCode >= ZQBaseBinary && baseCode <= ZQBaseHex ? baseCode - 1
                   : calc != nullptr                                 ? calc->integerBase & 3
                                                                     : 2;
  // The sign of the size marks a signed word and its magnitude is the bit count; 0 stands for 64
  // unsigned bits.
  const int size = n->Bits() != 0 ? n->Bits() : MaxWordBits;
  const int bits = size < 0 ? -size : size;
  // A shift by 64 is undefined in C++, so the full word gets its mask separately.
  const uint64_t mask = bits >= MaxWordBits ? ~uint64_t(0) : (uint64_t(1) << bits) - 1;
  uint64_t value = n->word & mask;
  const bool negative = size < 0 && ((value >> (bits - 1)) & 1) != 0;
  // Two's complement within the word: for size -8 and word 0xFF the top bit is set and (~0xFF + 1)
  // & 0xFF is 1, printed after a minus sign.
  if (negative) value = (~value + 1) & mask;
  if (!out->Add(L'#') || (negative && !out->Add(MinusSign))) return false;
  static const unsigned Radix[4] = {2, 8, 10, 16};
  wchar_t digits[MaxWordBits + 1];
  long i = MaxWordBits;
  digits[i] = 0;
  do {
    digits[--i] = L"0123456789ABCDEF"[value % Radix[base]];
    value /= Radix[base];
  } while (value != 0);
  if (!out->Add(digits + i)) return false;
  int defaultSize = calc != nullptr ? calc->integerWordSize : 0;
  if (defaultSize == 0) defaultSize = MaxWordBits;
  // The size is written only when it differs from the default, signed sizes with a minus: size -8
  // gives ":-8".
  if (size != defaultSize) {
    if (!out->Add(L':') || (size < 0 && !out->Add(L'-'))) return false;
    wchar_t sizeText[4] = {0, 0, 0, 0};
    if (bits >= 10) {
      sizeText[0] = wchar_t(L'0' + bits / 10);
      sizeText[1] = wchar_t(L'0' + bits % 10);
    } else {
      sizeText[0] = wchar_t(L'0' + bits);
    }
    if (!out->Add(sizeText)) return false;
  }
  return out->Add(L"bodh"[base]);
}

bool PrintMatrix(const TZQObj *obj, TPrintStruct *out) {
  const TZQMatrice *m = obj->Matrix();
  const uint8_t flags = uint8_t(obj->type & (ZQObjDMS | ZQObjPolar));
  if (!out->Add(L'[')) return false;
  for (long r = 0; r < m->rows; ++r) {
    if (r > 0 && !out->Add(out->printData->argumentSeparator)) return false;
    // Rows get their own brackets only with two dimensions, as in [[1,2],[3,4]]; otherwise all
    // elements share the outer pair.
    if (m->dims == 2 && !out->Add(L'[')) return false;
    for (long c = 0; c < m->cols; ++c) {
      if (c > 0 && !PrintSeparator(out, true)) return false;
      ZQ_Complex z;
      if (m->get(r * long(m->cols) + c, &z) != ERNone) return false;
      // Elements are always fetched as complex; in a real matrix only the real part is printed, so
      // the complex forms never apply.
      const bool ok = m->IsComplex() ? PrintComplexValue(&z, flags, out) : [&] {
        const zqreal v = Flagged(&z.re, flags);
        return PrintRealValue(&v, out);
      }();
      if (!ok) return false;
    }
    if (m->dims == 2 && !out->Add(L']')) return false;
  }
  return out->Add(L']');
}
