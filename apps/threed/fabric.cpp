/*
 * Sets up the sample arrays behind the 3D view, one set per plotted formula, and resets them when
 * the window changes. The constructor sizes them from the chart's grid, reads each formula's two
 * colours and starts the needle, which fills the samples later. FillColors builds a colour table
 * from those two colours, which a change of window leaves alone.
 */
#include "apps/threed/fabric.h"

#include <algorithm>

#include "apps/threed/labels.h"
#include "apps/threed/ticks.h"

// A grid of 3 by 3 points has 9 points, 6 edges along x, 6 along y and 4 cells.
CFabric::CSurf::CSurf(const CFabric &f)
    : heights(f.nx * f.ny),
      levels(f.nx * f.ny),
      xEdges((f.nx - 1) * f.ny),
      yEdges(f.nx * (f.ny - 1)),
      normals(f.nx * f.ny),
      cellNormals((f.nx - 1) * (f.ny - 1)),
      cellRecords((f.nx - 1) * (f.ny - 1)) {
  ForgetSamples();
}

void CFabric::CSurf::ForgetSamples() {
  std::fill(heights.begin(), heights.end(), PZQ_Uncomputed);
  std::fill(levels.begin(), levels.end(), int16_t(LevelUnsampled));
  std::fill(normals.begin(), normals.end(), hemi::kNoNormal);
  std::fill(cellNormals.begin(), cellNormals.end(), hemi::kNoNormal);
}

namespace {

// A brush as the formula set gives it (red in the low byte) as 0x00RRGGBB.
uint32_t RGBOfBrush(uint32_t brush) { return ((brush & 0xFF) << 16) | (brush & 0xFF00) | ((brush >> 16) & 0xFF); }
// Twice the lightness of a colour, unhalved: the sum of its largest and smallest scaled channel.
int64_t LightSum(uint32_t rgb) {
  const int64_t c[3] = {int64_t((rgb >> 16) & 0xFF), int64_t((rgb >> 8) & 0xFF), int64_t(rgb & 0xFF)};
  return (std::max({c[0], c[1], c[2]}) + std::min({c[0], c[1], c[2]})) * 64 + 64;
}

}  // namespace

void CFabric::CSurf::FillColors(unsigned style) {
  if (style != StyleElevation && style != StyleSlope) {
    colours.assign(brushes, brushes + 2);
    coloursStyle = int(style);
    return;
  }
  const uint32_t from = style == StyleElevation ? brushes[0] : brushes[1];
  const uint32_t to = style == StyleElevation ? brushes[1] : brushes[0];
  colours.resize(kGradient);
  const CHSL start(from), end(to);
  CHSL::CStepper stepper(start, end, kGradient - 1, CHSL::CStepper::TripShorter);
  colours[0] = start.Color();
  // Lightness alone steps on the unhalved sums, so that an odd sum keeps its half.
  const int64_t s0 = LightSum(from), d = 4096 * (LightSum(to) - s0) / int64_t(kGradient - 1);
  for (size_t k = 1; k < kGradient; ++k) {
    stepper.Step();
    // The sums are twice the lightness, so the shift is 13 and not 12: black to white has sums 64
    // and 32704, d is 524288, and k = 255 gives 16352, white's lightness.
    const int64_t lightness = (4096 * s0 + int64_t(k) * d) >> 13;
    colours[k] =
        CHSL(stepper.hue >> CHSL::CStepper::kShift, stepper.saturation >> CHSL::CStepper::kShift, lightness).Color();
  }
  coloursStyle = int(style);
}

CFabric::CFabric(const C3Mapper &chart, CFormulaDorm &dorm)
    : chart(chart),
      nx(chart.x.count + 1),
      ny(chart.y.count + 1),
      needle(std::make_unique<CNeedle>(chart)),
      ticks(std::make_unique<CTicks>()),
      labels(std::make_unique<CLabels>()),
      dorm(dorm) {
  const CFormulaDorm::TAccess *access = dorm.Access();
  for (uint64_t n = 0; n < dorm.MainCount(); ++n) {
    auto surf = std::make_unique<CSurf>(*this);
    // Without an access table or its GetBrush both colours stay 0, black.
    if (access && access->GetBrush)
      for (long c = 0; c < 2; ++c) surf->brushes[c] = RGBOfBrush(access->GetBrush(dorm.GroupSlot(long(n)), 0, c));
    surfaces.push_back(std::move(surf));
  }
  if (!surfaces.empty()) needle->Orient(*this, CNeedle::kDefaultOrder, true);
}

CFabric::~CFabric() = default;

void CFabric::ChangeChart(const C3Mapper &c) {
  // nx, ny and the array sizes stay as they were, so the new chart must have the same x and y
  // counts.
  chart = c;
  // A point in progress holds coordinates of the old window, so it is dropped.
  needle->DropPosition();
  needle->SetChart(c);
  for (size_t s = surfaces.size(); s-- > 0;) surfaces[s]->ForgetSamples();
}
