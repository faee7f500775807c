// App types: the constant record of each of the 21 types (TBaseApp), its default header and data
// block (TApp), and the tables that index them by type number.
//
// Until an app brings its own views, rows and data record, its type has the version, modes and
// data size of its row in the type table, a zero default block, no data descriptor, no views and
// the one shared group of mode and app-object variables.
#pragma once

#include <cstdint>

#include "objects/eval/names_host.h"
#include "objects/persist/persist.h"

class CApp;
struct TBaseApp;
struct TDataColumns;
struct TDRect;
struct TPixL;
struct TPix_ZQ_Real;
struct zqreal;

inline constexpr long AppTypeCount = 21;
inline constexpr long AppTypeUser = 20;  // the empty user app
// The classroom explorers (linear, quadratic, trigonometric): no built-in app of theirs is in the
// list; the Apps library makes a user's copy of one on request.
inline constexpr long ClassroomExplorerTypes[] = {11, 12, 13};
inline constexpr bool IsClassroomExplorerType(long type) {
  for (long t : ClassroomExplorerTypes)
    if (t == type) return true;
  return false;
}

// An app's note: the memory form is the text as 32-bit characters with its terminator, followed by
// the note's extra data; size counts both, in bytes.
struct CNote {
  int64_t size;
  wchar_t *text;
  uint8_t changed;

  // The disk form (the text as UTF-16 units with terminator, then the extra data) in a new
  // malloc'ed buffer; size 0 and null for an empty note (or short memory).
  void GetNoteDisk(unsigned char **blob, long *diskSize) const;
  // Writes the disk form at the cursor, as much as fits in room bytes (the text cut to whole
  // units), and advances the cursor by room. True only when everything fitted.
  bool GetNoteDisk(unsigned char *&cursor, long room) const;
  // When changed, writes the disk form as the home note file of that name; then frees the text
  // and clears changed.
  void UnloadNote(const wchar_t *name);
  // Frees the text; size and flag stay.
  void FreeText();
  // Replaces the note by a text without extra data, marked changed. False on short memory.
  bool SetText(const wchar_t *newText);
  // The text length in characters (0 for no text).
  long TextLength() const;
};

// The header of every app and the default record of every type (80 bytes).
struct TApp {
  int32_t type;
  int32_t version;           // -1: unusable, reset to the type's defaults
  int32_t angleMode;         // 0 Home's, n: Home angle mode n - 1
  int32_t displayMode;       // 0 Home's, n: Home number format n - 1
  int32_t displayPrecision;  // digits while displayMode is not 0
  int32_t Complex;           // 0 Home's, 1 real results, 2 complex results
  void *data;                // the data block, null until loaded (live apps)
  CNote note;
  const TBaseApp *base;
  int32_t SortOrder1[2];  // [1] the library position
  int64_t alphabeticalRank;

  // Frees the note text and clears its size and flag; the data block is not freed here.
  void Release();
};
static_assert(sizeof(TApp) == 80, "the app header is 80 bytes");
static_assert(offsetof(TApp, data) == 24 && offsetof(TApp, SortOrder1) == 64, "the record file names these offsets");

// One view of an app type.
struct TView {
  void (*Start)(const TView *view);  // null: the type has no such view
  void (*Exit)(const TView *next);
  uint32_t appId;
  uint32_t kind;  // TViewKind
  uint32_t title;
  uint32_t help;
  uint64_t reserved;
  uint32_t examId;
  uint32_t examId2;
};

enum TViewKind : uint32_t {
  ViewSymb = 0,
  ViewPlot = 1,
  ViewNum = 2,
  ViewSymbSetup = 3,
  ViewPlotSetup = 4,
  ViewNumSetup = 5,
  ViewPlotDetail = 6,
  ViewPlotTable = 7,
  ViewAutoscale = 8,
  ViewZoomDecimal = 9,
  ViewZoomInteger = 10,
  ViewZoomTrig = 11,
  ViewGallery = 12,
};

// A group of app variables or functions listed in the Vars menu.
struct TVarGroup {
  uint32_t titleId;
  TAppRowGroup rows;
  uint64_t formulaBits;  // non-zero only in the groups of numbered formula variables
};

struct TBaseApp {
  enum TCallBackType : int {
    VarGroupCount = 0,
    VarGroupTable = 1,
    VarGroupRelease = 2,
    VarRecallName = 3,
    FuncGroupCount = 5,
    FuncGroupTable = 6,
    FuncGroupRelease = 7,
    FuncRecallName = 8,
    NamesInGlobalContext = 9,
    VarKeyName = 10,
  };
  enum TExtraPTTType : int { ExtraCount = 0, ExtraId = 1, ExtraLabel = 2 };
  // The graphics target of the drawing commands of programs: how plot coordinates meet the pixels
  // of the app's plot window. Real results are rounded to 12 digits.
  class ABCGraphix {
   public:
    virtual ~ABCGraphix() = default;
    // A copy (the caller owns it).
    virtual ABCGraphix *Clone() const = 0;
    // The window shown, as it goes back into the app: x minimum, x maximum, y minimum, y maximum.
    virtual TDRect Window() const = 0;
    virtual TPixL ToPixel(const TPix_ZQ_Real &point) const = 0;
    // The plot point at the centre of a pixel.
    virtual TPix_ZQ_Real FromPixel(TPixL pixel) const = 0;
    // n pixels in x units, and n pixels upward in y units.
    virtual zqreal XUnitsForPixels(long n) const = 0;
    virtual zqreal YUnitsForPixels(long n) const = 0;
    // Pixels per unit; negative in y, whose rows grow downward.
    virtual zqreal PixelsPerXUnit() const = 0;
    virtual zqreal PixelsPerYUnit() const = 0;
  };

  uint32_t id;
  uint32_t examId;
  TStringID nameId;  // the English text is the base name
  uint32_t helpId;
  bool (*OnStart)(CApp *app);  // true: open view 0
  void (*OnLeave)(CApp *oldApp, CApp *newApp, bool runStart, bool openView, bool toFront);
  bool (*Load)(long chunk, const unsigned char *bytes, long size, TApp *record, int32_t version);
  const TPersistedTypeBase *persistedType;  // the data record's descriptor, or null
  int32_t viewCount;
  const TView *views;
  int32_t varGroupCount;
  const TVarGroup *varGroups;
  int32_t funcGroupCount;
  const TVarGroup *funcGroups;
  void (*OnFree)(CApp *app);
  uint32_t dataSize;
  TAppNameHook CanYouMakeSenseOfCB;
  long (*GetAppDataCB)(CApp *app, TCallBackType kind, void **out, long index, void **inOut);
  void (*visitor)(CApp *app, void (*f)(TZQObj *obj, void *context), void *context);
  long (*GetExtraPTTInfo)(TExtraPTTType kind, long index);
  ABCGraphix *(*NewGraphixCB)(CApp *app);
  // What the name resolution reads of the type.
  TAppTypeInfo names;
  // Mends a whole file of the older chunked form written by a faulty version before its chunks are
  // read (data may be reallocated, size follows); true when it changed the bytes. Null: none.
  bool (*BadFileVersion)(void *&data, long &size, int32_t version);
  // What other parts read of the data set of an app of data (the data policy's record,
  // kit/data/data_app.h); null for every other type.
  const TDataColumns *dataColumns = nullptr;

  // The independent variable object: T (Parametric), θ (Polar), N (Sequence), else X.
  const TZQObj *VarGet() const;
  // The text of the variable key in this app.
  const wchar_t *VarKeyText(CApp *app) const;
  // The first row of that exact name in the variable groups, then the function groups.
  bool FindName(const wchar_t *name, const TZQVarFuncDef **row) const;
};

// The default records by type number, and each type's library position.
extern const TApp *SystemApps[AppTypeCount];
extern const uint8_t DefaultAppOrder[AppTypeCount];
// The type records by type number.
extern const TBaseApp *BaseApps[AppTypeCount];

// An app that brings its own type (views, variables, data record) puts its default record in place
// of the type's placeholder, before any app of the type is read; the type stays for the program's
// life. Refused (false) for a number outside 0-20 or a record of another type.
bool InstallAppType(const TApp *defaults);

// The type record of a number, null outside 0-20.
inline const TBaseApp *BaseAppOf(long type) { return type >= 0 && type < AppTypeCount ? BaseApps[type] : nullptr; }

// The group every type lists last: AAngle, AFormat, ADigits, AComplex, AFiles, AFilesB, DelAFiles,
// ANote, AProgram, AVars, DelAVars. A constant, so that the groups holding it are made before any
// code runs and a type record may read them as it is made.
inline constexpr long ModesVarCount = 11;
extern const TZQVarFuncDef ModesVars[ModesVarCount];
inline constexpr TVarGroup ModesVarsGroup = {0, {ModesVarCount, ModesVars}, 0};

// The Home modes, and the effective modes of an app.
struct THomeModes {
  long angleMode;         // 0 radians, 1 degrees, 2 grads
  long displayMode;       // number format, 0 standard
  long displayPrecision;  // digits of the non-standard formats
  bool complex;
};
using TAppModes = THomeModes;
// The current app's modes take precedence where they are not 0; digits are the app's while its
// number format is its own, else Home's while Home's format is not standard, else 11. A null app
// gives Home's modes.
TAppModes ResolveAppModes(const TApp *app, const THomeModes &home);
