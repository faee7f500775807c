/*
 * Hands out and takes back items through one last-in, first-out free list, so Alloc and Free touch
 * the heap only when the list is empty or the last item returns. In the first case Grow carves a
 * chunk and records it in the directory, which Clear later walks to release everything. liveCount
 * alone decides when Free calls Clear, so each item must come back exactly once.
 */
#include "apps/implicit/interval/raw_pool.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr size_t kDirectoryBytes = 256;
static_assert(kDirectoryBytes == sizeof(void *) * (1 + CRawMemoryPool::kDirectorySlots),
              "a directory block is its link word and 31 chunk pointers");
}  // namespace

CRawMemoryPool::CRawMemoryPool(uint64_t itemSize, uint8_t itemsPerChunk)
    : itemsPerChunk(itemsPerChunk), itemSize(itemSize < sizeof(void *) ? sizeof(void *) : itemSize) {}

bool CRawMemoryPool::Grow() {
  if (nextSlot == 0) {
    // Zero-filled because Clear and Chunks read all 31 slots: an unused one must be null.
    auto **block = static_cast<void **>(calloc(1, kDirectoryBytes));
    if (block == nullptr) return false;
    block[0] = directory;
    directory = block;
  }
  const uint64_t bytes = uint64_t(itemsPerChunk) * itemSize;
  if (bytes == 0) return false;
  auto *chunk = static_cast<unsigned char *>(malloc(bytes));
  if (chunk == nullptr) return false;
  for (uint8_t i = 0; i < itemsPerChunk; ++i) {
    // With 16-byte items, item 0 links to offset 16, and the last item to the old list.
    void *next = i + 1 < itemsPerChunk ? static_cast<void *>(chunk + (i + 1) * itemSize) : freeList;
    memcpy(chunk + i * itemSize, &next, sizeof next);
  }
  freeList = chunk;
  // Word 0 is the link to the older block: the chunk pointers lie in words 1 to 31.
  directory[1 + nextSlot] = chunk;
  // After slot 30 the index wraps to 0, so the 32nd chunk opens a second block.
  if (++nextSlot == kDirectorySlots) nextSlot = 0;
  return true;
}

void *CRawMemoryPool::Alloc() {
  if (freeList == nullptr && !Grow()) return nullptr;
  void *item = freeList;
  memcpy(&freeList, item, sizeof freeList);
  ++liveCount;
  return item;
}

void CRawMemoryPool::Free(void *item) {
  if (item == nullptr) return;
  memcpy(item, &freeList, sizeof freeList);
  freeList = item;
  if (--liveCount == 0) Clear();
}

void CRawMemoryPool::Clear() {
  freeList = nullptr;
  liveCount = 0;
  while (directory != nullptr) {
    void **block = directory;
    for (int slot = kDirectorySlots; slot >= 1; --slot) free(block[slot]);
    directory = static_cast<void **>(block[0]);
    free(block);
  }
  nextSlot = 0;
}

size_t CRawMemoryPool::DirectoryBlocks() const {
  size_t n = 0;
  for (void **b = directory; b != nullptr; b = static_cast<void **>(b[0])) ++n;
  return n;
}

size_t CRawMemoryPool::Chunks() const {
  size_t n = 0;
  for (void **b = directory; b != nullptr; b = static_cast<void **>(b[0]))
    for (int slot = 1; slot <= kDirectorySlots; ++slot) n += b[slot] != nullptr;
  return n;
}
