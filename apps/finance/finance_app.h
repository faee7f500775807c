// The Finance app (app type 8): nine worksheets (time value of money, interest conversion, dates,
// cash flow, depreciation, break-even, markup and percent change, bond, Black-Scholes) chosen in
// its Symbolic view and edited in its Numeric view. Its data block is a graphing block of the kit:
// the plot window of its graphs, one formula slot, an empty plot record and the worksheet record,
// which holds every input and result. Dates are reals of the form YYYY.MMDD; a result holding
// not-a-number was not computed yet (16 zero bytes) or failed (the code in its exponent).
#pragma once

#include <cstdint>

#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "decimal/constants.h"

namespace Finance {

struct FinanceConstantsAndTypes {
  // Kept for the stored layout; the graphs keep nothing of their own.
  struct Plot {
    static constexpr unsigned TypeId = 207;
    static const TPersistedTypeBase *const persisted_type;
  };

  struct Numb {
    // The cash flows and their results. Flow k is packed reals 2k (amount) and 2k+1 (the number of
    // consecutive periods with that amount).
    struct TCashFlow {
      zqreal InvestInt, SafeInt, CFPYR;
      zqreal IRR, MIRR, FMRR, TotalCF, NPV, NFV, NUS, DiscPayback, Payback;
      uint64_t *flows;  // malloc'ed packed reals, null for none
      int64_t count;    // packed reals in flows (twice the number of flows)

      static constexpr unsigned TypeId = 1;
      static const TPersistedTypeBase *const persisted_type;
      long FlowCount() const { return long(count / 2); }
      // Sets the nine results to not-a-number (not computed).
      void ForgetResults();
      void FreeFlows();
    };

    uint32_t flags;
    uint32_t unused[3];
    // Time value of money.
    zqreal NbPmt, IPYR, PV, PMT, FV, PPYR, CPYR, BEG;
    zqreal TvmReserved[4];
    zqreal GSize;
    // Interest conversion.
    zqreal NomInt, EffInt, IntCPYR;
    // Dates.
    zqreal DateOne, DateTwo, DateDiff;
    TCashFlow CashFlow;
    // Depreciation.
    zqreal CostAsset, SalvageAsset, FirstAsset, LifeAsset, FactorDepr, FirstDateAsset;
    // Break-even.
    zqreal FixedCost, Quantity, VariableCost, SalePrice, Profit;
    // Markup and margin, percent change.
    zqreal Cost, Price, Markup, Margin, OldValue, NewValue, Total, Change;
    // Bond.
    zqreal SetDate, MatDate, YieldBond, PriceBond, CpnPer, CallPrice, Accrued, Modified, Macaulay;
    // Black-Scholes.
    zqreal StockPrice, StrikePrice, RiskFree, TimeMarket, Volatility, Dividend, BSCall, BSPut;

    static constexpr unsigned TypeId = 208;
    static const TPersistedTypeBase *const persisted_type;

    long Worksheet() const { return long(flags & WorksheetMask); }
    long DepreciationMethod() const { return long(flags >> 4 & 7); }
    bool Has(uint32_t bit) const { return (flags & bit) != 0; }
    void Set(uint32_t bit, bool on) { flags = on ? flags | bit : flags & ~bit; }

    static constexpr uint32_t WorksheetMask = 0xF;
    static constexpr uint32_t MethodMask = 0x70;
  };
};

// The worksheets by number (flags bits 0-3).
enum TWorksheet : long {
  WorksheetTVM = 0,
  WorksheetIConv = 1,
  WorksheetDates = 2,
  WorksheetCashFlow = 3,
  WorksheetDepreciation = 4,
  WorksheetBreakEven = 5,
  WorksheetPercent = 6,
  WorksheetBond = 7,
  WorksheetBlackScholes = 8,
  WorksheetCount = 9,
};
inline constexpr long DepreciationMethods = 6;

// Bits of the worksheet record's flags word besides the worksheet and the depreciation method.
enum : uint32_t {
  Date360 = 1u << 7,
  PercentChangeVariant = 1u << 8,
  Bond360 = 1u << 9,
  SemiAnnual = 1u << 10,
  MarginEntered = 1u << 11,
  ChangeEntered = 1u << 12,
};

// Marks a result real as failed with code (not-a-number with the code in its exponent; codes 0 and
// 1 leave a plain not-a-number). Returns the code with bit 0 set.
uint32_t SetEr(zqreal &real, uint32_t code);

}  // namespace Finance

template <typename CAT>
struct GutsDatatype;

using TFinanceHome = TFormulaHomeT<1, 1>;

template <>
struct GutsDatatype<Finance::FinanceConstantsAndTypes>
    : TGraphingData<Finance::FinanceConstantsAndTypes::Plot, TFinanceHome, 0, Finance::FinanceConstantsAndTypes::Numb> {
  using Kit = TGraphingKit<GutsDatatype>;
  using TNumb = Finance::FinanceConstantsAndTypes::Numb;

  static constexpr uint32_t ExamId = 209;
  static constexpr unsigned RecordId = 0x1200;
  static constexpr uint32_t Version = 0x10;
  // The format number of a block 0 that is an older fixed memory image.
  static constexpr int32_t RawTag = 14;
  // The help ids of the views (Symbolic, Plot, Numeric, Plot Setup, Numeric Setup).
  static constexpr TGraphingHelp Help = {0x5C4, 0x14C, 0x1D8, 0x632, 0x5C4};
  // The graphs are drawn one way: Plot Setup offers the cursor choice alone.
  static constexpr bool PlotSetupWithoutMethod = true;

  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const TApp &AppType();

  bool CanCheckGroup(long g) const { return g == 0 && symb.group[0].formula.obj.f != nullptr; }
  // After a struct record was read: a flow list of an odd count loses its last packed real.
  void MakeSound();

  // The older block form: block 0 the window and the formula group (a raw image for format 14),
  // block 1 the formula's image. The worksheets keep their defaults.
  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t format);
  static void OnFree(CApp *app);
  // Frees what the block owns (the formula, the flow list).
  void Free();
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TFinanceData = GutsDatatype<Finance::FinanceConstantsAndTypes>;
static_assert(sizeof(TFinanceData::TNumb::TCashFlow) == 208, "twelve reals, the list and its count");
static_assert(sizeof(TFinanceData::TNumb) == 1104, "the worksheet record is 1104 bytes");
static_assert(sizeof(TFinanceData) == 1696, "the Finance app's data block is 1696 bytes");

// The app type's default record.
extern const TApp AppFinance;

// Puts the Finance app's type in place (once; later calls do nothing).
void FinanceAppInstall();

// The data block of an app of type 8, loaded first; null for another type or no memory.
inline TFinanceData *FinanceDataOf(CApp *app) { return TFinanceData::Kit::DataOf(app); }
// The current app's block, marked changed; null when the current app is not a Finance app.
TFinanceData *FinanceChanging();
