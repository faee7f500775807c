/*
 * Reads one row per call through the accessors a getter hands out, with a fresh zeroed record
 * carrying the analysis number, so no scratch state passes from one row to the next.
 */
#include "kit/data/stat_getters.h"

namespace {

TTempStat Scratch(long analysis) {
  TTempStat t{};
  t.index = analysis;
  return t;
}

}  // namespace

zqreal ABCStatFitDataGetter::RowValue(long analysis, long row) {
  TTempStat t = Scratch(analysis);
  const zqreal *v = GetXAccessor()(&t, GetAppData(), unsigned(GetCount(analysis)), unsigned(row));
  return v != nullptr ? *v : ZQ_NaN;
}

zqreal ABCStatFitDataGetter::RowSecond(long analysis, long row) {
  TTempStat t = Scratch(analysis);
  // The returned pointer is dropped: the second value is what the accessor leaves in the record's
  // y.
  GetXAccessor()(&t, GetAppData(), unsigned(GetCount(analysis)), unsigned(row));
  return t.y;
}

zqreal ABCStatFitDataGetter::RowFrequency(long analysis, long row) {
  const TStatFreq f = GetFAccessor();
  if (f == nullptr) return ZQ_1;
  TTempStat t = Scratch(analysis);
  const zqreal *v = f(&t, GetAppData(), unsigned(GetCount(analysis)), unsigned(row));
  return v != nullptr ? *v : ZQ_NaN;
}
