// The 3D grapher app (app type 18): ten surfaces z = f(X, Y), FZ1 to FZ9 and FZ0, each checked on
// its own and drawn in two colours inside a box (apps/threed/app/threed_plot.h), with the box, its
// pose, the sampling grid and the colouring style as app variables, and the app functions CHECK,
// UNCHECK and ISCHECK. Its data block is a graphing block of the kit with a window block of its
// own (three ranges, the box's colours and settings word), its own results (grid, pose, box and
// key-axes colours, colouring) and its own numeric settings (an X and a Y grating).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/formula/brush.h"
#include "kit/formula/dorm.h"
#include "kit/core/app.h"
#include "kit/core/grapher_data.h"
#include "kit/curve/graphing_kit.h"
#include "apps/threed/mapper.h"

struct TMenuItem;

// The window block: the box's ranges, zooms, tick spacings and colours, the settings word and the
// background image.
struct T3GrapherData {
  struct TTicks {
    TVector3<zqreal> multiples_of;
    TBrush box_line, box_dot;
  };
  T3Rect r;
  TVector3<zqreal> zoom;
  TTicks ticks;
  TBrush box_axis;
  uint32_t flags;
  TImageAsBackground bim;

  static constexpr unsigned TypeId = 0xD8;
  static const TPersistedTypeBase *const persisted_type;
};

// The settings word of the window block. The two-bit box fields hold 0 none, 1 rear, 3 front and
// rear (the user's choice 2); the box sides 0 none, 1 rear, 2 the floor.
namespace ThreeD {
enum : uint32_t {
  FlagLabels = 1u << 0,
  FlagSidesShift = 1,
  FlagFrameShift = 3,
  FlagAxesShift = 5,
  FlagLinesShift = 7,
  FlagDotsShift = 9,
  FlagCursorShift = 11,
  FlagKeyAxes = 1u << 13,
  FlagRecenter = 1u << 14,
};
// A two-bit field's choice (0 to 2) as the word holds it, and back.
constexpr uint32_t FrameKindStored(uint32_t choice) { return choice == 2 ? 3 : choice; }
constexpr uint32_t FrameKindChoice(uint32_t stored) { return stored == 3 ? 2 : stored; }
// The field at shift of the word.
constexpr uint32_t Field(uint32_t word, unsigned shift) { return word >> shift & 3; }

// The limits the app keeps its results within.
inline constexpr uint32_t GridMin = 1, GridMax = 100, CheckerMin = 1, CheckerMax = 100, StyleMax = 3;
// The colouring style whose variable also holds the checker's sizes.
inline constexpr uint32_t StyleCheckerboard = 1;
// Whether a box scale is allowed: from 0.5 to 2.
bool fBoxScaleOK(const zqreal *scale);

struct AppConstantsAndTypes {
  // What the Plot view keeps: the sampling grid, the pose, the box's and the key axes' colours and
  // the colouring of the surfaces.
  struct Plot {
    struct TTilt {
      TVector3<zqreal> axis;
      zqreal angle, scale;
    };
    struct TBox {
      TBrush x, y, z, frame;
    };
    struct TKeyAxes {
      TBrush x, y, z;
    };
    struct TColoring {
      uint32_t style;
      TVector2<uint32_t> checker;
    };
    TVector2<uint32_t> grid;
    TTilt tilt;
    TBox box;
    TKeyAxes key_axes;
    TColoring coloring;

    static constexpr unsigned TypeId = 0xD9;
    static const TPersistedTypeBase *const persisted_type;
    template <class Fn>
    void EachReal(Fn) {}
  };
  // The Numeric view's settings: an X and a Y grating and the table of built-your-own pairs.
  struct Numb {
    TGrating x, y;
    TTable table;

    static constexpr unsigned TypeId = 0xDA;
    static const TPersistedTypeBase *const persisted_type;
  };
};
}  // namespace ThreeD

template <typename CAT>
struct GutsDatatype;

template <>
struct GutsDatatype<ThreeD::AppConstantsAndTypes>
    : TGraphingData<ThreeD::AppConstantsAndTypes::Plot, TFormulaHomeT<1, 10, 2>, 8, ThreeD::AppConstantsAndTypes::Numb,
                    T3GrapherData> {
  using Kit = TGraphingKit<GutsDatatype>;

  static constexpr wchar_t FormulaPrefix[] = L"F";
  static constexpr wchar_t FormulaLetters[] = L"Z";
  static constexpr wchar_t Independent = L'X';
  static constexpr uint32_t ExamId = 42;
  static constexpr unsigned RecordId = 0x120A;
  static constexpr uint32_t Version = 0x60;
  static constexpr TGraphingHelp Help = {0x664, 0x665, 0x667, 0x666, 0x668};

  static const GutsDatatype defaults;
  static const CFormulaDorm::TAccess access;
  static const TApp &AppType();
  // The soft keys of a formula being edited (the Symbolic view, the Plot view's definition
  // popup): the letters X and Y and the name "FZ".
  static const TMenuItem *const FormulaKeys[4];

  // A fresh block of the defaults (the stored block is read through the struct record); with the
  // tag 999 the record takes the built-in app's version. Other blocks are refused.
  static bool Load(long index, const unsigned char *bytes, long size, TApp *record, int32_t tag);
  // A block read from a file: fields outside their limits take their defaults.
  void MakeSound();
};
using TThreeDData = GutsDatatype<ThreeD::AppConstantsAndTypes>;
static_assert(sizeof(TThreeDData) == 1280, "the 3D app's data block is 1280 bytes");

// The app type's default record.
extern const TApp AppThreeD;

// Puts the 3D app's type in place (once; later calls do nothing).
void ThreeDAppInstall();

// The data block of an app of type 18, loaded first; null for another type or no memory.
inline TThreeDData *ThreeDDataOf(CApp *app) { return TThreeDData::Kit::DataOf(app); }
