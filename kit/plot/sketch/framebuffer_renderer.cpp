/*
 * Draws a sketch in layers into a picture the caller hands in, and never touches the screen
 * itself. A full drawing runs underlay, plots, overlay; a scroll takes the overlay off, has
 * DrawBand paint a scratch picture, and puts the overlay on again. The veneer is the one state
 * kept between calls, and it ties each removal to the overlay drawn before it.
 */
#include "kit/plot/sketch/framebuffer_renderer.h"

#include "kit/plot/framebuffer/sketch_background.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "kit/plot/sketch/sketch.h"
#include "decimal/zq.h"
#include "ui/gfx/theme.h"

namespace {

// The plotter of the band a scroll uncovers: functions of x are sampled over its columns only;
// curves over a parameter of their own over the whole of its range.
class CIncrementalPlotter : public CSketchPlotter {
 public:
  // The third base argument is null here, where DrawPlots passes the sketch. The parameter
  // columns, not the member, feeds the range, since the base is built before the member exists.
  CIncrementalPlotter(const CPlotSketch &sketch, Cbitmap &target, CRange<long> columns)
      : CSketchPlotter(sketch.Mapping(), target, nullptr,
                       sketch.SamplesByColumns() ? ValuesOf(sketch.Mapping(), columns) : sketch.VRange(),
                       sketch.VStep()),
        columns(columns) {}
  CRange<long> VPixRange() const override { return columns; }

 private:
  // Static because it runs while the base is still being constructed.
  static TRange<zqreal> ValuesOf(const Mapper &mapper, CRange<long> c) {
    const TRange<zqreal> r = mapper.horiz.MapFromPix(c.lower, c.upper);
    return {zq::Round12(r.lower), zq::Round12(r.upper)};
  }
  CRange<long> columns;
};

// The labels of the overlay name the axes as the sketch's view names them.
class CViewLabels : public CFramebufferPlotDecorator {
 public:
  CViewLabels(CPlotSketch &sketch, Cbitmap &picture)
      : CFramebufferPlotDecorator(sketch.Mapping(), sketch.DecoratorFlags(), picture), view(sketch.View()) {}
  void XAxisName(const CStrScaff_NC &s) const override { s.Paste(view.XAxisName()); }
  void YAxisName(const CStrScaff_NC &s) const override { s.Paste(view.YAxisName()); }

 private:
  const CPlotUI &view;
};

}  // namespace

void CFramebufferSketchRenderer::DrawUnderlay(CPlotSketch &sketch, Cbitmap &picture) {
  const TGrapherData &g = sketch.View().GrapherData();
  const bool image = PrepareSketchBackground(g.bim, sketch.Mapping(), picture, GetColorBG());
  // With a background image prepared, the decorator is told to clear nothing, or it would wipe
  // that image; the image is composited only after the underlay is drawn.
  CFramebufferPlotDecorator decorator(
      sketch.Mapping(), sketch.DecoratorFlags() | (image ? uint64_t(ABCPlotDecorator::ClearNothing) : uint64_t(0)),
      picture);
  decorator.DrawUnderlay({g.tick[0], g.tick[1]});
  if (image) CompositeSketchBackground(g.bim, picture, GetColorBG());
}

bool CFramebufferSketchRenderer::DrawPlots(CPlotSketch &sketch, Cbitmap &picture) {
  CSketchPlotter plotter(sketch.Mapping(), picture, &sketch, sketch.VRange(), sketch.VStep());
  plotter.formulaMask = sketch.plotMask;
  sketch.View().DrawPlots(plotter);
  // False after an abort, which Render records as SF_Incomplete.
  return !plotter.Aborted();
}

void CFramebufferSketchRenderer::DrawOverlay(CPlotSketch &sketch, Cbitmap &picture) {
  CViewLabels labels(sketch, picture);
  // Forgets the label widths of the previous overlay before the new one is laid out.
  veneer.shown = TLabelWidths{};
  labels.DrawOverlay(veneer);
}

void CFramebufferSketchRenderer::RemoveOverlay(CPlotSketch &sketch, Cbitmap &picture) {
  CViewLabels labels(sketch, picture);
  labels.Remove(veneer);
}

void CFramebufferSketchRenderer::DrawBand(CPlotSketch &sketch, Cbitmap &band, CRange<long> columns) {
  const TGrapherData &g = sketch.View().GrapherData();
  CFramebufferPlotDecorator decorator(sketch.Mapping(), sketch.DecoratorFlags(), band);
  decorator.DrawUnderlay({g.tick[0], g.tick[1]});
  CIncrementalPlotter plotter(sketch, band, columns);
  sketch.View().DrawPlots(plotter);
}
