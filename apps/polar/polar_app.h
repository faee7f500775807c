// The Polar app (app type 6): ten formulas R1(θ) to R0(θ), checked one by one, plotted as r = R(θ)
// over θ from θmin to θmax by θstep, with their colours and the numeric settings, and the app
// functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit, made from
// the app's facts (PolarFacts).
#pragma once

#include "apps/framework/graphing/parameter_apps.h"

namespace Polar {
struct AppConstantsAndTypes {};
}  // namespace Polar

template <>
struct GutsDatatype<Polar::AppConstantsAndTypes>
    : TParameterData<GutsDatatype<Polar::AppConstantsAndTypes>, TFormulaHome, PolarFacts> {};
using TPolarData = GutsDatatype<Polar::AppConstantsAndTypes>;
static_assert(sizeof(TPolarData) == 968 && offsetof(TPolarData, symb) == 552 && offsetof(TPolarData, plot) == 800 &&
                  offsetof(TPolarData, numb) == 848,
              "the Polar app's data block is 968 bytes, its members where the app's variables find them");

// Puts the Polar app's type in place (once; later calls do nothing).
void PolarAppInstall();
