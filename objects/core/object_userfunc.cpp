// User function objects: a statement-block body, the function name and its parameter names.
#include <cwchar>

#include "objects/core/object_internal.h"
#include "runtime/wstring_convert.h"

namespace {

// The quoted text after a parameter list keeps at most 31 characters.
constexpr long MaxExtraLength = 31;

// The body as a statement block: kept when it is one, otherwise wrapped into a new one.
TZQObj *AsBlock(TZQObj *body) {
  if (body->Kind() == ZQObjBlock) return body;
  TZQObj *block = ZQObjAllocate(ZQObjBlock, 16);
  if (block == nullptr) return nullptr;
  block->length = 1;
  block->List()->Items()[0] = body;
  body->IncRef();
  return block;
}

// A user function of p parameters whose strings (with their terminators) fill bytes bytes, copied
// by the caller; the body block is held. Null when memory runs out.
TZQObj *AllocateUserFunction(long p, size_t bytes, bool extra, TZQObj *body) {
  TZQObj *block = AsBlock(body);
  if (block == nullptr) return nullptr;
  TZQObj *o = ZQObjAllocate(uint8_t(ZQObjUserFunction | (extra ? ZQObjExtraText : 0)), 16 + bytes);
  if (o == nullptr) {
    block->Delete();
    return nullptr;
  }
  o->count = uint8_t(p);
  o->UserFunction()->body = block;
  block->IncRef();
  return o;
}

wchar_t *PutString(wchar_t *out, const wchar_t *s, long n) {
  for (long i = 0; i < n; ++i) *out++ = s[i];
  *out++ = 0;
  return out;
}

}  // namespace

const wchar_t *TZQObj::SUserFunction::String(long i) const {
  const wchar_t *p = Strings();
  for (; i > 0; --i) p += wcslen(p) + 1;
  return p;
}

long TZQObj::SUserFunction::StringBytes() const {
  return long(ZQObjStringsBytes(Strings(), 1 + ParamCount() + (HasExtra() ? 1 : 0)));
}

TZQObj *TZQObj::NewUserFunction(TZQObj **idents, long p, const wchar_t *extra) {
  bool valid = p >= 0 && p <= ZQObjMaxArgs;
  for (long i = 0; valid && i <= p; ++i) valid = idents[i]->Kind() == ZQObjIdnt;
  TZQObj *result = nullptr;
  if (!valid) {
    result = ZQStaticError(ERInvalidInput);
  } else {
    size_t bytes = 0;
    for (long i = 0; i <= p; ++i) bytes += 4 * size_t(idents[i]->Idnt()->NameLength() + 1);
    const long extraLength = extra == nullptr ? 0 : long(wcsnlen(extra, MaxExtraLength));
    if (extra != nullptr) bytes += 4 * size_t(extraLength + 1);
    result = AllocateUserFunction(p, bytes, extra != nullptr, idents[p + 1]);
    if (result == nullptr) {
      result = ZQStaticError(ERInsufisantMemory);
    } else {
      wchar_t *out = const_cast<wchar_t *>(result->UserFunction()->Strings());
      for (long i = 0; i <= p; ++i) out = PutString(out, idents[i]->Idnt()->Name(), idents[i]->Idnt()->NameLength());
      if (extra != nullptr) PutString(out, extra, extraLength);
    }
  }
  const long identCount = p >= 0 && p <= ZQObjMaxArgs ? p + 1 : 0;
  for (long i = 0; i < identCount; ++i) idents[i]->Delete();
  if (result->IsError() && identCount > 0) idents[p + 1]->Delete();
  return result;
}

TZQObj *TZQObj::NewUserFunction(const wchar_t *name, long n, const wchar_t *names, unsigned mask, TZQObj *body) {
  // The names that are parameters, in order.
  const wchar_t *params[32];
  long p = 0;
  size_t bytes = 4 * (wcslen(name) + 1);
  const wchar_t *s = names;
  for (long i = 0; i <= n && i < 32; ++i) {
    if (mask & (1u << i)) {
      params[p++] = s;
      bytes += 4 * (wcslen(s) + 1);
    }
    s += wcslen(s) + 1;
  }
  TZQObj *o = AllocateUserFunction(p, bytes, false, body);
  if (o == nullptr) {
    body->Delete();
    return ZQStaticError(ERInsufisantMemory);
  }
  wchar_t *out = const_cast<wchar_t *>(o->UserFunction()->Strings());
  out = PutString(out, name, long(wcslen(name)));
  for (long i = 0; i < p; ++i) out = PutString(out, params[i], long(wcslen(params[i])));
  return o;
}

TZQObj *TZQObj::NewUserFunction(const unsigned char *strings16, long byteLength, long p, unsigned flags, TZQObj *body) {
  if (p < 0 || p > ZQObjMaxArgs) {
    body->Delete();
    return ZQStaticError(ERInvalidInput);
  }
  const bool extra = (flags & ZQObjExtraText) != 0;
  const long strings = 1 + p + (extra ? 1 : 0);
  // Units of all strings with their terminators, checked against the bytes given.
  long units = 0;
  for (long k = 0; k < strings; ++k) {
    for (;;) {
      if (2 * (units + 1) > byteLength) {
        body->Delete();
        return ZQStaticError(ERInvalidInput);
      }
      const unsigned c = strings16[2 * units] | unsigned(strings16[2 * units + 1]) << 8;
      ++units;
      if (c == 0) break;
    }
  }
  // The units are UTF-16: a surrogate pair is one character (a terminator never joins a pair).
  const long chars = Utf16CharacterCount(strings16, units);
  TZQObj *o = AllocateUserFunction(p, 4 * size_t(chars), extra, body);
  if (o == nullptr) {
    body->Delete();
    return ZQStaticError(ERInsufisantMemory);
  }
  utf16towchar_t(const_cast<wchar_t *>(o->UserFunction()->Strings()), strings16, units);
  return o;
}
