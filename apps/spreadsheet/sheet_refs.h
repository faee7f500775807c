// Cell references: the names B3, $A$1, A1:C4, B:B, 2:5 and the names given to cells, rows and
// columns, read by the app's name hook into reference variables, and the Cell(row, column)
// variable. Evaluating one reads cell values (inherited row and column formulas, the value cache,
// circular references found through the calculation stack) and builds lists for ranges; storing
// into one writes cells or their parameters. Shifting rewrites the relative references of a
// formula that moves by some rows and columns, inside CAS text too.
#pragma once

#include <cstdint>

#include "apps/spreadsheet/sheet.h"
#include "objects/core/vardef.h"

class CApp;

namespace spreadsheet {

// One corner of a reference: column and row (0: absent) and how they were read.
struct TRefPart {
  long col;
  long row;
  unsigned flags;
};
enum : unsigned {
  RefRowAbsolute = 0x1,
  RefColAbsolute = 0x2,
  RefFromName = 0x4,
};
// Bits of ParseReference's relative flags: the part is relative or absent.
enum : unsigned {
  RefRow1Relative = 0x1,
  RefCol1Relative = 0x2,
  RefRow2Relative = 0x4,
  RefCol2Relative = 0x8,
};

// Reads one corner at the start of the text in one-letter or two-letter mode; the end of what was
// read (the text itself when nothing was).
const wchar_t *ParseReferencePart(const wchar_t *text, TRefPart &part, const TSpreadsheet *sheet, bool oneLetter);
// The characters of the reference that starts the text (0: none), its corners and relative flags.
long ParseReference(const wchar_t *text, const TSpreadsheet *sheet, long *row1, long *col1, long *row2, long *col2,
                    unsigned *relative);

// The app type's name hook: the characters of a reference at the start of text, and a new
// reference row in *def when def is not null.
long CanYouMakeSenseOfCB(const wchar_t *text, const TZQVarFuncDef **def, CApp *app);
// The evaluate and store handlers of references and of Cell.
TZQObj *CellRefEvalCB(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *CellRefStoreCB(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count);

// The value of a cell of the current app's sheet (the special zero object for a header); the
// caller holds the result.
TZQObj *EvalCell(long row, long column);
// The number of evaluations of cells and ranges the current app handed to the evaluator since its
// grid first opened (a value answered from the cache, or nothing for a cell without a formula, is
// not one).
long CellEvaluations();
// The value of the range r1..r2 by c1..c2 of the current app's sheet, as the reference naming it
// gives it (a list for a range of several cells); the caller holds the result.
TZQObj *EvalRange(long r1, long c1, long r2, long c2);

// The formula of a column header (columnMode) specialised for row n, or a row header's for
// column n: the same object when nothing changes.
TZQObj *RewriteInheritedFormula(const TSpreadsheet *sheet, TZQObj *formula, long n, bool columnMode);
// Whether the object holds a reference with a relative part.
bool HasRelativeReference(const TZQObj *object, const TSpreadsheet *sheet);
// Moves every relative reference inside the object (owned by the caller, changed in place).
void ShiftReferences(TZQObj *object, long rowShift, long colShift, const TSpreadsheet *sheet);
// Reads a reference at the start of text (qualified by appName when given) and writes it shifted
// into out (room for 64 characters); the characters read, 0 when none.
long ShiftReferenceText(const wchar_t *appName, const wchar_t *text, wchar_t *out, long rowShift, long colShift,
                        const TSpreadsheet *sheet);

// Whether the object is a call of CHOOSE (a cell with a drop-down list).
bool IsChooseCall(const TZQObj *o);

// The text of a reference to a position: B7, 7:7 for a row header, B:B for a column header.
void PositionText(wchar_t *out, long row, long column);

// The Cell variable's row: Cell(row, column [, parameter]), every argument evaluated.
constexpr TZQVarFuncDef CellRowDef() {
  TZQVarFuncDef row{};
  row.name = L"Cell";
  row.evaluate = CellRefEvalCB;
  row.store = CellRefStoreCB;
  row.minArgs = 2;
  row.maxArgs = 3;
  row.evalMask = 0xFFFF;
  row.flags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive | VarFuncCatchErrors;
  row.helpId = NoHelpId;
  row.menuSections[0] = 0x4E;
  return row;
}

}  // namespace spreadsheet
