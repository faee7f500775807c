// The sketch of graphs over x: a zoom keeps the trace on its column, a drag snaps to the x axis
// more readily than to the y axis.
#include "kit/plot/xy/fx_plot_ui.h"

void CFXSketch::ZoomTo_UpdateDomain(unsigned zoomFlags) {
  if (!view.IsTracing()) return;
  long column = width / 2;
  if (!(zoomFlags & ZoomToRecentre)) {
    const long c = ColumnOf(view.StrikeX());
    if (c >= 0 && c < width) column = c;
  }
  view.SetV(ColumnValue(column));
}

bool CFXSketch::PanHSnapsFor(const TDragDocket &d) const { return d.adx >= 8 * d.ady - 160; }

TPixL CFXSketch::CalcPan(const TDragDocket &d) const {
  TPixL pan{d.dx, d.dy};
  if (d.snapH) {
    pan.y = 0;
    if (d.snapV && d.adx <= d.ady) pan.x = 0;
  } else if (d.snapV) {
    pan.x = 0;
  }
  return pan;
}
