/*
 * Builds the record of a parameter's plot block under the two member names the caller passes,
 * holds the menu tables of its views, and tests a parameter's range. The record is returned by
 * value and nothing is registered here, so the caller must keep it.
 */
#include "kit/curve/parameter_plot.h"

#include <cstddef>

#include "decimal/zq.h"
#include "kit/plot/view/split_table.h"

TPersistedType<2, 1> ParameterPlotRecord(unsigned typeId, const wchar_t *rangeName, const wchar_t *stepName) {
  TPersistedType<2, 1> t{};
  // The closing 2 and 1 match the template arguments: two members, one sub-type. A further member
  // changes both and moves PersistCountLast to the new last entry.
  static_cast<TPersistedTypeBase &>(t) = {typeId, sizeof(TParameterPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 2,
                                          1};
  t.members[0] = PersistMember(
      PersistKey(PersistStruct, PersistInline, 1, offsetof(TParameterPlot, range), RangeTypeId), 1, rangeName);
  t.members[1] = PersistMember(PersistKey(PersistReal, PersistInline, 2, offsetof(TParameterPlot, step)),
                               1 | PersistCountLast, stepName);
  t.subTypes[0] = RangePersistedType;
  return t;
}

const ABCPlotUI::TMenus ParameterPlotMenus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_goto, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
const ABCPlotUI::TMenus ParameterDetailMenus = {{
    {{&mi_zoom, &mi_trace, &mi_copy_plot, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0x8000, nullptr},
    {{&mi_zoom, &MenuItemNull, &mi_copy_plot, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
namespace {
const TMenuStructure kTableMenu{
    {&mi_zoom, &ABCPlotUI::ABCTable::mi_more, &MenuItemNull, &MenuItemNull, &mi_defn_caption, &MenuItemNull},
    0x8000,
    nullptr};
}  // namespace
// The same menu stands in both places, so the table's menu does not depend on whether the curves
// can be traced.
const ABCPlotUI::TMenus ParameterTableMenus = {{kTableMenu, kTableMenu}};

// The comparison is strict: 0 to 0 fails, as does 5 to 2.
bool ParameterRangeIsInterval(const TRange<zqreal> &range) {
  return !zqIsNaN(&range.lower) && !zqIsNaN(&range.upper) && fLT(&range.lower, &range.upper);
}
