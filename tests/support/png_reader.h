// PNG files read back by the system's PNG library for the tests of the screen answers: the colour
// type and bit depth as stored, the palette, and each pixel's samples as a reader sees them (a
// grey sample, or the palette index with its entry), never through the encoder under test.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace testpng {

struct TDecoded {
  bool ok = false;
  unsigned width = 0, height = 0;
  int colourType = -1, bitDepth = 0;
  std::vector<png_color> palette;
  // One value a pixel: the grey sample (16 or fewer bits) or the palette index.
  std::vector<uint32_t> samples;
  uint32_t At(unsigned x, unsigned y) const { return samples[size_t(y) * width + x]; }
  // The palette entry of the pixel as 0xRRGGBB in the PNG's own places.
  uint32_t ColourAt(unsigned x, unsigned y) const {
    const png_color &c = palette[At(x, y)];
    return uint32_t(c.red) << 16 | uint32_t(c.green) << 8 | c.blue;
  }
};

struct TPngSource {
  const uint8_t *bytes;
  size_t size, at;
};

inline void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto *source = static_cast<TPngSource *>(png_get_io_ptr(png));
  if (source->at + n > source->size) png_error(png, "past the end");
  std::memcpy(out, source->bytes + source->at, n);
  source->at += n;
}

inline TDecoded Decode(const uint8_t *bytes, size_t size) {
  TDecoded d;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return d;
  }
  TPngSource source{bytes, size, 0};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return TDecoded{};
  }
  png_set_read_fn(png, &source, ReadFromMemory);
  png_read_info(png, info);
  d.width = png_get_image_width(png, info);
  d.height = png_get_image_height(png, info);
  d.colourType = png_get_color_type(png, info);
  d.bitDepth = png_get_bit_depth(png, info);
  if (d.colourType == PNG_COLOR_TYPE_PALETTE) {
    png_colorp entries = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &entries, &count);
    d.palette.assign(entries, entries + count);
  }
  // Samples below 8 bits come one a byte, 16-bit ones most significant byte first.
  if (d.bitDepth < 8) png_set_packing(png);
  png_read_update_info(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  std::vector<uint8_t> row(rowBytes);
  d.samples.reserve(size_t(d.width) * d.height);
  for (unsigned y = 0; y < d.height; ++y) {
    png_read_row(png, row.data(), nullptr);
    for (unsigned x = 0; x < d.width; ++x)
      d.samples.push_back(d.bitDepth == 16 ? uint32_t(row[2 * x]) << 8 | row[2 * x + 1] : row[x]);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  d.ok = true;
  return d;
}

}  // namespace testpng
