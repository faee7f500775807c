// Autoscale: a window that shows the chosen formulas. The autoscale object asks which formulas to
// include (unless there is only one row to choose), then a computer window samples each over the
// range of the independent variable while a progress window shows one cell per formula, collects
// the extent of the points, and either zooms the view to it or, when the view is only starting,
// stores it as the app's window before the first drawing. ON stops the sampling and keeps the
// window.
#pragma once

#include <cstdint>
#include <memory>

#include "kit/formula/evaluators.h"
#include "kit/plot/abort_latch.h"
#include "widgets/chooser/chooser_proto.h"
#include "kit/plot/view/plot_ui.h"
#include "ui/windows/window.h"

class ABCAutoscale;

// Result codes of an autoscale.
enum TAutoscaleResult : unsigned {
  AutoscaleOK = 0,
  AutoscaleNothing = 2,
  AutoscaleNoPoint = 0x1C5A,
  AutoscaleSinglePoint = 0x1C5B,
  AutoscaleSingleX = 0x1C5C,
  AutoscaleSingleY = 0x1C5D,
};

// The window of one computation: computes while it is constructed (PostConstruction).
class ABCComputer : public Cwindow {
 public:
  static constexpr long kX = 0, kY = 0, kWidth = 320, kHeight = 219;
  // At most this many steps after the two ends.
  static constexpr long kMaxSteps = 300;

  explicit ABCComputer(ABCAutoscale &autoscale);

  virtual void WillStart() = 0;
  virtual void Zoom() = 0;
  virtual long IndicatorRows() const { return 1; }
  virtual long IndicatorColumns() const { return 10; }
  virtual void IncorpNonFormula() {}
  virtual void IncorpFormula(uint64_t i) = 0;

  // The computation; call once the object is complete.
  void PostConstruction() override;
  bool Draw() override;
  // The result code of the extent.
  virtual unsigned Message() const;
  bool Aborted() const { return aborted; }
  const TDRect &Extent() const { return extent; }

 protected:
  // Widens the extent by a point whose two coordinates are set.
  void Widen(const TPix_ZQ_Real &p);
  // Reads the ON key; true once the computation must stop.
  bool CheckAbort();
  void DrawIndicatorBoxes(uint64_t i, bool highlight);

  ABCAutoscale &autoscale;
  CAbortLatch abort;
  bool aborted = false;
  TDRect extent;
  long rows = 1, columns = 10, stride = 1;
  uint64_t next = 0;
};

// The computer of the 2D views: samples a formula at most 302 times over the view's range.
class ABCPlotComputer : public ABCComputer {
 public:
  using ABCComputer::ABCComputer;
  void WillStart() override;
  void Zoom() override;
  void Incorp(ABCEvaluator &evaluator);
  // The extent as a window of the view.
  TDRect Window() const;

 protected:
  // The samples of the variable's range: one every `stepsApart` of the view's steps (0.25 for a
  // quarter step), at most `mostSamples` after the two ends.
  struct TSampling {
    zqreal stepsApart;
    long mostSamples;
  };
  // A quarter-step sampling over as long a range as the five-step one.
  static constexpr long kCurveSamples = 20 * kMaxSteps;
  // Graphs over X take a point every five pixels; curves over a parameter turn more sharply and
  // take a finer sampling.
  virtual TSampling Sampling() const { return {ZQLit("5"), kMaxSteps}; }

 private:
  // The 2D view of the autoscale (these computers come only from the autoscales of 2D views).
  CPlotUI &Plot() const;
};

// The computer of views of graphs over X: formula i through the view's function evaluator.
class CFXComputer : public ABCPlotComputer {
 public:
  using ABCPlotComputer::ABCPlotComputer;
  void IncorpFormula(uint64_t i) override;
};

class ABCAutoscale {
 public:
  static const TChoose2Container chooser;
  static const TChooserProto<ABCAutoscale> autoscale_cp;

  // Registers itself as the view's autoscale (of a view that is not 2D; a 2D view's is an
  // ABCPlotAutoscale).
  explicit ABCAutoscale(ABCPlotUI &view);
  ABCAutoscale(const ABCAutoscale &) = delete;
  ABCAutoscale &operator=(const ABCAutoscale &) = delete;
  virtual ~ABCAutoscale();

  virtual bool WillCorrectWindow() const { return false; }
  virtual bool SkipsChooser() const { return false; }
  virtual long FormulaStride() const { return 1; }
  virtual std::unique_ptr<ABCComputer> NewComputer() = 0;
  virtual const wchar_t *Item_Text_OnePlot(long row);
  virtual const wchar_t *Item_Text_AllPlottable();

  // Asks which formulas (unless one row), then Do; the object ends in Do.
  void Request();
  // Computes with the mask and zooms, warns or starts the view; deletes the object.
  void Do();
  static void Item_Chosen(ABCAutoscale *autoscale, long row, bool accepted, void *data);

  ABCPlotUI &View() const { return view; }
  // The view as a 2D view; null for a view of another kind.
  CPlotUI *Plot2D() const { return plot; }
  uint64_t mask = 0;
  uint32_t startFlags = 0;
  // The result of the last Do (for the starter's note).
  unsigned result = AutoscaleNothing;

 protected:
  // The autoscale of a 2D view, whose computers sample over the view's range.
  explicit ABCAutoscale(CPlotUI &view);

 private:
  ABCPlotUI &view;
  CPlotUI *plot;
};

// The autoscale of the 2D views: their computers are ABCPlotComputers, which sample each formula
// over the view's range of its variable.
class ABCPlotAutoscale : public ABCAutoscale {
 public:
  explicit ABCPlotAutoscale(CPlotUI &view) : ABCAutoscale(view) {}
};

// The autoscale of views of graphs over X: each formula sampled as a function of X.
class ABCFXAutoscale : public ABCPlotAutoscale {
 public:
  using ABCPlotAutoscale::ABCPlotAutoscale;
  std::unique_ptr<ABCComputer> NewComputer() override { return std::make_unique<CFXComputer>(*this); }
};
