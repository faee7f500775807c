// The chart mapper: the graphics target through which the drawing commands of programs, and the
// calculator's plot ranges in the CAS, see an app's plot window. It maps exactly as the Plot
// view's sketch does (kit/core/quant.h), so a point drawn by a program lands on the pixel
// the Plot view shows it on.
#pragma once

#include "kit/core/app_types.h"
#include "kit/core/quant.h"

class CChartGraphix final : public TBaseApp::ABCGraphix {
 public:
  // A copy of a sketch's mapping, or the window as the full-screen sketch of a Plot view shows it.
  explicit CChartGraphix(const Mapper &mapping) : mapper(mapping) {}
  explicit CChartGraphix(const TDRect &window) {
    mapper.SetChart(window, 0, kPlotViewWidth - 1, kPlotViewHeight, false);
  }

  ABCGraphix *Clone() const override;
  TDRect Window() const override;
  TPixL ToPixel(const TPix_ZQ_Real &point) const override;
  TPix_ZQ_Real FromPixel(TPixL pixel) const override;
  zqreal XUnitsForPixels(long n) const override;
  zqreal YUnitsForPixels(long n) const override;
  zqreal PixelsPerXUnit() const override;
  zqreal PixelsPerYUnit() const override;

  Mapper mapper{};
};

// The window of the chart mapper an app without a plot window of its own maps through.
extern const TDRect StandardPlotWindow;
