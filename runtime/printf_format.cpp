// The formatting routine: parsing conversions, integers, characters and strings.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/printf.h"
#include "runtime/printf_internal.h"

namespace fmtprint {

// Walks a format string, copies plain text to the accumulator and hands each conversion to the
// routine for its letter. The parser fills a conversion record with flags, width and precision;
// the routine then takes its argument from the shared list and appends the padded result. An
// unknown letter or a failed scratch allocation ends the output early. The scratch buffer and the
// justification serve the floating-point conversions too.
TScratch::~TScratch() { free(heap_); }

// The result is valid until the next call that needs the heap or the end of the object. The
// failure flag set here also stops later appends from storing text.
char *TScratch::Get(size_t size, StrAccum *accum) {
  if (size <= InPlace) return local_;
  free(heap_);
  heap_ = static_cast<char *>(malloc(size));
  if (!heap_) accum->mallocFailed = 1;
  return heap_;
}

// Text longer than the width is appended whole; the width only adds spaces.
void AppendJustified(StrAccum *accum, const TConversion &conv, const char *text, long length) {
  const long pad = conv.width > length ? conv.width - length : 0;
  if (!conv.left) firAppendSpace(accum, static_cast<int>(pad));
  firStrAccumAppend(accum, text, static_cast<int>(length));
  if (conv.left) firAppendSpace(accum, static_cast<int>(pad));
}

}  // namespace fmtprint

namespace {

using fmtprint::AppendJustified;
using fmtprint::TConversion;
using fmtprint::TScratch;

// Widths and precisions are kept below 2^30 so that sums of them stay in range.
constexpr long NumberLimit = 0x3FFFFFFF;

long ReadNumber(const char *&p) {
  long n = 0;
  // Digits past the limit are still consumed, so p ends after the number.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (n <= NumberLimit) n = n * 10 + (*p - '0');
  return n > NumberLimit ? NumberLimit : n;
}

long Magnitude(int v) {
  const long m = v < 0 ? -static_cast<long>(v) : v;
  return m > NumberLimit ? NumberLimit : m;
}

// Parses flags, width, precision and length after "%"; leaves p on the conversion letter.
void ParseConversion(const char *&p, TConversion &conv, va_list &args) {
  // Flags may come in any order and repeat. A leading 0 is taken here, so "%05d" means zero
  // padding and width 5.
  for (;; ++p) {
    switch (*p) {
      case '-':
        conv.left = true;
        continue;
      case '+':
        conv.plus = true;
        continue;
      case ' ':
        conv.blank = true;
        continue;
      case '#':
        conv.alternate = true;
        continue;
      case '!':
        conv.bang = true;
        continue;
      case '0':
        conv.zeroPad = true;
        continue;
      default:
        break;
    }
    break;
  }
  if (*p == '*') {
    const int w = va_arg(args, int);
    // A width argument of -8 works like the "-" flag with width 8.
    if (w < 0) conv.left = true;
    conv.width = Magnitude(w);
    ++p;
  } else {
    conv.width = ReadNumber(p);
  }
  if (*p == '.') {
    ++p;
    if (*p == '*') {
      // The sign of a precision argument is dropped: -3 works as 3.
      conv.precision = Magnitude(va_arg(args, int));
      ++p;
    } else {
      conv.precision = ReadNumber(p);
    }
  }
  // A single "l" already makes the integer conversions read a long long, so the caller must pass a
  // 64-bit value for it.
  if (*p == 'l') {
    conv.wide = true;
    if (*++p == 'l') ++p;
  }
}

// d i u o x X p; false when formatting must stop.
bool FormatInteger(StrAccum *accum, TConversion conv, va_list &args) {
  const char letter = conv.letter;
  const bool isSigned = letter == 'd' || letter == 'i';
  uint64_t v;
  bool negative = false;
  if (letter == 'p') {
    v = reinterpret_cast<uintptr_t>(va_arg(args, void *));
  } else if (isSigned) {
    const int64_t s = conv.wide ? va_arg(args, long long) : va_arg(args, int);
    negative = s < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude of
    // 2^63 does not fit int64_t.
    v = negative ? 0 - static_cast<uint64_t>(s) : static_cast<uint64_t>(s);
  } else {
    v = conv.wide ? va_arg(args, unsigned long long) : va_arg(args, unsigned int);
  }
  char sign = 0;
  if (negative)
    sign = '-';
  else if (isSigned && conv.plus)
    sign = '+';
  else if (isSigned && conv.blank)
    sign = ' ';

  const unsigned base = letter == 'o' ? 8 : (letter == 'x' || letter == 'X' || letter == 'p') ? 16 : 10;
  const char *digits = (letter == 'X' || letter == 'p') ? "0123456789ABCDEF" : "0123456789abcdef";
  const char *prefix = nullptr;
  if (conv.alternate && v != 0) {
    if (letter == 'o')
      prefix = "0";
    else if (letter == 'x' || letter == 'p')
      prefix = "0x";
    else if (letter == 'X')
      prefix = "0X";
  }
  // Zero padding is done by raising the precision: "%06d" with -42 leaves one place for the sign,
  // so the precision becomes 5 and the result is -00042.
  long precision = conv.precision;
  // Zeros pad a right-justified number only; left justification pads with spaces.
  if (conv.zeroPad && !conv.left && precision < conv.width - (sign ? 1 : 0)) precision = conv.width - (sign ? 1 : 0);

  TScratch scratch;
  // A 64-bit value takes at most 22 octal digits; the 10 extra bytes hold the sign and the prefix.
  const size_t size = static_cast<size_t>(precision > 22 ? precision : 22) + 10;
  char *buffer = scratch.Get(size, accum);
  if (!buffer) return false;
  char *end = buffer + size;
  char *p = end;
  // Digits are written backwards from the end of the buffer, and the loop runs once even for 0,
  // which so prints one digit.
  do {
    *--p = digits[v % base];
    v /= base;
  } while (v);
  while (end - p < precision) *--p = '0';
  if (sign) *--p = sign;
  if (prefix)
    for (long i = static_cast<long>(strlen(prefix)) - 1; i >= 0; --i) *--p = prefix[i];
  AppendJustified(accum, conv, p, end - p);
  return true;
}

void FormatCharacter(StrAccum *accum, const TConversion &conv, va_list &args) {
  const char c = static_cast<char>(va_arg(args, int));
  // The precision is a repeat count here: "%.3c" with x gives xxx, and "%.0c" gives only the
  // padding.
  const long count = conv.precision >= 0 ? conv.precision : 1;
  const long pad = conv.width > count ? conv.width - count : 0;
  if (!conv.left) firAppendSpace(accum, static_cast<int>(pad));
  char block[TScratch::InPlace];
  memset(block, c, sizeof block);
  for (long left = count; left > 0; left -= static_cast<long>(sizeof block))
    firStrAccumAppend(accum, block, static_cast<int>(left < static_cast<long>(sizeof block) ? left : sizeof block));
  if (conv.left) firAppendSpace(accum, static_cast<int>(pad));
}

long CutLength(const char *s, long precision) {
  if (precision < 0) return firStrlen30(s);
  // The search stops at the precision, so a text of at least that length needs no terminator.
  return static_cast<long>(strnlen(s, static_cast<size_t>(precision)));
}

// s and z.
void FormatString(StrAccum *accum, const TConversion &conv, va_list &args) {
  char *s = va_arg(args, char *);
  AppendJustified(accum, conv, s ? s : "", s ? CutLength(s, conv.precision) : 0);
  // The z conversion takes ownership: its argument must come from malloc or be null, and it is
  // freed once its text has been appended.
  if (conv.letter == 'z') free(s);
}

// q, Q and w; false when formatting must stop.
bool FormatEscaped(StrAccum *accum, const TConversion &conv, va_list &args) {
  const char *s = va_arg(args, const char *);
  if (!s) {
    // Q prints a null without quotes, which keeps it apart from the text 'NULL'.
    const char *text = conv.letter == 'Q' ? "NULL" : "(NULL)";
    AppendJustified(accum, conv, text, static_cast<long>(strlen(text)));
    return true;
  }
  const char quote = conv.letter == 'w' ? '"' : '\'';
  const bool enclose = conv.letter == 'Q';
  // The precision counts source characters before doubling. The text it's becomes it''s under q
  // and 'it''s' under Q.
  const long length = CutLength(s, conv.precision);
  long quotes = 0;
  for (long i = 0; i < length; ++i) quotes += s[i] == quote;
  TScratch scratch;
  char *buffer = scratch.Get(static_cast<size_t>(length + quotes + 3), accum);
  if (!buffer) return false;
  long n = 0;
  if (enclose) buffer[n++] = '\'';
  for (long i = 0; i < length; ++i) {
    buffer[n++] = s[i];
    if (s[i] == quote) buffer[n++] = quote;
  }
  if (enclose) buffer[n++] = '\'';
  AppendJustified(accum, conv, buffer, n);
  return true;
}

// One conversion; false when formatting must stop.
bool FormatConversion(StrAccum *accum, const TConversion &conv, va_list &args) {
  // The list comes by reference, so each argument taken moves it on for the next conversion. The
  // letter decides the type read, and the passed argument must match it.
  switch (conv.letter) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'p':
      return FormatInteger(accum, conv, args);
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
      return fmtprint::FormatFloat(accum, conv, va_arg(args, double));
    case 'a':
    case 'A':
      fmtprint::FormatHexFloat(accum, conv, va_arg(args, double));
      return true;
    case 'c':
      FormatCharacter(accum, conv, args);
      return true;
    case 's':
    case 'z':
      FormatString(accum, conv, args);
      return true;
    case 'q':
    case 'Q':
    case 'w':
      return FormatEscaped(accum, conv, args);
    case 'n': {
      int *out = va_arg(args, int *);
      // The number includes characters that were cut or dropped, since the accumulator counts
      // those as well.
      if (out) *out = accum->count;
      return true;
    }
    case '%':
      firStrAccumAppend(accum, "%", 1);
      return true;
    default:
      return false;  // an unknown letter ends the output
  }
}

}  // namespace

void firVXPrintf(StrAccum *accum, const char *format, va_list args) {
  va_list list;
  // The copy leaves the caller's list untouched. It is also a real va_list object that binds to a
  // reference, which a parameter does not where va_list is an array type.
  va_copy(list, args);
  const char *p = format ? format : "";
  while (*p) {
    if (*p != '%') {
      const char *start = p;
      while (*p && *p != '%') ++p;
      firStrAccumAppend(accum, start, static_cast<int>(p - start));
      continue;
    }
    // A lone "%" at the end of the format prints itself.
    if (*++p == 0) {
      firStrAccumAppend(accum, "%", 1);
      break;
    }
    TConversion conv;
    ParseConversion(p, conv, list);
    conv.letter = *p;
    // A format that ends inside a conversion, such as "%5", gives letter 0; stopping here keeps p
    // from stepping past the terminator.
    if (!conv.letter || !FormatConversion(accum, conv, list)) break;
    ++p;
  }
  va_end(list);
}
