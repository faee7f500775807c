// The packers of app data in its older forms walk a record's fields with the byte packer of
// ui/gfx/tuplepack_bytes.h in one of its four modes (read from a stream, count the bytes, write to
// a stream, or raw: the caller copies from a memory image at fixed offsets). Running out of bytes
// puts the packer in its failed state: every later transfer is skipped, so a truncated stream
// leaves the remaining fields as they were.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "ui/gfx/tuplepack_bytes.h"

namespace Xfer {

// A packer reading the size bytes at bytes.
inline XferBytewise Reader(const unsigned char *bytes, uint64_t size) {
  return {const_cast<unsigned char *>(bytes), XferBytewise::kRead, size};
}
// A real as its packed 8-byte form; a failed read, or a packed word the arithmetic cannot take,
// leaves it unchanged (the stream goes on).
bool Real(XferBytewise &x, zqreal *v);
inline bool Word(XferBytewise &x, uint32_t *w) { return x.ShuffleBlock(4, w); }

}  // namespace Xfer

// An older block read at a fixed offset, when the block is long enough; false otherwise.
bool RawAt(const unsigned char *block, uint64_t size, uint64_t offset, void *out, uint64_t n);
// A real in its 16-byte memory form at a fixed offset of an older block: taken (sign, exponent and
// digits; out keeps its own header bytes) only when the block holds it and the arithmetic can take
// it.
bool RawRealAt(const unsigned char *block, uint64_t size, uint64_t offset, zqreal *out);

// Five consecutive reals from first (a numeric view's grating): packed, or raw from the image's
// 80 bytes at offset.
void PackUnpackFiveReals(zqreal *first, XferBytewise &x, uint16_t offset, const unsigned char *image = nullptr,
                         uint64_t imageSize = 0);
