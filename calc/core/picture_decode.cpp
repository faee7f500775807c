// PNG and JPEG images held in memory, decoded into 32-bit bitmaps (0xAARRGGBB, the alpha byte
// being transparency: 0x00 opaque).
//
// The images come from programs, app files and the link, so their headers are trusted for nothing:
// the picture's size is checked against a limit before any pixel memory is taken, and a damaged
// stream ends the decoding with null.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <png.h>
// jpeglib.h needs the standard declarations before it.
#include <jpeglib.h>

#include "calc/core/screen_utils.h"

namespace {

// The most pixels a picture may have: a generous multiple of the 320 x 240 screen.
constexpr unsigned long MostPixels = 4096ul * 4096ul;

bool SizeAccepted(unsigned long width, unsigned long height) {
  return width > 0 && height > 0 && width <= 0x7FFF && height <= 0x7FFF && width * height <= MostPixels;
}

Cbitmap *DecodePng(const unsigned char *data, long length) {
  png_image image;
  memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size_t(length))) return nullptr;
  if (!SizeAccepted(image.width, image.height)) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  const size_t bytes = PNG_IMAGE_SIZE(image);
  unsigned char *rgba = new (std::nothrow) unsigned char[bytes];
  if (rgba == nullptr) {
    png_image_free(&image);
    return nullptr;
  }
  Cbitmap *bitmap = nullptr;
  if (png_image_finish_read(&image, nullptr, rgba, 0, nullptr)) {
    bitmap = new Cbitmap(nullptr, 0, 0, long(image.width), long(image.height));
    if (bitmap->pixels == nullptr) {
      delete bitmap;
      bitmap = nullptr;
    }
  }
  if (bitmap != nullptr) {
    const size_t n = size_t(image.width) * image.height;
    for (size_t i = 0; i < n; ++i) {
      const unsigned char *p = rgba + 4 * i;
      bitmap->pixels[i] = unsigned(255 - p[3]) << 24 | unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    }
  }
  png_image_free(&image);
  delete[] rgba;
  return bitmap;
}

struct TJpegError {
  jpeg_error_mgr base;
  jmp_buf jump;
};

void JpegFailed(j_common_ptr info) { longjmp(reinterpret_cast<TJpegError *>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr) {}

// Decodes line by line into bitmap (created once the header is read). The decoder is plain C: its
// error exit jumps back here over C frames only; the bitmap is owned by the caller's pointer.
bool DecodeJpegInto(const unsigned char *data, long length, Cbitmap *&bitmap) {
  jpeg_decompress_struct info;
  TJpegError error;
  info.err = jpeg_std_error(&error.base);
  error.base.error_exit = JpegFailed;
  error.base.output_message = JpegQuiet;
  unsigned char *volatile line = nullptr;
  if (setjmp(error.jump)) {
    delete[] line;
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
  jpeg_read_header(&info, TRUE);
  if (!SizeAccepted(info.image_width, info.image_height)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  const bool grey = info.num_components == 1;
  info.out_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  const long width = long(info.output_width);
  const int wanted = grey ? 1 : 3;
  if (info.output_components != wanted) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  line = new unsigned char[size_t(width) * size_t(wanted)];
  bitmap = new Cbitmap(nullptr, 0, 0, width, long(info.output_height));
  if (bitmap->pixels == nullptr) {
    delete[] line;
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    const long y = long(info.output_scanline);
    JSAMPROW row = line;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
    unsigned *out = bitmap->pixels + y * width;
    for (long x = 0; x < width; ++x) {
      const unsigned char *p = line + x * wanted;
      out[x] = grey ? unsigned(p[0]) * 0x010101u : unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
    }
  }
  const bool whole = info.output_scanline == info.output_height;
  delete[] line;
  line = nullptr;
  if (whole) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return whole;
}

Cbitmap *DecodeJpeg(const unsigned char *data, long length) {
  Cbitmap *bitmap = nullptr;
  if (!DecodeJpegInto(data, length, bitmap)) {
    delete bitmap;
    return nullptr;
  }
  return bitmap;
}

}  // namespace

Cbitmap *PngJpgInRamToCbitmap(const unsigned char *data, long length) {
  if (data == nullptr || length < 4) return nullptr;
  if (data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return DecodePng(data, length);
  if (data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF && (data[3] == 0xDB || data[3] == 0xE0 || data[3] == 0xE1))
    return DecodeJpeg(data, length);
  return nullptr;
}
