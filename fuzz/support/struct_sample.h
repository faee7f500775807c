// The structure of the struct-file target and its seeds: a member of every stored type code but
// CAS values, in every storage mode, with nested structures.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/persist/persist.h"

struct TZQObj;

namespace fuzz::sample {

struct Inner {
  int32_t a;
  wchar_t name[8];
};

struct All {
  int8_t s8;
  uint8_t u8[3];
  int16_t s16;
  uint16_t u16;
  int32_t s32;
  uint32_t u32;
  int64_t s64;
  uint64_t u64;
  uint64_t packed;
  double dbl;
  zqreal real;
  zqreal realPacked;
  uint32_t colours[2];
  unsigned char block[16];  // self-sized: its length field at byte 4
  wchar_t inlineText[12];
  wchar_t *pointerText;
  wchar_t *countedText;
  int64_t countedTextLength;
  wchar_t **texts;
  int64_t textCount;
  int32_t *fixedInts;  // 3 of them
  double *doubles;
  int64_t doubleCount;
  TZQObj *object;
  TZQObj **objects;
  int64_t objectCount;
  Inner inner[2];
  Inner *innerCounted;
  int64_t innerCount;
  Inner **innerPointers;
  int64_t innerPointerCount;
  Inner *innerFixed;  // 1 of them
};

struct Context {
  int32_t fromContext;
};

extern const TPersistedType<27, 1> AllDesc;

// Frees what the pointer members and held objects of an All own, and the All.
void Dispose(All *all);

}  // namespace fuzz::sample
