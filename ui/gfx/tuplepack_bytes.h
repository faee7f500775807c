// The byte packer: one routine per record walks its fields in one of four modes, so that the same
// routine counts, writes, reads or (raw mode) leaves the copying to the caller.
//
// Fields follow each other little-endian, without padding or tags. Running out of buffer, or a
// real whose digits are not decimal, fails: the packer then goes into its failed state (null cur,
// 0 remaining) and every later transfer is skipped, leaving those fields as they were.
#pragma once

#include <cstdint>

#include "decimal/strscaff.h"
#include "decimal/zqreal.h"

class Cbitmap;

struct XferBytewise {
  enum TMode : uint32_t { kRead = 0, kCount = 1, kWrite = 2, kRaw = 3 };

  unsigned char* cur;  // next byte of the buffer
  uint32_t mode;       // TMode
  uint64_t remaining;  // bytes left in the buffer; in count mode the running total

  bool Failed() const { return mode != kCount && !cur; }
  // Count mode adds n; otherwise n bytes are copied between field and buffer (buffer to field
  // when reading) when they remain, else the packer fails and the field is untouched. Raw mode
  // copies nothing. False when the transfer failed.
  bool ShuffleBlock(uint64_t n, void* field);
  // Enters the failed state.
  void Fail();
};

// The byte packer with typed transfers.
struct CPup : XferBytewise {
  // A real as its 8-byte packed form; a failed read (a damaged real included) leaves it
  // unchanged.
  CPup& operator|(zqreal& x);
  // Lower end, then upper end.
  CPup& operator|(TRange<zqreal>& r);
  // A 32-bit word.
  CPup& operator|(uint32_t& word);
};

namespace Xfer {

// A malloc'ed wide string: its length including the terminator as a 64-bit count (0 for a null
// string), then 4 bytes per character. Reading checks the bytes left before it allocates and
// replaces the string (null for a count of 0; when the transfer fails the string is freed and left
// null). False when the transfer failed.
bool ShuffleString(XferBytewise& x, wchar_t*& text);
// One bit of a byte as one byte, 1 when set.
void Bit(XferBytewise& x, unsigned char& byte, unsigned char mask);
// A bitmap's flags packed through the mask table (zero-terminated, as Cbitmap::PackedFlags takes
// it) as 4 bytes; reading unpacks them back into the bitmap.
void Flags(XferBytewise& x, const unsigned* masks, Cbitmap& bitmap);

}  // namespace Xfer
