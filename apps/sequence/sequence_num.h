// The Sequence app's Numeric view: N and one column per checked sequence, each column blank above
// its sequence's N0, the table starting at the smallest N0 of the columns, and the definition line
// naming which of the sequence's formulas gives the current cell.
#pragma once

#include "kit/core/app_types.h"
#include "kit/numview/formula_table.h"
#include "apps/sequence/sequence_app.h"

namespace Sequence {

class CSequenceNumView : public CNumView {
 public:
  CSequenceNumView(const CPlan &plan, TSequenceData &data);

  void DoDepColText(CTextBundle &b, long col) const override;
  void DepColDefn(CTextBundle &b) const override;
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  // The table indexes at which a column has cells: a sequence's column from the first row whose N
  // is at least its N0; N's column and every column of the own list, all rows.
  TRange<int64_t> RowClip(long col) const;
  bool DepColsInRange(int64_t index, long col) const override;

  // The group of a dependent column, -1 past the columns.
  long GroupOfColumn(long col) const;

 private:
  TSequenceData &data;
};

// The cell rule of the Numeric view and the Plot view's table: a cell without a term above the
// sequence's N0 shows nothing.
bool TermCellIsBlank(const TSequenceData &data, long group, const ABCNumView::CTextBundle &b);

// The formula access of the views: the general term stands for each sequence.
extern const CFormulaDorm::TAccess SequenceAccess;

namespace Num {
void Start(const TView *view);
void Exit(const TView *next);
void SetupStart(const TView *view);
void SetupExit(const TView *next);
}  // namespace Num

}  // namespace Sequence
