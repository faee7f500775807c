// The Implicit app (app type 17): ten relations in X and Y, V1 to V9 and V0, each checked on its
// own, drawn by interval arithmetic in their colours (apps/implicit/implicit_plot_ui.h), with the plot and
// numeric settings and the app functions CHECK, UNCHECK and ISCHECK. Its data block is a graphing
// block of the kit whose results block is empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/core/grapher_data.h"
#include "kit/curve/graphing_kit.h"

struct TZQObj;
struct TMenuItem;

namespace Implicit {
struct AppConstantsAndTypes {
  // The Plot view leaves no results: the record "Plot" has no members.
  struct Plot {
    uint8_t unused;
    static constexpr unsigned TypeId = 0xCF;
    static const TPersistedTypeBase *const persisted_type;
    template <class Fn>
    void EachReal(Fn) {}
  };
  // The Numeric view's settings: an x and a y grating, the table of built-your-own (x, y) pairs,
  // and the numeric view's mode word, which is not stored (every load starts with the table Off).
  struct Numb {
    TGrating x, y;
    TTable table;
    uint32_t mode;
    uint32_t unused;

    static constexpr unsigned TypeId = 0xD0;
    static const TPersistedTypeBase *const persisted_type;
  };
  static_assert(sizeof(Numb) == 200 && offsetof(Numb, table) == 160 && offsetof(Numb, mode) == 192,
                "the numeric settings are 200 bytes");
};
// The numeric view's mode word with nothing to search: the In/Out table.
inline constexpr uint32_t NumModeOff = 512;
}  // namespace Implicit

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<Implicit::AppConstantsAndTypes>
    : TGraphingData<Implicit::AppConstantsAndTypes::Plot, TFormulaHome, 8, Implicit::AppConstantsAndTypes::Numb> {
  using Kit = TGraphingKit<GutsDatatype>;

  static constexpr wchar_t FormulaLetters[] = L"V";
  static constexpr wchar_t Independent = L'X';
  static constexpr uint32_t ExamId = 41;
  static constexpr unsigned RecordId = 0x1209;
  static constexpr uint32_t Version = 0x60;
  static constexpr int32_t RawTag = 6;
  // The older raw image: the x grating at 264, the table type at 344, the y grating at 368 and the
  // mode word at 448.
  static constexpr uint64_t RawResultsAt = 264;
  static constexpr TGraphingHelp Help = {0x61, 0x62, 0x67, 0x66, 0x69};
  // The formula cell's keys in the Symbolic view: X, Y, = and the relational tests.
  static const TMenuItem *const FormulaKeys[4];
  // Relations are drawn one way only: Plot Setup offers no graphing method.
  static constexpr bool PlotSetupWithoutMethod = true;

  static const GutsDatatype defaults;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType();

  // A block read back: the numeric view's mode word, which is not stored, starts Off (the kit then
  // brings the gratings within their limits and drops the pair list's malformed pairs).
  void MakeSound() { numb.mode = Implicit::NumModeOff; }
  // The numeric settings of the older forms: the x grating, the table type, the y grating and the
  // mode word, packed one after the other or at their places in a raw image (from at).
  static void PackNumb(XferBytewise &x, GutsDatatype &d);
  static void ReadRawNumb(GutsDatatype &d, const unsigned char *bytes, uint64_t size, uint64_t at);
  // A definition the interval compiler cannot use is refused with its reason (Symbolic view).
  static bool RefusesDefinition(const TZQObj *object);
};
using TImplicitData = GutsDatatype<Implicit::AppConstantsAndTypes>;
static_assert(sizeof(TImplicitData) == 1016, "the Implicit app's data block is 1016 bytes");
static_assert(offsetof(TImplicitData, symb) == 552 && offsetof(TImplicitData, plot) == 800 &&
                  offsetof(TImplicitData, numb) == 808,
              "the block's members lie where the app's variables find them");

// The app type's default record.
extern const TApp AppImplicit;

// Puts the Implicit app's type in place (once; later calls do nothing).
void ImplicitAppInstall();

// The data block of an app of type 17, loaded first; null for another type or no memory.
inline TImplicitData *ImplicitDataOf(CApp *app) { return TImplicitData::Kit::DataOf(app); }

// Why a definition cannot be plotted: the message's string id and the text put in at its mark
// (empty when none); id 0 when it can be.
struct TImplicitRefusal {
  uint32_t id;
  std::wstring inserted;
};
TImplicitRefusal ImplicitRefusalOf(const TZQObj *definition);
// The message of a refusal: the string's text with the inserted text at its mark.
std::wstring ImplicitRefusalText(const TImplicitRefusal &refusal);
// Whether a definition is refused; when it is, its message is shown in a message box with the
// error icon, the one message the user gets.
bool ImplicitRefuses(const TZQObj *definition);
