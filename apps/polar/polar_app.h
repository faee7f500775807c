// The Polar app (app type 6): ten formulas R1(θ) to R0(θ), checked one by one, plotted as r = R(θ)
// over θ from θmin to θmax by θstep, with their colours and the numeric settings, and the app
// functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit, made from
// the app's facts (PolarFacts).
#pragma once

#include "kit/curve/parameter_data.h"

// The app type's default record (made in the app from its facts).
extern const TApp AppPolar;

// R over θ, listed in keypad order; the θ range ("thetA", 0 to 2π) and θstep ("theta_step", π/24).
inline constexpr TParameterFacts PolarFacts = {
    .formulaLetters = L"R",
    .independent = L'θ',
    .examId = 187,
    .recordId = 0x11FE,
    .rawTag = 22,
    .rawResultsAt = 264,
    .help = {0x23A, 0x23B, 0x23D, 0x23C, 0x23E},
    .parameterNames = {L"θmin", L"θmax", L"θstep"},
    .formulasInOrder = false,
    .plotRangeName = L"thetA",
    .plotStepName = L"theta_step",
    .defaultRange = {ZQ_0, ZQLit("6.28318530718")},
    .defaultStep = ZQLit("0.1308996939"),
    .appRecord = &AppPolar,
};

namespace Polar {
struct AppConstantsAndTypes {};
}  // namespace Polar

// The block: one formula, R, a group.
template <>
struct GutsDatatype<Polar::AppConstantsAndTypes>
    : TParameterData<GutsDatatype<Polar::AppConstantsAndTypes>, TFormulaHome, PolarFacts> {};
using TPolarData = GutsDatatype<Polar::AppConstantsAndTypes>;
static_assert(sizeof(TPolarData) == 968 && offsetof(TPolarData, symb) == 552 && offsetof(TPolarData, plot) == 800 &&
                  offsetof(TPolarData, numb) == 848,
              "the Polar app's data block is 968 bytes, its members where the app's variables find them");

// Puts the Polar app's type in place (once; later calls do nothing).
void PolarAppInstall();
