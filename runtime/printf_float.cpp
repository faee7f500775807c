// The floating-point conversions of the formatted printing.
#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/printf.h"
#include "runtime/printf_internal.h"

namespace fmtprint {

namespace {

// Beyond this decimal exponent a value is infinite.
constexpr int ExponentLimit = 350;

// Turns doubles into decimal or hexadecimal text and appends it, padded to the conversion's width.
// The decimal path rounds by adding half a unit of the last wanted digit, splits the value into a
// significand and a power of ten, and then draws digits one at a time; the drawing itself only
// cuts. The hexadecimal path reads the bits of the double directly.
bool IsUpper(char letter) { return letter == 'F' || letter == 'E' || letter == 'G' || letter == 'A'; }

char SignOf(const TConversion &conv, bool negative) {
  if (negative) return '-';
  if (conv.plus) return '+';
  if (conv.blank) return ' ';
  return 0;
}

// Splits a positive value into a significand in [1, 10) and a decimal exponent; an exponent above
// the limit means the value is infinite.
long double Normalise(long double value, int &exponent) {
  exponent = 0;
  // Zero leaves here, as the scaling loops below would never end for it.
  if (!(value > 0)) return value;
  long double scale = 1;
  static const struct {
    long double factor;
    int step;
  } steps[] = {{1e100L, 100}, {1e64L, 64}, {1e8L, 8}, {10.0L, 1}};
  for (const auto &s : steps) {
    // The exponent check ends the loop for infinity, which no scale catches up with: four steps of
    // 100 reach 400, past the limit.
    while (value >= scale * s.factor && exponent <= ExponentLimit) {
      scale *= s.factor;
      exponent += s.step;
    }
  }
  value /= scale;
  while (value < 1e-8L) {
    value *= 1e8L;
    exponent -= 8;
  }
  while (value < 1) {
    value *= 10;
    --exponent;
  }
  return value;
}

// Produces the digits of a significand one after another; after the significant digits run out
// every further digit is 0.
class TDigits {
 public:
  TDigits(long double value, int significant) : value_(value), left_(significant) {}
  char Next() {
    if (left_ <= 0) return '0';
    --left_;
    int d = static_cast<int>(value_);
    // Should rounding errors lift the value to 10, the digit still stays a single character.
    if (d > 9) d = 9;
    value_ = (value_ - d) * 10;
    return static_cast<char>('0' + d);
  }

 private:
  long double value_;
  int left_;
};

void AppendWord(StrAccum *accum, const TConversion &conv, char sign, const char *word) {
  char text[5];
  long n = 0;
  if (sign) text[n++] = sign;
  for (int i = 0; i < 3; ++i) text[n++] = IsUpper(conv.letter) ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
  AppendJustified(accum, conv, text, n);
}

}  // namespace

bool FormatFloat(StrAccum *accum, const TConversion &conv, double argument) {
  const char letter = conv.letter;
  const bool general = letter == 'g' || letter == 'G';
  const bool fixedLetter = letter == 'f' || letter == 'F';
  long precision = conv.precision < 0 ? 6 : conv.precision;
  // For g the precision counts significant digits, and one of them is the leading digit.
  if (general && precision > 0) --precision;

  if (firIsNaN(argument)) {
    AppendWord(accum, conv, 0, "nan");
    return true;
  }
  long double value = argument;
  const char sign = SignOf(conv, value < 0);
  if (value < 0) value = -value;

  long double rounder = 0.5L;
  // The loop also ends when the rounder underflows to 0, so a huge precision costs little here.
  for (long i = 0; i < precision && rounder > 0; ++i) rounder *= 0.1L;
  // A fixed conversion rounds before the split, because a carry can add a digit: 9.996 with
  // precision 2 becomes 10.001, gets exponent 1 and prints 10.00.
  if (fixedLetter) value += rounder;

  int exponent;
  value = Normalise(value, exponent);
  if (exponent > ExponentLimit) {
    AppendWord(accum, conv, sign, "inf");
    return true;
  }
  if (!fixedLetter) {
    // Here the rounder applies to the significand: 9.9999999 with precision 6 passes 10, so it is
    // scaled back to about 1 and the exponent goes up.
    value += rounder;
    if (value >= 10) {
      value *= 0.1L;
      ++exponent;
    }
  }

  bool exponential = !fixedLetter;
  bool removeZeros = conv.bang;
  if (general) {
    removeZeros = !conv.alternate;
    // With the default precision, by now 5, 100000 has exponent 5 and stays fixed, while 1000000
    // has exponent 6 and prints as 1e+06.
    if (exponent < -4 || exponent > precision) {
      exponential = true;
    } else {
      // Converts significant digits into digits after the point: 0.0001234 has exponent -4, so 5
      // becomes 9, which covers three zeros and six digits.
      precision -= exponent;
      exponential = false;
    }
  }

  const long integerDigits = !exponential && exponent > 0 ? exponent + 1 : 1;
  TScratch scratch;
  char *buffer = scratch.Get(static_cast<size_t>(integerDigits + precision + conv.width + 15), accum);
  if (!buffer) return false;

  // A double carries about 16 decimal digits, so later ones print as 0; the "!" flag raises the
  // limit to 26.
  TDigits digits(value, conv.bang ? 26 : 16);
  long n = 0;
  if (sign) buffer[n++] = sign;
  if (exponential) {
    buffer[n++] = digits.Next();
  } else if (exponent < 0) {
    buffer[n++] = '0';
  } else {
    for (long i = 0; i <= exponent; ++i) buffer[n++] = digits.Next();
  }
  const bool point = precision > 0 || conv.alternate || conv.bang;
  if (point) buffer[n++] = '.';
  long fraction = precision;
  if (!exponential && exponent < -1) {
    // Leading zeros use up the fraction: 0.001 with precision 2 was rounded to 0.006, exponent -3,
    // and both places become 0.
    for (long z = -exponent - 1; z > 0 && fraction > 0; --z, --fraction) buffer[n++] = '0';
  }
  for (; fraction > 0; --fraction) buffer[n++] = digits.Next();
  // Without a point the trailing zeros belong to the integer, and trimming would turn 100 into 1.
  // With "!" a bare point gets one zero back, so 2 prints as 2.0.
  if (removeZeros && point) {
    while (buffer[n - 1] == '0') --n;
    if (buffer[n - 1] == '.') {
      if (conv.bang)
        buffer[n++] = '0';
      else
        --n;
    }
  }
  if (exponential) {
    buffer[n++] = IsUpper(letter) ? 'E' : 'e';
    int e = exponent;
    buffer[n++] = e < 0 ? '-' : '+';
    if (e < 0) e = -e;
    if (e >= 100) {
      buffer[n++] = static_cast<char>('0' + e / 100);
      e %= 100;
    }
    buffer[n++] = static_cast<char>('0' + e / 10);
    buffer[n++] = static_cast<char>('0' + e % 10);
  }
  // The zeros go between sign and digits: "-3.14" in width 8 has its last four characters moved by
  // 3 and becomes "-0003.14".
  if (conv.zeroPad && !conv.left && n < conv.width) {
    const long shift = conv.width - n;
    const long start = sign ? 1 : 0;
    memmove(buffer + start + shift, buffer + start, static_cast<size_t>(n - start));
    memset(buffer + start, '0', static_cast<size_t>(shift));
    n = conv.width;
  }
  AppendJustified(accum, conv, buffer, n);
  return true;
}

void FormatHexFloat(StrAccum *accum, const TConversion &conv, double value) {
  const bool upper = IsUpper(conv.letter);
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int field = static_cast<int>(bits >> 52 & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
  long precision = conv.precision < 0 ? 6 : conv.precision;
  // The cap keeps the longest result inside the fixed text buffer and the shift of the digit loop
  // from going negative.
  if (precision > 12) precision = 12;

  char text[40];
  long n = 0;
  if (const char sign = SignOf(conv, value < 0)) text[n++] = sign;
  text[n++] = '0';
  text[n++] = upper ? 'X' : 'x';
  int exponent;
  if (field == 0x7FF) {
    // Not-a-number and infinity print a marker after the digit 1: a precision of 1 to 3 cuts it
    // and raises its last character by one code, a larger one pads it with zeros.
    char marker[6];
    memcpy(marker, fraction ? (upper ? ".#ind" : ".#IND") : (upper ? ".#inf" : ".#INF"), 6);
    long length = 5;
    if (precision >= 1 && precision <= 3) {
      ++marker[precision];
      length = precision + 1;
    }
    text[n++] = '1';
    for (long i = 0; i < length; ++i) text[n++] = marker[i];
    for (long i = 4; i < precision; ++i) text[n++] = '0';
    exponent = 0;
  } else {
    // Zero and the subnormals have no hidden 1; the subnormals share the smallest exponent.
    const bool normal = field != 0;
    text[n++] = normal ? '1' : '0';
    // The exponent field has a bias of 1023, so 1.0 with field 1023 prints p+0.
    exponent = normal ? field - 1023 : (fraction ? -1022 : 0);
    const char *digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    if (precision > 0) text[n++] = '.';
    // Each digit takes four fraction bits from the top, cut without rounding: 1.5 gives an 8 and
    // then zeros.
    for (long i = 0; i < precision; ++i) text[n++] = digits[fraction >> (48 - 4 * i) & 0xF];
  }
  text[n++] = upper ? 'P' : 'p';
  text[n++] = exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  char reversed[6];
  int r = 0;
  // Digits come out last first and are turned round afterwards; exponent 0 still yields one digit.
  do {
    reversed[r++] = static_cast<char>('0' + exponent % 10);
    exponent /= 10;
  } while (exponent);
  while (r) text[n++] = reversed[--r];
  AppendJustified(accum, conv, text, n);
}

}  // namespace fmtprint
