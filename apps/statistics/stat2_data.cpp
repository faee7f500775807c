// The two-variable statistics app's data block: its stored records, its defaults, the older file
// layout and the freeing of what it owns.
#include <cstdlib>
#include <cstring>

#include "apps/statistics/stat2_app.h"
#include "kit/data/data_app.h"
#include "kit/data/stat_block.h"
#include "decimal/constants.h"
#include "decimal/packed.h"

// The block's statics are specialised at the end of this file; declared here, before the records
// below take their addresses.
template <>
const TStat2Data TDataBlockStatics<TStat2Data>::defaults;
template <>
const TPersistedTypeBase *const TDataBlockStatics<TStat2Data>::persisted_type;

namespace {

using CAT = Stats2VarConstantsAndTypes;
using TData = TStat2Data;
using TFit = CAT::Plot::CCalcStatFit;
using TStats = CAT::TCalcStatistics2Var;
using TXtra = CAT::TPerGroupXtra;
// ORed into the count of a record's final member to close the member list, so a member appended to
// a record has to take this flag over from the one before it.
constexpr uint32_t Last = PersistCountLast;

// The template arguments and the last two header fields both give the number of members and of
// nested records; a change to either list has to be made in both places.
const TPersistedType<2, 1> XtraType = {
    {TXtra::TypeId, sizeof(TXtra), 0, 0, nullptr, L"TPerGroupXtra", nullptr, nullptr, 2, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TXtra, markBrush), BrushTypeId), 1,
                   L"markBrush"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, offsetof(TXtra, markType)), 1 | Last, L"markType")},
    {BrushPersistedType}};

// Only the flags and the fit type are stored. The lists, columns, constant flags and row count of
// a fit are left out, and InitPointers resets them after a load.
const TPersistedType<2> FitType = {
    {TFit::TypeId, sizeof(TFit), 0, 0, nullptr, L"CCalcStatFit", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistU8, PersistInline, 1, offsetof(TFit, flags1)), 1, L"flags1"),
     PersistMember(PersistKey(PersistU16, PersistInline, 2, offsetof(TFit, _fitType)), 1 | Last, L"_fitType")}};

const TPersistedType<1, 1> PlotType = {
    {CAT::Plot::TypeId, sizeof(CAT::Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 1, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(CAT::Plot, fit), TFit::TypeId),
                   uint32_t(CAT::NbAnalyses) | Last, L"fit")},
    {&FitType}};

// The 25 reals of the statistics record, named as stored.
constexpr const wchar_t *StatNames[TStats::Count] = {
    L"MeanX",   L"StdDevX", L"PopDevX", L"StdErrX", L"SSX",   L"SumX",  L"SumX2",   L"MeanY",  L"StdDevY",
    L"PopDevY", L"StdErrY", L"SSY",     L"SumY",    L"SumY2", L"SumXY", L"SampCov", L"PopCov", L"Corr",
    L"CoefDet", L"NbItem",  L"coef1",   L"coef2",   L"coef3", L"coef4", L"coef5"};
// Built by a loop rather than written out, because the reals lie one after another from MeanX, 8
// bytes apart. The order of StatNames must therefore follow the order of the fields in the struct.
constexpr TPersistedType<TStats::Count + 1> MakeStatsType() {
  TPersistedType<TStats::Count + 1> t{};
  static_cast<TPersistedTypeBase &>(t) = {
      TStats::TypeId, sizeof(TStats), 0, 0, nullptr, L"TCalcStatistics2Var", nullptr, nullptr, TStats::Count + 1, 0};
  t.members[0] = PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TStats, fitinfo)), 1, L"fitinfo");
  // Key 1 belongs to fitinfo, so real k takes key k + 2 and member slot k + 1: SumX, at k = 5,
  // gets key 7, slot 6 and the offset of MeanX plus 40.
  for (long k = 0; k < TStats::Count; ++k)
    t.members[k + 1] = PersistMember(
        PersistKey(PersistPacked, PersistInline, unsigned(k + 2), offsetof(TStats, MeanX) + 8 * size_t(k)),
        1 | (k == TStats::Count - 1 ? Last : 0), StatNames[k]);
  return t;
}
const TPersistedType<TStats::Count + 1> StatsType = MakeStatsType();

const TPersistedType<2, 2> NumbType = {
    {CAT::Numb::TypeId, sizeof(CAT::Numb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 2, 2},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(CAT::Numb, dat), TStatDat::TypeId), 1, L"dat"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(CAT::Numb, stats), TStats::TypeId), 1 | Last,
                   L"stats")},
    {TStatDat::persisted_type, &StatsType}};

// Values a stored file may hold that index the app's tables: out of range they load as 0.
void Sanitize(TData &d) {
  // The raw layout can yield fit types up to 15 and the packed one any 16-bit number, so the range
  // is enforced here and not in the readers.
  for (TFit &f : d.plot.fit)
    if (f._fitType >= CAT::NbFitTypes) f._fitType = 0;
  for (auto &g : d.symb.group)
    if (g.extra.markType >= uint32_t(CAT::NbMarkTypes)) g.extra.markType = 0;
  d.InitPointers();
}

// Sanitize is given to the record as part of its load callback, and Load calls it for the older
// layouts, so both routes apply the same limits.
const TPersistedType<4, 4> Record = StatBlockRecord<TData, CAT>(StatBlockLoadCB<TData, Sanitize>, &PlotType, &NumbType);

constexpr uint32_t Colours[CAT::NbAnalyses] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080};

// Analysis g gets mark type g as well as its own colour. Only the first analysis starts checked,
// with X from C1 and Y from C2.
TData MakeDefaults() {
  TData d = StatWindowDefaults<TData>(Colours);
  for (long g = 0; g < CAT::NbAnalyses; ++g) {
    d.symb.group[g].extra.markBrush.SetRGB(Colours[g]);
    d.symb.group[g].extra.markType = uint32_t(g);
  }
  d.symb.group[0].flags = FormulaChecked;
  // The default texts are string literals behind a const_cast: they must never be written through
  // or freed.
  d.symb.group[0].formulas[CAT::Indep].text = const_cast<wchar_t *>(L"C1");
  d.symb.group[0].formulas[CAT::Depen].text = const_cast<wchar_t *>(L"C2");
  for (TFit &f : d.plot.fit) f.column[0] = f.column[1] = f.column[2] = -1;
  d.numb.dat.columnLetter = L'C';
  d.numb.dat.zeroLast = 1;
  return d;
}

// The older raw image of block 0: the grapher part, the check word, the colours and the fit words
// at their places; nothing else of it is read (no pointer comes from a file).
void ReadRawPartZero(TData &d, const unsigned char *bytes, uint64_t size) {
  XferBytewise x = {nullptr, XferBytewise::kRaw, 0};
  d.grdata.PackUnpack(x, bytes, size);
  uint32_t checked = 0;
  // The bit is ORed in unshifted, which relies on FormulaChecked being 1. A word of 5 (binary 101)
  // checks analyses 0 and 2 and unchecks the others; if the word can't be read, the flags stay as
  // they were.
  if (RawAt(bytes, size, 132, &checked, 4))
    for (long g = 0; g < CAT::NbAnalyses; ++g)
      d.symb.group[g].flags = (d.symb.group[g].flags & ~FormulaChecked) | (checked >> g & 1);
  for (long g = 0; g < CAT::NbAnalyses; ++g) {
    RawAt(bytes, size, uint64_t(140 + 4 * g), &d.symb.group[g].brushes[0], 4);
    uint16_t word = 0;
    // The low two bits are the flags and the next four the fit type: a word of 13 (binary 1101)
    // gives flags 1 and type 3. A word that can't be read leaves the fit unchanged.
    if (RawAt(bytes, size, uint64_t(360 + 16 * g), &word, 2)) {
      d.plot.fit[g].flags1 = uint8_t(word & 3);
      d.plot.fit[g]._fitType = uint16_t(word >> 2 & 0xF);
    }
  }
  // In this layout the formulas arrive as parts of their own, which Load hands to TFormula::Load,
  // so no text may remain from before.
  for (auto &g : d.symb.group)
    for (TFormula &f : g.formulas) f.DropText();
}

// The older packed block 0, field by field; false (nothing kept) when its count of further columns
// is more than a data set may hold.
bool ReadPartZero(TData &d, const unsigned char *bytes, uint64_t size) {
  // The reader moves forward with every field, so the order of the calls below is the file format
  // itself; none may be moved or left out.
  XferBytewise x = Xfer::Reader(bytes, size);
  d.grdata.PackUnpack(x, bytes, size);
  uint32_t checked = 0;
  if (Xfer::Word(x, &checked))
    for (long g = 0; g < CAT::NbAnalyses; ++g)
      d.symb.group[g].flags = (d.symb.group[g].flags & ~FormulaChecked) | (checked >> g & 1);
  for (long g = 0; g < CAT::NbAnalyses; ++g) {
    auto &group = d.symb.group[g];
    x.ShuffleBlock(4, &group.brushes[0]);
    TFormula::PackUnpack(x, 4, &group.formulas[0], &TData::defaults.symb.group[g].formulas[0]);
    x.ShuffleBlock(4, &group.extra.markBrush);
    Xfer::Word(x, &group.extra.markType);
  }
  for (TFit &f : d.plot.fit) {
    // This layout holds the two flags as separate 16-bit words, and any nonzero value counts as
    // set: has = 1 with user = 0 gives HasFit alone.
    uint16_t has = 0, user = 0;
    x.ShuffleBlock(2, &has);
    x.ShuffleBlock(2, &user);
    x.ShuffleBlock(2, &f._fitType);
    f.flags1 = uint8_t((has != 0 ? TFit::HasFit : 0) | (user != 0 ? TFit::UserFitFlag : 0));
  }
  return ReadStatBlockTail(x, d.numb.dat, d.numb.stats, TStats::Valid);
}

// The older layouts of version 45 stored three formulas per analysis (no frequency); their part
// numbers move to the four-per-analysis numbering.
long Renumbered(long p, int32_t version) {
  // Formula 2 of a group moves to slot 3, leaving slot 2 for the frequency: p = 5 (group 1,
  // formula 2) becomes 7. From p = 15 on the parts are columns and move up by 5, so 15 becomes 20.
  if (version != TData::RawVersion) return p;
  const long group = p / 3;
  return p + (group < 5 ? group : 5) + (group < 5 && p % 3 == 2 ? 1 : 0);
}

}  // namespace

const TPersistedTypeBase *const TXtra::persisted_type = &XtraType;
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
  return AppStatistics2Var;
}

// Frees the three lists the fit owns and nulls them, so a second call does no harm. The pointers
// must be valid or null on entry.
void TFit::Clear() {
  for (long k = 0; k < 3; ++k) {
    free(own[k]);
    own[k] = nullptr;
    ownCount[k] = 0;
    column[k] = -1;
  }
  constFlags = 0;
  count = 0;
}

// A list owned by the fit takes precedence over the data set's column. A missing column or a row
// out of range reads as zero, so callers can't tell it from a stored zero and must keep to the row
// count themselves.
uint64_t TFit::Value(const TStatDat &set, long k, long row) const {
  // A constant operand has one value, in row 0, which serves for every row asked for.
  const long r = (constFlags >> k & 1) != 0 ? 0 : row;
  if (ownCount[k] > 0) return r >= 0 && r < ownCount[k] ? own[k][r] : PZQ_0;
  const TStatColumn *c = set.Column(column[k]);
  return c != nullptr && r >= 0 && r < c->count ? c->nums[r] : PZQ_0;
}

// On a block in use this would lose the lists without freeing them; there, call Clear on each fit
// instead.
void TData::InitPointers() {
  for (TFit &f : plot.fit) {
    // A block fresh from a file holds no list of its own: nothing to free.
    f.own[0] = f.own[1] = f.own[2] = nullptr;
    f.Clear();
  }
}

// The range test comes first, so any number, -1 included, may be passed.
bool TData::CanCheckGroup(long g) {
  return g >= 0 && g < CAT::NbAnalyses && symb.group[g].formulas[CAT::Indep].Obj() != nullptr &&
         symb.group[g].formulas[CAT::Depen].Obj() != nullptr;
}

// A refusal leaves the flag as it was; it doesn't uncheck the analysis.
bool TData::CheckGroup(long g) {
  if (!CanCheckGroup(g)) return false;
  symb.group[g].flags |= FormulaChecked;
  return true;
}

void TData::UncheckGroup(long g) {
  if (g >= 0 && g < CAT::NbAnalyses) symb.group[g].flags &= ~FormulaChecked;
}

// Sets the flag from the formulas that remain: with X and Y both still defined the analysis
// becomes checked, even if it was not before; otherwise it is unchecked.
void TData::JustClearedFormula(long g) {
  if (!CheckGroup(g)) UncheckGroup(g);
}

// Part 0 is the block itself and has to come first, since the later parts fill in the block it
// leaves in the record and fail without one. Formulas follow, then the data columns.
bool TData::Load(long part, const unsigned char *bytes, long size, TApp *record, int32_t version) {
  if (size < 0 || bytes == nullptr) size = 0;
  if (part == 0) {
    const bool raw = version == RawVersion;
    return ReadDataBlock(record, FreeStatBlock<TData>, raw, [&](TData &d) {
      if (raw)
        ReadRawPartZero(d, bytes, uint64_t(size));
      else if (!ReadPartZero(d, bytes, uint64_t(size)))
        return false;
      // Has to follow either reader, as both store fit types without checking them.
      Sanitize(d);
      return true;
    });
  }
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  const long p = Renumbered(part - 1, version);
  // With five analyses, p from 0 to 19 names a formula: p = 7 is formula 3 of group 1. From p = 20
  // on it names a column, 20 being column 0.
  if (p < 4 * CAT::NbAnalyses) {
    d->symb.group[p / 4].formulas[p % 4].Load(bytes, size);
    return true;
  }
  return LoadStatColumnPart(d->numb.dat.Column(p - 4 * CAT::NbAnalyses), bytes, size, version > RawVersion);
}

void TData::OnFree(CApp *app) { StatBlockOnFree<TData>(app); }
