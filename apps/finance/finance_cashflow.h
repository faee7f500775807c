// The cash-flow worksheet: a table editor of the reinvestment and safe rates, the flows per year
// and the list of flows (each an amount and the number of consecutive periods with it), and the
// read-only table of the nine results computed from them. The results are a cache in the record:
// every change marks them not computed, and they are computed again when shown or read.
#pragma once

#include "apps/finance/finance_progress.h"
#include "apps/finance/finance_sheets.h"
#include "widgets/table/table_edit.h"

namespace Finance {

using TCashFlow = TFinanceData::TNumb::TCashFlow;

// Computes the nine results from the flows (a failed one keeps the code of its routine).
void ComputeCashFlowResults(TCashFlow &cf);
// The nine results in their table order.
extern zqreal TCashFlow::*const CashFlowResults[9];

// Inserts a flow of amount 0 and count 0 before flow at (0 to the count, the count appends); false
// without memory. Removes flow at.
bool InsertFlow(TCashFlow &cf, long at);
void RemoveFlow(TCashFlow &cf, long at);
// Field 0 (amount) or 1 (count) of flow k.
zqreal FlowField(const TCashFlow &cf, long k, long field);
void SetFlowField(TCashFlow &cf, long k, long field, const zqreal &value);

class CCashFlow : public CTableEdit {
 public:
  static constexpr long FirstFlowRow = 4;
  CCashFlow();

  CItem *GetCell(long row, long col) const override;
  long MaxRows() const override;
  long MaxCols() const override { return 3; }
  bool CanEdit(long row, long col) override;
  TZQObj *VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) override;
  void SetCell(long row, long col, void *value) override;
  void DelValue(long row, long col) override;
  void Reset() override;
  void DeleteRows(long row) override { DelValue(row, 2); }
  void InsertRows(long row) override;
  void SwapRows(long a, long b) override;
  void CanMoveCursor(long &row, long &col, bool &collapse) override;
  void MoveCursorAfterTextEntry() override;
  long UserRowOffset() override { return FirstFlowRow; }
  bool HasAppendRow() override { return true; }
  bool InDrawCell(TDrawPhase phase, CItem *item, long row, long col, long height, long width, long x, long y,
                  CCellPresentation &presentation) override;
  // The More menu offers inserting, deleting and swapping rows; the Delete menu no columns.
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;
  bool DelVisibleFunc(long code, TStringID &text, THelpID &help) override;
};

class CCFResult : public CTableEdit {
 public:
  CCFResult();
  CItem *GetCell(long row, long col) const override;
  long MaxRows() const override { return 9; }
  long MaxCols() const override { return 2; }
  TZQObj *VerifyTextInput(wchar_t *, long, long, TStringID *, long *) override { return nullptr; }
  long VerifyColWidth(long) override { return width / 2; }
  // Read-only: the More menu offers the selection alone.
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;
};

// Open the editor or the results in the Numeric view's place.
CCashFlow *OpenCashFlow();
CCFResult *OpenCashFlowResults();

}  // namespace Finance
