// App instances: one app of the calculator, a base app (one per type, named "&" and its type's
// English name) or a user's copy under a name of its own. An app named N lives in the folder
// N".zqappdir" with N".zqapp" (its record), N".zqappnote", N".zqappprgm", N".zqappvars", an
// optional "icon.png" and free files. The data block is read lazily: take record.data and call
// load() when it is null. Writers of app data set state bits AppStateSave and AppStatePlot; Save
// writes only what is marked.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/core/app_types.h"

class CProgram;
class Cbitmap;

enum : int32_t {
  AppStateSave = 1,  // the record and data block must be written
  AppStatePlot = 2,  // the data changed since the Plot view last used it
  AppStateSteady = 2,
};

class CAppView;
class CAppLive;

class CApp {
 public:
  // From the app's folder; askedType -1 takes any type.
  CApp(const wchar_t *appName, long askedType);
  // A new app of a type; a null name gives the base name. The folder is written with defaults.
  CApp(long type, const wchar_t *appName);
  ~CApp();
  CApp(const CApp &) = delete;
  CApp &operator=(const CApp &) = delete;

  void load();
  // Writes what changed; false when a write failed (its mark is kept for the next Save).
  bool Save();
  void unload();
  void freeAll();
  // After the app's files were replaced by a transfer.
  void reload();
  // Reset to the type's factory defaults: the folder is written again.
  bool CopyFromROM(long type);

  static bool EraseAppFiles(const wchar_t *appName);
  static bool AppExists(const wchar_t *appName);

  // 0, or the string id of the refusal: 714 an unusable name, 53 a name in use.
  long CopyAs(const wchar_t *newName, long flags);
  static long CopyEmpty(const wchar_t *newName, CApp *unused);
  // A new app of the type (with the type's defaults) under the name; 0, or the id of the refusal.
  static long NewOfType(const wchar_t *newName, long type);

  bool IsBaseApp() const;
  const wchar_t *GetDisplayName(long language) const;
  bool IsNameFor(const wchar_t *text) const;

  long GetSize();
  CNote &GetNote();

  long GetVar(const wchar_t *varName) const;
  bool AddVar(TZQObj *varName, TZQObj *value);
  void DelVar(long index);
  long VarPairs() const;

  Cbitmap *GetIcon();
  // Appends a copy of each usable free file name to a list object (one reference on the new list
  // in *list); the count of usable free files.
  long GetFileList(TZQObj **list) const;
  long GetNbAFiles() const;
  bool HasUserCutomizations();
  static bool IsBaseAppFile(const wchar_t *fileName, bool skipVariables);
  const void *GetDefaultData() const;
  // Whether the file name is one of this app's own four files.
  bool IsOwnFile(const wchar_t *fileName) const;

  wchar_t name[32] = {};
  CProgram *program = nullptr;
  int32_t state = 0;
  int64_t sizeCache = -1;
  TApp record = {};
  TZQObj *variables = nullptr;  // name/value pairs; one reference held
  Cbitmap *icon = nullptr;
  int64_t iconState = 0;  // 1 no usable icon, 2 look when asked
  // A number no other instance of this run has (the plot state tells its app by it).
  const uint32_t instance = NextInstance();
  // The view open in this app, made by the view's Start and ended by its Exit (kit/core/app_view.h).
  std::unique_ptr<CAppView> openView;
  // What the app's type keeps for this app beside its block while the app lives (app_view.h).
  std::unique_ptr<CAppLive> live;

  // The graphics mapper of the current app for drawing commands.
  class CGraphixPtr {
   public:
    CGraphixPtr();
    ~CGraphixPtr();
    TBaseApp::ABCGraphix *graphix;
  };

 private:
  static uint32_t NextInstance();
  void ClearRecord();
  // Construction steps 1-4: checks the record file's header and reads it.
  void ReadHeader(long askedType);
  // Replaces an unusable record by the defaults of a type, rewriting the record file only.
  void ResetRecord(long type);
  void ReadVariables();
  bool loadedNote = false;
};

// The name comparison of apps and programs: a leading "&" is skipped on both sides, a blank
// matches an underscore either way, case counts.
bool AppNamesMatch(const wchar_t *a, const wchar_t *b);

// The type whose base name ("&" and its English name) the name is, or -1.
long BaseAppTypeOfName(const wchar_t *appName);

// The start-up scan the calculator's init runs: builds an app for each folder of the store (an
// "&" folder whose app is not a base app is erased), then a base app for every type 0 to 19 but
// 11, 12 and 13 that has none. Each app goes to the calculator's list through AppCore.appendApp;
// with a null hook the apps are handed to the callback instead. Returns the number of apps.
long ScanAppFolders(void (*found)(CApp *app, void *context), void *context);
// Builds a program for every ".zqprgm" file of the store and hands each described one to found
// (the others are destroyed). Returns the number handed over.
long ScanPrograms(void (*found)(CProgram *program, void *context), void *context);
