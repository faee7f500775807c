// The bytes the program holds on the heap, for checks that a run leaves no memory behind.
#pragma once

#include <malloc.h>

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's count of the bytes handed out and not yet freed.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace heaptest {

// Whether HeapInUse counts exactly the bytes the program holds. Without the address sanitizer it
// is the C library's count, which also takes in the blocks the library's per-thread caches and the
// object free lists keep for reuse: it moves by a block or two between runs that hold nothing more.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool HeapCountIsExact = true;
#else
inline constexpr bool HeapCountIsExact = false;
#endif

inline size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace heaptest
