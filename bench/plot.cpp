// The sketch plotter drawing SIN(X) adaptively over the decimal window into a 320 by 220 bitmap,
// with the underlay of axes and grid dots first: the drawing part of a Plot key press.
#include <benchmark/benchmark.h>

#include "decimal/transcendental.h"
#include "kit/plot/framebuffer/decorator.h"
#include "kit/plot/framebuffer/sketch_plotter.h"
#include "ui/gfx/bitmap.h"

namespace {

class CSine : public ABCEvaluator {
 public:
  TPix_ZQ_Real Evaluate(const zqreal &t) override {
    zqreal r;
    fitrig(&t, &r, TrigSin, AngleRadians);
    fNorm_L(ERNone, &r);
    return {t, r};
  }
};

void SinePlot(benchmark::State &state) {
  Mapper mapper{};
  mapper.SetDomain({{ZQLit("-15.9"), ZQLit("15.9")}, {ZQLit("-10.9"), ZQLit("10.9")}});
  Cbitmap sketch(nullptr, 0, 0, 320, 220);
  CSine sine;
  for (auto _ : state) {
    CFramebufferPlotDecorator d(mapper, ABCPlotDecorator::XAxis | ABCPlotDecorator::YAxis | ABCPlotDecorator::GridDots,
                                sketch);
    d.DrawUnderlay({ZQ_1, ZQ_1});
    CSketchPlotter p(mapper, sketch, nullptr, mapper.horiz.VisibleRange(), mapper.horiz.PixelStep());
    p.colour = 0x0000FF;
    DrawFunction(p, sine, PlotAdaptive);
    benchmark::DoNotOptimize(sketch.pixels[0]);
  }
}
BENCHMARK(SinePlot)->Unit(benchmark::kMillisecond);

}  // namespace
