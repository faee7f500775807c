/*
 * Keeps each app's record, program, note, variables and attached files in memory and moves them to
 * and from storage. Constructing an app from its files reads just the record's header and the
 * variables; load brings in the data block and GetNote the note when they are wanted. Save writes
 * the parts back, and freeAll drops the loaded ones without writing. A null record.data means the
 * block is not loaded, and load, Save and Adopt decide by it. New apps and copies get their files
 * first and then pass through Adopt into the calculator's list. The calculator itself is reached
 * through the AppCore hooks, which are tested for null before use.
 */
#include "kit/core/app.h"
#include "kit/core/app_view.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "kit/core/app_core.h"
#include "kit/core/app_folder.h"
#include "kit/core/app_record.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "kit/core/safe_write.h"
#include "objects/persist/image.h"
#include "runtime/filestore.h"
#include "runtime/resfile.h"

namespace {

// Languages are numbered from 1; number 1 gives the English text that the stored names of built-in
// apps are made from.
constexpr long LanguageCount = 8;

// Cuts the text to capacity - 1 characters and always ends it with 0; a null source gives an empty
// name. capacity must be at least 1.
void CopyName(wchar_t *to, const wchar_t *from, size_t capacity) {
  size_t i = 0;
  for (; from != nullptr && i + 1 < capacity && from[i] != 0; ++i) to[i] = from[i];
  to[i] = 0;
}

// Puts the bytes together one by one, low byte first, so the pointer needs no alignment and the
// result does not depend on the processor.
uint32_t Word(const unsigned char *b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The six header words of a record file (type, version, angle, format, digits, complex).
void ReadHeaderWords(const unsigned char *head, TApp *record) {
  record->type = int32_t(Word(head));
  record->version = int32_t(Word(head + 4));
  record->angleMode = int32_t(Word(head + 8));
  record->displayMode = int32_t(Word(head + 12));
  record->displayPrecision = int32_t(Word(head + 16));
  record->Complex = int32_t(Word(head + 20));
}

// The older form of an app file, whole in memory: its header words, then its chunks (a 32-bit size
// and that many bytes) handed in turn to the header type's loader with the header's version, until
// fewer than 4 bytes remain, a size exceeds them or the loader answers false.
void ReadOlderChunks(TApp &r, const unsigned char *data, long size) {
  if (data == nullptr || size < 24) return;
  ReadHeaderWords(data, &r);
  // A loader may set the record's version (an older record takes the type's): every chunk is read
  // with the header's.
  const int32_t version = r.version;
  // The type comes from the file and is used as an index on the next line, so it is checked first.
  if (r.type < 0 || r.type >= AppTypeCount) return;
  r.base = BaseApps[r.type];
  if (r.base->Load == nullptr) return;
  long at = 24;
  for (long index = 0; size - at > 3; ++index) {
    const long n = long(Word(data + at));
    at += 4;
    // The size is compared with what is left before the loader sees the chunk; chunks loaded up to
    // then stay in the record.
    if (n > size - at) return;
    // An empty chunk is passed as null but still uses up an index, so the chunks after it keep
    // their places.
    if (!r.base->Load(index, n == 0 ? nullptr : data + at, n, &r, version)) return;
    at += n;
  }
}

// Answers null for a missing type, a type without a name and an empty text alike, so callers have
// one case to test.
const wchar_t *TypeName(const TBaseApp *base, long language) {
  if (base == nullptr || base->nameId == 0) return nullptr;
  const wchar_t *text = CResourceFile::StringFromID(base->nameId, language);
  return text != nullptr && *text != 0 ? text : nullptr;
}

// The list comes with one reference that belongs to the caller, or is null when it could not be
// made.
TZQObj *NewEmptyList() {
  TZQObj *list = TZQObj::NewList();
  if (list != nullptr) list->IncRef();
  return list;
}

// A list of name/value pairs: even length, every even element a string.
bool IsPairList(const TZQObj *list) {
  // GetVar reads the text of even elements without looking at their kind, so a list must pass this
  // test before it becomes the variables.
  if (list == nullptr || list->Kind() != ZQObjList) return false;
  const long n = list->List()->Length();
  if (n % 2 != 0) return false;
  for (long i = 0; i < n; i += 2)
    if (list->List()->Item(i)->Kind() != ZQObjString) return false;
  return true;
}

// The order matters: IsBaseAppFile leaves out the variables by index 3, and GetSize goes through
// the first three alone.
const wchar_t *const OwnExtensions[] = {L".zqapp", L".zqappnote", L".zqappprgm", L".zqappvars"};

}  // namespace

// ---- Names --------------------------------------------------------------------------------------

bool AppNamesMatch(const wchar_t *a, const wchar_t *b) {
  // Skips one leading '&' on either side and treats a blank and an underscore as equal, so
  // "&My_App" matches "My App"; case still counts. Null matches nothing, which IsNameFor relies on
  // when a type has no name in some language.
  if (a == nullptr || b == nullptr) return false;
  if (*a == L'&') ++a;
  if (*b == L'&') ++b;
  for (;; ++a, ++b) {
    const bool blankA = *a == L' ' || *a == L'_';
    const bool blankB = *b == L' ' || *b == L'_';
    if (blankA && blankB) continue;
    if (*a != *b) return false;
    if (*a == 0) return true;
  }
}

long BaseAppTypeOfName(const wchar_t *appName) {
  if (appName == nullptr || appName[0] != L'&') return -1;
  for (long t = 0; t < AppTypeCount; ++t) {
    const wchar_t *english = TypeName(BaseApps[t], 1);
    // Names are kept in 32 characters: the '&', up to 30 more and the closing 0. A longer English
    // name could not be stored whole, so it is not matched.
    if (english != nullptr && wcslen(english) <= 30 && wcscmp(appName + 1, english) == 0) return t;
  }
  return -1;
}

bool CApp::IsBaseApp() const {
  // Needs record.base as well as the name: until the record has been filled in, even an app with a
  // built-in name answers false.
  const wchar_t *english = TypeName(record.base, 1);
  return english != nullptr && name[0] == L'&' && wcslen(english) <= 30 && wcscmp(name + 1, english) == 0;
}

const wchar_t *CApp::GetDisplayName(long language) const {
  if (IsBaseApp()) {
    const wchar_t *text = TypeName(record.base, language);
    return text != nullptr ? text : name + 1;
  }
  return name;
}

bool CApp::IsNameFor(const wchar_t *text) const {
  if (!IsBaseApp()) return AppNamesMatch(name, text);
  // A built-in app answers to its name in every language, not just the current one. RefusedName
  // uses this to keep new apps from taking any of them.
  for (long language = 1; language <= LanguageCount; ++language)
    if (AppNamesMatch(TypeName(record.base, language), text)) return true;
  return false;
}

bool CApp::IsOwnFile(const wchar_t *fileName) const {
  const size_t n = wcslen(name);
  // The extension must follow the app's name directly: for an app "A", "A.zqapp" is its own file
  // and "AB.zqapp" is an attached one.
  if (fileName == nullptr || wcsncmp(fileName, name, n) != 0) return false;
  for (const wchar_t *ext : OwnExtensions)
    if (wcscmp(fileName + n, ext) == 0) return true;
  return false;
}

bool CApp::IsBaseAppFile(const wchar_t *fileName, bool skipVariables) {
  const wchar_t *dot = fileName != nullptr ? wcsrchr(fileName, L'.') : nullptr;
  if (dot == nullptr) return false;
  for (long i = 0; i < 4; ++i) {
    if (i == 3 && skipVariables) continue;
    const wchar_t *ext = OwnExtensions[i];
    size_t k = 0;
    while (ext[k] != 0 && towlower(wint_t(dot[k])) == wint_t(ext[k])) ++k;
    // Both texts must end together, or ".zqappnote" would pass as ".zqapp". A shorter file
    // extension stops the loop at its 0, so nothing past its end is read.
    if (ext[k] == 0 && dot[k] == 0) return true;
  }
  return false;
}

// ---- Construction -------------------------------------------------------------------------------

void CApp::ClearRecord() {
  record.Release();
  record = {};
  // The -1 values mean that nothing has been read yet; ReadHeader tests the version for it after
  // loading.
  record.type = -1;
  record.version = -1;
}

uint32_t CApp::NextInstance() {
  static std::atomic<uint32_t> last{0};
  return ++last;
}

CApp::CApp(const wchar_t *appName, long askedType) {
  CopyName(name, appName, 32);
  // The program and the variable list must exist before ReadHeader, which may call CopyFromROM,
  // and that uses both.
  program = new CProgram(name, this);
  ClearRecord();
  variables = NewEmptyList();
  ReadHeader(askedType);
  ReadVariables();
  state = AppStateSteady;
}

CApp::CApp(long type, const wchar_t *appName) {
  if (appName != nullptr) {
    CopyName(name, appName, 32);
  } else {
    const wchar_t *english = TypeName(BaseAppOf(type), 1);
    // Without a name the app becomes the built-in one of its type: '&' and the English name.
    swprintf(name, 32, L"&%ls", english != nullptr ? english : L"");
  }
  program = new CProgram(nullptr, this);
  ClearRecord();
  variables = NewEmptyList();
  // Erases whatever is stored under this name, so a caller has to rule out an existing app first,
  // as NewOfType does.
  CopyFromROM(type);
}

CApp::~CApp() {
  // The view goes first, while the data it shows still exists. The program is deleted last because
  // freeAll still calls it.
  openView.reset();
  freeAll();
  TZQObj::Release(variables);
  if (CurrentApp() == this && AppCore.startApp != nullptr) {
    CApp *other = nullptr;
    // The app may still be in the list, so it is passed over; if it is the only one, startApp gets
    // null.
    for (long i = 0; i < AppCount() && other == nullptr; ++i)
      if (AppAt(i) != this) other = AppAt(i);
    AppCore.startApp(other, true, true, false);
  }
  record.Release();
  delete program;
}

void CApp::ReadHeader(long askedType) {
  unsigned char head[24] = {};
  const long n =
      GetStruct(OT_App, name, static_cast<void *>(head), 24L, TStructReader(nullptr), static_cast<void *>(nullptr));
  const bool structFile = n >= 4 && Word(head) == PersistMagic;
  // The two file forms keep the type in different places: byte 20 after the struct form's opening
  // word, byte 0 in the older form.
  long type = n >= 24 ? long(int32_t(Word(structFile ? head + 20 : head))) : -1;
  bool unusable = n < 24 || type < 0 || type >= AppTypeCount;
  if (structFile && (Word(head + 4) != uint32_t(-1) || Word(head + 12) < 8)) unusable = true;
  // The type asked for comes first, then the type whose built-in name this app has, then type 0.
  const long resetType = askedType >= 0 ? askedType : (BaseAppTypeOfName(name) >= 0 ? BaseAppTypeOfName(name) : 0);
  if (unusable) {
    ResetRecord(resetType);
    return;
  }
  void *object = &record;
  const long status = LoadStruct(OT_App, name, AppRecordType(BaseAppOf(type), true), object, nullptr);
  if (status == 4) {
    // Status 4 stands for the older form. Its header words are already in head and are taken from
    // there; its chunks wait for load.
    ReadHeaderWords(head, &record);
    if (AppCore.olderFormatFound != nullptr) AppCore.olderFormatFound();
  }
  if (record.version == -1 || record.type < 0 || record.type >= AppTypeCount) {
    ResetRecord(resetType);
    return;
  }
  // A file of another type than the one asked for is replaced completely, attached files included.
  // An askedType of -1 accepts the type found.
  if (askedType >= 0 && record.type != askedType) {
    CopyFromROM(askedType);
    return;
  }
  record.base = BaseApps[record.type];
}

void CApp::ResetRecord(long type) {
  if (type < 0 || type >= AppTypeCount) type = 0;
  record.Release();
  record = *SystemApps[type];
  // The assignment copied a pointer to the shared default block. It must be cleared, or freeAll
  // would free the defaults; load makes the app a block of its own later.
  record.data = nullptr;
  // IsBaseApp looks at record.base, so this has to follow the copy of the record. An app that is
  // not built in goes to the end: with 20 apps listed it gets 20.
  const int32_t position = IsBaseApp() ? DefaultAppOrder[type] : int32_t(AppCount());
  record.SortOrder1[0] = record.SortOrder1[1] = position;
  state = 1;
  // Only the record is rewritten: the program, note, variables and files stay.
  if (SaveStructSafely(OT_App, name, AppRecordType(record.base, false), &record)) state = 0;
}

void CApp::ReadVariables() {
  void *bytes = nullptr;
  const long n = GetStruct(OT_AppVars, name, &bytes, 0, nullptr, nullptr);
  if (n > 0 && bytes != nullptr) {
    long remaining = n;
    const unsigned char *p = static_cast<const unsigned char *>(bytes);
    TZQObj *list = NewFromMem2(remaining, p);
    // A missing, unreadable or wrongly shaped file leaves the present list in place. The new list
    // gets its reference before the old one is released.
    if (list != nullptr && !list->IsError() && IsPairList(list)) {
      list->IncRef();
      TZQObj::Release(variables);
      variables = list;
    } else if (list != nullptr) {
      list->Delete();
    }
  }
  free(bytes);
}

// ---- Reading and writing ------------------------------------------------------------------------

void CApp::load() {
  void *object = &record;
  // The data block is read with the descriptor of the type the header gave: a record that names
  // another type further on (a damaged file) does not change the type of the data read.
  const int32_t headerType = record.type;
  // The library position is the calculator's from the header on: the library renumbers and moves
  // apps in memory, and the file's copy is only as new as the app's last save. The record read
  // here keeps the position the library shows.
  int32_t position[2];
  memcpy(position, record.SortOrder1, sizeof position);
  const long status = LoadStruct(OT_App, name, AppRecordType(record.base, false), object, nullptr);
  // Except in the older form, the header's type wins over whatever the full read put there.
  if (status != 4 && record.base != nullptr) record.type = headerType;
  if (status == 4) {
    // The older form: 24 header bytes, then chunks of a 32-bit size and that many bytes. The whole
    // file is read first so that the header's type may mend a faulty version's bytes.
    void *file = nullptr;
    long size = GetStruct(OT_App, name, &file, 0, nullptr, nullptr);
    const TBaseApp *headerBase = headerType >= 0 && headerType < AppTypeCount ? BaseApps[headerType] : nullptr;
    if (size > 0 && file != nullptr && headerBase != nullptr && headerBase->BadFileVersion != nullptr)
      headerBase->BadFileVersion(file, size, record.version);
    ReadOlderChunks(record, static_cast<const unsigned char *>(file), size);
    // The chunks were handed over as pointers into this buffer, so a loader has to copy what it
    // wants to keep.
    free(file);
  }
  memcpy(record.SortOrder1, position, sizeof position);
  if (record.type < 0 || record.type >= AppTypeCount) record.type = 0;
  record.base = BaseApps[record.type];
  if (record.data == nullptr) {
    const uint32_t size = record.base->dataSize;
    // A type with no data still gets 1 byte, so that a non-null pointer can mean that the block is
    // loaded.
    record.data = malloc(size > 0 ? size : 1);
    // Copies the defaults byte for byte, so pointers in the block still lead to the shared texts
    // until the finishing step below.
    if (record.data != nullptr) memcpy(record.data, SystemApps[record.type]->data, size);
  }
  // Every block is finished alike, whether read as a struct record (also one refused part way),
  // from the older chunks or made from the defaults: its default texts become formulas, so that
  // none of the block's texts is a static one, and the type brings its values within bounds.
  if (const TPersistedTypeBase *type = record.base->persistedType;
      record.data != nullptr && type != nullptr && type->loadCB != nullptr) {
    TPersistedTypeBase::TPointerSizePair data = {record.data, long(record.base->dataSize)};
    type->loadCB(TPersistedTypeBase::LStageFinish, data, nullptr, nullptr, 0, nullptr);
  }
}

// A part that fails does not stop the others. The record and the note keep their marks when their
// write fails, so the next Save tries them again.
bool CApp::Save() {
  bool ok = true;
  // An app whose block is not loaded holds nothing newer than its file but its header (the library
  // position): its record written now would store the block's defaults in place of the file's
  // data. The save waits for the block: the first save after a load writes both.
  if ((state & AppStateSave) && !(record.data == nullptr && AppExists(name))) {
    if (SaveStructSafely(OT_App, name, AppRecordType(record.base, false), &record))
      state &= ~AppStateSave;
    else
      ok = false;
  }
  if (record.note.changed) {
    unsigned char *blob = nullptr;
    long n = 0;
    if (record.note.text != nullptr) record.note.GetNoteDisk(&blob, &n);
    // An emptied note is written as two zero bytes, which replaces the old text in the file.
    static const unsigned char Empty[2] = {0, 0};
    if (WriteFileSafely(OT_AppNote, name, n > 0 ? blob : Empty, n > 0 ? n : 2))
      record.note.changed = 0;
    else
      ok = false;
    free(blob);
  }
  if (!program->save()) ok = false;
  // Variables have no changed mark and are written at each Save. An empty list deletes the file,
  // or the old variables would come back at the next read.
  const long n = variables != nullptr ? variables->List()->Length() : 0;
  if (n >= 2 && n % 2 == 0) {
    long size = 0;
    void *image = nullptr;
    if (SaveToMem(variables, &size, &image) != ERNone || !WriteFileSafely(OT_AppVars, name, image, size)) ok = false;
    free(image);
  } else if (n == 0) {
    DeleteStruct(OT_AppVars, name);
  }
  return ok;
}

void CApp::unload() {
  // Must come first, since freeAll throws away what is in memory.
  Save();
  freeAll();
}

void CApp::freeAll() {
  // Lets GetIcon look for the picture again, also after an earlier failure (state 1).
  iconState = 2;
  if (icon != nullptr && AppCore.freePicture != nullptr) AppCore.freePicture(icon);
  icon = nullptr;
  program->unload(true);
  if (record.data != nullptr) {
    // Called before the free, while the type can still reach what its block points to.
    if (record.base != nullptr && record.base->OnFree != nullptr) record.base->OnFree(this);
    free(record.data);
    record.data = nullptr;
  }
  record.note.FreeText();
  loadedNote = false;
}

void CApp::reload() {
  // Unsaved changes are dropped here. It has to come before the record is cleared, because it
  // needs record.base for the type's OnFree.
  freeAll();
  TZQObj::Release(variables);
  variables = NewEmptyList();
  ReadVariables();
  state = 0;
  record.Release();
  ClearRecord();
  // With -1 the type in the file is accepted, whatever it was before.
  ReadHeader(-1);
  program->unload(true);
  program->LoadDescriptor2();
  state = AppStateSteady;
  if (AppCore.appListChanged != nullptr) AppCore.appListChanged();
}

bool CApp::CopyFromROM(long type) {
  if (type < 0 || type >= AppTypeCount) type = 0;
  // The loaded data is freed while record.base still names the old type, whose OnFree has to
  // handle it.
  freeAll();
  TZQObj::Release(variables);
  variables = NewEmptyList();
  // Removes the app's whole directory: record, program, note, variables and attached files.
  EraseAppFiles(name);
  record.Release();
  record = *SystemApps[type];
  record.data = nullptr;
  state = 1;
  const int32_t position = IsBaseApp() ? DefaultAppOrder[type] : int32_t(AppCount());
  record.SortOrder1[0] = record.SortOrder1[1] = position;
  record.note.SetText(L"");
  // The block is null here, which normally holds the record back in Save; it is written because
  // the erased app no longer exists on storage.
  Save();
  program->unload(true);
  const bool described = program->LoadDescriptor2();
  state = AppStateSteady;
  return described;
}

bool CApp::EraseAppFiles(const wchar_t *appName) { return DeleteStruct(OT_AppDir, appName); }

// A record of fewer than 12 bytes counts as missing, so Save may write over it even when no block
// is loaded.
bool CApp::AppExists(const wchar_t *appName) { return GetObjectSize(OT_App, appName) >= 12; }

// ---- Copies -------------------------------------------------------------------------------------

namespace {

long RefusedName(const wchar_t *newName) {
  // 714 refuses the name itself, 53 one that a listed app answers to, and 0 accepts it. A leading
  // '&' is kept for built-in apps.
  if (IsFileNameInvalid(newName) || newName[0] == L'&') return 714;
  for (long i = 0; i < AppCount(); ++i)
    if (AppAt(i)->IsNameFor(newName)) return 53;
  return 0;
}

bool CopyWholeFile(TOType type, const wchar_t *from, const wchar_t *to) {
  void *bytes = nullptr;
  const long n = GetStruct(type, from, &bytes, 0, nullptr, nullptr);
  // A missing or empty source counts as success and writes nothing.
  const bool ok = n <= 0 || WriteFileSafely(type, to, bytes, n);
  free(bytes);
  return ok;
}

// Hands a new app to the calculator's list and makes it current. No view of it opens: the caller
// (the Apps library's Save) stays where it is and shows the new app.
void Adopt(CApp *app, bool runStart) {
  // Takes ownership: an app the list does not accept is deleted here, so the caller must not use
  // its pointer afterwards.
  if (AppCore.appendApp == nullptr || !AppCore.appendApp(app)) {
    delete app;
    return;
  }
  if (AppCore.appListChanged != nullptr) AppCore.appListChanged();
  if (app->record.data == nullptr) app->load();
  // Set once the block is loaded, so that the next Save writes the header and the data together.
  app->state |= AppStateSave | AppStatePlot;
  if (AppCore.startApp != nullptr) AppCore.startApp(app, runStart, false, false);
}

}  // namespace

long CApp::CopyAs(const wchar_t *newName, long flags) {
  if (const long refused = RefusedName(newName)) return refused;
  // The copy is made from files, so changes still in memory have to be written first.
  Save();
  CopyWholeFile(OT_App, name, newName);
  // Flag 2 leaves out the program and flag 1 the note; the record and the variables are copied in
  // both cases.
  if (!(flags & 2)) CopyWholeFile(OT_AppProgram, name, newName);
  if (!(flags & 1)) CopyWholeFile(OT_AppNote, name, newName);
  CopyWholeFile(OT_AppVars, name, newName);
  struct TCopy {
    const CApp *from;
    const wchar_t *to;
  } copy = {this, newName};
  ForEachAppFile(
      name,
      [](const wchar_t *file, long, void *context) {
        TCopy *c = static_cast<TCopy *>(context);
        // The source's own files were copied above under the new name. An attached file named like
        // one of the new app's own files is skipped too: when copying "A" to "B", an attached
        // "B.zqapp" would overwrite the record just made.
        if (c->from->IsOwnFile(file)) return false;
        const size_t n = wcslen(c->to);
        if (wcsncmp(file, c->to, n) == 0)
          for (const wchar_t *ext : OwnExtensions)
            if (wcscmp(file + n, ext) == 0) return false;
        TAppPath source, target;
        if (!AppFilePath(source, c->from->name, file) || !AppFilePath(target, c->to, file)) return false;
        const long size = GetFileSize(source.c_str());
        // At least 1 byte is asked for, so an empty attached file gets a buffer as well and is
        // copied as empty.
        unsigned char *bytes = static_cast<unsigned char *>(malloc(size_t(size > 0 ? size : 1)));
        if (bytes != nullptr) {
          const long read = GetStruct(source.c_str(), bytes, size);
          if (read >= 0) SetStruct(target.c_str(), bytes, 0, read);
          free(bytes);
        }
        return false;
      },
      &copy);
  CApp *app = new CApp(newName, -1);
  // The copied record carries the source's positions; this one is moved to the end of the list.
  app->record.SortOrder1[1] = int32_t(AppCount());
  Adopt(app, true);
  return 0;
}

long CApp::CopyEmpty(const wchar_t *newName, CApp *) { return NewOfType(newName, AppTypeUser); }

long CApp::NewOfType(const wchar_t *newName, long type) {
  // Tested before the app is constructed, because the constructor erases any files under the name.
  if (const long refused = RefusedName(newName)) return refused;
  Adopt(new CApp(type, newName), false);
  return 0;
}

// ---- Sizes, note, variables ---------------------------------------------------------------------

long CApp::GetSize() {
  if (sizeCache == -1) {
    // Part of the sum comes from file sizes, so they are brought up to date first. The result is
    // kept until sizeCache is -1 again.
    Save();
    long size = GetObjectSize(OT_App, name) + GetObjectSize(OT_AppNote, name) + program->GetSizeInMemory() -
                long(record.base != nullptr ? record.base->dataSize : 0) - 60;
    // The subtraction can go below 0: a 100-byte record, a 2-byte note and no program, with a
    // 500-byte block, give 102 - 500 - 60 = -458.
    if (size < 0) size = 0;
    ForEachAppFile(
        name,
        [](const wchar_t *file, long fileSize, void *context) {
          const wchar_t *dot = wcsrchr(file, L'.');
          bool counted = true;
          if (dot != nullptr)
            for (long i = 0; i < 3; ++i)
              if (wcscasecmp(dot, OwnExtensions[i]) == 0) counted = false;
          if (counted) *static_cast<long *>(context) += fileSize;
          return false;
        },
        &size);
    sizeCache = size;
  }
  return long(sizeCache);
}

CNote &CApp::GetNote() {
  if (!loadedNote) {
    void *bytes = nullptr;
    const long n = GetStruct(OT_AppNote, name, &bytes, 0, nullptr, nullptr);
    record.note.FreeText();
    // The note takes over the buffer, so it is not freed here. A missing file leaves a null text
    // and size 0.
    record.note.text = static_cast<wchar_t *>(bytes);
    record.note.size = n > 0 ? n : 0;
    SanitizeNote(record.note);
    // Reading is not a change: Save would otherwise write the note back.
    record.note.changed = 0;
    loadedNote = true;
  }
  return record.note;
}

long CApp::VarPairs() const { return variables != nullptr ? variables->List()->Length() / 2 : 0; }

// Answers the number of the pair, not of the list element: pair i has its name at 2i and its value
// at 2i + 1.
long CApp::GetVar(const wchar_t *varName) const {
  if (varName == nullptr) return -1;
  for (long i = 0; i < VarPairs(); ++i)
    if (wcscmp(variables->List()->Item(2 * i)->String()->Text(), varName) == 0) return i;
  return -1;
}

bool CApp::AddVar(TZQObj *varName, TZQObj *value) {
  const long n = variables->List()->Length();
  // Does not look for the name first, and GetVar finds the first match, so a second pair of the
  // same name would stay hidden. Grow may answer the same list or a new one; a new one is
  // referenced before the old is released.
  TZQObj *grown = variables->List()->Grow(2, 0);
  if (grown == nullptr || grown->IsError()) return false;
  grown->List()->setVerify(n, varName);
  grown->List()->setVerify(n + 1, value);
  if (grown != variables) {
    grown->IncRef();
    TZQObj::Release(variables);
    variables = grown;
  }
  return true;
}

void CApp::DelVar(long index) {
  if (index < 0 || index >= VarPairs()) return;
  // Removes the name and the value together: index 1 takes out elements 2 and 3. On failure the
  // list stays as it was.
  TZQObj *reduced = variables->List()->Reduce(2 * index, 2 * index + 2);
  if (reduced == nullptr || reduced->IsError()) return;
  if (reduced != variables) {
    reduced->IncRef();
    TZQObj::Release(variables);
    variables = reduced;
  }
}

// ---- Files and icon -----------------------------------------------------------------------------

Cbitmap *CApp::GetIcon() {
  // State 1 remembers that no usable picture was found, so the file is not read again at each
  // call.
  if (icon != nullptr || iconState == 1) return icon;
  TAppPath path;
  unsigned char head[24];
  bool ok = AppFilePath(path, name, L"icon.png") && GetStruct(path.c_str(), head, 24) == 24 && head[0] == 0x89 &&
            head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
  if (ok) {
    // In a PNG the width stands at byte 16 and the height at byte 20, high byte first. Both are
    // checked from the first 24 bytes, so a picture over 160 either way is refused before it is
    // read whole or decoded.
    const uint32_t width = uint32_t(head[16]) << 24 | uint32_t(head[17]) << 16 | uint32_t(head[18]) << 8 | head[19];
    const uint32_t height = uint32_t(head[20]) << 24 | uint32_t(head[21]) << 16 | uint32_t(head[22]) << 8 | head[23];
    ok = width <= 160 && height <= 160 && AppCore.decodePicture != nullptr;
  }
  if (ok) {
    const long size = GetFileSize(path.c_str());
    unsigned char *bytes = static_cast<unsigned char *>(malloc(size_t(size > 0 ? size : 1)));
    const long read = bytes != nullptr ? GetStruct(path.c_str(), bytes, size) : -1;
    icon = read > 0 ? AppCore.decodePicture(bytes, read) : nullptr;
    free(bytes);
    ok = icon != nullptr;
  }
  iconState = ok ? 2 : 1;
  return icon;
}

// A null list asks for the count alone. Otherwise the caller receives the list with one reference
// and has to release it.
long CApp::GetFileList(TZQObj **list) const {
  struct TList {
    const CApp *app;
    TZQObj *list;
    long count;
  } l = {this, list != nullptr ? TZQObj::NewList() : nullptr, 0};
  if (l.list != nullptr) l.list->IncRef();
  ForEachAppFile(
      name,
      [](const wchar_t *file, long, void *context) {
        TList *t = static_cast<TList *>(context);
        if (t->app->IsOwnFile(file) || IsFileNameInvalid(file)) return false;
        // Counted before the name is added, so the count can exceed the list's length when memory
        // runs out.
        ++t->count;
        if (t->list != nullptr) {
          TZQObj *text = TZQObj::NewString(file, long(wcslen(file)));
          const long n = t->list->List()->Length();
          TZQObj *grown = text != nullptr ? t->list->List()->Grow(1, 0) : nullptr;
          if (grown != nullptr && !grown->IsError()) {
            grown->List()->setVerify(n, text);
            if (grown != t->list) {
              grown->IncRef();
              TZQObj::Release(t->list);
              t->list = grown;
            }
          } else if (text != nullptr) {
            // The text did not get into a list, so nothing else would free it.
            text->Delete();
          }
        }
        return false;
      },
      &l);
  if (list != nullptr) *list = l.list;
  return l.count;
}

long CApp::GetNbAFiles() const { return GetFileList(nullptr); }

bool CApp::HasUserCutomizations() {
  // The tests stop at the first hit, so the note is read from storage only when there is no
  // program source and no variable.
  if (program->GetSourceInternal(false) != nullptr && program->GetSourceInternal(true)[0] != 0) return true;
  if (VarPairs() >= 1) return true;
  if (GetNote().size >= 3 && GetNote().TextLength() > 0) return true;
  return GetNbAFiles() > 0;
}

const void *CApp::GetDefaultData() const {
  // Points into the defaults shared by all apps of the type: not to be changed or freed. Null
  // while no valid type is set.
  return record.type >= 0 && record.type < AppTypeCount ? SystemApps[record.type]->data : nullptr;
}
