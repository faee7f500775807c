// The Geometry app's data in its struct file: the windows, the switches, the view states, the
// background, and the instructions and Num entries as lists of records. A definition travels as
// its CAS text, which every reader parses (never evaluates), so an app file read from anywhere
// keeps its construction. The records are moved through plain staging records: the instructions
// own engine values and vectors that the generic reader must not fill or free.
#include "apps/geometry/geometry_persist.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"
#include "ui/gfx/text.h"

namespace {

using TPointerSizePair = TPersistedTypeBase::TPointerSizePair;
using TPersistedObject = TPersistedTypeBase::TPersistedObject;
using TSaveData = TPersistedTypeBase::TSaveData;

// Marks the closing member of each table below; a member added at the end has to take it over from
// the one before.
constexpr uint32_t Last = PersistCountLast;
constexpr unsigned DimsId = 100, GeoDataId = 101, TraceId = 102, NumDataId = 103, ImageId = 309;
// Both record tables use this number for the definition, which lets one pair of callbacks serve
// them both.
constexpr unsigned DefMember = 1;
constexpr unsigned GeoListMember = 3, NumListMember = 4;
// The handled answers of the callbacks: a member prepared or read by the callback itself.
constexpr uint64_t SaveFilled = 3, SaveSkipped = 2;
constexpr long LoadHandled = 2;

struct TTraceRecord {
  double rx, ry;
};

// What one instruction stores.
struct TGeoRecord {
  TCasValue def;
  wchar_t name[GeoNameLength + 1];
  uint32_t color;
  uint8_t BitField1, font1;
  uint16_t BitField2;
  double AnimationStart[3];
  double dpi;
  // While saving this borrows the data of a vector in AppendInstruction and must not be freed.
  // After loading it is the record's own, and LoadInstruction frees it.
  TTraceRecord *Trace;  // malloc'ed
  int64_t TraceCount;
  double textX, textY;
};

// What one Num entry stores.
struct TNumRecord {
  TCasValue def;
  wchar_t name[GeoNameLength + 1];
  uint8_t BitField1, font;
  double x[3];
  uint32_t color;
};

static_assert(offsetof(TGeoRecord, def) == 0 && offsetof(TNumRecord, def) == 0,
              "the records' callbacks find the definition at the start");

// Appends engine output to a memory stream.
unsigned long WriteToStream(const void *data, unsigned long size, unsigned long count, void *stream) {
  // Follows the convention of fwrite: the number of items written, or 0 when the stream refuses
  // them.
  return static_cast<CPersistenceMemoryStream *>(stream)->write(data, long(size * count)) ? count : 0;
}

// The CAS text of a definition as the record's data.
uint64_t SaveDefinition(const TCasValue *def, TSaveData *data) {
  CPersistenceMemoryStream text;
  // A definition that is undefined, fails to write or gives no text is left out while the rest of
  // the record is still stored. The loader later drops such a record, since it has no definition.
  if (CasIsUndefined(def) || !CasTextSave(def, WriteToStream, &text) || text.Length() == 0) return SaveSkipped;
  // The length is read before TakeBuffer, which hands the bytes over and leaves the stream without
  // them.
  const long size = text.Length();
  *data = {text.TakeBuffer(), size, true};
  return data->data != nullptr ? SaveFilled : 1;
}

// Both record kinds begin with the definition.
uint64_t SaveRecordCB(int stage, void **object, TPersistedObject *member, TSaveData *data, void *) {
  // Members other than the definition get 0, which leaves them to the generic writer.
  if (stage != 1 || member == nullptr || member->member.Number() != DefMember) return 0;
  return SaveDefinition(static_cast<const TCasValue *>(*object), data);
}

long LoadRecordCB(TPersistedTypeBase::TLStage stage, TPointerSizePair &object, TPersistedObject *member,
                  const void *data, long size, void *) {
  if (stage != TPersistedTypeBase::LStageMember || member == nullptr || member->member.Number() != DefMember) return 0;
  auto *def = static_cast<TCasValue *>(object.object);
  // A damaged record may hold the definition twice. Releasing first keeps the earlier value from
  // leaking, and it does no harm to the zeroed one of a new record.
  CasValueRelease(def);
  // The text is only parsed into a value. A negative size is passed on as an empty text.
  CasTextRestore(static_cast<const char *>(data), static_cast<unsigned long>(size > 0 ? size : 0), def);
  return LoadHandled;
}

#define AT(field) offsetof(TGeometry::TDims, field)
// A member names its first field and a count: window_xmin with 2 covers two doubles from that
// offset. The fields that follow in TDims therefore have to stay adjacent and in order.
const TPersistedType<4> DimsType = {
    {DimsId, sizeof(TGeometry::TDims), 0, 0, nullptr, L"TGeometry::TDims", nullptr, nullptr, 4, 0},
    {PersistMember(PersistKey(PersistDouble, PersistInline, 1, AT(window_xmin)), 2, L"window_xmin"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 2, AT(zoom)), 1, L"zoom"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 3, AT(x_tick)), 2, L"x_tick"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 4, AT(CartToPix)), 2 | Last, L"CartToPix")}};
#undef AT

// The trace's y is a member of its own after x, so that older files with x alone still load.
const TPersistedType<2> TraceType = {
    {TraceId, sizeof(TTraceRecord), 0, 0, nullptr, L"TGeometry::CGeoData::TTrace", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistDouble, PersistInline, 1, offsetof(TTraceRecord, rx)), 1, L"rx"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 2, offsetof(TTraceRecord, ry)), 1 | Last, L"ry")}};

#define AT(field) offsetof(TGeoRecord, field)
// Members are known by their numbers, not by their place: the name is number 9 but stands second.
// The colour has two members at one offset, a 16-bit one and a full 32-bit one listed after it.
// The trace gives only the offset of its pointer, so TraceCount has to stay directly behind Trace
// in TGeoRecord.
const TPersistedType<12, 1> GeoDataType = {
    {GeoDataId, sizeof(TGeoRecord), 0, PersistFlagLoadInPlace, nullptr, L"TGeometry::CGeoData", SaveRecordCB,
     LoadRecordCB, 12, 1},
    {PersistMember(PersistKey(PersistGen, PersistInline, DefMember, AT(def)), 1, L"def"),
     PersistMember(PersistKey(PersistText, PersistInline, 9, AT(name)), GeoNameLength + 1, L"name"),
     PersistMember(PersistKey(PersistU16, PersistInline, 2, AT(color)), 1 | PersistCountColour, L"color"),
     PersistMember(PersistKey(PersistU32, PersistInline, 10, AT(color)), 1, L"color"),
     PersistMember(PersistKey(PersistU8, PersistInline, 3, AT(BitField1)), 1, L"BitField1"),
     PersistMember(PersistKey(PersistU8, PersistInline, 4, AT(font1)), 1, L"font1"),
     PersistMember(PersistKey(PersistU8, PersistInline, 5, AT(BitField2)), 2, L"BitField2"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 6, AT(AnimationStart)), 3, L"AnimationStart"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 7, AT(dpi)), 1, L"dpi"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 8, AT(Trace), TraceId), 1, L"Trace.list"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 11, AT(textX)), 1, L"textX"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 12, AT(textY)), 1 | Last, L"textY")},
    {&TraceType}};
#undef AT

#define AT(field) offsetof(TNumRecord, field)
// Laid out like the instructions' table, with the colour again stored in 16 and in 32 bits at the
// same offset. The numbers here are counted separately: the name is 2, not 9.
const TPersistedType<7> NumDataType = {
    {NumDataId, sizeof(TNumRecord), 0, PersistFlagLoadInPlace, nullptr, L"TGeometry::CNumData", SaveRecordCB,
     LoadRecordCB, 7, 0},
    {PersistMember(PersistKey(PersistGen, PersistInline, DefMember, AT(def)), 1, L"def"),
     PersistMember(PersistKey(PersistText, PersistInline, 2, AT(name)), GeoNameLength + 1, L"name"),
     PersistMember(PersistKey(PersistU8, PersistInline, 3, AT(BitField1)), 1, L"BitField1"),
     PersistMember(PersistKey(PersistU8, PersistInline, 4, AT(font)), 1, L"font"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 5, AT(x)), 3, L"x"),
     PersistMember(PersistKey(PersistU16, PersistInline, 6, AT(color)), 1 | PersistCountColour, L"color"),
     PersistMember(PersistKey(PersistU32, PersistInline, 7, AT(color)), 1 | Last, L"color")}};
#undef AT

// ---- Lists ----------------------------------------------------------------------------------------

// Appends one element (its length, then its member records) to the list's bytes.
bool AppendElement(CPersistenceMemoryStream &all, const TPersistedTypeBase *desc, void *record) {
  // The element is written to a stream of its own first, because its length has to stand before
  // its bytes. A record of 40 bytes adds 44 to the list.
  CPersistenceMemoryStream one;
  if (SaveMembers(one, desc, record, nullptr) != 0) return false;
  const uint32_t length = uint32_t(one.Length());
  return all.write(&length, 4) && (length == 0 || all.write(one.Bytes(), one.Length()));
}

bool AppendInstruction(CPersistenceMemoryStream &all, const TGeometry::CGeoData &g) {
  TGeoRecord r{};
  r.def = *g.def.get();  // read only while it is written: no reference taken
  // Copies the whole array, so the name in the record must have the same size as the one in the
  // instruction.
  std::memcpy(r.name, g.name, sizeof r.name);
  r.color = g.color;
  r.BitField1 = g.BitField1;
  r.font1 = g.font1;
  r.BitField2 = g.BitField2;
  std::memcpy(r.AnimationStart, g.AnimationStart, sizeof r.AnimationStart);
  r.dpi = g.dpi;
  r.textX = g.textX;
  r.textY = g.textY;
  // The record points into this vector, so it has to live until AppendElement has returned.
  std::vector<TTraceRecord> trace;
  trace.reserve(g.Trace.size());
  // Only the two coordinates are stored; the loader sets the remaining pair of each trace point to
  // zero.
  for (const auto &t : g.Trace) trace.push_back({t.rx, t.ry});
  r.Trace = trace.data();
  r.TraceCount = int64_t(trace.size());
  return AppendElement(all, &GeoDataType, &r);
}

bool AppendNumEntry(CPersistenceMemoryStream &all, const TGeometry::CNumData &n) {
  TNumRecord r{};
  // A bitwise copy that takes no reference, as for the instructions, so the record's definition
  // must not be released here.
  r.def = *n.def.get();
  std::memcpy(r.name, n.name, sizeof r.name);
  r.BitField1 = n.BitField1;
  r.font = n.font;
  std::memcpy(r.x, n.x, sizeof r.x);
  r.color = n.color;
  return AppendElement(all, &NumDataType, &r);
}

// The record bytes of one list member.
uint64_t SaveList(const TGeometry &app, unsigned number, TSaveData *data) {
  const long count = number == GeoListMember ? app.Count() : app.NumCount();
  // An empty list leaves its member out of the file, and the loader then keeps the zero count it
  // started with.
  if (count == 0) return SaveSkipped;
  CPersistenceMemoryStream all;
  // The elements follow the order of the array, which the loader keeps by appending. One element
  // that fails gives up the whole list instead of storing it with a gap.
  for (long i = 0; i < count; ++i) {
    const bool ok =
        number == GeoListMember ? AppendInstruction(all, *app.GeoData[i]) : AppendNumEntry(all, *app.NumData[i]);
    if (!ok) return 1;
  }
  const long size = all.Length();
  *data = {all.TakeBuffer(), size, true};
  return data->data != nullptr ? SaveFilled : 1;
}

uint64_t SaveGeometryCB(int stage, void **object, TPersistedObject *member, TSaveData *data, void *) {
  if (stage != 1 || member == nullptr) return 0;
  const unsigned number = member->member.Number();
  // Members other than the two lists go to the generic writer. The lists are taken from it because
  // their elements own engine values and vectors.
  if (number != GeoListMember && number != NumListMember) return 0;
  return SaveList(*static_cast<const TGeometry *>(*object), number, data);
}

// Reads one element into the staging record; false when its records do not read.
bool LoadElement(const unsigned char *bytes, long length, const TPersistedTypeBase *desc, void *record,
                 long recordSize) {
  CPersistenceMemoryStream element(bytes, length);
  // The size goes along with the address, so the reader knows how far the staging record reaches.
  TPointerSizePair object = {record, recordSize};
  return LoadMembers(element, desc, object, nullptr) == 0;
}

void LoadInstruction(TGeometry &app, const unsigned char *bytes, long length) {
  TGeoRecord r{};
  // These are set before reading, so that a member the element does not have keeps its default,
  // for example in an older file.
  r.BitField1 = GeoDefaultBits1;
  r.font1 = uint8_t(CalcFontSizeIndex());
  r.BitField2 = GeoDefaultBits2;
  r.color = GeoNoColor;
  r.AnimationStart[1] = 1;
  r.AnimationStart[2] = 0.1;
  const bool read = LoadElement(bytes, length, &GeoDataType, &r, sizeof r);
  // An instruction without a definition that reads is no instruction.
  if (read && r.def.word != 0 && !CasIsUndefined(&r.def)) {
    // The stored text may fill all the slots, so the end is forced before the name is used as a
    // string.
    r.name[GeoNameLength] = 0;
    auto *g = new TGeometry::CGeoData(&r.def, r.name, &app);
    g->color = r.color;
    g->BitField1 = r.BitField1;
    g->font1 = r.font1;
    g->BitField2 = r.BitField2;
    std::memcpy(g->AnimationStart, r.AnimationStart, sizeof r.AnimationStart);
    g->dpi = r.dpi;
    g->textX = r.textX;
    g->textY = r.textY;
    // The pointer is tested along with the count, so a count that came without any points reads
    // nothing.
    for (int64_t i = 0; r.Trace != nullptr && i < r.TraceCount; ++i)
      g->Trace.push_back({r.Trace[i].rx, r.Trace[i].ry, {0, 0}});
    // Inserting at the current count appends, which keeps the stored order.
    app.InstructionAddAtPos(g, app.Count());
  }
  // Runs on every path: a record that failed halfway may already hold a definition or trace
  // points. The instruction was given its own copy of the points above.
  CasValueRelease(&r.def);
  free(r.Trace);
}

void LoadNumEntry(TGeometry &app, const unsigned char *bytes, long length) {
  TNumRecord r{};
  r.font = uint8_t(CalcFontSizeIndex());
  r.color = GeoNoColor;
  const bool read = LoadElement(bytes, length, &NumDataType, &r, sizeof r);
  // The same test as for instructions: without a readable definition the entry is dropped, and
  // only the release below remains to be done.
  if (read && r.def.word != 0 && !CasIsUndefined(&r.def)) {
    r.name[GeoNameLength] = 0;
    auto *n = new TGeometry::CNumData(&r.def);
    std::memcpy(n->name, r.name, sizeof n->name);
    n->BitField1 = r.BitField1;
    n->font = r.font;
    std::memcpy(n->x, r.x, sizeof n->x);
    n->color = r.color;
    app.NumDataAdd(n);
  }
  CasValueRelease(&r.def);
}

// The elements of one list member: each a 32-bit length and that many bytes; reading ends at the
// first that does not fit in the record.
void LoadList(TGeometry &app, unsigned number, const unsigned char *data, long size) {
  // At least 4 bytes must be left to read a length. With size 50 and a first length of 20, the
  // second length is read at 24; if it says 30, only 22 bytes remain and the reading stops,
  // keeping the first element.
  for (long pos = 0; data != nullptr && size - pos >= 4;) {
    uint32_t length;
    // Elements have any length, so this position need not be aligned for a 32-bit read; copying
    // the bytes avoids that demand.
    std::memcpy(&length, data + pos, 4);
    pos += 4;
    // Compared as 64-bit unsigned numbers, so a huge length cannot turn negative and pass the
    // test. The cast back to long is made only after this.
    if (uint64_t(length) > uint64_t(size - pos)) break;
    if (number == GeoListMember)
      LoadInstruction(app, data + pos, long(length));
    else
      LoadNumEntry(app, data + pos, long(length));
    // Moves on by the stored length even when the element was dropped, so one unreadable record
    // does not lose those after it.
    pos += long(length);
  }
}

long LoadGeometryCB(TPersistedTypeBase::TLStage stage, TPointerSizePair &object, TPersistedObject *member,
                    const void *data, long size, void *) {
  auto *app = static_cast<TGeometry *>(object.object);
  if (app == nullptr) return 0;
  if (stage == TPersistedTypeBase::LStageBegin) {
    // The block came bytewise from the defaults: it owns nothing yet.
    app->GeoData = nullptr;
    // The counts have to be zero before any member arrives: the test further down loads a list
    // only while its count is 0.
    app->GeoDataCount = 0;
    app->NumData = nullptr;
    app->NumDataCount = 0;
    app->legacyHeader = nullptr;
    app->legacyHeaderSize = 0;
    app->InitPointers();
    return 0;
  }
  if (stage != TPersistedTypeBase::LStageMember || member == nullptr) return 0;
  const unsigned number = member->member.Number();
  if (number != GeoListMember && number != NumListMember) return 0;
  // A list stored twice (a damaged file) adds nothing the first did not.
  if ((number == GeoListMember ? app->Count() : app->NumCount()) == 0)
    LoadList(*app, number, static_cast<const unsigned char *>(data), size);
  // Answered even when a repeated list was ignored, because the generic reader must not fill these
  // pointer arrays itself.
  return LoadHandled;
}

}  // namespace

#define AT(field) offsetof(TGeometry, field)
// The two lists are declared as pointer arrays, but the callbacks write and read their contents.
// The types at the end are those the members refer to by id, so a member with a new struct id
// needs its type added there and the count in the header raised.
const TPersistedType<8, 4> GeometryType = {
    {GeometryTypeId, sizeof(TGeometry), GeometryVersion | GeometryVersion << 16, 0, &TGeometry::defaults, L"TGeometry",
     SaveGeometryCB, LoadGeometryCB, 8, 4},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, AT(dims), DimsId), 2, L"dims"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, AT(flagsForPersistence)), 1, L"flagsForPersistence"),
     PersistMember(PersistKey(PersistStruct, PersistPointerArray, GeoListMember, AT(GeoData), GeoDataId), 1,
                   L"GeoData.list"),
     PersistMember(PersistKey(PersistStruct, PersistPointerArray, NumListMember, AT(NumData), NumDataId), 1,
                   L"NumData.list"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 5, AT(Mouserx)), 2, L"Mouserx"),
     PersistMember(PersistKey(PersistS32, PersistInline, 6, AT(NumViewData)), 3, L"NumViewData"),
     PersistMember(PersistKey(PersistS32, PersistInline, 7, AT(SymbViewData)), 3, L"SymbViewData"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 8, AT(background), ImageId), 1 | Last, L"background")},
    {&DimsType, &GeoDataType, &NumDataType, ImageAsBackgroundPersistedType}};
#undef AT
