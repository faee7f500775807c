// What the data blocks of both statistics apps share: the end of their struct record's read, the
// record itself, the window a fresh app opens on, the freeing of what a block owns and the steps
// of the older part-wise loader.
#pragma once

#include <cstdlib>
#include <cstring>

#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "kit/core/xfer.h"
#include "kit/data/stat_data.h"
#include "decimal/constants.h"

// At the end of a struct record's read (stage 5), the default texts become formulas, the stored
// indices are checked and the editor keeps its own column naming.
template <class TData, void (*Sanitize)(TData &)>
long StatBlockLoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                     TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if (int(stage) != 5 || object.object == nullptr) return 0;
  auto &d = *static_cast<TData *>(object.object);
  d.symb.ReapDefaults();
  Sanitize(d);
  d.numb.dat.columnLetter = TData::defaults.numb.dat.columnLetter;
  d.numb.dat.zeroLast = TData::defaults.numb.dat.zeroLast;
  d.numb.dat.numberOffset = TData::defaults.numb.dat.numberOffset;
  return 0;
}

// The block's record: the grapher part, the formulas, the plot and the numeric part.
template <class TData, class CAT>
constexpr TPersistedType<4, 4> StatBlockRecord(TPersistedTypeBase::TLoadCB loadCB, const TPersistedTypeBase *plotType,
                                               const TPersistedTypeBase *numbType) {
  constexpr uint32_t Last = PersistCountLast;
  return {
      {TData::RecordId, sizeof(TData), TData::Version | TData::Version << 16, 0, &TData::defaults, L"GutsDatatype<CAT>",
       nullptr, loadCB, 4, 4},
      {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TData, grdata), GrapherDataTypeId), 1,
                     L"grdata"),
       PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TData, symb), FormulaHomeTypeId), 1, L"symb"),
       PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TData, plot), CAT::Plot::TypeId), 1, L"plot"),
       PersistMember(PersistKey(PersistStruct, PersistInline, 4, offsetof(TData, numb), CAT::Numb::TypeId), 1 | Last,
                     L"numb")},
      {GrapherDataPersistedType, TData::THomeType::PersistedType(), plotType, numbType}};
}

// A fresh statistics app's window, -1.8..30 x -1.8..20 with the picture over it, and its colours.
template <class TData>
TData StatWindowDefaults(const uint32_t *colours) {
  TData d = GraphingWindowDefaults<TData>(colours);
  d.grdata.r.xX = {ZQLit("-1.8"), ZQLit("30")};
  d.grdata.r.yY = {ZQLit("-1.8"), ZQLit("20")};
  d.grdata.flags = 0x10D;
  d.grdata.bim.ImageExtend[0] = d.grdata.r.xX.lower;
  d.grdata.bim.ImageExtend[1] = d.grdata.r.xX.upper;
  d.grdata.bim.ImageExtend[2] = d.grdata.r.yY.lower;
  d.grdata.bim.ImageExtend[3] = d.grdata.r.yY.upper;
  return d;
}

// Frees what the block owns: the formulas, the analyses' own values and the data set.
template <class TData>
void FreeStatBlock(TData &d) {
  d.symb.FreeFormulas();
  for (auto &f : d.plot.fit) f.Clear();
  d.numb.dat.Clear();
}

// An older part holding a data column: the column takes a copy of the bytes (versions after the
// raw one carry the column's name first).
inline bool LoadStatColumnPart(TStatColumn *column, const unsigned char *bytes, long size, bool named) {
  if (column == nullptr) return false;
  unsigned char *copy = size > 0 ? static_cast<unsigned char *>(malloc(size_t(size))) : nullptr;
  if (size > 0 && copy == nullptr) return false;
  if (copy != nullptr) memcpy(copy, bytes, size_t(size));
  return column->Load(copy, size, named ? 1 : 0);
}

// The end of an older block 0: the count of further columns (their blocks follow this one; a count
// beyond what a data set may hold is refused before anything is allocated), then the statistics
// record's analysis, its flag byte (setting flag) and its packed reals. False when refused.
template <class TStats>
bool ReadStatBlockTail(XferBytewise &x, TStatDat &dat, TStats &stats, uint32_t flag) {
  uint32_t further = 0;
  if (Xfer::Word(x, &further)) {
    if (further > uint64_t(StatMaxColumns)) return false;
    if (!dat.ResizeExtra(int64_t(further))) return false;
  }
  uint16_t analysis = 0;
  uint8_t flagByte = 0;
  if (x.ShuffleBlock(2, &analysis) && x.ShuffleBlock(1, &flagByte))
    stats.fitinfo = analysis | (flagByte != 0 ? flag : 0);
  for (long k = 0; k < TStats::Count; ++k) {
    uint64_t packed;
    if (x.ShuffleBlock(8, &packed)) stats.At(k) = packed;
  }
  return true;
}

// The app is freed: its block's own memory goes and the app is saved.
template <class TData>
void StatBlockOnFree(CApp *app) {
  if (auto *d = static_cast<TData *>(app->record.data)) {
    app->state |= AppStateSave;
    FreeStatBlock(*d);
  }
}
