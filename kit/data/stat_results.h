// The results view of the statistics apps: a read-only table of several value columns, one per
// computed analysis (the set bits of a mask, headed by a letter and the analysis' number), and a
// row per statistic with its label.
#pragma once

#include <cstdint>

#include "kit/numview/formula_table.h"
#include "decimal/zqreal.h"

class CNColResultsView : public CResultsView {
 public:
  CNColResultsView(const CPlan &plan, wchar_t letter, uint32_t mask);
  ~CNColResultsView() override;
  long NumDepCols() const override;
  void DepColTitle(CTextBundle &b, long col) const override;
  // The analysis shown in value column col (the col-th set bit of the mask), -1 past them.
  long AnalysisOf(long col) const;

  // The results view on the screen, or null; closed with the Numeric view.
  static CNColResultsView *Current();

  wchar_t letter;
  uint32_t mask;
};

// Closes the results view on the screen.
void CloseResultsView();

// The error box of a statistics computation: message 0x3400 + code, after the failing analysis'
// name (the letter and its digit) when analysis is not negative.
void StatErrorBox(wchar_t letter, Errors code, long analysis);
