// The Plot view window: the sketch of a graphing app drawn full screen. It clears the sketch,
// draws the underlay from the app's graphing flags, then lets the app draw its formulas through a
// plotter into an off-screen bitmap that is copied to the screen every 100 ms while the plot runs
// and once at its end. Apps derive and supply their window, settings and formulas.
#pragma once

#include <cstdint>

#include "apps/framework/grapher_data.h"
#include "plot/sketch_plotter.h"
#include "ui/windows/window.h"

class CPlotView : public Cwindow {
 public:
  static constexpr long kSketchWidth = 320;
  static constexpr long kSketchHeight = 220;

  // Whether a plot view can open: the desktop exists.
  static bool CanOpen();

  CPlotView();
  ~CPlotView() override;

  bool Draw() override;

  const Mapper &Mapping() const { return mapper; }
  // Whether ON cut the last render short.
  bool Incomplete() const { return incomplete; }

 protected:
  // The app's plot settings; the view keeps no copy.
  virtual const TGrapherData &GrapherData() const = 0;
  // Draws every formula to show with the plotter.
  virtual void DrawPlots(CSketchPlotter &plotter) = 0;

 private:
  void Render();

  Mapper mapper{};
  Cbitmap sketch{nullptr, 0, 0, kSketchWidth, kSketchHeight};
  bool incomplete = false;
};

// The decorator flags of the graphing flags word.
uint64_t DecoratorFlagsOf(uint32_t graphingFlags);
