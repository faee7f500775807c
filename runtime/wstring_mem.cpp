#include "runtime/wstring_mem.h"

#include <cstdlib>
#include <cstring>

#include "runtime/clock.h"

void memcpy8(void *dst, const void *src, long byteCount) {
  if (byteCount > 0) memcpy(dst, src, size_t(byteCount));
}

void *memcpy4(void *dst, const void *src, long byteCount) {
  if (byteCount > 0) memcpy(dst, src, size_t(byteCount));
  return dst;
}

void memset4(void *buffer, uint32_t value, long byteSize) {
  if (byteSize < 4) return;
  auto *p = static_cast<unsigned char *>(buffer);
  long words = byteSize / 4;
  if (value == (value & 0xFFu) * 0x01010101u) {
    // The same byte in every position: one fill of the whole block.
    memset(p, int(value & 0xFF), size_t(words) * 4);
    return;
  }
  for (long i = 0; i < words; ++i) memcpy(p + 4 * i, &value, 4);
}

void memclr4(void *buffer, long byteSize) {
  if (byteSize >= 4) memset(buffer, 0, size_t(byteSize / 4) * 4);
}

int clz(uint64_t v) { return v == 0 ? 63 : __builtin_ctzll(v); }

int ctz(uint64_t v) { return v == 0 ? 64 : __builtin_clzll(v); }

uint64_t Gcd(uint64_t a, uint64_t b) {
  if (a == 0 || b == 0) return a | b;
  int common = __builtin_ctzll(a | b);
  a >>= __builtin_ctzll(a);
  b >>= common;
  for (;;) {
    b >>= __builtin_ctzll(b);
    if (a == b) return a << common;
    uint64_t smaller = a < b ? a : b;
    uint64_t difference = a < b ? b - a : a - b;
    a = smaller;
    b = difference / 2;
  }
}

uint64_t u64rand() {
  static bool seeded = false;
  if (!seeded) {
    srand(unsigned(KeldaGetSeconds()));
    seeded = true;
  }
  uint64_t r = 0;
  for (int i = 0; i < 5; ++i) r = (r << 15) | uint64_t(rand() & 0x7FFF);
  return r;
}
