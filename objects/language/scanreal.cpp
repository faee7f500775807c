// The decimal real scanner shared by the expression parser and the example-gallery reader.
#include "objects/language/scanreal.h"

#include "decimal/convert.h"

namespace {

constexpr int32_t ScanExponentLimit = 50000;
constexpr long ScanDmsLimit = 1000000;
constexpr int ScanDigitPlaces = 15;
constexpr wchar_t DegreeSign = 0x00B0;
constexpr wchar_t MinuteSign = 0x2032;
constexpr wchar_t SecondSign = 0x2033;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Significant digits gathered into the fifteen BCD places of a mantissa, with the decimal
// exponent of the first one.
struct TDigitRun {
  uint64_t mant = 0;
  int places = 0;
  int32_t exp = -1;
  bool nonZero = false;

  // A digit before (integral) or after the decimal mark; places beyond the fifteenth are dropped.
  void Take(int d, bool integral) {
    if (d == 0 && !nonZero) {
      if (!integral) --exp;
      return;
    }
    nonZero = true;
    if (places < ScanDigitPlaces) mant |= uint64_t(d) << (4 * (ScanDigitPlaces - 1 - places));
    ++places;
    if (integral) ++exp;
  }
  // The positive value, or zero.
  zqreal Value() const {
    zqreal r = ZQ_0;
    if (!nonZero) return r;
    r.kind = ZQKindPos;
    r.exp = exp;
    r.mant = mant;
    return r;
  }
};

Errors Fail(Errors code, zqreal *result, const wchar_t *at, const wchar_t **end) {
  *result = ZQ_NaN;
  result->type = ZQTypeNormalised;
  if (end != nullptr) *end = at;
  return code;
}

// A run of decimal digits as a whole number; false when it exceeds the limit.
bool ReadSmallNumber(const wchar_t *&p, long &value) {
  value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - L'0');
    if (value > ScanDmsLimit) return false;
  }
  return true;
}

// After the degree sign: the magnitude of the degrees plus (minutes * 60 + seconds) / 3600.
Errors ScanDms(const wchar_t *&p, wchar_t decimalMark, zqreal *magnitude) {
  long minutes = 0;
  long seconds = 0;
  zqreal fraction = ZQ_0;
  if (!ReadSmallNumber(p, minutes)) return ERSyntax;
  if (*p == MinuteSign) {
    ++p;
    if (!ReadSmallNumber(p, seconds)) return ERSyntax;
    if (*p == decimalMark) {
      TDigitRun run;
      for (++p; IsDigit(*p); ++p) run.Take(*p - L'0', false);
      fraction = run.Value();
    }
    if (*p == SecondSign) ++p;
  }
  zqreal total;
  zqreal part;
  Errors e = fadd(fi64ToZQ(int64_t(minutes) * 60 + seconds, &total), &fraction, &total);
  e = MaxErr(e, fdiv(&total, &ZQ_3600, &part));
  e = MaxErr(e, fadd(magnitude, &part, magnitude));
  return e > ERInexact ? e : ERNone;
}

// The exponent after its mark: the position exponent moved by the written value.
Errors ScanExponent(const wchar_t *&p, wchar_t minusSign, int32_t &exp) {
  bool negative = false;
  if (*p == L'-' || *p == minusSign) {
    negative = true;
    ++p;
  }
  if (!IsDigit(*p)) return ERExponent;
  int32_t value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - L'0');
    if (value >= ScanExponentLimit) return ERExponent;
  }
  exp += negative ? -value : value;
  return ERNone;
}

// The special words and the values they stand for.
struct TSpecialWord {
  const wchar_t *word;
  long length;
  const zqreal *value;
};
constexpr TSpecialWord SpecialWords[] = {
    {L"+Inf", 4, &ZQ_PInf}, {L"Inf", 3, &ZQ_PInf}, {L"-Inf", 4, &ZQ_NInf}, {L"NaN", 3, &ZQ_NaN}};

// Whether c starts a special word: a number starts with none of these.
constexpr bool MayStartSpecialWord(wchar_t c) { return c == L'+' || c == L'-' || c == L'I' || c == L'N'; }
constexpr bool EverySpecialWordStartsSo() {
  for (const TSpecialWord &w : SpecialWords)
    if (!MayStartSpecialWord(w.word[0])) return false;
  return true;
}
static_assert(EverySpecialWordStartsSo(), "the first-character test lets every special word through");

const TSpecialWord *FindSpecialWord(const wchar_t *text) {
  if (!MayStartSpecialWord(text[0])) return nullptr;
  for (const TSpecialWord &w : SpecialWords) {
    long i = 0;
    while (i < w.length && text[i] == w.word[i]) ++i;
    if (i == w.length) return &w;
  }
  return nullptr;
}

// The end of every successful scan: text left over under wholeText is an error.
Errors Finish(const wchar_t *p, bool wholeText, zqreal *result, const wchar_t **end) {
  if (wholeText && *p != 0) return Fail(ERSyntax, result, p, end);
  if (end != nullptr) *end = p;
  return ERNone;
}

}  // namespace

Errors ScanRealLiteral(const wchar_t *text, zqreal *result, const wchar_t **end, bool wholeText,
                       const CZQPrintData *printSettings) {
  static const CZQPrintData standard;
  const CZQPrintData *settings = printSettings != nullptr ? printSettings : &standard;
  const wchar_t *p = text;
  if (const TSpecialWord *w = FindSpecialWord(p)) {
    *result = *w->value;
    result->type = ZQTypeNormalised;
    return Finish(p + w->length, wholeText, result, end);
  }
  bool negative = false;
  if (*p == settings->minusSign) {
    negative = true;
    ++p;
  }
  TDigitRun run;
  bool anyDigit = false;
  bool separatorSeen = false;
  uint8_t displayMark = 0;
  for (;; ++p) {
    const wchar_t c = *p;
    if (c == settings->decimalMark) {
      if (separatorSeen) return Fail(ERTwoComma, result, p + 1, end);
      separatorSeen = true;
      continue;
    }
    if (IsDigit(c)) {
      if (run.exp >= ScanExponentLimit) return Fail(ERExponent, result, p, end);
      run.Take(c - L'0', !separatorSeen);
      anyDigit = true;
      continue;
    }
    if (c == DegreeSign) {
      if (separatorSeen) return Fail(ERSyntax, result, p, end);
      if (!anyDigit) return Fail(ERNoDigits, result, p, end);
      ++p;
      zqreal magnitude = run.Value();
      Errors e = ScanDms(p, settings->decimalMark, &magnitude);
      if (e != ERNone) return Fail(e, result, p, end);
      *result = magnitude;
      displayMark = ZQTypeDegree;
      break;
    }
    if (c == settings->exponentMark || c == L'e' || c == L'E') {
      if (!anyDigit) return Fail(ERNoDigits, result, p, end);
      ++p;
      Errors e = ScanExponent(p, settings->minusSign, run.exp);
      if (e != ERNone) return Fail(e, result, p, end);
      *result = run.Value();
      break;
    }
    if (!anyDigit) return Fail(ERNoDigits, result, p, end);
    *result = run.Value();
    break;
  }
  if (zqIsZero(result)) {
    *result = ZQ_0;
  } else if (negative) {
    result->kind = ZQKindNeg;
  }
  result->type = uint8_t(ZQTypeNormalised | displayMark);
  return Finish(p, wholeText, result, end);
}
