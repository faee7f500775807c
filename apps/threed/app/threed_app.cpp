// The 3D app's data block: its defaults, its struct records and the checks of a block read from a
// file.
#include "apps/threed/app/threed_app.h"

#include <cstring>

#include "decimal/constants.h"
#include "decimal/zq.h"

namespace {

using TData = TThreeDData;
using Plot = ThreeD::AppConstantsAndTypes::Plot;
using Numb = ThreeD::AppConstantsAndTypes::Numb;
// Joined with "or" to the count of a record's final member, as in 1 | Last. A member appended to a
// record has to take the mark over from the one before it.
constexpr uint32_t Last = PersistCountLast;

// Colour 0 and colour 1 of FZ1..FZ9 and FZ0.
constexpr uint32_t kBrushes[20] = {0x0000FF, 0x00FFFF, 0xFF0000, 0xFF00FF, 0x008000, 0xFFFF00, 0xFFA500,
                                   0x008080, 0x800080, 0x808000, 0xFF00FF, 0x00FFFF, 0x00FF00, 0x0000FF,
                                   0x000080, 0x800080, 0x800000, 0xEE00EE, 0xFFD700, 0x0099D7};

// Labels on, the floor as box sides, frame and axes front and rear, lines and dots rear, cursor 0,
// key axes on, recenter on.
constexpr uint32_t kDefaultFlags = 0x62FD;
// Ties the word to the layout in the header, so that moving a field there without changing the
// word stops the build. For the box sides, 0x62FD >> 1 is 0x317E, whose low two bits are 2, the
// floor.
static_assert((kDefaultFlags & ThreeD::FlagLabels) && ThreeD::Field(kDefaultFlags, ThreeD::FlagSidesShift) == 2 &&
                  ThreeD::Field(kDefaultFlags, ThreeD::FlagFrameShift) == 3 &&
                  ThreeD::Field(kDefaultFlags, ThreeD::FlagAxesShift) == 3 &&
                  ThreeD::Field(kDefaultFlags, ThreeD::FlagLinesShift) == 1 &&
                  ThreeD::Field(kDefaultFlags, ThreeD::FlagDotsShift) == 1 &&
                  ThreeD::Field(kDefaultFlags, ThreeD::FlagCursorShift) == 0 && (kDefaultFlags & ThreeD::FlagKeyAxes) &&
                  (kDefaultFlags & ThreeD::FlagRecenter),
              "the default settings word");

// The braces zero the brush first, so whatever SetRGB leaves alone is 0 rather than stack garbage.
TBrush Brush(uint32_t rgb) {
  TBrush b{};
  b.SetRGB(rgb);
  return b;
}

// Builds the block once, for TData::defaults. MakeSound falls back on these values without testing
// them again, so a default changed here has to stay inside the limits in the header.
TData Defaults() {
  TData d;
  // Clears the padding along with the fields, so a field not named below starts as 0. The cast
  // tells the compiler that overwriting a class type bytewise is intended.
  memset(static_cast<void *>(&d), 0, sizeof d);
  const zqreal four = ZQLit("4"), minus = ZQLit("-4");
  d.grdata.r = {{minus, four}, {minus, four}, {minus, four}};
  d.grdata.zoom = {ZQ_2, ZQ_2, ZQ_2};
  d.grdata.ticks.multiples_of = {ZQ_1, ZQ_1, ZQ_1};
  d.grdata.ticks.box_line = Brush(0x333333);
  d.grdata.ticks.box_dot = Brush(0x777777);
  d.grdata.box_axis = Brush(0x888888);
  d.grdata.flags = kDefaultFlags;
  d.grdata.bim.ImageExtend[0] = ZQ_0;
  d.grdata.bim.ImageExtend[1] = ZQLit("30");
  d.grdata.bim.ImageExtend[2] = ZQ_0;
  d.grdata.bim.ImageExtend[3] = ZQLit("20");
  d.grdata.bim.opacity = ZQLit("75");
  // Two entries for each group, colour 0 first: group 3 takes entries 6 and 7, and group 9, which
  // is FZ0, takes 18 and 19, the last of the table.
  for (long g = 0; g < 10; ++g)
    for (long c = 0; c < 2; ++c) d.symb.group[g].Brush(c).SetRGB(kBrushes[2 * g + c]);
  // From here on come the results. A grid of 40 by 40, a scale of 1, checkers of 5 by 5 and style
  // 0 are also what a damaged field goes back to.
  d.plot.grid = {40, 40};
  d.plot.tilt = {{ZQLit("3"), ZQ_1, ZQ_1}, ZQLit("4.8"), ZQ_1};
  d.plot.box = {Brush(0x000000), Brush(0x000000), Brush(0x252525), Brush(0xCCCCCC)};
  d.plot.key_axes = {Brush(0xFF0000), Brush(0x00FF00), Brush(0x0099FF)};
  d.plot.coloring = {0, {5, 5}};
  // Both gratings start out identical, with one list of values serving X and Y.
  for (TGrating *g : {&d.numb.x, &d.numb.y}) *g = {ZQ_0, ZQLit("0.1"), ZQ_2, ZQ_0, ZQ_0};
  const uint32_t second = 3;
  // Copied as four raw bytes, which works whatever the field's declared type or alignment is.
  memcpy(d.numb.table.unused, &second, 4);
  return d;
}

// The records of the window block.
constexpr unsigned RectId = 0xDB, TicksId = 0xDC, TiltId = 0xDD, BoxId = 0xDE, KeyAxesId = 0xDF, ColoringId = 0xE0;

// The pattern of the records below: a header with the id, the size and the name, then the members,
// then the records of the struct types used. The member and type counts stand both in the template
// arguments and at the header's end, so a new member changes both. A struct member names its type
// by id, here RangeTypeId, and the closing list supplies the matching record.
const TPersistedType<3, 1> RectType = {
    {RectId, sizeof(T3Rect), 0, 0, nullptr, L"T3Rect", nullptr, nullptr, 3, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(T3Rect, xX), RangeTypeId), 1, L"xX"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(T3Rect, yY), RangeTypeId), 1, L"yY"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(T3Rect, zZ), RangeTypeId), 1 | Last, L"zZ")},
    {RangePersistedType}};

using TTicks = T3GrapherData::TTicks;
// The three spacings are one member with a count of 3, read as consecutive reals from the vector's
// offset. The two brushes share a single entry in the type list, which holds each type once.
const TPersistedType<3, 1> TicksType = {
    {TicksId, sizeof(TTicks), 0, 0, nullptr, L"TTicks", nullptr, nullptr, 3, 1},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, offsetof(TTicks, multiples_of)), 3, L"multiples_of"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TTicks, box_line), BrushTypeId), 1,
                   L"box_line"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TTicks, box_dot), BrushTypeId), 1 | Last,
                   L"box_dot")},
    {BrushPersistedType}};

#define AT(field) offsetof(T3GrapherData, field)
// Six members but four types, because zoom and flags are plain numbers and need no record. The
// brush is listed for box_axis, even though TicksType lists it as well for its own members.
const TPersistedType<6, 4> GrapherType = {
    {T3GrapherData::TypeId, sizeof(T3GrapherData), 0, 0, nullptr, L"T3GrapherData", nullptr, nullptr, 6, 4},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, AT(r), RectId), 1, L"r"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(zoom)), 3, L"zoom"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, AT(ticks), TicksId), 1, L"ticks"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 4, AT(box_axis), BrushTypeId), 1, L"box_axis"),
     PersistMember(PersistKey(PersistU32, PersistInline, 5, AT(flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 6, AT(bim), ImageAsBackgroundTypeId), 1 | Last, L"bim")},
    {&RectType, &TicksType, BrushPersistedType, ImageAsBackgroundPersistedType}};
#undef AT

// The records of the results.
using TTilt = Plot::TTilt;
// Only reals, so the type count is 0 and there is no closing list. The axis is a direction of
// three components under one member number.
const TPersistedType<3> TiltType = {
    {TiltId, sizeof(TTilt), 0, 0, nullptr, L"TTilt", nullptr, nullptr, 3, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, offsetof(TTilt, axis)), 3, L"axis"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, offsetof(TTilt, angle)), 1, L"angle"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, offsetof(TTilt, scale)), 1 | Last, L"scale")}};

using TBox = Plot::TBox;
const TPersistedType<4, 1> BoxType = {
    {BoxId, sizeof(TBox), 0, 0, nullptr, L"TBox", nullptr, nullptr, 4, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TBox, x), BrushTypeId), 1, L"x"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TBox, y), BrushTypeId), 1, L"y"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TBox, z), BrushTypeId), 1, L"z"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 4, offsetof(TBox, frame), BrushTypeId), 1 | Last,
                   L"frame")},
    {BrushPersistedType}};

using TKeyAxes = Plot::TKeyAxes;
const TPersistedType<3, 1> KeyAxesType = {
    {KeyAxesId, sizeof(TKeyAxes), 0, 0, nullptr, L"TKeyAxes", nullptr, nullptr, 3, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TKeyAxes, x), BrushTypeId), 1, L"x"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TKeyAxes, y), BrushTypeId), 1, L"y"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(TKeyAxes, z), BrushTypeId), 1 | Last, L"z")},
    {BrushPersistedType}};

using TColoring = Plot::TColoring;
// The checker's two sizes form one member, so its last argument carries both the count 2 and the
// end mark.
const TPersistedType<2> ColoringType = {
    {ColoringId, sizeof(TColoring), 0, 0, nullptr, L"TColoring", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TColoring, style)), 1, L"style"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, offsetof(TColoring, checker)), 2 | Last, L"checker")}};

// Only the types of direct members are listed: the brushes inside the box and the key axes are
// reached through BoxType and KeyAxesType. The order of the members follows the struct, and the
// offsets come from offsetof, so padding needs no care here.
const TPersistedType<5, 4> PlotType = {
    {Plot::TypeId, sizeof(Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 5, 4},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(Plot, grid)), 2, L"grid"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(Plot, tilt), TiltId), 1, L"tilt"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, offsetof(Plot, box), BoxId), 1, L"box"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 4, offsetof(Plot, key_axes), KeyAxesId), 1, L"key_axes"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 5, offsetof(Plot, coloring), ColoringId), 1 | Last,
                   L"coloring")},
    {&TiltType, &BoxType, &KeyAxesType, &ColoringType}};

// Three members, the two gratings and the table, but two types, since X and Y share the grating's
// record.
const TPersistedType<3, 2> NumbType = XYNumbRecord<Numb>();

// Both ends belong to the range. The arguments are unsigned, so a negative number stored in a
// field arrives as a huge one and fails the upper limit.
bool Within(uint32_t v, uint32_t low, uint32_t high) { return v >= low && v <= high; }

}  // namespace

// The records themselves are private to this source; other code reaches them through these three
// pointers.
const TPersistedTypeBase *const T3GrapherData::persisted_type = &GrapherType;
const TPersistedTypeBase *const Plot::persisted_type = &PlotType;
const TPersistedTypeBase *const Numb::persisted_type = &NumbType;
// Filled by a function call during static initialisation, so static initialisers in other sources
// cannot count on it being ready.
const TData TData::defaults = Defaults();
const TApp &TData::AppType() { return AppThreeD; }

// Both ends are allowed, as neither test is strict: 0.5 and 2 pass, 2.1 does not. Null and NaN are
// refused before the comparisons, so the answer does not depend on how fLT orders a NaN.
bool ThreeD::fBoxScaleOK(const zqreal *scale) {
  const zqreal half = ZQLit("0.5");
  return scale != nullptr && !zqIsNaN(scale) && !fLT(scale, &half) && !fLT(&ZQ_2, scale);
}

// The index is tested first, so a refused block never reaches Fresh. The bytes and the size are
// ignored. When Fresh gives null the load fails and the record's version stays as it was.
bool TData::Load(long index, const unsigned char *, long, TApp *record, int32_t tag) {
  if (index != 0 || Kit::Fresh(record) == nullptr) return false;
  if (tag == 999) record->version = AppThreeD.version;
  return true;
}

// Grid counts outside 1..100 would overrun the walk's 10-bit indexes, a checker size of 0 divides
// by zero, a box scale outside 0.5..2 and a style above 3 have no drawing.
void TData::MakeSound() {
  // Each field is judged by itself and its neighbours are kept: a grid of 0 by 50 becomes 40 by
  // 50, not 40 by 40.
  const Plot &d = defaults.plot;
  if (!Within(plot.grid.x, ThreeD::GridMin, ThreeD::GridMax)) plot.grid.x = d.grid.x;
  if (!Within(plot.grid.y, ThreeD::GridMin, ThreeD::GridMax)) plot.grid.y = d.grid.y;
  // The same goes for the checker: 0 by 7 becomes 5 by 7.
  if (!Within(plot.coloring.checker.x, ThreeD::CheckerMin, ThreeD::CheckerMax))
    plot.coloring.checker.x = d.coloring.checker.x;
  if (!Within(plot.coloring.checker.y, ThreeD::CheckerMin, ThreeD::CheckerMax))
    plot.coloring.checker.y = d.coloring.checker.y;
  // The same test as for a scale set elsewhere, which also catches a NaN read from the file.
  if (!ThreeD::fBoxScaleOK(&plot.tilt.scale)) plot.tilt.scale = d.tilt.scale;
  // Style 0 is valid and the field is unsigned, so only the upper limit needs a test.
  if (plot.coloring.style > ThreeD::StyleMax) plot.coloring.style = d.coloring.style;
}
