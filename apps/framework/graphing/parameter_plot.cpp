/*
 * Builds the record under which a parameter plot's range and step are persisted, with the two
 * names left to the caller, and judges whether a range is usable.
 */
#include "apps/framework/graphing/parameter_plot.h"

#include <cstddef>

#include "decimal/zq.h"

TPersistedType<2, 1> ParameterPlotRecord(unsigned typeId, const wchar_t *rangeName, const wchar_t *stepName) {
  TPersistedType<2, 1> t{};
  static_cast<TPersistedTypeBase &>(t) = {typeId, sizeof(TParameterPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 2,
                                          1};
  t.members[0] = PersistMember(
      PersistKey(PersistStruct, PersistInline, 1, offsetof(TParameterPlot, range), RangeTypeId), 1, rangeName);
  t.members[1] = PersistMember(PersistKey(PersistReal, PersistInline, 2, offsetof(TParameterPlot, step)),
                               1 | PersistCountLast, stepName);
  t.subTypes[0] = RangePersistedType;
  return t;
}

// The comparison is strict, so 5 to 5 fails just as 5 to 2 does.
bool ParameterRangeIsInterval(const TRange<zqreal> &range) {
  return !zqIsNaN(&range.lower) && !zqIsNaN(&range.upper) && fLT(&range.lower, &range.upper);
}
