// The graphics target of the drawing commands: the current app type's own, or a chart mapper over
// the standard plot window.
#include "kit/core/graphix.h"

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/grapher_data.h"
#include "decimal/zq.h"

using namespace zq;

namespace {

constexpr zqreal kQuantScale = ZQLit("128");

// An axis scale counts 128ths of a pixel per unit: a scale of 1280 means 10 pixels per unit, and 5
// pixels then span 5 * 128 / 1280 = 0.5 units.
zqreal PixelsPerUnit(const ToQuant &axis) { return Round12(Div(axis.scale, kQuantScale)); }
// n pixels in the units of the axis: n / (scale / 128).
zqreal UnitsForPixels(const ToQuant &axis, long n) { return Round12(Div(Mul(FromLong(n), kQuantScale), axis.scale)); }

}  // namespace

const TDRect StandardPlotWindow = {{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}};

TBaseApp::ABCGraphix *CChartGraphix::Clone() const { return new CChartGraphix(mapper); }

TDRect CChartGraphix::Window() const { return {mapper.horiz.ScrolledRange(), mapper.vert.ScrolledRange()}; }

TPixL CChartGraphix::ToPixel(const TPix_ZQ_Real &point) const { return mapper.MapToPix(point.x, point.y); }

TPix_ZQ_Real CChartGraphix::FromPixel(TPixL pixel) const { return mapper.MapFromPix(pixel); }

zqreal CChartGraphix::XUnitsForPixels(long n) const { return UnitsForPixels(mapper.horiz, n); }

zqreal CChartGraphix::YUnitsForPixels(long n) const { return UnitsForPixels(mapper.vert, -n); }

zqreal CChartGraphix::PixelsPerXUnit() const { return PixelsPerUnit(mapper.horiz); }

zqreal CChartGraphix::PixelsPerYUnit() const { return PixelsPerUnit(mapper.vert); }

CChartGraphix *TGrapherData::NewGraphix() const { return new CChartGraphix(r); }

CApp::CGraphixPtr::CGraphixPtr() {
  CApp *app = CurrentApp();
  const TBaseApp *base = app != nullptr ? app->record.base : nullptr;
  graphix = base != nullptr && base->NewGraphixCB != nullptr ? base->NewGraphixCB(app) : nullptr;
  // The fallback covers a missing app, an app type without a callback and a callback that returns
  // null, so graphix is set whenever construction completes.
  if (graphix == nullptr) graphix = new CChartGraphix(StandardPlotWindow);
}

// The target is owned here whichever way it was made, so NewGraphixCB must return an object that
// may be deleted.
CApp::CGraphixPtr::~CGraphixPtr() { delete graphix; }
