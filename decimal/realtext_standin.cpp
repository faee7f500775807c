// The standard display format of decimal reals, and the calculator's start-up number modes.
#include "decimal/realtext_standin.h"

#include "decimal/convert.h"

namespace {

constexpr int MaxDigits = 12;
// Positional notation from 1E-4 to below 1E12.
constexpr int32_t SmallestPositional = -4;
constexpr int32_t LargestPositional = 11;

// A text being composed; longer than any display text.
struct TText {
  // The longest text Compose can build is 26 characters: a sign, 12 digits, the decimal mark, the
  // exponent mark, its sign and ten exponent digits.
  wchar_t c[40];
  int n = 0;
  void Put(wchar_t ch) {
    if (n < static_cast<int>(sizeof c / sizeof c[0])) c[n++] = ch;
  }
  void Put(const char *s) {
    while (*s) Put(static_cast<wchar_t>(*s++));
  }
  long Width(const CZQPrintData *settings) const {
    long w = 0;
    for (int i = 0; i < n; ++i) w += settings->CharWidth(c[i], false);
    return w;
  }
};

void PutExponent(TText *t, int32_t e, const CZQPrintData *s) {
  t->Put(s->exponentMark);
  if (e < 0) t->Put(s->minusSign);
  // Negating as unsigned stays defined even for the lowest int32_t, whose magnitude has no signed
  // form.
  uint32_t magnitude = e < 0 ? 0u - static_cast<uint32_t>(e) : static_cast<uint32_t>(e);
  wchar_t digits[12];
  int k = 0;
  do {
    // Digits come out lowest first, so the buffer is emptied from its end: 15 is stored as 5, 1
    // and written as 1, 5.
    digits[k++] = static_cast<wchar_t>(L'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  while (k) t->Put(digits[--k]);
}

// The text of a finite non-zero normalised x with the given number of significant digits.
void Compose(const zqreal *x, int significant, const CZQPrintData *s, TText *t) {
  zqreal m;
  firnd(x, significant, &m, true);
  t->n = 0;
  if (zqIsZero(&m)) {
    t->Put(L'0');
    return;
  }
  wchar_t digits[MaxDigits];
  int count = 0;
  // Nibble 14 holds the leading digit. Twelve digits are read whatever the rounding, then trailing
  // zeros go, but the first digit stays.
  for (int nibble = 14; count < MaxDigits; --nibble)
    digits[count++] = static_cast<wchar_t>(L'0' + ((m.mant >> (4 * nibble)) & 0xF));
  while (count > 1 && digits[count - 1] == L'0') --count;

  const bool leadingZero = (s->format & PrintLeadingZero) != 0;
  const bool alwaysMark = (s->format & PrintAlwaysMark) != 0;
  // The exponent must come from the rounded m, as rounding can carry: 9.996 at three digits
  // becomes 1.00E1.
  const int32_t e = m.exp;
  if (zqIsNeg(&m)) t->Put(s->minusSign);
  if (e < SmallestPositional || e > LargestPositional) {
    t->Put(digits[0]);
    if (count > 1 || alwaysMark) t->Put(s->decimalMark);
    for (int i = 1; i < count; ++i) t->Put(digits[i]);
    PutExponent(t, e, s);
  } else if (e < 0) {
    if (leadingZero) t->Put(L'0');
    t->Put(s->decimalMark);
    // 1.23E-3 gets two zeros here, giving 0.00123.
    for (int32_t z = -1; z > e; --z) t->Put(L'0');
    for (int i = 0; i < count; ++i) t->Put(digits[i]);
  } else {
    const int integerDigits = e + 1;
    // Trimmed zeros return as padding: 1.2E3 keeps digits 1 and 2 but needs four places, so it
    // prints 1200.
    for (int i = 0; i < integerDigits; ++i) t->Put(i < count ? digits[i] : L'0');
    if (count > integerDigits || alwaysMark) t->Put(s->decimalMark);
    for (int i = integerDigits; i < count; ++i) t->Put(digits[i]);
  }
}

void ComposeFinite(const zqreal *value, const CZQPrintData *s, TText *t) {
  zqreal x = *value;
  fNorm(ERNone, &x);
  if (zqIsZero(&x)) {
    t->Put(L'0');
    return;
  }
  // The field stores one less than the digit count, so 11 means 12; larger fields are capped to
  // fit the digit buffer.
  int significant = static_cast<int>((s->format & PrintDigitsMask) >> PrintDigitsShift) + 1;
  if (significant > MaxDigits) significant = MaxDigits;
  Compose(&x, significant, s, t);
  if (s->lengthLimit == PrintNoLimit || t->Width(s) <= s->lengthLimit) return;
  TText shorter;
  // Each try rounds x afresh, which avoids double rounding. With a limit of 5, 1.23456 ends as
  // 1.235. If nothing fits, t still holds the full text.
  for (int digits = significant - 1; digits >= 1; --digits) {
    Compose(&x, digits, s, &shorter);
    if (shorter.Width(s) <= s->lengthLimit) {
      *t = shorter;
      return;
    }
  }
}

}  // namespace

TNumberModes CurrentNumberModes() {
  return TNumberModes{L".", L",", nullptr, 0, 11, 3};
}

CCalcPrintData::CCalcPrintData(bool standard) {
  const TNumberModes modes = CurrentNumberModes();
  decimalMark = modes.decimalSeparator[0];
  argumentSeparator = modes.argumentSeparator[0];
  if (standard) {
    format = PrintStandardWord;
  } else {
    thousands = modes.thousandsSeparator;
    // The start-up values give 11 << 5 | 0x2000 = 0x2160, the same as PrintStandardWord.
    format = modes.displayMode << PrintNotationShift | modes.displayPrecision << PrintDigitsShift |
             PrintLeadingZero;
  }
  format = (format & ~PrintFontMask) | (modes.font << PrintFontShift & PrintFontMask);
}

wchar_t *RealToDisplayText(const zqreal *value, wchar_t *buffer, long capacity,
                           const CZQPrintData *settings) {
  if (!buffer || capacity <= 0) return buffer;
  const CZQPrintData standard;
  if (!settings) settings = &standard;
  TText t;
  // Special values are settled before ComposeFinite and bypass the settings' minus sign and length
  // limit.
  if (!value || zqIsNaN(value)) t.Put("NaN");
  else if (value->kind == ZQKindPInf) t.Put("+Inf");
  else if (value->kind == ZQKindNInf) t.Put("-Inf");
  else if (!zqIsFinite(value)) t.Put("NaN");
  else ComposeFinite(value, settings, &t);
  // One place is kept for the terminator, so longer text is cut and a capacity of 1 yields an
  // empty string.
  long n = t.n < capacity - 1 ? t.n : capacity - 1;
  for (long i = 0; i < n; ++i) buffer[i] = t.c[i];
  buffer[n] = 0;
  return buffer + n;
}
