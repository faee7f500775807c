// The Plot view of the Inference app's chi-square tests, regression and ANOVA: a statistics plot
// view whose items are the chi-square or F density curve at the test statistic, or, for the
// regression, the scatter plot with the fitted line, the residuals against x, their histogram and
// their normal probability plot. Each preparation runs the method's calculation first.
#include "apps/inference/inference_plotui.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/curve/formula_access.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "kit/data/plot_kinds.h"
#include "kit/data/stat_plot_kinds.h"
#include "decimal/packed.h"
#include "decimal/value_ops.h"
#include "kit/plot/view/split_layout.h"

namespace Inference {

namespace {

using CAT = InferenceConstantsAndTypes;
constexpr unsigned Blue = 0x0000FF;

// What an item reads of the app: nothing (a curve), the (x, y) pairs, x with the residual, or the
// residual alone.
enum TRead : long { ReadCurve, ReadPairs, ReadResiduals, ReadResidualValues };

zqreal Residual(const TInferData &d, long i) {
  const zqreal x = d.numb.dat.data[CAT::Xlist].Value(i), y = d.numb.dat.data[CAT::Ylist].Value(i);
  return zqv::Sub(y, zqv::Add(zqv::Mul(d.Real(CAT::slope), x), d.Real(CAT::intercept)));
}

template <TRead Read>
const zqreal *Entry(const void *temp, const void *data, unsigned, unsigned index) {
  auto *t = static_cast<TTempStat *>(const_cast<void *>(temp));
  const auto *d = static_cast<const TInferData *>(data);
  t->x = t->y = ZQ_NaN;
  if (d == nullptr) return &t->x;
  const long i = long(index);
  if constexpr (Read == ReadPairs || Read == ReadResiduals) t->x = d->numb.dat.data[CAT::Xlist].Value(i);
  if constexpr (Read == ReadPairs) t->y = d->numb.dat.data[CAT::Ylist].Value(i);
  if constexpr (Read == ReadResiduals) t->y = Residual(*d, i);
  if constexpr (Read == ReadResidualValues) t->x = t->y = Residual(*d, i);
  return &t->x;
}

// The same through the row order of the scratch record, as the sorting routines see the rows.
template <TRead Read>
const zqreal *SortedEntry(const void *temp, const void *data, unsigned count, unsigned index) {
  const auto *t = static_cast<const TTempStat *>(temp);
  return Entry<Read>(temp, data, count, t->order != nullptr ? t->order[index] : index);
}

// The fit interface of the app's data for one item.
template <TRead Read>
class CInferenceGetter final : public ABCStatFitDataGetter {
 public:
  explicit CInferenceGetter(long plotType) : plotType(plotType) {}
  void *GetAppData() override { return TInferData::Current(); }
  TStatGet GetXAccessor() override { return Entry<Read>; }
  TStatFreq GetFAccessor() override { return nullptr; }
  TStatGet GetXSortedAccessor() override { return SortedEntry<Read>; }
  TStatFreq GetFSortedAccessor() override { return nullptr; }
  long GetCount(long) override {
    const TInferData *d = TInferData::Current();
    if (d == nullptr || Read == ReadCurve) return 0;
    return long(d->numb.dat.data[Read == ReadResidualValues ? CAT::Ylist : CAT::Xlist].count);
  }
  bool IsChecked(long) override { return true; }
  bool HasFreq() override { return false; }
  long GetPlotType(long) override { return plotType; }
  long GetNbAnalyses() override { return 1; }
  const wchar_t *GetFormulaText(long, long) override {
    TInferData *d = TInferData::Current();
    return d != nullptr ? d->symb.FormulaText(0, 0, true) : nullptr;
  }
  void SetFormulaText(long, long, const wchar_t *text) override {
    if (TInferData *d = TInferData::Current()) d->symb.group[0].formula.Set(text);
  }
  unsigned GetColor(long) override { return Blue; }
  void SetHistogramRange(const zqreal &lo, const zqreal &hi, const zqreal &width) override {
    TInferData *d = TInferData::Current();
    if (d == nullptr || Read != ReadResidualValues) return;
    d->plot.hH = {lo, hi};
    d->plot.HWidth = width;
  }

 private:
  long plotType;
};

// The probability curve of a chi-square (kind 2) or F (kind 3) distribution at the statistic.
std::unique_ptr<CStatPlotBaseUI::PlotData> Curve(const TInferData &d, int32_t kind) {
  auto curve = std::make_unique<CStatPlotBaseUI::ProbCurve>(CStatPlotBaseUI::KindProbCurve, 0, Blue,
                                                            std::make_unique<CInferenceGetter<ReadCurve>>(10));
  const bool f = kind == CStatPlotBaseUI::ProbCurve::Fisher;
  curve->curveKind = kind;
  curve->df1 = d.Real(CAT::plotDF);
  curve->df2 = f ? d.Real(CAT::DFerror) : ZQ_NaN;
  curve->traceX = curve->captionValue1 = d.Real(f ? CAT::Fval : CAT::TestScore);
  curve->captionValue2 = d.Real(CAT::TestProb);
  curve->SetCurve();
  return curve;
}

// A digest (FNV-1a) of a density curve: its kind, degrees of freedom and statistic.
uint64_t CurveDigest(const CStatPlotBaseUI::ProbCurve &curve) {
  uint64_t h = 0xCBF29CE484222325ULL;
  for (uint64_t v : {uint64_t(uint32_t(curve.curveKind)), fPack(&curve.df1), fPack(&curve.df2), fPack(&curve.traceX)})
    for (int k = 0; k < 8; ++k, v >>= 8) h = (h ^ (v & 0xFF)) * 0x100000001B3ULL;
  return h;
}

}  // namespace

const ABCPlotUI::TMenus PlotMenus = {{
    {{&mi_zoom, &mi_trace, &MenuItemNull, &MenuItemNull, &mi_defn_caption, &mi_min_menu}, 0, nullptr},
    {{&mi_zoom, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0, nullptr},
}};

CInferencePlotUI::CInferencePlotUI(TInferData &data) : TDataPlotUI(data, data.Method() == CAT::Regression ? 4 : 1) {
  autoscaleOnSwitch = true;
  tracedOnly = true;
}

Errors CInferencePlotUI::CheckDataErrors(long &failed) {
  failed = -1;
  switch (data.Method()) {
    case CAT::Chi2:
      return CAT::Chi2TypeField.Of(data.numb.flags) == 1 ? Calc_Chi2way(data) : Calc_Chi2GOF(data);
    case CAT::Regression: {
      std::wstring line;
      if (Calc_LinReg(data, nullptr, &line) > ERInexact) return ERInvalidInput;
      data.symb.group[0].formula.Set(line.c_str());
      return ERNone;
    }
    default:
      return Calc_Anova1Way(data);
  }
}

Errors CInferencePlotUI::Prepare(uint32_t, long &failed) {
  if (const Errors e = CheckDataErrors(failed); e > ERInexact) return e;
  ResetTrace(true);
  DeleteItems();
  switch (data.Method()) {
    case CAT::Chi2:
      SetItem(0, Curve(data, ProbCurve::ChiSquare));
      break;
    case CAT::Regression:
      SetItem(0, std::make_unique<ScatterData>(0, Blue, std::make_unique<CInferenceGetter<ReadPairs>>(11), L'I', false,
                                               true));
      SetItem(1, std::make_unique<ScatterData>(1, Blue, std::make_unique<CInferenceGetter<ReadResiduals>>(11), L'I',
                                               false, false));
      SetItem(2, PlotKinds[KindHistogram].make({.analysis = 2,
                                                .colour = Blue,
                                                .getter = std::make_unique<CInferenceGetter<ReadResidualValues>>(0),
                                                .width = data.plot.HWidth,
                                                .range = data.plot.hH,
                                                .letter = L'I'}));
      SetItem(3, std::make_unique<InferenceNPPResidData>(KindNormal, 3, Blue,
                                                         std::make_unique<CInferenceGetter<ReadResidualValues>>(2)));
      break;
    default:
      SetItem(0, Curve(data, ProbCurve::Fisher));
      break;
  }
  // The one formula: the curve, or the fitted line of the regression.
  SetFormulas(&TFormulaAccess<TInferData>::access, 1);
  setTracedIndex(0);
  // A density curve is fitted on entry, as Autoscale does, when it is another curve or another
  // statistic than the one last fitted: the default window would show it flat on the axis.
  if (auto *curve = dynamic_cast<ProbCurve *>(StatItem(0))) {
    const uint64_t digest = CurveDigest(*curve);
    if (digest != State().fittedData) {
      State().flags |= TPlotState::AutoscalePending;
      State().fittedData = digest;
    }
  }
  const bool autoscale = WillAutoscale();
  for (long k = 0; k < ItemCount(); ++k)
    if (PlotData *item = StatItem(k))
      if (const Errors e = item->Prepare(autoscale); e > ERInexact) {
        failed = k;
        DeleteItems();
        return e;
      }
  data.numb.flags |= CAT::Computed;
  return ERNone;
}

void CInferencePlotUI::CInferenceAutoscale::CInferenceComputer::IncorpNonFormula() {
  CItemPlotUI &view = Items();
  const uint32_t traced = view.getTracedIndex();
  if (auto *item = static_cast<CStatPlotBaseUI::PlotData *>(view.Item(long(traced)))) {
    item->IncorpNonFormulaInto(Rect());
    // A density curve's window takes its statistic too, which may lie far in the tail.
    if (const auto *curve = dynamic_cast<const ProbCurve *>(item); curve != nullptr && zqIsFinite(&curve->traceX))
      PlotItems::Merge(Rect(), curve->traceX, ZQ_0);
  }
}

void CInferencePlotUI::CInferenceAutoscale::CInferenceComputer::IncorpFormula(uint64_t n) {
  CItemPlotUI &view = Items();
  if (auto *item = static_cast<CStatPlotBaseUI::PlotData *>(view.Item(long(n)))) item->IncorpFormulaInto(n, *this);
}

}  // namespace Inference
