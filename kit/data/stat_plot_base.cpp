/*
 * Gives an analysis' plot its row values, caption text and value order, all read through the
 * getter the plot owns.
 */
#include "kit/data/stat_plot_base.h"

#include <algorithm>
#include <numeric>

#include "decimal/zq.h"

#include "decimal/convert.h"

// The cast gives null for an item of another class as well as for an empty slot.
CStatPlotBaseUI::PlotData *CStatPlotBaseUI::StatItem(long i) const { return dynamic_cast<PlotData *>(Item(i)); }

zqreal CStatPlotBaseUI::PlotData::Value(long row) const { return getter->RowValue(long(analysis), row); }

zqreal CStatPlotBaseUI::PlotData::Frequency(long row) const { return getter->RowFrequency(long(analysis), row); }

void CStatPlotBaseUI::PlotData::Drat_Defn(ABCCaption &caption, const CStrScaff_NC *s) {
  wchar_t label[8] = L"H?: ";
  label[1] = wchar_t(L'1' + analysis % 10);
  long at = caption.DratText(s, label, 0);
  if (const wchar_t *data = getter->GetFormulaText(long(analysis), 0)) at = caption.DratText(s, data, at);
  if (const wchar_t *freq = getter->GetFormulaText(long(analysis), 1)) {
    at = caption.DratText(s, L",", at);
    caption.DratText(s, freq, at);
  }
}

std::vector<long> CStatPlotBaseUI::PlotData::SortedRows() const {
  // A negative count becomes zero, as it would otherwise turn into a huge vector size.
  const long n = std::max(0L, Count());
  std::vector<zqreal> x(static_cast<size_t>(n));
  // Each value is read once here, since the sort compares the same rows repeatedly.
  for (long j = 0; j < n; ++j) x[size_t(j)] = Value(j);
  std::vector<long> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0L);
  // Row numbers are sorted, not values: 5, 2, 5 gives rows 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) { return zq::LT(x[size_t(a)], x[size_t(b)]); });
  return order;
}

void CStatPlotBaseUI::PlotData::PasteLabel(const CStrScaff_NC &s, wchar_t letter, int64_t analysis) {
  s.Append(letter);
  s.Paste(int(analysis + 1));
}
