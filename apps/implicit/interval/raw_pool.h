// A pool of equal-sized items carved from heap chunks of 32 items, with a free list threaded
// through the free items' first words. The chunks are listed in directory blocks of 256 bytes:
// word 0 links to the older block, words 1 to 31 hold chunk pointers. When the last item handed
// out comes back, the pool gives all its memory back. Not locked: one thread uses a pool.
#pragma once

#include <cstddef>
#include <cstdint>

class CRawMemoryPool {
 public:
  static constexpr uint8_t kItemsPerChunk = 32;
  static constexpr int kDirectorySlots = 31;

  explicit CRawMemoryPool(uint64_t itemSize, uint8_t itemsPerChunk = kItemsPerChunk);
  ~CRawMemoryPool() { Clear(); }
  CRawMemoryPool(const CRawMemoryPool &) = delete;
  CRawMemoryPool &operator=(const CRawMemoryPool &) = delete;

  // An item, null when the heap is exhausted.
  void *Alloc();
  // Takes an item back (null is ignored); the last one back releases everything.
  void Free(void *item);
  // Frees every chunk and directory block; items handed out before are invalid afterwards.
  void Clear();

  uint64_t LiveCount() const { return liveCount; }
  // How many directory blocks and chunks the pool holds now.
  size_t DirectoryBlocks() const;
  size_t Chunks() const;

 private:
  bool Grow();

  uint8_t itemsPerChunk;
  // The next free slot (0 to 30) of the newest directory block; 0 asks for a new block.
  uint8_t nextSlot = 0;
  uint64_t itemSize;
  uint64_t liveCount = 0;
  void **directory = nullptr;
  void *freeList = nullptr;
};
