/*
 * Constant tables describe how the plot window, background image and numeric view blocks are
 * stored, and one method reads the plot window's packed form. Each table joins a header with a
 * list of members giving kind, key number, offset and count. A struct member names its record by
 * type id, and the record's address stands in the list at the end, so inner records are defined
 * before the outer ones. Other code reaches the tables through the exported pointers. PackUnpack
 * does not use them; it goes through its fields in a fixed order of its own.
 */
#include "kit/core/grapher_data.h"

#include <cstddef>

namespace {

// Marks the final member of a record by being combined with its count, so a member appended to a
// list must take the mark over from the one before it.
constexpr uint32_t Last = PersistCountLast;
// The rectangle's id has no constant in the header, so its number is given here; it must differ
// from the other ids, which take 309, 310 and 312 to 315.
constexpr unsigned RangeId = RangeTypeId, RectId = 311, ImageId = ImageAsBackgroundTypeId, GratingId = GratingTypeId,
                   TableId = TableTypeId;

// The last two header numbers repeat the template arguments, members and nested records, and must
// change together with the lists.
const TPersistedType<2> RangeType = {
    {RangeId, sizeof(TRange<zqreal>), 0, 0, nullptr, L"TRange<ZQ_Real>", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, offsetof(TRange<zqreal>, lower)), 1, L"lower"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, offsetof(TRange<zqreal>, upper)), 1 | Last, L"upper")}};

// Both members are ranges, so one entry in the nested list serves them both.
const TPersistedType<2, 1> RectType = {
    {RectId, sizeof(TDRect), 0, 0, nullptr, L"TDRect", nullptr, nullptr, 2, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TDRect, xX), RangeId), 1, L"xX"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TDRect, yY), RangeId), 1 | Last, L"yY")},
    {&RangeType}};

#define AT(field) offsetof(TImageAsBackground, field)
// The size is that of the whole struct, although its state bytes have no member here and so are
// not stored.
const TPersistedType<4> ImageType = {
    {ImageId, sizeof(TImageAsBackground), 0, 0, nullptr, L"TImageAsBackground", nullptr, nullptr, 4, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, AT(name)), 32, L"name"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(ImageExtend)), 4, L"ImageExtend"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(opacity)), 1, L"opacity"),
     PersistMember(PersistKey(PersistU16, PersistInline, 4, AT(Type)), 1 | Last, L"Type")}};
#undef AT

// The short macro is bound to one struct at a time and must be undefined before the next table
// defines it anew.
#define AT(field) offsetof(TGrapherData, field)
const TPersistedType<5, 2> GrapherType = {
    {GrapherDataTypeId, sizeof(TGrapherData), 0, 0, nullptr, L"TGrapherData", nullptr, nullptr, 5, 2},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, AT(r), RectId), 1, L"r"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, AT(flags)), 1, L"flags"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(zoom)), 2, L"zoom"),
     PersistMember(PersistKey(PersistReal, PersistInline, 4, AT(tick)), 2, L"tick"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 5, AT(bim), ImageId), 1 | Last, L"bim")},
    {&RectType, &ImageType}};
#undef AT

#define AT(field) offsetof(TGrating, field)
const TPersistedType<5> GratingType = {
    {GratingId, sizeof(TGrating), 0, 0, nullptr, L"TGrating", nullptr, nullptr, 5, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, AT(start)), 1, L"start"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(step)), 1, L"step"),
     PersistMember(PersistKey(PersistReal, PersistInline, 3, AT(zoom)), 1, L"zoom"),
     PersistMember(PersistKey(PersistReal, PersistInline, 4, AT(unzoomStart)), 1, L"unzoomStart"),
     PersistMember(PersistKey(PersistReal, PersistInline, 5, AT(unzoomStep)), 1 | Last, L"unzoomStep")}};
#undef AT

const TPersistedType<2> TableType = {
    {TableId, sizeof(TTable), 0, 0, nullptr, L"TTable", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TTable, type)), 1, L"type"),
     PersistMember(PersistKey(PersistU64, PersistCounted, 2, offsetof(TTable, data)), 0 | Last, L"data")}};

const TPersistedType<2, 2> NumViewType = {
    {NumViewTypeId, sizeof(TNumView), 0, 0, nullptr, L"TNumView", nullptr, nullptr, 2, 2},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TNumView, grating), GratingId), 1, L"grating"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 2, offsetof(TNumView, table), TableId), 1 | Last,
                   L"table")},
    {&GratingType, &TableType}};

}  // namespace

// These are initialised with plain addresses, so they are set before any code runs, including an
// initialiser elsewhere that calls XYNumbRecord, which copies two of them.
const TPersistedTypeBase *const ImageAsBackgroundPersistedType = &ImageType;
const TPersistedTypeBase *const GrapherDataPersistedType = &GrapherType;
const TPersistedTypeBase *const RangePersistedType = &RangeType;
const TPersistedTypeBase *const NumViewPersistedType = &NumViewType;
const TPersistedTypeBase *const GratingPersistedType = &GratingType;
const TPersistedTypeBase *const TablePersistedType = &TableType;

void TGrapherData::PackUnpack(XferBytewise &x, const unsigned char *image, uint64_t imageSize) {
  // This order serves both forms: it is the sequence in the stream and, at 16 bytes each, the
  // layout of the image, from xX.lower at byte 0 to tick[1] at byte 112.
  zqreal *reals[8] = {&r.xX.lower, &r.xX.upper, &r.yY.lower, &r.yY.upper, &zoom[0], &zoom[1], &tick[0], &tick[1]};
  if (x.mode == XferBytewise::kRaw) {
    for (long i = 0; i < 8; ++i) RawRealAt(image, imageSize, uint64_t(16 * i), reals[i]);
    // The flags follow the eight reals, at 8 * 16 = 128. Raw mode then returns without touching
    // the stream, and neither mode fills bim.
    RawAt(image, imageSize, 128, &flags, 4);
    return;
  }
  for (zqreal *v : reals) Xfer::Real(x, v);
  // These four have no field, but they must be passed over, or the flags word would be taken from
  // the first of them.
  for (long i = 0; i < 4; ++i) {
    zqreal dropped = {};
    Xfer::Real(x, &dropped);
  }
  Xfer::Word(x, &flags);
}
