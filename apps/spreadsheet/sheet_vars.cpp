// The sheet's app variables: the column widths and row heights, the position of the cell under
// evaluation, the cursor and selection, and the names of cells. Every index and position is
// checked against the grid (rows 1 to 10000, columns 1 to 702; the cursor may stand on a header,
// row or column 0) before it reaches the sheet.
#include "apps/spreadsheet/sheet_vars.h"

#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "apps/spreadsheet/sheet.h"
#include "apps/spreadsheet/sheet_refs.h"
#include "objects/eval/zqobj.h"

namespace spreadsheet {

namespace {

TZQObj *Fail() { return ZQStaticError(ERInvalidInput); }

CApp *AppOf(const TZQVarFuncDef *def) { return def != nullptr && def->owner != nullptr ? def->owner : CurrentApp(); }

// The index argument of ColWidth or RowHeight: 0 without one, -1 when it is refused.
long SizeIndex(const TZQObj **args, long count, long limit) {
  if (count == 0) return 0;
  long i = 0;
  if (!args[0]->GetInteger(&i) || i < 1 || i > limit) return -1;
  return i;
}

TZQObj *GetSize(const TZQVarFuncDef *def, const TZQObj **args, long count, bool columns) {
  const TSpreadsheet *s = SheetOf(AppOf(def));
  if (s == nullptr) return Fail();
  const long i = SizeIndex(args, count, columns ? MaxCols : MaxRows);
  if (i < 0) return Fail();
  if (i == 0) return TZQObj::NewReal(long(s->ColWidth[columns ? 0 : 1]));
  const TSpreadsheet::TCell *h = columns ? s->find(0, i) : s->find(i, 0);
  return TZQObj::NewReal(long(h != nullptr ? h->size : -1));
}

TZQObj *SetSize(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count, bool columns) {
  CApp *app = AppOf(def);
  TSpreadsheet *s = SheetOf(app);
  if (s == nullptr || value == nullptr) return Fail();
  long v = 0;
  if (!value->GetInteger(&v) || v < -1 || v > (columns ? 300 : 120)) return Fail();
  const long i = SizeIndex(args, count, columns ? MaxCols : MaxRows);
  if (i < 0) return Fail();
  if (i == 0) {
    if (columns && v == -1) return Fail();
    s->ColWidth[columns ? 0 : 1] = int32_t(v);
  } else {
    TSpreadsheet::TCell *h = columns ? s->get(0, i, s) : s->get(i, 0, s);
    if (h == nullptr) return ZQStaticError(ERInsufisantMemory);
    h->size = int16_t(v);
    if (v == -1) s->CleanCell(h);
  }
  MarkChanged(app);
  return value;
}

// The position of the cell under evaluation: row (0) or column (1); 0 when none.
TZQObj *Position(const TZQVarFuncDef *def, int part) {
  const TSpreadsheet *s = SheetOf(AppOf(def));
  if (s == nullptr || s->StackDepth() == 0) return TZQObj::NewReal(0L);
  const uint32_t top = s->StackTop();
  return TZQObj::NewReal(long(part == 0 ? top & 0xFFFF : top >> 16));
}

}  // namespace

TZQObj *GetColWidth(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  return GetSize(def, args, count, true);
}
TZQObj *GetRowHeight(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  return GetSize(def, args, count, false);
}
TZQObj *SetColWidth(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count) {
  return SetSize(def, value, args, count, true);
}
TZQObj *SetRowHeight(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count) {
  return SetSize(def, value, args, count, false);
}
TZQObj *GetRow(const TZQVarFuncDef *def, const TZQObj **, long) { return Position(def, 0); }
TZQObj *GetCol(const TZQVarFuncDef *def, const TZQObj **, long) { return Position(def, 1); }

TZQObj *GetCursor(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  const TSpreadsheet *s = SheetOf(AppOf(def));
  if (s == nullptr) return Fail();
  long v[4];
  const bool cursorOnly = s->GetSelection(v[0], v[1], v[2], v[3]);
  if (count > 0) {
    long i = 0;
    if (!args[0]->GetInteger(&i) || i < 1 || i > 4) return Fail();
    return TZQObj::NewReal(v[i - 1]);
  }
  const long n = cursorOnly ? 2 : 4;
  TZQObj *list = TZQObj::NewList(n);
  if (list->IsError()) return list;
  for (long i = 0; i < n; ++i) list->List()->setVerify(i, TZQObj::NewReal(v[i]));
  return list;
}

TZQObj *SetCursor(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **, long count) {
  CApp *app = AppOf(def);
  TSpreadsheet *s = SheetOf(app);
  if (s == nullptr || value == nullptr || count > 0 || value->Kind() != ZQObjList) return Fail();
  const TZQObj::SList *l = value->List();
  const long n = l->Length();
  if (n != 2 && n != 4) return Fail();
  long v[4];
  for (long i = 0; i < n; ++i) {
    const long limit = i % 2 == 0 ? MaxRows : MaxCols;
    if (!l->Item(i)->GetInteger(&v[i]) || v[i] < 0 || v[i] > limit) return Fail();
  }
  s->FirstRow[2] = int32_t(v[0]);
  s->FirstRow[3] = int32_t(v[1]);
  if (n == 2) {
    s->SelectionOff();
  } else {
    for (long i = 0; i < 4; ++i) s->beginRow[i] = int32_t(v[i]);
    s->selectionActive = 1;
  }
  s->MakeCursorOK();
  MarkChanged(app);
  return value;
}

TZQObj *GetCellName(const TZQVarFuncDef *def, const TZQObj **args, long count) {
  const TSpreadsheet *s = SheetOf(AppOf(def));
  if (s == nullptr) return Fail();
  const wchar_t *wanted = nullptr;
  if (count > 0) {
    if (args[0]->Kind() != ZQObjString) return Fail();
    wanted = args[0]->String()->Text();
  }
  zqObj names(TZQObj::NewList());
  for (const TSpreadsheet::TCells *list : {&s->Cols, &s->Rows, &s->Cells})
    for (int64_t i = 0; i < list->count; ++i) {
      const TSpreadsheet::TCell &cell = list->cells[i];
      if (cell.Name[0] == 0) continue;
      if (wanted != nullptr) {
        if (wcscmp(wanted, cell.Name) == 0)
          return TZQObj::NewList(TZQObj::NewReal(cell.row()), TZQObj::NewReal(cell.col()));
        continue;
      }
      const TZQObj::SList *l = names->List();
      zqObj grown(l->Grow(1, 0));
      if (grown->IsError()) return grown.HandOver();
      grown->List()->setVerify(l->Length(), TZQObj::NewString(cell.Name, long(wcslen(cell.Name))));
      names = grown;
    }
  if (wanted != nullptr) return TZQObj::NewReal(0L);
  return names.HandOver();
}

namespace {

constexpr TZQVarFuncDef Var(const wchar_t *name, TZQEvaluate get, TZQStore set, uint8_t maxArgs, uint32_t help,
                            uint16_t extra) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = get;
  row.store = set;
  row.maxArgs = maxArgs;
  row.evalMask = 0xFFFF;
  row.flags = uint16_t(VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive | extra);
  row.helpId = help;
  row.menuSections[0] = 0x4E;
  row.commandId = 388;
  row.commandId2 = 387;
  return row;
}

constexpr TZQVarFuncDef CellVar() {
  TZQVarFuncDef row = CellRowDef();
  row.helpId = 236;
  row.commandId = 388;
  row.commandId2 = 387;
  return row;
}

constinit const TZQVarFuncDef Variables[] = {
    Var(L"ColWidth", GetColWidth, SetColWidth, 1, 232, 0),
    Var(L"RowHeight", GetRowHeight, SetRowHeight, 1, 233, 0),
    Var(L"Row", GetRow, nullptr, 0, 234, 0),
    Var(L"Col", GetCol, nullptr, 0, 235, 0),
    CellVar(),
    Var(L"Cursor", GetCursor, SetCursor, 1, 237, 0),
    Var(L"CellName", GetCellName, nullptr, 1, 238, VarFuncMapLists),
};

}  // namespace

constinit const TVarGroup VariableGroup = {8207, {long(std::size(Variables)), Variables}, 0};

}  // namespace spreadsheet
