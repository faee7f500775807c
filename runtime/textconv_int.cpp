// Integers read from wide text.
#include <cstdint>

#include "runtime/textconv.h"

namespace {

int DigitValue(wchar_t c, bool hex) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (!hex) return -1;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

}  // namespace

template <typename T>
const wchar_t *wtoiinc(const wchar_t *&cursor, T &value, long, unsigned flags, T minimum, T maximum) {
  const wchar_t *p = cursor ? cursor : L"";
  bool negative = false;
  if (!(flags & WtoiNoSign) && *p == L'-' && minimum < 0) {
    negative = true;
    ++p;
  }
  bool hex = (flags & WtoiHexOnly) != 0;
  if (!hex && p[0] == L'0' && p[1] == L'x') {
    hex = true;
    p += 2;
  } else if (!hex && *p == L'$') {
    hex = true;
    ++p;
  }

  uint64_t magnitude = 0;
  __int128 signedValue = 0;
  bool anyDigit = false;
  const wchar_t *failure = nullptr;
  for (int d; (d = DigitValue(*p, hex)) >= 0; ++p) {
    if (hex) {
      // Hexadecimal digits spell a 64-bit pattern, read as the target type.
      if (magnitude >> 60) {
        failure = p;
        break;
      }
      magnitude = magnitude << 4 | static_cast<uint64_t>(d);
      const uint64_t pattern = negative ? 0 - magnitude : magnitude;
      signedValue = static_cast<T>(pattern);
    } else {
      if (magnitude > (UINT64_MAX - static_cast<uint64_t>(d)) / 10) {
        failure = p;
        break;
      }
      magnitude = magnitude * 10 + static_cast<uint64_t>(d);
      signedValue = negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    }
    if (signedValue < minimum || signedValue > maximum) {
      failure = p;
      break;
    }
    anyDigit = true;
  }
  cursor = p;
  if (failure) return failure;
  const bool endsHere = *p == 0 || (flags & WtoiStopAtNonDigit);
  if (!anyDigit) {
    if (!endsHere && !(flags & WtoiZeroWhenInvalid)) return p;
    value = 0;
    return nullptr;
  }
  if (!endsHere) return p;
  value = static_cast<T>(signedValue);
  return nullptr;
}

template const wchar_t *wtoiinc<long>(const wchar_t *&, long &, long, unsigned, long, long);
