// The descriptors of "calc.zqsettings" and "calc.zqvars", and the loading and saving of the
// calculator's state through them.
//
// The calculator's state is spread over CCalcState, CalcServices and CCalc; a save gathers it
// into a plain record laid out as the file's members describe (TCalcFile, no ownership), and a
// load fills a fresh record whose buffers and objects are then handed to the calculator.
#include "calc/core/state_files.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "kit/core/safe_write.h"
#include "calc/core/calc.h"
#include "link/link.h"
#include "calc/core/settings.h"
#include "calc/core/views.h"
#include "cas/home_state.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"
#include "runtime/filestore.h"
#include "runtime/retained_settings.h"
#include "widgets/cmdline/command_line.h"

namespace {

// An array with its length, as the counted members of the descriptors expect it. It does not say
// who owns the items: a save lends them, a load allocates them.
struct TCounted {
  void *items;
  int64_t count;
};

// The contents of the settings file in one record. When saving, its pointers are borrowed from the
// calculator and must not be released through it. When loading, they belong to the record until
// the calculator takes them, and FreeLoaded releases the rest.
struct TCalcFile {
  wchar_t *CommandLineSavedText;
  wchar_t *ucmd[4];
  wchar_t *LastCasCmd;
  wchar_t *LastAlgCmd;
  wchar_t *LastRPNCmd;
  TZQObj *stacko[CalcHistorySize];
  TZQObj *RPNstacko[CalcHistorySize];
  void *Clipboard_N;
  TZQObj *LastArgs;
  TCounted pollList;
  uint32_t pollDialog;
  void *pollBlock;
  TCounted notes;
  int32_t ViewStart[2];
  TCalcDataFile calcData;
  TZQObj *Ans;
  TZQObj *Z0Z9[CalcSlotVarCount];
  TZQObj *RARZT[CalcRealVarCount];
  TCounted programs;  // wchar_t *[]
  TCounted apps;      // wchar_t *[]
  uint64_t CasStateSeal;
};

constexpr uint64_t Hold = PersistKeyHoldObjects;
constexpr uint32_t Last = PersistCountLast;
constexpr uint32_t SelfSized = PersistCountSelfSized;
// Items of the history and the numbered variables each behind its length: a damaged one is skipped.
constexpr uint32_t Framed = PersistCountFramed;

// The ids need to differ only within one file's set of descriptors: CalcDataId and VarId are both
// 1, but the first belongs to the settings file and the second to the variables file.
enum : unsigned { CalcFileId = 0, CalcDataId = 1, NoteId = 2, VarId = 1 };

#define AT(field) offsetof(TCalcDataFile, field)
// The third argument of each key is the member's number, which is independent of its place in the
// table and has gaps (11, 12 and 17). Members given as bytes count bytes, not elements: theme is
// 12 colours of 4 bytes, hence 48. For the name, 31 of 32 characters are described, which leaves
// room for the terminator. If PrgAlphaSort lies at offset p, the three flag words cover p to p+3,
// p+1 to p+4 and p+2 to p+5, the last byte being UserKeys.
const TPersistedType<30> CalcDataType = {
    {CalcDataId, sizeof(TCalcDataFile), 0, 0, &defcalc, L"TCalcData", nullptr, nullptr, 30, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, AT(contrast)), 1, L"contrast"),
     PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(NumberSeparator)), 1, L"NumberSeparator"),
     PersistMember(PersistKey(PersistU32, PersistInline, 3, AT(AutoPowerOffTime)), 1, L"AutoPowerOffTime"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(ComplexBitField)), 1, L"ComplexBitField"),
     PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(angleMode)), 1, L"angleMode"),
     PersistMember(PersistKey(PersistS32, PersistInline, 6, AT(displayMode)), 1, L"displayMode"),
     PersistMember(PersistKey(PersistS32, PersistInline, 7, AT(displayPrecision)), 1, L"displayPrecision"),
     PersistMember(PersistKey(PersistU32, PersistInline, 8, AT(CurrentLanguage)), 1, L"CurrentLanguage"),
     PersistMember(PersistKey(PersistU8, PersistInline, 9, AT(themeIndexBitField)), 1, L"themeIndexBitField"),
     PersistMember(PersistKey(PersistU8, PersistInline, 10, AT(theme)), 48, L"theme"),
     PersistMember(PersistKey(PersistU64, PersistInline, 13, AT(RandomSeed)), 1, L"RandomSeed"),
     PersistMember(PersistKey(PersistU8, PersistInline, 14, AT(savedChooseInfo)), 24, L"savedChooseInfo"),
     PersistMember(PersistKey(PersistS32, PersistInline, 15, AT(CommandLineSavedFirstChar)), 1,
                   L"CommandLineSavedFirstChar"),
     PersistMember(PersistKey(PersistS32, PersistInline, 16, AT(CommandLineSavedCursor)), 1, L"CommandLineSavedCursor"),
     PersistMember(PersistKey(PersistU32, PersistInline, 18, AT(VariousFlagsBitField)), 1, L"VariousFlagsBitField"),
     PersistMember(PersistKey(PersistU32, PersistInline, 19, AT(stackSize)), 1, L"stackSize"),
     PersistMember(PersistKey(PersistU32, PersistInline, 20, AT(RPNstackSize)), 1, L"RPNstackSize"),
     PersistMember(PersistKey(PersistU8, PersistInline, 21, AT(stackProperty)), 1024, L"stackProperty"),
     PersistMember(PersistKey(PersistU8, PersistInline, 22, AT(RPNstackProperty)), 1024, L"RPNstackProperty"),
     PersistMember(PersistKey(PersistU32, PersistInline, 23, AT(SystemFont)), 1, L"SystemFont"),
     PersistMember(PersistKey(PersistText, PersistInline, 24, AT(name)), 31, L"name"),
     PersistMember(PersistKey(PersistU8, PersistInline, 25, AT(footing)), 168, L"footing"),
     PersistMember(PersistKey(PersistU32, PersistInline, 26, AT(PrgAlphaSort)), 1, L"PrgAlphaSort"),
     PersistMember(PersistKey(PersistU32, PersistInline, 27, AT(NoteAlphaSort)), 1, L"NoteAlphaSort"),
     PersistMember(PersistKey(PersistU32, PersistInline, 28, AT(HomeScreenCas)), 1, L"HomeScreenCas"),
     PersistMember(PersistKey(PersistS8, PersistInline, 29, AT(IntegerBits)), 2, L"IntegerBits"),
     PersistMember(PersistKey(PersistU8, PersistInline, 30, AT(UserKeys)), 1, L"UserKeys"),
     PersistMember(PersistKey(PersistS32, PersistInline, 31, AT(DeltaSeconds)), 2, L"DeltaSeconds"),
     PersistMember(PersistKey(PersistU8, PersistInline, 32, AT(ClockDisplayBitField)), 1, L"ClockDisplayBitField"),
     PersistMember(PersistKey(PersistS32, PersistInline, 33, AT(ListsFont)), 4 | Last, L"ListsFont")}};
#undef AT

// The three flags stored as 32-bit words read the bytes after them: IntegerBits and UserKeys
// must follow within the record.
static_assert(offsetof(TCalcDataFile, HomeScreenCas) + 4 == offsetof(TCalcDataFile, UserKeys) + 1,
              "HomeScreenCas's word ends with UserKeys");

static_assert(sizeof(TNoteRecord) == 152, "a note record is 152 bytes");
// Only the name of a note is described; fileSize, data and changed are set afresh by
// ReconcileNotes after a load.
const TPersistedType<1> NoteType = {
    {NoteId, sizeof(TNoteRecord), 0, 0, nullptr, L"CNoteData", nullptr, nullptr, 1, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(TNoteRecord, name), NoteId), 32 | Last,
                   L"name")}};

#define AT(field) offsetof(TCalcFile, field)
// The root of the settings file. Its offsets refer to TCalcFile, so the record and this table must
// change together. The nested settings and the notes refer by id to the two descriptors listed at
// the end.
const TPersistedType<24, 2> CalcFileType = {
    {CalcFileId, sizeof(TCalcFile), 0, PersistFlagLoadInPlace, nullptr, L"CCalc", nullptr, nullptr, 24, 2},
    {PersistMember(PersistKey(PersistText, PersistPointer, 1, AT(CommandLineSavedText)), 0, L"CommandLineSavedText"),
     PersistMember(PersistKey(PersistText, PersistPointer, 2, AT(ucmd[0])), 0, L"ucmd1"),
     PersistMember(PersistKey(PersistText, PersistPointer, 3, AT(ucmd[1])), 0, L"ucmd2"),
     PersistMember(PersistKey(PersistText, PersistPointer, 4, AT(ucmd[2])), 0, L"ucmd3"),
     PersistMember(PersistKey(PersistText, PersistPointer, 5, AT(ucmd[3])), 0, L"ucmd4"),
     PersistMember(PersistKey(PersistText, PersistPointer, 6, AT(LastCasCmd)), 0, L"LastCasCmd"),
     PersistMember(PersistKey(PersistText, PersistPointer, 7, AT(LastAlgCmd)), 0, L"LastAlgCmd"),
     PersistMember(PersistKey(PersistText, PersistPointer, 8, AT(LastRPNCmd)), 0, L"LastRPNCmd"),
     PersistMember(PersistKey(PersistObject, PersistInline, 9, AT(stacko), 0, Hold), CalcHistorySize | Framed,
                   L"stacko"),
     PersistMember(PersistKey(PersistObject, PersistInline, 10, AT(RPNstacko), 0, Hold), CalcHistorySize | Framed,
                   L"RPNstacko"),
     PersistMember(PersistKey(PersistU8, PersistPointer, 11, AT(Clipboard_N)), 8 | SelfSized, L"Clipboard_N"),
     PersistMember(PersistKey(PersistObject, PersistInline, 12, AT(LastArgs), 0, Hold), 1, L"LastArgs"),
     PersistMember(PersistKey(PersistU8, PersistCounted, 20, AT(pollList)), 0, L"pql.AgregatedData.list"),
     PersistMember(PersistKey(PersistU32, PersistInline, 21, AT(pollDialog)), 1, L"pql.CurrentDialog"),
     PersistMember(PersistKey(PersistU8, PersistPointer, 27, AT(pollBlock)), 72 | SelfSized, L"Pql.pq"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 16, AT(notes), NoteId), 0, L"NotesList"),
     PersistMember(PersistKey(PersistS32, PersistInline, 17, AT(ViewStart)), 2, L"ViewStart"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 18, AT(calcData), CalcDataId), 1, L"calcData"),
     PersistMember(PersistKey(PersistObject, PersistInline, 19, AT(Ans), 0, Hold), 1, L"Ans"),
     PersistMember(PersistKey(PersistObject, PersistInline, 22, AT(Z0Z9), 0, Hold), CalcSlotVarCount | Framed, L"Z0Z9"),
     PersistMember(PersistKey(PersistObject, PersistInline, 23, AT(RARZT), 0, Hold), CalcRealVarCount | Framed,
                   L"RARZT"),
     PersistMember(PersistKey(PersistText, PersistPointerArray, 25, AT(programs)), 0, L"ProgramsChronological"),
     PersistMember(PersistKey(PersistText, PersistPointerArray, 26, AT(apps)), 0, L"AppsChronological"),
     PersistMember(PersistKey(PersistU64, PersistInline, 40, AT(CasStateSeal)), 1 | Last, L"CasStateSeal")},
    {&CalcDataType, &NoteType}};
#undef AT

// One Home variable: its name, up to all 32 characters, and its value object. As no place is
// reserved for a terminator, LoadHomeVarsData sets one itself.
const TPersistedType<2> VarType = {
    {VarId, sizeof(THomeVar), 0, 0, nullptr, L"CCalc::TVar", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistText, PersistInline, 1, offsetof(THomeVar, name), VarId), 32, L"name"),
     PersistMember(PersistKey(PersistObject, PersistInline, 2, offsetof(THomeVar, value), VarId, Hold), 1 | Last,
                   L"o")}};
static_assert(sizeof(THomeVar) == 136, "a Home variable entry is 136 bytes");

struct TVarsFile {
  TCounted vars;
};
// The root of the variables file, with the same id and type name as the settings file's root but a
// single member, the counted array of variables.
const TPersistedType<1, 1> VarsFileType = {
    {CalcFileId, sizeof(TVarsFile), 0, PersistFlagLoadInPlace, nullptr, L"CCalc", nullptr, nullptr, 1, 1},
    {PersistMember(PersistKey(PersistStruct, PersistCounted, 1, offsetof(TVarsFile, vars), VarId), 0 | Last, L"Vars")},
    {&VarType}};

// ---- Helpers ------------------------------------------------------------------------------------

// A loaded text; an empty one stands for none.
wchar_t *NoneIfEmpty(wchar_t *text) {
  // An empty text is freed here, so the caller must go on with the returned pointer and drop its
  // own.
  if (text != nullptr && text[0] == 0) {
    free(text);
    return nullptr;
  }
  return text;
}

// The slot takes over the loaded object's reference.
void ReplaceObject(TZQObj *&slot, TZQObj *object) {
  // No further reference is taken, so the place the object came from must give up its pointer
  // afterwards, or the object would be released twice.
  zqObj::Clear(slot);
  slot = object;
}

void ReleaseObjects(TZQObj **objects, long n) {
  for (long i = 0; i < n; ++i) zqObj::Clear(objects[i]);
}

// Releases the texts as well as their array, so it suits loaded lists only. The lists made by
// Names borrow their texts, and SaveCalcData frees just the arrays.
void FreeTexts(TCounted &list) {
  wchar_t **texts = static_cast<wchar_t **>(list.items);
  for (int64_t i = 0; i < list.count; ++i) free(texts[i]);
  free(texts);
  list = {};
}

// Everything a load placed in the record and the calculator did not take.
void FreeLoaded(TCalcFile &f) {
  // Whatever the calculator has taken must have been set to null in the record before this runs;
  // otherwise the calculator would be left with freed memory.
  free(f.CommandLineSavedText);
  for (wchar_t *t : f.ucmd) free(t);
  free(f.LastCasCmd);
  free(f.LastAlgCmd);
  free(f.LastRPNCmd);
  ReleaseObjects(f.stacko, CalcHistorySize);
  ReleaseObjects(f.RPNstacko, CalcHistorySize);
  free(f.Clipboard_N);
  zqObj::Clear(f.LastArgs);
  free(f.pollList.items);
  free(f.pollBlock);
  free(f.notes.items);
  zqObj::Clear(f.Ans);
  ReleaseObjects(f.Z0Z9, CalcSlotVarCount);
  ReleaseObjects(f.RARZT, CalcRealVarCount);
  FreeTexts(f.programs);
  FreeTexts(f.apps);
}

// A history from the file: of the stored count, the items that hold an object, in order, each with
// its record. An item read back as nothing (a damaged image) leaves a gap that closes; the items
// around it stay.
void TakeHistory(TZQObj **from, const TStackProperty *fromProperty, TZQObj **to, TStackProperty *toProperty,
                 int32_t &size, int32_t stored) {
  // With a stored count of 3 and items a, nothing, c, the calculator gets a and c, each with its
  // own property, and size becomes 2.
  long n = 0;
  // The old history goes completely, even if the file holds fewer items or none.
  for (long i = 0; i < CalcHistorySize; ++i) zqObj::Clear(to[i]);
  for (long i = 0; i < CalcHistorySize; ++i) {
    // The loop bound limits a stored count that is too large, and a negative one yields an empty
    // history. Objects beyond the count are released, not taken.
    if (i < stored && from[i] != nullptr) {
      to[n] = from[i];
      toProperty[n++] = fromProperty[i];
      from[i] = nullptr;
    } else {
      zqObj::Clear(from[i]);
    }
  }
  // Unused places get blank properties, so nothing of the previous history is left behind the new
  // size.
  for (long i = n; i < CalcHistorySize; ++i) toProperty[i] = TStackProperty{};
  size = int32_t(n);
}

// Slots of A-Z, θ and Z0-Z9: a stored object replaces the value; a missing one keeps it.
void TakeSlots(TZQObj **from, TZQObj **to, long n) {
  for (long i = 0; i < n; ++i) {
    if (from[i] != nullptr) ReplaceObject(to[i], from[i]);
    // The reference has moved to the slot; clearing the source keeps FreeLoaded from releasing it.
    from[i] = nullptr;
  }
}

bool SameName(const wchar_t *a, const wchar_t *b) { return a != nullptr && b != nullptr && wcscmp(a, b) == 0; }

// Puts the items named in order first, in that order: for the j-th name, the last item of that
// name found after place j is swapped into place j.
template <typename T, typename F>
void RestoreOrder(T **items, long count, const std::vector<std::wstring> &order, F nameOf) {
  // Items A, B, C with the order C, A: place 0 swaps C with A, giving C, B, A; place 1 then finds
  // A at the end and swaps it in, giving C, A, B. A name that matches no later item leaves its
  // place as it is, which also covers an item that already stands there. Only swaps are made, so
  // no item is lost or doubled.
  for (long j = 0; j < long(order.size()) && j < count; ++j) {
    for (long k = count - 1; k > j; --k) {
      if (!SameName(nameOf(items[k]), order[size_t(j)].c_str())) continue;
      T *swap = items[j];
      items[j] = items[k];
      items[k] = swap;
      break;
    }
  }
}

// What NoteFound needs from ReconcileNotes, passed through the context pointer of the listing.
struct TNoteScan {
  CCalc *calc;
  bool failed;
};

// Notes of the store: a listed note records its file size; a file the list lacks is appended.
bool NoteFound(const wchar_t *name, void *context, long) {
  TNoteScan &scan = *static_cast<TNoteScan *>(context);
  // A note record holds 31 characters and a terminator, so files with longer names are passed
  // over.
  if (wcslen(name) >= 32) return false;
  const long n = scan.calc->AddNote(name);
  if (n < 0) {
    scan.failed = true;
    return false;
  }
  const long size = GetObjectSize(OT_Note, name);
  // A fileSize of 0 means "no file found" to ReconcileNotes, so an empty file, or one whose size
  // cannot be read, is recorded as 1 and its note stays.
  scan.calc->notes[n].fileSize = size > 0 ? size : 1;
  return false;
}

// Brings the note list in line with the store in three passes: mark every note as having no file,
// let NoteFound set the size of those that have one and add new ones, then remove the notes still
// marked.
void ReconcileNotes(CCalc &calc) {
  for (long i = 0; i < calc.noteCount; ++i) {
    calc.notes[i].fileSize = 0;
    calc.notes[i].data = nullptr;
    calc.notes[i].changed = 0;
    // The stored name may fill all 32 characters, so it is terminated before any comparison reads
    // it.
    calc.notes[i].name[31] = 0;
  }
  TNoteScan scan = {&calc, false};
  GetObjectList(nullptr, OT_Note, NoteFound, &scan, false);
  // Going from the end means that closing a gap moves only records that were already checked.
  for (long i = calc.noteCount - 1; i >= 0; --i) {
    if (calc.notes[i].fileSize != 0) continue;
    memmove(&calc.notes[i], &calc.notes[i + 1], sizeof(TNoteRecord) * size_t(calc.noteCount - i - 1));
    --calc.noteCount;
  }
}

// The names of the apps / programs in list order, in a new array of borrowed texts.
template <typename F>
bool Names(TCounted &out, long count, F nameOf) {
  // An empty list succeeds with a null array, which keeps it apart from a failed allocation.
  out = {};
  if (count == 0) return true;
  // The caller frees this array but not the texts in it, which still belong to the apps and
  // programs.
  const wchar_t **names = static_cast<const wchar_t **>(malloc(sizeof(wchar_t *) * size_t(count)));
  if (names == nullptr) return false;
  for (long i = 0; i < count; ++i) names[i] = nameOf(i);
  out = {names, count};
  return true;
}

const wchar_t *AppName(CApp *app) { return app->name; }

// The texts of a loaded name array, which stays the loader's to free.
std::vector<std::wstring> Texts(const TCounted &list) {
  const wchar_t *const *texts = static_cast<const wchar_t *const *>(list.items);
  std::vector<std::wstring> out;
  // A null entry becomes an empty name instead of being skipped, so the names after it keep their
  // places in the order.
  for (int64_t i = 0; i < list.count; ++i) out.emplace_back(texts[i] != nullptr ? texts[i] : L"");
  return out;
}

// The apps as the next start restores them: the current app first, the others in list order, so
// that the app current at the save is current again, whatever order the folders are listed in.
std::vector<CApp *> AppsInSavedOrder(const TCalcServices &s) {
  // With apps A, B, C and B current, the result is B, A, C. Without a current app it is the plain
  // list order.
  std::vector<CApp *> apps;
  if (s.currentApp != nullptr) apps.push_back(s.currentApp);
  for (long i = 0; i < s.appCount; ++i)
    if (s.apps[i] != s.currentApp) apps.push_back(s.apps[i]);
  return apps;
}
const wchar_t *ProgramName(CProgram *program) { return program->GetFileName(); }

// FNV-1a over the image: tells a changed list or matrix from the one in its file.
uint64_t ImageHash(const void *bytes, long size) {
  uint64_t h = 0xCBF29CE484222325ull;
  const unsigned char *p = static_cast<const unsigned char *>(bytes);
  // The multiplication is meant to wrap: unsigned arithmetic modulo 2^64 is part of FNV-1a.
  for (long i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h | 1;  // 0 stays "no known file"
}

// The caller provides three characters, and n must be a single digit: matrix 3 gives "M3", list 0
// gives "L0".
void SlotName(wchar_t *out, bool matrix, long n) {
  out[0] = matrix ? L'M' : L'L';
  out[1] = wchar_t(L'0' + n);
  out[2] = 0;
}

// Writes one list or matrix to its own file, but only if its image differs from the one last
// loaded or written. An empty slot counts as saved and writes nothing.
bool SaveSlot(CCalc &calc, bool matrix, long n) {
  const TZQObj *object = matrix ? reinterpret_cast<const TZQObj *>(calc.matrices[n]) : calc.lists[n];
  if (object == nullptr) return true;
  long size = 0;
  void *image = nullptr;
  if (SaveToMem(object, &size, &image) != 0) return false;
  // Both kinds share one table, lists first: list 3 uses entry 3 and matrix 3 entry
  // CalcSlotVarCount + 3. LoadListsAndMatrices fills it with the same index.
  uint64_t &known = calc.slotImageHash[(matrix ? CalcSlotVarCount : 0) + n];
  const uint64_t hash = ImageHash(image, size);
  bool ok = true;
  if (hash != known) {
    wchar_t name[3];
    SlotName(name, matrix, n);
    ok = WriteFileSafely(matrix ? OT_Matrix : OT_List, name, image, size);
    // The hash is updated only after a successful write, so a failed one is tried again at the
    // next save.
    if (ok) known = hash;
  }
  free(image);
  return ok;
}

// A negative n saves all slots of the kind; an n past the last slot fails without saving.
bool SaveSlots(CCalc &calc, bool matrix, long n) {
  if (n >= 0) return n < CalcSlotVarCount && SaveSlot(calc, matrix, n);
  bool ok = true;
  // SaveSlot stands before the && so that it runs for every slot even after one has failed.
  for (long i = 0; i < CalcSlotVarCount; ++i) ok = SaveSlot(calc, matrix, i) && ok;
  return ok;
}

// ---- The older form of "calc.zqvars" ------------------------------------------------------------

struct TLegacyVars {
  CCalc *calc;
  long count;  // -1 until record 0 is read
  long limit;  // the most variables the file's size can hold: two records of 4 bytes or more each
};

// Receives the older file record by record: record 0 holds the count, then come all names, then
// all values. With a count of 3, records 1 to 3 are names and 4 to 6 are values, so record 5 goes
// to variable 5 - 3 - 1 = 1. The result tells whether more records are wanted, and the record's
// bytes are freed here on every path.
bool LegacyRecord(long n, void *bytes, long index, void *user) {
  TLegacyVars &v = *static_cast<TLegacyVars *>(user);
  TCalcServices &s = v.calc->services;
  const unsigned char *p = static_cast<const unsigned char *>(bytes);
  bool goOn = true;
  if (index == 0) {
    int32_t count = 0;
    // A record too short for a count leaves it at 0, which ends the reading and keeps the present
    // variables.
    if (n >= 4) memcpy(&count, p, 4);
    v.count = 0;
    // Checking the count against the file's size before allocating keeps a damaged count from
    // requesting a huge array.
    if (count > 0 && count <= v.limit) {
      // The zeroed array lets DropEmptyVars recognise entries whose name or value never arrived.
      THomeVar *vars = static_cast<THomeVar *>(calloc(size_t(count), sizeof(THomeVar)));
      if (vars != nullptr) {
        // The old variables are released only once the new array exists, so a failed allocation
        // leaves them in place.
        HomeVarsFree(&s);
        s.homeVars = vars;
        s.homeVarCount = s.homeVarCapacity = count;
        v.count = count;
      }
    }
    goOn = v.count > 0;
  } else if (index <= v.count) {
    wchar_t *name = s.homeVars[index - 1].name;
    // Names are stored with 4 bytes a character whatever the size of wchar_t is: a record of 20
    // bytes yields at most 5 characters. The limit of 31 leaves room for the terminator.
    const long chars = n / 4 < 31 ? n / 4 : 31;
    for (long i = 0; i < chars; ++i) {
      uint32_t c;
      // Copying the bytes avoids any assumption about the alignment of the record.
      memcpy(&c, p + 4 * i, 4);
      name[i] = wchar_t(c);
      if (c == 0) break;
    }
    name[31] = 0;
  } else {
    long remaining = n;
    const unsigned char *q = p;
    TZQObj *o = NewFromMem2(remaining, q);
    if (o != nullptr && o->IsError()) {
      // An error object is not kept as a value; the variable stays without one and DropEmptyVars
      // removes it.
      zqObj::Discard(o);
      o = nullptr;
    }
    s.homeVars[index - v.count - 1].value = zqObj::Keep(o);
    // Stopping at record 2 * count also keeps the index above within the array, since no record
    // after it is asked for.
    goOn = index < 2 * v.count;
  }
  free(bytes);
  return goOn;
}

// A variable needs both a name and a value; entries lacking either are removed. Walking from the
// end keeps the indexes still to be visited valid, and the array keeps its allocated capacity.
void DropEmptyVars(TCalcServices &s) {
  for (long i = s.homeVarCount - 1; i >= 0; --i) {
    if (s.homeVars[i].value != nullptr && s.homeVars[i].name[0] != 0) continue;
    zqObj::Clear(s.homeVars[i].value);
    memmove(&s.homeVars[i], &s.homeVars[i + 1], sizeof(THomeVar) * size_t(s.homeVarCount - i - 1));
    --s.homeVarCount;
  }
}

}  // namespace

// The descriptors are private to this unit; these references make them available through their
// common base type.
const TPersistedTypeBase &CalcSettingsFileType = CalcFileType;
const TPersistedTypeBase &CalcVarsFileType = VarsFileType;

// Fills a record with borrowed pointers and writes it in one go. Only the serialized command line
// and the two name arrays are allocated here and freed at the end. CasStateSeal has to be current
// before the call, as SaveSettingsPiece arranges.
bool SaveCalcData(CCalc &calc) {
  TCalcFile f{};
  // While a Home window is open the entry is in the command line itself.
  wchar_t *live = calc.homeList != nullptr && CalcElements.commandLine != nullptr
                      ? CalcElements.commandLine->GetEqSerialization()
                      : nullptr;
  f.CommandLineSavedText = live != nullptr ? live : const_cast<wchar_t *>(calc.CommandLineSavedText());
  // The record only lends the texts to the writer, which reads them.
  for (int i = 0; i < 4; ++i) f.ucmd[i] = const_cast<wchar_t *>(calc.RecentCommand(i));
  f.LastCasCmd = const_cast<wchar_t *>(calc.LastCmd(CCalc::LastCasCmd));
  f.LastAlgCmd = const_cast<wchar_t *>(calc.LastCmd(CCalc::LastAlgCmd));
  f.LastRPNCmd = const_cast<wchar_t *>(calc.LastCmd(CCalc::LastRPNCmd));
  // Only the used places are copied; the others stay null from the initialization of the record.
  for (long i = 0; i < calc.calcData.stackSize; ++i) f.stacko[i] = calc.stacko[i];
  for (long i = 0; i < calc.calcData.RPNstackSize; ++i) f.RPNstacko[i] = calc.RPNstacko[i];
  f.Clipboard_N = calc.Clipboard_N;
  f.LastArgs = calc.LastArgs;
  f.pollList = {calc.polls.pollList.bytes, calc.polls.pollList.count};
  f.pollDialog = calc.polls.pollDialog;
  f.pollBlock = calc.polls.pollBlock;
  f.notes = {calc.notes, calc.noteCount};
  memcpy(f.ViewStart, calc.ViewStart, sizeof f.ViewStart);
  CalcSettingsToFile(calc, f.calcData);
  f.Ans = calc.Ans;
  f.CasStateSeal = CasStateSeal();
  memcpy(f.Z0Z9, calc.Z0Z9, sizeof f.Z0Z9);
  memcpy(f.RARZT, calc.RARZT, sizeof f.RARZT);
  const TCalcServices &s = calc.services;
  const std::vector<CApp *> apps = AppsInSavedOrder(s);
  // If the first list fails, the second is not built and its items stay null, so the free calls
  // below hold in every case.
  bool ok = Names(f.programs, s.programCount, [&](long i) { return ProgramName(s.programs[i]); }) &&
            Names(f.apps, long(apps.size()), [&](long i) { return AppName(apps[size_t(i)]); });
  // Without both name lists nothing is written, and the file keeps its earlier contents.
  ok = ok && SaveStructSafely(OT_CalcFile, CalcSettingsFileName, &CalcFileType, &f);
  free(f.programs.items);
  free(f.apps.items);
  // The local pointer is freed, not the record's member, which may point to the calculator's own
  // text.
  free(live);
  return ok;
}

// Reads the file into a separate record and touches the calculator only after the whole load has
// succeeded. From there each pointer is handed over and cleared in the record, and the final
// FreeLoaded releases what was not taken.
bool LoadCalcData(CCalc &calc) {
  // Recovery comes before the read, so that the load works on the file as recovery leaves it.
  RecoverSafeWrite(OT_CalcFile, CalcSettingsFileName);
  TCalcFile f{};
  CalcSettingsToFile(calc, f.calcData);
  void *record = &f;
  if (LoadStruct(OT_CalcFile, CalcSettingsFileName, &CalcFileType, record, nullptr, true) != 0) {
    // A failed load may already have filled part of the record, so that part is released; the
    // calculator's state is unchanged.
    FreeLoaded(f);
    return false;
  }
  calc.KeepCommandLineText(NoneIfEmpty(f.CommandLineSavedText));
  for (int i = 0; i < 4; ++i) calc.AdoptRecentCommand(i, NoneIfEmpty(f.ucmd[i]));
  calc.AdoptLastCmd(CCalc::LastCasCmd, NoneIfEmpty(f.LastCasCmd));
  calc.AdoptLastCmd(CCalc::LastAlgCmd, NoneIfEmpty(f.LastAlgCmd));
  calc.AdoptLastCmd(CCalc::LastRPNCmd, NoneIfEmpty(f.LastRPNCmd));
  // These texts now belong to the calculator, or were freed by NoneIfEmpty; either way FreeLoaded
  // must not see them.
  f.CommandLineSavedText = f.LastCasCmd = f.LastAlgCmd = f.LastRPNCmd = nullptr;
  for (wchar_t *&t : f.ucmd) t = nullptr;

  CalcSettingsFromFile(calc, f.calcData);
  CasStateSeal() = f.CasStateSeal;
  // The size is the number of objects actually taken, not the stored count, so it always matches
  // the places in use.
  TakeHistory(f.stacko, f.calcData.stackProperty, calc.stacko, calc.calcData.stackProperty, calc.calcData.stackSize,
              f.calcData.stackSize);
  TakeHistory(f.RPNstacko, f.calcData.RPNstackProperty, calc.RPNstacko, calc.calcData.RPNstackProperty,
              calc.calcData.RPNstackSize, f.calcData.RPNstackSize);

  // The clipboard is replaced even by nothing, so a file without one empties it. LastArgs and Ans,
  // by contrast, keep their present value when the file has none.
  free(calc.Clipboard_N);
  calc.Clipboard_N = f.Clipboard_N;
  f.Clipboard_N = nullptr;
  if (f.LastArgs != nullptr) {
    ReplaceObject(calc.LastArgs, f.LastArgs);
    f.LastArgs = nullptr;
  }
  free(calc.polls.pollList.bytes);
  calc.polls.pollList = {f.pollList.items, f.pollList.count};
  f.pollList = {};
  calc.polls.pollDialog = f.pollDialog;
  free(calc.polls.pollBlock);
  calc.polls.pollBlock = f.pollBlock;
  f.pollBlock = nullptr;
  // The check comes after the list, the dialog and the block are all in place, as it takes no
  // arguments and works on the calculator's state.
  CheckLoadedPoll();

  // The loaded array must become the calculator's before ReconcileNotes runs, because that
  // function works on calc.notes and may add to it or shorten it.
  calc.FreeNotes();
  calc.notes = static_cast<TNoteRecord *>(f.notes.items);
  calc.noteCount = long(f.notes.count);
  f.notes = {};
  ReconcileNotes(calc);

  memcpy(calc.ViewStart, f.ViewStart, sizeof f.ViewStart);
  if (f.Ans != nullptr) ReplaceObject(calc.Ans, f.Ans);
  f.Ans = nullptr;
  TakeSlots(f.Z0Z9, calc.Z0Z9, CalcSlotVarCount);
  TakeSlots(f.RARZT, calc.RARZT, CalcRealVarCount);

  // The apps and programs are built after this file is read: their orders wait for them.
  calc.savedAppOrder = Texts(f.apps);
  calc.savedProgramOrder = Texts(f.programs);
  // Both orders were copied into strings above, so the loaded name arrays can go with everything
  // else that was not taken.
  FreeLoaded(f);
  // Modes and theme are refreshed last, when the settings they depend on have been replaced.
  calc.UpdateModes();
  calc.ApplyTheme();
  return true;
}

// To be called once the apps and programs exist. The saved orders are used up, so a second call
// changes nothing and later reordering by the user is not undone.
void RestoreSavedOrders(CCalc &calc) {
  TCalcServices &s = calc.services;
  RestoreOrder(s.apps, s.appCount, calc.savedAppOrder, AppName);
  RestoreOrder(s.programs, s.programCount, calc.savedProgramOrder, ProgramName);
  calc.savedAppOrder.clear();
  calc.savedProgramOrder.clear();
}

bool SaveHomeVarsData(CCalc &calc) {
  const TCalcServices &s = calc.services;
  if (s.homeVarCount == 0) {
    // With no variables left the file is deleted; an old one left behind would bring removed
    // variables back at the next load.
    DeleteStruct(OT_CalcFile, CalcVarsFileName);
    return true;
  }
  TVarsFile f = {{s.homeVars, s.homeVarCount}};
  return SaveStructSafely(OT_CalcFile, CalcVarsFileName, &VarsFileType, &f);
}

// Loads the variables in the present form or, if the reader answers with status 4, in the older
// record form. Both ways end in DropEmptyVars, so every variable kept has a name and a value.
bool LoadHomeVarsData(CCalc &calc) {
  RecoverSafeWrite(OT_CalcFile, CalcVarsFileName);
  TCalcServices &s = calc.services;
  TVarsFile f{};
  void *record = &f;
  const long status = LoadStruct(OT_CalcFile, CalcVarsFileName, &VarsFileType, record, nullptr, true);
  if (status == 4) {
    // The count starts at -1 until record 0 arrives. A file of 100 bytes gives a limit of 100 / 8
    // = 12 variables.
    TLegacyVars legacy = {&calc, -1, GetObjectSize(OT_CalcFile, CalcVarsFileName) / 8};
    if (GetStruct(OT_CalcFile, CalcVarsFileName, nullptr, 0, &legacy, LegacyRecord) < 0) return false;
  } else {
    THomeVar *vars = static_cast<THomeVar *>(f.vars.items);
    if (status != 0) {
      // After a failed load the values already read are released along with their array; the
      // calculator's own variables stay.
      for (int64_t i = 0; i < f.vars.count; ++i) zqObj::Clear(vars[i].value);
      free(vars);
      return false;
    }
    // The loaded array replaces the old one without copying, and its capacity equals its count, so
    // it has no spare room.
    HomeVarsFree(&s);
    s.homeVars = vars;
    s.homeVarCount = s.homeVarCapacity = long(f.vars.count);
    // A stored name may use all 32 characters, so its last one is turned into the terminator.
    for (long i = 0; i < s.homeVarCount; ++i) s.homeVars[i].name[31] = 0;
  }
  DropEmptyVars(s);
  return true;
}

// Reads each slot's file on its own: a missing, damaged or mismatched one leaves that slot as it
// is, and the loop goes on with the next.
void LoadListsAndMatrices(CCalc &calc) {
  for (int matrix = 0; matrix < 2; ++matrix) {
    for (long n = 0; n < CalcSlotVarCount; ++n) {
      wchar_t name[3];
      SlotName(name, matrix != 0, n);
      void *buffer = nullptr;
      const long size = GetStruct(matrix ? OT_Matrix : OT_List, name, &buffer, 0, nullptr, nullptr);
      if (size <= 0) {
        free(buffer);
        continue;
      }
      long remaining = size;
      const unsigned char *p = static_cast<const unsigned char *>(buffer);
      TZQObj *o = NewFromMem2(remaining, p);
      const uint8_t wanted = matrix ? ZQObjMatrix : ZQObjList;
      // The kind is checked as well, so a matrix stored under a list's name, or the reverse, never
      // reaches a slot of the wrong type.
      if (o != nullptr && !o->IsError() && o->Kind() == wanted) {
        if (matrix)
          zqObj::Store(calc.matrices[n], o);
        else
          zqObj::Store(calc.lists[n], o);
        // The image as this calculator writes it, which may differ from the file's in flags.
        long imageSize = 0;
        void *image = nullptr;
        // SaveSlot compares the next image with this hash, so a list or matrix that was loaded and
        // not changed is not written again.
        if (SaveToMem(o, &imageSize, &image) == 0)
          calc.slotImageHash[(matrix ? CalcSlotVarCount : 0) + n] = ImageHash(image, imageSize);
        free(image);
      } else {
        zqObj::Discard(o);
      }
      free(buffer);
    }
  }
}

// A negative n saves all ten-style slots of the kind, as SaveSlots defines; otherwise only slot n
// is saved.
bool ListSave(CCalc &calc, long n) { return SaveSlots(calc, false, n); }
bool MatriceSave(CCalc &calc, long n) { return SaveSlots(calc, true, n); }

namespace {

// The editors whose text lives in their window until they close: each hands it to its object first.
void (*TSystemViewCalls::*const kOpenEditors[])() = {&TSystemViewCalls::storeEditedNote,
                                                     &TSystemViewCalls::storeEditedProgram};

}  // namespace

namespace {

// The settings, the Home variables and the CAS state, with the open editors' texts: one piece,
// since the settings file keeps the seal of the CAS state's bytes.
bool SaveSettingsPiece(CCalc &calc, long) {
  // The editors hand over their texts in the first step of the whole save, ahead of the steps that
  // write notes and programs. A view call that is not set is skipped.
  for (void (*TSystemViewCalls::*store)() : kOpenEditors)
    if (SystemViews.calls.*store != nullptr) (SystemViews.calls.*store)();
  long casSize = 0;
  unsigned char *casImage = CasStateImage(&casSize);
  // The seal is computed before SaveCalcData copies it into the settings, and from the very bytes
  // written below, so both files match. Without an image, the seal and the CAS file stay as they
  // were.
  if (casImage != nullptr) CasStateSeal() = CasStateSealOf(casImage, casSize);
  bool ok = SaveCalcData(calc);
  // Each save runs whether or not the one before it succeeded; the result reports a failure of
  // any.
  ok = SaveHomeVarsData(calc) && ok;
  if (casImage != nullptr) ok = WriteFileSafely(OT_CalcFile, CasStateFileName, casImage, casSize) && ok;
  free(casImage);
  return ok;
}

long OnePiece(const CCalc &) { return 1; }
long AppPieces(const CCalc &calc) { return calc.services.appCount; }
long ProgramPieces(const CCalc &calc) { return calc.services.programCount; }

// One step of the whole save: how many pieces it has now, and the save of one of them.
struct TSaveStep {
  // The number is asked for anew at each use and not stored, as the lists of apps and programs may
  // change between two pieces.
  long (*pieces)(const CCalc &calc);
  bool (*save)(CCalc &calc, long piece);
};

// In the order of the whole save; apps and programs from the last to the first.
constexpr TSaveStep kSaveSteps[] = {
    {OnePiece, SaveSettingsPiece},
    {OnePiece, [](CCalc &calc, long) { return MatriceSave(calc, -1); }},
    {OnePiece, [](CCalc &calc, long) { return ListSave(calc, -1); }},
    {OnePiece, [](CCalc &calc, long) { return calc.SaveNotes(); }},
    {AppPieces, [](CCalc &calc, long i) { return calc.services.apps[calc.services.appCount - 1 - i]->Save(); }},
    {ProgramPieces,
     [](CCalc &calc, long i) { return calc.services.programs[calc.services.programCount - 1 - i]->save(); }},
    {OnePiece, [](CCalc &, long) { return SaveRetainedSettingsWhenLanguageChanged(); }},
};

}  // namespace

// Five steps have one piece each, so 2 apps and 3 programs make 10 pieces.
long SavePieceCount(const CCalc &calc) {
  long count = 0;
  for (const TSaveStep &step : kSaveSteps) count += step.pieces(calc);
  return count;
}

// Saves one piece of the whole, counted through the steps in order, so a caller can spread a save
// over time. With 2 apps, piece 5 passes the four single steps, arrives at the app step as 1 and
// saves apps[2 - 1 - 1], the first app.
bool SavePiece(CCalc &calc, long piece) {
  for (const TSaveStep &step : kSaveSteps) {
    const long pieces = step.pieces(calc);
    if (piece < pieces) return step.save(calc, piece);
    piece -= pieces;
  }
  // A number past the last piece counts as success, so a caller holding an older, larger count
  // does not see a failure.
  return true;
}

bool SaveAllCalcData(CCalc &calc) {
  bool ok = true;
  // The count is evaluated on every turn, and the piece is saved before ok is consulted, so one
  // failure does not keep the rest from being saved.
  for (long piece = 0; piece < SavePieceCount(calc); ++piece) ok = SavePiece(calc, piece) && ok;
  return ok;
}
