// The Function app (app type 0): ten functions of X, F1 to F9 and F0, with their colours, the plot
// and numeric settings, the results of the plot tools, and the app functions ROOT, EXTREMUM,
// ISECT, AREA, SLOPE, CHECK, UNCHECK and ISCHECK.
#pragma once

#include <cstdint>

#include "apps/formula/dorm.h"
#include "apps/framework/app.h"
#include "apps/framework/formula_home.h"
#include "apps/framework/grapher_data.h"

namespace Function {
struct AppConstantsAndTypes {
  // The last values the plot tools found.
  struct Plot {
    zqreal signed_area, extremum, isect, root, slope;
  };
};
}  // namespace Function

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<Function::AppConstantsAndTypes> {
  TGrapherData grdata;
  TFormulaHome symb;
  Function::AppConstantsAndTypes::Plot plot;
  TNumView numb;
  uint8_t unused[8];

  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;

  // The older file layout: block 0 the data record (tag 28: a raw image, else a packed stream),
  // blocks 1-10 the formula objects, block 11 the numeric view's own data.
  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag);
  static long LoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                     TPersistedTypeBase::TPersistedObject *member, const void *data, long size, void *context);
  static void OnFree(CApp *app);
  static long GetExtraPTTInfo(TBaseApp::TExtraPTTType kind, long n);
  // The current app's data block, loaded first; null when the current app is of another type.
  static GutsDatatype *Current();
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
TFunctionData *FunctionDataOf(CApp *app);
