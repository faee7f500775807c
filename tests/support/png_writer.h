// PNG files made in memory for the tests of picture decoding: RGBA pixels written by the system's
// PNG library, so that the decoder under test never checks its own output.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <png.h>
#include <vector>

namespace testpng {

// A PNG of width x height from rgba (four bytes a pixel, row by row).
inline std::vector<unsigned char> Png(unsigned width, unsigned height, const std::vector<unsigned char> &rgba) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<unsigned char> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr));
  out.resize(size);
  return out;
}

// A PNG of width x height whose every byte (each channel, alpha too) is value.
inline std::vector<unsigned char> Png(unsigned width, unsigned height, unsigned char value = 0x80) {
  return Png(width, height, std::vector<unsigned char>(size_t(width) * height * 4, value));
}

}  // namespace testpng
