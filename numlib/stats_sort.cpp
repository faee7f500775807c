// Quicksort of statistics points through the caller's accessor and swap callbacks.
#include "numlib/stats_descriptive.h"
#include "numlib/stats_internal.h"

using namespace statx;

namespace {

struct SortRange {
  void *data;
  const void *context;
  unsigned count;
  TStatGet get;
  TStatSwap swap;
  unsigned start;
  TSMode mode;

  zqreal Value(long i) const { return ModeValue(get(data, context, count, unsigned(start + i)), mode); }
  bool Below(long i, const zqreal &pivot) const {
    const zqreal v = Value(i);
    return fLT(&v, &pivot);
  }
  bool Above(long i, const zqreal &pivot) const {
    const zqreal v = Value(i);
    return fLT(&pivot, &v);
  }
  void Swap(long i, long j) const { swap(data, count, unsigned(start + i), unsigned(start + j)); }
};

// Splits [low, high] around the value at the middle index: on return [low, *j] holds values not
// above it and [*i, high] values not below it. Equal values stop both scans, so runs of equal
// values split evenly.
void Partition(const SortRange &r, long low, long high, long *iOut, long *jOut) {
  const zqreal pivot = r.Value(low + (high - low) / 2);
  long i = low, j = high;
  while (i <= j) {
    while (i <= high && r.Below(i, pivot)) ++i;
    while (j >= low && r.Above(j, pivot)) --j;
    if (i <= j) {
      if (i < j) r.Swap(i, j);
      ++i;
      --j;
    }
  }
  *iOut = i;
  *jOut = j;
}

}  // namespace

void qsort(void *data, const void *context, unsigned count, TStatGet get, TStatSwap swap, unsigned low, unsigned high,
           unsigned start, TSMode mode) {
  const SortRange r{data, context, count, get, swap, start, mode};
  long lo = low, hi = high;
  // Recursion on the shorter part and a loop on the longer keeps the depth logarithmic.
  while (lo < hi) {
    long i = 0, j = 0;
    Partition(r, lo, hi, &i, &j);
    if (j - lo < hi - i) {
      if (lo < j) qsort(data, context, count, get, swap, unsigned(lo), unsigned(j), start, mode);
      lo = i;
    } else {
      if (i < hi) qsort(data, context, count, get, swap, unsigned(i), unsigned(hi), start, mode);
      hi = j;
    }
  }
}
