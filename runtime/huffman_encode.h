// Encoding of the texts of the language resource files (the layout is described in huffman.h).
#pragma once

#include <cstdint>

#include "runtime/resfile_blob.h"

// A Huffman code over 16-bit characters, built from their counts.
class CHuffmanCode {
 public:
  CHuffmanCode() = default;
  CHuffmanCode(const CHuffmanCode &) = delete;
  CHuffmanCode &operator=(const CHuffmanCode &) = delete;
  ~CHuffmanCode();

  // Counts the characters of a text and its terminator (a null text counts the terminator only).
  // False when memory is short.
  bool Count(const wchar_t *text);
  // The number of characters counted so far, terminators included.
  uint64_t Counted() const { return total; }

  // Builds the code by joining the two lightest nodes until one is left, and serialises the tree.
  // A code needs at least two characters, so a lone character is paired with an unused one. False
  // when memory is short or the tree is too large for its 16-bit offsets.
  bool Build();

  const unsigned char *Tree() const { return tree; }
  long TreeSize() const { return treeSize; }
  // The code of a character: the decision at the root in bit 0; 0 bits for a character that was
  // not counted.
  uint64_t Code(unsigned c) const { return codes ? codes[c & 0xFFFF] : 0; }
  int Length(unsigned c) const { return lengths ? lengths[c & 0xFFFF] : 0; }

 private:
  uint64_t *counts = nullptr;
  uint64_t total = 0;
  unsigned char *tree = nullptr;
  long treeSize = 0;
  uint64_t *codes = nullptr;
  unsigned char *lengths = nullptr;
};

// Appends a text and its terminator (a null text: the terminator only): with a code, the codes of
// its characters packed from bit 0 of each byte and padded with zero bits to the next byte; with
// no code, 16-bit little-endian characters. False when memory is short or a character has no code.
bool DataAddString(CZQListBinaryBlob &blob, const wchar_t *text, const CHuffmanCode *code);
