/*
 * Plot items read their values and frequencies from a getter by analysis index, and build their
 * caption from the same getter's formula texts.
 */
#include "apps/statistics/stat_plot_base.h"

#include "decimal/convert.h"

CStatPlotBaseUI::PlotData *CStatPlotBaseUI::StatItem(long i) const { return static_cast<PlotData *>(Item(i)); }

zqreal CStatPlotBaseUI::PlotData::Value(long row) const { return getter->RowValue(long(analysis), row); }

zqreal CStatPlotBaseUI::PlotData::Frequency(long row) const { return getter->RowFrequency(long(analysis), row); }

void CStatPlotBaseUI::PlotData::Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t label[8] = L"H?: ";
  // Replaces the question mark: analysis 0 gives "H1: ", analysis 4 gives "H5: ".
  label[1] = wchar_t(L'1' + analysis % 10);
  // The position returned for each piece is where the next one starts.
  long at = caption.DratText(s, label, 0);
  if (const wchar_t *data = getter->GetFormulaText(long(analysis), 0)) at = caption.DratText(s, data, at);
  if (const wchar_t *freq = getter->GetFormulaText(long(analysis), 1)) {
    at = caption.DratText(s, L",", at);
    caption.DratText(s, freq, at);
  }
}
