/*
 * Moves reals between records and older stored bytes, through the byte packer or from a
 * bounds-checked memory image.
 */
#include "kit/core/xfer.h"

#include <cstring>

#include "decimal/packed.h"

bool Xfer::Real(XferBytewise &x, zqreal *v) {
  uint64_t packed = x.mode == XferBytewise::kWrite ? fPack(v) : 0;
  if (!x.ShuffleBlock(8, &packed)) return false;
  if (x.mode == XferBytewise::kRead && fPackedIsWellFormed(packed)) fUnpack(packed, v);
  return true;
}

bool RawAt(const unsigned char *block, uint64_t size, uint64_t offset, void *out, uint64_t n) {
  // Subtracting after the offset test keeps offset + n from wrapping: size 80, offset 72, n 16
  // fails as 16 > 8.
  if (block == nullptr || offset > size || n > size - offset) return false;
  memcpy(out, block + offset, n);
  return true;
}

bool RawRealAt(const unsigned char *block, uint64_t size, uint64_t offset, zqreal *out) {
  zqreal v;
  if (!RawAt(block, size, offset, &v, sizeof v) || !zqIsWellFormed(&v)) return false;
  out->kind = v.kind;
  out->exp = v.exp;
  out->mant = v.mant;
  return true;
}

void PackUnpackFiveReals(zqreal *first, XferBytewise &x, uint16_t offset, const unsigned char *image,
                         uint64_t imageSize) {
  // Results are ignored, so a real that cannot be read keeps its old value and the loop goes on.
  for (long i = 0; i < 5; ++i)
    if (x.mode == XferBytewise::kRaw)
      RawRealAt(image, imageSize, offset + uint64_t(16 * i), first + i);
    else
      Xfer::Real(x, first + i);
}
