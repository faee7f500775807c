// The packers of app data in its older forms: one routine per record walks the record's fields in
// one of four modes (read from a stream, count the bytes, write to a stream, or raw: the caller
// copies from a memory image at fixed offsets). Running out of bytes puts the packer in its failed
// state: every later transfer is skipped, so a truncated stream leaves the remaining fields as
// they were.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

struct XferBytewise {
  enum TMode : uint32_t { Read = 0, Count = 1, Write = 2, Raw = 3 };

  unsigned char *cur;
  uint32_t mode;
  uint64_t remaining;  // in count mode the running total

  static XferBytewise Reader(const unsigned char *bytes, uint64_t size) {
    return {const_cast<unsigned char *>(bytes), Read, size};
  }
  bool Failed() const { return cur == nullptr && mode != Count; }

  // n bytes between the buffer and field; false (and the failed state) when fewer remain.
  bool ShuffleBlock(uint64_t n, void *field);
  // A real as its packed 8-byte form; a failed read, or a packed word the arithmetic cannot take,
  // leaves it unchanged.
  bool Real(zqreal *x);
  bool Word(uint32_t *w) { return ShuffleBlock(4, w); }
  // A wide string: its length with the terminator as 8 bytes (0 for none), then 4 bytes per
  // character. Reading checks the bytes left before it allocates; a failed read leaves the string
  // empty (null). The string is malloc'ed.
  bool ShuffleString(wchar_t **text);

 private:
  void Fail() {
    cur = nullptr;
    remaining = 0;
  }
};

// An older block read at a fixed offset, when the block is long enough; false otherwise.
bool RawAt(const unsigned char *block, uint64_t size, uint64_t offset, void *out, uint64_t n);
// A real in its 16-byte memory form at a fixed offset of an older block: taken (sign, exponent and
// digits; out keeps its own header bytes) only when the block holds it and the arithmetic can take
// it.
bool RawRealAt(const unsigned char *block, uint64_t size, uint64_t offset, zqreal *out);
