// The chart mappers of a 2D Plot view's sketch and of a graphing app.
#include "kit/plot/view/plot_graphix.h"

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_reels.h"
#include "kit/core/grapher_data.h"
#include "kit/core/graphix.h"
#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/sketch_2d.h"
#include "kit/plot/view/split_layout.h"

static_assert(SplitLayout::MySketchPlan.width == kPlotViewWidth && SplitLayout::MySketchPlan.height == kPlotViewHeight,
              "a stored window maps as the full-screen sketch shows it");

CChartGraphix *CPlotUI::CSketch::NewGraphix() const { return new CChartGraphix(mapper); }

TBaseApp::ABCGraphix *GraphingNewGraphix(CApp *app) {
  // The data block is read below as a TGrapherData, so an app with a smaller block gets null
  // instead of a read past its end.
  if (app == nullptr || app->record.base == nullptr || app->record.base->dataSize < sizeof(TGrapherData))
    return nullptr;
  // The live mapping needs three things: the app is current, a view exists, and its base sketch is
  // a CPlotUI::CSketch. If one fails, control falls through to the stored settings.
  if (app == CurrentApp())
    if (const ABCPlotUI *view = ABCPlotUI::BaseThis())
      if (const auto *sketch = dynamic_cast<const CPlotUI::CSketch *>(view->BaseSketch())) return sketch->NewGraphix();
  const unsigned char *data = AppDataOf(app);
  return data != nullptr ? reinterpret_cast<const TGrapherData *>(data)->NewGraphix() : nullptr;
}
