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

template <size_t Bytes, int Keep>
class TFreeList {
  static_assert(Bytes >= sizeof(void *), "a free block holds the link to the next one");

 public:
  // A block of Bytes bytes (contents undefined); null when memory runs out.
  static void *Take() {
    if (!FreeListsKeepBlocks) return malloc(Bytes);
    State &s = Own();
    if (s.head == nullptr) return malloc(Bytes);
    Link *block = s.head;
    s.head = block->next;
    --s.count;
    return block;
  }
  // Gives back a block of at least Bytes bytes that came from malloc.
  static void Give(void *p) {
    if (!FreeListsKeepBlocks) {
      free(p);
      return;
    }
    State &s = Own();
    if (s.count >= Keep) {
      free(p);
      return;
    }
    Link *block = static_cast<Link *>(p);
    block->next = s.head;
    s.head = block;
    ++s.count;
  }

 private:
  struct Link {
    Link *next;
  };
  // The blocks kept go back to the allocator when the thread ends.
  struct State {
    Link *head = nullptr;
    int count = 0;
    ~State() {
      while (head != nullptr) {
        Link *next = head->next;
        free(head);
        head = next;
      }
    }
  };
  static State &Own() {
    thread_local State state;
    return state;
  }
};
