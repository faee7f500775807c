// Touches on the Geometry Plot view: a tap moves the pointer; a drag moves the selection, or picks
// up the one object under the finger and moves it, or else pans the window; a long press starts a
// selection rectangle, which selects what it meets when the finger lifts; two fingers zoom about
// their midpoint. A pinch whose fingers start or stand on one pixel leaves the window as it is.
#include <cmath>
#include <mutex>

#include "apps/geometry/geometry_plot.h"
#include "apps/geometry/geometry_tools.h"
#include "ui/events/gesture_access.h"
#include "ui/events/gestures.h"

namespace {

// The finger's current point and the one before this step, in the view's coordinates.
struct TFingerPoints {
  long x, y, previousX, previousY, downX, downY;
};

TFingerPoints PointsOf(const TMouseEvent &e, long pointerX, long pointerY) {
  long x = pointerX + e.x, y = pointerY + e.y, downX = pointerX, downY = pointerY;
  if (e.touch != nullptr) {
    const auto hold = GestureRecognizer().Hold();
    x = e.touch->curX;
    y = e.touch->curY;
    downX = e.touch->downX;
    downY = e.touch->downY;
  }
  return {x, y, x - e.x, y - e.y, downX, downY};
}

float Distance(long dx, long dy) { return std::sqrt(float(dx * dx + dy * dy)); }

}  // namespace

void CGeoPlot2::Zoom(long ax, long ay, long bx, long by, long cx, long cy, long dx, long dy) {
  TGeometry::TDims &d = geometry->dims[0];
  if (!pinching) {
    pinchStart = d;
    pinching = true;
    HandleWindowModification();
  }
  const float d0 = Distance(cx - ax, cy - ay), d1 = Distance(dx - bx, dy - by);
  // Fingers on one pixel give no ratio.
  if (!(d0 > 0) || !(d1 > 0)) return;
  const double upp0 = pinchStart.CartToPix[1];
  d.CartToPix[1] = upp0 * double(d0) / double(d1);
  d.CartToPix[0] = 1 / d.CartToPix[1];
  NormalizeDims(d, width);
  const double upp = d.CartToPix[1];
  const long m0x = (ax + cx) / 2, m0y = (ay + cy) / 2, m1x = (bx + dx) / 2, m1y = (by + dy) / 2;
  d.window_xmin[0] = double(m0x) * upp0 + pinchStart.window_xmin[0] - double(m1x) * upp;
  d.window_xmin[1] = double(height - m0y) * upp0 + pinchStart.window_xmin[1] - double(height - m1y) * upp;
  UpdateScreenAfterWindowChange();
}

bool CGeoPlot2::MouseEvent(TMouseEvent *event, bool captured) {
  if (!HasFocus()) return false;
  InputArrived();
  if (tool != nullptr && tool->MouseEvent(event, captured)) return true;
  const long px = geometry->pointerPixel[0], py = geometry->pointerPixel[1];
  switch (event->type) {
    case msgTouchUp:
      pinching = false;
      if (rubberBand) {
        SelectObjectsIn(rubber[0], rubber[1], rubber[2], rubber[3]);
        rubberBand = false;
      }
      moving.valid = false;
      if (dragPicked) {
        CancelSelection();
        dragPicked = false;
      }
      panning = false;
      if (movingMesure >= 0) EndMoveMesure();
      if (movingSlider >= 0) EndMoveSlider();
      return true;
    case msgTap:
      rubberBand = false;
      MovePointer(event->x, event->y);
      return true;
    case msgDrag: {
      const TFingerPoints f = PointsOf(*event, px, py);
      if (rubberBand) {
        rubber[2] = f.x;
        rubber[3] = f.y;
        flags |= kRepaint;
        return true;
      }
      if (HasSelection()) {
        moving.Init(geometry, this);
        moving.dx += event->x;
        moving.dy -= event->y;
        MoveSelection(0.0, 0.0, false);
        MovePointer(px + event->x, py + event->y);
        return true;
      }
      if (!panning && FindAndSelectSingleCloseObject(f.previousX, f.previousY)) {
        moving.Init(geometry, this);
        moving.dx += event->x;
        moving.dy -= event->y;
        MoveSelection(0.0, 0.0, false);
        MovePointer(f.x, f.y);
        dragPicked = true;
        return true;
      }
      // A drag that starts on a label moves it.
      if (!panning && (movingMesure >= 0 || MesureUnder(f.downX, f.downY))) {
        MoveMesure(event->x, event->y);
        return true;
      }
      if (!panning && (movingSlider >= 0 || SliderUnder(f.downX, f.downY))) {
        MoveSlider(event->x, event->y);
        return true;
      }
      MoveWindow(event->x, event->y);
      panning = true;
      return true;
    }
    case msgPinch: {
      TFingerPair pair{};
      if (SnapshotFingers(pair))
        Zoom(pair.downX[0], pair.downY[0], pair.curX[0], pair.curY[0], pair.downX[1], pair.downY[1], pair.curX[1],
             pair.curY[1]);
      return true;
    }
    case msgLongPress:
      // A long press on a measure label edits the measure (its name, colour, place).
      if (movingMesure < 0) MesureUnder(event->x, event->y);
      if (movingMesure >= 0) MesureEditName(movingMesure);
      // On a slider's label the slider tool takes over.
      else if (movingSlider >= 0 || SliderUnder(event->x, event->y)) {
        SliderEdit(movingSlider);
        return true;
      }
      rubber[0] = rubber[2] = event->x;
      rubber[1] = rubber[3] = event->y;
      rubberBand = true;
      return true;
    default:
      return Cwindow::MouseEvent(event, captured);
  }
}
