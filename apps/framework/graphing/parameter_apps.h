// The facts of the apps whose curves run over a parameter of their own, in one place: the
// Parametric app's pairs X(T), Y(T) and the Polar app's R(θ). Each app's data block is made from
// its facts (TParameterData).
#pragma once

#include "apps/framework/app.h"
#include "apps/framework/graphing/parameter_data.h"

// The app types' default records (each made in its app from its facts).
extern const TApp AppParametric, AppPolar;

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
