// A structure with a member of every stored type code in every storage mode, with nested
// structures, for the struct-file round trip test and the struct-file fuzz target and its seeds.
#pragma once

#include <cstdint>

#include "cas/value/casvalue.h"
#include "decimal/zqreal.h"
#include "objects/persist/persist.h"

struct TZQObj;

namespace structsample {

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
  TCasValue gen;
  TCasValue **gens;
  int64_t genCount;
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

// Every member.
extern const TPersistedType<29, 1> AllDesc;
// Every member but the CAS values, whose archives only the CAS engine reads: the fuzz target
// feeds the struct reader, not the engine.
extern const TPersistedType<27, 1> AllWithoutCasDesc;

// Frees what the pointer members, held objects and CAS values of an All own, and the All.
void Dispose(All *all);

}  // namespace structsample
