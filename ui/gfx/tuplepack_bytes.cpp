// The byte packer: blocks, reals, words, strings, bits and bitmap flags.
#include "ui/gfx/tuplepack_bytes.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "decimal/packed.h"
#include "ui/gfx/bitmap.h"

// A null cur is what Failed tests and what makes later ShuffleBlock calls refuse, so one failure
// sticks for the rest of the record.
void XferBytewise::Fail() {
  cur = nullptr;
  remaining = 0;
}

bool XferBytewise::ShuffleBlock(uint64_t n, void* field) {
  if (mode == kCount) {
    // Nothing is copied while counting, so cur may be null and remaining should start at 0 to end
    // as the size to allocate.
    remaining += n;
    return true;
  }
  if (mode == kRaw) return true;
  // The whole block is checked before copying, so a field is never half transferred.
  if (!cur || remaining < n) {
    Fail();
    return false;
  }
  if (mode == kRead)
    std::memcpy(field, cur, n);
  else
    std::memcpy(cur, field, n);
  cur += n;
  remaining -= n;
  return true;
}

namespace {

// Shifting instead of copying memory fixes the byte order whatever the host's: 0x0102 in 4 bytes
// becomes 02 01 00 00.
void PutLE(uint64_t v, unsigned char* bytes, int n) {
  for (int i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t GetLE(const unsigned char* bytes, int n) {
  uint64_t v = 0;
  for (int i = n; i-- > 0;) v = v << 8 | bytes[i];
  return v;
}

}  // namespace

CPup& CPup::operator|(zqreal& x) {
  if (mode == kRaw) return *this;
  unsigned char bytes[8];
  if (mode != kRead) PutLE(fPack(&x), bytes, 8);
  // Reading goes through the local bytes, so x is still untouched if the block is short or the
  // check below rejects it.
  if (!ShuffleBlock(8, bytes) || mode != kRead) return *this;
  // A damaged or forged real fails the read like a short buffer.
  const uint64_t packed = GetLE(bytes, 8);
  if (fPackedIsWellFormed(packed))
    fUnpack(packed, &x);
  else
    Fail();
  return *this;
}

CPup& CPup::operator|(TRange<zqreal>& r) { return *this | r.lower | r.upper; }

CPup& CPup::operator|(uint32_t& word) {
  if (mode == kRaw) return *this;
  unsigned char bytes[4];
  if (mode != kRead) PutLE(word, bytes, 4);
  if (ShuffleBlock(4, bytes) && mode == kRead) word = static_cast<uint32_t>(GetLE(bytes, 4));
  return *this;
}

bool Xfer::ShuffleString(XferBytewise& x, wchar_t*& text) {
  if (x.mode == XferBytewise::kRaw) return true;
  unsigned char head[8];
  uint64_t length = 0;
  if (x.mode != XferBytewise::kRead) {
    // Counting the terminator keeps null (0) apart from an empty string (1). "ab" has length 3 and
    // takes 8 + 3 * 4 = 20 bytes.
    length = text ? std::wcslen(text) + 1 : 0;
    PutLE(length, head, 8);
    if (!x.ShuffleBlock(8, head)) return false;
    for (uint64_t i = 0; i < length; ++i) {
      unsigned char c[4];
      PutLE(static_cast<uint32_t>(text[i]), c, 4);
      if (!x.ShuffleBlock(4, c)) return false;
    }
    return true;
  }
  // The old string is freed before anything is read, so on entry text must be null or come from
  // malloc.
  std::free(text);
  text = nullptr;
  if (!x.ShuffleBlock(8, head)) return false;
  length = GetLE(head, 8);
  if (length == 0) return true;
  // A count beyond the bytes left cannot be read; refusing it first keeps a damaged count from
  // asking for a huge buffer.
  if (length > x.remaining / 4) {
    // The test divides the bytes left instead of multiplying the count, which could wrap around
    // for a huge value.
    x.Fail();
    return false;
  }
  text = static_cast<wchar_t*>(std::malloc(length * sizeof(wchar_t)));
  if (!text) {
    x.Fail();
    return false;
  }
  for (uint64_t i = 0; i < length; ++i) {
    unsigned char c[4];
    // The result needs no check, as the length test has already shown that all characters fit.
    x.ShuffleBlock(4, c);
    text[i] = static_cast<wchar_t>(GetLE(c, 4));
  }
  // Forces the terminator, so damaged data cannot leave the string without an end.
  text[length - 1] = 0;
  return true;
}

void Xfer::Bit(XferBytewise& x, unsigned char& byte, unsigned char mask) {
  // When reading, this value is overwritten from the buffer; any nonzero byte then sets the bit,
  // and the other bits of byte are kept.
  unsigned char b = (byte & mask) ? 1 : 0;
  if (!x.ShuffleBlock(1, &b) || x.mode != XferBytewise::kRead) return;
  if (b)
    byte |= mask;
  else
    byte &= static_cast<unsigned char>(~mask);
}

void Xfer::Flags(XferBytewise& x, const unsigned* masks, Cbitmap& bitmap) {
  unsigned char bytes[4];
  PutLE(bitmap.PackedFlags(masks), bytes, 4);
  if (x.ShuffleBlock(4, bytes) && x.mode == XferBytewise::kRead)
    bitmap.UnpackFlags(masks, static_cast<unsigned>(GetLE(bytes, 4)));
}
