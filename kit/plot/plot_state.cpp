/*
 * Holds the shared record pointer and writes the packed cursor bits, where a row field of all
 * ones, 255, means no saved row.
 */
#include "kit/plot/plot_state.h"

TPlotState *PlotState = nullptr;

void TPlotState::Reset(uint32_t app) {
  plottedApp = app;
  tracedFormula = NoFormula;
  dataIndex = 0;
  flags |= SavedRowMask;
  tracingValue = ZQ_NaN;
  savedStrikeX = ZQ_NaN;
  savedStrikeY = ZQ_NaN;
  savedStrikeZ = ZQ_NaN;
  beforeZoom.xX.lower = ZQ_NaN;
}

void TPlotState::SaveCursor(long column, long row, bool split) {
  flags &= ~(SavedSplit | SavedColumnMask | SavedRowMask);
  // Masking cuts excess bits: column 512 is stored as 0.
  flags |= (split ? SavedSplit : 0) | (uint32_t(column) << SavedColumnShift & SavedColumnMask) |
           (uint32_t(row) << SavedRowShift & SavedRowMask);
}
