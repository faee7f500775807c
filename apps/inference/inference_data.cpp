// The Inference app's data block: its stored records, its defaults, the older part-wise file
// layout and the freeing of what it owns.
#include <cstdlib>
#include <cstring>

#include "kit/data/data_app.h"
#include "kit/data/stat_block.h"
#include "apps/inference/inference_app.h"
#include "decimal/constants.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "objects/core/object.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"

// The block's statics are specialised at the end of this file; declared here, before the records
// below take their addresses.
template <>
const TInferData TDataBlockStatics<TInferData>::defaults;
template <>
const TPersistedTypeBase *const TDataBlockStatics<TInferData>::persisted_type;

namespace {

// A new 1 x 1 real matrix holding 0, or null without memory.
TZQObj *UnitMatrix() {
  TZQMatrice *m = MatNew(2, 1, 1, 1, false);
  return m != nullptr ? TZQObj::FromMatrix(m) : nullptr;
}

using CAT = InferenceConstantsAndTypes;
using TData = TInferData;
using TVars = CAT::TInferenceVars;
constexpr uint32_t Last = PersistCountLast;

const TPersistedType<2> PlotType = {
    {CAT::Plot::TypeId, sizeof(CAT::Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, offsetof(CAT::Plot, HWidth)), 1, L"HWidth"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, offsetof(CAT::Plot, hH)), 2 | Last, L"hH")}};

// The stored names of the inputs and results; the two proportions of the two-proportion
// procedures are not stored.
constexpr const wchar_t *VarNames[CAT::StoredVars] = {
    L"sampMean",  L"sampMean2", L"n",        L"n2",       L"popStdDev",  L"popStdDev2", L"sampStdDev", L"sampStdDev2",
    L"p",         L"p2",        L"prop0",    L"mu0",      L"C",          L"alpha",      L"TestScore",  L"TestValue",
    L"TestProb",  L"CritScore", L"CritVal1", L"CritVal2", L"plotStdDev", L"plotDF",     L"reject",     L"slope",
    L"intercept", L"seSlope",   L"seInter",  L"corr",     L"coefDet",    L"seLine",     L"serrY",      L"Xval",
    L"Yval",      L"SS",        L"SSerror",  L"DFerror",  L"MS",         L"MSerror",    L"Fval"};
constexpr TPersistedType<CAT::StoredVars> MakeVarsType() {
  TPersistedType<CAT::StoredVars> t{};
  static_cast<TPersistedTypeBase &>(t) = {TVars::TypeId, sizeof(TVars), 1 | 1 << 16,     0, nullptr, L"TInferenceVars",
                                          nullptr,       nullptr,       CAT::StoredVars, 0};
  for (long k = 0; k < CAT::StoredVars; ++k)
    t.members[k] = PersistMember(PersistKey(PersistPacked, PersistInline, unsigned(k + 1), 8 * size_t(k)),
                                 1 | (k == CAT::StoredVars - 1 ? Last : 0), VarNames[k]);
  return t;
}
const TPersistedType<CAT::StoredVars> VarsType = MakeVarsType();

// At the end of its read the numeric record's matrix slots each hold a real matrix.
long NumbLoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if (stage != TPersistedTypeBase::LStageEnd || object.object == nullptr) return 0;
  auto *numb = static_cast<CAT::Numb *>(object.object);
  auto *d = reinterpret_cast<TData *>(reinterpret_cast<unsigned char *>(numb) - offsetof(TData, numb));
  d->SoundMatrices();
  return 0;
}

const TPersistedType<4, 2> NumbType = {
    {CAT::Numb::TypeId, sizeof(CAT::Numb), 0, 0, nullptr, L"Numb", nullptr, NumbLoadCB, 4, 2},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(CAT::Numb, flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(CAT::Numb, dat), TStatDat::TypeId), 1, L"dat"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(CAT::Numb, stats), TVars::TypeId), 1, L"stats"),
     PersistMember(PersistKey(PersistObject, PersistInline, 4, offsetof(CAT::Numb, mat), 0, PersistKeyHoldObjects),
                   uint32_t(CAT::MatCount) | PersistCountFramed | Last, L"mat")},
    {TStatDat::persisted_type, &VarsType}};

// A block read (or made from the defaults) holds results that belong to no computation yet, and
// a real matrix in every slot.
void Sanitize(TData &d) {
  d.Invalidate();
  d.SoundMatrices();
}

const TPersistedType<4, 4> Record = StatBlockRecord<TData, CAT>(StatBlockLoadCB<TData, Sanitize>, &PlotType, &NumbType);

constexpr uint32_t Colours[1] = {0x0000FF};

TData MakeDefaults() {
  TData d = StatWindowDefaults<TData>(Colours);
  d.grdata.bim.opacity = ZQLit("75");
  d.grdata.bim.ImageExtend[0] = ZQ_0;
  d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.plot.HWidth = ZQ_1;
  d.plot.hH = {ZQ_0, ZQLit("24")};
  d.symb.group[0].flags = FormulaChecked;
  d.symb.group[0].formula.text = const_cast<wchar_t *>(L"A1");
  struct TDefault {
    long var;
    zqreal value;
  };
  const TDefault inputs[] = {{CAT::sampMean, ZQLit("0.461368")},
                             {CAT::sampMean2, ZQLit("0.522851")},
                             {CAT::n, ZQLit("50")},
                             {CAT::n2, ZQLit("50")},
                             {CAT::popStdDev, ZQLit("0.2887")},
                             {CAT::popStdDev2, ZQLit("0.2887")},
                             {CAT::sampStdDev, ZQLit("0.2776")},
                             {CAT::sampStdDev2, ZQLit("0.2943")},
                             {CAT::p, ZQLit("21")},
                             {CAT::p2, ZQLit("26")},
                             {CAT::prop0, ZQLit("0.5")},
                             {CAT::mu0, ZQLit("0.5")},
                             {CAT::C, ZQLit("0.99")},
                             {CAT::alpha, ZQLit("0.05")}};
  for (long k = 0; k < CAT::VarCount; ++k) d.numb.stats[k] = PZQ_0;
  for (const TDefault &i : inputs) d.SetReal(i.var, i.value);
  d.numb.dat.columnLetter = L'I';
  d.numb.dat.zeroLast = 0;
  d.numb.dat.numberOffset = 6;
  return d;
}

// Block 0 of the older layout: the grapher part and the formula group, then (packed only) the
// histogram settings, two counts of further columns and the selector word. The raw image of the
// oldest version gives only its grapher part and group words at their places. False when a count
// is more than a data set may hold (nothing is allocated for it).
bool ReadPartZero(TData &d, const unsigned char *bytes, uint64_t size, bool raw) {
  if (raw) {
    XferBytewise x = {nullptr, XferBytewise::kRaw, 0};
    d.grdata.PackUnpack(x, bytes, size);
    d.symb.group[0].PackUnpack(x, TData::defaults.symb.group[0], bytes, size);
    return true;
  }
  XferBytewise x = Xfer::Reader(bytes, size);
  d.grdata.PackUnpack(x, nullptr, 0);
  d.symb.group[0].PackUnpack(x, TData::defaults.symb.group[0]);
  Xfer::Real(x, &d.plot.HWidth);
  Xfer::Real(x, &d.plot.hH.lower);
  Xfer::Real(x, &d.plot.hH.upper);
  // The stream holds the count twice; the second one read stands.
  long read = 0;
  uint32_t count = 0;
  for (long k = 0; k < 2; ++k) {
    uint32_t c = 0;
    if (!Xfer::Word(x, &c)) break;
    if (c > uint64_t(StatMaxColumns)) return false;
    count = c;
    ++read;
  }
  if (read > 0 && !d.numb.dat.ResizeExtra(int64_t(count))) return false;
  Xfer::Word(x, &d.numb.flags);
  return true;
}

// A stored matrix image, or a 1 x 1 real matrix when it is unreadable or no real matrix.
TZQObj *MatrixFromImage(const unsigned char *bytes, long size) {
  long remaining = size;
  const unsigned char *p = bytes;
  TZQObj *o = bytes != nullptr && size > 0 ? NewFromMem2(remaining, p) : nullptr;
  if (o != nullptr && !o->IsError() && o->Kind() == ZQObjMatrix && !o->Matrix()->IsComplex()) return o;
  zqObj::Discard(o);
  return UnitMatrix();
}

void FreeBlock(TData &d) { d.Free(); }

}  // namespace

const TPersistedTypeBase *const CAT::Plot::persisted_type = &PlotType;
const TPersistedTypeBase *const TVars::persisted_type = &VarsType;
const TPersistedTypeBase *const CAT::Numb::persisted_type = &NumbType;
template <>
const TData TDataBlockStatics<TData>::defaults = MakeDefaults();
template <>
const TPersistedTypeBase *const TDataBlockStatics<TData>::persisted_type = &Record;
template <>
const TApp &TDataBlockStatics<TData>::AppType() {
  return AppInference;
}

zqreal TData::Real(long k) const {
  zqreal v = ZQ_NaN;
  if (k >= 0 && k < CAT::VarCount) fUnpack(numb.stats[k], &v);
  return v;
}

void TData::SetReal(long k, const zqreal &value) {
  if (k >= 0 && k < CAT::VarCount) numb.stats[k] = fPack(&value);
}

TZQObj *TData::Matrix(long k) {
  if (k < 0 || k >= CAT::MatCount) return nullptr;
  SoundMatrices();
  return numb.mat[k];
}

void TData::SoundMatrices() {
  for (TZQObj *&m : numb.mat) {
    if (m != nullptr && m->Kind() == ZQObjMatrix && !m->Matrix()->IsComplex()) continue;
    if (TZQObj *made = UnitMatrix()) zqObj::Store(m, made);
  }
}

void TData::Free() {
  symb.FreeFormulas();
  numb.dat.Clear();
  for (TZQObj *&m : numb.mat) zqObj::Clear(m);
}

bool TData::Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t version) {
  if (size < 0 || bytes == nullptr) size = 0;
  if (part == 0) {
    const bool raw = version == RawVersion;
    return ReadDataBlock(record, FreeBlock, raw, [&](TData &d) {
      if (!ReadPartZero(d, bytes, uint64_t(size), raw)) return false;
      d.symb.ReapDefaults();
      Sanitize(d);
      return true;
    });
  }
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  if (part == 1) {
    d->symb.group[0].formula.Load(bytes, size);
    return true;
  }
  const long i = part - 2;
  const long columns = StatFixedCols + long(d->numb.dat.extraCount) + (version == RawVersion ? 6 : 0);
  if (i < columns) return LoadStatColumnPart(d->numb.dat.Column(i), bytes, size, version > RawVersion);
  if (i <= columns + 2) {
    TZQObj *m = MatrixFromImage(bytes, size);
    if (m == nullptr) return false;
    zqObj::Store(d->numb.mat[i - columns], m);
    d->Invalidate();
    return true;
  }
  return false;
}

void TData::OnFree(CApp *app) {
  if (auto *d = static_cast<TData *>(app->record.data)) {
    app->state |= AppStateSave;
    d->Free();
  }
}
