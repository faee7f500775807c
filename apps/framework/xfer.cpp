/*
 * Passes the fields of a record through ShuffleBlock, so one routine per record can read, count or
 * write them in the same order. Reals and strings are first turned into blocks of 4 or 8 bytes.
 * RawAt and RawRealAt stand apart: they copy from fixed offsets and check the bounds themselves.
 */
#include "apps/framework/xfer.h"

#include <cstdlib>
#include <cstring>

#include "decimal/packed.h"

bool XferBytewise::ShuffleBlock(uint64_t n, void *field) {
  if (mode == Count) {
    remaining += n;
    return true;
  }
  if (mode == Raw) return true;
  if (cur == nullptr || remaining < n) {
    Fail();
    return false;
  }
  if (mode == Read)
    memcpy(field, cur, n);
  else
    memcpy(cur, field, n);
  cur += n;
  remaining -= n;
  return true;
}

bool XferBytewise::Real(zqreal *x) {
  uint64_t packed = mode == Write ? fPack(x) : 0;
  if (!ShuffleBlock(8, &packed)) return false;
  // An ill-formed word still counts as success: its 8 bytes are consumed, so the next field is
  // read from the right place.
  if (mode == Read && fPackedIsWellFormed(packed)) fUnpack(packed, x);
  return true;
}

bool XferBytewise::ShuffleString(wchar_t **text) {
  uint64_t length = 0;
  if (mode != Read && *text != nullptr) {
    while ((*text)[length] != 0) ++length;
    ++length;
  }
  if (!ShuffleBlock(8, &length)) {
    if (mode == Read) {
      free(*text);
      *text = nullptr;
    }
    return false;
  }
  if (mode == Count) {
    // The 8 length bytes are already counted, so "AB" has length 3 and adds 8 + 12 = 20 bytes.
    remaining += 4 * length;
    return true;
  }
  if (mode == Raw) return true;
  if (mode == Write) {
    for (uint64_t i = 0; i < length; ++i) {
      uint32_t c = uint32_t((*text)[i]);
      if (!ShuffleBlock(4, &c)) return false;
    }
    return true;
  }
  free(*text);
  *text = nullptr;
  // The bytes must be there before anything is allocated for them.
  if (length == 0) return true;
  // Dividing the bytes left avoids the overflow that 4 * length could have with a damaged length.
  if (length > remaining / 4) {
    Fail();
    return false;
  }
  wchar_t *s = static_cast<wchar_t *>(malloc(length * sizeof(wchar_t)));
  if (s == nullptr) {
    Fail();
    return false;
  }
  for (uint64_t i = 0; i < length; ++i) {
    uint32_t c;
    ShuffleBlock(4, &c);
    s[i] = wchar_t(c);
  }
  s[length - 1] = 0;
  *text = s;
  return true;
}

bool RawAt(const unsigned char *block, uint64_t size, uint64_t offset, void *out, uint64_t n) {
  // The offset is checked first so that size - offset cannot wrap: size 100, offset 96 and n 8
  // fail because 8 > 4.
  if (block == nullptr || offset > size || n > size - offset) return false;
  memcpy(out, block + offset, n);
  return true;
}

bool RawRealAt(const unsigned char *block, uint64_t size, uint64_t offset, zqreal *out) {
  zqreal v;
  if (!RawAt(block, size, offset, &v, sizeof v) || !zqIsWellFormed(&v)) return false;
  out->kind = v.kind;
  out->exp = v.exp;
  out->mant = v.mant;
  return true;
}
