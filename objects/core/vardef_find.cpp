#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "runtime/wstring_compare.h"

namespace {

bool NameMatches(const TZQVarFuncDef *row, const wchar_t *name) {
  if (row->flags & VarFuncCaseSensitive) return wcscmp2(row->name, name) == 0;
  return wcsicmp2(row->name, name) == 0;
}

}  // namespace

const TZQVarFuncDef *FindBuildIn(const wchar_t *name, const TZQVarFuncDef *table, long count) {
  if (!name || !table) return nullptr;
  for (const TZQVarFuncDef *row = table;; ++row) {
    if (row->name[0] == 0) {
      if (count <= 0) return nullptr;
      --count;
      continue;
    }
    if (NameMatches(row, name)) return row;
  }
}

const TZQVarFuncDef *FindBuildInAll(const wchar_t *name, long count) {
  // Only as many segments as the table holds.
  if (count > 2) count = 2;
  return FindBuildIn(name, BuildIns, count);
}

const TZQVarFuncDef *FindBuildIn(const TZQObj::SIdnt *id) {
  if (!id) return nullptr;
  return FindBuildIn(id->Name(), BuildIns + BuildInsPartial, 0);
}

THelpID HIDFromString(const wchar_t *name) {
  if (!name || name[0] == 0) return NoHelpId;
  if (const TZQVarFuncDef *row = FindBuildIn(name, BuildIns, 0)) return THelpID(row->helpId);
  for (const TCasFunction &row : CasFunctions)
    if (row.name[0] != 0 && wcscmp2(row.name, name) == 0) return row.helpId;
  return NoHelpId;
}
