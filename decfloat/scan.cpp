// The scanner of decimal numbers written in calculator syntax, UTF-8.
#include <cstring>

#include "decfloat/decfloat.h"
#include "decfloat/utf8.h"
#include "decimal/constants.h"
#include "decimal/convert.h"

namespace zqcas {

namespace {

// Reads a number in one forward pass over a zero-terminated text. parse_bcd_string tries the
// special words, then ReadNumber, which hands over to ReadDms at a degree sign and to ReadExponent
// at an exponent mark. They share one cursor by reference, so wherever a step gives up is the
// position reported to the caller, on errors too. strtobcd adds the rounding and packing.
constexpr int MaxDigits = 15;
constexpr long ExponentLimit = 50000;
constexpr long DmsPartLimit = 1000001;

struct TSpecialWord {
  const char *text;
  zqreal value;
};
// Matched as prefixes, so "Info" stops after "Inf" and fails only with wholeText. "-Inf" takes the
// ASCII hyphen whatever the settings' minus sign is.
const TSpecialWord SpecialWords[] = {{"+Inf", ZQ_PInf}, {"-Inf", ZQ_NInf}, {"Inf", ZQ_PInf}, {"NaN", ZQ_NaN}};

// A real of the digits (most significant first) and exponent, with the type byte 0x10.
zqreal MakeReal(const int *digits, int count, long exponent, bool negative) {
  uint64_t mant = 0;
  bool zero = true;
  for (int i = 0; i < count; ++i) {
    // The first digit goes to bits 56 to 59: the digits 1, 2, 5 give 0x0125000000000000.
    mant |= uint64_t(digits[i]) << (4 * (14 - i));
    zero = zero && digits[i] == 0;
  }
  // Also taken when count is 0, as for "0.00"; sign and exponent are dropped, so zero has one
  // form.
  if (zero) return zqreal{0, ZQTypeNormalised, ZQKindPos, 0, 0};
  return zqreal{0, ZQTypeNormalised, negative ? ZQKindNeg : ZQKindPos, int32_t(exponent), mant};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an unsigned integer of degrees-minutes-seconds input; false when it reaches the limit.
bool ReadDmsPart(const char *&p, zqreal *out) {
  long value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    // Tested at each digit, so value cannot overflow. No digits at all read as 0, which lets "12°"
    // stand alone.
    if (value >= DmsPartLimit) return false;
  }
  fi32ToZQ(int32_t(value), out);
  return true;
}

// Does the degrees-minutes-seconds tail after the degree sign; p is past the sign.
Errors ReadDms(const char *&p, const CZQPrintData &settings, zqreal *value) {
  zqreal minutes, seconds = ZQ_0, fraction = ZQ_0;
  if (!ReadDmsPart(p, &minutes)) return ERSyntax;
  int bytes;
  if (DecodeAt(p, &bytes) == MinuteSign) {
    p += bytes;
    if (!ReadDmsPart(p, &seconds)) return ERSyntax;
    if (DecodeAt(p, &bytes) == char32_t(settings.decimalMark)) {
      p += bytes;
      int digits[MaxDigits];
      int n = 0, leading = 0;
      for (; IsDigit(*p); ++p) {
        // Leading zeros move into the exponent: "05" gives the digit 5 with exponent -2, which is
        // 0.05.
        if (n == 0 && *p == '0' && leading < MaxDigits) {
          ++leading;
          continue;
        }
        if (n + leading < MaxDigits) digits[n++] = *p - '0';
      }
      fraction = MakeReal(digits, n, -1 - leading, false);
    }
    if (DecodeAt(p, &bytes) == SecondSign) p += bytes;
  }
  zqreal t, sum;
  fimul(&minutes, &ZQ_60, &t);
  fiadd(&t, &seconds, &sum);
  fiadd(&sum, &fraction, &t);
  fidiv(&t, &ZQ_3600, &sum);
  // The tail must point away from zero: −12°30′ is −12.5, not −11.5.
  if (zqIsNeg(value)) fichs2(&sum, &sum);
  fiadd(value, &sum, &t);
  *value = t;
  value->type |= ZQTypeNormalised | ZQTypeDegree;
  return ERNone;
}

Errors ReadExponent(const char *&p, const CZQPrintData &settings, long *exponent) {
  int bytes;
  bool negative = false;
  const char32_t c = DecodeAt(p, &bytes);
  if (c == char32_t(settings.minusSign) || c == U'-') {
    negative = true;
    p += bytes;
  }
  // A mark without digits fails the whole number; "2e" is not read as 2 with "e" left over.
  if (!IsDigit(*p)) return ERExponent;
  long value = 0;
  for (; IsDigit(*p); ++p) {
    value = value * 10 + (*p - '0');
    if (value >= ExponentLimit) return ERExponent;
  }
  *exponent += negative ? -value : value;
  return ERNone;
}

// The number after the special words; p moves to where reading stopped.
Errors ReadNumber(const char *&p, const CZQPrintData &settings, zqreal *out) {
  int bytes;
  bool negative = false;
  if (DecodeAt(p, &bytes) == char32_t(settings.minusSign)) {
    negative = true;
    p += bytes;
  }
  int digits[MaxDigits];
  int count = 0;
  // Starts at -1 so that the first significant integer digit brings it to 0: "125" ends at 2,
  // "0.05" at -2.
  long exponent = -1;
  bool separator = false, anyDigit = false, nonZero = false;
  for (;;) {
    const char32_t c = DecodeAt(p, &bytes);
    if (c == char32_t(settings.decimalMark)) {
      p += bytes;
      if (separator) return ERTwoComma;
      separator = true;
      continue;
    }
    if (c >= U'0' && c <= U'9') {
      if (exponent >= ExponentLimit || exponent <= -ExponentLimit) return ERExponent;
      anyDigit = true;
      const int d = int(c - U'0');
      if (d != 0 || nonZero) {
        // Digits past the fifteenth are cut, not rounded, but integer ones still raise the
        // exponent, keeping the magnitude right.
        if (count < MaxDigits) digits[count++] = d;
        if (!separator) ++exponent;
        nonZero = true;
      } else if (separator) {
        --exponent;
      }
      ++p;
      continue;
    }
    if (c == DegreeSign) {
      if (!anyDigit) return ERNoDigits;
      if (separator) return ERSyntax;
      p += bytes;
      *out = MakeReal(digits, count, exponent, negative);
      return ReadDms(p, settings, out);
    }
    if (c == U'e' || c == U'E' || c == char32_t(settings.exponentMark)) {
      if (!anyDigit) return ERNoDigits;
      p += bytes;
      const Errors e = ReadExponent(p, settings, &exponent);
      if (e != ERNone) return e;
    }
    break;
  }
  if (!anyDigit) return ERNoDigits;
  *out = MakeReal(digits, count, exponent, negative);
  return ERNone;
}

}  // namespace

Errors parse_bcd_string(const char *text, zqreal *out, const char **end, bool wholeText, const CZQPrintData &settings) {
  const char *p = text;
  Errors e = ERNone;
  bool special = false;
  for (const TSpecialWord &w : SpecialWords) {
    const size_t n = strlen(w.text);
    if (strncmp(p, w.text, n) == 0) {
      *out = w.value;
      out->type = ZQTypeNormalised;
      p += n;
      special = true;
      break;
    }
  }
  if (!special) e = ReadNumber(p, settings, out);
  // Tested only after success, so an earlier error code survives.
  if (e == ERNone && wholeText && *p != 0) e = ERSyntax;
  // Comes after the wholeText test because a number with text left over has already been stored in
  // *out.
  if (e != ERNone) *out = zqreal{};
  if (end != nullptr) *end = p;
  return e;
}

giac_bcdfloat strtobcd(const char *text, const char **end, Errors *code) {
  const CCalcPrintData settings = ScanSettings();
  zqreal value{};
  const Errors e = parse_bcd_string(text, &value, end, true, settings);
  if (code != nullptr) *code = e;
  // Runs after a failure too: the cleared value then packs as the not-a-number word.
  fNorm_L(ERNone, &value);
  return fUnExpand(&value);
}

}  // namespace zqcas
