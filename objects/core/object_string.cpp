// String objects and the escape rules of string literals.
#include <cwchar>

#include "objects/core/object_internal.h"
#include "runtime/wstring2.h"

namespace {

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return int(c - L'0');
  if (c >= L'A' && c <= L'F') return int(c - L'A') + 10;
  if (c >= L'a' && c <= L'f') return int(c - L'a') + 10;
  return -1;
}

// n hexadecimal digits at p, or -1.
long ReadHex(const wchar_t *p, int n) {
  long v = 0;
  for (int i = 0; i < n; ++i) {
    const int d = HexValue(p[i]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

bool IsOctal(wchar_t c) { return c >= L'0' && c <= L'7'; }

// A string object of n characters with its terminator written; null when memory runs out.
TZQObj *AllocateString(long n) {
  TZQObj *o = ZQObjAllocate(ZQObjString, 8 + 4 * size_t(n) + 4);
  if (o == nullptr) return nullptr;
  o->length = uint32_t(n);
  o->String()->Text()[n] = 0;
  return o;
}

}  // namespace

bool ReadEscapedChar(const wchar_t *&pos, wchar_t *out) {
  const wchar_t *p = pos;
  if (uint32_t(p[0]) < 9) return false;
  if (p[0] == L'"' && p[1] == L'"') {
    *out = L'"';
    pos = p + 2;
    return true;
  }
  if (p[0] != L'\\') {
    *out = p[0];
    pos = p + 1;
    return true;
  }
  switch (p[1]) {
    case L'\\':
      *out = L'\\';
      pos = p + 2;
      return true;
    case L'"':
      *out = L'"';
      pos = p + 2;
      return true;
    case L'n':
      *out = 10;
      pos = p + 2;
      return true;
    case L'r':
      *out = 13;
      pos = p + 2;
      return true;
    case L't':
      *out = 9;
      pos = p + 2;
      return true;
    case L'0':
      *out = 0;
      pos = p + 2;
      return true;
    default:
      break;
  }
  if (p[1] >= L'1' && p[1] <= L'7' && IsOctal(p[2]) && IsOctal(p[3])) {
    *out = wchar_t((p[1] - L'0') * 64 + (p[2] - L'0') * 8 + (p[3] - L'0'));
    pos = p + 4;
    return true;
  }
  long v = -1;
  int digits = 0;
  if (p[1] == L'u') digits = 4;
  if (p[1] == L'X') digits = 2;
  if (digits != 0) v = ReadHex(p + 2, digits);
  if (v < 0) return false;
  *out = wchar_t(v);
  pos = p + 2 + digits;
  return true;
}

TZQObj *TZQObj::NewString(const wchar_t *text, long length, bool unescape) {
  if (text == nullptr || length < -1) length = 0;
  if (!unescape) {
    if (length == -1) length = long(wcslen(text));
    TZQObj *o = AllocateString(length);
    if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
    if (length > 0) wmemcpy(o->String()->Text(), text, size_t(length));
    return o;
  }
  // Decoded characters available, at most length when it is given.
  long n = 0;
  wchar_t c;
  for (const wchar_t *p = text; (length == -1 || n < length) && ReadEscapedChar(p, &c);) ++n;
  TZQObj *o = AllocateString(n);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  const wchar_t *p = text;
  for (long i = 0; i < n; ++i) ReadEscapedChar(p, &o->String()->Text()[i]);
  return o;
}

TZQObj *TZQObj::NewString(const wchar_t *a, const wchar_t *b) {
  const long la = wcslen2(a, ZQObjMaxStringLength + 2);
  const long lb = wcslen2(b, ZQObjMaxStringLength + 2);
  if (la + lb > ZQObjMaxStringLength) return ZQStaticError(ERInsufisantMemory);
  TZQObj *o = AllocateString(la + lb);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  wmemcpy2(o->String()->Text(), a, la);
  wmemcpy2(o->String()->Text() + la, b, lb);
  return o;
}

TZQObj *TZQObj::NewString() { return NewString(long(0)); }

TZQObj *TZQObj::NewString(long length) {
  if (length < 0) length = 0;
  TZQObj *o = AllocateString(length);
  if (o == nullptr) return ZQStaticError(ERInsufisantMemory);
  wmemset(o->String()->Text(), 0, size_t(length));
  return o;
}
