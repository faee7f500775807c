// The 3D grapher's engine: sampling SIN(X)*COS(Y) over a grid of 40 x 40 cells (41 x 41 points)
// with its symbolic slopes, and one frame of a 50 x 50 surface at 320 x 219 in each colouring style.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "apps/threed/pick.h"
#include "apps/threed/render.h"
#include "apps/threed/ticks.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "tests/support/calc_state.h"
#include "ui/gfx/bitmap.h"

namespace {

zqObj Parsed(const wchar_t *text) {
  return zqObj(TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true));
}

struct TSurface {
  zqObj z, dzdx, dzdy;
};
TSurface *Current = nullptr;
TZQObj *Defn(long, long) { return Current->z.Get(); }
TZQObj *Ancillary(long, long k) { return (k == 0 ? Current->dzdx : Current->dzdy).Get(); }
uint32_t Brush(long, long, long c) { return c == 0 ? 0xFF0000u : 0xFFFF00u; }

// SIN(X)*COS(Y) over -4..4 each way, its fabric over a grid of cells each way.
struct TScene {
  CTestCalcState state;
  TSurface surface{Parsed(L"SIN(X)*COS(Y)"), Parsed(L"COS(X)*COS(Y)"), Parsed(L"-SIN(X)*SIN(Y)")};
  CFormulaDorm::TAccess access = CFormulaDorm::access_zeroes;
  CFormulaDorm dorm;
  std::unique_ptr<CFabric> fabric;

  explicit TScene(uint32_t cells) {
    state.UpdateModes();
    Current = &surface;
    access.flags = 2 << 1;
    access.GetDefn = Defn;
    access.GetAncillary = Ancillary;
    access.GetBrush = Brush;
    dorm.Set(&access, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), 1);
    const zqreal four = ZQLit("4"), minus = ZQLit("-4");
    fabric = std::make_unique<CFabric>(C3Mapper({{minus, four}, {minus, four}, {minus, four}}, {cells, cells}), dorm);
  }
  ~TScene() { Current = nullptr; }
  void Sample() {
    while (fabric->needle->Running()) fabric->needle->Slice(*fabric, nullptr, nullptr);
  }
};

TQuaternion DefaultPose() {
  const double n = std::sqrt(11.0), s = std::sin(2.4) / n;
  zqreal q[4];
  const double v[4] = {3 * s, s, s, std::cos(2.4)};
  for (int i = 0; i < 4; ++i) fDoubleToZQ(v[i], &q[i]);
  return {q[0], q[1], q[2], q[3]};
}

void BM_ThreeDSampleFortyOneSquared(benchmark::State &s) {
  for (auto _ : s) {
    s.PauseTiming();
    TScene scene(40);
    s.ResumeTiming();
    scene.Sample();
  }
}
BENCHMARK(BM_ThreeDSampleFortyOneSquared)->Unit(benchmark::kMillisecond);

void BM_ThreeDFrameFiftySquared(benchmark::State &s) {
  TScene scene(50);
  scene.Sample();
  Cbitmap target(nullptr, 0, 0, 320, 219);
  CZedBuf zed;
  zed.EnableFor(target);
  const TTransformMatrices t = Matrices(DefaultPose(), {165, 0}, 50, 50, ZQ_1);
  const unsigned style = unsigned(s.range(0));
  for (auto _ : s) {
    CFabric::CRenderBundle bundle(*scene.fabric, target, zed, {160 * 256, 110 * 256}, t, style, {5, 5});
    bundle.RenderScene();
    benchmark::DoNotOptimize(target.pixels[110 * 320 + 160]);
  }
}
BENCHMARK(BM_ThreeDFrameFiftySquared)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The same frame inside the app's default box, without its labels: the translucent floor, the edges
// and axes front and rear, the rear grid lines and dots at ticks of 1 and the key axes' lines.
void BM_ThreeDFrameFiftySquaredInTheDefaultBox(benchmark::State &s) {
  TScene scene(50);
  scene.Sample();
  CFabric &f = *scene.fabric;
  f.plumage = {
      0x62FC, 0x000000, 0x000000, 0x252525, 0xCCCCCC, 0x888888, 0x333333, 0x777777, {0xFF0000, 0x00FF00, 0x0099FF}};
  f.ticks->spacing = {ZQ_1, ZQ_1, ZQ_1};
  f.ticks->Place(f.plumage.flags, f.chart);
  Cbitmap target(nullptr, 0, 0, 320, 219);
  CZedBuf zed;
  zed.EnableFor(target);
  const TTransformMatrices t = Matrices(DefaultPose(), {165, 0}, 50, 50, ZQ_1);
  for (auto _ : s) {
    CFabric::CRenderBundle bundle(f, target, zed, {160 * 256, 110 * 256}, t, CFabric::StyleTwoSided, {5, 5});
    bundle.RenderScene();
    benchmark::DoNotOptimize(target.pixels[110 * 320 + 160]);
  }
}
BENCHMARK(BM_ThreeDFrameFiftySquaredInTheDefaultBox)->Unit(benchmark::kMillisecond);

// A tap on the 50 x 50 surface: the pick map around the sketch's centre and the exact resolve of
// the tapped triangle with the surface's value there.
void BM_ThreeDTapPickAndResolve(benchmark::State &s) {
  TScene scene(50);
  scene.Sample();
  Cbitmap view(nullptr, 0, 0, 320, 219);
  CZedBuf zed;
  const TTransformMatrices t = Matrices(DefaultPose(), {165, TPretA::kInverse}, 50, 50, ZQ_1);
  for (auto _ : s) {
    CFabric::CRenderBundle::CPickmap map(*scene.fabric, view, zed, t, {160, 110});
    const CFabric::CRenderBundle::TPicked p = map.Picked(-1);
    if (p.surface != 0) return s.SkipWithError("nothing picked at the centre");
    benchmark::DoNotOptimize(p.z);
  }
}
BENCHMARK(BM_ThreeDTapPickAndResolve)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
