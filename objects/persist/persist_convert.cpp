// Numeric members: element sizes and conversions between the memory and file forms.
//
// Every element passes through one of three intermediate forms: an integer (signed or unsigned
// 64-bit), a zqreal or a double. Integers narrow by truncation to the target width; reals become
// integers truncated toward zero (signed or unsigned by the target) and doubles through their
// binary value.
#include <cmath>
#include <cstring>

#include "decimal/convert.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "objects/persist/persist_internal.h"

const long TPersistedTypeBase::TypeToSize[16] = {1, 1, 2, 2, 4, 4, 8, 8, 8, 8, 16, 2, 0, 0, 0, 0};

namespace {

struct TNumber {
  enum { Signed, Unsigned, Real, Double } form;
  int64_t i;
  uint64_t u;
  zqreal r;
  double d;
};

bool IsSignedType(unsigned type) {
  return type == PersistS8 || type == PersistS16 || type == PersistS32 || type == PersistS64;
}

TNumber Read(const unsigned char *p, unsigned type) {
  TNumber v{};
  switch (type) {
    case PersistPacked: {
      uint64_t packed;
      memcpy(&packed, p, 8);
      v.form = TNumber::Real;
      fUnpack(packed, &v.r);
      return v;
    }
    case PersistReal:
      v.form = TNumber::Real;
      memcpy(&v.r, p, sizeof v.r);
      return v;
    case PersistDouble:
      v.form = TNumber::Double;
      memcpy(&v.d, p, 8);
      return v;
    default:
      break;
  }
  const long size = TPersistedTypeBase::TypeToSize[type];
  uint64_t raw = 0;
  memcpy(&raw, p, size_t(size));
  if (IsSignedType(type)) {
    v.form = TNumber::Signed;
    const int shift = int(64 - 8 * size);
    v.i = int64_t(raw << shift) >> shift;
  } else {
    v.form = TNumber::Unsigned;
    v.u = raw;
  }
  return v;
}

// A double truncated toward zero into the 64-bit range (not-a-number gives 0).
uint64_t DoubleToBits(double d, bool isSigned) {
  if (std::isnan(d)) return 0;
  d = std::trunc(d);
  if (isSigned) {
    if (d >= 9223372036854775807.0) return uint64_t(INT64_MAX);
    if (d <= -9223372036854775808.0) return uint64_t(INT64_MIN);
    return uint64_t(int64_t(d));
  }
  if (d <= 0) return 0;
  if (d >= 18446744073709551615.0) return UINT64_MAX;
  return uint64_t(d);
}

zqreal AsReal(const TNumber &v) {
  zqreal r = ZQ_0;
  switch (v.form) {
    case TNumber::Signed:
      fi64ToZQ(v.i, &r);
      break;
    case TNumber::Unsigned:
      fu64ToZQ(v.u, &r);
      break;
    case TNumber::Real:
      r = v.r;
      break;
    case TNumber::Double:
      fDoubleToZQ(v.d, &r);
      break;
  }
  return r;
}

double AsDouble(const TNumber &v) {
  switch (v.form) {
    case TNumber::Signed:
      return double(v.i);
    case TNumber::Unsigned:
      return double(v.u);
    case TNumber::Real:
      return ZQRealToDouble(&v.r);
    default:
      return v.d;
  }
}

// The integer bits of the value for a target of that signedness.
uint64_t AsBits(const TNumber &v, bool isSigned) {
  switch (v.form) {
    case TNumber::Signed:
      return uint64_t(v.i);
    case TNumber::Unsigned:
      return v.u;
    case TNumber::Real:
      return isSigned ? uint64_t(fZQToi64(&v.r)) : uint64_t(fZQTo<unsigned long long>(&v.r));
    default:
      return DoubleToBits(v.d, isSigned);
  }
}

void Write(const TNumber &v, unsigned type, unsigned char *p) {
  switch (type) {
    case PersistPacked: {
      const zqreal r = AsReal(v);
      const uint64_t packed = fPack(&r);
      memcpy(p, &packed, 8);
      return;
    }
    case PersistReal: {
      const zqreal r = AsReal(v);
      memcpy(p, &r, sizeof r);
      return;
    }
    case PersistDouble: {
      const double d = AsDouble(v);
      memcpy(p, &d, 8);
      return;
    }
    default: {
      const uint64_t bits = AsBits(v, IsSignedType(type));
      memcpy(p, &bits, size_t(TPersistedTypeBase::TypeToSize[type]));
      return;
    }
  }
}

// 0xAARRGGBB to the 16-bit form: 0x8000 for a mostly transparent colour, else RRRRRGGGGGBBBBB.
uint16_t ColourOut(uint32_t c) {
  if (c > 0x80FFFFFF) return 0x8000;
  return uint16_t((c >> 19 & 0x1F) << 10 | (c >> 11 & 0x1F) << 5 | (c >> 3 & 0x1F));
}

uint32_t ColourIn(uint16_t c) {
  if (c & 0x8000) return 0xFF000000;
  auto channel = [](uint32_t v) { return v * 8 + v / 4; };
  return channel(c >> 10 & 0x1F) << 16 | channel(c >> 5 & 0x1F) << 8 | channel(c & 0x1F);
}

}  // namespace

long PersistMemoryElementSize(const TPersistedMember &m) {
  if (m.count & PersistCountSelfSized) return 1;
  if (PersistIsColour(m)) return 4;
  return TPersistedTypeBase::TypeToSize[m.Type()];
}

unsigned PersistWrittenType(const TPersistedMember &m) {
  if (m.count & PersistCountSelfSized) return PersistU8;
  return PersistIsPackedReal(m) ? unsigned(PersistPacked) : m.Type();
}

void PersistNumbersOut(const TPersistedMember &m, const unsigned char *memory, long count, unsigned char *file) {
  if (PersistIsColour(m)) {
    for (long i = 0; i < count; ++i) {
      uint32_t c;
      memcpy(&c, memory + 4 * i, 4);
      const uint16_t out = ColourOut(c);
      memcpy(file + 2 * i, &out, 2);
    }
    return;
  }
  const unsigned type = PersistWrittenType(m);
  const long inSize = PersistMemoryElementSize(m);
  const long outSize = TPersistedTypeBase::TypeToSize[type];
  for (long i = 0; i < count; ++i) {
    if (type == m.Type() || (m.count & PersistCountSelfSized))
      memcpy(file + outSize * i, memory + inSize * i, size_t(outSize));
    else
      Write(Read(memory + inSize * i, m.Type()), type, file + outSize * i);
  }
}

void PersistNumbersIn(unsigned stored, const unsigned char *file, long count, const TPersistedMember &m,
                      unsigned char *memory) {
  const long inSize = TPersistedTypeBase::TypeToSize[stored];
  const long outSize = PersistMemoryElementSize(m);
  for (long i = 0; i < count; ++i) {
    const unsigned char *in = file + inSize * i;
    unsigned char *out = memory + outSize * i;
    if (PersistIsColour(m)) {
      uint32_t c;
      if (stored == PersistU16) {
        uint16_t v;
        memcpy(&v, in, 2);
        c = ColourIn(v);
      } else {
        c = uint32_t(AsBits(Read(in, stored), false));
      }
      memcpy(out, &c, 4);
    } else if (stored == m.Type() || (m.count & PersistCountSelfSized)) {
      memcpy(out, in, size_t(outSize));
    } else {
      Write(Read(in, stored), m.Type(), out);
    }
  }
}
