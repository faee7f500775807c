// Bounded formatted printing into wide strings.
#include "runtime/limitedwsprintf.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include <cwchar>

namespace {

constexpr wchar_t LowerHex[] = L"0123456789abcdef";
constexpr wchar_t UpperHex[] = L"0123456789ABCDEF";

// Where the text goes: a buffer, or nowhere when measuring. room counts the characters that may
// still be written, the terminator excluded.
struct TSink {
  wchar_t *out;
  long room;
  long written = 0;

  bool Full() const { return room <= 0; }
  void Put(wchar_t c) {
    if (room <= 0) return;
    if (out) out[written] = c;
    ++written;
    --room;
  }
  void Put(const wchar_t *s) {
    while (s && *s && room > 0) Put(*s++);
  }
};

// A character above U+FFFF is written as a surrogate pair, as wide strings hold it; the text is
// cut before a pair that does not fit.
void PutCharacter(TSink &sink, uint32_t c) {
  if (c < 0x10000 || c > 0x10FFFF) return sink.Put(static_cast<wchar_t>(c));
  if (sink.room < 2) {
    sink.room = 0;
    return;
  }
  sink.Put(static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10)));
  sink.Put(static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

void PutUnsigned(TSink &sink, uint64_t v, unsigned base) {
  wchar_t digits[24];
  int n = 0;
  do {
    digits[n++] = LowerHex[v % base];
    v /= base;
  } while (v);
  while (n) sink.Put(digits[--n]);
}

// Exactly count hexadecimal digits of v, most significant first.
void PutHexDigits(TSink &sink, uint64_t v, int count, const wchar_t *digits) {
  for (int i = count - 1; i >= 0; --i) sink.Put(digits[(v >> (4 * i)) & 0xF]);
}

uint64_t LowBits(uint64_t v, int nibbles) { return nibbles >= 16 ? v : v & ((uint64_t(1) << (4 * nibbles)) - 1); }

// The display text of a real argument, through the published printer. Without one the type of
// the argument is unknown here, so the text ends at the conversion.
void PutReal(TSink &sink, va_list &args) {
  if (!RealPrinter) {
    sink.room = 0;
    return;
  }
  wchar_t text[RealPrinterCapacity];
  RealPrinter->printRealArgument(&args, text, RealPrinterCapacity);
  sink.Put(text);
}

// A double as the calculator shows it; without a published printer, four significant digits.
void PutDouble(TSink &sink, double d) {
  wchar_t text[RealPrinterCapacity];
  if (RealPrinter) {
    RealPrinter->printDouble(d, text, RealPrinterCapacity);
  } else {
    swprintf(text, RealPrinterCapacity, L"%.4g", d);
  }
  sink.Put(text);
}

void PutNull(TSink &sink) { sink.Put(L"NULL"); }

// The bytes as upper-case hexadecimal pairs; only whole pairs.
void PutDump(TSink &sink, const unsigned char *p, long long count) {
  if (!p) return PutNull(sink);
  for (long long i = 0; i < count && sink.room >= 2; ++i) PutHexDigits(sink, p[i], 2, UpperHex);
}

// Little-endian elements of the given size, each as hexadecimal digits and a space; only whole
// elements.
void PutElements(TSink &sink, const unsigned char *p, long long count, int size) {
  if (!p) return PutNull(sink);
  for (long long i = 0; i < count && sink.room >= 2 * size + 1; ++i) {
    uint64_t v = 0;
    for (int b = size - 1; b >= 0; --b) v = v << 8 | p[i * size + b];
    PutHexDigits(sink, v, 2 * size, UpperHex);
    sink.Put(L' ');
  }
}

bool IsDigit1To8(wchar_t c) { return c >= L'1' && c <= L'8'; }
// The letter that ends the counted hexadecimal forms: "x" or any character above it.
bool IsHexLetter(wchar_t c) { return static_cast<uint32_t>(c) >= 0x78; }

// One conversion at f (just after the "%"); returns the characters of the format it used, or 0
// when the "%" stands as ordinary text.
long Convert(TSink &sink, const wchar_t *f, va_list &args) {
  switch (f[0]) {
    case L'%':
      sink.Put(L'%');
      return 1;
    case L'c':
      PutCharacter(sink, static_cast<uint32_t>(va_arg(args, unsigned long long)));
      return 1;
    case L'd': {
      const long long v = va_arg(args, long long);
      if (v < 0) sink.Put(L'-');
      PutUnsigned(sink, v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), 10);
      return 1;
    }
    case L'u':
      PutUnsigned(sink, va_arg(args, unsigned long long), 10);
      return 1;
    case L'x':
      PutUnsigned(sink, va_arg(args, unsigned long long), 16);
      return 1;
    case L's':
      sink.Put(va_arg(args, const wchar_t *));
      return 1;
    case L'f':
      PutDouble(sink, va_arg(args, double));
      return 1;
    case L'h':
      PutReal(sink, args);
      return 1;
    case L'D': {
      const auto *p = static_cast<const unsigned char *>(va_arg(args, const void *));
      PutDump(sink, p, va_arg(args, long long));
      return 1;
    }
    case L'b': {
      int size = 1;
      long used = 1;
      if (f[1] == L'1' || f[1] == L'2' || f[1] == L'4' || f[1] == L'8') {
        size = f[1] - L'0';
        used = 2;
      }
      const auto *p = static_cast<const unsigned char *>(va_arg(args, const void *));
      PutElements(sink, p, va_arg(args, long long), size);
      return used;
    }
    default:
      break;
  }
  if (IsDigit1To8(f[0]) && IsHexLetter(f[1])) {
    PutUnsigned(sink, LowBits(va_arg(args, unsigned long long), f[0] - L'0'), 16);
    return 2;
  }
  if (f[0] == L'0' && f[1] == L'x') {
    va_arg(args, unsigned long long);
    sink.Put(L'0');
    return 2;
  }
  if (f[0] == L'0' && IsDigit1To8(f[1]) && IsHexLetter(f[2])) {
    const int n = f[1] - L'0';
    PutHexDigits(sink, va_arg(args, unsigned long long), n, LowerHex);
    return 3;
  }
  return 0;
}

// Formats into the sink; returns the characters written (or counted).
long Format(wchar_t *out, long size, const wchar_t *format, va_list args) {
  TSink sink{out, size - 1};
  va_list list;
  va_copy(list, args);
  for (const wchar_t *f = format ? format : L""; *f && !sink.Full();) {
    if (*f != L'%') {
      sink.Put(*f++);
      continue;
    }
    ++f;
    const long used = Convert(sink, f, list);
    if (used == 0) sink.Put(L'%');
    f += used;
  }
  va_end(list);
  if (out) out[sink.written] = 0;
  return sink.written;
}

}  // namespace

const TRealPrinter *RealPrinter = nullptr;

wchar_t *Limitedwsprintf(wchar_t *buffer, long size, const wchar_t *format, va_list args) {
  if (size <= 0) return buffer;
  const long count = Format(buffer, size, format, args);
  if (buffer) return buffer;
  return reinterpret_cast<wchar_t *>(static_cast<uintptr_t>(count) * sizeof(wchar_t));
}

wchar_t *LimitedwsprintfArguments(wchar_t *buffer, long size, const wchar_t *format, ...) {
  va_list args;
  va_start(args, format);
  wchar_t *result = Limitedwsprintf(buffer, size, format, args);
  va_end(args);
  return result;
}

wchar_t *NewLimitedwsprintfArguments(const wchar_t *format, ...) {
  va_list args;
  va_start(args, format);
  const long count = Format(nullptr, LONG_MAX, format, args);
  va_end(args);
  auto *text = static_cast<wchar_t *>(malloc((static_cast<size_t>(count) + 1) * sizeof(wchar_t)));
  if (!text) return nullptr;
  va_start(args, format);
  Format(text, count + 1, format, args);
  va_end(args);
  return text;
}
