// The string accumulator of the formatted printing.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "runtime/printf.h"

namespace {

// Collects formatted text in a caller's buffer and, when growing is allowed, moves it to the heap
// once it no longer fits. Initialisation comes first, appends follow, and the finishing call
// writes the terminator. The count runs on even when text is cut or dropped, so it gives the full
// length of the output.
constexpr char Spaces[] = "                             ";  // 29 spaces
constexpr int SpacesLength = sizeof(Spaces) - 1;

// Drops the text buffer after a failure.
void Drop(StrAccum *accum) {
  if (accum->text != accum->base) free(accum->text);
  accum->text = nullptr;
}

// Moves the text into a buffer of size bytes; false (and the buffer dropped) when that fails.
bool Grow(StrAccum *accum, uint64_t size, int used) {
  if (size > accum->maxSize) {
    accum->tooBig = 1;
    Drop(accum);
    return false;
  }
  char *grown;
  // The base buffer belongs to the caller and must not go to realloc, so the first move copies its
  // text by hand.
  if (accum->text == accum->base) {
    grown = static_cast<char *>(malloc(size));
    if (grown && used > 0) memcpy(grown, accum->text, static_cast<size_t>(used));
  } else {
    grown = static_cast<char *>(realloc(accum->text, size));
  }
  if (!grown) {
    accum->mallocFailed = 1;
    // A failed realloc leaves the old block alive, so it is freed here.
    Drop(accum);
    return false;
  }
  accum->text = grown;
  accum->allocated = size;
  return true;
}

}  // namespace

int firStrlen30(const char *text) { return text ? static_cast<int>(strlen(text) & 0x3FFFFFFF) : 0; }

void firStrAccumInit(StrAccum *accum, char *base, unsigned long size, int maxSize) {
  accum->base = base;
  accum->text = base;
  accum->count = 0;
  accum->allocated = size;
  accum->maxSize = maxSize > 0 ? static_cast<uint64_t>(maxSize) : 0;
  accum->mallocFailed = 0;
  accum->growable = 1;
  accum->tooBig = 0;
}

void firStrAccumAppend(StrAccum *accum, const char *text, int n) {
  if (n < 0) n = firStrlen30(text);
  const int used = accum->count;
  // The count saturates rather than wrapping on enormous output.
  accum->count = n > INT_MAX - used ? INT_MAX : used + n;
  if (!text || n == 0 || !accum->text || accum->mallocFailed || accum->tooBig) return;
  int copy = n;
  // One byte stays reserved for the terminator: with 70 bytes and 60 used, 9 more characters fit,
  // while 10 grow the buffer to 71.
  if (static_cast<uint64_t>(used) + static_cast<uint64_t>(n) >= accum->allocated) {
    if (!accum->growable) {
      accum->tooBig = 1;
      // With 8 bytes and 5 used, 2 more characters are copied and byte 7 is left for the
      // terminator.
      const uint64_t room =
          accum->allocated > static_cast<uint64_t>(used) + 1 ? accum->allocated - static_cast<uint64_t>(used) - 1 : 0;
      copy = static_cast<int>(room);
    } else if (!Grow(accum, static_cast<uint64_t>(used) + static_cast<uint64_t>(n) + 1, used)) {
      return;
    }
  }
  if (copy > 0) memcpy(accum->text + used, text, static_cast<size_t>(copy));
}

void firAppendSpace(StrAccum *accum, int n) {
  while (n > 0) {
    const int chunk = n < SpacesLength ? n : SpacesLength;
    firStrAccumAppend(accum, Spaces, chunk);
    n -= chunk;
  }
}

void firStrAccumReset(StrAccum *accum) { Drop(accum); }

char *firStrAccumFinish(StrAccum *accum) {
  if (!accum->text || accum->allocated == 0) return accum->text;
  const uint64_t last = accum->allocated - 1;
  // The count can exceed the buffer after a cut: a count of 20 in 8 bytes puts the terminator at
  // index 7.
  const uint64_t end = static_cast<uint64_t>(accum->count) < last ? static_cast<uint64_t>(accum->count) : last;
  accum->text[end] = 0;
  // A growable text still in the base buffer is copied, so that the result outlives that buffer
  // and can be freed.
  if (accum->growable && accum->text == accum->base) {
    char *copy = static_cast<char *>(malloc(end + 1));
    if (!copy) {
      accum->mallocFailed = 1;
      accum->text = nullptr;
      return nullptr;
    }
    memcpy(copy, accum->text, end + 1);
    accum->text = copy;
    accum->allocated = end + 1;
  }
  return accum->text;
}
