// The five-number summary: minimum, first quartile, median, third quartile and maximum.
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

struct Range {
  void *data;
  const void *context;
  unsigned count;
  unsigned start;
  TStatGet get;
  TStatFreq freq;
  TSMode mode;

  zqreal Value(unsigned k) const { return ModeValue(get(data, context, count, start + k), mode); }
  zqreal Frequency(unsigned k) const { return *freq(data, context, count, start + k); }
};

// The median of the sorted values first ... first + len - 1 (len > 0); a mean of two is rounded.
zqreal MedianOf(const Range &r, unsigned first, unsigned len) {
  const unsigned mid = first + len / 2;
  if (len % 2 == 1) return r.Value(mid);
  Errors ignored = ERNone;
  const zqreal sum = Add(r.Value(mid - 1), r.Value(mid), ignored);
  zqreal m = ZQ_0;
  fidiv2(&sum, &m);
  return Round(m);
}

// A single value is its own summary (its halves are empty).
void Unweighted(const Range &r, zqreal *out[5]) {
  const unsigned n = r.count;
  if (n == 1) {
    const zqreal v = r.Value(0);
    for (int i = 0; i < 5; ++i) Put(out[i], v);
    return;
  }
  Put(out[0], r.Value(0));
  Put(out[1], MedianOf(r, 0, n / 2));
  Put(out[2], MedianOf(r, 0, n));
  Put(out[3], MedianOf(r, n - n / 2, n / 2));
  Put(out[4], r.Value(n - 1));
}

// Whole frequencies stand for repeated values: the points of positive frequency, each repeated
// its frequency times, summarised as the values without frequencies are.
class CRepeated {
 public:
  explicit CRepeated(const Range &r) : r(r) {}

  // The value at position rank (from 0) of the repeated values.
  zqreal At(const zqreal &rank) const {
    Errors ignored = ERNone;
    zqreal running = ZQ_0;
    zqreal v = ZQ_NaN;
    for (unsigned k = 0; k < r.count; ++k) {
      const zqreal f = r.Frequency(k);
      if (!Positive(f)) continue;
      v = r.Value(k);
      running = Add(running, f, ignored);
      if (fLT(&rank, &running)) return v;
    }
    return v;
  }

  // The median of the len repeated values from position first; a mean of two is rounded.
  zqreal Median(const zqreal &first, const zqreal &len) const {
    Errors ignored = ERNone;
    const zqreal half = Half(len, ignored);
    const zqreal mid = Add(first, IntPart(half, ignored), ignored);
    const zqreal odd = FracPart(half, ignored);
    if (!zqIsZero(&odd)) return At(mid);
    const zqreal sum = Add(At(Sub(mid, ZQ_1, ignored)), At(mid), ignored);
    return Round(Half(sum, ignored));
  }

 private:
  const Range &r;
};

// True when every frequency is a whole number.
bool WholeFrequencies(const Range &r) {
  for (unsigned k = 0; k < r.count; ++k) {
    const zqreal f = r.Frequency(k);
    const zqreal fraction = FracPart(f);
    if (!zqIsFinite(&f) || !zqIsZero(&fraction)) return false;
  }
  return true;
}

void Repeated(const Range &r, const zqreal &total, zqreal *out[5]) {
  const CRepeated values(r);
  Errors ignored = ERNone;
  const zqreal last = Sub(total, ZQ_1, ignored);
  if (fEQ(&total, &ZQ_1)) {
    const zqreal v = values.At(ZQ_0);
    for (int i = 0; i < 5; ++i) Put(out[i], v);
    return;
  }
  const zqreal half = IntPart(Half(total, ignored), ignored);
  Put(out[0], values.At(ZQ_0));
  Put(out[1], values.Median(ZQ_0, half));
  Put(out[2], values.Median(ZQ_0, total));
  Put(out[3], values.Median(Sub(total, half, ignored), half));
  Put(out[4], values.At(last));
}

// Walks the points of positive frequency; a quartile falls on the first point whose running
// frequency passes its target, or between two points when the running frequency meets it exactly.
Errors Weighted(const Range &r, const zqreal &total, zqreal *out[5]) {
  Errors ignored = ERNone;
  const zqreal targets[3] = {Mul(ZQ_p25, total, ignored), Mul(ZQ_p5, total, ignored), Mul(ZQ_p75, total, ignored)};
  zqreal results[3] = {ZQ_NaN, ZQ_NaN, ZQ_NaN};
  bool pending[3] = {false, false, false};
  zqreal first = ZQ_NaN, last = ZQ_NaN, running = ZQ_0;
  bool any = false;
  int next = 0;
  for (unsigned k = 0; k < r.count; ++k) {
    const zqreal f = r.Frequency(k);
    if (!Positive(f)) continue;
    const zqreal v = r.Value(k);
    for (int t = 0; t < 3; ++t) {
      if (!pending[t]) continue;
      const zqreal sum = Add(results[t], v, ignored);
      fidiv2(&sum, &results[t]);
      pending[t] = false;
    }
    if (!any) first = v;
    any = true;
    last = v;
    running = Add(running, f, ignored);
    for (; next < 3; ++next) {
      if (fLT(&targets[next], &running)) {
        results[next] = v;
      } else if (fEQ(&targets[next], &running)) {
        results[next] = v;
        pending[next] = true;
      } else {
        break;
      }
    }
  }
  if (!any) return ERInvalidInput;
  Put(out[0], first);
  for (int t = 0; t < 3; ++t) Put(out[t + 1], results[t]);
  Put(out[4], last);
  return ERNone;
}

}  // namespace

Errors sQuartiles(void *data, const void *context, unsigned count, unsigned start, TStatGet get, TStatFreq freq,
                  TStatSwap swap, zqreal *minimum, zqreal *q1, zqreal *median, zqreal *q3, zqreal *maximum,
                  TSMode mode) {
  if (swap != nullptr && count > 1) qsort(data, context, count, get, swap, 0, count - 1, start, mode);
  zqreal *out[5] = {minimum, q1, median, q3, maximum};
  if (!minimum && !q1 && !median && !q3 && !maximum) return ERNone;
  ClearOutputs(minimum, q1, median, q3, maximum);

  const Range r{data, context, count, start, get, freq, mode};
  Errors ignored = ERNone;
  zqreal total = Count(count);
  if (freq != nullptr) {
    total = ZQ_0;
    for (unsigned k = 0; k < count; ++k) {
      const zqreal f = r.Frequency(k);
      if (zqIsNeg(&f)) return ERWeightIsLT0;
      total = Add(total, f, ignored);
    }
  }
  if (fLE(&total, &ZQ_0)) return freq != nullptr ? ERWeightIsLT0 : ERInsufisantData;
  if (freq == nullptr) {
    Unweighted(r, out);
    return ERNone;
  }
  if (WholeFrequencies(r)) {
    Repeated(r, total, out);
    return ERNone;
  }
  return Weighted(r, total, out);
}
