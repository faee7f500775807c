// Programs: a standalone program (N".zqprgm"), the program of an app (its folder's N".zqappprgm")
// or a program file at a path. A program keeps its source, compiles it and keeps its exports in its
// file, so that the calculator can list every program's exports at start by reading only the
// description part of each file; the source is read and compiled on first use.
#pragma once

#include <cstdint>

#include "objects/eval/names_host.h"
#include "objects/persist/persist.h"

class CApp;

// Bits of flags1.
enum : int32_t {
  ProgramEncrypted = 1,  // the sources are stored enciphered (a locked program)
  ProgramHasCas = 2,     // the program contains CAS sections
};
// Bits of an export entry's flags (Vars.list uses TProgramVar, whose bit 0 is ProgramVarExported).
enum : uint8_t {
  ProgramEntryExported = 0x01,
  ProgramEntryMark1 = 0x02,
  ProgramEntryMark2 = 0x04,
  ProgramEntrySeen = 0x08,  // seen during the last compilation
};
// Bits of the state byte.
enum : uint8_t {
  ProgramChanged = 1,
  ProgramLoaded = 2,
};

// An exported function: its name, its flags and, once loaded, the function object (one reference).
struct TProgramFuncEntry {
  wchar_t name[32];
  int32_t flags;
  TZQObj *function;
};
// A source entry; flags bits 1-3 are 0 for a program source.
struct TProgramSource {
  wchar_t name[32];
  wchar_t *text;
  int32_t flags;
};
// A named binary resource, kept and stored unchanged.
struct TProgramBlob {
  wchar_t name[32];
  unsigned char *bytes;
  int64_t size;
  int32_t flags;
};
struct TProgramBookmark {
  wchar_t name[32];
  int64_t row[2];
};
static_assert(sizeof(TProgramVar) == 144 && sizeof(TProgramFuncEntry) == 144 && sizeof(TProgramSource) == 144 &&
                  sizeof(TProgramBlob) == 152 && sizeof(TProgramBookmark) == 144,
              "the entries have the sizes of their file records");

// The fields a program file holds.
struct TProgramRecord {
  int32_t flags1;
  int32_t flags2;
  int32_t id;
  TProgramVar *vars;  // Vars.list
  int64_t varCount;
  TProgramFuncEntry *funcs;  // Functions.list
  int64_t funcCount;
  TProgramSource *sources;
  int64_t sourceCount;
  TProgramBlob *resources;
  int64_t resourceCount;
  wchar_t **debugged;  // DebuggedVars: names of at most 32 characters
  int64_t debuggedCount;
  TProgramBookmark bookmarks[10];
};

class CProgram {
 public:
  // A standalone program; with create it is marked loaded and changed and an empty file is
  // written at once, else its description is read.
  CProgram(const wchar_t *name, bool create);
  // The program of an app; the description is read from the app's program file when a name is
  // given (the name is also copied into the app's).
  CProgram(const wchar_t *name, CApp *owner);
  // A program at path + name; its description is read.
  CProgram(const wchar_t *path, const wchar_t *name);
  // A program from the memory image of its file (a received program).
  CProgram(const unsigned char *bytes, long size);
  ~CProgram();
  CProgram(const CProgram &) = delete;
  CProgram &operator=(const CProgram &) = delete;

  // Reads the description (flags and exports) of the file, or of the named file; false when none
  // could be read.
  bool LoadDescriptor2(const wchar_t *fileName = nullptr);
  // Reads the whole file and compiles the source (once).
  void load();
  // Writes the file when it is loaded and changed; false when a write failed (the change is kept).
  bool save();
  void reload();
  // Saves unless noSave; then frees sources, resources, exports and the compiled object.
  void unload(bool noSave);

  // Takes ownership of text, compiles it and updates the exports. False on a syntax error (line
  // and position in characters in the outs) or an evaluation error of the top level. A new source
  // (not loading) runs its CAS sections; a source read from the file does not.
  bool SetSource(wchar_t *text, bool noNotice, bool loading, long *line = nullptr, long *position = nullptr);
  const wchar_t *GetSourceInternal(bool noLoad);

  const wchar_t *GetFileName() const;
  const wchar_t *GetDisplayName();
  bool IsNameFor(const wchar_t *text) const;
  // Takes a new name: refused (false) for an invalid name or one a program already has; the new
  // file is written before the old one is deleted.
  bool Rename(const wchar_t *newName);
  void Delete();
  // Locks the program: its sources are stored enciphered.
  bool encrypt();
  long GetSizeInMemory();
  bool IsLocked() const { return (record.flags1 & ProgramEncrypted) != 0; }
  bool IsDescribed() const { return (descriptorState & 1) != 0; }
  bool IsLoaded() const { return (state & ProgramLoaded) != 0; }
  bool HasSource() const;

  TProgramRecord record = {};
  // The compiled form and exports as the name resolution reads them: empty until loaded.
  TProgramCode code = {};
  uint8_t descriptorState = 0;
  wchar_t *lockedText = nullptr;
  wchar_t name[33] = {};
  wchar_t *path = nullptr;
  CApp *owner = nullptr;
  uint8_t state = 0;
  int64_t sizeCache = -1;

 private:
  // The object type and name of the program's file.
  TOType FileType() const;
  const wchar_t *FileNameForStore(wchar_t *buffer, long capacity) const;
  bool ReadFile(const TPersistedTypeBase *desc, const wchar_t *fileName);
  bool WriteFile();
  void ReadOlderForm(const wchar_t *fileName);
  void ClearExports();
  void ClearSources();
  void ReleaseCompiled();
  void PublishCode();
  // Runs the CAS sections of the block when runCasSections.
  bool CollectExports(TZQObj *block, bool *changed, bool runCasSections);
  // Steps of SetSource after the source entry is in place: parse, exports, CAS sections, the
  // top level's evaluation.
  bool Compile(const wchar_t *text, bool noNotice, bool loading, bool runCasSections, long *line, long *position);
  // SetSource, with the CAS sections run only when runCasSections.
  bool StoreSource(wchar_t *text, bool noNotice, bool loading, bool runCasSections, long *line, long *position);
  TProgramVar *FindVar(const wchar_t *varName);
  TProgramFuncEntry *FindFunc(const wchar_t *funcName);
  TProgramVar *AddVar(const wchar_t *varName);
  TProgramFuncEntry *AddFunc(const wchar_t *funcName);
  TProgramFunc *view = nullptr;  // the name resolution's view of Functions.list
  long lastStatus = 0;           // of the last struct read
};

// Descriptors of the program file: the whole record, and the description alone.
extern const TPersistedTypeBase &ProgramFileType;
extern const TPersistedTypeBase &ProgramDescriptionType;

// The program's pending notices (run from the main loop).
void ProgramSyntaxNotice();
void ProgramEvalNotice();
