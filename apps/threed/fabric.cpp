#include "apps/threed/fabric.h"

#include <algorithm>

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

CFabric::CFabric(const C3Mapper &chart, CFormulaDorm &dorm)
    : nx(chart.x.count + 1), ny(chart.y.count + 1), needle(std::make_unique<CNeedle>(chart)), dorm(dorm) {
  for (uint64_t n = 0; n < dorm.MainCount(); ++n) surfaces.push_back(std::make_unique<CSurf>(*this));
  if (!surfaces.empty()) needle->Orient(*this, CNeedle::kDefaultOrder, true);
}

CFabric::~CFabric() = default;

void CFabric::ChangeChart(const C3Mapper &chart) {
  needle->DropPosition();
  needle->SetChart(chart);
  for (size_t s = surfaces.size(); s-- > 0;) surfaces[s]->ForgetSamples();
}
