// The Parametric app (app type 5): ten pairs of formulas X1(T), Y1(T) to X0(T), Y0(T), checked pair
// by pair, plotted over T from Tmin to Tmax by Tstep, with their colours and the numeric settings,
// and the app functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit,
// made from the app's facts (ParametricFacts).
#pragma once

#include "apps/framework/graphing/parameter_apps.h"

namespace Parametric {
struct AppConstantsAndTypes {};
}  // namespace Parametric

template <>
struct GutsDatatype<Parametric::AppConstantsAndTypes>
    : TParameterData<GutsDatatype<Parametric::AppConstantsAndTypes>, TFormulaHomeT<2, 10>, ParametricFacts> {};
using TParametricData = GutsDatatype<Parametric::AppConstantsAndTypes>;
static_assert(sizeof(TParametricData) == 1128 && offsetof(TParametricData, symb) == 552 &&
                  offsetof(TParametricData, plot) == 960 && offsetof(TParametricData, numb) == 1008,
              "the Parametric app's data block is 1128 bytes, its members where the app's variables find them");

// Puts the Parametric app's type in place (once; later calls do nothing).
void ParametricAppInstall();
