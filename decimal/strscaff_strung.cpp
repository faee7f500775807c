// The display text of one real, and segmented strings.
#include <climits>

#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "decimal/strscaff.h"
#include "decimal/strscaff_standin.h"
#include "runtime/wstring2.h"

namespace {

// Turns a real into display text by filling a settings record and passing it to the formatter, and
// walks through separated strings. The CStrung constructors go through Set, while CExactlyStrung
// builds its own format word so that display flags play no part. Advance runs Next on a copy of
// the cursor, so measuring and pasting split a string alike.
constexpr uint32_t StandardDigits = 11;
// The format word bits kept for the plain standard format: the leading zero and the font.
constexpr uint32_t PlainStandardKeep = 0x7FA1E0 & ~PrintDigitsMask;

uint32_t FontBits(unsigned font) { return font << PrintFontShift & PrintFontMask; }

}  // namespace

unsigned TStrung::Font(unsigned flags) {
  // The flag is needed because a low byte of 0 is itself a font that can be asked for.
  return (flags & DisplayFontGiven) ? (flags & 0xFF) : CurrentNumberModes().font;
}

void TStrung::Set(const zqreal &value, long maxLength, unsigned flags) {
  CCalcPrintData settings(false);
  if (flags & DisplayNoThousands) settings.thousands = nullptr;
  settings.exponentMark = PrintExponentMark;
  settings.minusSign = PrintMinusSign;
  settings.lengthLimit = maxLength;
  // The old font bits are cleared before the new ones go in, as an OR alone would mix the two.
  // This comes before the plain standard step, which keeps the font.
  uint32_t format = (settings.format & ~PrintFontMask) | FontBits(Font(flags));
  // The plain standard format shows the standard digit count whatever the display mode's digits.
  if (flags & DisplayPlainStandard) format = (format & PlainStandardKeep) | StandardDigits << PrintDigitsShift;
  settings.format = format;
  if (flags & DisplayFitted)
    RealToFittedText(&value, text, StrungSize, &settings);
  else
    RealToDisplayText(&value, text, StrungSize, &settings);
}

CStrung::CStrung(const zqreal &value, long maxLength, unsigned flags) { Set(value, maxLength, flags); }

CStrung::CStrung(uint64_t packed, long maxLength, unsigned flags) {
  zqreal value;
  fUnpack(packed, &value);
  Set(value, maxLength, flags);
}

CExactlyStrung::CExactlyStrung(const zqreal &value) {
  CCalcPrintData settings(true);
  settings.thousands = nullptr;
  settings.lengthLimit = PrintNoLimit;
  settings.format = StandardDigits << PrintDigitsShift | PrintLeadingZero | FontBits(CurrentNumberModes().font);
  RealToDisplayText(&value, text, StrungSize, &settings);
}

wchar_t *ExactlyStrung(const zqreal &value) {
  const CExactlyStrung text(value);
  // The local text ends with this function, so the caller gets a copy.
  return wcsdup2(text.text, StrungSize);
}

long CSegmentedStrBase::Next(const wchar_t *&start) {
  start = position;
  if (!position) return 0;
  const wchar_t *p = position;
  while (*p && *p != separator) ++p;
  const long length = static_cast<long>(p - position);
  // The cursor steps over a separator but stays on a terminator, so further calls return 0.
  // "ab,,c" gives lengths 2, 0 and 1; after "a," the cursor rests on the terminator, and loops
  // that test for it see no empty last segment.
  position = *p ? p + 1 : p;
  return length;
}

long CSegmentedStrBase::Advance(unsigned font) const {
  CSegmentedStrBase rest = *this;
  long total = 0;
  while (rest.position && *rest.position) {
    const wchar_t *segment;
    const long length = rest.Next(segment);
    if (length > 0) total += DisplayTextAdvance(segment, length, font);
  }
  return total;
}
