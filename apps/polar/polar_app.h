// The Polar app (app type 6): ten formulas R1(θ) to R0(θ), checked one by one, plotted as r = R(θ)
// over θ from θmin to θmax by θstep, with their colours and the numeric settings, and the app
// functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit.
#pragma once

#include <cstdint>

#include "apps/formula/dorm.h"
#include "apps/framework/app.h"
#include "apps/framework/graphing/parameter_data.h"

namespace Polar {
struct AppConstantsAndTypes {
  // The θ range ("thetA") and θstep ("theta_step"); R over θ, listed in keypad order.
  static constexpr TParameterFacts Facts = {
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
  };
};
}  // namespace Polar

template <>
struct GutsDatatype<Polar::AppConstantsAndTypes>
    : TParameterData<GutsDatatype<Polar::AppConstantsAndTypes>, TFormulaHome, Polar::AppConstantsAndTypes::Facts> {
  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType();
};
using TPolarData = GutsDatatype<Polar::AppConstantsAndTypes>;
static_assert(sizeof(TPolarData) == 968, "the Polar app's data block is 968 bytes");
static_assert(offsetof(TPolarData, symb) == 552 && offsetof(TPolarData, plot) == 800 &&
                  offsetof(TPolarData, numb) == 848,
              "the block's members lie where the app's variables find them");

// The app type's default record.
extern const TApp AppPolar;

// Puts the Polar app's type in place (once; later calls do nothing).
void PolarAppInstall();

// The data block of an app of type 6, loaded first; null for another type or no memory.
inline TPolarData *PolarDataOf(CApp *app) { return TPolarData::Kit::DataOf(app); }
