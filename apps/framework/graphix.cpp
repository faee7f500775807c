// The graphics target of the drawing commands: the current app type's own, or a chart mapper over
// the default plot window.
#include "apps/framework/app.h"
#include "apps/framework/app_core.h"

namespace {

// The chart mapper's domain until the geometry app brings its own mapper.
class CChartGraphix final : public TBaseApp::ABCGraphix {
 public:
  double xMin = -15.9, xMax = 15.9, yMin = -10.9, yMax = 10.9;
};

}  // namespace

CApp::CGraphixPtr::CGraphixPtr() {
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  graphix = base != nullptr && base->NewGraphixCB != nullptr ? base->NewGraphixCB(app) : nullptr;
  if (graphix == nullptr) graphix = new CChartGraphix;
}

CApp::CGraphixPtr::~CGraphixPtr() { delete graphix; }
