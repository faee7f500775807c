// Business percentages: percent change, part of a total, markup on cost, margin on sale and
// break-even, each solved for any one of its variables.
#include <initializer_list>

#include "numlib/finance_business.h"
#include "numlib/finance_internal.h"

using namespace finance;

namespace {

// True when every variable but the unknown is finite.
bool KnownFinite(std::initializer_list<const zqreal *> vars, int unknown) {
  // Positions in `vars` are compared with `unknown`, so callers must list the variables in the
  // order of their index numbers. The unknown is skipped and may hold not-a-number on entry.
  int index = 0;
  for (const zqreal *v : vars)
    if (index++ != unknown && !zqIsFinite(v)) return false;
  return true;
}

// Stores a result in the unknown, or not-a-number when a step failed.
Errors Solved(zqreal *unknown, const zqreal &v, Errors e) {
  // The code is tested before the value, so `v` may be meaningless after a failed step. Every
  // solver ends here, which keeps the stored value and the returned code in agreement.
  if (Failed(e)) {
    StoreNaN(unknown);
    return e;
  }
  return StoreRounded(unknown, v, e);
}

Errors Invalid(zqreal *unknown) { return Solved(unknown, ZQ_NaN, ERInvalidInput); }

// PCT of a change from OLD to NEW over PERIODS periods.
Errors PercentOfChange(const zqreal &OLD, const zqreal &NEW, const zqreal &PERIODS, zqreal *PCT) {
  Errors e = ERNone;
  // No percentage leads from zero to another value, while zero to zero counts as no change.
  if (IsZero(OLD)) return IsZero(NEW) ? Solved(PCT, ZQ_0, e) : Invalid(PCT);
  // A drop to zero is -100% for any number of periods; leaving here also keeps the division by NEW
  // below from meeting a zero.
  if (IsZero(NEW)) return Solved(PCT, ZQ_n100, e);
  zqreal pct;
  // One period needs no logarithm, so the plain quotient is used, for either sign of NEW/OLD.
  if (fEQ(&PERIODS, &ZQ_1)) {
    pct = Mul(Sub(Div(NEW, OLD, e), ZQ_1, e), ZQ_100, e);
    return Solved(PCT, pct, e);
  }
  const zqreal r = Div(OLD, NEW, e);
  // (NEW/OLD)^(1/PERIODS) - 1 as e^(-ln r / PERIODS) - 1.
  const zqreal growth = Expm1(Div(Neg(Ln(Abs(r), e)), PERIODS, e), e);
  if (!IsNeg(r)) {
    pct = Mul(ZQ_100, growth, e);
    return Solved(PCT, pct, e);
  }
  // A sign change needs an odd number of periods: the rate is below -100%.
  if (fiParity(&PERIODS) > 0) return Invalid(PCT);
  // The factor per period is -(1 + growth), so the rate is -(growth + 2) times 100. From 100 to
  // -800 in 3 periods growth is 1 and the result -300%: (1 - 3)^3 = -8.
  pct = Mul(ZQ_n100, Add(growth, ZQ_2, e), e);
  return Solved(PCT, pct, e);
}

// (1 + PCT/100)^PERIODS.
zqreal GrowthFactor(const zqreal &PCT, const zqreal &PERIODS, Errors &e) {
  const zqreal g = Div(PCT, ZQ_100, e);
  if (fEQ(&PERIODS, &ZQ_1)) return Add(ZQ_1, g, e);
  // The logarithm exists only for a rate above -100%; a zero or negative base goes to fpow
  // instead.
  if (fLT(&ZQ_N1, &g)) return Exp(Mul(PERIODS, Ln1p(g, e), e), e);
  zqreal factor;
  const zqreal base = Add(ZQ_1, g, e);
  e = MaxErr(e, fpow(&base, &PERIODS, &factor, PowSpecialValues));
  return factor;
}

}  // namespace

Errors PercentChange(zqreal *OLD, zqreal *NEW, zqreal *PCT, const zqreal *PERIODS, int unknown) {
  if (unknown < 0) return ERInvalidInput;
  // Larger indexes all mean PCT. A negative one has already returned, with no variable touched.
  if (unknown > 2) unknown = 2;
  zqreal *target = unknown == 0 ? OLD : unknown == 1 ? NEW : PCT;
  if (!KnownFinite({OLD, NEW, PCT}, unknown) || !IsInteger(*PERIODS) || !fLT(&ZQ_0, PERIODS)) return Invalid(target);
  if (unknown == 2) return PercentOfChange(*OLD, *NEW, *PERIODS, PCT);
  Errors e = ERNone;
  // A zero rate hands over the other amount directly, whatever PERIODS is, without a trip through
  // GrowthFactor.
  if (IsZero(*PCT)) return Solved(target, unknown == 0 ? *NEW : *OLD, e);
  const zqreal factor = GrowthFactor(*PCT, *PERIODS, e);
  // Going back to OLD divides by the factor: NEW 121 at 10% over 2 periods gives 121/1.21 = 100.
  // At -100% the factor is zero, and the failed division reaches Solved through `e`.
  const zqreal v = unknown == 1 ? Mul(*OLD, factor, e) : Div(*NEW, factor, e);
  return Solved(target, v, e);
}

Errors PartAsPercentOfTotal(zqreal *TOTAL, zqreal *PART, zqreal *PCT, int unknown) {
  if (unknown < 0 || unknown > 2) return ERInvalidInput;
  // This table, the list given to KnownFinite and the case numbers share one order; changing one
  // alone would check or overwrite the wrong variable.
  zqreal *vars[] = {TOTAL, PART, PCT};
  if (!KnownFinite({TOTAL, PART, PCT}, unknown)) return Invalid(vars[unknown]);
  Errors e = ERNone;
  zqreal v;
  switch (unknown) {
    case 0:
      v = Div(Mul(*PART, ZQ_100, e), *PCT, e);
      break;
    case 1:
      v = Mul(Div(*PCT, ZQ_100, e), *TOTAL, e);
      break;
    default:
      v = Mul(Div(*PART, *TOTAL, e), ZQ_100, e);
      break;
  }
  return Solved(vars[unknown], v, e);
}

Errors MarkupAsPercentOfCost(zqreal *MARKUP, zqreal *COST, zqreal *PRICE, int unknown) {
  if (unknown < 0 || unknown > 2) return ERInvalidInput;
  zqreal *vars[] = {MARKUP, COST, PRICE};
  if (!KnownFinite({MARKUP, COST, PRICE}, unknown)) return Invalid(vars[unknown]);
  Errors e = ERNone;
  zqreal v;
  switch (unknown) {
    case 0:
      v = Mul(Div(Sub(*PRICE, *COST, e), *COST, e), ZQ_100, e);
      break;
    case 1:
      // PRICE 150 at a MARKUP of 50 gives 150/150 * 100 = 100. A MARKUP of -100 makes the divisor
      // zero.
      v = Mul(Div(*PRICE, Add(*MARKUP, ZQ_100, e), e), ZQ_100, e);
      break;
    default:
      v = Add(Div(Mul(*COST, *MARKUP, e), ZQ_100, e), *COST, e);
      break;
  }
  return Solved(vars[unknown], v, e);
}

Errors MarkupAsPercentOfSale(zqreal *MARGIN, zqreal *COST, zqreal *PRICE, int unknown) {
  if (unknown < 0 || unknown > 2) return ERInvalidInput;
  zqreal *vars[] = {MARGIN, COST, PRICE};
  if (!KnownFinite({MARGIN, COST, PRICE}, unknown)) return Invalid(vars[unknown]);
  Errors e = ERNone;
  zqreal v;
  switch (unknown) {
    case 0:
      // The difference is divided by the price here, by the cost in MarkupAsPercentOfCost: COST 80
      // and PRICE 100 make a margin of 20% but a markup of 25%.
      v = Mul(Div(Sub(*PRICE, *COST, e), *PRICE, e), ZQ_100, e);
      break;
    case 1:
      v = Sub(*PRICE, Div(Mul(*PRICE, *MARGIN, e), ZQ_100, e), e);
      break;
    default:
      // COST 80 at a MARGIN of 20 gives 80/80 * 100 = 100; a MARGIN of 100 leaves a zero divisor.
      v = Mul(Div(*COST, Sub(ZQ_100, *MARGIN, e), e), ZQ_100, e);
      break;
  }
  return Solved(vars[unknown], v, e);
}

Errors BreakEven(zqreal *PROFIT, zqreal *VARCOST, zqreal *PRICE, zqreal *FIXED, zqreal *UNITS, int unknown) {
  if (unknown < 0 || unknown > 4) return ERInvalidInput;
  zqreal *vars[] = {PROFIT, VARCOST, PRICE, FIXED, UNITS};
  if (!KnownFinite({PROFIT, VARCOST, PRICE, FIXED, UNITS}, unknown)) return Invalid(vars[unknown]);
  Errors e = ERNone;
  zqreal v;
  switch (unknown) {
    case 0:
      v = Sub(Mul(Sub(*PRICE, *VARCOST, e), *UNITS, e), *FIXED, e);
      break;
    case 1:
      // The profit and fixed costs are spread over the units, so zero UNITS fails in the division,
      // here and when solving for PRICE.
      v = Sub(*PRICE, Div(Add(*PROFIT, *FIXED, e), *UNITS, e), e);
      break;
    case 2:
      v = Add(*VARCOST, Div(Add(*PROFIT, *FIXED, e), *UNITS, e), e);
      break;
    case 3:
      v = Sub(Mul(Sub(*PRICE, *VARCOST, e), *UNITS, e), *PROFIT, e);
      break;
    default:
      // A PROFIT of 0 gives the break-even quantity: FIXED 1000, PRICE 25 and VARCOST 15 need
      // 1000/10 = 100 units. The count is not raised to a whole number, and PRICE equal to VARCOST
      // divides by zero.
      v = Div(Add(*PROFIT, *FIXED, e), Sub(*PRICE, *VARCOST, e), e);
      break;
  }
  return Solved(vars[unknown], v, e);
}
