#include "apps/spreadsheet/sheet_sort.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "apps/spreadsheet/sheet_refs.h"
#include "objects/eval/numserv.h"

namespace spreadsheet {

namespace {

int Sign(long long v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The printed text of a value, compared with a string.
int CompareWithText(const TZQObj *value, const wchar_t *text) {
  wchar_t *printed = value->print(nullptr);
  const int r = printed != nullptr ? Sign(wcscmp(printed, text)) : -1;
  free(printed);
  return r;
}

}  // namespace

int CompareValues(const TZQObj *a, const TZQObj *b) {
  const bool noA = IsNothing(a), noB = IsNothing(b);
  if (noA || noB) return noA == noB ? 0 : (noA ? -1 : 1);
  const bool strA = a->Kind() == ZQObjString, strB = b->Kind() == ZQObjString;
  if (strA && strB) return Sign(wcscmp(a->String()->Text(), b->String()->Text()));
  zqreal x, y;
  unsigned long long pa = 0, pb = 0;
  if (!strA && !strB && a->GetReal(&pa) && b->GetReal(&pb) && NumservGetReal(a, &x) && NumservGetReal(b, &y) &&
      !zqIsNaN(&x) && !zqIsNaN(&y))
    return fLT(&x, &y) ? -1 : (fLT(&y, &x) ? 1 : 0);
  if (strA != strB) return strA ? -CompareWithText(b, a->String()->Text()) : CompareWithText(a, b->String()->Text());
  if (a->Kind() == ZQObjList && b->Kind() == ZQObjList) {
    const TZQObj::SList *la = a->List(), *lb = b->List();
    const long n = std::min(la->Length(), lb->Length());
    for (long i = 0; i < n; ++i)
      if (const int c = CompareValues(la->Item(i), lb->Item(i)); c != 0) return c;
    return Sign(la->Length() - lb->Length());
  }
  return 0;
}

int CompareAscending(const TSortItem &a, const TSortItem &b) { return CompareValues(a.key.Get(), b.key.Get()); }
int CompareDescending(const TSortItem &a, const TSortItem &b) { return CompareValues(b.key.Get(), a.key.Get()); }

int CompareCellPositions(const TSpreadsheet::TCell &a, const TSpreadsheet::TCell &b) {
  return a.row() != b.row() ? (a.row() < b.row() ? -1 : 1) : (a.col() != b.col() ? (a.col() < b.col() ? -1 : 1) : 0);
}

void SortBlock(TSpreadsheet *s, long keyColumn, bool descending) {
  if (s == nullptr) return;
  long r1, c1, r2, c2;
  s->GetSelection(r1, c1, r2, c2);
  if (r1 == 0 && r2 == 0) {
    r1 = 1;
    r2 = s->MaxRow();
  }
  if (c1 == 0 && c2 == 0) {
    c1 = 1;
    c2 = s->MaxCol();
  }
  if (r1 < 1) r1 = 1;
  if (c1 < 1) c1 = 1;
  if (r2 < r1 || c2 < c1) return;
  std::vector<TSortItem> items;
  items.reserve(size_t(r2 - r1 + 1));
  for (long r = r1; r <= r2; ++r) items.push_back({r, zqObj::Adopt(zqObj::Keep(EvalCell(r, keyColumn)))});
  const auto compare = descending ? CompareDescending : CompareAscending;
  std::sort(items.begin(), items.end(),
            [compare](const TSortItem &x, const TSortItem &y) { return compare(x, y) < 0; });
  std::vector<long> shift(items.size());
  for (size_t j = 0; j < items.size(); ++j) shift[size_t(items[j].row - r1)] = r1 + long(j) - items[j].row;
  items.clear();
  TSpreadsheet::TCells &cells = s->Cells;
  for (int64_t i = 0; i < cells.count; ++i) {
    TSpreadsheet::TCell &cell = cells.cells[i];
    if (cell.row() < r1 || cell.row() > r2 || cell.col() < c1 || cell.col() > c2) continue;
    const long d = shift[size_t(cell.row() - r1)];
    if (d == 0) continue;
    cell.Row[0] = uint16_t(cell.row() + d);
    if (cell.HasContent() && HasRelativeReference(cell.content, s)) {
      TZQObj *copy = TZQObj::New(cell.content);
      if (copy != nullptr && !copy->IsError()) {
        ShiftReferences(copy, d, 0, s);
        TZQObj *kept = zqObj::Keep(copy);
        cell.ClearContent();
        cell.content = kept;
      }
    }
  }
  std::sort(cells.cells, cells.cells + cells.count,
            [](const TSpreadsheet::TCell &x, const TSpreadsheet::TCell &y) { return CompareCellPositions(x, y) < 0; });
  s->RecalcMaxRowCol();
  s->CacheInvalidate();
}

}  // namespace spreadsheet
