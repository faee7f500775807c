// The one-variable statistics app's data block: its stored records, its defaults, the older file
// layout and the freeing of what it owns.
#include <cstdlib>
#include <cstring>

#include "apps/statistics/stat1_app.h"
#include "kit/data/data_app.h"
#include "kit/data/stat_block.h"
#include "decimal/constants.h"

// The block's statics are specialised at the end of this file; declared here, before the records
// below take their addresses.
template <>
const TStat1Data TDataBlockStatics<TStat1Data>::defaults;
template <>
const TPersistedTypeBase *const TDataBlockStatics<TStat1Data>::persisted_type;

namespace {

using CAT = Stats1VarConstantsAndTypes;
using TData = TStat1Data;
using TFit = CAT::Plot::CCalcStat1VarFit;
using TStats = CAT::TCalcStatistics1Var;
// This flag is or'd into a member's count word and marks the end of a member list, so it belongs
// on the final entry alone and must move when a member is appended.
constexpr uint32_t Last = PersistCountLast;

// Only the plot type and its option are stored. The prepared lists, counts and column numbers of a
// fit are absent from the record, so a loaded fit needs InitPointers before use. The template
// argument, the count in the header and the number of members must agree.
const TPersistedType<2> FitType = {
    {TFit::TypeId, sizeof(TFit), 0, 0, nullptr, L"CCalcStat1VarFit", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistU8, PersistInline, 1, offsetof(TFit, _fitType)), 1, L"_fitType"),
     PersistMember(PersistKey(PersistU8, PersistInline, 2, offsetof(TFit, _fitSubType)), 1 | Last, L"_fitSubType")}};

// The fit member repeats NbAnalyses times and is described by FitType, the single entry of the
// nested list. The count 2 on hH covers its two reals, lower and upper.
const TPersistedType<3, 1> PlotType = {
    {CAT::Plot::TypeId, sizeof(CAT::Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 3, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(CAT::Plot, fit), TFit::TypeId),
                   uint32_t(CAT::NbAnalyses), L"fit"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, offsetof(CAT::Plot, HWidth)), 1, L"HWidth"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, offsetof(CAT::Plot, hH)), 2 | Last, L"hH")},
    {&FitType}};

// Every statistic after fitinfo has the same packed form, so only its number, offset and name
// vary.
constexpr TPersistedMember StatMember(unsigned n, size_t at, const wchar_t *name, bool last = false) {
  return PersistMember(PersistKey(PersistPacked, PersistInline, n, at), 1 | (last ? Last : 0), name);
}
// The numbers run from 1 to 14 in member order, and only NbItem carries the end mark.
const TPersistedType<14> StatsType = {
    {TStats::TypeId, sizeof(TStats), 0, 0, nullptr, L"TCalcStatistics1Var", nullptr, nullptr, 14, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TStats, fitinfo)), 1, L"fitinfo"),
     StatMember(2, offsetof(TStats, MeanX), L"MeanX"), StatMember(3, offsetof(TStats, StdDevX), L"StdDevX"),
     StatMember(4, offsetof(TStats, PopDevX), L"PopDevX"), StatMember(5, offsetof(TStats, StdErrX), L"StdErrX"),
     StatMember(6, offsetof(TStats, SSX), L"SSX"), StatMember(7, offsetof(TStats, SumX), L"SumX"),
     StatMember(8, offsetof(TStats, SumX2), L"SumX2"), StatMember(9, offsetof(TStats, MinX), L"MinX"),
     StatMember(10, offsetof(TStats, Q1X), L"Q1X"), StatMember(11, offsetof(TStats, MedX), L"MedX"),
     StatMember(12, offsetof(TStats, Q3X), L"Q3X"), StatMember(13, offsetof(TStats, MaxX), L"MaxX"),
     StatMember(14, offsetof(TStats, NbItem), L"NbItem", true)}};

// The nested types are listed in the order of the struct members that use them: the data set
// first, then the statistics.
const TPersistedType<2, 2> NumbType = {
    {CAT::Numb::TypeId, sizeof(CAT::Numb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 2, 2},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(CAT::Numb, dat), TStatDat::TypeId), 1, L"dat"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(CAT::Numb, stats), TStats::TypeId), 1 | Last,
                   L"stats")},
    {TStatDat::persisted_type, &StatsType}};

// Values a stored file may hold that index the app's tables: out of range they load as 0.
void Sanitize(TData &d) {
  for (TFit &f : d.plot.fit) {
    if (f._fitType >= CAT::NbPlotTypes) f._fitType = 0;
    if (f._fitSubType >= 2) f._fitSubType = 0;
  }
  // The stored members include no pointers, so those of the fits are reset here before a later
  // Clear can pass them to free.
  d.InitPointers();
}

// Sanitize runs through the load callback, which makes it the place for range checks on newly
// stored members.
const TPersistedType<4, 4> Record = StatBlockRecord<TData, CAT>(StatBlockLoadCB<TData, Sanitize>, &PlotType, &NumbType);

// One colour per analysis, in group order. If NbAnalyses grew without a new entry here, the extra
// colours would silently be 0.
constexpr uint32_t Colours[CAT::NbAnalyses] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080};

// The formula text is a string literal behind a const_cast, so nothing may write to or free the
// formulas of the default block. ResetFormula in the Symbolic view reads this text back. The
// column numbers start at -1, the same value Clear gives them.
TData MakeDefaults() {
  TData d = StatWindowDefaults<TData>(Colours);
  d.symb.group[0].flags = FormulaChecked;
  d.symb.group[0].formulas[0].text = const_cast<wchar_t *>(L"D1");
  d.plot.HWidth = ZQ_1;
  d.plot.hH = {ZQ_0, ZQLit("24")};
  for (TFit &f : d.plot.fit) f.dataColumn = f.freqColumn = -1;
  d.numb.dat.columnLetter = L'D';
  d.numb.dat.zeroLast = 1;
  return d;
}

// The older block 0, field by field; false (nothing kept) when its count of further columns is
// more than a data set may hold.
bool ReadPartZero(TData &d, const unsigned char *bytes, uint64_t size, bool raw) {
  // A raw block gets a transfer without a buffer, and its fields are then picked by byte offset.
  // Otherwise x is a reader over the bytes.
  XferBytewise x = raw ? XferBytewise{nullptr, XferBytewise::kRaw, 0} : Xfer::Reader(bytes, size);
  d.grdata.PackUnpack(x, bytes, size);
  if (raw) {
    uint32_t checked = 0;
    // One word holds the check marks of all analyses, lowest bit first: a value of 5 (binary 101)
    // checks the first and third and unchecks the others. The bit is or'd in as 0 or 1, which
    // relies on FormulaChecked being bit 0. If RawAt returns false, the flags stay as they were.
    if (RawAt(bytes, size, 132, &checked, 4))
      for (long g = 0; g < CAT::NbAnalyses; ++g)
        d.symb.group[g].flags = (d.symb.group[g].flags & ~FormulaChecked) | (checked >> g & 1);
    // The colours are four bytes apart from offset 140, so the third analysis (g = 2) reads at
    // 148.
    for (long g = 0; g < CAT::NbAnalyses; ++g)
      RawAt(bytes, size, uint64_t(140 + 4 * g), &d.symb.group[g].brushes[0], 4);
    for (TData::THomeType::TGroup &g : d.symb.group)
      for (TFormula &f : g.formulas) f.DropText();
    return true;
  }
  // From here the reads follow the stored order through the one reader x. Adding, dropping or
  // swapping a read would shift every field after it.
  d.symb.PackUnpack(x, TData::defaults.symb);
  for (TFit &f : d.plot.fit) {
    x.ShuffleBlock(1, &f._fitType);
    x.ShuffleBlock(1, &f._fitSubType);
    // Out-of-range values go to the last valid one here, not to 0 as in Sanitize: an option of 5
    // becomes 1.
    if (f._fitType >= CAT::NbPlotTypes) f._fitType = CAT::NbPlotTypes - 1;
    if (f._fitSubType >= 2) f._fitSubType = 1;
  }
  Xfer::Real(x, &d.plot.HWidth);
  Xfer::Real(x, &d.plot.hH.lower);
  Xfer::Real(x, &d.plot.hH.upper);
  return ReadStatBlockTail(x, d.numb.dat, d.numb.stats, TStats::Follow);
}

}  // namespace

// These pointers are defined after the unnamed namespace because the descriptors they refer to are
// visible only within this source.
const TPersistedTypeBase *const TFit::persisted_type = &FitType;
const TPersistedTypeBase *const CAT::Plot::persisted_type = &PlotType;
const TPersistedTypeBase *const TStats::persisted_type = &StatsType;
const TPersistedTypeBase *const CAT::Numb::persisted_type = &NumbType;
template <>
const TData TDataBlockStatics<TData>::defaults = MakeDefaults();
template <>
const TPersistedTypeBase *const TDataBlockStatics<TData>::persisted_type = &Record;
template <>
const TApp &TDataBlockStatics<TData>::AppType() {
  return AppStatistics1Var;
}

// Frees the fit's own lists and forgets everything prepared from them, but keeps the plot type and
// option. The pointers are nulled after the free, so a second Clear does no harm. The lists must
// come from malloc or its relatives, as free releases them.
void TFit::Clear() {
  free(ownData);
  free(ownFreq);
  ownData = ownFreq = nullptr;
  ownDataCount = ownFreqCount = 0;
  constFlags = 0;
  count = 0;
  dataColumn = freqColumn = -1;
}

bool TFit::UsesFrequencies() const { return Statistics1Var::TypeUsesFrequencies(_fitType); }

// For a block just loaded only: on a block in use, nulling the pointers first would lose lists
// that are still allocated.
void TData::InitPointers() {
  for (TFit &f : plot.fit) {
    // A block fresh from a file holds no list of its own: nothing to free.
    f.ownData = f.ownFreq = nullptr;
    f.Clear();
  }
}

// Checks an analysis only if its data formula holds an object. A false result changes nothing, and
// callers use it to decide to uncheck the group.
bool TData::CheckGroup(long g) {
  if (g < 0 || g >= CAT::NbAnalyses || symb.group[g].formulas[0].Obj() == nullptr) return false;
  symb.group[g].flags |= FormulaChecked;
  return true;
}

void TData::UncheckGroup(long g) {
  if (g >= 0 && g < CAT::NbAnalyses) symb.group[g].flags &= ~FormulaChecked;
}

// Part 0 is the block itself, parts 1 to 10 are the formulas and parts from 11 on are the data
// columns. Part 0 has to come first, because the others write into the block it leaves in
// record->data and fail when there is none.
bool TData::Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t version) {
  // A negative size or missing bytes count as an empty part, which also keeps the later cast to
  // uint64_t from producing a huge size.
  if (size < 0 || bytes == nullptr) size = 0;
  if (part == 0) {
    const bool raw = version == RawVersion;
    return ReadDataBlock(record, FreeStatBlock<TData>, raw,
                         [&](TData &d) { return ReadPartZero(d, bytes, uint64_t(size), raw); });
  }
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  // Each analysis has two parts, data then frequency: part 4 gives group (4 - 1) / 2 = 1 and
  // formula (4 - 1) % 2 = 1, the frequency of the second analysis.
  if (part <= 2 * CAT::NbAnalyses) {
    d->symb.group[(part - 1) / 2].formulas[(part - 1) % 2].Load(bytes, size);
    return true;
  }
  if (part < 11) return false;
  // Part 11 is column 0, so part 13 loads column 2.
  return LoadStatColumnPart(d->numb.dat.Column(part - 11), bytes, size, version > RawVersion);
}

void TData::OnFree(CApp *app) { StatBlockOnFree<TData>(app); }
