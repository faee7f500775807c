// The tuple packer: header, allocation and the bit stream.
#include "ui/gfx/tuplepack.h"

#include <cstdlib>

XferBitTuplesBase::XferBitTuplesBase() : cur(nullptr), mode(kCounting), count(0), exposeFlag(false), bit(0) {}

XferBitTuplesBase::XferBitTuplesBase(const unsigned char* data)
    : cur(nullptr), mode(kUnpacking), count(0), exposeFlag(false), bit(0) {
  // kEmpty is a marker and not an address, so it must be caught before the header is read. The
  // null cur then makes every Take fail.
  if (!data || data == kEmpty) return;
  // Header bytes 01 02 03 give 0x010203, or 66051 tuples.
  count = static_cast<unsigned long>(data[0]) << 16 | static_cast<unsigned long>(data[1]) << 8 | data[2];
  cur = const_cast<unsigned char*>(data) + kHeaderSize;
}

bool XferBitTuplesBase::StartPacking(unsigned long size, unsigned char** out) {
  mode = kPacking;
  bit = 0;
  // The count from the first pass is also the allowance for the second: PutBits lowers it by one
  // per tuple and refuses at 0.
  unsigned long n = count;
  unsigned char* buffer = nullptr;
  if (n != 0 && n <= kMaxCount && size != 0) buffer = static_cast<unsigned char*>(std::malloc(kHeaderSize + size));
  if (!buffer) {
    *out = exposeFlag ? kEmpty : nullptr;
    Empty();
    return false;
  }
  buffer[0] = static_cast<unsigned char>(n >> 16);
  buffer[1] = static_cast<unsigned char>(n >> 8);
  buffer[2] = static_cast<unsigned char>(n);
  // Clears the first data byte, which exists because size is not 0 here.
  buffer[3] = 0;
  cur = buffer + kHeaderSize;
  *out = buffer;
  return true;
}

void XferBitTuplesBase::Empty() {
  cur = nullptr;
  count = 0;
  bit = 0;
}

bool XferBitTuplesBase::PutBits(unsigned value, unsigned n) {
  if (!cur || count == 0) return false;
  --count;
  // Whole-byte tuples starting on a byte boundary are copied bytewise, high byte first, which
  // gives the same layout as the bit loop.
  if (bit == 0 && n % 8 == 0) {
    for (unsigned shift = n; shift != 0; shift -= 8) *cur++ = static_cast<unsigned char>(value >> (shift - 8));
    return true;
  }
  for (unsigned i = n; i-- != 0;) {
    // malloc leaves the buffer unset, so each byte is cleared on its first bit; the unused bits of
    // the last byte thus stay 0. The 2-bit tuples 1, 2, 3 make 01101100, or 0x6C.
    if (bit == 0) *cur = 0;
    if (value >> i & 1u) *cur |= static_cast<unsigned char>(0x80u >> bit);
    if (++bit == 8) {
      bit = 0;
      ++cur;
    }
  }
  return true;
}

bool XferBitTuplesBase::TakeBits(unsigned n, unsigned* value) {
  if (!cur || count == 0) return false;
  --count;
  unsigned v = 0;
  if (bit == 0 && n % 8 == 0) {
    for (unsigned i = 0; i < n; i += 8) v = v << 8 | *cur++;
  } else {
    for (unsigned i = 0; i < n; ++i) {
      // Mirrors PutBits: from 0x6C the first two bits, 0 and 1, give the tuple 1.
      v = v << 1 | (*cur >> (7 - bit) & 1u);
      if (++bit == 8) {
        bit = 0;
        ++cur;
      }
    }
  }
  *value = v;
  return true;
}
