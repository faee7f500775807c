/*
 * Turns a block of calculator pixels into the bytes of a PNG or JPEG file in memory. Both encoders
 * check the picture, convert it row by row into one reused buffer and hand each row to the
 * library. Errors inside libpng and libjpeg come back as a jump to the encoder's setjmp, which
 * releases the library's state and returns null. The PNG output grows in a callback of this code,
 * the JPEG output in a buffer libjpeg manages.
 */
#include "kit/core/picture_encode.h"

#include <png.h>
// jpeglib.h needs the standard declarations before it.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool Valid(const TPictureView &p) {
  // With sides of at most 16384 pixels, a PNG row takes at most 65536 bytes.
  return p.pixels != nullptr && p.width > 0 && p.height > 0 && p.width <= 0x4000 && p.height <= 0x4000;
}

// Output collected by PngWrite. Once failed is set further data is dropped; bytes stays valid and
// EncodePng frees it.
struct TGrowable {
  unsigned char *bytes = nullptr;
  long size = 0;
  long capacity = 0;
  bool failed = false;
};

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  TGrowable *out = static_cast<TGrowable *>(png_get_io_ptr(png));
  if (out->failed) return;
  if (out->size + long(n) > out->capacity) {
    // Asking for double the need keeps reallocations few: a first write of 8 bytes reserves 272.
    const long capacity = (out->size + long(n)) * 2 + 256;
    unsigned char *grown = static_cast<unsigned char *>(realloc(out->bytes, size_t(capacity)));
    if (grown == nullptr) {
      out->failed = true;
      return;
    }
    out->bytes = grown;
    out->capacity = capacity;
  }
  memcpy(out->bytes + out->size, data, n);
  out->size += long(n);
}

// Memory needs no flushing, but a null callback would make libpng use its default one, which
// expects a FILE.
void PngFlush(png_structp) {}

}  // namespace

unsigned char *EncodePng(const TPictureView &picture, long *size) {
  *size = 0;
  if (!Valid(picture)) return nullptr;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return nullptr;
  }
  TGrowable out;
  std::vector<unsigned char> row(size_t(picture.width) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    free(out.bytes);
    return nullptr;
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (long y = 0; y < picture.height; ++y) {
    for (long x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.pixels[y * picture.width + x];
      unsigned char *o = &row[size_t(x) * 4];
      o[0] = uint8_t(p >> 16);
      o[1] = uint8_t(p >> 8);
      o[2] = uint8_t(p);
      // The alpha turns round: 0x00FF8000 is stored as FF 80 00 FF, and a pixel alpha of 0x80 as
      // 127.
      o[3] = uint8_t(255 - (p >> 24));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (out.failed) {
    free(out.bytes);
    return nullptr;
  }
  *size = out.size;
  return out.bytes;
}

namespace {

struct TJpegError {
  // Must stay the first member: JpegFail casts the manager's address back to the whole struct.
  jpeg_error_mgr manager;
  jmp_buf jump;
};

// The default error_exit of libjpeg ends the process; this one returns control to EncodeJpeg.
void JpegFail(j_common_ptr info) { longjmp(reinterpret_cast<TJpegError *>(info->err)->jump, 1); }
void JpegQuiet(j_common_ptr, int) {}

}  // namespace

unsigned char *EncodeJpeg(const TPictureView &picture, int quality, long *size) {
  *size = 0;
  if (!Valid(picture) || quality < 1 || quality > 100) return nullptr;
  jpeg_compress_struct c;
  TJpegError error;
  c.err = jpeg_std_error(&error.manager);
  // The replacements follow jpeg_std_error because that call fills in all the default handlers.
  error.manager.error_exit = JpegFail;
  error.manager.emit_message = JpegQuiet;
  unsigned char *bytes = nullptr;
  unsigned long length = 0;
  std::vector<unsigned char> row(size_t(picture.width) * 3);
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&c);
    free(bytes);
    return nullptr;
  }
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &bytes, &length);
  c.image_width = JDIMENSION(picture.width);
  c.image_height = JDIMENSION(picture.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.comp_info[0].h_samp_factor = 2;
  c.comp_info[0].v_samp_factor = 2;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    const uint32_t *in = picture.pixels + long(c.next_scanline) * picture.width;
    for (long x = 0; x < picture.width; ++x) {
      // Only alpha 0xFF turns black. Other alphas are dropped: 0x80FF0000 is written as full red.
      const uint32_t p = (in[x] >> 24) == 0xFF ? 0 : in[x];
      row[size_t(x) * 3] = uint8_t(p >> 16);
      row[size_t(x) * 3 + 1] = uint8_t(p >> 8);
      row[size_t(x) * 3 + 2] = uint8_t(p);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  // Finishing flushes the last data and settles bytes and length, so both are read only
  // afterwards.
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  *size = long(length);
  return bytes;
}
