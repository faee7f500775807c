// STRING: the text of any object in a number format chosen by the arguments.
#include <cstdlib>

#include "builtins/matrix_internal.h"
#include "builtins/strcmd.h"
#include "objects/print/print.h"

namespace {

// The format argument packs two choices: the remainder by 7 selects the notation, and the range
// (0-6, 7-13 or 14-20) selects no added fraction flag, fractions, or mixed fractions.
constexpr long long FormatMax = 20;
constexpr long long FormatsPerSet = 7;  // 0 keeps the current format, 1-6 choose one
constexpr long long FractionFormats = 7;
constexpr long long MixedFractionFormats = 14;
constexpr long long DigitsMax = 12;
constexpr long long SeparatorSetMax = 10;
constexpr long long WidthMax = 65535;
constexpr long long FontSizeMax = 7;

// Font flags of the format word.
enum : uint32_t {
  PrintSecondFace = 0x800000,
  PrintSlanted = 0x1000000,
  PrintThirdFace = 0x2000000,
};

// The range test reads *out only after MatInteger has succeeded. On a range failure *out is
// already overwritten, so callers use it only when the result is true.
bool Integer(const TZQObj *o, long long lo, long long hi, long long *out) {
  return MatInteger(o, out) && *out >= lo && *out <= hi;
}

// Clears the old digit field before the new one goes in, and masks the shifted value so that it
// cannot spill into neighbouring flags.
void SetDigits(CCalcPrintData *data, long long digits) {
  data->format = (data->format & ~PrintDigitsMask) | (uint32_t(digits) << PrintDigitsShift & PrintDigitsMask);
}

bool ReadFormat(const TZQObj *o, CCalcPrintData *data) {
  long long format;
  if (!Integer(o, 0, FormatMax, &format)) return false;
  // Format 16 gives 16 % 7 = 2, stored as notation 1, and lies in the top range, so both fraction
  // flags are set as well. A remainder of 0 leaves notation and digits as they were.
  const long long notation = format % FormatsPerSet;
  if (notation != 0) {
    data->format =
        (data->format & ~PrintNotationMask) | (uint32_t(notation - 1) << PrintNotationShift & PrintNotationMask);
    // A chosen notation takes its digits from the current modes; an explicit digits argument
    // replaces them later in CallSTRING.
    SetDigits(data, CurrentNumberModes().displayPrecision);
  }
  if (format >= FractionFormats) data->format |= PrintFraction;
  if (format >= MixedFractionFormats) data->format |= PrintMixedFraction;
  return true;
}

// A grouping pattern: a string, or -1 (kept) or a separator set 0-10.
bool ReadPattern(const TZQObj *o, CCalcPrintData *data) {
  if (o->Kind() == ZQObjString) {
    data->thousands = o->String()->Text();
    return true;
  }
  long long set;
  if (!Integer(o, -1, SeparatorSetMax, &set)) return false;
  if (set >= 0) data->thousands = modes::ThousandsSeparators[set];
  return true;
}

bool ReadSeparators(const TZQObj *o, CCalcPrintData *data) {
  if (o->Kind() != ZQObjList) return ReadPattern(o, data);
  const TZQObj::SList *parts = o->List();
  // The first list entry is required, so an empty list is refused; the marks and the leading-zero
  // switch may be left out.
  if (parts->Length() == 0 || !ReadPattern(parts->Item(0), data)) return false;
  if (parts->Length() > 1) {
    const TZQObj *marks = parts->Item(1);
    if (marks->Kind() != ZQObjString) return false;
    const wchar_t *t = marks->String()->Text();
    const long length = long(marks->String()->length);
    // Each mark is replaced only if the string reaches it: ",E" sets the decimal and exponent
    // marks and keeps the minus sign.
    if (length > 0) data->decimalMark = t[0];
    if (length > 1) data->exponentMark = t[1];
    if (length > 2) data->minusSign = t[2];
  }
  if (parts->Length() > 2) {
    zqreal zero;
    if (!MatRealNumber(parts->Item(2), &zero)) return false;
    if (zqIsZero(&zero)) {
      data->format &= ~PrintLeadingZero;
    } else {
      data->format |= PrintLeadingZero;
    }
  }
  return true;
}

bool ReadWidth(const TZQObj *o, CCalcPrintData *data) {
  long long value;
  if (o->Kind() != ZQObjList) {
    if (!Integer(o, 1, WidthMax, &value)) return false;
    data->lengthLimit = value;
    return true;
  }
  const TZQObj::SList *parts = o->List();
  if (parts->Length() == 0 || !Integer(parts->Item(0), 1, WidthMax, &value)) return false;
  data->lengthLimit = value;
  if (parts->Length() > 1) {
    if (!Integer(parts->Item(1), 0, FontSizeMax, &value)) return false;
    data->format = (data->format & ~PrintFontMask) | (uint32_t(value) << PrintFontShift & PrintFontMask);
  }
  const uint32_t flags[] = {PrintSecondFace, PrintSlanted, PrintThirdFace};
  // Entries 2 to 4 map to the three flags in order; the bound 5 keeps the index within the array,
  // and further entries are ignored. Zero clears a flag, anything else sets it.
  for (long k = 2; k < parts->Length() && k < 5; ++k) {
    if (!MatInteger(parts->Item(k), &value)) return false;
    if (value != 0) {
      data->format |= flags[k - 2];
    } else {
      data->format &= ~flags[k - 2];
    }
  }
  return true;
}

}  // namespace

TZQObj *CallSTRING(const TZQVarFuncDef *, const TZQObj **args, long n) {
  CCalcPrintData data(false);
  long long digits = -1;
  // The tests run from left to right and look at an argument only when n says it exists. A reader
  // may have changed data before it fails, but then nothing is printed.
  if ((n > 1 && !ReadFormat(args[1], &data)) || (n > 2 && !Integer(args[2], -1, DigitsMax, &digits)) ||
      (n > 3 && !ReadSeparators(args[3], &data)) || (n > 4 && !ReadWidth(args[4], &data))) {
    return TZQObj::NewError(ERInvalidInput);
  }
  // Has to follow ReadFormat, which writes the same digit field. The value -1, given or by
  // default, keeps what is there.
  if (digits >= 0) SetDigits(&data, digits);
  wchar_t *text = args[0]->print(&data, false);
  if (text == nullptr) return TZQObj::NewError(ERInsufisantMemory);
  TZQObj *s = TZQObj::NewString(text, -1);
  // The printed text belongs to this function; the string object is made from it before it is
  // freed.
  free(text);
  return s;
}
