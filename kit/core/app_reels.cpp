#include "kit/core/app_reels.h"

#include <cstring>

#include "kit/core/app.h"
#include "kit/core/app_vars.h"
#include "decimal/constants.h"
#include "decimal/packed.h"

namespace {

TZQObj *Fail(Errors code) { return ZQStaticError(code); }

bool RealOf(const TZQObj *value, zqreal *out) {
  unsigned long long packed = 0;
  if (value == nullptr || !value->GetReal(&packed)) return false;
  fUnpack(packed, out);
  return true;
}

bool IsZero(const zqreal *x) { return zqIsFinite(x) && zqIsZero(x); }

void Touched(CApp *app) { app->state |= AppStateSave | AppStatePlot; }

template <typename T>
struct TRealTraits;
template <>
struct TRealTraits<zqreal> {
  static void Load(const unsigned char *at, zqreal *x) { std::memcpy(x, at, sizeof(zqreal)); }
  static void Store(unsigned char *at, const zqreal *x) { std::memcpy(at, x, sizeof(zqreal)); }
  static constexpr size_t Size = sizeof(zqreal);
};
template <>
struct TRealTraits<unsigned long long> {
  static void Load(const unsigned char *at, zqreal *x) {
    uint64_t packed;
    std::memcpy(&packed, at, 8);
    fUnpack(packed, x);
  }
  static void Store(unsigned char *at, const zqreal *x) {
    const uint64_t packed = fPack(x);
    std::memcpy(at, &packed, 8);
  }
  static constexpr size_t Size = 8;
};

// The member of a row in the app's data block, or null when the data is missing or the member
// lies outside the block.
unsigned char *Member(const TZQVarFuncDef *row, size_t offset, size_t size, CApp **appOut) {
  CApp *app = AppOfRow(row);
  *appOut = app;
  unsigned char *data = app != nullptr ? AppDataOf(app) : nullptr;
  if (data == nullptr || app->record.base == nullptr || offset + size > app->record.base->dataSize) return nullptr;
  return data + offset;
}

}  // namespace

unsigned char *AppDataOf(CApp *app) {
  if (app->record.data == nullptr) app->load();
  return static_cast<unsigned char *>(app->record.data);
}

bool fGE1(const zqreal *x) { return !zqIsNaN(x) && !fLT(x, &ZQ_1); }
bool fGT0(const zqreal *x) { return !zqIsNaN(x) && fLT(&ZQ_0, x); }
bool fGT1(const zqreal *x) { return !zqIsNaN(x) && fLT(&ZQ_1, x); }
bool fTween0100(const zqreal *x) { return !zqIsNaN(x) && !fLT(x, &ZQ_0) && !fLT(&ZQ_100, x); }
bool fFinIntGE0(const zqreal *x) { return zqIsFinite(x) && fiInteger(x) && !fLT(x, &ZQ_0); }
bool fFinIntGT0(const zqreal *x) { return zqIsFinite(x) && fiInteger(x) && fLT(&ZQ_0, x); }
bool fFinIntGT1(const zqreal *x) { return zqIsFinite(x) && fiInteger(x) && fLT(&ZQ_1, x); }

template <typename T>
TZQObj *RealReel<T>::Get(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  const unsigned char *at = Member(row, size_t(row->param) * 4, TRealTraits<T>::Size, &app);
  if (at == nullptr) return Fail(ERInvalidInput);
  zqreal x;
  TRealTraits<T>::Load(at, &x);
  return TZQObj::NewReal(&x);
}

template <typename T>
TZQObj *RealReel<T>::SetIf(TRealPredicate accept, const TZQVarFuncDef *row, TZQObj *value) {
  zqreal x;
  if (!RealOf(value, &x)) return Fail(ERBadArguementType);
  if (accept != nullptr && !accept(&x)) return Fail(ERooBounds);
  CApp *app;
  unsigned char *at = Member(row, size_t(row->param) * 4, TRealTraits<T>::Size, &app);
  if (at == nullptr) return Fail(ERInvalidInput);
  TRealTraits<T>::Store(at, &x);
  Touched(app);
  return value;
}

template <typename T>
TZQObj *RealReel<T>::Set(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  return SetIf(nullptr, row, value);
}

template <typename T>
TZQObj *RealReel<T>::Set01(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  zqreal x;
  if (!RealOf(value, &x)) return Fail(ERInvalidInput);
  const zqreal *stored = IsZero(&x) ? &ZQ_0 : &ZQ_1;
  CApp *app;
  unsigned char *at = Member(row, size_t(row->param) * 4, TRealTraits<T>::Size, &app);
  if (at == nullptr) return Fail(ERInvalidInput);
  TRealTraits<T>::Store(at, stored);
  Touched(app);
  return ZQStaticReal(stored);
}

template struct RealReel<zqreal>;
template struct RealReel<unsigned long long>;

template <typename T>
TZQObj *UIntReel<T>::Get(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  const size_t index = size_t(row->param & 0xFFFF);
  const unsigned char *at = Member(row, index * sizeof(T), sizeof(T), &app);
  if (at == nullptr) return Fail(ERInvalidInput);
  T v;
  std::memcpy(&v, at, sizeof v);
  return TZQObj::NewReal((unsigned long long)v);
}

template <typename T>
TZQObj *UIntReel<T>::Set(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  unsigned long long v = 0;
  if (value == nullptr || !value->IsAnInteger()) return Fail(ERBadArguementType);
  if (!value->GetInteger(&v)) return Fail(ERooBounds);
  const unsigned long long largest = (uint64_t(row->param) >> 16) & 0xFF;
  const unsigned long long smallest = (uint64_t(row->param) >> 24) & 0xFF;
  if (v < smallest || v > largest) return Fail(ERooBounds);
  CApp *app;
  const size_t index = size_t(row->param & 0xFFFF);
  unsigned char *at = Member(row, index * sizeof(T), sizeof(T), &app);
  if (at == nullptr) return Fail(ERInvalidInput);
  const T stored = T(v);
  std::memcpy(at, &stored, sizeof stored);
  Touched(app);
  return value;
}

template struct UIntReel<unsigned short>;
template struct UIntReel<unsigned int>;

namespace {

// The flag's word in the data block and the flag's bit in it.
unsigned char *FlagWord(const TZQVarFuncDef *row, CApp **app, uint32_t *mask) {
  *mask = uint32_t(1) << ((row->param >> 8) & 31);
  return Member(row, size_t(row->param & 0xFF) * 4, 4, app);
}

}  // namespace

// The bit holds the setting itself (set while it is on), as the plot and stored files read it.
TZQObj *VariableGetFlag(const TZQVarFuncDef *row, const TZQObj **, long) {
  CApp *app;
  uint32_t mask;
  const unsigned char *word = FlagWord(row, &app, &mask);
  if (word == nullptr) return Fail(ERInvalidInput);
  uint32_t w;
  std::memcpy(&w, word, 4);
  return TZQObj::NewReal((w & mask) != 0 ? 1 : 0);
}

TZQObj *VariableSetFlag(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **, long) {
  zqreal x;
  if (!RealOf(value, &x)) return Fail(ERInvalidInput);
  CApp *app;
  uint32_t mask;
  unsigned char *word = FlagWord(row, &app, &mask);
  if (word == nullptr) return Fail(ERInvalidInput);
  const bool zero = IsZero(&x);
  uint32_t w;
  std::memcpy(&w, word, 4);
  w = zero ? (w & ~mask) : (w | mask);
  std::memcpy(word, &w, 4);
  Touched(app);
  return ZQStaticReal(zero ? &ZQ_0 : &ZQ_1);
}
