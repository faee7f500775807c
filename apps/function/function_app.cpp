/*
 * Supplies the static data behind TFunctionData: the slot colours, the stored description of the
 * plot results and the default data block. The defaults are built from the colour table, and the
 * results are described to the persistence code through the pointer TPlot::persisted_type.
 * GetExtraPTTInfo answers from a small table of its own.
 */
#include "apps/function/function_app.h"

#include <cstddef>

namespace {

using TData = TFunctionData;
using TPlot = Function::AppConstantsAndTypes::Plot;

constexpr uint32_t FunctionBrushes[TFormulaHome::Groups] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500, 0x800080,
                                                            0xFF00FF, 0x00FF00, 0x000080, 0x800000, 0xFFD700};
static_assert(FunctionBrushes[0] == ColorLoop[0] && FunctionBrushes[7] == ColorLoop[7],
              "the first eight colours are the colour cycle");

constexpr uint32_t Last = PersistCountLast;

#define AT(field) offsetof(TPlot, field)
// The offsets come from offsetof and follow the struct, while the keys 1 to 5 are written by hand.
// Only the final row carries Last, so a row added after it has to take the flag over.
const TPersistedType<5> PlotType = {
    {TPlot::TypeId, sizeof(TPlot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 5, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, AT(signed_area)), 1, L"fcn.signed_area"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(extremum)), 1, L"fcn.extremum"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(isect)), 1, L"fcn.isect"),
     PersistMember(PersistKey(PersistReal, PersistInline, 4, AT(root)), 1, L"fcn.root"),
     PersistMember(PersistKey(PersistReal, PersistInline, 5, AT(slope)), 1 | Last, L"fcn.slope")}};
#undef AT

}  // namespace

const TPersistedTypeBase *const TPlot::persisted_type = &PlotType;
const TData TData::defaults = GraphingDefaults<TData>(FunctionBrushes);
const TPersistedTypeBase *const TData::persisted_type = TData::Kit::Record();

const TApp &TData::AppType() { return AppFunction; }

long TData::GetExtraPTTInfo(TBaseApp::TExtraPTTType kind, long n) {
  static constexpr long Features[3][2] = {{0x26, 0x201B}, {0x25, 0x1C9D}, {0x27, 0x202F}};
  // The count is answered before n is looked at. Otherwise n = 2 gives 0x27 for ExtraId and 0x202F
  // for the other kinds, and an n outside 0 to 2 gives 0.
  if (kind == TBaseApp::ExtraCount) return 3;
  if (n < 0 || n > 2) return 0;
  return kind == TBaseApp::ExtraId ? Features[n][0] : Features[n][1];
}
