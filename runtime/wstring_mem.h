// Memory, bit and number helpers shared by the firmware.
#pragma once

#include <cstdint>

// Plain byte copies; nothing for byteCount <= 0.
void memcpy8(void *dst, const void *src, long byteCount);
void *memcpy4(void *dst, const void *src, long byteCount);
// Stores value into each whole 32-bit word of the buffer (byteSize / 4 words; the buffer need not
// be aligned).
void memset4(void *buffer, uint32_t value, long byteSize);
// Clears byteSize rounded down to a multiple of 4 bytes.
void memclr4(void *buffer, long byteSize);

// The firmware's names for the two bit scans: clz gives the number of trailing zero bits (the
// index of the lowest set bit; 63 for 0), ctz the number of leading zero bits (64 for 0).
int clz(uint64_t v);
int ctz(uint64_t v);

// Greatest common divisor by the binary method; when either value is 0, the bitwise or of the two.
uint64_t Gcd(uint64_t a, uint64_t b);

// A 64-bit pseudo-random value from the C library generator, which the first call seeds with the
// platform clock.
uint64_t u64rand();
