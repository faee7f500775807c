/*
 * Paints in a fixed order: background below the sketch, underlay, a first copy to the screen,
 * formulas, a last copy. The mapper gets its domain before anything is drawn because the decorator
 * and the plotter both work from it. The grapher data is fetched anew on each render, so changed
 * settings apply at the next draw.
 */
#include "plot/plot_view.h"

#include "plot/decorator.h"
#include "ui/gfx/color.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"

bool CPlotView::CanOpen() { return Desktop != nullptr; }

// Reads the size of Desktop, so CanOpen must be true before a view is made.
CPlotView::CPlotView() : Cwindow(Desktop, 0, 0, Desktop->width, Desktop->height) { FocusAndRaise(); }

CPlotView::~CPlotView() = default;

uint64_t DecoratorFlagsOf(uint32_t graphingFlags) {
  uint64_t f = 0;
  if (graphingFlags & GraphAxes)
    f |= ABCPlotDecorator::XAxis | ABCPlotDecorator::YAxis | ABCPlotDecorator::XTicks | ABCPlotDecorator::YTicks;
  if (graphingFlags & GraphGridDots) f |= ABCPlotDecorator::GridDots;
  if (graphingFlags & GraphGridLines) f |= ABCPlotDecorator::LongXTicks | ABCPlotDecorator::LongYTicks;
  return f;
}

void CPlotView::Render() {
  const TGrapherData &g = GrapherData();
  mapper.SetDomain(g.r);
  CFramebufferPlotDecorator decorator(mapper, DecoratorFlagsOf(g.flags), sketch);
  decorator.DrawUnderlay({g.tick[0], g.tick[1]});
  Blit(0, 0, kSketchWidth, kSketchHeight, &sketch, 0, 0, kSketchWidth, kSketchHeight, 0, 0, 0);
  CSketchPlotter plotter(mapper, sketch, this, mapper.horiz.VisibleRange(), mapper.horiz.PixelStep());
  DrawPlots(plotter);
  incomplete = plotter.Aborted();
}

bool CPlotView::Draw() {
  SetPixels(0, kSketchHeight, width, height - kSketchHeight, GetColorBG());
  Render();
  Blit(0, 0, kSketchWidth, kSketchHeight, &sketch, 0, 0, kSketchWidth, kSketchHeight, 0, 0, 0);
  return true;
}
