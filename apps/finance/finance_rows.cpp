// The Finance app's type: its views, its groups of variables, the worksheets by number and its
// default record.
#include <array>
#include <iterator>

#include "apps/finance/finance_app.h"
#include "apps/finance/finance_functions.h"
#include "apps/finance/finance_plot.h"
#include "apps/finance/finance_sheets.h"
#include "apps/finance/finance_vars.h"
#include "kit/form/app_mode_page.h"
#include "kit/curve/graphing_form_app.h"
#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_views.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/view_starters.h"

namespace {

using TData = TFinanceData;
using TNumb = TData::TNumb;
using R = TGraphingRows<TData>;
using L = TGraphingLayout<TData>;

// Turns an offset within the worksheet record into the place the TVM and flag rows need. The Field
// rows take the plain record offset instead, so the two kinds must not be mixed.
constexpr size_t At(size_t within) { return L::Numb(within); }

// A row served by its own get and store functions, with param telling them which variable is
// meant: Method and FinType below share one pair and differ only in 0 and 1.
constexpr TZQVarFuncDef Own(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t param) {
  TZQVarFuncDef row = R::Var(name, get, set, param);
  row.evalMask = 0;
  row.menuSections[0] = 0;
  return row;
}

const TZQVarFuncDef WorksheetVars[] = {
    Own(L"Method", Finance::WorksheetGet, Finance::WorksheetSet, 0),
    Own(L"FinType", Finance::WorksheetGet, Finance::WorksheetSet, 1),
};

using PositiveInteger = RealReel<zqreal>::Ltd<fFinIntGT0>;
// These rows locate their value directly through At. Those with a second argument limit what can
// be stored: whole numbers above 0 for the two yearly counts and the group size, 0 or 1 for BEG.
// The rest have no such limit here.
const TZQVarFuncDef TVMVars[] = {
    R::Real(L"NbPmt", At(offsetof(TNumb, NbPmt))),
    R::Real(L"IPYR", At(offsetof(TNumb, IPYR))),
    R::Real(L"PV", At(offsetof(TNumb, PV))),
    R::Real(L"PMT", At(offsetof(TNumb, PMT))),
    R::Real(L"FV", At(offsetof(TNumb, FV))),
    R::Real(L"PPYR", At(offsetof(TNumb, PPYR)), PositiveInteger::Set),
    R::Real(L"CPYR", At(offsetof(TNumb, CPYR)), PositiveInteger::Set),
    R::Real(L"BEG", At(offsetof(TNumb, BEG)), RealReel<zqreal>::Set01),
    R::Real(L"GSize", At(offsetof(TNumb, GSize)), PositiveInteger::Set),
};

// A real of the worksheet record, its store checked by Accept (then After runs).
template <Finance::TFieldCheck Accept = Finance::AnyReal, void (*After)(TNumb &) = nullptr>
constexpr TZQVarFuncDef Field(const wchar_t *name, size_t offset, uint16_t evalMask = 0xFFFF) {
  // The parameter is the offset in units of 4 bytes: a field at offset 64 is passed as 16. This
  // needs each field to start on a multiple of 4, or the division would lose the remainder.
  TZQVarFuncDef row = R::Var(name, Finance::FieldGet, Finance::FieldSetIf<Accept, After>, int64_t(offset / 4));
  row.evalMask = evalMask;
  row.menuSections[0] = 0;
  return row;
}
// A bit of the flags word: 1 while set; storing zero clears it, any other real sets it.
constexpr TZQVarFuncDef Flag(const wchar_t *name, unsigned bit) {
  // The flags live together in one word of the record, so the locator holds both the place of that
  // word and the number of the bit.
  TZQVarFuncDef row =
      R::Var(name, VariableGetFlag, VariableSetFlag, FlagLocator(unsigned(L::Word(At(offsetof(TNumb, flags)))), bit));
  row.menuSections[0] = 0;
  return row;
}
// Gives the offset within the record, not the place that At returns. It is undefined again after
// the last table.
#define AT(field) offsetof(TNumb, field)
using namespace Finance;

// The 0 at the end clears the evalMask of these rows, as Own does for the worksheet variables; the
// other Field tables keep the default of all bits set. Both rates must pass AboveMinus100 and the
// periods must pass Positive.
const TZQVarFuncDef IConvVars[] = {
    Field<AboveMinus100>(L"NomInt", AT(NomInt), 0),
    Field<AboveMinus100>(L"EffInt", AT(EffInt), 0),
    Field<Positive>(L"IntCPYR", AT(IntCPYR), 0),
};
// DateDiff takes any real here, so a program can store a count that the dialog's own check would
// refuse; DatesCalc tests the range again before using it.
const TZQVarFuncDef DatesVars[] = {
    Field<YearFirstDate>(L"DateOne", AT(DateOne)),
    Field<YearFirstDate>(L"DateTwo", AT(DateTwo)),
    Field(L"DateDiff", AT(DateDiff)),
    Flag(L"Date360", 7),
};
// Offset within the whole worksheet record of a member of its cash-flow part, given the member's
// offset within that part.
constexpr size_t CF(size_t field) { return offsetof(TNumb, CashFlow) + field; }
constexpr TZQVarFuncDef Result(const wchar_t *name, size_t offset) {
  // The null store means the row has no function to write the value: results are computed, not
  // entered.
  TZQVarFuncDef row = R::Var(name, CashFlowResultGet, nullptr, int64_t(CF(offset) / 4));
  row.menuSections[0] = 0;
  return row;
}
// The list of flows is not a single real, so it has its own get and store functions and passes no
// offset.
constexpr TZQVarFuncDef CFDataRow() {
  TZQVarFuncDef row = R::Var(L"CFData", CFDataGet, CFDataSet, 0, 2);
  row.menuSections[0] = 0;
  return row;
}
// Reads like an ordinary field, but the store is left to the caller: the inputs of the cash-flow
// worksheet go through CashFlowSetIf, not the FieldSetIf of the other worksheets.
constexpr TZQVarFuncDef CashRate(const wchar_t *name, size_t offset, TZQStore set) {
  TZQVarFuncDef row = R::Var(name, FieldGet, set, int64_t(CF(offset) / 4));
  row.menuSections[0] = 0;
  return row;
}
using TCF = TNumb::TCashFlow;
// The three rates come after the flow list and can be stored; every row from IRR on is a Result
// and can only be read.
const TZQVarFuncDef CashFlowVars[] = {
    CFDataRow(),
    CashRate(L"InvestInt", offsetof(TCF, InvestInt), CashFlowSetIf<AboveMinus100>),
    CashRate(L"SafeInt", offsetof(TCF, SafeInt), CashFlowSetIf<AboveMinus100>),
    CashRate(L"CFPYR", offsetof(TCF, CFPYR), CashFlowSetIf<FlowsPerYear>),
    Result(L"IRR", offsetof(TCF, IRR)),
    Result(L"MIRR", offsetof(TCF, MIRR)),
    Result(L"FMRR", offsetof(TCF, FMRR)),
    Result(L"TotalCF", offsetof(TCF, TotalCF)),
    Result(L"NPV", offsetof(TCF, NPV)),
    Result(L"NFV", offsetof(TCF, NFV)),
    Result(L"NUS", offsetof(TCF, NUS)),
    Result(L"DiscPayback", offsetof(TCF, DiscPayback)),
    Result(L"Payback", offsetof(TCF, Payback)),
};
// The template number selects the check for that field and does not follow the order of the rows:
// FirstDateAsset uses 5 and stands before FactorDepr, which uses 4. Keep number and name together
// when moving a row.
const TZQVarFuncDef DepreciationVars[] = {
    Field<DepreciationField<0>>(L"CostAsset", AT(CostAsset)),
    Field<DepreciationField<1>>(L"SalvageAsset", AT(SalvageAsset)),
    Field<DepreciationField<2>>(L"LifeAsset", AT(LifeAsset)),
    Field<DepreciationField<3>>(L"FirstAsset", AT(FirstAsset)),
    Field<DepreciationField<5>>(L"FirstDateAsset", AT(FirstDateAsset)),
    Field<DepreciationField<4>>(L"FactorDepr", AT(FactorDepr)),
};
// No limits on storing: each of the five can be the unknown, and BrkEvCalc relies on the solver's
// code to refuse values that do not work.
const TZQVarFuncDef BreakEvenVars[] = {
    Field(L"FixedCost", AT(FixedCost)), Field(L"Quantity", AT(Quantity)), Field(L"VariableCost", AT(VariableCost)),
    Field(L"SalePrice", AT(SalePrice)), Field(L"Profit", AT(Profit)),
};
// Runs after a store to Markup. Together with MarginLast it keeps one bit that tells which of the
// pair was stored last: storing Margin sets it, and a later store to Markup clears it.
void MarkupLast(TNumb &n) { n.Set(MarginEntered, false); }
void MarginLast(TNumb &n) { n.Set(MarginEntered, true); }
// The same scheme for Total and Change, with a bit of its own, so the two pairs do not disturb
// each other.
void TotalLast(TNumb &n) { n.Set(ChangeEntered, false); }
void ChangeLast(TNumb &n) { n.Set(ChangeEntered, true); }
// Only the four variables that form a pair carry a follow-up function; storing a cost, price or
// old or new value leaves both bits as they are.
const TZQVarFuncDef PercentVars[] = {
    Field(L"Cost", AT(Cost)),
    Field(L"Price", AT(Price)),
    Field<AnyReal, MarkupLast>(L"Markup", AT(Markup)),
    Field<AnyReal, MarginLast>(L"Margin", AT(Margin)),
    Field(L"OldValue", AT(OldValue)),
    Field(L"NewValue", AT(NewValue)),
    Field<AnyReal, TotalLast>(L"Total", AT(Total)),
    Field<AnyReal, ChangeLast>(L"Change", AT(Change)),
};
// Bits 9 and 10 lie in the same word as bit 7 of the dates worksheet, so a new flag needs a number
// that is not yet taken.
const TZQVarFuncDef BondVars[] = {
    Field<YearFirstDate>(L"SetDate", AT(SetDate)),
    Field<YearFirstDate>(L"MatDate", AT(MatDate)),
    Field<AboveMinus100>(L"CpnPer", AT(CpnPer)),
    Field<AboveMinus100>(L"YieldBond", AT(YieldBond)),
    Flag(L"Bond360", 9),
    Field(L"CallPrice", AT(CallPrice)),
    Field(L"PriceBond", AT(PriceBond)),
    Flag(L"SemiAnnual", 10),
    Field(L"Accrued", AT(Accrued)),
    Field(L"Modified", AT(Modified)),
    Field(L"Macaulay", AT(Macaulay)),
};
// The last four rows refuse values that fail AboveMinus100; the first four accept any real.
const TZQVarFuncDef BlackScholesVars[] = {
    Field(L"StockPrice", AT(StockPrice)),
    Field(L"StrikePrice", AT(StrikePrice)),
    Field(L"TimeMarket", AT(TimeMarket)),
    Field(L"Volatility", AT(Volatility)),
    Field<AboveMinus100>(L"RiskFree", AT(RiskFree)),
    Field<AboveMinus100>(L"Dividend", AT(Dividend)),
    Field<AboveMinus100>(L"BSCall", AT(BSCall)),
    Field<AboveMinus100>(L"BSPut", AT(BSPut)),
};
#undef AT

template <const auto &Rows>
constexpr TVarGroup Group(uint32_t title) {
  // The table is a template argument, so its length comes from its type and cannot get out of step
  // when rows are added.
  return {title, {long(std::size(Rows)), Rows}, 0};
}
// The groups stand in the order given here, each with the id of its title. A table that is not
// listed is not part of the app's variables, however complete its rows are.
constexpr TVarGroup VarGroups[] = {
    Group<WorksheetVars>(0x200E),    Group<R::PlotVars>(0x200D),      Group<TVMVars>(0x1831),
    Group<IConvVars>(0x182E),        Group<DatesVars>(0x1838),        Group<CashFlowVars>(0x182C),
    Group<DepreciationVars>(0x182D), Group<BreakEvenVars>(0x182A),    Group<PercentVars>(0x1890),
    Group<BondVars>(0x1829),         Group<BlackScholesVars>(0x182B), ModesVarsGroup,
};
// Titles are given separately from those of the variables, as the two can differ for the same
// worksheet: interest conversion has 0x182E above and 0x1832 here.
constexpr TVarGroup FuncGroups[] = {
    Group<TVMFunctions>(0x1831),      Group<IConvFunctions>(0x1832),        Group<DateFunctions>(0x1838),
    Group<CashFlowFunctions>(0x1833), Group<DepreciationFunctions>(0x1834), Group<BreakEvenFunctions>(0x1835),
    Group<PercentFunctions>(0x1890),  Group<BondFunctions>(0x1836),         Group<BlackScholesFunctions>(0x1837),
};

// The app opens on its Symbolic view (the worksheet chooser), in fixed notation with 2 digits.
constexpr TGraphingFormFacts Facts = {.app = {.type = 8, .nameId = 0x1813, .helpId = 0x1D6, .version = TData::Version},
                                      .firstView = kViewSymb,
                                      .varGroups = VarGroups,
                                      .funcGroups = FuncGroups,
                                      .displayMode = 2,
                                      .displayPrecision = 2};
// Plot Setup's first page: the window and the ticks.
constexpr auto WindowFields = WindowRowsSetupFields<TData>(76);
using PlotSetup = TGraphingPlotSetup<TData, WindowFields>;

// By kind; a view without a start is one the app does not have.
constexpr std::array<TViewFacts, 8> Views = {{
    {ViewSymb, Finance::Symb::Start, Finance::ExitView, 0x5C4},
    {ViewPlot, Finance::Plot::Start, Finance::ExitFinanPlot, 0x14C},
    {ViewNum, Finance::Num::Start, Finance::ExitView, 0x1D8},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, PlotSetup::Start, PlotSetup::Exit, 0x14C},
    {ViewNumSetup, nullptr, nullptr, AbsentViewHelp},
    {ViewPlotDetail, Finance::PlotFactory::Start<&Finance::Plot::menus, SplitLayout::LayoutDetail>,
     Finance::ExitFinanPlot, PresetViewHelp},
    {ViewAutoscale, BaseAutoscale::Start, nullptr, PresetViewHelp},
}};
using App = TGraphingFormApp<TData, Facts, Views>;

}  // namespace

namespace Finance {

// Returns a pointer to a dialog defined at namespace scope, so the caller does not own it.
const TDialogDef *WorksheetDialog(const TFinanceData &d) {
  switch (d.numb.Worksheet()) {
    case WorksheetIConv:
      return &IConv::dialog;
    case WorksheetDates:
      return &DDays::dialog;
    case WorksheetDepreciation:
      return &Depr::dialog;
    case WorksheetBreakEven:
      return &BrkEv::dialog;
    case WorksheetPercent:
      // One worksheet number covers two dialogs, and the flag in the record picks between them.
      // After the flag changes, this must be asked again to get the matching dialog.
      return d.numb.Has(PercentChangeVariant) ? &PChange::changeDialog : &PChange::markupDialog;
    case WorksheetBond:
      return &Bond::dialog;
    case WorksheetBlackScholes:
      return &BS::dialog;
    // Any number without a case of its own, the TVM worksheet's among them, gets the TVM dialog,
    // so the result is never null. A new worksheet with a dialog needs a case above.
    default:
      return &TVM::dialog;
  }
}

}  // namespace Finance

// The record is generated from the facts and views above, so changes to the app's start view,
// groups or view functions belong there and not here.
const TApp AppFinance = App::Record();

void FinanceAppInstall() { InstallAppOnce(AppFinance); }
