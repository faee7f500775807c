// A packer of small fixed-width tuples (2, 16 or 24 bits each) into one malloc'ed buffer.
//
// Buffer format: the tuple count as 3 bytes big-endian, then the tuples packed as one bit
// stream, most significant bit first (so 24-bit tuples are three bytes, high byte first).
// Writing is two passes over the same producer: a counting pass that only adds up the tuples,
// then StartPacking, which allocates the exact buffer, and a packing pass that stores them.
// A buffer pointer of all ones stands for an empty set of tuples that is present; null for no
// set at all. Both read as empty.
#pragma once

#include <cstdint>

struct XferBitTuplesBase {
  enum TMode : unsigned { kUnpacking = 0, kCounting = 1, kPacking = 2 };

  // The marker of a present but empty set of tuples.
  inline static unsigned char* const kEmpty = reinterpret_cast<unsigned char*>(~uintptr_t{0});
  // The largest count the 3-byte header holds.
  static constexpr unsigned long kMaxCount = 0xFFFFFF;
  static constexpr unsigned long kHeaderSize = 3;

  unsigned char* cur;   // next byte of the buffer, null when there is none
  unsigned mode;        // TMode
  unsigned long count;  // counting: tuples seen so far; otherwise tuples left in the buffer
  bool exposeFlag;      // set by the counting pass when something was seen that stores nothing
  unsigned char bit;    // bit position inside *cur, 0 = most significant

  // A counting packer.
  XferBitTuplesBase();
  // A reading packer over a buffer in the format above (kEmpty and null read as empty).
  explicit XferBitTuplesBase(const unsigned char* data);

  // After the counting pass, with size the data bytes the counted tuples need: allocates the
  // header and data, hands the buffer to *out, writes the header, switches to packing and
  // returns true. With nothing counted (or a count the header cannot hold, or no memory) *out
  // gets kEmpty when exposeFlag is set and null otherwise, the packer is empty and false returns.
  bool StartPacking(unsigned long size, unsigned char** out);

  // Counting pass: adds n tuples.
  void Tally(unsigned long n) { count += n; }
  // Drops whatever is left: every later transfer is refused.
  void Empty();

 protected:
  // One tuple of n bits (n at most 32) into or out of the buffer; false when none is left.
  bool PutBits(unsigned value, unsigned n);
  bool TakeBits(unsigned n, unsigned* value);
};

template <unsigned long N>
struct XferBitTuples : XferBitTuplesBase {
  static_assert(N == 2 || N == 16 || N == 24, "tuples are 2, 16 or 24 bits wide");

  using XferBitTuplesBase::XferBitTuplesBase;

  // Data bytes of n packed tuples.
  static constexpr unsigned long PackedSize(unsigned long n) { return (n * N + 7) / 8; }

  // StartPacking for the counted tuples.
  bool StartPacking(unsigned char** out) { return XferBitTuplesBase::StartPacking(PackedSize(count), out); }
  // Packing pass: stores the low N bits of value; false when the buffer is full.
  bool Put(unsigned value) { return mode == kPacking && PutBits(value, N); }
  // Unpacking pass: the next tuple; false (value untouched) when none is left.
  bool Take(unsigned* value) { return mode == kUnpacking && TakeBits(N, value); }
};
