// What the 3D view draws, apart from the window: one sampled surface per plotted formula and the
// needle that samples them. The needle walks the grid point by point, from the far corner of the
// box for the view it is given, and at each point works every formula through a small state
// machine (z, its two slopes, the packed normal, then stitching: where the edges to the known
// neighbours cross the floor or the ceiling of the box, and every cell whose four corners are now
// known). It runs in slices from the calculator's main loop, so that a surface fills in while it
// is shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/formula/dorm.h"
#include "apps/threed/hemi.h"
#include "apps/threed/hsl.h"
#include "apps/threed/mapper.h"

class CFabric {
 public:
  // The packed z of a point not yet sampled.
  static constexpr uint64_t PZQ_Uncomputed = 0x4000000000000001ull;
  // Height levels of a sample: not yet sampled (or infinite), undefined, below and above the box;
  // -509 to 509 inside it.
  enum : int16_t { LevelUnsampled = -512, LevelUndefined = -511, LevelBelow = -510, LevelAbove = 510 };
  static constexpr int16_t kLevelFloor = -509, kLevelCeiling = 509;

  // An edge's two crossing slots: position along the edge from its lower-index end in 1/256, and
  // the packed normal there, high byte first. The floor crossing comes first when there are two.
  using TEdge = std::array<uint8_t, 6>;
  // A cell that crosses the floor or the ceiling: the level at the centroid of its part inside the
  // box (high byte first), and the centroid's x and y in 1/256 of the cell.
  using TCellRecord = std::array<uint8_t, 4>;

  // The colouring styles of the surfaces: two colours for the two sides, a checkerboard of the two,
  // a gradient from colour 0 to colour 1 by height, and one from colour 1 to colour 0 by slope.
  enum TStyle : unsigned { StyleTwoSided = 0, StyleCheckerboard = 1, StyleElevation = 2, StyleSlope = 3 };
  static constexpr size_t kGradient = 256;

  // The samples of one formula.
  struct CSurf {
    explicit CSurf(const CFabric &fabric);
    void ForgetSamples();
    // The colour table of a style: the two colours, or the 256 of the gradient.
    void FillColors(unsigned style);

    std::vector<uint64_t> heights;
    std::vector<int16_t> levels;
    std::vector<TEdge> xEdges, yEdges;  // (i, j)-(i + 1, j) at i + (nx - 1) j; (i, j)-(i, j + 1) at i + nx j
    std::vector<uint16_t> normals, cellNormals;
    std::vector<TCellRecord> cellRecords;
    // The formula's two colours (0x00RRGGBB), and the table of the style last filled (-1 none).
    uint32_t brushes[2] = {0, 0};
    std::vector<uint32_t> colours;
    int coloursStyle = -1;
  };

  class CNeedle;
  // The drawing of the surfaces for one pose (apps/threed/render.h).
  class CRenderBundle;
  // The tick positions of the box's axes (apps/threed/ticks.h).
  class CTicks;
  // The haloed label texts of the box and of the key axes (apps/threed/labels.h).
  class CLabels;

  // The box's decoration, a snapshot of the app's settings taken for each frame: the settings
  // word's low 16 bits (labels, walls, and the rear and front bits of the edges, axes, grid lines
  // and grid dots, the cursor style, the key axes), and the colours (0x00RRGGBB) of the x, y and
  // z sides, the edges, the axes, the grid lines, the grid dots and the key axes x, y and z.
  struct CPlumage {
    uint32_t flags = 0;
    uint32_t xSide = 0, ySide = 0, zSide = 0, frame = 0, axes = 0, lines = 0, dots = 0;
    uint32_t keyAxes[3] = {0, 0, 0};
  };

  // Surfaces for every formula of the set over the chart's grid; the needle starts its walk in
  // the default order when there is one.
  CFabric(const C3Mapper &chart, CFormulaDorm &dorm);
  ~CFabric();
  CFabric(const CFabric &) = delete;
  CFabric &operator=(const CFabric &) = delete;

  // A new window: the samples are forgotten (the walk goes on; an Orient with force restarts it).
  void ChangeChart(const C3Mapper &chart);

  // The window the samples belong to (picking maps grid positions back through it).
  C3Mapper chart;
  uint64_t nx, ny;
  std::vector<std::unique_ptr<CSurf>> surfaces;
  std::unique_ptr<CNeedle> needle;
  CPlumage plumage;
  std::unique_ptr<CTicks> ticks;
  std::unique_ptr<CLabels> labels;
  CFormulaDorm &dorm;

  // The point (i, j) and the cell whose lower-left point it is.
  size_t Point(uint64_t i, uint64_t j) const { return size_t(i + nx * j); }
  size_t Cell(uint64_t i, uint64_t j) const { return size_t(i + (nx - 1) * j); }
};

class CFabric::CNeedle {
 public:
  // The walk's order: x runs forward, y runs forward, x is the inner index.
  static constexpr unsigned kXForward = 1, kYForward = 2, kXInner = 4;
  static constexpr unsigned kDefaultOrder = kXForward | kYForward | kXInner;
  // Packed cursor: j in bits 0-9, i in bits 11-20, the rows begun in bits 22-31; the guard bits
  // 10 and 21 are cleared after each addition so that a field wraps by itself.
  static constexpr uint32_t kGuards = 0xFFDFFBFFu;
  static constexpr uint32_t kJField = 0x3FF, kIField = 0x1FF800;
  static constexpr int kIShift = 11, kRowsShift = 22;
  static constexpr uint32_t kBudgetMs = 100;

  CNeedle(const C3Mapper &chart);

  // Restarts the walk in the order of the flags; without force only a running walk in another
  // order. True when it restarted.
  bool Orient(CFabric &fabric, unsigned flags, bool force);
  // The order for a view matrix whose third column is depth (larger farther): from the far
  // corner, the outer index along the axis whose depth changes more.
  static unsigned OrderFor(const int64_t view[3][3]);
  bool Running() const { return innerStep != 0; }
  unsigned Order() const;

  // One step: at most one evaluation. False only when the walk has just ended.
  bool Step(CFabric &fabric, zqObj::CEvalAccel &accel);
  // Steps until the walk ends, yield answers true (a message waits) or the budget has passed.
  void Slice(CFabric &fabric, bool (*yield)(void *context), void *context);
  // Drops the work position (a new window or formula set).
  void DropPosition() { position.surface = -1; }
  void SetChart(const C3Mapper &c) { chart = c; }

  uint32_t Cursor() const { return cursor; }
  static uint64_t IOf(uint32_t packed) { return (packed & kIField) >> kIShift; }
  static uint64_t JOf(uint32_t packed) { return packed & kJField; }

 private:
  struct CWorkPosition {
    long surface = -1;
    uint64_t i = 0, j = 0;
    zqreal x{}, y{};
    int state = 0, side = 0;
    zqreal z{}, dzdx{}, dzdy{};
    zqreal sides[2]{};
    int16_t level = 0, out = 0;
    hemi::CVectorIpap ipap{};
    bool ipapSet = false;

    bool Work(CNeedle &needle, CFabric &fabric, zqObj::CEvalAccel &accel);
    void ApproxDerivative(const CNeedle &needle, int axis);
    hemi::CVectorIpap Ipap();
    void StitchEdges(CNeedle &needle, CFabric &fabric, CSurf &surf);
    void StitchCells(CNeedle &needle, CFabric &fabric, CSurf &surf);
    void StitchCells_InAndOut(CNeedle &needle, CFabric &fabric, CSurf &surf, uint64_t ci, uint64_t cj,
                              const int16_t outs[4], const zqreal zs[4], const hemi::CVectorIpap ipaps[4]);
  };

  void Advance();
  zqreal CoordOf(const C3Mapper::CDimen &d, uint64_t index) const;

  uint32_t cursor = 0, innerStep = 0, innerMask = 0, outerStep = 0, outerMask = 0, start = 0, end = 0;
  long surface = 0;
  CWorkPosition position;
  C3Mapper chart;
  zqreal hx, hy, invHx, invHy;
};
