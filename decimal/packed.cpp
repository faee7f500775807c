// Packed reals and CAS float words: both hold the twelve digits of a user-precision value in 64 bits.
#include "decimal/packed.h"

// clang-format off
#define BCD_ROW(t) 0x##t##0, 0x##t##1, 0x##t##2, 0x##t##3, 0x##t##4, 0x##t##5, 0x##t##6, 0x##t##7, \
                   0x##t##8, 0x##t##9
const uint8_t BinToBcdlookuptable[100] = {
    BCD_ROW(0), BCD_ROW(1), BCD_ROW(2), BCD_ROW(3), BCD_ROW(4),
    BCD_ROW(5), BCD_ROW(6), BCD_ROW(7), BCD_ROW(8), BCD_ROW(9),
};
#undef BCD_ROW

// Row r holds 10r..10r+9 for the valid low nibbles; the six invalid low nibbles of all rows take
// the next numbers of one running count from 10 (0x0A..0x0F are 10..15, 0x1A..0x1F 16..21, ...).
#define BIN_ROW(r) 10 * r + 0, 10 * r + 1, 10 * r + 2, 10 * r + 3, 10 * r + 4, 10 * r + 5, \
                   10 * r + 6, 10 * r + 7, 10 * r + 8, 10 * r + 9, \
                   10 + 6 * r, 11 + 6 * r, 12 + 6 * r, 13 + 6 * r, 14 + 6 * r, 15 + 6 * r
const uint8_t BcdToBinlookuptable[160] = {
    BIN_ROW(0), BIN_ROW(1), BIN_ROW(2), BIN_ROW(3), BIN_ROW(4),
    BIN_ROW(5), BIN_ROW(6), BIN_ROW(7), BIN_ROW(8), BIN_ROW(9),
};
#undef BIN_ROW
// clang-format on

namespace {

constexpr uint64_t DigitMask = 0x0FFFFFFFFFFFF000ULL;  // mantissa nibbles 14..3: the twelve digits
constexpr uint64_t CasSignBit = 1ULL << 63;
constexpr int CasExpBias = 512;
constexpr int CasPairMax = 99;

// The sign and kind nibble of a packed word.
uint64_t packedKindNibble(int8_t kind) {
  if (kind == ZQKindPos) return 0;
  if (kind == ZQKindNeg) return 9;
  return uint64_t(kind + 4) & 0xF;
}

// The kind a packed nibble stands for. Nibbles no packing produces read as not-a-number.
int8_t packedKind(unsigned nibble) {
  if (nibble == 0) return ZQKindPos;
  if (nibble == 9) return ZQKindNeg;
  int kind = int(nibble) - 4;
  return kind >= ZQKindNInf && kind <= ZQKindDate ? int8_t(kind) : int8_t(ZQKindNaN);
}

// Two BCD digits of the mantissa, the lower at nibble `low`, as a binary number 0..99.
uint64_t digitPair(uint64_t mant, int low) { return BcdToBinlookuptable[(mant >> (4 * low)) & 0xFF]; }

}  // namespace

uint64_t fPack(const zqreal *x) {
  zqreal t = *x;
  fNorm_L(ERNone, &t);
  return packedKindNibble(t.kind) << 60 | (t.mant & DigitMask) | (uint64_t(uint32_t(t.exp)) & 0xFFF);
}

zqreal *fUnpack(uint64_t p, zqreal *r) {
  int8_t kind = packedKind(unsigned(p >> 60));
  r->type = ZQTypeNormalised;
  r->kind = kind;
  if (kind == ZQKindNaN && (p >> 60) != 4) {
    r->exp = 0;
    r->mant = 0;
    return r;
  }
  r->exp = fPackedExponent(p);
  r->mant = p & DigitMask;
  return r;
}

bool fPackedIsWellFormed(uint64_t p) {
  zqreal r = ZQ_0;
  fUnpack(p, &r);
  return zqIsWellFormed(&r);
}

int fPackedExponent(uint64_t p) {
  int e = int(p & 0xFFF);
  return e >= 0x800 ? e - 0x1000 : e;
}

giac_bcdfloat fUnExpand(const zqreal *x) { return fUnExpand2(x, ERNone); }

giac_bcdfloat fUnExpand2(const zqreal *x, Errors e) {
  switch (x->kind) {
    case ZQKindNaN:
      return (uint64_t(e) << 8) + GiacBcdNaN;
    case ZQKindPInf:
      return GiacBcdPInf;
    case ZQKindNInf:
      return GiacBcdNInf;
    case ZQKindPos:
      if (x->mant == 0) return GiacBcdZero;
      break;
    default:
      break;
  }
  const uint64_t m = x->mant;
  uint64_t g = GiacBcdNaN;
  g |= ((m >> 12) & 0xFFFFFF) << 8;  // digits 7..12 stay BCD
  g |= digitPair(m, 9) << 32;        // digits 5-6
  g |= digitPair(m, 11) << 39;       // digits 3-4
  g |= digitPair(m, 13) << 46;       // digits 1-2
  g |= (uint64_t(uint32_t(x->exp + CasExpBias)) & 0x3FF) << 53;
  if (x->kind == ZQKindPos || x->kind == ZQKindDate) g |= CasSignBit;
  return g;
}

zqreal *fExpand(giac_bcdfloat g, zqreal *r) {
  if (g == GiacBcdNInf) {
    *r = ZQ_NInf;
    return r;
  }
  if (g == GiacBcdPInf) {
    *r = ZQ_PInf;
    return r;
  }
  if (g == GiacBcdZero) {
    *r = ZQ_0;
    return r;
  }
  const unsigned pair12 = unsigned(g >> 46) & 0x7F;
  const unsigned pair34 = unsigned(g >> 39) & 0x7F;
  const unsigned pair56 = unsigned(g >> 32) & 0x7F;
  // A word below 2^32 is not-a-number; so is a word whose digit pairs are not decimal.
  if (g <= 0xFFFFFFFFULL || pair12 > CasPairMax || pair34 > CasPairMax || pair56 > CasPairMax) {
    *r = ZQ_NaN;
    return r;
  }
  r->type = uint8_t((r->type & ZQTypeKindMask) | ZQTypeNormalised);
  r->kind = (g & CasSignBit) ? ZQKindPos : ZQKindNeg;
  r->exp = int32_t((g >> 53) & 0x3FF) - CasExpBias;
  r->mant = ((g >> 8) & 0xFFFFFF) << 12 | uint64_t(BinToBcdlookuptable[pair56]) << 36 |
            uint64_t(BinToBcdlookuptable[pair34]) << 44 | uint64_t(BinToBcdlookuptable[pair12]) << 52;
  // Neither are BCD digits above 9 in digits 7 to 12, nor a leading zero: CAS words come from
  // archives, which may be damaged or forged.
  if (!zqIsWellFormed(r)) *r = ZQ_NaN;
  return r;
}
