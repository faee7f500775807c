// Text files of sniffed encoding to wide strings.
#include <cstdlib>

#include "runtime/textconv.h"

namespace {

// Widens units 16-bit units read from bytes (little- or big-endian), dropping zero units, into
// out after the count characters already there; terminates and returns the new count.
long WidenUnits(const unsigned char *bytes, long units, bool bigEndian, wchar_t *out, long count) {
  for (long i = 0; i < units; ++i) {
    const unsigned char first = bytes[2 * i], second = bytes[2 * i + 1];
    const unsigned unit = bigEndian ? (first << 8 | second) : (second << 8 | first);
    if (unit) out[count++] = static_cast<wchar_t>(unit);
  }
  out[count] = 0;
  return count;
}

wchar_t *FromUtf16(const unsigned char *data, long length, long skip, bool bigEndian, bool keepMark) {
  auto *out = static_cast<wchar_t *>(malloc((static_cast<size_t>(length) / 2 + 2) * sizeof(wchar_t)));
  if (!out) return nullptr;
  long count = 0;
  if (keepMark) out[count++] = 0xFEFF;
  WidenUnits(data + skip, (length - skip) / 2, bigEndian, out, count);
  return out;
}

bool LooksLikeUtf16WithoutMark(const unsigned char *data, long length) {
  if (length < 11) return false;
  for (int i = 1; i <= 9; i += 2)
    if (data[i] != 0) return false;
  return true;
}

wchar_t *FromUtf8(unsigned char *data, long length) {
  long start = 0;
  if (length >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) start = 3;
  long kept = 0;
  for (long i = start; i < length; ++i)
    if (data[i]) data[kept++] = data[i];
  auto *out = static_cast<wchar_t *>(malloc((static_cast<size_t>(kept) + 1) * sizeof(wchar_t)));
  if (!out) return nullptr;
  const long count = Utf8ToUnicode(reinterpret_cast<const char *>(data), out, kept);
  auto *shrunk = static_cast<wchar_t *>(realloc(out, (static_cast<size_t>(count) + 1) * sizeof(wchar_t)));
  return shrunk ? shrunk : out;
}

}  // namespace

wchar_t *byteDataFromFileToString(unsigned char *data, long length) {
  if (!data || length < 2) return nullptr;
  if (data[0] == 0xFF && data[1] == 0xFE) return FromUtf16(data, length, 2, false, false);
  if (data[0] == 0xFE && data[1] == 0xFF) return FromUtf16(data, length, 2, true, true);
  if (LooksLikeUtf16WithoutMark(data, length)) return FromUtf16(data, length, 0, false, false);
  return FromUtf8(data, length);
}
