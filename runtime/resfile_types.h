// Ids, header layout and byte helpers of the language resource files.
//
// A language resource file holds the localized strings and the help items of one language. All
// integers in it are little-endian and may be unaligned; offsets are absolute file offsets unless
// a field says otherwise.
#pragma once

#include <cstdint>

// A localized string: id >> 9 selects a block, id & 511 the string in it; 0 is the empty string.
using TStringID = uint32_t;
// A help item.
using THelpID = uint32_t;

// Reads bytes [from, to) of the named file into a new malloc buffer that the caller frees; returns
// the number of bytes read (fewer, 0 or a negative count when the file is shorter or missing).
using TResourceReader = long (*)(const wchar_t *name, unsigned char *&buffer, long from, long to);

constexpr uint32_t kResourceMagic = 0xB28A617C;
constexpr uint32_t kResourceVersionRuntime = 0xFE84125D;
constexpr uint32_t kResourceVersionAuthoring = 0xFE84125E;

constexpr long kResourceHeaderSize = 332;
constexpr long kResourceNameSize = 512;  // the file name with its terminator
constexpr int kLanguageChainLength = 4;

// Header fields, by offset.
enum : long {
  kHdrMagic = 0,
  kHdrVersion = 4,
  kHdrSize = 8,
  kHdrChain = 12,  // four 32-bit language ids
  kHdrHelpCount = 28,
  kHdrHelpOffset = 32,
  kHdrHelpSize = 36,
  kHdrTreeOffset = 40,
  kHdrTreeSize = 44,  // 0: texts are plain 16-bit characters
  kHdrTextOffset = 48,
  kHdrTextSize = 52,
  kHdrBlockCount = 56,
  kHdrBlockIndex = 60,
  kHdrStringOffset = 64,
  kHdrStringSize = 68,
  kHdrLabelOne = 136,   // label above one unreferenced example: 31 16-bit characters and a 0
  kHdrLabelMany = 200,  // the same for several examples
  kHdrFlags = 328,      // bit 0: every help item carries two extra texts
};
constexpr long kHeaderLabelChars = 32;

// One row of the block index.
constexpr long kBlockRowSize = 12;
constexpr uint32_t kBlockNumberMask = 0x7FFFFF;  // bits 0-22 of the first word
constexpr int kBlockCountShift = 23;             // bits 23-31: strings in the block
constexpr uint32_t kBlockSizeMask = 0x7FFFFFFF;
constexpr uint32_t kBlockOrderTable = 0x80000000;  // an order table follows (authoring form)

// The copy of a file's header that each file object keeps.
struct THeader {
  unsigned char bytes[kResourceHeaderSize];
};

inline uint32_t ReadLE16(const unsigned char *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
inline uint32_t ReadLE32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void WriteLE16(unsigned char *p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void WriteLE32(unsigned char *p, uint32_t v) {
  WriteLE16(p, v);
  WriteLE16(p + 2, v >> 16);
}

inline uint32_t HeaderWord(const THeader &h, long offset) { return ReadLE32(h.bytes + offset); }
inline void SetHeaderWord(THeader &h, long offset, uint32_t v) { WriteLE32(h.bytes + offset, v); }
