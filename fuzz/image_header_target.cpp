// The picture header readers: the size of a PNG from its 24-byte header and of a JPEG from its
// segments up to the frame header, as the background picture lists read them from app files that
// other calculators may have made. A size read must be positive and the reader must stay within
// the bytes.
#include <cstdlib>
#include <cstring>

#include "kit/pictures/plot_background.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  // An exactly sized heap copy, so that the address checker sees any read past the end.
  uint8_t *copy = static_cast<uint8_t *>(malloc(size == 0 ? 1 : size));
  if (size > 0) memcpy(copy, data, size);
  long width = 0, height = 0;
  if (ImageChoose::ImageSizeFromBytes(copy, long(size), &width, &height) && (width <= 0 || height <= 0))
    fuzz::Fail("a picture size that is not positive");
  free(copy);
  return 0;
}
