// The blocks every graphing app's data begins with or holds: the plot window and settings
// (TGrapherData, with the background image record from word 34), and the numeric view's settings
// (TNumView); with their struct records and their packed older form.
#pragma once

#include <cstdint>

#include "kit/core/xfer.h"
#include "decimal/strscaff.h"
#include "decimal/zqreal.h"
#include "objects/persist/persist.h"

class CChartGraphix;

struct TDRect {
  TRange<zqreal> xX;
  TRange<zqreal> yY;
};

// The persisted part of the background image record.
struct TImageAsBackground {
  wchar_t name[32];
  zqreal ImageExtend[4];  // x min, x max, y min, y max
  zqreal opacity;         // percent
  uint16_t Type;          // 0 none .. 5
  uint8_t state[206];     // what the image's preparation keeps, not stored
};

// Bits of the graphing flags word.
enum : uint32_t {
  GraphAxes = 1u << 0,
  GraphLabels = 1u << 1,
  GraphGridDots = 1u << 2,
  GraphGridLines = 1u << 3,
  GraphCursorShift = 4,
  GraphMethodShift = 6,
  GraphRecenter = 1u << 8,
};

struct TGrapherData {
  TDRect r;
  zqreal zoom[2];
  zqreal tick[2];
  uint32_t flags;
  uint32_t unused;
  TImageAsBackground bim;

  // The packed stream form: the eight reals, four reals read and dropped, the flags word. In raw
  // mode the reals and the flags come from their offsets in an older image.
  void PackUnpack(XferBytewise &x, const unsigned char *image, uint64_t imageSize);
  // A new chart mapper (the caller owns it) showing the stored window as the full-screen Plot view
  // shows it: what the drawing commands of programs map through while no Plot view is open.
  CChartGraphix *NewGraphix() const;
};
static_assert(sizeof(TGrapherData) == 552, "the grapher block is 552 bytes");
static_assert(offsetof(TGrapherData, flags) == 128 && offsetof(TGrapherData, bim) == 136,
              "the flags at word 32, the image record at word 34");
static_assert(offsetof(TGrapherData, bim) + offsetof(TImageAsBackground, Type) == 344, "the image type");

struct TGrating {
  zqreal start, step, zoom, unzoomStart, unzoomStep;
};
static_assert(sizeof(TGrating) == 5 * sizeof(zqreal), "the grating's five reals follow each other");

struct TTable {
  uint32_t type;  // 1 build your own, else automatic
  uint8_t unused[12];
  uint64_t *data;  // packed reals, malloc'ed
  uint64_t count;
};

struct TNumView {
  TGrating grating;
  TTable table;
};
static_assert(sizeof(TNumView) == 112, "the numeric settings are 112 bytes");

// The struct record "TImageAsBackground" of a background image.
extern const TPersistedTypeBase *const ImageAsBackgroundPersistedType;
inline constexpr unsigned ImageAsBackgroundTypeId = 309;
// The struct records "TGrapherData" and "TNumView" with their nested records.
extern const TPersistedTypeBase *const GrapherDataPersistedType;
// The struct record "TRange<ZQ_Real>" of a range of reals ("lower", "upper").
extern const TPersistedTypeBase *const RangePersistedType;
inline constexpr unsigned RangeTypeId = 310;
extern const TPersistedTypeBase *const NumViewPersistedType;
// The struct records "TGrating" and "TTable" of the numeric settings' parts.
extern const TPersistedTypeBase *const GratingPersistedType;
extern const TPersistedTypeBase *const TablePersistedType;
inline constexpr unsigned GratingTypeId = 314;
inline constexpr unsigned TableTypeId = 315;
inline constexpr unsigned GrapherDataTypeId = 312;
inline constexpr unsigned NumViewTypeId = 313;

// The struct record "Numb" of an app's own numeric settings TNumb (its TypeId and size) that hold
// two gratings "x" and "y" and a table "table"; members after them are not stored.
template <class TNumb>
TPersistedType<3, 2> XYNumbRecord() {
  return {{TNumb::TypeId, sizeof(TNumb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 3, 2},
          {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TNumb, x), GratingTypeId), 1, L"x"),
           PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TNumb, y), GratingTypeId), 1, L"y"),
           PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TNumb, table), TableTypeId),
                         1 | PersistCountLast, L"table")},
          {GratingPersistedType, TablePersistedType}};
}
