// Test helpers for memory images: images as byte vectors, reading from an exactly sized heap copy
// (so that the address sanitizer sees every read past the end), and sample objects of every kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "../decimal/zq_test_util.h"
#include "objects/core/buildins.h"
#include "objects/persist/image.h"
#include "objects/core/object.h"
#include "objects/core/object_internal.h"

namespace imagetest {

using Bytes = std::vector<unsigned char>;

inline Bytes ImageOf(const TZQObj *obj) {
  long size = 0;
  void *buffer = nullptr;
  EXPECT_EQ(SaveToMem(obj, &size, &buffer), ERNone);
  EXPECT_EQ(size, SaveToMemSize(obj));
  Bytes bytes(static_cast<unsigned char *>(buffer), static_cast<unsigned char *>(buffer) + size);
  free(buffer);
  return bytes;
}

// Whether two images are equal but for the heap bit of type bytes: objects read from an image are
// always heap objects, while shared statics are written without the bit.
inline bool SameImage(const Bytes &a, const Bytes &b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && (a[i] ^ b[i]) != ZQObjHeap) return false;
  return true;
}

// Equality of two trees field by field, for every kind the image carries (the tree comparison of
// the objects layer does not look into blocks, user functions, errors and CAS values).
inline bool SameTree(const TZQObj *a, const TZQObj *b) {
  if (a == nullptr || b == nullptr) return a == b;
  if ((a->type | ZQObjHeap) != (b->type | ZQObjHeap)) return false;
  switch (a->Kind()) {
    case ZQObjList:
    case ZQObjBlock:
      if (a->length != b->length) return false;
      for (long i = 0; i < a->List()->Length(); ++i)
        if (!SameTree(a->List()->Item(i), b->List()->Item(i))) return false;
      return true;
    case ZQObjCall:
      if (a->count != b->count || a->Function()->row != b->Function()->row ||
          !SameTree(a->Function()->callee, b->Function()->callee))
        return false;
      for (long i = 0; i < a->Function()->ArgCount(); ++i)
        if (!SameTree(a->Function()->Arg(i), b->Function()->Arg(i))) return false;
      return true;
    case ZQObjUserFunction: {
      const long bytes = a->UserFunction()->StringBytes();
      return a->count == b->count && bytes == b->UserFunction()->StringBytes() &&
             memcmp(a->UserFunction()->Strings(), b->UserFunction()->Strings(), size_t(bytes)) == 0 &&
             SameTree(a->UserFunction()->body, b->UserFunction()->body);
    }
    case ZQObjUnit:
      return a->count == b->count && a->Unit()->factorBytes == b->Unit()->factorBytes &&
             memcmp(a->Unit()->Text(), b->Unit()->Text(), sizeof(wchar_t) * a->count) == 0 &&
             memcmp(a->Unit()->Factors(), b->Unit()->Factors(), a->Unit()->factorBytes) == 0 &&
             SameTree(a->Unit()->value, b->Unit()->value);
    case ZQObjError:
      return a->count == b->count;
    case ZQObjGen:
      return a->Gen()->Gen()->word == b->Gen()->Gen()->word;
    case ZQObjInt:
      return a->count == b->count && a->Int()->word == b->Int()->word;
    default:
      return TZQObj::CompareObjects(a, b) == 0;
  }
}

// The outcome of reading one image from the first n bytes.
struct TRead {
  TZQObj *obj;
  long remaining;  // what the reader left
  long consumed;   // how far it moved the cursor
};

inline TRead ReadImage(const Bytes &bytes, long n) {
  unsigned char *copy = static_cast<unsigned char *>(malloc(size_t(n > 0 ? n : 1)));
  if (n > 0) memcpy(copy, bytes.data(), size_t(n));
  long remaining = n;
  const unsigned char *p = copy;
  TZQObj *obj = NewFromMem2(remaining, p);
  const long consumed = long(p - copy);
  free(copy);
  return {obj, remaining, consumed};
}

inline TRead ReadImage(const Bytes &bytes) { return ReadImage(bytes, long(bytes.size())); }

// Little-endian fields of hand-made images.
inline void PutU16(Bytes &b, unsigned v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
inline void PutU32(Bytes &b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
inline void PutU64(Bytes &b, uint64_t v) {
  PutU32(b, uint32_t(v));
  PutU32(b, uint32_t(v >> 32));
}
inline void PutText(Bytes &b, const wchar_t *text) {
  for (; *text != 0; ++text) PutU16(b, unsigned(*text));
  PutU16(b, 0);
}
inline void Append(Bytes &b, const Bytes &more) { b.insert(b.end(), more.begin(), more.end()); }

inline TZQObj *Real(const char *text) {
  const zqreal r = zqtest::Z(text);
  return TZQObj::NewReal(&r, 0, true);
}

// The static error of a code, as the reader returns it.
inline const TZQObj *StaticError(Errors code) { return &ZQErrors[code]; }

// A call of the built-in row on up to two arguments.
inline TZQObj *Call(long row, TZQObj *a = nullptr, TZQObj *b = nullptr) {
  return TZQObj::NewFuncVar(&BuildIns[row], a, b);
}

// A statement block of the given statements.
inline TZQObj *Block(TZQObj *a, TZQObj *b) {
  TZQObj *block = TZQObj::NewList(a, b);
  block->type = uint8_t(uint8_t(ZQObjBlock) | ZQObjHeap);
  return block;
}

// A user function F(X, Y) with the body X + Y and, optionally, a quoted text.
inline TZQObj *UserFunction(bool withText) {
  TZQObj *idents[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewIdnt(L"X"), TZQObj::NewIdnt(L"Y"),
                      Call(BuildInsAdd, TZQObj::NewIdnt(L"X"), TZQObj::NewIdnt(L"Y"))};
  return TZQObj::NewUserFunction(idents, 2, withText ? L"sum of two" : nullptr);
}

// A unit object: 5 of the first unit row squared.
inline TZQObj *Unit() {
  const signed char factors[] = {-1, 0, 2};
  return TZQObj::NewUnit(L"u", 1, factors, 3, TZQObj::NewReal(5, true));
}

// A matrix of rows x cols holding 1, 2, 3, ... (complex elements get the imaginary part -k).
inline TZQObj *Matrix(long dims, long rows, long cols, bool complex) {
  TZQMatrice *m = MatNew(dims, rows, cols, 1, complex);
  for (long k = 0; k < m->Count(); ++k) {
    ZQ_Complex z;
    z.re = zqtest::Z(std::to_string(k + 1));
    z.im = zqtest::Z(std::to_string(-(k + 1)));
    m->put(k, &z);
  }
  return TZQObj::FromMatrix(m);
}

// The engine's integer 42, made by the engine from its archive (an integer archives as its value
// word), so that the tests need not know how the engine lays out its values.
inline const Bytes FortyTwoArchive = {0, 0, 0, 0, 42, 0, 0, 0};

inline TCasValue FortyTwo() {
  TCasValue v;
  EXPECT_EQ(LoadGenFromFile(long(FortyTwoArchive.size()), FortyTwoArchive.data(), &v), ERNone);
  return v;
}

// A list holding an object of every kind the image carries without the CAS engine.
inline TZQObj *EveryKind() {
  TZQObj *args[] = {Real("-2.5"), TZQObj::NewIdnt(L"N")};
  TZQObj *callee = TZQObj::NewIdnt(L"G");
  TZQObj *calleeCall = TZQObj::NewFuncVar(callee, args, 2);
  callee->Delete();
  TZQObj *items[] = {
      Real("1.5"),
      TZQObj::NewInt(-7, 16, ZQBaseHex),
      TZQObj::NewString(L"h\u00e9llo", -1),
      Matrix(2, 2, 3, false),
      Matrix(1, 1, 2, true),
      TZQObj::NewList(TZQObj::NewReal(7), TZQObj::NewList()),
      TZQObj::NewIdnt(L"APP.var", -1, L'.'),
      Call(BuildInsMultiply, Real("3.25"), TZQObj::NewIdnt(L"X")),
      calleeCall,
      Unit(),
      Block(Call(BuildInsAdd, TZQObj::NewReal(1), TZQObj::NewReal(2)), TZQObj::NewString(L"s", -1)),
      UserFunction(true),
      TZQObj::NewError(ERSyntax),
  };
  return TZQObj::NewList(items, long(sizeof items / sizeof items[0]), -1);
}

}  // namespace imagetest
