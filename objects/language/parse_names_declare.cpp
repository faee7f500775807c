// Whether a name may be declared by a program.
#include <cwchar>

#include "objects/core/buildins.h"
#include "objects/eval/names.h"
#include "objects/language/parse_names.h"
#include "runtime/calc_services.h"

namespace {

// The home variables A to Z, theta, Ans, Z0-Z9, M0-M9, L0-L9 and G0-G9: parameters may reuse them.
constexpr long FirstHomeVarRow = 287;
constexpr long LastHomeVarRow = 347;

// The search starts at BuildIns, so the row's distance from it is its table index. A name found at
// index 287 is refused unless parameter is set; both ends of the range are included.
bool IsReservedBuiltIn(const wchar_t *name, bool parameter) {
  const TZQVarFuncDef *row = FindBuildIn(name, BuildIns, 0);
  if (row == nullptr) return false;
  const long index = row - BuildIns;
  return !(parameter && index >= FirstHomeVarRow && index <= LastHomeVarRow);
}

bool InGroups(const TAppRowGroup *groups, long count, const wchar_t *name) {
  for (long g = 0; g < count; ++g)
    for (long r = 0; r < groups[g].count; ++r) {
      const TZQVarFuncDef &row = groups[g].rows[r];
      // Rows flagged VarFuncAppVisible reserve nothing here, and the null test has to come before
      // wcscmp reads the name. The comparison is exact, so a name that differs only in case does
      // not match.
      if ((row.flags & VarFuncAppVisible) != 0 || row.name == nullptr) continue;
      if (wcscmp(row.name, name) == 0) return true;
    }
  return false;
}

bool IsBaseAppName(const wchar_t *name, bool parameter) {
  const TCalcServices *calc = CalcServices;
  if (calc == nullptr || NameHost == nullptr) return false;
  for (long i = 0; i < calc->appCount; ++i) {
    const CApp *app = calc->apps[i];
    if (!NameHost->appIsBaseApp(app)) continue;
    const TAppTypeInfo *type = NameHost->appType(app);
    if (type == nullptr) continue;
    // A parameter may reuse the name of a base app's variable, but not that of one of its
    // functions.
    if (!parameter && InGroups(type->varGroups, type->varGroupCount, name)) return true;
    if (InGroups(type->funcGroups, type->funcGroupCount, name)) return true;
  }
  return false;
}

}  // namespace

bool IsNameAvailable(const TParseData *pd, const wchar_t *name, bool parameter, bool declaredAllowed) {
  if (name == nullptr || name[0] == 0) return false;
  if (IsReservedBuiltIn(name, parameter)) return false;
  if (FindBuildIn(name, BuildIns + BuildInsKeywords, 0) != nullptr) return false;
  if (IsBaseAppName(name, parameter)) return false;
  if (pd != nullptr) {
    TZQObj **g = const_cast<TParseData *>(pd)->FindInGlobals(name);
    // A global of this name settles the answer: only a bare identifier, which stands for a forward
    // declaration, passes, and only with declaredAllowed.
    if (g != nullptr) return (*g)->Kind() == ZQObjIdnt && declaredAllowed;
  }
  return true;
}
