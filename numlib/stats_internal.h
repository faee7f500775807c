// Helpers of the statistics and inference routines over the value forms of the decimal routines,
// and the handling of optional outputs.
#pragma once

#include "decimal/value_ops.h"
#include "numlib/stats_types.h"

namespace statx {

using namespace zqv;

inline zqreal Square(const zqreal &a, Errors &err) { return Mul(a, a, err); }

// The value that a one-variable routine reads from a pair: y, x or their product.
inline zqreal ModeValue(const zqreal *pair, TSMode mode) {
  if (mode == SModeX) return pair[0];
  if (mode == SModeY) return pair[1];
  Errors ignored = ERNone;
  return Mul(pair[0], pair[1], ignored);
}

// The polynomial with ascending coefficients (coefs[i] multiplies x^i) at x, at working precision.
inline zqreal PolyValue(int order, const zqreal *coefs, const zqreal &x, Errors &err) {
  zqreal v = coefs[order];
  for (int i = order - 1; i >= 0; --i) v = Add(Mul(v, x, err), coefs[i], err);
  return v;
}

// True when the value is finite and above zero.
inline bool Positive(const zqreal &a) { return zqIsFinite(&a) && !zqIsNeg(&a) && !zqIsZero(&a); }

// Stores v when the output is wanted.
inline void Put(zqreal *out, const zqreal &v) {
  if (out != nullptr) *out = v;
}

// Sets every given output to not-a-number.
template <typename... T>
void ClearOutputs(T *...outs) {
  (Put(outs, ZQ_NaN), ...);
}

// A data set behind its accessor, with the accessor's arguments bound: point i is At(i).
struct Points {
  const void *data;
  const void *context;
  unsigned count;
  TStatGet get;

  const zqreal *At(unsigned i) const { return get(data, context, count, i); }
};

}  // namespace statx
