// The Parametric app (app type 5): ten pairs of formulas X1(T), Y1(T) to X0(T), Y0(T), checked pair
// by pair, plotted over T from Tmin to Tmax by Tstep, with their colours and the numeric settings,
// and the app functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit.
#pragma once

#include <cstdint>

#include "apps/formula/dorm.h"
#include "apps/framework/app.h"
#include "apps/framework/graphing/parameter_data.h"

namespace Parametric {
struct AppConstantsAndTypes {
  // The T range ("tT") and Tstep ("t_step"); X and Y over T, listed 1 to 9 and 0.
  static constexpr TParameterFacts Facts = {
      .formulaLetters = L"XY",
      .independent = L'T',
      .examId = 176,
      .recordId = 0x11FD,
      .rawTag = 23,
      .rawResultsAt = 344,
      .help = {0x22C, 0x22D, 0x22F, 0x22E, 0x230},
      .parameterNames = {L"Tmin", L"Tmax", L"Tstep"},
      .formulasInOrder = true,
      .plotRangeName = L"tT",
      .plotStepName = L"t_step",
  };
};
}  // namespace Parametric

template <>
struct GutsDatatype<Parametric::AppConstantsAndTypes>
    : TParameterData<GutsDatatype<Parametric::AppConstantsAndTypes>, TFormulaHomeT<2, 10>,
                     Parametric::AppConstantsAndTypes::Facts> {
  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType();
};
using TParametricData = GutsDatatype<Parametric::AppConstantsAndTypes>;
static_assert(sizeof(TParametricData) == 1128, "the Parametric app's data block is 1128 bytes");
static_assert(offsetof(TParametricData, symb) == 552 && offsetof(TParametricData, plot) == 960 &&
                  offsetof(TParametricData, numb) == 1008,
              "the block's members lie where the app's variables find them");

// The app type's default record.
extern const TApp AppParametric;

// Puts the Parametric app's type in place (once; later calls do nothing).
void ParametricAppInstall();

// The data block of an app of type 5, loaded first; null for another type or no memory.
inline TParametricData *ParametricDataOf(CApp *app) { return TParametricData::Kit::DataOf(app); }
