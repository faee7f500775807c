// The Finance app's data block: its defaults, its struct records, the older block form and the
// freeing of what it owns.
#include "apps/finance/finance_app.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "kit/core/app_core.h"
#include "objects/persist/persist.h"

namespace Finance {

// For a code above 1 the real becomes not-a-number with the code as its exponent; for 0 and 1 its
// kind, exponent and mantissa stay as they were. Code 6 is stored as 6 but returned as 7, so the
// return value is never zero.
uint32_t SetEr(zqreal &real, uint32_t code) {
  real.refCount = 0;
  real.type = 0;
  if (code > 1) {
    real.kind = ZQKindNaN;
    real.exp = int32_t(code);
    real.mant = 0;
  }
  return code | 1;
}

// Leaves the three inputs, both rates and CFPYR, and the flow list alone.
void FinanceConstantsAndTypes::Numb::TCashFlow::ForgetResults() {
  for (zqreal *r : {&IRR, &MIRR, &FMRR, &TotalCF, &NPV, &NFV, &NUS, &DiscPayback, &Payback}) *r = ZQ_NaN;
}

void FinanceConstantsAndTypes::Numb::TCashFlow::FreeFlows() {
  // Freeing null does nothing, and pointer and count are reset together, so a second call is
  // harmless and FlowCount gives 0.
  free(flows);
  flows = nullptr;
  count = 0;
}

}  // namespace Finance

namespace {

using TData = TFinanceData;
using TNumb = TData::TNumb;
using TCashFlow = TNumb::TCashFlow;
using TPlot = Finance::FinanceConstantsAndTypes::Plot;
constexpr uint32_t Last = PersistCountLast;
constexpr uint32_t Packed = PersistCountPacked;

// The key names the first real of a run; the member's count says how many follow in memory. Moving
// or inserting a real inside such a run changes which stored value lands in which field.
constexpr uint64_t RealsAt(unsigned member, size_t offset) {
  return PersistKey(PersistReal, PersistInline, member, offset);
}

const TPersistedTypeBase PlotType = {TPlot::TypeId, sizeof(TPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 0, 0};

// The run of 11 covers the three inputs and the eight results from IRR to DiscPayback. Payback is
// the twelfth real, which is why it falls outside and MakeSound resets it.
#define AT(field) offsetof(TCashFlow, field)
// The reals from the reinvestment rate to the discounted payback; the payback is a cache of the
// list and is not stored.
const TPersistedType<2> CashFlowType = {
    {TCashFlow::TypeId, sizeof(TCashFlow), 0, 0, nullptr, L"TCashFlow", nullptr, nullptr, 2, 0},
    {PersistMember(RealsAt(3, AT(InvestInt)), 11 | Packed, L"InvestI"),
     PersistMember(PersistKey(PersistPacked, PersistCounted, 1, AT(flows)), 0 | Last, L"cf")}};
#undef AT

// Each count must match the fields as declared: the 12 of TVM are the eight from NbPmt to BEG plus
// the four reserved reals, and GSize comes right after them. The cash-flow struct is stored
// through its own record, listed at the end.
#define AT(field) offsetof(TNumb, field)
// The group size was kept in memory only; it is stored as a member of its own, which older files
// lack (they leave the default).
const TPersistedType<11, 1> NumbType = {
    {TNumb::TypeId, sizeof(TNumb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 11, 1},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, AT(flags)), 1, L"flags"),
     PersistMember(RealsAt(2, AT(NbPmt)), 12 | Packed, L"TVM"),
     PersistMember(RealsAt(3, AT(NomInt)), 3 | Packed, L"IConv"),
     PersistMember(RealsAt(4, AT(DateOne)), 3 | Packed, L"DDAYS"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 5, AT(CashFlow), TCashFlow::TypeId), 1, L"CashFlow"),
     PersistMember(RealsAt(6, AT(CostAsset)), 6 | Packed, L"DEPR"),
     PersistMember(RealsAt(7, AT(FixedCost)), 5 | Packed, L"BRKEV"),
     PersistMember(RealsAt(8, AT(Cost)), 8 | Packed, L"PChange"),
     PersistMember(RealsAt(9, AT(SetDate)), 9 | Packed, L"BOND"),
     PersistMember(RealsAt(10, AT(StockPrice)), 8 | Packed, L"BS"),
     PersistMember(RealsAt(11, AT(GSize)), 1 | Packed | Last, L"GSize")},
    {&CashFlowType}};
#undef AT

TData MakeDefaults() {
  constexpr uint32_t Blue = 0x0000FF;
  TData d = GraphingWindowDefaults<TData>(&Blue);
  d.grdata.r.xX = {ZQLit("-1.8"), ZQLit("30")};
  d.grdata.r.yY = {ZQLit("-1.8"), ZQLit("20")};
  d.grdata.flags = GraphAxes | GraphGridDots | GraphGridLines | GraphRecenter;
  d.grdata.bim.ImageExtend[0] = ZQ_0;
  d.grdata.bim.ImageExtend[1] = ZQLit("30");
  d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.grdata.bim.ImageExtend[3] = ZQLit("20");
  d.grdata.bim.opacity = ZQLit("75");
  d.symb.group[0].flags = FormulaChecked;
  // This text is a string literal, so it must be neither written to nor freed; Load drops it from
  // its copy before reading a formula.
  d.symb.group[0].formula.text = const_cast<wchar_t *>(L"A1");

  TNumb &n = d.numb;
  // Every real starts as the real 0 (zero bytes would be not-a-number), but the results below.
  for (zqreal *r : {&n.NbPmt,
                    &n.IPYR,
                    &n.PV,
                    &n.PMT,
                    &n.FV,
                    &n.NomInt,
                    &n.EffInt,
                    &n.DateDiff,
                    &n.CashFlow.InvestInt,
                    &n.CashFlow.SafeInt,
                    &n.CostAsset,
                    &n.SalvageAsset,
                    &n.FixedCost,
                    &n.Quantity,
                    &n.VariableCost,
                    &n.SalePrice,
                    &n.Profit,
                    &n.Cost,
                    &n.Price,
                    &n.Markup,
                    &n.Margin,
                    &n.OldValue,
                    &n.NewValue,
                    &n.Total,
                    &n.Change,
                    &n.YieldBond,
                    &n.PriceBond,
                    &n.CpnPer,
                    &n.Accrued,
                    &n.Modified,
                    &n.Macaulay,
                    &n.StockPrice,
                    &n.StrikePrice,
                    &n.RiskFree,
                    &n.TimeMarket,
                    &n.Volatility,
                    &n.Dividend,
                    &n.BSCall,
                    &n.BSPut})
    *r = ZQ_0;
  // The reserved reals are stored with the TVM run, so they too need a proper value.
  for (zqreal &r : n.TvmReserved) r = ZQ_0;
  n.PPYR = n.CPYR = n.GSize = n.IntCPYR = ZQLit("12");
  n.BEG = ZQ_1;
  n.DateOne = n.DateTwo = n.FirstDateAsset = n.SetDate = n.MatDate = ZQLit("2017.0101");
  n.CashFlow.CFPYR = ZQLit("12");
  // The results start as not computed rather than 0, so that an untouched sheet does not look like
  // an answer.
  n.CashFlow.ForgetResults();
  n.FirstAsset = n.LifeAsset = ZQ_1;
  n.FactorDepr = ZQLit("200");
  n.CallPrice = ZQLit("100");
  return d;
}

}  // namespace

const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
const TPersistedTypeBase *const TCashFlow::persisted_type = &CashFlowType;
const TPersistedTypeBase *const TNumb::persisted_type = &NumbType;
// Serves as the template that Load copies byte by byte, so a fresh copy shares its pointers, such
// as the static formula text, until they are dropped.
const TData TData::defaults = MakeDefaults();
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppFinance; }

void TData::MakeSound() {
  TCashFlow &cf = numb.CashFlow;
  // A negative count or a missing list becomes the empty list first, so the parity test below sees
  // a count of zero or more.
  if (cf.count < 0 || cf.flows == nullptr) cf.FreeFlows();
  // Flows are pairs of amount and repeat count, so a lone last value has no partner: 5 becomes 4,
  // and 1 becomes 0, after which the next line frees the list.
  if (cf.count % 2 != 0) --cf.count;
  if (cf.count == 0) cf.FreeFlows();
  cf.Payback = ZQ_NaN;
}

// Releases what the block points to but not the block itself; Load frees that separately when it
// replaces one.
void TData::Free() {
  symb.FreeFormulas();
  numb.CashFlow.FreeFlows();
}

bool TData::Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t format) {
  if (record == nullptr) return false;
  // Has to come before the casts to unsigned, where a negative size would turn into a huge one.
  if (size < 0) size = 0;
  if (index == 0) {
    // Block 0 creates the data and block 1 adds the formula to it, so block 0 must be loaded
    // first; otherwise block 1 is refused. The new block is allocated before the old one is
    // released, so running out of memory leaves the record as it was.
    auto *d = static_cast<TData *>(malloc(sizeof(TData)));
    if (d == nullptr) return false;
    // Starting from the defaults gives the worksheets their values, since this form stores none
    // for them.
    memcpy(static_cast<void *>(d), &defaults, sizeof(TData));
    if (record->data != nullptr) {
      static_cast<TData *>(record->data)->Free();
      free(record->data);
    }
    record->data = d;
    // The default formula text is static: the block's reads give the formula its own text or none.
    d->symb.group[0].formula.DropText();
    if (format == RawTag) {
      XferBytewise raw = {nullptr, XferBytewise::kRaw, 0};
      d->grdata.PackUnpack(raw, bytes, uint64_t(size));
      d->symb.group[0].PackUnpack(raw, defaults.symb.group[0], bytes, uint64_t(size));
      // A raw image is marked with the version of the installed app type once it has been
      // converted.
      record->version = SystemApps[AppFinance.type]->version;
    } else {
      XferBytewise x = Xfer::Reader(bytes, uint64_t(size));
      d->grdata.PackUnpack(x, nullptr, 0);
      d->symb.group[0].PackUnpack(x, defaults.symb.group[0]);
    }
    return true;
  }
  auto *d = static_cast<TData *>(record->data);
  if (index != 1 || d == nullptr) return false;
  d->symb.group[0].formula.Load(bytes, size);
  return true;
}

void TData::OnFree(CApp *app) {
  auto *d = static_cast<TData *>(app->record.data);
  if (d == nullptr) return;
  // The owned memory goes away but the block stays in the record, so the app is flagged for saving
  // and for a new plot.
  app->state |= AppStateSave | AppStatePlot;
  d->Free();
}

// Sets the flags before the caller has changed anything, so call it only when a change is
// intended, and test the result for null.
TFinanceData *FinanceChanging() {
  TFinanceData *d = TFinanceData::Current();
  if (d != nullptr) CurrentApp()->state |= AppStateSave | AppStatePlot;
  return d;
}
