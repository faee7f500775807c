// UTF-8 to wide strings and back.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/textconv.h"

namespace {

constexpr uint32_t Replacement = 0xFFFD;

// Trailing bytes announced by a lead byte, or -1 for a byte that cannot start a sequence.
int TrailingBytes(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead < 0xC2) return -1;
  if (lead < 0xE0) return 1;
  if (lead < 0xF0) return 2;
  if (lead <= 0xF4) return 3;
  return -1;
}

// Whether the bytes after the lead byte form a well-formed sequence.
bool WellFormed(const unsigned char *p, int trailing) {
  for (int i = 1; i <= trailing; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return false;
  switch (p[0]) {
    case 0xE0:
      return p[1] >= 0xA0;  // overlong
    case 0xED:
      return p[1] < 0xA0;  // surrogates
    case 0xF0:
      return p[1] >= 0x90;  // overlong
    case 0xF4:
      return p[1] < 0x90;  // above U+10FFFF
    default:
      return true;
  }
}

uint32_t Assemble(const unsigned char *p, int trailing) {
  static const unsigned char leadMask[4] = {0x7F, 0x1F, 0x0F, 0x07};
  uint32_t c = p[0] & leadMask[trailing];
  for (int i = 1; i <= trailing; ++i) c = c << 6 | (p[i] & 0x3F);
  return c;
}

bool IsHighSurrogate(uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

bool Utf8WellFormed(const char *text, unsigned long length) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
  for (unsigned long at = 0; at < length;) {
    const int trailing = TrailingBytes(p[at]);
    if (trailing < 0 || length - at <= static_cast<unsigned long>(trailing) || !WellFormed(p + at, trailing))
      return false;
    at += static_cast<unsigned long>(trailing) + 1;
  }
  return true;
}

long Utf8EncodeChar(uint32_t c, char *out) {
  unsigned char bytes[4];
  long n;
  if (c >= 0x110000) c = Replacement;
  if (c < 0x80) {
    bytes[0] = static_cast<unsigned char>(c);
    n = 1;
  } else if (c < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | c >> 6);
    bytes[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 2;
  } else if (c >= 0x10000) {
    bytes[0] = static_cast<unsigned char>(0xF0 | c >> 18);
    bytes[1] = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 4;
  } else {
    bytes[0] = static_cast<unsigned char>(0xE0 | c >> 12);
    bytes[1] = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    n = 3;
  }
  if (out) memcpy(out, bytes, static_cast<size_t>(n));
  return n;
}

long Utf8ToUnicode(const char *text, wchar_t *out, long length) {
  long written = 0;
  if (text) {
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    const long end = length < 0 ? static_cast<long>(strlen(text)) : length;
    long i = 0;
    while (i < end && p[i]) {
      const int trailing = TrailingBytes(p[i]);
      if (trailing < 0 || i + trailing >= end || !WellFormed(p + i, trailing)) break;
      uint32_t c = Assemble(p + i, trailing);
      i += trailing + 1;
      if (c >= 0x10000) {
        if (out) {
          out[written] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
          out[written + 1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        written += 2;
        continue;
      }
      if (c >= 0xD800 && c <= 0xDFFF) c = Replacement;
      if (out) out[written] = static_cast<wchar_t>(c);
      ++written;
    }
  }
  if (out) out[written] = 0;
  return written;
}

wchar_t *Utf8ToUnicode(const char *text) {
  if (!text || !*text) return nullptr;
  const size_t length = strlen(text);
  auto *out = static_cast<wchar_t *>(malloc((length + 1) * sizeof(wchar_t)));
  if (!out) return nullptr;
  const long count = Utf8ToUnicode(text, out, static_cast<long>(length));
  auto *shrunk = static_cast<wchar_t *>(realloc(out, (static_cast<size_t>(count) + 1) * sizeof(wchar_t)));
  return shrunk ? shrunk : out;
}

long UnicodeToUtf8(const wchar_t *text, char *out, long count) {
  long written = 0;
  if (text) {
    const auto available = [&](long i) { return (count < 0 || i < count) && text[i] != 0; };
    for (long i = 0; available(i); ++i) {
      uint32_t c = static_cast<uint32_t>(text[i]);
      if (IsHighSurrogate(c)) {
        if (!available(i + 1)) break;
        const uint32_t next = static_cast<uint32_t>(text[i + 1]);
        if (IsLowSurrogate(next)) {
          c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
          ++i;
        }
      }
      written += Utf8EncodeChar(c, out ? out + written : nullptr);
    }
  }
  if (out) out[written] = 0;
  return written;
}

char *UnicodeToUtf8(const wchar_t *text) {
  if (!text || !*text) return nullptr;
  size_t length = 0;
  while (text[length]) ++length;
  auto *out = static_cast<char *>(malloc(length * 4 + 1));
  if (!out) return nullptr;
  const long bytes = UnicodeToUtf8(text, out, -1);
  auto *shrunk = static_cast<char *>(realloc(out, static_cast<size_t>(bytes) + 1));
  return shrunk ? shrunk : out;
}
