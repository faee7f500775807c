// Decoding of the texts of the language resource files.
//
// Texts are either Huffman-coded or plain. A Huffman code is read from the least significant bit
// of each byte to the most significant, byte after byte, each character from the root of the
// tree. The tree is a sequence of nodes, the first being the root; a node is a kind byte followed
// by 16-bit little-endian values:
//   kind 0 (3 bytes, offset):      bit 0 the following node, bit 1 the node at end of node + offset
//   kind 1 (3 bytes, character):   bit 0 the following node, bit 1 the character
//   kind 2 (3 bytes, character):   bit 0 the character, bit 1 the following node
//   kind 3 (5 bytes, char0, char1): bit 0 char0, bit 1 char1
// Every step moves forward in the tree and takes one bit, so decoding always ends; a node that
// does not lie wholly inside the tree, or an unknown kind, marks the tree as damaged.
// A decoded carriage return is dropped. Plain texts are 16-bit little-endian characters, each
// ended by a 0 unit.
#pragma once

#include <cstdint>

struct THuffmanTree {
  const unsigned char *bytes;
  long size;
};

// The texts of one decoded string block: one buffer holding every text with its terminator, and a
// pointer to the start of each. Both are malloc'ed; FreeDecodedBlock releases them.
struct TDecodedBlock {
  wchar_t *buffer;
  wchar_t **texts;
  long count;
};
void FreeDecodedBlock(TDecodedBlock &block);

// Decodes the texts of a Huffman-coded block (each followed by a flag byte that is skipped), at
// most maxTexts of them. A text cut short by the end of the data is not counted. False, with the
// block empty, for a damaged tree or when memory runs short.
bool HuffmanDecodeBlock(const unsigned char *data, long size, const THuffmanTree &tree, long maxTexts,
                        TDecodedBlock &out);
// The same for a plain block: terminated 16-bit texts one after the other, no flag bytes.
bool PlainDecodeBlock(const unsigned char *data, long size, long maxTexts, TDecodedBlock &out);

// Decodes one text at the cursor into a new malloc wide string, advancing the cursor and lowering
// bytesLeft by the bytes consumed. A Huffman text ends at its terminator (the rest of that byte is
// dropped) or where the bytes run out; with a null tree one plain text is read. Null when no bytes
// are left, the tree is damaged or memory runs short.
wchar_t *HuffmanDecodeText(const unsigned char *&cursor, long &bytesLeft, const THuffmanTree *tree);
