#include "apps/function/function_plot.h"

#include "apps/formula/dorm.h"
#include "apps/function/function_app.h"
#include "plot/plot_view.h"

namespace {

class CFunctionPlotView;
// The open view; the desktop deletes it with its other windows when it ends first.
CFunctionPlotView *view = nullptr;

class CFunctionPlotView : public CPlotView {
 public:
  explicit CFunctionPlotView(TFunctionData &data) : data(data) {
    dorm.Set(&TFunctionData::access, zqObj::Variable(L"X"), data.symb.CheckedMask());
  }
  ~CFunctionPlotView() override {
    if (view == this) view = nullptr;
  }

 protected:
  const TGrapherData &GrapherData() const override { return data.grdata; }

  void DrawPlots(CSketchPlotter &plotter) override {
    const uint32_t method = data.grdata.flags & PlotMethodMask;
    for (uint64_t n = 0; n < dorm.MainCount() && !plotter.Aborted(); ++n) {
      plotter.colour = data.symb.group[dorm.GroupSlot(long(n))].brush.AsRGB();
      if (dorm.CanBikeFunction(n)) {
        if (auto evaluator = dorm.BikeFunction(n)) DrawFunction(plotter, *evaluator, method);
      } else if (auto evaluator = dorm.Function(n)) {
        DrawFunction(plotter, *evaluator, method);
      }
    }
  }

 private:
  TFunctionData &data;
  CFormulaDorm dorm;
};

}  // namespace

namespace FunctionPlot {

void Start(const TView *) {
  delete view;
  view = nullptr;
  TFunctionData *data = TFunctionData::Current();
  if (data == nullptr || !CPlotView::CanOpen()) return;
  view = new CFunctionPlotView(*data);
  view->Draw();
}

void Exit(const TView *) {
  delete view;
  view = nullptr;
}

}  // namespace FunctionPlot
