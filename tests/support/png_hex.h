// Pictures for program files in tests: the hexadecimal digits of a PNG, as an ICON declaration
// carries them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/png_writer.h"

// The hexadecimal text of a PNG of the given size whose pixel (x, y) is rgba(x, y), four bytes
// 0xRRGGBBAA.
template <typename TPixelOf>
std::wstring PngHexOf(uint32_t width, uint32_t height, TPixelOf rgba) {
  std::vector<unsigned char> pixels(size_t(width) * height * 4);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t p = rgba(x, y);
      unsigned char *at = &pixels[(size_t(y) * width + x) * 4];
      at[0] = (unsigned char)(p >> 24);
      at[1] = (unsigned char)(p >> 16);
      at[2] = (unsigned char)(p >> 8);
      at[3] = (unsigned char)p;
    }
  }
  const std::vector<unsigned char> png = testpng::Png(width, height, pixels);
  std::wstring hex;
  const wchar_t *digits = L"0123456789abcdef";
  for (const unsigned char byte : png) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

// The same for a PNG whose pixels are all rgba.
inline std::wstring PngHex(uint32_t width, uint32_t height, uint32_t rgba) {
  return PngHexOf(width, height, [rgba](uint32_t, uint32_t) { return rgba; });
}
