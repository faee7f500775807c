// The working copy of a real elimination, unpacked once: every element keeps its twelve digits as
// a binary integer, so that the inner update x + y * f runs in binary integers and rounds exactly
// as fimul, firadd and MatNumberFudge do on the packed words.
#pragma once

#include <cstdint>
#include <memory>

#include "decimal/matrix.h"

namespace matx {

// An element: a well-formed value of kind ZQKindPos or ZQKindNeg is coef * 10^(exp - 11) with
// coef below 10^12; any other element keeps its packed word in coef and sets packed.
struct WorkReal {
  uint64_t coef;
  int32_t exp;
  int8_t kind;
  bool packed;
};

// The factor f of an update, split once for the products of a whole row.
struct WorkFactor {
  zqreal value;
  uint64_t high, low;  // the fifteen digits as digits 14..7 and 6..0, when binary
  bool binary;         // a normalised finite value the binary update takes
};

WorkReal WorkFromPacked(uint64_t p);
// The element as fUnpack gives it from its packed word.
void WorkToReal(const WorkReal &w, zqreal *x);
void WorkFactorOf(const zqreal *f, WorkFactor *out);
// x + y * f: the working product and sum, then the clean-up with threshold t and the rounding to
// twelve digits of MatNumberFudge.
WorkReal WorkMulAdd(const WorkReal &x, const WorkReal &y, const WorkFactor &f, long long t);
// row[k] = WorkMulAdd(row[k], pivotRow[k], f, t) for k below count.
void WorkRowMulAdd(WorkReal *row, const WorkReal *pivotRow, long count, const WorkFactor &f, long long t);

// A square real matrix as working elements, row-major. Ok() is false when memory ran out.
class WorkMatrix {
 public:
  explicit WorkMatrix(const TZQMatrice *m);
  bool Ok() const { return e_ != nullptr; }
  long Size() const { return n_; }
  WorkReal *Row(long r) { return e_.get() + r * n_; }
  void Get(long r, long c, zqreal *x) const { WorkToReal(e_[r * n_ + c], x); }
  void SwapRows(long a, long b);

 private:
  long n_;
  std::unique_ptr<WorkReal[]> e_;
};

}  // namespace matx
