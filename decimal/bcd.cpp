// BCD word routines: sixteen decimal digits packed four bits each in one 64-bit word, plus the
// 128-bit helpers.
#include "decimal/bcd_binary.h"
#include "decimal/zqreal.h"

namespace {

__extension__ typedef unsigned __int128 u128;

u128 Load128(const uint64_t *w) { return (u128(w[1]) << 64) | w[0]; }

void Store128(u128 v, uint64_t *w) {
  w[0] = uint64_t(v);
  w[1] = uint64_t(v >> 64);
}

}  // namespace

uint64_t dcbMul(uint64_t a, unsigned m) {
  // The shift-and-add loop over the four low bits of m, in binary: a times those bits modulo 10^16.
  return bcdbin::BinaryToBcd(bcdbin::BcdToBinary(a) * (m & 0xF) % bcdbin::kTen16);
}

uint64_t divLoop(uint64_t *remainder, uint64_t d) {
  // The restoring loop's result computed in binary: each step's count of subtractions is a
  // quotient, and the count adds into the quotient word as a binary number (a first count above 9,
  // from a remainder with a carry digit, spills into the next nibble as the loop's increments do).
  uint64_t rem = bcdbin::BcdToBinary(*remainder), div = bcdbin::BcdToBinary(d);
  uint64_t q = 0;
  if (div < bcdbin::kTen15 && rem / 100 < div) {
    // All fifteen steps at once: the quotient of rem * 10^14 is below 10^16, and every count after
    // the first is a single digit.
    uint64_t left;
    uint64_t all = bcdbin::DivideNarrow(u128(rem) * bcdbin::kTen14, div, &left);
    rem = left * 10;
    q = ((all / bcdbin::kTen14) << 56) + bcdbin::BinaryToBcd(all % bcdbin::kTen14);
  } else {
    // A divisor with a carry digit (the loop's left shift then drops the remainder's top digit) or
    // a remainder far above the divisor: step by step.
    for (int step = 0; step < 15; ++step) {
      uint64_t count = rem / div;
      q = (q << 4) + count;
      rem = (rem - count * div) % bcdbin::kTen15 * 10;
    }
  }
  *remainder = bcdbin::BinaryToBcd(rem);
  return q;
}

uint32_t bintobcd(uint32_t v) { return v > 99999999u ? 0xFFFFFFFFu : uint32_t(bcdbin::BinaryToBcd(v)); }

uint64_t bintobcd(uint64_t v) { return v >= bcdbin::kTen16 ? ~0ULL : bcdbin::BinaryToBcd(v); }

uint32_t dcbtobin(uint32_t bcd) { return uint32_t(bcdbin::BcdLanesToBinary(bcd)); }

void add128(const uint64_t *a, const uint64_t *b, uint64_t *out) { Store128(Load128(a) + Load128(b), out); }

void sub128(const uint64_t *a, const uint64_t *b, uint64_t *out) { Store128(Load128(a) - Load128(b), out); }

void mul128(const uint64_t *a, const uint64_t *b, uint64_t *out) { Store128(Load128(a) * Load128(b), out); }

bool LE128(const uint64_t *a, const uint64_t *b) { return Load128(a) <= Load128(b); }

bool LT128(const uint64_t *a, const uint64_t *b) { return Load128(a) < Load128(b); }

void divmod128(const uint64_t *a, const uint64_t *b, uint64_t *quotient, uint64_t *remainder) {
  u128 d = Load128(b);
  if (d == 0) return;
  u128 n = Load128(a), q = 0, rem = 0;
  for (int bit = 127; bit >= 0; --bit) {
    bool top = rem >> 127;
    rem = (rem << 1) | ((n >> bit) & 1);
    q <<= 1;
    if (top || rem >= d) {
      rem -= d;
      q |= 1;
    }
  }
  Store128(q, quotient);
  Store128(rem, remainder);
}
