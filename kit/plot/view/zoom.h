// Zooming a Plot view: the kinds of the zoom chooser and the window each one computes, applying a
// window to a sketch (cursor, strike point, the window before the last zoom kept for Undo), and the
// zoom factors dialog.
#pragma once

#include <cstdint>

#include "widgets/chooser/chooser_proto.h"
#include "kit/plot/view/plot_ui.h"

// The rows of the zoom chooser.
enum TZoomKind : uint32_t {
  ZoomKindCentre = 0,
  ZoomKindBox = 1,
  ZoomKindIn = 2,
  ZoomKindOut = 3,
  ZoomKindXIn = 4,
  ZoomKindXOut = 5,
  ZoomKindYIn = 6,
  ZoomKindYOut = 7,
  ZoomKindSquare = 8,
  ZoomKindFactors = 9,
  ZoomKindAutoscale = 10,
  ZoomKindDecimal = 11,
  ZoomKindInteger = 12,
  ZoomKindTrig = 13,
  ZoomKindUndo = 14,
  ZoomKindCount = 15,
};

namespace ZoomChooser {
extern const TChoose2Container chooser;
// Acts on the current view for a choice.
void Act(CPlotUI &view, uint32_t choice);
}  // namespace ZoomChooser

// The zoom chooser's prototype on the 2D views.
extern const TChooserProto<ABCPlotUI> zoom_cp;
