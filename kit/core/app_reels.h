// The generic accessors of app variables that live in an app's data block: reals (16-byte or
// packed 64-bit), small unsigned integers and flag bits, with range predicates. A row says where
// its member lies in its param field (the locator):
//   reals: byte offset / 4;
//   unsigned: bits 0-15 the element index (offset = index x width), bits 16-23 the largest value
//   allowed, bits 24-31 the smallest;
//   flags: bits 0-7 the index of a 32-bit word, bits 8-12 the bit number.
// Every store into the data block marks the app for saving and for the Plot view.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"
#include "objects/core/vardef.h"

class CApp;

// The app's data block, loaded first when it is not in memory; null when no memory.
unsigned char *AppDataOf(CApp *app);

// Range predicates: true accepts.
using TRealPredicate = bool (*)(const zqreal *x);
bool fGE1(const zqreal *x);
bool fGT0(const zqreal *x);
bool fGT1(const zqreal *x);
bool fTween0100(const zqreal *x);
bool fFinIntGE0(const zqreal *x);
bool fFinIntGT0(const zqreal *x);
bool fFinIntGT1(const zqreal *x);

// T is zqreal (16 bytes in place) or unsigned long long (a packed real).
template <typename T>
struct RealReel {
  static TZQObj *Get(const TZQVarFuncDef *row, const TZQObj **args, long n);
  static TZQObj *Set(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
  static TZQObj *SetIf(TRealPredicate accept, const TZQVarFuncDef *row, TZQObj *value);
  // Stores 0 for exactly zero and 1 for any other real.
  static TZQObj *Set01(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
  template <TRealPredicate Accept>
  struct Ltd {
    static TZQObj *Set(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
      return SetIf(Accept, row, value);
    }
  };
};

// T is unsigned short or unsigned int.
template <typename T>
struct UIntReel {
  static TZQObj *Get(const TZQVarFuncDef *row, const TZQObj **args, long n);
  static TZQObj *Set(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);
};

// A flag reads 1 while its bit is set (the setting is on); storing zero clears it, any other real sets it.
TZQObj *VariableGetFlag(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetFlag(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

// The locator of an unsigned member.
constexpr int64_t UIntLocator(unsigned index, unsigned smallest, unsigned largest) {
  return int64_t(index & 0xFFFF) | int64_t(largest & 0xFF) << 16 | int64_t(smallest & 0xFF) << 24;
}
// The locator of a flag.
constexpr int64_t FlagLocator(unsigned word, unsigned bit) { return int64_t(word & 0xFF) | int64_t(bit & 31) << 8; }
