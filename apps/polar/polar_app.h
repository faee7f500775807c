// The Polar app (app type 6): ten formulas R1(θ) to R0(θ), checked one by one, plotted as r = R(θ)
// over θ from θmin to θmax by θstep, with their colours and the numeric settings, and the app
// functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit.
#pragma once

#include <cstdint>

#include "apps/formula/dorm.h"
#include "apps/framework/app.h"
#include "apps/framework/graphing/graphing_kit.h"
#include "apps/framework/graphing/parameter_plot.h"

namespace Polar {
struct AppConstantsAndTypes {
  // The θ range ("thetA") and θstep ("theta_step").
  struct Plot : TParameterPlot {
    static constexpr unsigned TypeId = 0xCF;
    static const TPersistedTypeBase *const persisted_type;
  };
};
}  // namespace Polar

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<Polar::AppConstantsAndTypes> : TGraphingData<Polar::AppConstantsAndTypes::Plot, TFormulaHome, 8> {
  using Kit = TGraphingKit<GutsDatatype>;

  static constexpr wchar_t FormulaLetters[] = L"R";
  static constexpr wchar_t Independent = L'θ';
  static constexpr uint32_t ExamId = 187;
  static constexpr unsigned RecordId = 0x11FE;
  static constexpr uint32_t Version = 0x60;
  static constexpr int32_t RawTag = 22;
  static constexpr uint64_t RawResultsAt = 264;
  static constexpr TGraphingHelp Help = {0x23A, 0x23B, 0x23D, 0x23C, 0x23E};
  static constexpr const wchar_t *ParameterNames[3] = {L"θmin", L"θmax", L"θstep"};
  static constexpr bool FormulasInOrder = false;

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
