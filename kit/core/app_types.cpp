// The table of app types: one row per type gives its default record and its type record.
#include "kit/core/app_types.h"

#include <cstdlib>
#include <cwchar>

#include "kit/core/app_vars.h"

namespace {

// One type as the table gives it: default record values and type record values.
struct TTypeRow {
  int32_t version;
  int32_t angleMode, displayMode, displayPrecision, Complex;
  uint32_t dataSize;
  TStringID nameId;
  uint8_t libraryPosition;
};

constexpr TTypeRow TypeRows[AppTypeCount] = {
    {96, 0, 0, 4, 0, 1000, 8241, 0},    // 0 Function
    {96, 0, 0, 4, 0, 1096, 6674, 9},    // 1 Solve
    {96, 0, 0, 4, 0, 1560, 14361, 5},   // 2 Statistics 1Var
    {96, 0, 0, 4, 0, 1928, 11264, 6},   // 3 Statistics 2Var
    {96, 0, 0, 4, 0, 1352, 3651, 7},    // 4 Inference
    {96, 0, 0, 4, 0, 1128, 15370, 17},  // 5 Parametric
    {96, 0, 0, 4, 0, 968, 14857, 18},   // 6 Polar
    {96, 0, 0, 4, 0, 1456, 9748, 19},   // 7 Sequence
    {16, 0, 2, 2, 0, 1696, 6163, 15},   // 8 Finance
    {7, 0, 0, 4, 0, 112, 10240, 10},    // 9 Linear Solver
    {9, 2, 0, 4, 0, 104, 10752, 14},    // 10 Triangle Solver
    {14, 0, 0, 4, 0, 32, 8704, 16},     // 11 Linear Explorer
    {11, 0, 0, 4, 0, 40, 4111, 12},     // 12 Quadratic Explorer
    {16, 1, 0, 4, 0, 52, 12304, 13},    // 13 Trig Explorer
    {17, 0, 0, 4, 0, 136, 7788, 8},     // 14 Data Streamer
    {16, 0, 0, 4, 0, 672, 9306, 3},     // 15 Geometry
    {6, 0, 0, 4, 0, 248, 5734, 4},      // 16 Spreadsheet
    {96, 0, 0, 4, 0, 1016, 11846, 1},   // 17 Implicit
    {96, 0, 0, 4, 0, 1280, 15876, 2},   // 18 Graph 3D
    {1, 0, 0, 4, 0, 712, 8708, 11},     // 19 Explorer
    {1, 0, 0, 4, 0, 4, 0, 20},          // 20 user app
};

// Every type's default block is zero until the app brings its own; the largest size serves all.
constexpr uint32_t LargestDataSize = 1928;
alignas(16) const unsigned char ZeroDefaults[LargestDataSize] = {};

constexpr bool DataSizesFit() {
  for (const TTypeRow &r : TypeRows)
    if (r.dataSize > LargestDataSize) return false;
  return true;
}
static_assert(DataSizesFit(), "every default block lies within the shared zero block");

constexpr bool OrderIsAPermutation() {
  bool seen[AppTypeCount] = {};
  for (const TTypeRow &r : TypeRows) {
    if (r.libraryPosition >= AppTypeCount || seen[r.libraryPosition]) return false;
    seen[r.libraryPosition] = true;
  }
  return true;
}
static_assert(OrderIsAPermutation(), "each library position is taken once");

// A placeholder lists the modes alone; the name resolution reads that one group's rows in place.
constexpr TBaseApp MakeBase(long type) {
  TBaseApp b{};
  b.id = uint32_t(type);
  b.nameId = TypeRows[type].nameId;
  b.dataSize = TypeRows[type].dataSize;
  b.varGroupCount = 1;
  b.varGroups = &ModesVarsGroup;
  b.names = {type, &ModesVarsGroup.rows, b.varGroupCount, nullptr, 0, nullptr};
  return b;
}

const TBaseApp Bases[AppTypeCount] = {
    MakeBase(0),  MakeBase(1),  MakeBase(2),  MakeBase(3),  MakeBase(4),  MakeBase(5),  MakeBase(6),
    MakeBase(7),  MakeBase(8),  MakeBase(9),  MakeBase(10), MakeBase(11), MakeBase(12), MakeBase(13),
    MakeBase(14), MakeBase(15), MakeBase(16), MakeBase(17), MakeBase(18), MakeBase(19), MakeBase(20),
};

constexpr TApp MakeDefault(long type) {
  const TTypeRow &r = TypeRows[type];
  return {int32_t(type),
          r.version,
          r.angleMode,
          r.displayMode,
          r.displayPrecision,
          r.Complex,
          const_cast<unsigned char *>(ZeroDefaults),
          {0, nullptr, 0},
          &Bases[type],
          {0, 0},
          0};
}

const TApp Defaults[AppTypeCount] = {
    MakeDefault(0),  MakeDefault(1),  MakeDefault(2),  MakeDefault(3),  MakeDefault(4),  MakeDefault(5),
    MakeDefault(6),  MakeDefault(7),  MakeDefault(8),  MakeDefault(9),  MakeDefault(10), MakeDefault(11),
    MakeDefault(12), MakeDefault(13), MakeDefault(14), MakeDefault(15), MakeDefault(16), MakeDefault(17),
    MakeDefault(18), MakeDefault(19), MakeDefault(20),
};

// The shared variable-reference objects of the independent variables, made on first use.
const TZQObj *IndependentVariable(const wchar_t *name) {
  const TZQVarFuncDef *row = FindBuildInAll(name);
  TZQObj *call = row != nullptr ? TZQObj::NewFuncVar(row) : nullptr;
  if (call != nullptr) call->IncRef();  // kept for the program's life
  return call;
}

bool FindInGroups(const TVarGroup *groups, long count, const wchar_t *name, const TZQVarFuncDef **row) {
  for (long g = 0; g < count; ++g)
    for (long r = 0; r < groups[g].rows.count; ++r) {
      const TZQVarFuncDef *candidate = &groups[g].rows.rows[r];
      if (candidate->name != nullptr && wcscmp(candidate->name, name) == 0) {
        *row = candidate;
        return true;
      }
    }
  return false;
}

}  // namespace

const TApp *SystemApps[AppTypeCount] = {
    &Defaults[0],  &Defaults[1],  &Defaults[2],  &Defaults[3],  &Defaults[4],  &Defaults[5],  &Defaults[6],
    &Defaults[7],  &Defaults[8],  &Defaults[9],  &Defaults[10], &Defaults[11], &Defaults[12], &Defaults[13],
    &Defaults[14], &Defaults[15], &Defaults[16], &Defaults[17], &Defaults[18], &Defaults[19], &Defaults[20],
};

const TBaseApp *BaseApps[AppTypeCount] = {
    &Bases[0],  &Bases[1],  &Bases[2],  &Bases[3],  &Bases[4],  &Bases[5],  &Bases[6],
    &Bases[7],  &Bases[8],  &Bases[9],  &Bases[10], &Bases[11], &Bases[12], &Bases[13],
    &Bases[14], &Bases[15], &Bases[16], &Bases[17], &Bases[18], &Bases[19], &Bases[20],
};

const uint8_t DefaultAppOrder[AppTypeCount] = {
    TypeRows[0].libraryPosition,  TypeRows[1].libraryPosition,  TypeRows[2].libraryPosition,
    TypeRows[3].libraryPosition,  TypeRows[4].libraryPosition,  TypeRows[5].libraryPosition,
    TypeRows[6].libraryPosition,  TypeRows[7].libraryPosition,  TypeRows[8].libraryPosition,
    TypeRows[9].libraryPosition,  TypeRows[10].libraryPosition, TypeRows[11].libraryPosition,
    TypeRows[12].libraryPosition, TypeRows[13].libraryPosition, TypeRows[14].libraryPosition,
    TypeRows[15].libraryPosition, TypeRows[16].libraryPosition, TypeRows[17].libraryPosition,
    TypeRows[18].libraryPosition, TypeRows[19].libraryPosition, TypeRows[20].libraryPosition,
};

bool InstallAppType(const TApp *defaults) {
  if (defaults == nullptr || defaults->base == nullptr) return false;
  const long type = defaults->type;
  if (type < 0 || type >= AppTypeCount || long(defaults->base->id) != type) return false;
  SystemApps[type] = defaults;
  BaseApps[type] = defaults->base;
  return true;
}

void TApp::Release() {
  free(note.text);
  note.text = nullptr;
  note.size = 0;
  note.changed = 0;
}

const TZQObj *TBaseApp::VarGet() const {
  static const TZQObj *const X = IndependentVariable(L"X");
  static const TZQObj *const T = IndependentVariable(L"T");
  static const TZQObj *const Theta = IndependentVariable(L"θ");
  static const TZQObj *const N = IndependentVariable(L"N");
  switch (id) {
    case 5:
      return T;
    case 6:
      return Theta;
    case 7:
      return N;
    default:
      return X;
  }
}

const wchar_t *TBaseApp::VarKeyText(CApp *app) const {
  if (GetAppDataCB != nullptr) {
    void *text = nullptr;
    if (GetAppDataCB(app, VarKeyName, &text, 0, nullptr) > 0 && text != nullptr)
      return static_cast<const wchar_t *>(text);
  }
  const TZQObj *var = VarGet();
  return var != nullptr ? var->Function()->row->name : L"X";
}

bool TBaseApp::FindName(const wchar_t *name, const TZQVarFuncDef **row) const {
  *row = nullptr;
  if (name == nullptr) return false;
  return FindInGroups(varGroups, varGroupCount, name, row) || FindInGroups(funcGroups, funcGroupCount, name, row);
}

TAppModes ResolveAppModes(const TApp *app, const THomeModes &home) {
  TAppModes m = home;
  m.displayPrecision = home.displayMode != 0 ? home.displayPrecision : 11;
  if (app == nullptr) return m;
  if (app->angleMode != 0) m.angleMode = app->angleMode - 1;
  if (app->displayMode != 0) {
    m.displayMode = app->displayMode - 1;
    m.displayPrecision = app->displayPrecision;
  }
  if (app->Complex != 0) m.complex = app->Complex == 2;
  return m;
}
