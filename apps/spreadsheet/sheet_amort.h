// AMORT: an amortization table written into a range of the sheet, one row per group of
// payments, one column per code of its code string.
#pragma once

#include "apps/spreadsheet/sheet_block_writer.h"
#include "objects/core/vardef.h"

namespace spreadsheet {

// The table being written, handed to the amortization loop as its user data.
struct TAmortContext {
  TBlock *block;
  long row;      // the row the next group goes to
  long lastRow;  // the loop ends after this row
  long col;      // the table's first column
  const wchar_t *codes;
};

// Writes one group of payments into the context's current row: S first payment, E last payment,
// B balance, P principal, I interest, h the row text, any other code 0 (blanks and H skipped).
// 0 while rows are left, 30 (the loop's stop) after the last row.
Errors AmortRowCallback(void *context, const zqreal *first, const zqreal *last, const zqreal *balance,
                        const zqreal *principal, const zqreal *interest);

// AMORT(range, N, I%YR, PV, PMT [, P/YR [, C/YR [, payments a row [, at the beginning [, decimals]]]]]
// [, codes]); the range is read as written.
TZQObj *AmortCB(const TZQVarFuncDef *def, const TZQObj **args, long count);

}  // namespace spreadsheet
