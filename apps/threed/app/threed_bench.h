// The results of the 3D view's rendering benchmark: a full-screen window with a mosaic of the
// sixteen pictures (each cell the window system's run above and the scan converter's below) and a
// sidebar of the counts, closed by the next key, tap or text.
#pragma once

#include <cstdint>
#include <memory>

#include "apps/threed/bench_triangles.h"
#include "ui/gfx/bitmap.h"
#include "ui/windows/window.h"

class CZedBuf;

class CBenchTriangles::CResults : public Cwindow {
 public:
  static constexpr long kMosaicWidth = 218, kMosaicHeight = 240, kHalf = 120, kSidebar = 102;

  // The counts and the mosaic, gathered while the runs draw (before the window covers them).
  struct TMosaic {
    TMosaic();
    // A count and the run's picture in its cell of the mosaic.
    void RecordResults(Cbitmap &picture, unsigned long f, uint64_t count);
    uint64_t counts[kConfigurations] = {};
    Cbitmap snapshot{nullptr, 0, 0, kMosaicWidth, kMosaicHeight};
  };

  // Over the whole desktop, with the keys.
  explicit CResults(std::unique_ptr<TMosaic> mosaic);
  ~CResults() override;

  // One sidebar entry (the label and the counts of configurations f and f + 1, two lines), and
  // all eight.
  long CountsOut(long y, const wchar_t *label, unsigned long f);
  long CountsOut(long y);
  void DrawSidebar();

  bool Draw() override;
  bool KeyEvent(TKeyEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool TextEvent(TTextEvent *event) override;

  const std::unique_ptr<TMosaic> mosaic;
};

namespace ThreeDPlot {
// Runs the sixteen configurations on the sketch (stopping at the ON bit) and shows the results.
CBenchTriangles::CResults *RunBenchmark(Cbitmap &sketch, CZedBuf &zed);
}  // namespace ThreeDPlot
