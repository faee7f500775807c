// Normally distributed random numbers by the polar method.
#include "decimal/factorial.h"
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

// 2u - 1 for a uniform u in [0, 1).
zqreal Symmetric(unsigned long long *state, Errors &err) {
  const zqreal u = fRand(state);
  return Sub(Mul(ZQ_2, u, err), ZQ_1, err);
}

}  // namespace

// Each accepted pair yields two normal values. The second waits in spare before mean and sd are
// applied, so the next call may use different ones. A finite spare is consumed without drawing, so
// it must start as not-a-number.
zqreal frandG(const zqreal *mean, const zqreal *sd, unsigned long long *state, zqreal *spare) {
  Errors ignored = ERNone;
  if (spare != nullptr && zqIsFinite(spare)) {
    const zqreal z = *spare;
    *spare = ZQ_NaN;
    return Add(*mean, Mul(*sd, z, ignored), ignored);
  }
  zqreal u = ZQ_0, v = ZQ_0, s = ZQ_0;
  do {
    u = Symmetric(state, ignored);
    v = Symmetric(state, ignored);
    s = Add(Square(u, ignored), Square(v, ignored), ignored);
  } while (!fLT(&s, &ZQ_1) || zqIsZero(&s));
  // The loop leaves s strictly between 0 and 1, so the logarithm is negative and the root's
  // argument positive.
  const zqreal k = Sqrt(Div(Mul(ZQ_N2, Ln(s, ignored), ignored), s, ignored), ignored);
  Put(spare, Mul(v, k, ignored));
  return Add(*mean, Mul(*sd, Mul(u, k, ignored), ignored), ignored);
}
