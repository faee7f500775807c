// Helpers shared by the object sources.
#pragma once

#include <cstdlib>
#include <cstring>

#include "objects/core/free_list.h"
#include "objects/core/object.h"

// Small objects are kept on free lists by size class, a multiple of 16 bytes up to 128: a program
// run or a parse makes and frees them by the hundred thousand. An object's block always has at
// least its class's bytes (ZQObjBlockBytes of its byte size), so that the block can serve again
// for any object of that class.
inline constexpr size_t ZQObjClassStep = 16;
inline constexpr size_t ZQObjClassCount = 8;
// Each class's list keeps up to 6 MB of blocks: enough for the nodes of a long program's parse
// tree (a 9,000-statement program makes about 140,000 objects of 32 bytes) to serve the next parse.
inline constexpr size_t ZQObjClassKeepBytes = size_t(6) << 20;
template <size_t Class>
inline constexpr int ZQObjClassKeep = int(ZQObjClassKeepBytes / (ZQObjClassStep * Class));
static_assert(ZQObjClassKeep<2> >= 150000, "a long program's parse tree fits the 32-byte list");

// The bytes of the block that holds an object of the given size.
inline size_t ZQObjBlockBytes(size_t bytes) {
  return bytes <= ZQObjClassStep * ZQObjClassCount ? (bytes + ZQObjClassStep - 1) & ~(ZQObjClassStep - 1) : bytes;
}

// The free list of a size class. Taking and giving blocks is inline: the parser and the evaluator
// do it by the hundred thousand.
template <size_t Class>
using TZQObjClassList = TFreeList<ZQObjClassStep * Class, ZQObjClassKeep<Class>>;

static_assert(ZQObjClassCount == 8, "one free list per class below");

// A block for an object of the given size (ZQObjBlockBytes of it); null when memory runs out.
inline void *ZQObjTakeBlock(size_t bytes) {
  switch ((bytes + ZQObjClassStep - 1) / ZQObjClassStep) {
    case 0:
    case 1:
      return TZQObjClassList<1>::Take();
    case 2:
      return TZQObjClassList<2>::Take();
    case 3:
      return TZQObjClassList<3>::Take();
    case 4:
      return TZQObjClassList<4>::Take();
    case 5:
      return TZQObjClassList<5>::Take();
    case 6:
      return TZQObjClassList<6>::Take();
    case 7:
      return TZQObjClassList<7>::Take();
    case 8:
      return TZQObjClassList<8>::Take();
    default:
      return malloc(bytes);
  }
}

// Gives back the block of an object whose byte size is bytes.
inline void ZQObjGiveBlock(void *block, size_t bytes) {
  switch ((bytes + ZQObjClassStep - 1) / ZQObjClassStep) {
    case 0:
    case 1:
      return TZQObjClassList<1>::Give(block);
    case 2:
      return TZQObjClassList<2>::Give(block);
    case 3:
      return TZQObjClassList<3>::Give(block);
    case 4:
      return TZQObjClassList<4>::Give(block);
    case 5:
      return TZQObjClassList<5>::Give(block);
    case 6:
      return TZQObjClassList<6>::Give(block);
    case 7:
      return TZQObjClassList<7>::Give(block);
    case 8:
      return TZQObjClassList<8>::Give(block);
    default:
      free(block);
  }
}

// The bytes of the buffer a statement block of the given count of statements owns
// (ZQObjOwnedBuffer): the statements' start offsets and the end offset. It is a block taken with
// ZQObjTakeBlock at this size, which goes back with the block.
inline size_t ZQObjOffsetsBytes(size_t statements) { return sizeof(int32_t) * (statements + 1); }

// A fresh heap object of the given kind (heap bit set), count 0, count byte and length word 0;
// null when memory runs out. Bits above the heap bit may be or-ed into type.
inline TZQObj *ZQObjAllocate(uint8_t type, size_t bytes) {
  TZQObj *o = static_cast<TZQObj *>(ZQObjTakeBlock(bytes));
  if (o == nullptr) return nullptr;
  o->refCount = 0;
  o->type = uint8_t(type | ZQObjHeap);
  o->count = 0;
  o->length = 0;
  return o;
}

// A byte-for-byte heap copy of the first bytes of obj's own block (heap bit set), count 0, children
// not yet held; null when memory runs out.
inline TZQObj *ZQObjCopyBlock(const TZQObj *obj, size_t bytes) {
  TZQObj *o = static_cast<TZQObj *>(ZQObjTakeBlock(bytes));
  if (o == nullptr) return nullptr;
  memcpy(o, obj, bytes);
  o->refCount = 0;
  o->type |= ZQObjHeap;
  return o;
}

// Takes one reference on a child that may be null.
inline void ZQObjHold(const TZQObj *obj) {
  if (obj != nullptr) obj->IncRef();
}

// Bytes of the zero-terminated 32-bit strings starting at s, count of them.
size_t ZQObjStringsBytes(const wchar_t *s, long count);
