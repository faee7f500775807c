// Free lists of fixed-size blocks: the evaluator and the parser make and free small objects and
// run-time rows by the hundred thousand, and taking a block back from a list is much cheaper than
// the allocator.
//
// Every block comes from malloc and can still be passed to free or realloc; a list keeps at most
// Keep blocks per thread and hands the rest back to the allocator. Under AddressSanitizer the
// lists keep nothing, so that every use after free is still caught and the allocator's own
// accounting sees every block freed; a build with ZQ_KEEP_FREE_LISTS keeps them there as well, so
// that the sanitizer sees a block reused past the size it was allocated at.
#pragma once

#include <cstddef>
#include <cstdlib>

#if defined(ZQ_KEEP_FREE_LISTS)
inline constexpr bool FreeListsKeepBlocks = true;
#elif defined(__SANITIZE_ADDRESS__)
inline constexpr bool FreeListsKeepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool FreeListsKeepBlocks = false;
#else
inline constexpr bool FreeListsKeepBlocks = true;
#endif
#else
inline constexpr bool FreeListsKeepBlocks = true;
#endif

// The blocks kept are listed in an array of their addresses rather than linked through the blocks
// themselves: taking a block then reads nothing from it and giving one back writes nothing into
// it, so a long parse tree whose blocks are no longer in the cache costs no wait for each block's
// link before the next one can be taken.
template <size_t Bytes, int Keep>
class TFreeList {
 public:
  // A block of Bytes bytes (contents undefined); null when memory runs out.
  static void *Take() {
    if (!FreeListsKeepBlocks) return malloc(Bytes);
    State &s = Own();
    if (s.count == 0) return malloc(Bytes);
    return s.blocks[--s.count];
  }
  // Gives back a block of at least Bytes bytes that came from malloc.
  static void Give(void *p) {
    if (!FreeListsKeepBlocks) {
      free(p);
      return;
    }
    State &s = Own();
    if (s.count == s.capacity) return GiveGrowing(s, p);
    s.blocks[s.count++] = p;
  }

 private:
  // The array starts at 64 addresses and doubles up to Keep.
  static constexpr int FirstCapacity = Keep < 64 ? Keep : 64;
  // The blocks kept go back to the allocator when the thread ends.
  struct State {
    void **blocks = nullptr;
    int count = 0;
    int capacity = 0;
    bool Grow() {
      if (capacity >= Keep) return false;
      const int grown = capacity == 0 ? FirstCapacity : (capacity > Keep / 2 ? Keep : capacity * 2);
      void **p = static_cast<void **>(realloc(blocks, sizeof(void *) * size_t(grown)));
      if (p == nullptr) return false;
      blocks = p;
      capacity = grown;
      return true;
    }
    ~State() {
      for (int i = 0; i < count; ++i) free(blocks[i]);
      free(blocks);
    }
  };
  // Give when the array is full: kept out of line, so that the common case saves no registers.
  [[gnu::noinline]] static void GiveGrowing(State &s, void *p) {
    if (!s.Grow()) {
      free(p);
      return;
    }
    s.blocks[s.count++] = p;
  }
  static State &Own() {
    thread_local State state;
    return state;
  }
};
