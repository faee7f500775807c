// Pictures written as files of an app's folder: PNG or JPEG bytes from calculator pixels
// (0xAARRGGBB, alpha 0 opaque, 0xFF fully transparent).
#pragma once

#include <cstdint>

struct TPictureView {
  long width;
  long height;
  const uint32_t *pixels;  // row after row
};

// 8-bit RGBA PNG with the alpha inverted (opaque pixels 255). A new malloc'ed buffer and its size;
// null on failure.
unsigned char *EncodePng(const TPictureView &picture, long *size);
// Baseline JPEG of three channels at the quality (1-100) with 2x2 chroma subsampling; fully
// transparent pixels become black. A new malloc'ed buffer and its size; null on failure.
unsigned char *EncodeJpeg(const TPictureView &picture, int quality, long *size);
