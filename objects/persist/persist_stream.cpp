// The byte streams of struct files: over a file handle and over memory.
#include <cstdlib>
#include <cstring>

#include "objects/persist/persist.h"
#include "runtime/filestore_file.h"

bool CPersistenceFileStream::write(const void *data, long n) {
  if (n == 0) return true;
  // A short transfer counts as failure, though the bytes already moved stay moved; a negative
  // length fails before the handle is touched.
  return n > 0 && Fwrite(handle, static_cast<const unsigned char *>(data), n) == n;
}

bool CPersistenceFileStream::read(void *data, long n) {
  if (n == 0) return true;
  return n > 0 && Fread(handle, static_cast<unsigned char *>(data), n) == n;
}

void *CPersistenceFileStream::ReadBlock(long n, bool *owned) {
  *owned = true;
  const long position = Ftell(handle);
  // The length comes from the file: nothing is allocated for bytes the file does not hold.
  if (n <= 0 || position < 0 || n > GetFileSize(handle) - position) return nullptr;
  void *block = malloc(size_t(n));
  if (block != nullptr && !read(block, n)) {
    free(block);
    block = nullptr;
  }
  return block;
}

// The bytes are borrowed, so they must outlive the stream. Casting away const holds because
// external makes write refuse and keeps the destructor from freeing them.
CPersistenceMemoryStream::CPersistenceMemoryStream(const void *bytes, long length)
    : buffer(static_cast<unsigned char *>(const_cast<void *>(bytes))),
      length(length < 0 ? 0 : length),
      capacity(this->length),
      external(true) {}

CPersistenceMemoryStream::~CPersistenceMemoryStream() {
  if (!external) free(buffer);
}

bool CPersistenceMemoryStream::write(const void *data, long n) {
  if (external || n < 0) return false;
  if (n == 0) return true;
  if (n > capacity - length) {
    // Doubling from at least 256 until the new bytes fit: with capacity 256, length 200 and n 400,
    // it passes 512 (312 free) and stops at 1024.
    long grown = capacity < 256 ? 256 : capacity;
    while (grown - length < n) {
      if (__builtin_mul_overflow(grown, 2, &grown)) return false;
    }
    void *bigger = realloc(buffer, size_t(grown));
    // The old buffer and its contents survive a failed realloc, so the members stay unchanged.
    if (bigger == nullptr) return false;
    buffer = static_cast<unsigned char *>(bigger);
    capacity = grown;
  }
  memcpy(buffer + length, data, size_t(n));
  length += n;
  return true;
}

bool CPersistenceMemoryStream::read(void *data, long n) {
  if (n < 0 || n > length - position) return false;
  if (n > 0) memcpy(data, buffer + position, size_t(n));
  position += n;
  return true;
}

// The block points into the stream's own buffer: the caller must not free it, and it lasts only as
// long as that buffer.
void *CPersistenceMemoryStream::ReadBlock(long n, bool *owned) {
  *owned = false;
  if (n <= 0 || n > length - position) return nullptr;
  void *block = buffer + position;
  position += n;
  return block;
}

// The caller takes over the buffer and must free it; the length has to be read beforehand, since
// it is reset here.
unsigned char *CPersistenceMemoryStream::TakeBuffer() {
  if (external) return nullptr;
  unsigned char *taken = buffer;
  buffer = nullptr;
  length = capacity = position = 0;
  return taken;
}
