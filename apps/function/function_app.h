// The Function app (app type 0): ten functions of X, F1 to F9 and F0, with their colours, the plot
// and numeric settings, the results of the plot tools, and the app functions ROOT, EXTREMUM,
// ISECT, AREA, SLOPE, CHECK, UNCHECK and ISCHECK. Its data block is a graphing block of the kit.
#pragma once

#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"
#include "kit/curve/graphing_views.h"

namespace Function {
struct AppConstantsAndTypes {
  // The last values the plot tools found.
  struct Plot {
    zqreal signed_area, extremum, isect, root, slope;

    static constexpr unsigned TypeId = 0xCF;
    static const TPersistedTypeBase *const persisted_type;
    // The results in the order of the older stored forms.
    template <class Fn>
    void EachReal(Fn fn) {
      for (zqreal *r : {&signed_area, &extremum, &isect, &root, &slope}) fn(*r);
    }
  };
};
}  // namespace Function

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<Function::AppConstantsAndTypes>
    : TGraphingData<Function::AppConstantsAndTypes::Plot, TFormulaHome, 8> {
  using Kit = TGraphingKit<GutsDatatype>;

  static constexpr wchar_t FormulaLetters[] = L"F";
  static constexpr wchar_t Independent = L'X';
  static constexpr uint32_t ExamId = 30;
  static constexpr unsigned RecordId = 0x11F8;
  static constexpr uint32_t Version = 0x60;
  static constexpr int32_t RawTag = 28;
  static constexpr uint64_t RawResultsAt = 264;
  static constexpr TGraphingHelp Help = {0x4D, 0x4E, 0x50, 0x4F, 0x51};

  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType();

  static long GetExtraPTTInfo(TBaseApp::TExtraPTTType kind, long n);
  // The current app's data block, loaded first; null when the current app is of another type.
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TFunctionData = GutsDatatype<Function::AppConstantsAndTypes>;
static_assert(sizeof(TFunctionData) == 1000, "the Function app's data block is 1000 bytes");
static_assert(offsetof(TFunctionData, symb) == 552 && offsetof(TFunctionData, plot) == 800 &&
                  offsetof(TFunctionData, numb) == 880,
              "the block's members lie where the app's variables find them");

// The app type's default record.
extern const TApp AppFunction;

// Puts the Function app's type in place (once; later calls do nothing).
void FunctionAppInstall();

// The data block of an app of type 0, loaded first; null for another type or no memory.
inline TFunctionData *FunctionDataOf(CApp *app) { return TFunctionData::Kit::DataOf(app); }
