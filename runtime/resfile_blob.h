// A growable byte buffer that the resource-file writer fills.
#pragma once

#include <cstdlib>
#include <cstring>

class CZQListBinaryBlob {
 public:
  CZQListBinaryBlob() = default;
  CZQListBinaryBlob(const CZQListBinaryBlob &) = delete;
  CZQListBinaryBlob &operator=(const CZQListBinaryBlob &) = delete;
  ~CZQListBinaryBlob() { free(bytes); }

  long Size() const { return size; }
  const unsigned char *Bytes() const { return bytes; }
  unsigned char *Bytes() { return bytes; }

  // Appends count bytes (count zero bytes for a null source); false, unchanged, when memory is
  // short.
  bool Add(const void *source, long count) {
    if (count <= 0) return true;
    if (!Reserve(size + count)) return false;
    if (source)
      memcpy(bytes + size, source, size_t(count));
    else
      memset(bytes + size, 0, size_t(count));
    size += count;
    return true;
  }
  bool AddByte(unsigned char b) { return Add(&b, 1); }

 private:
  bool Reserve(long needed) {
    if (needed <= capacity) return true;
    long grown = capacity ? capacity : 256;
    while (grown < needed) grown *= 2;
    auto *bigger = static_cast<unsigned char *>(realloc(bytes, size_t(grown)));
    if (!bigger) return false;
    bytes = bigger;
    capacity = grown;
    return true;
  }

  unsigned char *bytes = nullptr;
  long size = 0;
  long capacity = 0;
};
