// The standard error and degrees of freedom of a difference of two sample means.
#include "numlib/infer_internal.h"

using namespace statx;

void inferx::TwoMeanError(const zqreal &s1, const zqreal &s2, const zqreal &n1, const zqreal &n2, bool pooled,
                          zqreal *se, zqreal *df, Errors &err) {
  const zqreal v1 = Square(s1, err), v2 = Square(s2, err);
  if (pooled) {
    // Each variance is weighted by its n - 1: s1 = 3, n1 = 9, s2 = 4, n2 = 16 give (72 + 240) / 23
    // = 13.57, hence se = 1.53 with df = 23.
    const zqreal f1 = Sub(n1, ZQ_1, err), f2 = Sub(n2, ZQ_1, err);
    *df = Add(f1, f2, err);
    const zqreal variance = Div(Add(Mul(f1, v1, err), Mul(f2, v2, err), err), *df, err);
    const zqreal sizes = Add(Div(ZQ_1, n1, err), Div(ZQ_1, n2, err), err);
    *se = Mul(Sqrt(variance, err), Sqrt(sizes, err), err);
    return;
  }
  const zqreal a = Div(v1, n1, err), b = Div(v2, n2, err);
  const zqreal sum = Add(a, b, err);
  *se = Sqrt(sum, err);
  // The same data give a = b = 1 and df = 4 / (1/8 + 1/15) = 20.9. A sample size of 1 would divide
  // by zero here.
  const zqreal parts =
      Add(Div(Square(a, err), Sub(n1, ZQ_1, err), err), Div(Square(b, err), Sub(n2, ZQ_1, err), err), err);
  *df = Div(Square(sum, err), parts, err);
}
