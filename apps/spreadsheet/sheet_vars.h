// The sheet's app variables (ColWidth, RowHeight, Row, Col, Cell, Cursor, CellName) read and
// stored by programs and formulas on the sheet of the app the row was reached through.
#pragma once

#include "kit/core/app_types.h"
#include "objects/core/vardef.h"

namespace spreadsheet {

TZQObj *GetColWidth(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *GetRowHeight(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *SetColWidth(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count);
TZQObj *SetRowHeight(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count);
// The row and column of the cell whose formula is being evaluated; 0 when none is.
TZQObj *GetRow(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *GetCol(const TZQVarFuncDef *def, const TZQObj **args, long count);
// {row, column} of the cursor, or {first row, first column, last row, last column} of the
// selection; with an index 1 to 4 that number.
TZQObj *GetCursor(const TZQVarFuncDef *def, const TZQObj **args, long count);
TZQObj *SetCursor(const TZQVarFuncDef *def, TZQObj *value, const TZQObj **args, long count);
// The names of the named records (column headers, row headers, cells), or {row, column} of the
// first record of a name (0 when none has it).
TZQObj *GetCellName(const TZQVarFuncDef *def, const TZQObj **args, long count);

// The variable group (string 8207).
extern const TVarGroup VariableGroup;

}  // namespace spreadsheet
