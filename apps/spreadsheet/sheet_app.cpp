/*
 * Defines the Spreadsheet app type: how its data block is stored, how older files are read, and
 * the callbacks for its variables and objects. Data in the current form is filled in through
 * SheetType, and SheetLoadCB then sanitizes it. The older raw form arrives chunk by chunk in
 * ReadOlderChunk, which keeps the main record in legacy until FinishLegacy frees it and sanitizes.
 * SheetOf completes such a load before it hands out the sheet, so code that needs a sound sheet
 * should go through it. The table of named cells lives in the app's live data, outside the stored
 * block.
 */
#include "apps/spreadsheet/sheet_app.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/core_app.h"
#include "kit/form/app_mode_page.h"
#include "apps/spreadsheet/sheet_funcs.h"
#include "apps/spreadsheet/sheet_live.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "apps/spreadsheet/sheet_vars.h"
#include "apps/spreadsheet/sheet_view.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"

namespace spreadsheet {

namespace {

using TCell = TSpreadsheet::TCell;
using TCells = TSpreadsheet::TCells;
using TPlotDef = TSpreadsheet::TPlotDef;

constexpr unsigned SheetTypeId = 4616, CellTypeId = 102, PlotTypeId = 103;
constexpr uint32_t Version = 6 | 6u << 16;
constexpr uint32_t Last = PersistCountLast;
constexpr uint64_t Hold = PersistKeyHoldObjects;

#define AT(m) offsetof(TCell, m)
constexpr TPersistedType<10> CellType = {
    {CellTypeId, sizeof(TCell), 0, 0, &TSpreadsheet::EmptyCell, L"TSpreadsheet::TCell", nullptr, nullptr, 10, 0},
    {PersistMember(PersistKey(PersistObject, PersistInline, 1, AT(content), 0, Hold), 1, L"content"),
     PersistMember(PersistKey(PersistU16, PersistInline, 2, AT(Row)), 2, L"Row"),
     PersistMember(PersistKey(PersistS16, PersistInline, 3, AT(size)), 1, L"size"),
     PersistMember(PersistKey(PersistText, PersistInline, 4, AT(Name)), uint32_t(NameRoom), L"Name"),
     PersistMember(PersistKey(PersistS8, PersistInline, 5, AT(NumberFormat)), 2, L"NumberFormat"),
     PersistMember(PersistKey(PersistS8, PersistInline, 6, AT(font)), 1, L"font"),
     PersistMember(PersistKey(PersistU8, PersistInline, 7, AT(FlagsBitField)), 1, L"FlagsBitField"),
     PersistMember(PersistKey(PersistU32, PersistInline, 8, AT(Background)), 2 | PersistCountColour, L"Background"),
     PersistMember(PersistKey(PersistU32, PersistInline, 9, AT(Background)), 2 | Last, L"Background")}};
#undef AT

const TPlotDef DefaultPlotDef = [] {
  // The braces zero the whole record first, so Source starts as null and Type and SubType as 0.
  TPlotDef d{};
  wcscpy(d.Name, L"No Name");
  wcscpy(d.XAxis, L"X");
  wcscpy(d.YAxis, L"Y");
  const uint32_t colors[5] = {0xFF0000, 0x0000FF, 0xFF00FF, 0x008000, 0xFFFF00};
  memcpy(d.Colors, colors, sizeof colors);
  return d;
}();

#define AT(m) offsetof(TPlotDef, m)
constexpr TPersistedType<8> PlotType = {
    {PlotTypeId, sizeof(TPlotDef), 0, 0, &DefaultPlotDef, L"TSpreadsheet::TPlotDef", nullptr, nullptr, 8, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, AT(Name)), 32, L"Name"),
     PersistMember(PersistKey(PersistText, PersistInline, 2, AT(XAxis)), 32, L"XAxis"),
     PersistMember(PersistKey(PersistText, PersistInline, 3, AT(YAxis)), 32, L"YAxis"),
     PersistMember(PersistKey(PersistObject, PersistInline, 4, AT(Source), 0, Hold), 1, L"Source"),
     PersistMember(PersistKey(PersistU32, PersistInline, 5, AT(Type)), 1, L"Type"),
     PersistMember(PersistKey(PersistU32, PersistInline, 6, AT(SubType)), 1, L"SubType"),
     PersistMember(PersistKey(PersistU32, PersistInline, 7, AT(Colors)), 5 | PersistCountColour, L"Colors"),
     PersistMember(PersistKey(PersistU32, PersistInline, 8, AT(Colors)), 5 | Last, L"Colors")}};
#undef AT

// After the members are read the sheet is made sound; every other stage takes the default.
long SheetLoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                 TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if (stage == TPersistedTypeBase::LStageEnd && object.object != nullptr)
    Sanitize(*static_cast<TSpreadsheet *>(object.object));
  return 0;
}

#define AT(m) offsetof(TSpreadsheet, m)
// Members not listed here, such as selectionActive, the value cache and the evaluation stack, are
// not stored. The counted members rely on the struct's layout: in TCells, and for PlotDef, the
// count lies directly after the pointer.
constexpr TPersistedType<11, 2> SheetType = {
    {SheetTypeId, sizeof(TSpreadsheet), Version, 0, &TSpreadsheet::defaults, L"TSpreadsheet", nullptr, SheetLoadCB, 11,
     2},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(FirstRow)), 4, L"FirstRow"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(beginRow)), 4, L"beginRow"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 3, AT(Sheet), CellTypeId), 1, L"Sheet"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(MaxRowCell)), 2, L"MaxRowCell"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 5, AT(Cols), CellTypeId), 0, L"Cols"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 6, AT(Rows), CellTypeId), 0, L"Rows"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 7, AT(Cells), CellTypeId), 0, L"Cells"),
     PersistMember(PersistKey(PersistS32, PersistInline, 8, AT(ColWidth)), 2, L"ColWidth"),
     PersistMember(PersistKey(PersistS32, PersistInline, 9, AT(scrollOffsetX)), 2, L"scrollOffsetX"),
     PersistMember(PersistKey(PersistU8, PersistInline, 10, AT(flagsForPersistence)), 1, L"flagsForPersistence"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 11, AT(PlotDef), PlotTypeId), 0 | Last, L"PlotDef")},
    {&CellType, &PlotType}};
#undef AT

// ---- Sanitizing ---------------------------------------------------------------------------------

long Clamp(long v, long lo, long hi) { return v < lo ? lo : (v > hi ? hi : v); }

void SoundRecord(TCell &c) {
  // Names are read as C strings later on, for instance by NamedRecords, so a terminator is forced
  // whatever was loaded.
  c.Name[NameRoom - 1] = 0;
  if (c.size < -1) c.size = -1;
}

// Keeps the records of the list that belong in it, sorted, each position once (the first kept).
void SanitizeList(TCells &list, bool (*belongs)(long row, long col)) {
  // A count without an array, or a negative one, cannot be walked; the list becomes empty.
  if (list.count < 0 || (list.count > 0 && list.cells == nullptr)) {
    list.count = 0;
    return;
  }
  // The key holds the row above the column, so (2, 3) gives 0x00020003 and sorts before (3, 1),
  // the order that TCells promises. A stable sort keeps repeated positions in their loaded order,
  // which is what makes the first one win below.
  std::stable_sort(list.cells, list.cells + list.count, [](const TCell &a, const TCell &b) {
    return (uint32_t(a.Row[0]) << 16 | a.Row[1]) < (uint32_t(b.Row[0]) << 16 | b.Row[1]);
  });
  int64_t kept = 0;
  for (int64_t i = 0; i < list.count; ++i) {
    TCell &c = list.cells[i];
    const bool repeat = kept > 0 && list.cells[kept - 1].Row[0] == c.Row[0] && list.cells[kept - 1].Row[1] == c.Row[1];
    if (repeat || !belongs(c.row(), c.col())) {
      // A dropped record still owns its content, which has to be released before its slot is
      // overwritten or cut off.
      c.ClearContent();
      continue;
    }
    SoundRecord(c);
    // The plain copy hands the content reference to the new slot. Slots from kept onwards may
    // still hold the same pointers, so count must be cut to kept before anything walks the list
    // again.
    if (kept != i) list.cells[kept] = c;
    ++kept;
  }
  list.count = kept;
  // Brings the array back to the power-of-two room that insertions and deletions assume.
  list.Fit();
}

// ---- The older raw form -------------------------------------------------------------------------

uint16_t U16(const unsigned char *p) { return uint16_t(p[0] | p[1] << 8); }
int32_t S32(const unsigned char *p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}
void PutU32(unsigned char *p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
}

// A 16-bit colour of the older form: 0x8000 unset, else 5 bits each of red, green and blue.
uint32_t WidenColor(uint16_t v) {
  if (v == 0x8000) return ColorUnset;
  // Repeats the top three bits below the five, so that the full range is reached: 31 becomes 255,
  // 16 becomes 132 and 0 stays 0. A unit of 0x7C00 thus widens to 0xFF0000.
  auto widen = [](uint32_t five) { return (five << 3) | (five >> 2); };
  return widen(v >> 10 & 31) << 16 | widen(v >> 5 & 31) << 8 | widen(v & 31);
}

// One 36-byte record of the older form, each 16-bit unit of its name and colours widened.
void ReadLegacyCell(const unsigned char *p, TCell &c) {
  // The record's first four bytes are not read and content keeps its value; ReadOlderChunk stores
  // the content from a later chunk.
  TZQObj *content = c.content;
  c.Row[0] = U16(p + 4);
  c.Row[1] = U16(p + 6);
  c.size = int16_t(U16(p + 8));
  // The name takes bytes 10 to 27, nine little-endian units, and the last one is overwritten with
  // the terminator.
  for (long i = 0; i < NameRoom; ++i) c.Name[i] = wchar_t(U16(p + 10 + 2 * i));
  c.Name[NameRoom - 1] = 0;
  c.NumberFormat[0] = int8_t(p[28]);
  c.NumberFormat[1] = int8_t(p[29]);
  c.font = int8_t(p[30]);
  c.FlagsBitField = p[31];
  c.Background[0] = WidenColor(U16(p + 32));
  c.Background[1] = WidenColor(U16(p + 34));
  c.content = content;
}

// The order columns, rows, cells is that of chunks 2 to 4 and also that of the content chunks
// after them.
TCells *LegacyList(TSpreadsheet &s, long k) { return k == 0 ? &s.Cols : (k == 1 ? &s.Rows : &s.Cells); }

TZQObj *ReadImage(const unsigned char *bytes, long size) {
  if (bytes == nullptr || size <= 0) return nullptr;
  long remaining = size;
  const unsigned char *p = bytes;
  TZQObj *o = NewFromMem2(remaining, p);
  // An image that yields an error object counts as no content, so one unreadable record does not
  // put an error into its cell.
  if (o != nullptr && o->IsError()) {
    zqObj::Discard(o);
    return nullptr;
  }
  return o;
}

// The older raw form's chunks: 0 the main record, 1 the sheet record's content, 2 to 4 the header
// and cell lists, then each record's content.
bool ReadOlderChunk(TSpreadsheet &s, long chunk, const unsigned char *bytes, long size) {
  if (size < 0) size = 0;
  if (chunk == 0) {
    // The main record is copied because later chunks take their counts from it. At least one byte
    // is allocated, so that a non-null legacy can mean that a load is under way, even for an empty
    // record.
    free(s.legacy);
    s.legacy = static_cast<unsigned char *>(malloc(size_t(size > 0 ? size : 1)));
    if (s.legacy == nullptr) return false;
    if (size > 0) memcpy(s.legacy, bytes, size_t(size));
    s.legacySize = size;
    return true;
  }
  if (s.legacy == nullptr) return false;
  // A main record of another size cannot be decoded at the fixed offsets below; the load is closed
  // and the sheet sanitized as it stands.
  if (s.legacySize != LegacyMainSize && s.legacySize != MendedMainSize) {
    FinishLegacy(s);
    return false;
  }
  const unsigned char *m = s.legacy;
  if (chunk == 1) {
    // Bytes 0 to 15 hold the four FirstRow values and bytes 16 to 31 the four beginRow values.
    // They are taken unchecked here; Sanitize clamps them when the load finishes.
    for (int k = 0; k < 4; ++k) {
      s.FirstRow[k] = S32(m + 4 * k);
      s.beginRow[k] = S32(m + 16 + 4 * k);
    }
    s.selectionActive = m[32];
    ReadLegacyCell(m + 36, s.Sheet);
    s.MaxRowCell[0] = S32(m + 72);
    s.MaxRowCell[1] = S32(m + 76);
    s.ColWidth[0] = S32(m + 104);
    s.ColWidth[1] = S32(m + 108);
    s.scrollOffsetX[0] = S32(m + 128);
    s.scrollOffsetX[1] = S32(m + 132);
    s.flagsForPersistence = m[136] & (SheetMoveDown | SheetTemporarySelection);
    zqObj::Store(s.Sheet.content, ReadImage(bytes, size));
    return true;
  }
  if (chunk <= 4) {
    const long k = chunk - 2;
    // Each list has a count word and a capacity word, at 80 and 82 for columns, 88 and 90 for
    // rows, 96 and 98 for cells. The chunk is as long as the capacity, not the count: 5 records
    // with room for 8 fill 8 slots, of which the first 5 are read.
    const long count = U16(m + 80 + 8 * k), capacity = U16(m + 82 + 8 * k);
    if (size != LegacyCellSize * capacity || capacity < count) return false;
    TCells *list = LegacyList(s, k);
    // Contents of a list that is already there are released first, since its slots are about to be
    // overwritten.
    for (int64_t i = 0; i < list->count; ++i) list->cells[i].ClearContent();
    auto *cells = static_cast<TCell *>(realloc(list->cells, size_t(count > 0 ? count : 1) * sizeof(TCell)));
    if (cells == nullptr) return false;
    list->cells = cells;
    list->count = count;
    for (long i = 0; i < count; ++i) {
      // Memory from realloc is not initialised, and ReadLegacyCell leaves content alone, so the
      // record must start as a copy of EmptyCell.
      cells[i] = TSpreadsheet::EmptyCell;
      ReadLegacyCell(bytes + LegacyCellSize * i, cells[i]);
    }
    return true;
  }
  // Content chunks run through the three lists in turn. With 2 columns, 1 row and 3 cells, chunks
  // 5 and 6 are the columns, 7 the row and 8 to 10 the cells; chunk 11 falls past them all and
  // finishes the load.
  long k = chunk - 5;
  for (long l = 0; l < 3; ++l) {
    TCells *list = LegacyList(s, l);
    if (k < list->count) {
      zqObj::Store(list->cells[k].content, ReadImage(bytes, size));
      return true;
    }
    k -= long(list->count);
  }
  FinishLegacy(s);
  return false;
}

// The three tests do not overlap: a header has a 0 in one coordinate, a cell in neither. Position
// (0, 0) passes none of them, so a sheet record that strayed into a list is dropped.
bool InCells(long r, long c) { return r >= 1 && r <= MaxRows && c >= 1 && c <= MaxCols; }
bool InRows(long r, long c) { return r >= 1 && r <= MaxRows && c == 0; }
bool InCols(long r, long c) { return r == 0 && c >= 1 && c <= MaxCols; }

// ---- Named-cell variables -----------------------------------------------------------------------

TSheetListing *ListingOf(CApp *app) {
  const TSheetLive *live = LiveOf<TSheetLive>(app, false);
  return live != nullptr ? live->listing.get() : nullptr;
}

void FreeListing(CApp *app) {
  if (TSheetLive *live = LiveOf<TSheetLive>(app, false)) live->listing.reset();
}

std::vector<std::wstring> NamedRecords(const TSpreadsheet &s) {
  std::vector<std::wstring> names;
  // Cells come first, then rows, then columns, each list from its end. AppDataCallback compares
  // whole name lists, so a changed order counts as a change too.
  for (const TCells *list : {&s.Cells, &s.Rows, &s.Cols})
    for (int64_t i = list->count - 1; i >= 0; --i)
      if (list->cells[i].Name[0] != 0) names.emplace_back(list->cells[i].Name);
  return names;
}

// ---- The type -----------------------------------------------------------------------------------

const TVarGroup VarGroups[] = {VariableGroup, ModesVarsGroup};

void OnFreeApp(CApp *app) {
  FreeListing(app);
  // The data is taken directly from the record, not through SheetOf, which could start sanitizing
  // a block that is about to be released.
  if (auto *s = static_cast<TSpreadsheet *>(app->record.data)) s->OnFree();
}

// Reports the objects the block refers to: record contents, cached values and plot sources. A new
// field that holds an object has to be added here as well as to OnFree. Null and the special zero
// object are passed over, so free cache entries need no test of their own.
void VisitObjects(CApp *app, void (*f)(TZQObj *obj, void *context), void *context) {
  auto *s = static_cast<TSpreadsheet *>(app->record.data);
  if (s == nullptr || f == nullptr) return;
  auto visit = [&](TZQObj *o) {
    if (!IsNothing(o)) f(o, context);
  };
  visit(s->Sheet.content);
  for (const TCells *list : {&s->Cols, &s->Rows, &s->Cells})
    for (int64_t i = 0; i < list->count; ++i) visit(list->cells[i].content);
  for (long i = 0; s->cache != nullptr && i < s->cacheCount; ++i) visit(s->cache[i].value);
  for (int64_t i = 0; i < s->plotCount; ++i) visit(s->PlotDef[i].Source);
}

// The grid is the Numeric view, which the app opens on; no Symbolic, Plot or Plot Setup view (the
// Plot row carries the Symbolic title, and the sixth row, in place of Numeric Setup, is a second
// Plot Setup row).
constexpr std::array<TViewFacts, 6> Views = {{
    {ViewSymb, nullptr, nullptr, PresetViewHelp},
    {ViewPlot, nullptr, nullptr, PresetViewHelp, ViewTitles::Symbolic},
    {ViewNum, NumStart, NumExit, 216},
    {ViewSymbSetup, startStandardSymbSetup, exitStandardSymbSetup, 0x13},
    {ViewPlotSetup, nullptr, nullptr, PresetViewHelp},
    {ViewPlotSetup, nullptr, nullptr, PresetViewHelp},
}};
// Ties the app to its parts: record describes the current stored form, while BadFileVersion and
// readPart take care of older files.
constexpr TCoreFacts<TSpreadsheet> Facts = {
    .app = {.type = AppType, .nameId = 0x1666, .helpId = 387},
    .examId = 216,
    .viewExamId = 16,
    .firstView = kViewNum,
    .record = &SheetType,
    .varGroups = VarGroups,
    .funcGroups = {&FunctionGroup, 1},
    .nameHook = CanYouMakeSenseOfCB,
    .readPart = ReadOlderChunk,
    .BadFileVersion = BadFileVersion,
    .OnFree = OnFreeApp,
    .GetAppDataCB = AppDataCallback,
    .visitor = VisitObjects,
};
using App = TCoreApp<TSpreadsheet, Facts, Views>;

}  // namespace

const TApp AppSpreadsheet = App::Record();
const TPersistedTypeBase *const SheetRecord = &SheetType;

void SpreadsheetAppInstall() { InstallAppOnce(AppSpreadsheet); }

TSpreadsheet *SheetOf(CApp *app) {
  TSpreadsheet *s = App::DataOf(app);
  // A main record still held here means that the chunks ended before FinishLegacy ran. Finishing
  // now gives the caller sorted lists and clamped positions; as legacy is then null, it happens
  // once per load.
  if (s != nullptr && s->legacy != nullptr) FinishLegacy(*s);
  return s;
}

TSpreadsheet *CurrentSheet() { return SheetOf(CurrentApp()); }

void MarkChanged(CApp *app) {
  if (app != nullptr) app->state |= AppStateSave | AppStatePlot;
}

// The lists are put in order first, because RecalcMaxRowCol at the end works from their records;
// the stored MaxRowCell is replaced by its result.
void Sanitize(TSpreadsheet &s) {
  SanitizeList(s.Cols, InCols);
  SanitizeList(s.Rows, InRows);
  SanitizeList(s.Cells, InCells);
  s.Sheet.Row[0] = s.Sheet.Row[1] = 0;
  SoundRecord(s.Sheet);
  // The first visible row and column start at 1, whereas the cursor may be 0 in either coordinate,
  // which puts it on a header.
  s.FirstRow[0] = int32_t(Clamp(s.FirstRow[0], 1, MaxRows));
  s.FirstRow[1] = int32_t(Clamp(s.FirstRow[1], 1, MaxCols));
  s.FirstRow[2] = int32_t(Clamp(s.FirstRow[2], 0, MaxRows));
  s.FirstRow[3] = int32_t(Clamp(s.FirstRow[3], 0, MaxCols));
  // Even indexes are rows and odd ones columns, for the anchor and the end alike.
  for (int k = 0; k < 4; ++k) s.beginRow[k] = int32_t(Clamp(s.beginRow[k], 0, k % 2 == 0 ? MaxRows : MaxCols));
  s.selectionActive = 0;
  s.scrollOffsetX[0] = int32_t(Clamp(s.scrollOffsetX[0], -4096, 0));
  s.scrollOffsetX[1] = int32_t(Clamp(s.scrollOffsetX[1], -4096, 0));
  // The lower bound -1 is a valid value, the automatic size.
  s.ColWidth[0] = int32_t(Clamp(s.ColWidth[0], -1, 300));
  s.ColWidth[1] = int32_t(Clamp(s.ColWidth[1], -1, 120));
  s.flagsForPersistence &= SheetMoveDown | SheetTemporarySelection;
  if (s.plotCount < 0 || (s.plotCount > 0 && s.PlotDef == nullptr)) {
    s.plotCount = 0;
    s.PlotDef = nullptr;
  }
  for (int64_t i = 0; i < s.plotCount; ++i) {
    s.PlotDef[i].Name[31] = s.PlotDef[i].XAxis[31] = s.PlotDef[i].YAxis[31] = 0;
  }
  s.RecalcMaxRowCol();
}

void FinishLegacy(TSpreadsheet &s) {
  // Clearing legacy marks the load as over: SheetOf will not come here again, and ReadOlderChunk
  // refuses chunks until a new chunk 0.
  free(s.legacy);
  s.legacy = nullptr;
  s.legacySize = 0;
  Sanitize(s);
}

// Mends a version 3 file whose main record has the short size: a zeroed gap is inserted behind
// that record to bring it to MendedMainSize, one of the two sizes ReadOlderChunk accepts. On
// false, data and size are as they were.
bool BadFileVersion(void *&data, long &size, int32_t version) {
  // The header (24 bytes), the first chunk's size word, then the main record.
  constexpr long SizeWord = 24, RecordEnd = SizeWord + 4 + ShortMainSize, Gap = MendedMainSize - ShortMainSize;
  auto *bytes = static_cast<unsigned char *>(data);
  if (version != 3 || bytes == nullptr || size < RecordEnd || S32(bytes + SizeWord) != int32_t(ShortMainSize))
    return false;
  // The buffer must come from malloc. When realloc fails the caller's block is still valid; when
  // it succeeds the old pointer is dead, so nothing may return between here and the assignment to
  // data.
  auto *grown = static_cast<unsigned char *>(realloc(bytes, size_t(size + Gap)));
  if (grown == nullptr) return false;
  // The chunks behind the main record move up before the gap is zeroed, or they would be
  // overwritten; source and target can overlap, hence memmove.
  memmove(grown + RecordEnd + Gap, grown + RecordEnd, size_t(size - RecordEnd));
  memset(grown + RecordEnd, 0, size_t(Gap));
  // The version and the first chunk's size word must agree with the longer record, or the reader
  // would cut the chunks at the wrong place.
  PutU32(grown + 4, 6);
  PutU32(grown + SizeWord, uint32_t(MendedMainSize));
  data = grown;
  size += Gap;
  return true;
}

long AppDataCallback(CApp *app, TBaseApp::TCallBackType kind, void **out, long, void **) {
  TSpreadsheet *s = SheetOf(app);
  if (s == nullptr) return -1;
  // Release answers 1 when there was a listing to free and -1 otherwise.
  if (kind == TBaseApp::VarGroupRelease) {
    const bool had = ListingOf(app) != nullptr;
    FreeListing(app);
    return had ? 1 : -1;
  }
  if (kind != TBaseApp::VarGroupCount && kind != TBaseApp::VarGroupTable) return -1;
  std::vector<std::wstring> names = NamedRecords(*s);
  // Without named records the answer is -1 for both the count and the table.
  if (names.empty()) return -1;
  if (kind == TBaseApp::VarGroupCount) return 3;
  TSheetListing *l = ListingOf(app);
  // The listing is rebuilt when the names differ and is otherwise reused, so pointers given out
  // earlier stay valid while the names stay the same. A rebuild frees the old groups and rows.
  if (l == nullptr || l->names != names) {
    TSheetLive *live = SheetLiveOf(app);
    live->listing = std::make_unique<TSheetListing>();
    l = live->listing.get();
    // The names must reach their final place before the rows are filled, because each row keeps a
    // pointer into its string. Growing or changing names afterwards would leave those pointers
    // dangling.
    l->names = std::move(names);
    l->rows.resize(l->names.size());
    for (size_t i = 0; i < l->names.size(); ++i) {
      TZQVarFuncDef &row = l->rows[i];
      row = TZQVarFuncDef{};
      row.name = l->names[i].c_str();
      row.flags = VarFuncVariable;
      row.owner = app;
    }
    // The named cells form the first group, followed by the app's two fixed groups; the returned 3
    // counts them.
    l->groups[0] = {5653, {long(l->rows.size()), l->rows.data()}, 0};
    l->groups[1] = VarGroups[0];
    l->groups[2] = VarGroups[1];
  }
  if (out != nullptr) *out = l->groups;
  return 3;
}

long GetMaxRows() {
  const TSpreadsheet *s = CurrentSheet();
  // A loaded sheet reports at least 1 even when it is empty, so 0 means that the current app has
  // no sheet.
  return s != nullptr ? s->MaxRow() : 0;
}

long GetMaxColumns() {
  const TSpreadsheet *s = CurrentSheet();
  return s != nullptr ? s->MaxCol() : 0;
}

}  // namespace spreadsheet
