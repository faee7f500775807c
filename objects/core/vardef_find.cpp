/*
 * Resolves names to definition rows and help ids. Searches within BuildIns go through one name
 * index, built on first use, with a predicate that limits the hits to a range of rows and applies
 * the case rule. A pointer into BuildIns and a segment count are first turned into such a range,
 * while any other table is scanned row by row. The help lookup tries the first segment of
 * BuildIns, then an index of its own over CasFunctions.
 */
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "objects/core/name_index.h"
#include "runtime/wstring_compare.h"

namespace {

bool NameMatches(const TZQVarFuncDef *row, const wchar_t *name) {
  if (row->flags & VarFuncCaseSensitive) return wcscmp2(row->name, name) == 0;
  return wcsicmp2(row->name, name) == 0;
}

const TNameIndex<BuildInsCount> &BuildInIndex() {
  static const TNameIndex<BuildInsCount> index(true, [](long i) { return BuildIns[i].name; });
  return index;
}

// The end of the search from row first over count further segments: the row with an empty name
// that closes the last segment searched, or the end of the table.
long SearchEnd(long first, long count) {
  static constexpr long ends[] = {BuildInsSegment1End, BuildInsSegment2End, BuildInsSegment3End};
  // Ends before the first row are skipped without using up the count. From a row in the first
  // segment, a count of 1 passes BuildInsSegment1End and returns BuildInsSegment2End.
  for (long end : ends)
    if (end >= first && count-- <= 0) return end;
  return BuildInsCount;
}

}  // namespace

const TZQVarFuncDef *FindBuildIn(const wchar_t *name, const TZQVarFuncDef *table, long count) {
  if (!name || !table) return nullptr;
  if (table >= BuildIns && table < BuildIns + BuildInsCount) {
    const long first = table - BuildIns, end = SearchEnd(first, count);
    const long row =
        BuildInIndex().Find(name, -1, [&](long i) { return i >= first && i < end && NameMatches(&BuildIns[i], name); });
    return row < 0 ? nullptr : &BuildIns[row];
  }
  // The only bound is the empty names: a table outside BuildIns needs count + 1 of them, or the
  // scan runs past its end.
  for (const TZQVarFuncDef *row = table;; ++row) {
    if (row->name[0] == 0) {
      if (count <= 0) return nullptr;
      --count;
      continue;
    }
    if (NameMatches(row, name)) return row;
  }
}

const TZQVarFuncDef *FindBuildInExact(const wchar_t *name, long first, long last, uint16_t exclude) {
  if (!name) return nullptr;
  // The comparison is case-sensitive even for rows without VarFuncCaseSensitive, and the range may
  // span segment ends.
  const long row = BuildInIndex().Find(name, -1, [&](long i) {
    return i >= first && i <= last && (BuildIns[i].flags & exclude) == 0 && wcscmp2(BuildIns[i].name, name) == 0;
  });
  return row < 0 ? nullptr : &BuildIns[row];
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
  // A row found here decides the result, even if CasFunctions has the same name. The cast keeps
  // the low 32 bits, where static rows hold their help id.
  if (const TZQVarFuncDef *row = FindBuildIn(name, BuildIns, 0)) return THelpID(row->helpId);
  static const TNameIndex<CasFunctionsCount> casIndex(false, [](long i) { return CasFunctions[i].name; });
  const long row = casIndex.Find(name, -1, [&](long i) { return wcscmp2(CasFunctions[i].name, name) == 0; });
  return row < 0 ? NoHelpId : CasFunctions[row].helpId;
}
