// The function-family Explorer (app type 19): one definition of X taken from a family (linear,
// quadratic, cubic, exponential, logarithmic, sinusoidal) that the Symbolic view picks, plotted on
// a narrowed sketch beside a sidebar of the family's characteristic values and tabulated in the
// Numeric view. Its data block is a graphing block of the kit with one formula and the family.
#pragma once

#include <cstdint>

#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/curve/graphing_kit.h"

struct ExplorerConstantsAndTypes {
  // The family (the method) and the reset mark of the Symbolic view.
  struct Plot {
    enum TMethod : int32_t {
      Linear = 0,
      Quadratic = 1,
      Cubic = 2,
      Exponential = 3,
      Logarithmic = 4,
      Sinusoidal = 5,
      MethodCount = 6,
    };
    int32_t method;
    // Set by a choice in the Symbolic view: its exit resets the definition and the window. Not
    // stored.
    uint8_t reset;

    static constexpr unsigned TypeId = 0xD1;
    static const TPersistedTypeBase *const persisted_type;

    // A method outside 1 to 5 (a damaged file) counts as linear in the three lookups.
    static TMethod Sound(int32_t method) { return method >= 1 && method <= 5 ? TMethod(method) : Linear; }
    // The definition a family starts from: "X", "X^2", "X^3", "e^X", "LN(X)", "SIN(X)".
    static const wchar_t *InitialFunction(int32_t method);
    // The first label of the family in the sidebar's label table, and its number of values.
    static long GetTypeOffset(int32_t method);
    static long GetTypeSize(int32_t method);
  };
};

using TExplorerHome = TFormulaHomeT<1, 1>;

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<ExplorerConstantsAndTypes>
    : TGraphingData<ExplorerConstantsAndTypes::Plot, TExplorerHome, 8, TNumView> {
  using Kit = TGraphingKit<GutsDatatype>;
  using TMethod = ExplorerConstantsAndTypes::Plot::TMethod;

  static constexpr wchar_t FormulaLetters[] = L"F";
  static constexpr wchar_t Independent = L'X';
  static constexpr uint32_t ExamId = 0x1C1;
  static constexpr unsigned RecordId = 0x11FB;
  static constexpr uint32_t Version = 1;
  // Only the packed older form is read: no tag marks a raw image.
  static constexpr int32_t RawTag = -1;
  static constexpr uint64_t RawResultsAt = 0;
  static constexpr TGraphingHelp Help = {0x685, 0x686, 0x5C4, 0x5C4, 0x5C4};

  static const GutsDatatype defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const CFormulaDorm::TAccess access;
  // The Plot and Numeric views read the definition through it, named by its family.
  static constexpr const CFormulaDorm::TAccess &viewAccess = access;
  static const TApp &AppType();

  TMethod Method() const { return ExplorerConstantsAndTypes::Plot::Sound(plot.method); }
  // The definition's text becomes the family's initial function and the window the default
  // window (Xmin, Xmax, Ymin, Ymax); the app is marked changed.
  void ResetToMethodDefault();

  // The older file layout: block 0 the packed data record (the window, the formula group, the
  // grating and the numeric-view type), block 1 the definition's text, block 2 the numeric view's
  // own X values.
  static constexpr long DefinitionBlock = 1, ListBlock = 2;
  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag);
  // The current app's data block, loaded first; null when the current app is of another type.
  static GutsDatatype *Current() { return Kit::Current(); }
};
using TExplorerData = GutsDatatype<ExplorerConstantsAndTypes>;
static_assert(sizeof(ExplorerConstantsAndTypes::Plot) == 8, "the method and the reset mark");
static_assert(sizeof(TExplorerData) == 712, "the Explorer's data block is 712 bytes");

// The app type's default record.
extern const TApp AppExplorer;

// Puts the Explorer's type in place (once; later calls do nothing).
void ExplorerAppInstall();

namespace Explorer {

// Stores into Method: an integer 0 to 5 (18 above, 24 for a value that is not an integer).
TZQObj *VariableGetMethod(const TZQVarFuncDef *row, const TZQObj **args, long n);
TZQObj *VariableSetMethod(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n);

namespace Symb {
void Start(const TView *view);
void Exit(const TView *next);
}  // namespace Symb
namespace ZoomDecimal {
void Start(const TView *view);
}  // namespace ZoomDecimal

// The name of a method as the Symbolic view's chooser lists it.
const wchar_t *MethodName(int32_t method);

}  // namespace Explorer
