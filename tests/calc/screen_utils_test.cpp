// Word wrapping, the title-bar progress bar, key-cancelled waits and pictures decoded from memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
// jpeglib.h needs the standard declarations before it.
#include <jpeglib.h>

#include "calc/core/calc.h"
#include "calc/core/screen_utils.h"
#include "tests/support/png_writer.h"

namespace {

// Checks drawing, waiting and picture decoding through their results alone: pixels read back from
// a bitmap, a return value, or a null pointer for refused input. The picture tests build their
// input in memory, PNG with a shared helper and JPEG with the Jpeg function below, then damage
// copies of it to reach the failure paths. A decoded bitmap belongs to the test, which deletes it.
TEST(ProgressBar, FillsItsShareOfTheTrack) {
  CCalc calc;
  Cbitmap screen(nullptr, 0, 0, 320, 240);
  DrawProgressBarInHeader(&screen, false, 15, 30);
  const unsigned fill = calc.services.themeColors[4], rest = calc.services.themeColors[7];
  long filled = 0, empty = 0;
  // Columns 2 to 30 are 29 pixels. The 15 filled and 14 empty ones add up to that, so no column of
  // the track has a third colour.
  for (long x = 2; x <= 30; ++x) {
    const unsigned p = screen.GetPixel(x, 11);
    filled += p == fill;
    empty += p == rest;
  }
  EXPECT_EQ(filled, 15);
  EXPECT_EQ(empty, 14);
  EXPECT_EQ(screen.GetPixel(1, 10), calc.services.themeColors[0]);
  DrawProgressBarInHeader(&screen, true, 99, 0);  // no total: nothing drawn, no division
  EXPECT_NE(screen.GetPixel(5, 2), fill);
}

TEST(WaitOrKeyCancel, NoDelayReturnsAtOnce) {
  CCalc calc;
  // With this flag set the wait returns -1 at once, although 1000 was asked for.
  calc.calcData.VariousFlagsBitField |= 0x20;
  EXPECT_EQ(WaitOrKeyCancel(1000), -1);
}

using testpng::Png;

// Only the first component of each pixel gets the value: a grey level with one component, pure red
// with three.
std::vector<unsigned char> Jpeg(unsigned width, unsigned height, int components, unsigned char value) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  // Starts as null so that jpeg_mem_dest allocates the memory itself. The pointer and size are
  // final only after jpeg_finish_compress, and the caller has to free the memory.
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(width * components, 0);
  for (unsigned x = 0; x < width; ++x) row[x * components] = value;
  // The library advances next_scanline with each row written, which ends the loop.
  while (info.next_scanline < height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<unsigned char> out(buffer, buffer + size);
  free(buffer);
  return out;
}

TEST(Pictures, PngAlphaBecomesTransparency) {
  const std::vector<unsigned char> png = Png(2, 1, {0x10, 0x20, 0x30, 255, 0x40, 0x50, 0x60, 0});
  Cbitmap *b = PngJpgInRamToCbitmap(png.data(), long(png.size()));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->width, 2);
  EXPECT_EQ(b->pixels[0], 0x00102030u);
  // Bitmap alpha runs the other way from PNG alpha: 255 in the file becomes 0 in the top byte, and
  // 0 becomes 0xFF.
  EXPECT_EQ(b->pixels[1] >> 24, 0xFFu);
  delete b;
}

TEST(Pictures, JpegColourAndGrey) {
  const std::vector<unsigned char> colour = Jpeg(8, 8, 3, 250);
  Cbitmap *b = PngJpgInRamToCbitmap(colour.data(), long(colour.size()));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->pixels[9] >> 24, 0u) << "opaque";
  // JPEG is lossy, so limits are checked instead of the exact 250 and 0.
  EXPECT_GT((b->pixels[9] >> 16) & 0xFF, 200u);
  EXPECT_LT(b->pixels[9] & 0xFF, 60u);
  delete b;
  const std::vector<unsigned char> grey = Jpeg(4, 4, 1, 128);
  b = PngJpgInRamToCbitmap(grey.data(), long(grey.size()));
  ASSERT_NE(b, nullptr);
  const unsigned p = b->pixels[5];
  EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
  EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
  delete b;
}

TEST(Pictures, RefusedAndDamagedInput) {
  // Starts like a JPEG, but with 0xE2 as its fourth byte, which the decoder refuses.
  const unsigned char e2[] = {0xFF, 0xD8, 0xFF, 0xE2, 0, 0, 0, 0};
  EXPECT_EQ(PngJpgInRamToCbitmap(e2, sizeof e2), nullptr);
  EXPECT_EQ(PngJpgInRamToCbitmap(e2, 3), nullptr);
  EXPECT_EQ(PngJpgInRamToCbitmap(nullptr, 100), nullptr);
  std::vector<unsigned char> png = Png(4, 4, std::vector<unsigned char>(64, 0x80));
  EXPECT_EQ(PngJpgInRamToCbitmap(png.data(), long(png.size()) / 2), nullptr);
  // A header announcing a picture far beyond any screen is refused before decoding.
  png[16] = 0x00;
  png[17] = 0x01;  // width 65540
  EXPECT_EQ(PngJpgInRamToCbitmap(png.data(), long(png.size())), nullptr);
  std::vector<unsigned char> jpeg = Jpeg(8, 8, 3, 10);
  jpeg.resize(jpeg.size() / 2);
  EXPECT_EQ(PngJpgInRamToCbitmap(jpeg.data(), long(jpeg.size())), nullptr);
}

}  // namespace
