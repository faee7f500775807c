// The two 64-bit forms of a user-precision decimal real, and big integers as decimal reals.
//
// Packed real (matrix elements, statistics columns, stored app values):
//   bits 60-63 sign and kind nibble: 0 finite not negative, 9 finite negative, otherwise the kind
//              plus 4 modulo 16 (4 not-a-number, 6 plus infinity, 2 minus infinity, 7 date)
//   bits 12-59 the twelve digits, leading digit in bits 56-59
//   bits 0-11  the exponent, 12-bit two's complement
//
// CAS float word (how the computer-algebra engine keeps a decimal float in its values):
//   bits 0-7   0x15, the engine's float type tag
//   bits 8-31  digits 7 to 12 as six BCD nibbles (digit 12 lowest)
//   bits 32-38 digits 5-6, bits 39-45 digits 3-4, bits 46-52 digits 1-2, each pair as binary 0-99
//   bits 53-62 the exponent plus 512
//   bit 63     set for every value that is not negative, zero included
// Any CAS word below 2^32 is not-a-number; it may carry an error code in bits 8-31. A word whose
// digits are not decimal or whose leading digit is 0 reads as not-a-number too.
#pragma once

#include <tommath.h>

#include <cstdint>

#include "decimal/zqreal.h"

// The engine's 64-bit decimal float word.
using giac_bcdfloat = uint64_t;
// The big integer of the computer-algebra engine.
using TomMathNumber = mp_int;

// Special CAS words.
inline constexpr giac_bcdfloat GiacBcdZero = 0x8000000000000015ULL;
inline constexpr giac_bcdfloat GiacBcdPInf = 0xFFE0000000000015ULL;
inline constexpr giac_bcdfloat GiacBcdNInf = 0x7FE0000000000015ULL;
inline constexpr giac_bcdfloat GiacBcdNaN = 0x15ULL;

// Binary 0..99 to its two-digit BCD byte.
extern const uint8_t BinToBcdlookuptable[100];
// BCD byte 0x00..0x9F to its binary value; a low nibble above 9 keeps counting (0x1A gives 16).
extern const uint8_t BcdToBinlookuptable[160];

// Rounds a copy of *x to user precision and packs it.
uint64_t fPack(const zqreal *x);
// Unpacks a packed word into *r (type byte 0x10, reference count kept); returns r.
zqreal *fUnpack(uint64_t p, zqreal *r);
// Whether a packed word that comes from outside unpacks to a value the arithmetic can take: a
// finite value has twelve decimal digits, the leading one non-zero unless the value is zero.
// (Sign and kind nibbles no packing produces unpack as not-a-number, which is harmless.)
bool fPackedIsWellFormed(uint64_t p);
// The exponent field of a packed word, sign-extended.
int fPackedExponent(uint64_t p);

// The CAS word of a user-precision value (guard digits are dropped, not rounded).
giac_bcdfloat fUnExpand(const zqreal *x);
// As fUnExpand, but a not-a-number carries the code e: (e << 8) + 0x15.
giac_bcdfloat fUnExpand2(const zqreal *x, Errors e);
// Reads a CAS word into *r; returns r.
zqreal *fExpand(giac_bcdfloat g, zqreal *r);

// A big integer as a user-precision real (clamped to +-9.99999999999E499); returns the rounding code.
Errors fTomMathToZQ(const TomMathNumber *n, zqreal *r);
// A big integer as a CAS word.
giac_bcdfloat fTomMathToZQ_g(const TomMathNumber *n);
