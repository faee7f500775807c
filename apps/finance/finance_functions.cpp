// The Finance app's functions: each worksheet's computation from arguments, without the record.
// Arguments that yield no real are the error of code 24; a routine's code above 1 comes back as
// its error.
#include "apps/finance/finance_functions.h"

#include <vector>

#include "apps/finance/finance_app.h"
#include "apps/finance/finance_progress.h"
#include "apps/finance/finance_vars.h"
#include "decimal/complex.h"
#include "decimal/constants.h"
#include "decimal/matrix.h"
#include "decimal/zq.h"
#include "numlib/calendar.h"
#include "numlib/finance_bond.h"
#include "numlib/finance_business.h"
#include "numlib/finance_cashflow.h"
#include "numlib/finance_depreciation.h"
#include "numlib/finance_interest.h"
#include "numlib/finance_option.h"
#include "numlib/finance_tvm.h"
#include "objects/core/object.h"
#include "objects/eval/numserv.h"
#include "objects/eval/zqobj.h"
#include "widgets/date/date_picker.h"

namespace Finance {

namespace {

TZQObj *Invalid() { return ZQStaticError(ERInvalidInput); }

// The reals of args[0 .. count-1]; false when one yields none.
bool Reals(const TZQObj **args, long count, zqreal *out) {
  // Stops at the first argument without a real. Places past count are not written, so callers
  // preset them with the defaults of optional arguments.
  for (long i = 0; i < count; ++i)
    if (args[i] == nullptr || !NumservGetReal(args[i], &out[i])) return false;
  return true;
}

// An inexact result is still a result: only codes above ERInexact become errors.
TZQObj *Result(Errors code, const zqreal &value) {
  return code > ERInexact ? ZQStaticError(code) : TZQObj::NewReal(&value);
}

// Reads an argument as a flag. Anything except a finite zero counts as set, including an infinity
// or NaN.
bool NonZero(const zqreal &v) { return !(zqIsFinite(&v) && zqIsZero(&v)); }

// ---- TVM ---------------------------------------------------------------------------------------

// The four values, then P/YR (12), C/YR (P/YR when only it is given, else 12) and End (1).
template <int Unknown>
TZQObj *Tvm(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Holds the defaults in argument order, and Reals overwrites the first n. The count is checked
  // before Reals runs because v has room for seven.
  zqreal v[7] = {ZQ_0, ZQ_0, ZQ_0, ZQ_0, ZQLit("12"), ZQLit("12"), ZQ_1};
  if (n < 4 || n > 7 || !Reals(args, n, v)) return Invalid();
  // With five arguments C/YR follows P/YR: a P/YR of 4 alone gives 4 for both. With four both stay
  // 12, and with six or seven C/YR has its own value.
  if (n == 5) v[5] = v[4];
  // N, I%YR, PV, PMT, FV with the unknown's place taken out of the arguments.
  zqreal t[5];
  // Spreads the four known values over five places and leaves 0 at the unknown. For PV (Unknown =
  // 2), v[0] and v[1] go to N and I%YR, t[2] is 0, and v[2] and v[3] go to PMT and FV.
  for (int k = 0, a = 0; k < 5; ++k) t[k] = k == Unknown ? ZQ_0 : v[a++];
  // The argument means "end of period" but the routines ask for "begin", so it is inverted. Left
  // out, it is 1 and payments fall at the end.
  const bool begin = !NonZero(v[6]);
  Errors code = ERNone;
  switch (Unknown) {
    case 0:
      code = TVMN(&t[0], &t[1], &t[2], &t[3], &t[4], &v[4], &v[5], begin);
      break;
    case 1:
      code = TVMI(&t[0], &t[1], &t[2], &t[3], &t[4], &v[4], &v[5], begin, nullptr, TVMOddNone);
      break;
    case 2:
      code = TVMPV(&t[0], &t[1], &t[2], &t[3], &t[4], &v[4], &v[5], begin);
      break;
    case 3:
      code = TVMPMT(&t[0], &t[1], &t[2], &t[3], &t[4], &v[4], &v[5], begin);
      break;
    default:
      code = TVMFV(&t[0], &t[1], &t[2], &t[3], &t[4], &v[4], &v[5], begin);
      break;
  }
  // The routine has written its answer over the 0 in the unknown's place.
  return Result(code, t[Unknown]);
}

// ---- Interest conversion, dates ----------------------------------------------------------------

TZQObj *IntConvNom(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal v[2], r = ZQ_NaN;
  // The table row gives 2 as both the least and the most arguments, so the count is not tested
  // here.
  if (!Reals(args, 2, v)) return Invalid();
  return Result(TVMNom_ppyr(&v[0], &v[1], &r), r);
}
TZQObj *IntConvEff(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal v[2], r = ZQ_NaN;
  if (!Reals(args, 2, v)) return Invalid();
  return Result(TVMEff_ppyr(&v[0], &v[1], &r), r);
}
TZQObj *IntConvCPYR(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal v[2], r = ZQ_NaN;
  if (!Reals(args, 2, v)) return Invalid();
  return Result(TVMIConvPPYR(&v[0], &v[1], &r, nullptr), r);
}

// Dates are YYYY.MMDD numbers, as the worksheets keep them.
bool DayFirst(const zqreal &ymd, zqreal &dmy) {
  // The date is verified before it is converted, and dmy may be used only when both steps succeed.
  return CDatePicker::VerifyDate(ymd, false) && CDatePicker::ymdtodmy(ymd, dmy);
}

TZQObj *DateDays(const TZQVarFuncDef *, const TZQObj **args, long n) {
  zqreal v[3] = {ZQ_0, ZQ_0, ZQ_0}, one, two, r = ZQ_NaN;
  // The order of the tests matters: the count protects v, the reals must be read before the dates
  // are converted, and one and two are set only if all of it succeeds.
  if (n < 2 || n > 3 || !Reals(args, n, v) || !DayFirst(v[0], one) || !DayFirst(v[1], two)) return Invalid();
  // A failure of the date routine comes back as invalid input and not under its own code.
  if (DateDDays(&one, &two, &r, true, NonZero(v[2])) > ERInexact) return Invalid();
  return TZQObj::NewReal(&r);
}

// ---- Cash flows --------------------------------------------------------------------------------

const zqreal *FlowAt(void *data, void *, unsigned, unsigned index) {
  // Points straight into the vector, where amounts and counts alternate, so index 3 gives places 6
  // and 7. The vector must not grow while a routine runs. at() throws for an index past the end.
  return &static_cast<const std::vector<zqreal> *>(data)->at(2 * size_t(index));
}

// The flows and the reals after them (rates, then flows per year, at least 1, default 1).
struct TFlowArgs {
  std::vector<zqreal> flows;
  zqreal rates[2] = {ZQ_0, ZQ_0};
  zqreal perYear = ZQ_1;
  unsigned Count() const { return unsigned(flows.size() / 2); }
  // rateCount is the number of rates the function takes between the flows and the flows per year.
  // One more argument than that is the flows per year: for the NPV, with one rate, it is args[2].
  bool Read(const TZQObj **args, long n, long rateCount) {
    if (!FlowsOf(args[0], flows)) return false;
    if (n - 1 > rateCount) {
      if (!NumservGetReal(args[rateCount + 1], &perYear) || !zqIsFinite(&perYear) || !fiInteger(&perYear) ||
          fLT(&perYear, &ZQ_1))
        return false;
    }
    // Reads only the rates that were given. The others stay 0, so CashFlowPB with the flows alone
    // yields the payback without discounting.
    return Reals(args + 1, n - 1 < rateCount ? n - 1 : rateCount, rates);
  }
};

TZQObj *CashFlowIRR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TFlowArgs a;
  if (!a.Read(args, n, 0)) return Invalid();
  zqreal irr = ZQ_NaN;
  // Uses the editor's progress callback, so a long search shows the same notice and reads the On
  // key in the same way.
  return Result(IRRIRR(&a.flows, nullptr, a.Count(), FlowAt, &a.perYear, &irr, CashFlowProgress), irr);
}
template <bool Fmrr>
TZQObj *CashFlowMIRR(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TFlowArgs a;
  if (!a.Read(args, n, 2)) return Invalid();
  zqreal mirr = ZQ_NaN, fmrr = ZQ_NaN;
  // The routine wants the safe rate first, but the arguments give the reinvestment rate first,
  // hence rates[1] before rates[0]. Both results are computed and the template parameter picks
  // one, so a failure code applies to both functions.
  const Errors code =
      IRRMIRRFMRR(&a.flows, nullptr, a.Count(), FlowAt, &a.rates[1], &a.rates[0], &a.perYear, &mirr, &fmrr, nullptr);
  return Result(code, Fmrr ? fmrr : mirr);
}
TZQObj *CashFlowTotal(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TFlowArgs a;
  if (!a.Read(args, n, 0)) return Invalid();
  zqreal total = ZQ_NaN;
  return Result(IRRTOTAL(&a.flows, nullptr, a.Count(), FlowAt, &total, nullptr), total);
}
// 0 NPV, 1 NFV, 2 NUS.
template <int Which>
TZQObj *CashFlowNPV(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TFlowArgs a;
  if (!a.Read(args, n, 1)) return Invalid();
  zqreal out[3] = {ZQ_NaN, ZQ_NaN, ZQ_NaN};
  // The routine delivers NPV, NUS, NFV while out is kept as NPV, NFV, NUS to match Which, so
  // out[2] is passed before out[1].
  const Errors code =
      IRRNPVNUSNFV(&a.flows, nullptr, a.Count(), FlowAt, &a.rates[0], &a.perYear, &out[0], &out[2], &out[1]);
  return Result(code, out[Which]);
}
TZQObj *CashFlowPB(const TZQVarFuncDef *, const TZQObj **args, long n) {
  TFlowArgs a;
  if (!a.Read(args, n, 1)) return Invalid();
  zqreal payback = ZQ_NaN;
  return Result(IRRDPB(&a.flows, nullptr, a.Count(), FlowAt, &a.rates[0], &a.perYear, &payback), payback);
}

// ---- Depreciation ------------------------------------------------------------------------------

TZQObj *Depreciate(const TZQVarFuncDef *, const TZQObj **args, long n) {
  // Method, cost, salvage, life, then the first month or the acquisition date (1), then the factor
  // (200).
  zqreal v[6] = {ZQ_0, ZQ_0, ZQ_0, ZQ_0, ZQ_1, ZQLit("200")};
  if (n < 4 || n > 6 || !Reals(args, n, v) || !zqIsFinite(&v[0]) || !fiInteger(&v[0])) return Invalid();
  const long method = zq::FloorToLong(v[0]);
  // The dated methods take no factor, so a sixth argument is an error for them.
  if (method < 0 || method >= DepreciationMethods || (method >= 4 && n > 5)) return Invalid();
  zqreal date{};
  // With four arguments a dated method takes the date from the app's defaults, because the 1
  // preset in v[4] is a month and not a date.
  if (method >= 4 && !CDatePicker::ymdtodmy(n == 5 ? v[4] : TFinanceData::defaults.numb.FirstDateAsset, date))
    return Invalid();
  zqreal whole;
  constexpr long MostYears = 10000;
  const zqreal most = zq::FromLong(MostYears), life = v[3];
  // The limits apply to the life rounded up: 0.5 becomes 1 and passes, 9999.5 becomes 10000 and
  // fails. At most 9999 whole years remain, so even with the extra year for a late first month the
  // count stays within MostYears.
  if (ficeil(&life, &whole) > ERInexact || !zqIsFinite(&whole) || !fLT(&ZQ_0, &whole) || !fLT(&whole, &most))
    return Invalid();
  // The routines take the life as given; the rows run to the end of its last, possibly part, year.
  const long years = DepreciationYears(method, life, v[4], method >= 4 ? &date : nullptr, MostYears);
  // With a salvage of 0 the book value equals the remaining depreciable value, so the third column
  // is left out.
  const bool withBook = NonZero(v[2]);
  std::vector<TZQObj *> rows;
  for (long year = 1; year <= years; ++year) {
    const zqreal y = zq::FromLong(year);
    zqreal out[3];
    Errors code = ERNone;
    switch (method) {
      case 0:
        code = DEPRSL(&v[1], &v[2], &life, &y, &v[4], &out[0], &out[1], &out[2]);
        break;
      case 1:
        code = DEPRSOYD(&v[1], &v[2], &life, &y, &v[4], &out[0], &out[1], &out[2]);
        break;
      case 2:
        code = DEPRDB(&v[1], &v[2], &life, &y, &v[5], &v[4], &out[0], &out[1], &out[2]);
        break;
      case 3:
        code = DEPRDBX(&v[1], &v[2], &life, &y, &v[5], &v[4], &out[0], &out[1], &out[2]);
        break;
      case 4:
        code = DEPRSLF(&v[1], &v[2], &life, &y, &date, &out[0], &out[1], &out[2], true);
        break;
      default:
        code = DEPRADF(&v[1], &v[2], &life, &y, &date, &out[0], &out[1], &out[2], true);
        break;
    }
    if (code > ERInexact) {
      // A failing year puts its error at the end of the list and stops. The break is outside the
      // switch, so it leaves the loop, and the rows before it are still returned.
      rows.push_back(ZQStaticError(code));
      break;
    }
    TZQObj *items[3];
    const long count = withBook ? 3 : 2;
    for (long k = 0; k < count; ++k) items[k] = TZQObj::NewReal(&out[k]);
    TZQObj *row = TZQObj::NewList(items, count, -1);
    if (row == nullptr || row->IsError()) {
      // Each handle takes over the reference of one finished row and drops it at the end of its
      // pass, so the rows made so far are freed before the error is returned.
      for (TZQObj *r : rows) const zqObj dropped(r);
      return row != nullptr ? row : ZQStaticError(ERInsufisantMemory);
    }
    rows.push_back(row);
  }
  return TZQObj::NewList(rows.data(), long(rows.size()), -1);
}

// ---- Break-even, percentages -------------------------------------------------------------------

// The four known values in the order of the arguments, then BreakEven's unknown.
template <int Unknown>
TZQObj *BrkEv(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal v[4];
  if (!Reals(args, 4, v)) return Invalid();
  // PROFIT, VARCOST, PRICE, FIXED, UNITS; the arguments name the known ones in the order
  // fixed/quantity, variable cost/quantity, price, profit as the table of functions gives.
  zqreal profit = ZQ_0, varcost = ZQ_0, price = ZQ_0, fixed = ZQ_0, units = ZQ_0;
  // Unknown is at once the template parameter, the selector BreakEven expects and the index into
  // result below. The four known values are assigned by name because their order differs from case
  // to case.
  switch (Unknown) {
    case 3:  // (Q, V, P, R)
      units = v[0], varcost = v[1], price = v[2], profit = v[3];
      break;
    case 4:  // (F, V, P, R)
      fixed = v[0], varcost = v[1], price = v[2], profit = v[3];
      break;
    case 1:  // (F, Q, P, R)
      fixed = v[0], units = v[1], price = v[2], profit = v[3];
      break;
    case 2:  // (F, Q, V, R)
      fixed = v[0], units = v[1], varcost = v[2], profit = v[3];
      break;
    default:  // (F, Q, V, P)
      fixed = v[0], units = v[1], varcost = v[2], price = v[3];
      break;
  }
  const Errors code = BreakEven(&profit, &varcost, &price, &fixed, &units, Unknown);
  // The order must follow the selector: 0 profit, 1 variable cost, 2 price, 3 fixed cost, 4 units.
  const zqreal *result[] = {&profit, &varcost, &price, &fixed, &units};
  return Result(code, *result[Unknown]);
}

// The selectors of the shared percent handler.
enum : int {
  ChangePriceSel = 0,
  ChangeCostSel,
  PercentMarginSel,
  PercentMarkupSel,
  ChangeOldSel,
  ChangeNewSel,
  PercentTotalSel,
  PercentChangeSel
};
template <int Sel>
TZQObj *Percent(const TZQVarFuncDef *, const TZQObj **args, long) {
  // Known at compile time: the four functions with a kind read three arguments, the others two.
  constexpr long count = Sel <= ChangeCostSel || Sel == ChangeOldSel || Sel == ChangeNewSel ? 3 : 2;
  zqreal v[3] = {ZQ_0, ZQ_0, ZQ_0};
  if (!Reals(args, count, v)) return Invalid();
  const bool other = count == 3 && NonZero(v[2]);
  // a is the first argument in every case. In the two-argument functions the second is not a
  // percentage: they copy v[1] to b, and pct is overwritten with the answer.
  zqreal a = v[0], pct = v[1], b = ZQ_0;
  Errors code = ERNone;
  switch (Sel) {
    case ChangePriceSel:  // (cost, percent, kind): the price
      // The last argument names the unknown: 0 the percentage, 1 the cost, 2 the price. With a
      // cost of 100 and 25 percent, kind 0 marks up on the cost and gives 125, while another kind
      // takes the percentage of the price and gives 100 / 0.75, about 133.33.
      code = other ? MarkupAsPercentOfSale(&pct, &a, &b, 2) : MarkupAsPercentOfCost(&pct, &a, &b, 2);
      return Result(code, b);
    case ChangeCostSel:  // (price, percent, kind): the cost
      // Here a is the price, so the two variables change places in the call and the cost arrives
      // in b.
      code = other ? MarkupAsPercentOfSale(&pct, &b, &a, 1) : MarkupAsPercentOfCost(&pct, &b, &a, 1);
      return Result(code, b);
    case PercentMarginSel:  // (cost, price): the markup as a percent of the cost
      b = v[1];
      code = MarkupAsPercentOfCost(&pct, &a, &b, 0);
      return Result(code, pct);
    case PercentMarkupSel:  // (cost, price): the markup as a percent of the price
      b = v[1];
      code = MarkupAsPercentOfSale(&pct, &a, &b, 0);
      return Result(code, pct);
    case ChangeOldSel:  // (new, percent, kind): the old value
      // With a new value of 50 and 25 percent, kind 0 treats 50 as a quarter of the old value and
      // gives 200. Another kind treats it as the old value raised by 25 percent and gives 40.
      code = other ? PercentChange(&b, &a, &pct, &ZQ_1, 0) : PartAsPercentOfTotal(&b, &a, &pct, 0);
      return Result(code, b);
    case ChangeNewSel:  // (old, percent, kind): the new value
      // The reverse of the case above: from 200 at 25 percent, kind 0 gives the part, 50, and
      // another kind the raised value, 250.
      code = other ? PercentChange(&a, &b, &pct, &ZQ_1, 1) : PartAsPercentOfTotal(&a, &b, &pct, 1);
      return Result(code, b);
    case PercentTotalSel:  // (total, part)
      b = v[1];
      code = PartAsPercentOfTotal(&a, &b, &pct, 2);
      return Result(code, pct);
    default:  // (old, new)
      b = v[1];
      code = PercentChange(&a, &b, &pct, &ZQ_1, 2);
      return Result(code, pct);
  }
}

// ---- Bond, Black-Scholes -----------------------------------------------------------------------

// (settlement, maturity, coupon, call value, price or yield, semi-annual, 30/360).
template <bool Price>
TZQObj *Bond(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal v[7], settle, mature;
  if (!Reals(args, 7, v) || !DayFirst(v[0], settle) || !DayFirst(v[1], mature)) return Invalid();
  // The argument asks for semi-annual coupons while the routines ask for annual ones, so this flag
  // is inverted and the 30/360 flag is not.
  const bool annual = !NonZero(v[5]), b360 = NonZero(v[6]);
  zqreal r = Price ? ZQ_NaN : ZQ_NaN;
  // v[4] is the yield when the price is wanted and the price when the yield is wanted, so it
  // changes places with r. Only the yield routine takes the progress callback.
  const Errors code = Price ? BONDPrice(&settle, &mature, &r, &v[4], &v[2], &v[3], annual, true, b360, false)
                            : BONDYtm(&settle, &mature, &v[4], &r, &v[2], &v[3], annual, true, b360, CashFlowProgress);
  return Result(code, r);
}

// (stock, strike, time, risk-free rate, volatility, dividend): {call, put}.
TZQObj *BlackScholesFn(const TZQVarFuncDef *, const TZQObj **args, long) {
  zqreal v[6], call = ZQ_NaN, put = ZQ_NaN;
  if (!Reals(args, 6, v)) return Invalid();
  // The risk-free rate goes in before the time, the reverse of their argument order.
  const Errors code = BlackScholes(&v[0], &v[1], &v[3], &v[2], &v[4], &v[5], &call, &put);
  // Tested before the reals are made, so a failure leaves no objects to release.
  if (code > ERInexact) return ZQStaticError(code);
  TZQObj *items[2] = {TZQObj::NewReal(&call), TZQObj::NewReal(&put)};
  return TZQObj::NewList(items, 2, -1);
}

// The flow functions do without VarFuncMapLists because their first argument may itself be a list.
// Mapped over it, the function would be applied to each flow separately instead of to the whole
// series.
constexpr uint16_t kFlags = VarFuncMapLists | VarFuncAppVisible, kFlowFlags = VarFuncAppVisible;

constexpr TZQVarFuncDef Func(const wchar_t *name, TZQEvaluate fn, uint8_t minArgs, uint8_t maxArgs, uint32_t help,
                             uint16_t mask = 0xFFFF, uint16_t flags = kFlags) {
  // Members not set below stay zero.
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = fn;
  row.minArgs = minArgs;
  row.maxArgs = maxArgs;
  row.evalMask = mask;
  row.flags = flags;
  row.helpId = help;
  row.commandId2 = uint16_t(TFinanceData::ExamId);
  return row;
}

}  // namespace

// Turns a vector, matrix or list into alternating amounts and counts. It appends, so the caller
// passes an empty vector, and after a false return the vector may hold the pairs read so far and
// must not be used.
bool FlowsOf(const TZQObj *arg, std::vector<zqreal> &flows) {
  const auto pair = [&](const zqreal &amount, const zqreal &count) {
    // A count must be a finite whole number of 0 or more. An amount is refused only when it is
    // NaN.
    if (!zqIsFinite(&count) || !fiInteger(&count) || zqIsNeg(&count) || zqIsNaN(&amount)) return false;
    flows.push_back(amount);
    flows.push_back(count);
    return true;
  };
  if (arg == nullptr) return false;
  if (arg->Kind() == ZQObjMatrix) {
    const TZQMatrice *m = arg->Matrix();
    // A vector keeps its length in cols, so it is read as a single column with one flow per
    // element.
    const long rows = m->dims == 1 ? m->cols : m->rows, cols = m->dims == 1 ? 1 : m->cols;
    // A complex matrix may have only one column, because the imaginary part already carries the
    // count. A real one may have a second column for it.
    if (rows < 1 || cols > (m->IsComplex() ? 1 : 2)) return false;
    for (long r = 0; r < rows; ++r) {
      ZQ_Complex first{}, second{};
      // Elements are numbered row by row: in a matrix of two columns, row 3 is elements 6 and 7.
      m->get(m->dims == 1 ? r : r * cols, &first);
      if (cols == 2) m->get(r * cols + 1, &second);
      // The count comes from the imaginary part, else from the second column, else it is 1. The
      // element 500 + 3i is an amount of 500 for three periods.
      const zqreal amount = first.re, count = m->IsComplex() ? first.im : cols == 2 ? second.re : ZQ_1;
      if (!pair(amount, count)) return false;
    }
    return true;
  }
  if (arg->Kind() != ZQObjList) return false;
  const auto *list = static_cast<const TZQObj::SList *>(arg);
  if (list->Length() < 1) return false;
  for (long i = 0; i < list->Length(); ++i) {
    const TZQObj *item = list->Item(i);
    zqreal amount, count = ZQ_1;
    // A list may mix plain amounts with {amount, count} pairs: {-1000, {300, 4}} becomes -1000
    // once and 300 four times. An inner list of any other length makes the whole argument invalid.
    if (item != nullptr && item->Kind() == ZQObjList) {
      const auto *two = static_cast<const TZQObj::SList *>(item);
      if (two->Length() != 2 || !NumservGetReal(two->Item(0), &amount) || !NumservGetReal(two->Item(1), &count))
        return false;
    } else if (item == nullptr || !NumservGetReal(item, &amount)) {
      return false;
    }
    if (!pair(amount, count)) return false;
  }
  return true;
}

// The template argument is the place of the unknown in N, I%YR, PV, PMT, FV, and does not follow
// the order of the rows.
const TZQVarFuncDef TVMFunctions[5] = {
    Func(L"TvmNbPmt", Tvm<0>, 4, 7, 0x1E5, 0xFF), Func(L"TvmPV", Tvm<2>, 4, 7, 0x1E7, 0xFF),
    Func(L"TvmPMT", Tvm<3>, 4, 7, 0x1E8, 0xFF),   Func(L"TvmFV", Tvm<4>, 4, 7, 0x1E9, 0xFF),
    Func(L"TvmIPYR", Tvm<1>, 4, 7, 0x1E6, 0xFF),
};
const TZQVarFuncDef IConvFunctions[3] = {
    Func(L"IntConvNom", IntConvNom, 2, 2, 0x5F3, 0xFF),
    Func(L"IntConvEff", IntConvEff, 2, 2, 0x5F1, 0xFF),
    Func(L"IntConvCPYR", IntConvCPYR, 2, 2, 0x5F4, 0xFF),
};
const TZQVarFuncDef DateFunctions[1] = {Func(L"DateDays", DateDays, 2, 3, 0x5FA)};
// The least number of arguments covers the flows and the required rates. CashFlowPB alone may
// leave out its rate, which Read then takes as 0.
const TZQVarFuncDef CashFlowFunctions[8] = {
    Func(L"CashFlowIRR", CashFlowIRR, 1, 2, 0x5C7, 0xFFFF, kFlowFlags),
    Func(L"CashFlowMIRR", CashFlowMIRR<false>, 3, 4, 0x5C8, 0xFFFF, kFlowFlags),
    Func(L"CashFlowFMRR", CashFlowMIRR<true>, 3, 4, 0x5C9, 0xFFFF, kFlowFlags),
    Func(L"CashFlowTotal", CashFlowTotal, 1, 1, 0x5CA, 0xFFFF, kFlowFlags),
    Func(L"CashFlowNPV", CashFlowNPV<0>, 2, 3, 0x5CB, 0xFFFF, kFlowFlags),
    Func(L"CashFlowNFV", CashFlowNPV<1>, 2, 3, 0x5CC, 0xFFFF, kFlowFlags),
    Func(L"CashFlowNUS", CashFlowNPV<2>, 2, 3, 0x5CD, 0xFFFF, kFlowFlags),
    Func(L"CashFlowPB", CashFlowPB, 1, 3, 0x5CE, 0xFFFF, kFlowFlags),
};
const TZQVarFuncDef DepreciationFunctions[1] = {Func(L"Depreciate", Depreciate, 4, 6, 0x207)};
// The template argument is BreakEven's selector, and it also decides which four values the
// arguments are taken to be.
const TZQVarFuncDef BreakEvenFunctions[5] = {
    Func(L"BrkEvFixed", BrkEv<3>, 4, 4, 0x5F5),  Func(L"BrkEvQuant", BrkEv<4>, 4, 4, 0x5F9),
    Func(L"BrkEvCost", BrkEv<1>, 4, 4, 0x5F6),   Func(L"BrkEvPrice", BrkEv<2>, 4, 4, 0x5F7),
    Func(L"BrkEvProfit", BrkEv<0>, 4, 4, 0x5F8),
};
const TZQVarFuncDef PercentFunctions[8] = {
    Func(L"ChangePrice", Percent<ChangePriceSel>, 3, 3, 0x606),
    Func(L"ChangeCost", Percent<ChangeCostSel>, 3, 3, 0x608),
    Func(L"PercentMarkup", Percent<PercentMarkupSel>, 2, 2, 0x60B),
    Func(L"PercentMargin", Percent<PercentMarginSel>, 2, 2, 0x60A),
    Func(L"ChangeOld", Percent<ChangeOldSel>, 3, 3, 0x60C),
    Func(L"ChangeNew", Percent<ChangeNewSel>, 3, 3, 0x60E),
    Func(L"PercentTotal", Percent<PercentTotalSel>, 2, 2, 0x610),
    Func(L"PercentChange", Percent<PercentChangeSel>, 2, 2, 0x611),
};
const TZQVarFuncDef BondFunctions[2] = {Func(L"BondYield", Bond<false>, 7, 7, 0x1FC),
                                        Func(L"BondPrice", Bond<true>, 7, 7, 0x1FD)};
const TZQVarFuncDef BlackScholesFunctions[1] = {Func(L"BlackScholes", BlackScholesFn, 6, 6, 0x213)};

}  // namespace Finance
