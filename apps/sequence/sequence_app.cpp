/*
 * Makes, loads, checks and frees the data block of ten sequences with three formulas each. Load
 * needs block 0 first: it creates the block from the defaults and fills it from a raw memory image
 * or a packed stream, and later blocks add the formulas and the list. Storing or clearing a
 * formula runs the analysis, whose status bits decide whether a group may be checked. The term
 * cache hangs off the plot part, is made on demand and is freed with the block's other contents.
 */
#include "apps/sequence/sequence_app.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "kit/core/app_kit.h"
#include "apps/sequence/sequence_cache.h"
#include "apps/sequence/sequence_terms.h"
#include "decimal/constants.h"

namespace {

using TData = TSequenceData;
using TXtra = Sequence::AppConstantsAndTypes::TPerGroupXtra;
using TPlot = Sequence::AppConstantsAndTypes::Plot;
constexpr long Groups = TSequenceHome::Groups;

constexpr uint32_t SequenceBrushes[Groups] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                              0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};

const TPersistedType<2> XtraType = {
    {TXtra::TypeId, sizeof(TXtra), 0, 0, nullptr, L"TPerGroupXtra", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistS64, PersistInline, 1, offsetof(TXtra, StartIndex)), 1, L"StartIndex"),
     PersistMember(PersistKey(PersistU8, PersistInline, 2, offsetof(TXtra, SequenceInNp1)), 1 | PersistCountLast,
                   L"SequenceInNp1")}};

const TPersistedType<2, 1> PlotType = [] {
  TPersistedType<2, 1> t{};
  static_cast<TPersistedTypeBase &>(t) = {TPlot::TypeId, sizeof(TPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 2, 1};
  t.members[0] =
      PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TPlot, nSeqPlotType)), 1, L"nSeqPlotType");
  t.members[1] = PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TPlot, nN), RangeTypeId),
                               1 | PersistCountLast, L"nN");
  t.subTypes[0] = RangePersistedType;
  return t;
}();

TData MakeDefaults() {
  TData d = GraphingWindowDefaults<TData>(SequenceBrushes);
  d.grdata.r.xX = {ZQLit("-1.8"), ZQLit("30")};
  d.grdata.r.yY = {ZQLit("-1.8"), ZQLit("20")};
  d.grdata.flags = GraphAxes | GraphGridLines | GraphRecenter;
  d.grdata.bim.ImageExtend[0] = ZQ_0;
  d.grdata.bim.ImageExtend[1] = ZQLit("30");
  d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.grdata.bim.ImageExtend[3] = ZQLit("20");
  d.grdata.bim.opacity = ZQLit("75");
  for (TData::TGroup &g : d.symb.group) {
    g.extra.StartIndex = 1;
    // Analysed but not valid: CanCheckGroup refuses such a sequence until an analysis sets its
    // valid bit.
    g.extra.status = Sequence::StatusAnalysed;
  }
  d.plot.nN = {ZQ_0, ZQLit("24")};
  d.numb.grating = {ZQ_1, ZQ_1, ZQ_2, ZQ_NaN, ZQ_NaN};
  return d;
}

// Releases what the block points to, not the block itself. The table and cache pointers are
// cleared after freeing, so a second call hands free a null for them.
void FreeBlock(TData &d) {
  d.symb.FreeFormulas();
  free(d.numb.table.data);
  d.numb.table.data = nullptr;
  d.numb.table.count = 0;
  free(d.plot.cache);
  d.plot.cache = nullptr;
}

// The older packed form of the home: the checked word, then per sequence its brush, its three
// formulas against the defaults and N0 as a 32-bit word.
void PackUnpackHome(XferBytewise &x, TSequenceHome &home, const TSequenceHome &defaults) {
  uint32_t checked = home.CheckedMask();
  // Bits are only switched on here; a clear bit leaves the flag as the defaults set it. A word of
  // 5 checks groups 0 and 2.
  if (Xfer::Word(x, &checked) && x.mode == XferBytewise::kRead)
    for (long g = 0; g < Groups; ++g)
      if (checked >> g & 1) home.group[g].flags |= FormulaChecked;
  for (long g = 0; g < Groups; ++g) {
    TData::TGroup &group = home.group[g];
    x.ShuffleBlock(4, &group.Brush(0));
    TFormula::PackUnpack(x, 3, &group.Formula(0), &defaults.group[g].Formula(0));
    int32_t n0 = int32_t(group.extra.StartIndex);
    // A start index outside 0 to 1000 is ignored and the one already in the block stays: reading
    // 1001 leaves the default 1.
    if (x.ShuffleBlock(4, &n0) && n0 >= 0 && n0 <= Sequence::LargestStartIndex) group.extra.StartIndex = n0;
  }
}

// The version-28 memory image: every field at its offset, when the block holds it.
void ReadImage28(TData &d, const unsigned char *bytes, uint64_t size) {
  XferBytewise raw = {nullptr, XferBytewise::kRaw, 0};
  d.grdata.PackUnpack(raw, bytes, size);
  uint32_t checked = 0;
  // The shifted bit is stored as the flag itself, so FormulaChecked has to be bit 0. Unlike the
  // packed form, this also clears flags.
  if (RawAt(bytes, size, 132, &checked, 4))
    for (long g = 0; g < Groups; ++g)
      d.symb.group[g].flags = (d.symb.group[g].flags & ~FormulaChecked) | (checked >> g & 1);
  for (long g = 0; g < Groups; ++g) {
    RawAt(bytes, size, uint64_t(140 + 4 * g), &d.symb.group[g].Brush(0), 4);
    // No N0 is taken from the image, so its sequences start at 0 and not at the default 1.
    d.symb.group[g].extra.StartIndex = 0;
  }
  RawAt(bytes, size, 424, &d.plot.nSeqPlotType, 4);
  RawRealAt(bytes, size, 432, &d.plot.nN.lower);
  RawRealAt(bytes, size, 448, &d.plot.nN.upper);
  PackUnpackFiveReals(&d.numb.grating.start, raw, 528, bytes, size);
  RawAt(bytes, size, 608, &d.numb.table.type, 4);
}

}  // namespace

const TPersistedTypeBase *const TXtra::persisted_type = &XtraType;
const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
const TData TData::defaults = MakeDefaults();
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppSequence; }

Sequence::TSequenceCache *TData::Cache() {
  // A failed allocation leaves the pointer null, so the next call tries again and callers must
  // expect null.
  if (plot.cache == nullptr) {
    plot.cache = static_cast<Sequence::TSequenceCache *>(malloc(sizeof(Sequence::TSequenceCache)));
    if (plot.cache != nullptr) {
      memset(static_cast<void *>(plot.cache), 0, sizeof(Sequence::TSequenceCache));
      plot.cache->Clear();
    }
  }
  return plot.cache;
}

bool TData::CheckGroup(long g) {
  if (g < 0 || g >= Groups) return false;
  // The analysis has to come first, because CanCheckGroup reads the valid bit it sets.
  Sequence::AnalyseOnFirstUse(*this, nullptr);
  if (!CanCheckGroup(g)) return false;
  symb.group[g].flags |= FormulaChecked;
  return true;
}

void TData::JustSetFormula(long g) {
  // Other sequences may refer to g, so its change can make them invalid too; they are unchecked
  // before g is checked.
  Sequence::UncheckInvalid(*this);
  CheckGroup(g);
}

void TData::JustClearedFormula(long g) {
  // Must precede JustSetFormula, so that the analysis there works on the reset form.
  if (g >= 0 && g < Groups) symb.group[g].extra.SequenceInNp1 = 0;
  JustSetFormula(g);
}

void TData::UncheckGroup(long g) {
  if (g >= 0 && g < Groups) symb.group[g].flags &= ~FormulaChecked;
}

bool TData::Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag) {
  // A negative size would become a huge unsigned count in the casts below.
  if (size < 0) size = 0;
  if (index == 0) {
    TData *d = FreshDataBlock(record, defaults, FreeBlock);
    if (d == nullptr) return false;
    if (tag == RawTag) {
      ReadImage28(*d, bytes, uint64_t(size));
      record->version = SystemApps[AppSequence.type]->version;
      Kit::MakeNumbSound(*d);
      return true;
    }
    XferBytewise x = Xfer::Reader(bytes, uint64_t(size));
    d->grdata.PackUnpack(x, nullptr, 0);
    PackUnpackHome(x, d->symb, defaults.symb);
    Xfer::Word(x, &d->plot.nSeqPlotType);
    Xfer::Real(x, &d->plot.nN.lower);
    Xfer::Real(x, &d->plot.nN.upper);
    PackUnpackFiveReals(&d->numb.grating.start, x, 0);
    Xfer::Word(x, &d->numb.table.type);
    Kit::MakeNumbSound(*d);
    return true;
  }
  auto *d = static_cast<TData *>(record->data);
  if (d == nullptr) return false;
  // Blocks 1 to 30 are the formulas, three per group: block 8 gives 7 / 3 = 2 and 7 % 3 = 1, the
  // second-term slot of group 2.
  if (index <= 3 * Groups) {
    d->symb.group[(index - 1) / 3].Formula((index - 1) % 3).Load(bytes, size);
    return true;
  }
  if (index != Kit::ListBlock) return false;
  return Kit::LoadList(*d, bytes, size);
}

void TData::OnFree(CApp *app) {
  if (auto *d = static_cast<TData *>(app->record.data)) FreeBlock(*d);
}
