#include "runtime/wstring_convert.h"

#include <cstdlib>

namespace {

unsigned ReadUnit(const unsigned char *p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

void WriteUnit(unsigned char *p, wchar_t c) {
  p[0] = static_cast<unsigned char>(c & 0xFF);
  p[1] = static_cast<unsigned char>((c >> 8) & 0xFF);
}

wchar_t *NewWide(long n) { return static_cast<wchar_t *>(malloc((size_t(n) + 1) * sizeof(wchar_t))); }

}  // namespace

long Unallignedwcharlen2(const unsigned char *bytes, long byteSize) {
  if (bytes == nullptr) return 0;
  long n = 0;
  for (long left = byteSize - 2; left > 0 && ReadUnit(bytes + 2 * n) != 0; left -= 2) ++n;
  return n;
}

unsigned char *wchar_ttozqwchar(unsigned char *dst, const wchar_t *s, long count) {
  if (s == nullptr) return dst;
  for (long i = 0; i < count; ++i, dst += 2) WriteUnit(dst, s[i]);
  return dst;
}

const unsigned char *zqwchartowchar_t(wchar_t *dst, const unsigned char *src, long count) {
  if (count <= 0) return src;
  for (long i = count - 1; i >= 0; --i) {
    unsigned unit = ReadUnit(src + 2 * i);  // read before the wider write can cover it
    dst[i] = wchar_t(unit);
  }
  return src + 2 * count;
}

namespace {

constexpr unsigned kFirstAstral = 0x10000, kLastCharacter = 0x10FFFF;

bool Astral(wchar_t c) { return unsigned(c) >= kFirstAstral && unsigned(c) <= kLastCharacter; }
bool HighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool LowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

long Utf16UnitCount(const wchar_t *s, long count) {
  long units = 0;
  for (long i = 0; s != nullptr && i < count; ++i) units += Astral(s[i]) ? 2 : 1;
  return units;
}

unsigned char *wchar_ttoutf16(unsigned char *dst, const wchar_t *s, long count) {
  for (long i = 0; s != nullptr && i < count; ++i) {
    if (!Astral(s[i])) {
      WriteUnit(dst, s[i]);
      dst += 2;
      continue;
    }
    const unsigned offset = unsigned(s[i]) - kFirstAstral;
    WriteUnit(dst, wchar_t(0xD800 + (offset >> 10)));
    WriteUnit(dst + 2, wchar_t(0xDC00 + (offset & 0x3FF)));
    dst += 4;
  }
  return dst;
}

long utf16towchar_t(wchar_t *dst, const unsigned char *src, long count) {
  long n = 0;
  for (long i = 0; i < count; ++i) {
    const unsigned unit = ReadUnit(src + 2 * i);
    if (HighSurrogate(unit) && i + 1 < count && LowSurrogate(ReadUnit(src + 2 * i + 2))) {
      dst[n++] = wchar_t(kFirstAstral + ((unit - 0xD800) << 10) + (ReadUnit(src + 2 * i + 2) - 0xDC00));
      ++i;
    } else {
      dst[n++] = wchar_t(unit);
    }
  }
  return n;
}

long Utf16CharacterCount(const unsigned char *src, long count) {
  long n = 0;
  for (long i = 0; i < count; ++i, ++n)
    if (HighSurrogate(ReadUnit(src + 2 * i)) && i + 1 < count && LowSurrogate(ReadUnit(src + 2 * i + 2))) ++i;
  return n;
}

long Utf16FittingCharacters(const wchar_t *s, long count, long maxUnits) {
  long n = 0;
  for (long units = 0; s != nullptr && n < count; ++n) {
    units += Astral(s[n]) ? 2 : 1;
    if (units > maxUnits) break;
  }
  return n;
}

wchar_t *wcharTowchar_tUnallignedinc(const unsigned char *&cursor, long &bytesLeft) {
  long n = Unallignedwcharlen2(cursor, bytesLeft);
  wchar_t *text = NewWide(n);
  if (text == nullptr) return nullptr;
  for (long i = 0; i < n; ++i) text[i] = wchar_t(ReadUnit(cursor + 2 * i));
  text[n] = 0;
  // A buffer that ends without a whole terminator unit is consumed to its end and no further.
  long step = 2 * n + 2;
  if (step > bytesLeft) step = bytesLeft > 0 ? bytesLeft : 0;
  cursor += step;
  bytesLeft -= step;
  return text;
}

wchar_t *wcharTowchar_t(const unsigned short *s, long count) {
  if (s == nullptr || count <= 0 || s[0] == 0) return nullptr;
  long n = 0;
  while (n < count && s[n] != 0) ++n;
  wchar_t *text = NewWide(n);
  if (text == nullptr) return nullptr;
  for (long i = 0; i < n; ++i) text[i] = wchar_t(s[i]);
  text[n] = 0;
  return text;
}

wchar_t *wcharTowchar_t(const unsigned char *bytes, long byteLength) {
  if (bytes == nullptr || byteLength < 4 || ReadUnit(bytes) == 0) return nullptr;
  long units = byteLength / 2;
  wchar_t *text = NewWide(units);
  if (text == nullptr) return nullptr;
  long n = 0;
  for (; n < units; ++n) {
    unsigned unit = ReadUnit(bytes + 2 * n);
    if (unit == 0) break;
    text[n] = wchar_t(unit);
  }
  text[n] = 0;
  if (n < units) {
    auto *shrunk = static_cast<wchar_t *>(realloc(text, (size_t(n) + 1) * sizeof(wchar_t)));
    if (shrunk != nullptr) text = shrunk;
  }
  return text;
}

unsigned short *wchar_tTowchar(const wchar_t *s) {
  if (s == nullptr || s[0] == 0) return nullptr;
  long n = 0;
  while (s[n] != 0) ++n;
  auto *text = static_cast<unsigned short *>(malloc((size_t(n) + 1) * sizeof(unsigned short)));
  if (text == nullptr) return nullptr;
  for (long i = 0; i < n; ++i) text[i] = static_cast<unsigned short>(s[i]);
  text[n] = 0;
  return text;
}

long wchar_ttowcharsize(unsigned char *dst, const wchar_t *s) {
  long n = 0;
  if (s != nullptr)
    for (; s[n] != 0; ++n) WriteUnit(dst + 2 * n, s[n]);
  WriteUnit(dst + 2 * n, 0);
  return 2 * n + 2;
}
