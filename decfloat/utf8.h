// One UTF-8 character at a time, read by the scanners of this library.
#pragma once

namespace zqcas {

// The character at p and, in *bytes, its length (1 for a malformed byte, which reads as itself).
// The zero byte reads as 0.
inline char32_t DecodeAt(const char *p, int *bytes) {
  const unsigned char c = static_cast<unsigned char>(*p);
  auto cont = [&](int i) { return (static_cast<unsigned char>(p[i]) & 0xC0) == 0x80; };
  if (c >= 0xE0 && c < 0xF0 && cont(1) && cont(2)) {
    *bytes = 3;
    return char32_t(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
  }
  if (c >= 0xC2 && c < 0xE0 && cont(1)) {
    *bytes = 2;
    return char32_t(((c & 0x1F) << 6) | (p[1] & 0x3F));
  }
  *bytes = 1;
  return c;
}

inline constexpr char32_t DegreeSign = 0xB0;
inline constexpr char32_t MinuteSign = 0x2032;
inline constexpr char32_t SecondSign = 0x2033;

}  // namespace zqcas
