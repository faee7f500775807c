/*
 * Manages a user program from its file to the code the evaluator runs. Construction from a name
 * usually reads only the descriptor; load() brings in the sources and compiles them. New text
 * passes through StoreSource, Compile and CollectExports, which bring the record's variable and
 * function lists into line with the source, and PublishCode then shows the result to the evaluator
 * through code. Since code points into those lists, it has to be published again after a change to
 * them. Errors found while compiling are kept in PendingNotice and shown later by the notice
 * functions at the end.
 */
#include "kit/core/program.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/name_rules.h"
#include "kit/core/safe_write.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/language/progfile.h"
#include "runtime/cipher.h"
#include "runtime/filestore.h"
#include "runtime/resfile.h"
#include "runtime/wstring2.h"
#include "runtime/wstring_convert.h"
#include "ui/windows/message_box.h"

namespace {

// The text from which the lock key of locked programs is derived: the calculator's setting, asked
// each time. The lock only hides the source from casual view: it is obfuscation, not protection.
// Null without a calculator, which then neither locks nor reads locked programs.
const wchar_t *LockKeyText() { return AppCore.programLockKey != nullptr ? AppCore.programLockKey() : nullptr; }

// The plain text of a locked source, or null (no key, or a text that does not decipher).
wchar_t *Unlocked(const wchar_t *text) {
  // The caller frees the result. Null can be passed to Compile, which takes it as an empty source
  // and leaves the lists alone.
  const wchar_t *key = LockKeyText();
  return key != nullptr ? XXTEADecrypt(text, key) : nullptr;
}

// The program parser only asks whether it reads a program file: the mark's address tells it, and
// nothing is ever written through it.
constexpr int ProgramParserMark = 0;
TProgramParserInput *ProgramInput() {
  return reinterpret_cast<TProgramParserInput *>(const_cast<int *>(&ProgramParserMark));
}

// Entries whose value the record lacked hold the shared 0, never null: a null value would write no
// value record, which the next load would then bring as 0 and the next save write.
void FillMissingValues(TProgramRecord &record) {
  for (long i = 0; i < record.varCount; ++i)
    if (record.vars[i].value == nullptr) record.vars[i].value = ZQObjZero();
}

// Cuts the text to capacity - 1 characters and always ends it, so 33 keeps 32 characters. A null
// source gives an empty name.
void CopyName(wchar_t *to, const wchar_t *from, size_t capacity) {
  size_t i = 0;
  for (; from != nullptr && i + 1 < capacity && from[i] != 0; ++i) to[i] = from[i];
  to[i] = 0;
}

// What the pending notice of a program load reports: the line of a syntax error, or the object
// that failed among the declarations (one reference held).
struct TProgramNotice {
  long line = 0;
  TZQObj *object = nullptr;
};
// There is one slot for all programs: a later error replaces an earlier one that has not been
// shown yet.
TProgramNotice PendingNotice;

void SetNotice(void (*notice)()) {
  if (CalcServices != nullptr) CalcServices->pendingNotice = notice;
}

// Bits 1 to 3 must be 0 and the other bits are ignored: flags of 1 pass, flags of 2 do not.
bool IsProgramSource(const TProgramSource &s) { return (s.flags >> 1 & 7) == 0; }

// Chunks of an older program file: the first gives the index of the source chunk.
struct TOlderRead {
  // The value -1 means that the first chunk has not been read. The mask in OlderChunk keeps a read
  // index from being negative, so the two cannot be confused.
  long sourceAfter = -1;
  wchar_t *text = nullptr;
};

// Owns each chunk it is given and frees it on every path. The index is stored low byte first: 05
// 00 00 80 gives 5, as the top bit is dropped.
bool OlderChunk(long n, void *bytes, long index, void *user) {
  TOlderRead *r = static_cast<TOlderRead *>(user);
  const unsigned char *b = static_cast<const unsigned char *>(bytes);
  bool goOn = true;
  if (r->sourceAfter < 0) {
    if (n >= 4)
      r->sourceAfter =
          long((uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24) & 0x7FFFFFFF);
    else
      goOn = false;
  } else if (index > r->sourceAfter) {
    r->text = wcharTowchar_t(b, n);
    // An empty text still counts as a source that was found; ReadOlderForm gives up on null.
    if (r->text == nullptr) r->text = wcsdup2(L"", 0);
    goOn = false;
  }
  free(bytes);
  return goOn;
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

CProgram::CProgram(const wchar_t *programName, bool create) {
  CopyName(name, programName, 33);
  if (create) {
    // Both flags are needed for the save() below to write the new file.
    state = ProgramLoaded | ProgramChanged;
    // Bit 0 of descriptorState says that the record holds a valid description.
    descriptorState |= 1;
    PublishCode();
    save();
  } else {
    LoadDescriptor2();
  }
}

CProgram::CProgram(const wchar_t *programName, CApp *app) : owner(app) {
  CopyName(name, programName, 33);
  // The owner's name becomes the file name of the program (GetFileName), here cut to 31
  // characters.
  if (app != nullptr && programName != nullptr) CopyName(app->name, programName, 32);
  if (programName != nullptr && *programName != 0) LoadDescriptor2();
}

// The folder is joined to the name without a separator (FileNameForStore), so its text must
// already end in one.
CProgram::CProgram(const wchar_t *folder, const wchar_t *programName) {
  CopyName(name, programName, 33);
  const wchar_t *folderText = folder != nullptr ? folder : L"";
  path = wcsdup2(folderText, long(wcslen(folderText)));
  LoadDescriptor2();
}

CProgram::CProgram(const unsigned char *bytes, long size) {
  CPersistenceMemoryStream stream(bytes, size);
  void *object = &record;
  if (bytes != nullptr && size > 0 && LoadStruct(stream, &ProgramFileType, object, nullptr) == 0) {
    FillMissingValues(record);
    descriptorState |= 1;
    state = ProgramChanged;  // written by the first save once loaded
    // The sources are in memory: compile them as a load would.
    state |= ProgramLoaded;
    for (long i = 0; i < record.sourceCount; ++i) {
      TProgramSource &s = record.sources[i];
      // Only the first program source that has text is compiled.
      if (!IsProgramSource(s) || s.text == nullptr) continue;
      if (IsLocked()) {
        // The deciphered text lives only for the compilation; the record keeps the locked one.
        wchar_t *plain = Unlocked(s.text);
        Compile(plain, true, true, false, nullptr, nullptr);
        free(plain);
      } else {
        Compile(s.text, true, true, false, nullptr, nullptr);
      }
      break;
    }
    PublishCode();
  }
}

// The programGone callback comes first, while the program's lists and compiled code still exist.
CProgram::~CProgram() {
  if (AppCore.programGone != nullptr) AppCore.programGone(this);
  ReleaseCompiled();
  ClearExports();
  ClearSources();
  for (long i = 0; i < record.debuggedCount; ++i) free(record.debugged[i]);
  free(record.debugged);
  free(view);
  free(lockedText);
  free(path);
}

// ---- Files --------------------------------------------------------------------------------------

TOType CProgram::FileType() const {
  // A folder path takes precedence over an owner app, and an empty path counts as none.
  if (path != nullptr && *path != 0) return OT_FullPath;
  return owner != nullptr ? OT_AppProgram : OT_Program;
}

// An owned program is filed under the app's own name field, since GetDisplayName overwrites name
// with the display name.
const wchar_t *CProgram::GetFileName() const { return owner != nullptr ? owner->name : name; }

// The result may point into the given buffer, so it must not outlive that buffer.
const wchar_t *CProgram::FileNameForStore(wchar_t *buffer, long capacity) const {
  if (FileType() != OT_FullPath) return GetFileName();
  swprintf(buffer, size_t(capacity), L"%ls%ls", path, name);
  return buffer;
}

bool CProgram::ReadFile(const TPersistedTypeBase *desc, const wchar_t *fileName) {
  wchar_t buffer[1024];
  const wchar_t *file = fileName != nullptr ? fileName : FileNameForStore(buffer, 1024);
  ClearExports();
  // Sources and resources are dropped only when the whole file replaces them; a descriptor read
  // leaves them in place.
  if (desc == &ProgramFileType) ClearSources();
  void *object = &record;
  // The status is kept because LoadDescriptor2 tells from the value 4 that the older form should
  // be tried.
  lastStatus = LoadStruct(FileType(), file, desc, object, nullptr);
  if (desc == &ProgramFileType) FillMissingValues(record);
  return lastStatus == 0;
}

bool CProgram::WriteFile() {
  wchar_t buffer[1024];
  const wchar_t *file = FileNameForStore(buffer, 1024);
  return SaveStructSafely(FileType(), file, &ProgramFileType, &record);
}

void CProgram::ReadOlderForm(const wchar_t *fileName) {
  wchar_t buffer[1024];
  const wchar_t *file = fileName != nullptr ? fileName : FileNameForStore(buffer, 1024);
  TOlderRead read;
  GetStruct(FileType(), file, nullptr, 0, &read, OlderChunk);
  if (read.text == nullptr) return;
  // Compiled quietly, its CAS sections not run (the file is only opened); the program is written
  // again in the record form.
  StoreSource(read.text, true, false, false, nullptr, nullptr);
  descriptorState |= 1;
}

bool CProgram::LoadDescriptor2(const wchar_t *fileName) {
  // Cleared first, so the result is true only if one of the two forms is read now.
  descriptorState &= uint8_t(~1);
  ClearExports();
  const bool read = ReadFile(&ProgramDescriptionType, fileName);
  if (read) {
    descriptorState |= 1;
  } else if (lastStatus == 4) {
    ReadOlderForm(fileName);
  }
  sizeCache = -1;
  // A program with CAS sections is loaded in full at once, but load() compiles it without running
  // those sections.
  if (read && (record.flags1 & ProgramHasCas) != 0) load();
  PublishCode();
  return (descriptorState & 1) != 0;
}

void CProgram::load() {
  if (state & ProgramLoaded) return;
  // Set before the read, so a load() called while the program compiles returns at once.
  state |= ProgramLoaded;
  ReadFile(&ProgramFileType, nullptr);
  for (long i = 0; i < record.sourceCount; ++i) {
    TProgramSource &s = record.sources[i];
    if (!IsProgramSource(s)) continue;
    if (IsLocked()) {
      // The plain text goes straight to Compile. Through SetSource it would replace the locked
      // text in the record, and the next save would write it out readable.
      wchar_t *plain = Unlocked(s.text);
      Compile(plain, true, true, false, nullptr, nullptr);
      free(plain);
    } else {
      // When this is the record's first source, StoreSource recognizes its own pointer and neither
      // frees nor replaces the text.
      SetSource(s.text, true, true);
    }
    break;
  }
  PublishCode();
}

bool CProgram::save() {
  // A program known only by its descriptor has no sources in memory, and writing it would lose
  // them. Having nothing to write counts as success.
  if ((state & (ProgramChanged | ProgramLoaded)) != (ProgramChanged | ProgramLoaded)) return true;
  // On failure the changed flag stays set, so a later save tries again.
  if (!WriteFile()) return false;
  state &= uint8_t(~ProgramChanged);
  sizeCache = -1;
  return true;
}

// Unsaved changes are thrown away, and the program is back to what its file describes.
void CProgram::reload() {
  unload(true);
  LoadDescriptor2();
}

void CProgram::unload(bool noSave) {
  // Saving has to come before the lists are emptied, or the file would be written without its
  // contents.
  if (!noSave) save();
  ClearSources();
  ClearExports();
  ReleaseCompiled();
  state &= uint8_t(~(ProgramChanged | ProgramLoaded));
  PublishCode();
}

// ---- Lists --------------------------------------------------------------------------------------

void CProgram::ClearExports() {
  // Each entry holds one reference to its value or function, given back here before the array
  // goes.
  for (long i = 0; i < record.varCount; ++i) TZQObj::Release(record.vars[i].value);
  free(record.vars);
  record.vars = nullptr;
  record.varCount = 0;
  for (long i = 0; i < record.funcCount; ++i) TZQObj::Release(record.funcs[i].function);
  free(record.funcs);
  record.funcs = nullptr;
  record.funcCount = 0;
  // code.vars still points at the freed array until this call.
  PublishCode();
}

void CProgram::ClearSources() {
  for (long i = 0; i < record.sourceCount; ++i) free(record.sources[i].text);
  free(record.sources);
  record.sources = nullptr;
  record.sourceCount = 0;
  for (long i = 0; i < record.resourceCount; ++i) free(record.resources[i].bytes);
  free(record.resources);
  record.resources = nullptr;
  record.resourceCount = 0;
}

void CProgram::ReleaseCompiled() {
  TZQObj::Release(code.compiled);
  code.compiled = nullptr;
}

// Rebuilds what the evaluator sees. Variables are shared with the record, so a store through code
// changes the record itself, while functions are copied to a separate array. An unloaded program
// shows neither.
void CProgram::PublishCode() {
  free(view);
  view = nullptr;
  code.loaded = (state & ProgramLoaded) != 0;
  code.vars = record.vars;
  code.varCount = code.loaded ? long(record.varCount) : 0;
  code.funcs = nullptr;
  code.funcCount = 0;
  if (!code.loaded || record.funcCount == 0) return;
  // Sized for all entries, though those without a function are skipped. When memory runs out the
  // program simply shows no functions.
  view = static_cast<TProgramFunc *>(malloc(sizeof(TProgramFunc) * size_t(record.funcCount)));
  if (view == nullptr) return;
  long k = 0;
  for (long i = 0; i < record.funcCount; ++i)
    if (record.funcs[i].function != nullptr) view[k++] = {record.funcs[i].name, record.funcs[i].function};
  code.funcs = view;
  code.funcCount = k;
}

// Looks only at sources in memory and does not load, so an unloaded program answers false.
bool CProgram::HasSource() const {
  for (long i = 0; i < record.sourceCount; ++i)
    if (record.sources[i].text != nullptr && record.sources[i].text[0] != 0) return true;
  return false;
}

// ---- Source -------------------------------------------------------------------------------------

bool CProgram::SetSource(wchar_t *text, bool noNotice, bool loading, long *line, long *position) {
  return StoreSource(text, noNotice, loading, !loading, line, position);
}

// Takes ownership of text, even on failure. A caller may also pass the text already held as the
// first source to compile it again in place.
bool CProgram::StoreSource(wchar_t *text, bool noNotice, bool loading, bool runCasSections, long *line,
                           long *position) {
  sizeCache = -1;
  state |= ProgramChanged;
  ReleaseCompiled();
  const bool same = record.sourceCount > 0 && record.sources[0].text == text;
  if (!same) {
    // The new entry is allocated before ClearSources, so a shortage of memory leaves the old
    // source in the record.
    TProgramSource *entry = static_cast<TProgramSource *>(calloc(1, sizeof(TProgramSource)));
    if (entry == nullptr) {
      free(text);
      return false;
    }
    ClearSources();
    entry->text = text;
    record.sources = entry;
    record.sourceCount = 1;
  }
  if (!loading) {
    // An edited source starts with fresh variables, so earlier values are not carried over, and
    // the program is no longer locked.
    ClearExports();
    record.flags1 &= ~(ProgramEncrypted | ProgramHasCas);
    free(lockedText);
    lockedText = nullptr;
  }
  state |= ProgramLoaded;
  const bool result = Compile(text, noNotice, loading, runCasSections, line, position);
  PublishCode();
  return result;
}

bool CProgram::Compile(const wchar_t *text, bool noNotice, bool loading, bool runCasSections, long *line,
                       long *position) {
  state |= ProgramLoaded;
  // An empty source is no error, but it compiles nothing and leaves the record's lists as they
  // are.
  if (text == nullptr || *text == 0) {
    PublishCode();
    return true;
  }
  const wchar_t *end = nullptr;
  TZQObj *block = TZQObj::Parse(text, &end, ProgramInput(), nullptr, nullptr, false, false);
  // CollectExports sets the flag again if the new source has a CAS section.
  record.flags1 &= ~ProgramHasCas;
  if (block->IsError()) {
    block->Delete();
    ClearExports();
    const wchar_t *at = end != nullptr && end >= text ? end : text;
    long lines = 1;
    for (const wchar_t *c = text; c < at && *c != 0; ++c)
      if (*c == L'\n') ++lines;
    if (!noNotice) {
      PendingNotice.line = lines;
      SetNotice(ProgramSyntaxNotice);
    }
    if (line != nullptr) *line = lines;
    if (position != nullptr) *position = long(at - text);
    // A source with a syntax error is kept in the file too, if it is marked as changed.
    save();
    return false;
  }
  block->IncRef();
  // The old pointer is overwritten without a release, so callers must have emptied it, as
  // StoreSource does.
  code.compiled = block;
  bool changed = false;
  if (!CollectExports(block, &changed, runCasSections)) {
    PublishCode();
    return false;
  }
  PublishCode();
  // Published before this step, so the declarations can find their variables. A load whose lists
  // match the source skips it, and the values read from the file stay.
  if (changed || !loading) {
    const TZQObj *failed = EvalProgramDeclarations(this);
    if (failed != nullptr) {
      TZQObj::Release(PendingNotice.object);
      PendingNotice.object = const_cast<TZQObj *>(failed);
      // The notice runs later, so it needs a reference of its own to keep the object alive.
      PendingNotice.object->IncRef();
      SetNotice(ProgramEvalNotice);
      return false;
    }
  }
  if (!loading) save();
  return true;
}

// Works by mark and sweep: all entries lose the seen flag, statements of the source set it again
// or add entries, and unmarked ones are removed. A variable that is still declared keeps its
// value. changed reports entries added or removed, not new flags.
bool CProgram::CollectExports(TZQObj *block, bool *changed, bool runCasSections) {
  for (long i = 0; i < record.varCount; ++i) record.vars[i].flags &= uint8_t(~ProgramEntrySeen);
  for (long i = 0; i < record.funcCount; ++i) record.funcs[i].flags &= ~int32_t(ProgramEntrySeen);
  // Anything other than a block counts as having no statements, which removes all entries.
  const long n = block->Kind() == ZQObjBlock ? block->List()->Length() : 0;
  for (long s = 0; s < n; ++s) {
    TZQObj *statement = block->List()->Item(s);
    if (statement->Kind() == ZQObjCall && statement->Function()->row == &BuildIns[BuildInsExport]) {
      const auto *call = statement->Function();
      // The arguments come in pairs with the name first, so names are read at 0, 2, 4 and so on.
      for (long a = 0; a < call->ArgCount(); a += 2) {
        const TZQObj *arg = call->Arg(a);
        if (arg->Kind() != ZQObjIdnt) continue;
        TProgramVar *entry = FindVar(arg->Idnt()->Name());
        if (entry == nullptr) {
          entry = AddVar(arg->Idnt()->Name());
          if (entry == nullptr) return false;
          *changed = true;
        }
        entry->flags = uint8_t((entry->flags & ~ProgramEntryExported) |
                               ((statement->type & 0x40) ? ProgramEntryExported : 0) | ProgramEntrySeen);
      }
    } else if (statement->Kind() == ZQObjUserFunction) {
      const wchar_t *fname = statement->UserFunction()->String(0);
      TProgramFuncEntry *entry = FindFunc(fname);
      if (entry == nullptr) {
        entry = AddFunc(fname);
        if (entry == nullptr) return false;
        *changed = true;
      }
      const uint8_t t = statement->type;
      entry->flags = ((t & 0x40) ? ProgramEntryExported : 0) | ((t & 0x80) ? ProgramEntryMark1 : 0) |
                     ((t & 0x20) ? ProgramEntryMark2 : 0) | ProgramEntrySeen;
      // Taken before the release, so a statement the entry already holds cannot drop to zero in
      // between.
      statement->IncRef();
      TZQObj::Release(entry->function);
      entry->function = statement;
    } else if (statement->Kind() == ZQObjGen) {
      // The flag is recorded even when the section is not run, as LoadDescriptor2 relies on it.
      record.flags1 |= ProgramHasCas;
      if (runCasSections && AppCore.evalCasSection != nullptr) AppCore.evalCasSection(statement);
    }
  }
  // Entries the source no longer has go.
  long k = 0;
  // Survivors move down in order: from A, B, C without B remain A, C. The copy carries the
  // reference along, so no count changes.
  for (long i = 0; i < record.varCount; ++i) {
    if (record.vars[i].flags & ProgramEntrySeen) {
      record.vars[k++] = record.vars[i];
    } else {
      TZQObj::Release(record.vars[i].value);
      *changed = true;
    }
  }
  record.varCount = k;
  k = 0;
  for (long i = 0; i < record.funcCount; ++i) {
    if (record.funcs[i].flags & ProgramEntrySeen) {
      record.funcs[k++] = record.funcs[i];
    } else {
      TZQObj::Release(record.funcs[i].function);
      *changed = true;
    }
  }
  record.funcCount = k;
  return true;
}

// Names are compared exactly, case included. The pointer holds only until the list grows or is
// compacted.
TProgramVar *CProgram::FindVar(const wchar_t *varName) {
  for (long i = 0; i < record.varCount; ++i)
    if (wcscmp(record.vars[i].name, varName) == 0) return &record.vars[i];
  return nullptr;
}

TProgramFuncEntry *CProgram::FindFunc(const wchar_t *funcName) {
  for (long i = 0; i < record.funcCount; ++i)
    if (wcscmp(record.funcs[i].name, funcName) == 0) return &record.funcs[i];
  return nullptr;
}

TProgramVar *CProgram::AddVar(const wchar_t *varName) {
  // realloc may move the array, so code.vars is stale until the next PublishCode. On failure the
  // old list is untouched.
  void *grown = realloc(record.vars, sizeof(TProgramVar) * size_t(record.varCount + 1));
  if (grown == nullptr) return nullptr;
  record.vars = static_cast<TProgramVar *>(grown);
  TProgramVar *entry = &record.vars[record.varCount++];
  memset(entry, 0, sizeof *entry);
  CopyName(entry->name, varName, 32);
  entry->value = ZQObjZero();
  return entry;
}

TProgramFuncEntry *CProgram::AddFunc(const wchar_t *funcName) {
  void *grown = realloc(record.funcs, sizeof(TProgramFuncEntry) * size_t(record.funcCount + 1));
  if (grown == nullptr) return nullptr;
  record.funcs = static_cast<TProgramFuncEntry *>(grown);
  // The zeroed entry has no function yet; CollectExports attaches the statement right after.
  TProgramFuncEntry *entry = &record.funcs[record.funcCount++];
  memset(entry, 0, sizeof *entry);
  CopyName(entry->name, funcName, 32);
  return entry;
}

// The text still belongs to the program and is the locked form for a locked one. With noLoad an
// unloaded program gives null.
const wchar_t *CProgram::GetSourceInternal(bool noLoad) {
  if (!noLoad) load();
  return record.sourceCount > 0 ? record.sources[0].text : nullptr;
}

// ---- Names --------------------------------------------------------------------------------------

const wchar_t *CProgram::GetDisplayName() {
  // Fetched anew on each call, so a renamed app shows its new name.
  if (owner != nullptr) CopyName(name, owner->GetDisplayName(0), 33);
  return name;
}

bool CProgram::IsNameFor(const wchar_t *text) const {
  if (owner != nullptr) return owner->IsNameFor(text);
  return AppNamesMatch(name, text);
}

bool CProgram::Rename(const wchar_t *newName) {
  // A program inside an app takes its name from the app and cannot be renamed here.
  if (owner != nullptr || IsFileNameInvalid(newName) || wcslen(newName) > 32) return false;
  for (long i = 0; CalcServices != nullptr && i < CalcServices->programCount; ++i) {
    const CProgram *other = CalcServices->programs[i];
    if (other != this && other->IsNameFor(newName)) return false;
  }
  // Must come before the name changes, as the file is read under the old name; save() also writes
  // only a loaded program.
  load();
  wchar_t oldName[33];
  CopyName(oldName, name, 33);
  CopyName(name, newName, 33);
  state |= ProgramChanged;
  if (!save()) {
    CopyName(name, oldName, 33);
    return false;
  }
  // The old file goes only after the new one is written. With an unchanged name this would delete
  // the file just saved.
  if (wcscmp(oldName, name) != 0) DeleteStruct(OT_Program, oldName);
  return true;
}

void CProgram::Delete() {
  wchar_t buffer[1024];
  DeleteStruct(FileType(), FileNameForStore(buffer, 1024));
  ReleaseCompiled();
  ClearExports();
  ClearSources();
  record.flags1 &= ~(ProgramEncrypted | ProgramHasCas);
  // Loaded but unchanged: load() will not look for the deleted file, and save() will not bring it
  // back.
  state = ProgramLoaded;
  PublishCode();
}

bool CProgram::encrypt() {
  load();
  if (IsLocked()) return true;
  const wchar_t *key = LockKeyText();
  // Checked before the flag is set, so without a key the program stays as it was.
  if (key == nullptr) return false;
  record.flags1 |= ProgramEncrypted;
  for (long i = 0; i < record.sourceCount; ++i) {
    TProgramSource &s = record.sources[i];
    // Blank texts stay as they are. Only the stored text is replaced; the compiled code and the
    // lists remain in use.
    if (!IsProgramSource(s) || s.text == nullptr || s.text[0] == 0) continue;
    wchar_t *locked = XXTEACrypt(s.text, key);
    if (locked == nullptr) return false;
    free(s.text);
    s.text = locked;
  }
  state |= ProgramChanged;
  return save();
}

long CProgram::GetSizeInMemory() {
  // The value -1 means unknown. The size is that of the stored file, so pending changes are saved
  // before it is measured.
  if (sizeCache == -1) {
    if (state & ProgramChanged) save();
    wchar_t buffer[1024];
    sizeCache = GetObjectSize(FileType(), FileNameForStore(buffer, 1024));
  }
  return long(sizeCache);
}

// ---- Notices ------------------------------------------------------------------------------------

void ProgramSyntaxNotice() {
  // Taken down first, so the message appears once and a notice raised while the box is open is not
  // lost.
  SetNotice(nullptr);
  if (PendingNotice.line > 2000) return;
  wchar_t line[24];
  swprintf(line, 24, L"%ld", PendingNotice.line);
  const wchar_t *text = CResourceFile::StringFromID(47, 0);
  ErrorBox(text != nullptr ? text : L"", line);
}

void ProgramEvalNotice() {
  SetNotice(nullptr);
  TZQObj *object = PendingNotice.object;
  // The reference moves to the local variable, so a compilation during the box can store its own
  // object without releasing this one.
  PendingNotice.object = nullptr;
  if (object != nullptr) {
    wchar_t *printed = object->print();
    const wchar_t *text = CResourceFile::StringFromID(115, 0);
    ErrorBox(text != nullptr ? text : L"", printed != nullptr ? printed : L"");
    free(printed);
  }
  TZQObj::Release(object);
}
