// Reading the parts of a resource file: the block index, the Huffman tree and string blocks.
#include <climits>
#include <cstdlib>

#include "runtime/resfile.h"
#include "runtime/resfile_internal.h"

unsigned char *CResourceFile::ReadRange(uint64_t from, uint64_t size) {
  if (size == 0 || from > uint64_t(LONG_MAX) || size > uint64_t(LONG_MAX) - from) return nullptr;
  unsigned char *bytes = nullptr;
  long got = reader(name, bytes, long(from), long(from + size));
  if (got == long(size)) return bytes;
  free(bytes);
  return nullptr;
}

bool CResourceFile::LoadBlockIndex() {
  CResourceLockGuard guard;
  if (blockIndex) return true;
  uint64_t count = HeaderWord(header, kHdrBlockCount);
  blockIndex = ReadRange(HeaderWord(header, kHdrBlockIndex), count * kBlockRowSize);
  blockCount = blockIndex ? long(count) : 0;
  return blockIndex != nullptr;
}

const THuffmanTree *CResourceFile::GetHuffman() {
  CResourceLockGuard guard;
  if (treeBytes) return &tree;
  uint32_t size = HeaderWord(header, kHdrTreeSize);
  if (size == 0) return nullptr;
  treeBytes = ReadRange(HeaderWord(header, kHdrTreeOffset), size);
  if (!treeBytes) return nullptr;
  tree = {treeBytes, long(size)};
  return &tree;
}

bool CResourceFile::LoadBlock(uint32_t block, TDecodedBlock &out) {
  CResourceLockGuard guard;
  out = {nullptr, nullptr, 0};
  if (!LoadBlockIndex()) return false;
  const unsigned char *row = nullptr;
  for (long k = blockCount - 1; k >= 0 && !row; --k)
    if ((ReadLE32(blockIndex + k * kBlockRowSize) & kBlockNumberMask) == block) row = blockIndex + k * kBlockRowSize;
  if (!row) return false;
  long texts = long(ReadLE32(row) >> kBlockCountShift);
  uint64_t offset = ReadLE32(row + 4);
  uint64_t size = ReadLE32(row + 8) & kBlockSizeMask;
  if (offset + size > HeaderWord(header, kHdrStringSize)) return false;
  bool coded = HeaderWord(header, kHdrTreeSize) != 0;
  const THuffmanTree *code = coded ? GetHuffman() : nullptr;
  if (coded && !code) return false;
  unsigned char *data = ReadRange(HeaderWord(header, kHdrStringOffset) + offset, size);
  if (!data) return false;
  bool ok =
      coded ? HuffmanDecodeBlock(data, long(size), *code, texts, out) : PlainDecodeBlock(data, long(size), texts, out);
  free(data);
  return ok;
}
