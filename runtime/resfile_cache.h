// The cache of decoded string blocks shared by every string lookup.
//
// It holds at most ten blocks, the most recently used first. Using a block moves it to the front;
// adding a block to a full cache frees the least recently used one, so the blocks of the last ten
// lookups (and the texts handed out from them) stay in place.
#pragma once

#include <cstdint>

#include "runtime/huffman.h"

class CSIDCache {
 public:
  static constexpr long kCapacity = 10;

  CSIDCache() = default;
  CSIDCache(const CSIDCache &) = delete;
  CSIDCache &operator=(const CSIDCache &) = delete;
  ~CSIDCache();

  // The block cached under key, moved to the front; null when none is.
  const TDecodedBlock *Find(uint32_t key);
  // Takes the block over and puts it first under key, freeing the least recently used block when
  // the cache is full. Returns the cached block.
  const TDecodedBlock *Add(uint32_t key, TDecodedBlock &block);

  long Count() const { return count; }
  // The key at a position from the front (0: the most recently used); 0 out of range.
  uint32_t KeyAt(long position) const;

 private:
  struct TEntry {
    uint32_t key;
    TDecodedBlock block;
  };
  void MoveToFront(long position);

  TEntry entries[kCapacity] = {};
  long count = 0;
};

// The key of a block: ((source * 128 + language) << 24) + block, where source is 0 for the
// calculator store and 1 for the program's resources.
inline uint32_t SIDCacheKey(int source, long language, uint32_t block) {
  return (uint32_t(source * 128 + language) << 24) + (block & 0xFFFFFF);
}
