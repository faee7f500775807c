#include "runtime/resfile_cache.h"

CSIDCache::~CSIDCache() {
  for (long k = 0; k < count; ++k) FreeDecodedBlock(entries[k].block);
}

void CSIDCache::MoveToFront(long position) {
  TEntry used = entries[position];
  for (long k = position; k > 0; --k) entries[k] = entries[k - 1];
  entries[0] = used;
}

const TDecodedBlock *CSIDCache::Find(uint32_t key) {
  for (long k = count - 1; k >= 0; --k) {
    if (entries[k].key == key) {
      MoveToFront(k);
      return &entries[0].block;
    }
  }
  return nullptr;
}

const TDecodedBlock *CSIDCache::Add(uint32_t key, TDecodedBlock &block) {
  if (count == kCapacity) FreeDecodedBlock(entries[--count].block);
  entries[count++] = {key, block};
  block = {nullptr, nullptr, 0};
  MoveToFront(count - 1);
  return &entries[0].block;
}

uint32_t CSIDCache::KeyAt(long position) const { return position >= 0 && position < count ? entries[position].key : 0; }
