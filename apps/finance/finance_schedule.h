// The Finance schedules: read-only table editors with one row per group of payments (the
// amortization table of the TVM worksheet) or per year (the depreciation schedule), each row three
// reals under three headers, the row number in the first column. Typing a row number there moves
// the cursor to that row. A schedule takes the Numeric view's place; its back key reopens the
// worksheet.
#pragma once

#include <array>
#include <vector>

#include "apps/finance/finance_sheets.h"
#include "widgets/table/table_edit.h"

namespace Finance {

class CSchedule : public CTableEdit {
 public:
  using TRow = std::array<zqreal, 3>;
  struct TLayout {
    TStringID title;
    TStringID headers[3];
    THelpID help;
    // What the bottom line names the row number by while the cursor is on it.
    TStringID numberLabel;
    // The label of the back key: the worksheet the table goes back to, or OK.
    TStringID back;
  };

  explicit CSchedule(const TLayout &layout);

  // Appends a row; a failed row (code above 1) shows the message of its code in its three cells.
  void Add(TRow row, Errors code = ERNone);
  // Puts the schedule in the Numeric view's place with its back key on slot 5, slot 3 blank.
  void Show();

  CItem *GetCell(long row, long col) const override;
  long MaxRows() const override { return long(rows.size()) + 1; }
  long MaxCols() const override { return 4; }
  bool CanEdit(long, long col) override { return col == 0; }
  TZQObj *VerifyTextInput(wchar_t *text, long row, long col, TStringID *error, long *errorPos) override;
  void SetCell(long row, long col, void *value) override;
  void CanMoveCursor(long &row, long &col, bool &collapse) override;
  // On a row number: its label, ": " and the number; elsewhere the cell's text.
  wchar_t *GetBottomText(bool forEdit, bool &owned) override;
  bool InDrawCell(TDrawPhase phase, CItem *item, long row, long col, long height, long width, long x, long y,
                  CCellPresentation &presentation) override;
  // Read-only: the More menu offers the selection alone.
  bool MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) override;

  std::vector<TRow> rows;

 private:
  const TLayout &layout;
};

// The amortization table: one row per group of GSize payments (principal, interest, balance), at
// most MaxGroups rows.
class CAmortization : public CSchedule {
 public:
  static constexpr long MaxGroups = 1000;
  explicit CAmortization(const TFinanceData &d);
  // The per-group callback of the amortization loop: appends a row, or stops the loop with
  // ERInsufisantMemory once MaxGroups rows are held.
  static Errors AmortCb(void *table, const zqreal *first, const zqreal *last, const zqreal *balance,
                        const zqreal *principal, const zqreal *interest);
  Errors code = ERNone;  // the loop's
};

// What the Finance tables share: the number cell of the cursor row (column 0 of rows from
// firstRow on) is drawn in the highlight colour while the cursor is in column 0; true when the
// phase is drawn here (never: the colour goes into the presentation).
bool HighlightCursorNumber(const CTableEdit &table, CTableEdit::TDrawPhase phase, long row, long col, long firstRow,
                           CTableEdit::CCellPresentation &presentation);
// The More-menu entries of the selection group (20 to 39), under the table's base rules.
bool SelectionEntriesOnly(long code);

// Opens the table of the current app's loan; when the loan has more groups than the table holds,
// the message of code 38 tells so.
CAmortization *OpenAmortization();

// The depreciation schedule: one row per year (the depreciation, the remaining depreciable value,
// the book value) of the current method, at most MaxYears rows.
class CDepreciation : public CSchedule {
 public:
  static constexpr long MaxYears = 200;
  explicit CDepreciation(const TFinanceData &d);
  // The number of rows of the record's method (DepreciationYears), within 1 to MaxYears.
  static long Years(const TFinanceData::TNumb &n);
};
CDepreciation *OpenDepreciation();

}  // namespace Finance
