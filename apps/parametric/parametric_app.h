// The Parametric app (app type 5): ten pairs of formulas X1(T), Y1(T) to X0(T), Y0(T), checked pair
// by pair, plotted over T from Tmin to Tmax by Tstep, with their colours and the numeric settings,
// and the app functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit,
// made from the app's facts (ParametricFacts).
#pragma once

#include "kit/curve/parameter_data.h"

// The app type's default record (made in the app from its facts).
extern const TApp AppParametric;

// X and Y over T, listed 1 to 9 and 0; the T range ("tT", 0 to 12) and Tstep ("t_step", 0.05).
inline constexpr TParameterFacts ParametricFacts = {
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
    .defaultRange = {ZQ_0, ZQLit("12")},
    .defaultStep = ZQLit("0.05"),
    .appRecord = &AppParametric,
};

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
