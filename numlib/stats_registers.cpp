// Summation registers and their statistics.
#include "numlib/stats_registers.h"

#include "numlib/stats_internal.h"

using namespace statx;

namespace {

// Adds or subtracts v, rounded to 12 digits.
void Accumulate(zqreal *reg, const zqreal &v, bool add) {
  Errors ignored = ERNone;
  *reg = Round(add ? Add(*reg, v, ignored) : Sub(*reg, v, ignored));
}

// sqrt((sum of squares - sum^2/n) / divisor), rounded.
Errors Deviation(const zqreal *regs, int sum, int sumSq, const zqreal &divisor, zqreal *out) {
  Errors err = ERNone;
  const zqreal &n = regs[RegN];
  // For the values 1, 2 and 3 the spread is 14 - 36/3 = 2; the divisor n = 3 then gives sqrt(2/3),
  // and n - 1 = 2 gives 1.
  const zqreal spread = Sub(regs[sumSq], Div(Square(regs[sum], err), n, err), err);
  const zqreal d = Round(Sqrt(Div(spread, divisor, err), err));
  if (err > ERInexact) return err;
  Put(out, d);
  return ERNone;
}

// a / b rounded into out; the code of the division.
Errors Quotient(const zqreal &a, const zqreal &b, zqreal *out) {
  Errors err = ERNone;
  const zqreal q = Round(Div(a, b, err));
  if (err > ERInexact) return err;
  Put(out, q);
  return ERNone;
}

}  // namespace

// Enters or removes one point in all six registers. Removal needs a nonzero count, and the caller
// must pass the same pair that was added, as the registers keep sums and not points.
Errors RegStatsSigmaPlus(const zqreal *x, const zqreal *y, bool add, zqreal *regs) {
  if (!add && zqIsZero(&regs[RegN])) return ERInvalidInput;
  Errors ignored = ERNone;
  Accumulate(&regs[RegN], ZQ_1, add);
  Accumulate(&regs[RegSumX], *x, add);
  Accumulate(&regs[RegSumY], *y, add);
  Accumulate(&regs[RegSumX2], Round(Square(*x, ignored)), add);
  Accumulate(&regs[RegSumY2], Round(Square(*y, ignored)), add);
  Accumulate(&regs[RegSumXY], Round(Mul(*x, *y, ignored)), add);
  return ERNone;
}

// Fills the outputs in order and returns at the first failing code, so results stored before it
// remain and later ones stay cleared.
Errors RegStatsBasic(const zqreal *regs, zqreal *xMean, zqreal *yMean, zqreal *sigmaX, zqreal *sigmaY, zqreal *sx,
                     zqreal *sy, zqreal *xMeanWeighted) {
  ClearOutputs(xMean, yMean, sigmaX, sigmaY, sx, sy, xMeanWeighted);
  const zqreal &n = regs[RegN];
  if (fLE(&n, &ZQ_0)) return ERInvalidInput;
  Errors err = ERNone;
  if ((err = Quotient(regs[RegSumX], n, xMean)) > ERInexact) return err;
  if ((err = Quotient(regs[RegSumY], n, yMean)) > ERInexact) return err;
  // y serves as the weight of x: the pairs (1, 1) and (3, 3) give 10/4 = 2.5.
  if ((err = Quotient(regs[RegSumXY], regs[RegSumY], xMeanWeighted)) > ERInexact) return err;
  if (sigmaX && (err = Deviation(regs, RegSumX, RegSumX2, n, sigmaX)) > ERInexact) return err;
  if (sigmaY && (err = Deviation(regs, RegSumY, RegSumY2, n, sigmaY)) > ERInexact) return err;
  if (!sx && !sy) return ERNone;
  // The sample deviations divide by n - 1 and need more than one point; the requested means and
  // population deviations are already stored when this returns.
  if (fLE(&n, &ZQ_1)) return ERInvalidInput;
  const zqreal n1 = Sub(n, ZQ_1, err);
  if (sx && (err = Deviation(regs, RegSumX, RegSumX2, n1, sx)) > ERInexact) return err;
  if (sy && (err = Deviation(regs, RegSumY, RegSumY2, n1, sy)) > ERInexact) return err;
  return ERNone;
}

// With both x and y given, direction 1 estimates y from x and any other value x from y. Only the
// estimated side is cleared, because the other is the input. m and b are stored only when both are
// requested.
Errors RegStatsRegression(const zqreal *regs, zqreal *r, zqreal *b, zqreal *m, zqreal *x, zqreal *y, int direction) {
  const bool estimate = x != nullptr && y != nullptr;
  ClearOutputs(r, b, m);
  if (estimate) Put(direction == 1 ? y : x, ZQ_NaN);
  const zqreal &n = regs[RegN];
  if (fLE(&n, &ZQ_1)) return ERInvalidInput;

  Errors err = ERNone;
  // For (1, 2), (2, 4) and (3, 6): sxy = 28 - 72/3 = 4, sxx = 14 - 12 = 2 and syy = 56 - 48 = 8,
  // so r is 4/sqrt(16) = 1, the slope 2 and the intercept 0.
  const zqreal sxy = Sub(regs[RegSumXY], Div(Mul(regs[RegSumX], regs[RegSumY], err), n, err), err);
  const zqreal sxx = Sub(regs[RegSumX2], Div(Square(regs[RegSumX], err), n, err), err);
  const zqreal syy = Sub(regs[RegSumY2], Div(Square(regs[RegSumY], err), n, err), err);
  Put(r, Round(Div(sxy, Sqrt(Mul(sxx, syy, err), err), err)));
  if ((m && b) || estimate) {
    // The line keeps its own code, merged into err at the end. When all y are equal, syy is 0 and
    // r has no value, yet the slope and intercept are still computed and stored.
    Errors lineErr = ERNone;
    const zqreal slope = Div(sxy, sxx, lineErr);
    const zqreal intercept = Div(Sub(regs[RegSumY], Mul(slope, regs[RegSumX], lineErr), lineErr), n, lineErr);
    if (m && b) {
      Put(m, Round(slope));
      Put(b, Round(intercept));
    }
    if (estimate && direction == 1) *y = Round(Add(Mul(slope, *x, lineErr), intercept, lineErr));
    if (estimate && direction != 1) *x = Round(Div(Sub(*y, intercept, lineErr), slope, lineErr));
    err = MaxErr(err, lineErr);
  }
  return err > ERInexact ? err : ERNone;
}
